// Nothing traps the user, in the real binary: Ctrl+C asks to quit without saving (N goes
// back, Y ends with 130 and every file as it was), also from the box of a save that failed
// because of a file-size limit (which is an ordinary failed save, not the end of the
// program); and while the terminal is too small to show the screen, keys do nothing.

#include <gtest/gtest.h>
#include <signal.h>

#include <map>
#include <string>

#include "e2e/steps.h"
#include "e2e/tmux_driver.h"

namespace radid::e2e {
namespace {

const std::map<std::string, std::string> kFixture = {
    {"Checks.dta", "\" 103\"\r\n\"   250.00\"\r\n\" 101\",\"    12.50\"\r\n"},
    {"Atm.dta", "\"    40.00\"\r\n"},
    {"Dep.dta", "\"   300.00\"\r\n"},
    {"Radid.cfg", "7,0,3,11\r\n"},
};

void WriteFixture(const TmuxDriver& t) {
  for (const auto& [name, bytes] : kFixture) t.WriteFile(name, bytes);
}

// Ctrl+C and Y: the program ends with 130, the terminal as it was, the files untouched.
void LeaveWithoutSaving(TmuxDriver& t) {
  t.SendKeys({"C-c"});
  ASSERT_TRUE(t.WaitForText("Quit WITHOUT saving (Y/N)")) << t.LastCapture().Dump();
  t.SendKeys({"y"});
  ASSERT_TRUE(t.WaitForExit());
  EXPECT_EQ(t.ExitStatus(), 130);
  EXPECT_EQ(t.SttyAfter(), t.SttyBefore());
  EXPECT_FALSE(t.SttyBefore().empty());
  EXPECT_EQ(t.DataFiles(), kFixture);
}

TEST(CtrlC, NoGoesBackAndYesLeavesWithoutSaving) {
  TmuxDriver t;
  WriteFixture(t);
  ASSERT_TRUE(ReachMainScreen(t));
  t.SendKeys({"9"});
  ASSERT_TRUE(t.WaitForTextAt(5, 25, "      .09")) << t.LastCapture().Dump();
  t.SendKeys({"C-c"});
  ASSERT_TRUE(t.WaitForTextAt(12, 31, "Quit WITHOUT saving (Y/N)")) << t.LastCapture().Dump();
  t.SendKeys({"n"});
  ASSERT_TRUE(t.WaitFor([](const PaneCapture& c) { return !c.Contains("WITHOUT"); }))
      << t.LastCapture().Dump();
  EXPECT_EQ(t.LastCapture().Text(5, 25, 9), "      .09");
  LeaveWithoutSaving(t);
  EXPECT_FALSE(t.Capture().Contains("F10> Help")) << t.LastCapture().Dump();
}

// Under `ulimit -f 0` every write of the save fails: the box says so and stays, the program
// runs on, and Ctrl+C Y leaves it with the files as they were and no temporary file.
TEST(CtrlC, LeavesTheFailedSaveBoxOfAFileSizeLimit) {
  TmuxOptions options;
  options.program = "/bin/sh";
  options.args = {"-c", "ulimit -f 0 && exec \"$0\"", RADID_BINARY};
  TmuxDriver t(options);
  WriteFixture(t);
  ASSERT_TRUE(ReachMainScreen(t));
  t.SendKeys({"Escape"});
  ASSERT_TRUE(t.WaitForText("Are you sure you want to QUIT")) << t.LastCapture().Dump();
  t.SendKeys({"y"});
  ASSERT_TRUE(t.WaitForText("Could not write Checks.dta")) << t.LastCapture().Dump();
  EXPECT_GT(t.ProgramPid(), 0) << "a file-size limit ended the program";
  t.SendKeys({"C-c"});
  ASSERT_TRUE(t.WaitForText("Quit WITHOUT saving (Y/N)")) << t.LastCapture().Dump();
  t.SendKeys({"n"});
  ASSERT_TRUE(t.WaitForText("Could not write Checks.dta")) << t.LastCapture().Dump();
  LeaveWithoutSaving(t);
}

// `5000 Enter` and `Esc y` typed while the request to enlarge is shown: nothing is typed,
// nothing saved, and the keys do not come back once the terminal is large enough.
TEST(SmallTerminal, KeysTypedWhileTheScreenCannotBeShownDoNothing) {
  TmuxDriver t;
  WriteFixture(t);
  ASSERT_TRUE(ReachMainScreen(t));
  t.Resize(60, 20);
  ASSERT_TRUE(t.WaitForText("Please make this window at least 80 x 25")) << t.LastCapture().Dump();
  t.SendKeys({"5", "0", "0", "0", "Enter", "Escape", "y"});
  // Once the program has drawn a new size, it has read what came before it.
  t.Resize(79, 25);
  ASSERT_TRUE(t.WaitForText("(it is 79 x 25 now)")) << t.LastCapture().Dump();
  t.Resize(80, 25);
  ASSERT_TRUE(t.WaitForText("F10> Help")) << t.LastCapture().Dump();
  EXPECT_GT(t.ProgramPid(), 0) << "Esc y quit unseen";
  EXPECT_FALSE(t.LastCapture().Contains("    50.00")) << t.LastCapture().Dump();
  EXPECT_FALSE(t.LastCapture().Contains("Are you sure")) << t.LastCapture().Dump();
  EXPECT_EQ(t.LastCapture().Text(4, 20, 4), " 101");
  EXPECT_EQ(t.DataFiles(), kFixture);
  t.SendKeys({"Escape"});
  ASSERT_TRUE(t.WaitForText("Are you sure you want to QUIT")) << t.LastCapture().Dump();
  t.SendKeys({"y"});
  ASSERT_TRUE(t.WaitForExit());
  EXPECT_EQ(t.ExitStatus(), 0);
  EXPECT_EQ(t.ReadFile("Checks.dta").find("\"    50.00\""), std::string::npos);
}

// The start-up screens too: keys typed at 60 x 20 do not dismiss the version screen.
TEST(SmallTerminal, KeysDoNotDismissTheStartUpScreens) {
  TmuxOptions options;
  options.width = 60;
  options.height = 20;
  TmuxDriver t(options);
  WriteFixture(t);
  ASSERT_TRUE(t.Start());
  ASSERT_TRUE(t.WaitForText("Please make this window at least 80 x 25")) << t.LastCapture().Dump();
  t.SendKeys({"x", "x", "5", "Escape", "y"});
  t.Resize(79, 25);
  ASSERT_TRUE(t.WaitForText("(it is 79 x 25 now)")) << t.LastCapture().Dump();
  t.Resize(80, 25);
  ASSERT_TRUE(t.WaitForTextAt(23, 4, "Version 1.01")) << t.LastCapture().Dump();
  EXPECT_GT(t.ProgramPid(), 0);
}

}  // namespace
}  // namespace radid::e2e
