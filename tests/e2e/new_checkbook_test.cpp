// Where a start makes its data files, told before any work is done: the version screen's
// last line names the files created and the folder's full path, and with --quick, which
// starts straight on the registers, the main screen's hint row does until the first key.
// RADID_DIR names the folder when no FOLDER is given.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>

#include "e2e/steps.h"
#include "e2e/tmux_driver.h"

namespace radid::e2e {
namespace {

namespace fs = std::filesystem;

const std::string kHints = " F1-F3 type items  F4-F6 tick  F7 charges  F9 summary  F10 help";

const std::map<std::string, std::string> kCheckbook = {
    {"Checks.dta", "\" 102\"\r\n\"   250.00\"\r\n\" 101\",\"    12.50\"\r\n"},
    {"Atm.dta", "\"    40.00\"\r\n"},
    {"Dep.dta", "\"   300.00\"\r\n"},
    {"Radid.cfg", "7,0,3,11\r\n"},
};

std::string FullPath(const std::string& folder) { return fs::canonical(folder).string(); }

// The text at (row, col) over width columns is prefix and then the folder's path, whole or,
// where the row has no room for it, its end after "...".
::testing::AssertionResult NamesFolder(const PaneCapture& c, int row, int col, int width,
                                       const std::string& prefix, const std::string& folder) {
  const std::string text = c.Text(row, col, width);
  std::string rest = text.substr(0, std::min(text.size(), text.find_last_not_of(' ') + 1));
  if (rest.rfind(prefix, 0) == 0) {
    rest = rest.substr(prefix.size());
    if (rest == folder) return ::testing::AssertionSuccess();
    if (prefix.size() + folder.size() > static_cast<std::size_t>(width) &&
        rest.rfind("...", 0) == 0 &&
        prefix.size() + rest.size() == static_cast<std::size_t>(width) &&
        folder.ends_with(rest.substr(3))) {
      return ::testing::AssertionSuccess();
    }
  }
  return ::testing::AssertionFailure()
         << "row " << row << " is '" << text << "', not '" << prefix << folder << "'\n"
         << c.Dump();
}

// Ctrl+C and Y: the program ends at once, writing nothing.
void Leave(TmuxDriver& t) {
  t.SendKeys({"C-c"});
  ASSERT_TRUE(t.WaitForText("Quit WITHOUT saving")) << t.LastCapture().Dump();
  t.SendKeys({"y"});
  ASSERT_TRUE(t.WaitForExit());
}

bool MainScreen(const PaneCapture& c) {
  return c.Text(3, 70, 8) == "Deposits" && c.Text(19, 3, 9) == "F10> Help";
}

TEST(NewCheckbook, TheVersionScreenNamesTheFilesItCreated) {
  const struct {
    const char* name;
    std::map<std::string, std::string> files;  // in the folder before the start
    std::string line;                          // row 24 from column 4; {} folder's path
  } cases[] = {
      {"a new checkbook", {}, "New checkbook: files created in {}"},
      {"two files missing",
       {{"Checks.dta", kCheckbook.at("Checks.dta")}, {"Radid.cfg", "7,0,3,11\r\n"}},
       "Created empty: Atm.dta, Dep.dta in {}"},
      {"a whole checkbook", kCheckbook,
       "Checkbook and bank statement reconciliation. Press any key."},
  };
  for (const auto& c : cases) {
    TmuxDriver t;
    for (const auto& [name, bytes] : c.files) t.WriteFile(name, bytes);
    ASSERT_TRUE(t.Start()) << c.name;
    ASSERT_TRUE(t.WaitForTextAt(23, 4, "Version 1.01")) << c.name << t.LastCapture().Dump();
    if (const auto at = c.line.find("{}"); at != std::string::npos) {
      EXPECT_TRUE(
          NamesFolder(t.LastCapture(), 24, 4, 75, c.line.substr(0, at), FullPath(t.DataDir())))
          << c.name;
    } else {
      EXPECT_EQ(t.LastCapture().Text(24, 4, static_cast<int>(c.line.size())), c.line) << c.name;
    }
    // The rest of the start is as always: the notice, then the main screen with its hints.
    t.Press(" ");
    ASSERT_TRUE(Shows(t, 24, 55, "Press any key to continue")) << c.name;
    t.Press(" ");
    ASSERT_TRUE(t.WaitFor(MainScreen)) << c.name << t.LastCapture().Dump();
    EXPECT_EQ(t.LastCapture().Text(24, 17, 63), kHints) << c.name;
    Leave(t);
  }
}

// A folder path too long for its line keeps its end, the part that tells folders apart,
// after "...": on the version screen and, with --quick, on the main screen's hint row.
TEST(NewCheckbook, ALongFolderPathKeepsItsEnd) {
  const std::string deep =
      std::string(40, 'a') + "/" + std::string(40, 'b') + "/checkbook-" + std::string(20, 'c');
  for (const bool quick : {false, true}) {
    TmuxOptions options;
    options.args = {deep};
    if (quick) options.args.insert(options.args.begin(), "-q");
    TmuxDriver t(options);
    fs::create_directories(t.DataDir() + "/" + deep);
    const std::string full = FullPath(t.DataDir() + "/" + deep);
    ASSERT_TRUE(t.Start()) << quick;
    const int row = 24, col = quick ? 18 : 4, width = quick ? 62 : 75;
    if (quick) {
      ASSERT_TRUE(t.WaitFor(MainScreen)) << t.LastCapture().Dump();
    } else {
      ASSERT_TRUE(t.WaitForTextAt(23, 4, "Version 1.01")) << t.LastCapture().Dump();
    }
    const std::string prefix = "New checkbook: files created in ";
    ASSERT_GT(prefix.size() + full.size(), static_cast<std::size_t>(width));
    EXPECT_EQ(t.LastCapture().Text(row, col, width).substr(prefix.size(), 3), "...")
        << t.LastCapture().Dump();
    EXPECT_TRUE(NamesFolder(t.LastCapture(), row, col, width, prefix, full)) << quick;
    EXPECT_TRUE(fs::exists(full + "/Checks.dta"));
    Leave(t);
  }
}

// --quick: the registers at once, the line on the hint row, and the first key both takes it
// away and does its work.
TEST(NewCheckbook, QuickStartsOnTheRegistersAndNamesANewCheckbookUntilTheFirstKey) {
  TmuxOptions options;
  options.args = {"--quick"};
  TmuxDriver t(options);
  ASSERT_TRUE(t.Start());
  ASSERT_TRUE(t.WaitFor(MainScreen)) << t.LastCapture().Dump();
  EXPECT_EQ(t.LastCapture().Text(24, 17, 1), " ");
  EXPECT_TRUE(NamesFolder(t.LastCapture(), 24, 18, 62, "New checkbook: files created in ",
                          FullPath(t.DataDir())));
  EXPECT_FALSE(t.LastCapture().Contains("Version 1.01"));
  for (const char* name : {"Checks.dta", "Atm.dta", "Dep.dta", "Radid.cfg"}) {
    EXPECT_TRUE(t.FileExists(name)) << name;
  }

  t.SendText("1");
  ASSERT_TRUE(Shows(t, 24, 17, kHints));
  t.SendText("250");
  ASSERT_TRUE(Shows(t, 4, 25, "    12.50")) << "the first key was typed, not swallowed";
  t.SendKeys({"Enter"});
  ASSERT_TRUE(Shows(t, 5, 20, " 101"));
  ASSERT_TRUE(Escape(t, 12, 25, "Are you sure you want to QUIT"));
  t.SendKeys({"y"});
  ASSERT_TRUE(t.WaitForExit());
  EXPECT_EQ(t.ExitStatus(), 0);
  EXPECT_NE(t.ReadFile("Checks.dta").find("\" 100\",\"    12.50\""), std::string::npos)
      << t.ReadFile("Checks.dta");
}

// The notice with -q only when it warns; a file the start created empty is named on the
// main screen after it, until the first key.
TEST(NewCheckbook, QuickOnAWholeCheckbookShowsTheHintsAndTheNoticeOnlyWhenItWarns) {
  std::string atm;  // 23 withdrawals: three wait for room
  for (int i = 0; i < 23; ++i) atm += "\"     1.00\"\r\n";
  const struct {
    const char* name;
    std::string atm;      // Atm.dta, else the checkbook's
    bool fifo_record;     // a FIFO planted as the commit record, which the start sets aside
    std::string warning;  // what the notice warns of; empty: no notice
    int row;
    const char* missing = nullptr;  // a data file not there before the start
  } cases[] = {
      {"nothing to warn of", "", false, "", 0},
      {"lines not shown", atm, false, "Not shown (no room): 3 lines of Atm.dta", 12},
      {"a commit record set aside", "", true, ".radid-save is a FIFO: set aside, not followed", 9},
      {"lines not shown, Dep.dta missing", atm, false, "Not shown (no room): 3 lines of Atm.dta",
       12, "Dep.dta"},
      {"Dep.dta missing", "", false, "", 0, "Dep.dta"},
  };
  for (const auto& c : cases) {
    TmuxOptions options;
    options.args = {"-q"};
    TmuxDriver t(options);
    for (const auto& [name, bytes] : kCheckbook) {
      if (c.missing == nullptr || name != c.missing) t.WriteFile(name, bytes);
    }
    if (!c.atm.empty()) t.WriteFile("Atm.dta", c.atm);
    if (c.fifo_record) {
      ASSERT_EQ(::mkfifo((t.DataDir() + "/.radid-save").c_str(), 0600), 0) << c.name;
    }
    ASSERT_TRUE(t.Start()) << c.name;
    if (!c.warning.empty()) {
      ASSERT_TRUE(Shows(t, 24, 55, "Press any key to continue")) << c.name;
      EXPECT_EQ(t.LastCapture().Text(c.row, 14, static_cast<int>(c.warning.size())), c.warning)
          << c.name << t.LastCapture().Dump();
      EXPECT_FALSE(t.LastCapture().Contains("Version 1.01")) << c.name;
      t.Press(" ");
    }
    ASSERT_TRUE(t.WaitFor(MainScreen)) << c.name << t.LastCapture().Dump();
    EXPECT_EQ(t.LastCapture().Text(4, 20, 14), " 101     12.50") << c.name;
    if (c.missing != nullptr) {
      EXPECT_TRUE(NamesFolder(t.LastCapture(), 24, 18, 62,
                              "Created empty: " + std::string(c.missing) + " in ",
                              FullPath(t.DataDir())))
          << c.name;
      EXPECT_TRUE(t.FileExists(c.missing)) << c.name;
      t.Press("<Up>");
      ASSERT_TRUE(Shows(t, 24, 17, kHints)) << c.name;
    }
    EXPECT_EQ(t.LastCapture().Text(24, 17, 63), kHints) << c.name;
    Leave(t);
  }
}

// With a statement the window still follows; a new checkbook is named once it has closed.
TEST(NewCheckbook, QuickWithAStatementOpensItsWindowFirst) {
  TmuxOptions options;
  options.args = {"--quick", "--statement", "bank.csv"};
  TmuxDriver t(options);
  t.WriteFile("bank.csv", "Date,Description,Amount\r\n2026-11-03,ATM MAIN STREET,-20.00\r\n");
  ASSERT_TRUE(t.Start());
  ASSERT_TRUE(Shows(t, 3, 32, "S T A T E M E N T"));
  EXPECT_FALSE(t.LastCapture().Contains("Version 1.01"));
  t.Press("<Esc>");
  ASSERT_TRUE(t.WaitFor(MainScreen)) << t.LastCapture().Dump();
  ASSERT_TRUE(Shows(t, 24, 18, "New checkbook: files created in"));
  EXPECT_EQ(t.LastCapture().Text(4, 56, 9), "    20.00") << t.LastCapture().Dump();
  // The next key ends the line; with a statement imported, the balances take its place.
  t.Press("<Up>");
  ASSERT_TRUE(Shows(t, 24, 17, " No ending balance from the bank  radid -20.00  F11 list"));
  Leave(t);
}

TEST(NewCheckbook, RadidDirIsTheFolderWhenNoneIsGiven) {
  {
    // Relative, as a FOLDER would be: to the folder radid is started in.
    TmuxOptions options;
    options.env = {"RADID_DIR=books"};
    options.args = {"-q"};
    TmuxDriver t(options);
    fs::create_directory(t.DataDir() + "/books");
    ASSERT_TRUE(t.Start());
    ASSERT_TRUE(t.WaitFor(MainScreen)) << t.LastCapture().Dump();
    EXPECT_TRUE(NamesFolder(t.LastCapture(), 24, 18, 62, "New checkbook: files created in ",
                            FullPath(t.DataDir() + "/books")));
    EXPECT_TRUE(fs::exists(t.DataDir() + "/books/Checks.dta")) << "in RADID_DIR";
    EXPECT_FALSE(t.FileExists("Checks.dta")) << "not in the folder it was started in";
    Leave(t);
  }
  // A FOLDER given wins over RADID_DIR; an empty RADID_DIR counts as not set.
  for (const bool empty : {false, true}) {
    TmuxOptions options;
    options.env = {empty ? "RADID_DIR=" : "RADID_DIR=/nonexistent/elsewhere"};
    options.args = {"-q"};
    if (!empty) options.args.push_back(".");
    TmuxDriver t(options);
    ASSERT_TRUE(t.Start());
    ASSERT_TRUE(t.WaitFor(MainScreen)) << t.LastCapture().Dump();
    EXPECT_TRUE(t.FileExists("Checks.dta")) << (empty ? "empty RADID_DIR" : "FOLDER given");
    Leave(t);
  }
}

}  // namespace
}  // namespace radid::e2e
