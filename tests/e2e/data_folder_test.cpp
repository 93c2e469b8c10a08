// The data folder in use: a second radid started in it is turned away while the first goes
// on, and a data file changed by something else is not saved over without asking.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "e2e/steps.h"
#include "e2e/tmux_driver.h"

namespace radid::e2e {
namespace {

const std::map<std::string, std::string> kFixture = {
    {"Checks.dta", "\" 102\"\r\n\"   250.00\"\r\n\" 101\",\"    12.50\"\r\n"},
    {"Atm.dta", "\"    40.00\"\r\n"},
    {"Dep.dta", "\"   300.00\"\r\n"},
    {"Radid.cfg", "7,0,3,11\r\n"},
};

TEST(DataFolder, ASecondRadidInTheFolderIsTurnedAwayAndTheFirstGoesOn) {
  TmuxDriver t;
  for (const auto& [name, bytes] : kFixture) t.WriteFile(name, bytes);
  ASSERT_TRUE(ReachMainScreen(t));

  const Outcome second = RunWith(End::kTerminal, End::kTerminal, t.DataDir());
  EXPECT_EQ(second.status, 1);
  EXPECT_EQ(second.err, "radid: " + std::filesystem::canonical(t.DataDir()).string() +
                            " is already open in radid (process " + std::to_string(t.ProgramPid()) +
                            ")\n");
  EXPECT_EQ(t.DataFiles(), kFixture) << "the second touched nothing";

  // The first still works and saves: a check of 20.00 entered, then the quit.
  t.SendText("2000");
  t.SendKeys({"Enter"});
  ASSERT_TRUE(t.WaitForText("20.00")) << t.LastCapture().Dump();
  ASSERT_TRUE(Escape(t, 12, 25, "Are you sure you want to QUIT"));
  t.SendKeys({"y"});
  ASSERT_TRUE(t.WaitForExit());
  EXPECT_EQ(t.ExitStatus(), 0);
  EXPECT_NE(t.ReadFile("Checks.dta").find("\"    20.00\""), std::string::npos)
      << t.ReadFile("Checks.dta");
  EXPECT_EQ(t.ReadFile("Checks.dta.bak"), kFixture.at("Checks.dta"));

  // Once it has ended, the folder can be opened again.
  const Outcome third = RunWith(End::kNull, End::kPipe, t.DataDir());
  EXPECT_EQ(third.err.find("already open"), std::string::npos) << third.err;
}

TEST(DataFolder, AFileEditedWhileRadidRunsIsNamedNWritesNothingYSaves) {
  TmuxDriver t;
  for (const auto& [name, bytes] : kFixture) t.WriteFile(name, bytes);
  ASSERT_TRUE(ReachMainScreen(t));
  // An editor or a sync tool changes the withdrawals file meanwhile.
  const std::string edited = "\"    40.00\"\r\n\"    55.00\"\r\n";
  t.WriteFile("Atm.dta", edited);

  ASSERT_TRUE(Escape(t, 12, 25, "Are you sure you want to QUIT"));
  t.SendKeys({"y"});
  ASSERT_TRUE(Shows(t, 11, 22, "Atm.dta changed on disk after radid read it"));
  ASSERT_TRUE(Shows(t, 12, 25, "Save over the change and QUIT    (Y/N)"));
  t.SendKeys({"n"});
  ASSERT_TRUE(t.WaitFor([](const PaneCapture& c) { return !c.Contains("changed on disk"); }))
      << t.LastCapture().Dump();
  EXPECT_EQ(t.ReadFile("Atm.dta"), edited);
  EXPECT_FALSE(t.FileExists("Atm.dta.bak"));

  ASSERT_TRUE(Escape(t, 12, 25, "Are you sure you want to QUIT"));
  t.SendKeys({"y"});
  ASSERT_TRUE(Shows(t, 11, 22, "Atm.dta changed on disk"));
  t.SendKeys({"y"});
  ASSERT_TRUE(t.WaitForExit());
  EXPECT_EQ(t.ExitStatus(), 0);
  EXPECT_EQ(t.ReadFile("Atm.dta"), kFixture.at("Atm.dta")) << "this session's withdrawals";
  EXPECT_EQ(t.ReadFile("Atm.dta.bak"), edited) << "the edited file is the previous generation";
}

TEST(DataFolder, ASaveKilledBeforeItsCommitLeavesNoTemporaryAtTheNextStart) {
  TmuxDriver t;
  for (const auto& [name, bytes] : kFixture) t.WriteFile(name, bytes);
  t.WriteFile("History.csv", "Date,Register\r\n");
  // What a save killed before its commit record leaves: the new files and the previous
  // generations' links beside the old files, History.csv's among them.
  // Each save names them with a token of its own; an earlier radid named them without.
  const std::vector<std::string> temporaries = {".Checks.dta.radid-new",
                                                ".Atm.dta.bak.radid-new",
                                                ".History.csv.radid-new",
                                                ".History.csv.bak.radid-new",
                                                ".Dep.dta.0123456789abcdef.radid-new",
                                                ".Radid.cfg.bak.fedcba9876543210.radid-new"};
  for (const std::string& name : temporaries) t.WriteFile(name, "half written");
  ASSERT_TRUE(ReachMainScreen(t));
  for (const std::string& name : temporaries) EXPECT_FALSE(t.FileExists(name)) << name;
  for (const auto& [name, bytes] : kFixture) EXPECT_EQ(t.ReadFile(name), bytes) << name;
  EXPECT_EQ(t.ReadFile("History.csv"), "Date,Register\r\n");
}

// A FIFO named as the commit record, planted before the start and again while radid runs:
// neither the start nor the quit waits on it; the start says it set it aside.
TEST(DataFolder, AFifoInTheCommitRecordsPlaceHoldsNeitherTheStartNorTheQuit) {
  TmuxDriver t;
  for (const auto& [name, bytes] : kFixture) t.WriteFile(name, bytes);
  const std::string record = t.DataDir() + "/.radid-save";
  ASSERT_EQ(::mkfifo(record.c_str(), 0600), 0);
  ASSERT_TRUE(t.Start());
  ASSERT_TRUE(t.WaitForTextAt(23, 4, "Version 1.01")) << t.LastCapture().Dump();
  t.Press(" ");
  ASSERT_TRUE(Shows(t, 9, 14, ".radid-save is a FIFO: set aside, not followed"));
  t.Press(" ");
  ASSERT_TRUE(t.WaitFor([](const PaneCapture& c) { return c.Text(3, 70, 8) == "Deposits"; }))
      << t.LastCapture().Dump();
  EXPECT_TRUE(std::filesystem::is_fifo(record + ".set-aside"));
  ASSERT_EQ(::mkfifo(record.c_str(), 0600), 0);
  t.SendText("2000");
  t.SendKeys({"Enter"});
  ASSERT_TRUE(t.WaitForText("20.00")) << t.LastCapture().Dump();
  ASSERT_TRUE(Escape(t, 12, 25, "Are you sure you want to QUIT"));
  t.SendKeys({"y"});
  ASSERT_TRUE(t.WaitForExit()) << t.LastCapture().Dump();
  EXPECT_EQ(t.ExitStatus(), 0);
  EXPECT_NE(t.ReadFile("Checks.dta").find("\"    20.00\""), std::string::npos);
  EXPECT_TRUE(std::filesystem::is_fifo(record + ".set-aside.2"));
}

}  // namespace
}  // namespace radid::e2e
