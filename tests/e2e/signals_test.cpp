// However the program ends, the terminal is left as it was found: after every signal whose
// default action ends a program (which never write the data files and end with 128 + the
// signal), after a fatal signal, after the terminal itself went away (the session killed: 129), and
// after a confirmed quit (0).

#include <gtest/gtest.h>
#include <signal.h>

#include <map>
#include <string>

#include "e2e/steps.h"
#include "e2e/tmux_driver.h"

namespace radid::e2e {
namespace {

// Data files with something in each, so that a rewrite would show.
const std::map<std::string, std::string> kFixture = {
    {"Checks.dta",
     "\" 103\"\r\n\"   250.00\"\r\n\" 101\",\"    12.50\"\r\n\" 102\",\"     7.25\"\r\n"},
    {"Atm.dta", "\"    40.00\"\r\n"},
    {"Dep.dta", "\"   300.00\"\r\n"},
    {"Radid.cfg", "7,0,3,11\r\n"},
};

void WriteFixture(const TmuxDriver& t) {
  for (const auto& [name, bytes] : kFixture) t.WriteFile(name, bytes);
}

class EndingSignal : public ::testing::TestWithParam<int> {};

TEST_P(EndingSignal, RestoresTheTerminalAndWritesNothing) {
  const int sig = GetParam();
  TmuxDriver t;
  WriteFixture(t);
  ASSERT_TRUE(ReachMainScreen(t));
  // A digit typed but not committed: a signal must not save it.
  t.Press("9");
  ASSERT_TRUE(t.WaitForText(".09")) << t.LastCapture().Dump();
  ASSERT_TRUE(t.SendSignal(sig));
  ASSERT_TRUE(t.WaitForExit()) << "still running after signal " << sig;
  EXPECT_EQ(t.ExitStatus(), 128 + sig);
  EXPECT_EQ(t.SttyAfter(), t.SttyBefore());
  EXPECT_FALSE(t.SttyBefore().empty());
  EXPECT_EQ(t.DataFiles(), kFixture);
  // The program's screen is gone: the terminal shows what was there before it.
  EXPECT_FALSE(t.Capture().Contains("F10> Help")) << t.LastCapture().Dump();
}

// Every signal whose default action would end the program, short of the faults.
INSTANTIATE_TEST_SUITE_P(Signals, EndingSignal,
                         ::testing::Values(SIGTERM, SIGHUP, SIGINT, SIGQUIT, SIGPIPE, SIGALRM,
                                           SIGUSR1, SIGUSR2, SIGXCPU, SIGVTALRM, SIGPROF, SIGIO,
                                           SIGPWR, SIGRTMIN, SIGRTMAX),
                         [](const ::testing::TestParamInfo<int>& p) {
                           const char* name = sigabbrev_np(p.param);
                           return name != nullptr ? std::string(name)
                                                  : "RT" + std::to_string(p.param);
                         });

// A fatal signal cannot end the program in order, but the terminal is put back first.
class FatalSignal : public ::testing::TestWithParam<int> {};

TEST_P(FatalSignal, StillRestoresTheTerminal) {
  const int sig = GetParam();
  TmuxDriver t;
  WriteFixture(t);
  ASSERT_TRUE(ReachMainScreen(t));
  ASSERT_TRUE(t.SendSignal(sig));
  ASSERT_TRUE(t.WaitForExit()) << "still running after signal " << sig;
  EXPECT_NE(t.ExitStatus(), 0);  // the signal's own end, or the sanitizer's report
  EXPECT_EQ(t.SttyAfter(), t.SttyBefore());
  EXPECT_EQ(t.DataFiles(), kFixture);
  EXPECT_FALSE(t.Capture().Contains("F10> Help")) << t.LastCapture().Dump();
}

INSTANTIATE_TEST_SUITE_P(Signals, FatalSignal,
                         ::testing::Values(SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGSYS),
                         [](const ::testing::TestParamInfo<int>& p) {
                           const char* name = sigabbrev_np(p.param);
                           return name != nullptr ? std::string(name)
                                                  : "RT" + std::to_string(p.param);
                         });

// A file-size limit is met by the save as a failed write, not by the end of the program.
TEST(FileSizeSignal, IsIgnored) {
  TmuxDriver t;
  WriteFixture(t);
  ASSERT_TRUE(ReachMainScreen(t));
  ASSERT_TRUE(t.SendSignal(SIGXFSZ));
  t.SendKeys({"9"});
  ASSERT_TRUE(t.WaitForText(".09")) << t.LastCapture().Dump();
  EXPECT_GT(t.ProgramPid(), 0);
  EXPECT_EQ(t.DataFiles(), kFixture);
}

TEST(TerminalGone, AKilledSessionEndsTheProgramAsAHangUp) {
  TmuxDriver t;
  WriteFixture(t);
  ASSERT_TRUE(ReachMainScreen(t));
  const int pid = t.ProgramPid();
  ASSERT_GT(pid, 0);
  t.KillSession();
  ASSERT_TRUE(t.WaitForExit());
  EXPECT_EQ(t.ExitStatus(), 129);
  EXPECT_EQ(t.ProgramPid(), -1);
  EXPECT_EQ(t.DataFiles(), kFixture);
}

TEST(TerminalGone, EndsEvenDuringTheStartUpScreens) {
  TmuxDriver t;
  WriteFixture(t);
  ASSERT_TRUE(t.Start());
  ASSERT_TRUE(t.WaitForTextAt(23, 4, "Version 1.01"));
  ASSERT_TRUE(t.SendSignal(SIGTERM));
  ASSERT_TRUE(t.WaitForExit());
  EXPECT_EQ(t.ExitStatus(), 128 + SIGTERM);
  EXPECT_EQ(t.SttyAfter(), t.SttyBefore());
  EXPECT_EQ(t.DataFiles(), kFixture);
}

TEST(ConfirmedQuit, WritesTheFilesRestoresTheTerminalAndExitsZero) {
  TmuxDriver t;
  WriteFixture(t);
  ASSERT_TRUE(ReachMainScreen(t));
  // Esc alone, then its answer once the box shows (Esc and a key at once read as Alt+key).
  t.Press("<Esc>");
  ASSERT_TRUE(t.WaitForText("Are you sure you want to QUIT")) << t.LastCapture().Dump();
  t.Press("y");
  ASSERT_TRUE(t.WaitForExit());
  EXPECT_EQ(t.ExitStatus(), 0);
  EXPECT_EQ(t.SttyAfter(), t.SttyBefore());
  // Written again, with the next check number proposed on screen.
  EXPECT_EQ(t.ReadFile("Checks.dta").substr(0, 8), "\" 103\"\r\n");
  EXPECT_NE(t.ReadFile("Checks.dta").find("\" 102\",\"     7.25\""), std::string::npos);
}

}  // namespace
}  // namespace radid::e2e
