// ResetState puts back the whole state of the program: nothing a session did (a statement
// imported and its window scrolled, the help viewer read, a save that failed midway, the
// quit box grown to say so) survives it, so every test and fuzz run starts from nothing.

#include <gtest/gtest.h>

#include <cerrno>
#include <string>

#include "platform/keyboard.h"
#include "shell/key_loop.h"
#include "shell/startup.h"
#include "statement/history.h"
#include "statement/statement_import.h"
#include "store/files.h"
#include "store/state.h"
#include "support/faulty_calls.h"
#include "support/key_names.h"
#include "support/scenario.h"

namespace radid {
namespace {

using testing::ChecksFile;
using testing::Money;
using testing::WriteFile;

// The parts of the session that once lived in files of their own, each compared with what
// a fresh state holds; the names of those that differ.
std::string SessionPartsUnlikeAFreshState() {
  const State fresh{};
  std::string differ;
  const auto check = [&differ](bool same, const char* part) {
    if (!same) differ += std::string(differ.empty() ? "" : ", ") + part;
  };
  check(state.DataFilesOnDisk.stamps == fresh.DataFilesOnDisk.stamps, "file stamps");
  check(state.DataFilesOnDisk.unfinished_save.empty(), "unfinished save");
  check(state.DataFilesOnDisk.set_aside_notice == fresh.DataFilesOnDisk.set_aside_notice,
        "set-aside notice");
  check(state.Import == fresh.Import, "statement import");
  check(state.ReconciliationDate == fresh.ReconciliationDate, "reconciliation date");
  check(state.HelpViewer == fresh.HelpViewer, "help viewer");
  check(state.StatementWindow == fresh.StatementWindow, "statement window");
  check(state.QuitBoxTop == fresh.QuitBoxTop && state.QuitBoxBottom == fresh.QuitBoxBottom,
        "quit box");
  check(state.ShownScreen == fresh.ShownScreen, "shown screen");
  return differ;
}

class ResetSession : public testing::Scenario {
 protected:
  ~ResetSession() override { ClearStatementImport(); }
  void Key(const platform::Key& key) { HandleKey(key); }
};

TEST_F(ResetSession, AfterASessionThatTouchedEveryPartTheStateIsAFreshOne) {
  WriteFile("Checks.dta",
            ChecksFile(" 103", "   100.00", {{" 101", Money(2500)}, {" 102", Money(1000)}}));
  Statement st;
  st.file_name = "bank.csv";
  st.first_date = "2026-11-01";
  st.last_date = "2026-11-30";
  for (int i = 0; i < 12; ++i) {  // more lines than the window's list shows: it scrolls
    StatementLine line;
    line.date = "2026-11-" + std::to_string(10 + i);
    line.cents = -(100 + i);
    line.description = "LINE " + std::to_string(i);
    st.lines.push_back(line);
  }
  WriteFile("Checks.dta.bak", "");
  SetStatementToImport(st, std::nullopt);
  SetReconciliationDate("2026-12-01");
  StartUp();
  Key(" ");
  Key(" ");
  ASSERT_EQ(CurrentScreen(), Screen::kStatementWindow);
  Key(platform::ExtendedKey(platform::scan::kDown));
  Key("\x1b");
  Key(platform::ExtendedKey(platform::scan::kF10));
  ASSERT_EQ(CurrentScreen(), Screen::kHelp);
  Key(platform::ExtendedKey(platform::scan::kPgDn));
  Key("\x1b");
  // A save whose sixth rename (Checks.dta.bak's, after History.csv's) fails: it is committed and
  // left unfinished, and the quit box grows to say so.
  Key("\x1b");
  {
    testing::FaultyCalls calls(6, testing::FaultyCalls::Fault::kFail, EIO, "rename");
    Key("Y");
  }
  ASSERT_EQ(CurrentScreen(), Screen::kQuitConfirmation);
  ASSERT_EQ(Text(11, 21, 46), "Could not rename Checks.dta.bak: Input/output ");
  ASSERT_FALSE(state.QuitConfirmed);
  EXPECT_EQ(SessionPartsUnlikeAFreshState(),
            "file stamps, unfinished save, statement import, reconciliation date, help viewer, "
            "statement window, quit box, shown screen");

  ResetState();
  EXPECT_EQ(SessionPartsUnlikeAFreshState(), "");
  EXPECT_FALSE(StatementGiven());
  EXPECT_FALSE(CurrentImport().imported);
  EXPECT_TRUE(ChangedOnDisk().empty()) << "no file is known as loaded";
}

}  // namespace
}  // namespace radid
