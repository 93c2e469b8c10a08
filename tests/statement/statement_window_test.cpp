#include "statement/statement_window.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/startup.h"
#include "statement/statement_import.h"
#include "shell/key_loop.h"
#include "store/state.h"
#include "support/invariants.h"
#include "screen/primitives.h"
#include "support/scenario.h"

namespace radid {
namespace {

using testing::ChecksFile;
using testing::Money;
using testing::WriteFile;

constexpr char kMark = kClearingMark;

StatementLine Line(std::string date, std::int64_t cents, std::string number,
                   StatementLineKind kind, std::string description) {
  StatementLine s;
  s.date = std::move(date);
  s.cents = cents;
  s.check_number = std::move(number);
  s.kind = kind;
  s.description = std::move(description);
  return s;
}

class StatementWindow : public testing::Scenario {
 protected:
  ~StatementWindow() override { ClearStatementImport(); }

  // The start-up with the statement given: the two start-up screens dismissed, then the
  // keys of `script` for the window (and after it, the key loop's).
  void StartWith(const Statement& st, std::optional<std::int64_t> balance, std::string_view script) {
    SetStatementToImport(st, balance);
    hw_.keys.Clear();
    hw_.keys.Push(testing::ParseKeys(std::string("  ") + std::string(script)));
    StartUp();
    RunQueued();
  }

  // The same start-up with the window left open: the files loaded, the statement
  // imported, the main screen drawn and the window over it.
  void OpenWindow(const Statement& st, std::optional<std::int64_t> balance) {
    SetStatementToImport(st, balance);
    StartUp();
    HandleKey(" ");
    HandleKey(" ");
    ASSERT_EQ(CurrentScreen(), Screen::kStatementWindow);
    ResetChirps();
  }

  void Key(int scan) { HandleKey(platform::ExtendedKey(scan)); }

  std::string Row(int row) const { return Text(row, 5, 72); }
};

Statement Books() {
  Statement st;
  st.file_name = "bank.csv";
  st.first_date = "2026-11-01";
  st.last_date = "2026-11-30";
  using K = StatementLineKind;
  st.lines = {
      Line("2026-11-02", -1250, "101", K::kCheck, "CHECK 101"),
      Line("2026-11-03", -31667, "", K::kCheck, "CHECK"),
      Line("2026-11-04", -2000, "", K::kOther, "ATM MAIN ST"),
      Line("2026-11-05", 15000, "", K::kOther, "PAYROLL"),
      Line("2026-11-06", -1275, "102", K::kCheck, "CHECK 102"),
      Line("2026-11-07", -4500, "105", K::kCheck, "CHECK 105"),
      Line("2026-11-30", 37, "", K::kInterest, "INTEREST"),
      Line("2026-11-30", -250, "", K::kFee, "MONTHLY FEE"),
  };
  return st;
}

void WriteBooks() {
  WriteFile("Checks.dta", ChecksFile(" 106", " 1,000.00",
                                     {{" 101", Money(1250)},
                                      {" 102", Money(1250)},
                                      {" 103", Money(31667)},
                                      {" 104", Money(31667)},
                                      {" 107", Money(5500)}}));
  WriteFile("Atm.dta", testing::AmountsFile({Money(2000)}));
  WriteFile("Dep.dta", testing::AmountsFile({Money(15000)}));
}

// radid's statement balance after the matching: 1,000.00 - 12.50 - 45.00 (checks) - 20.00
// + 150.00 + .37 (deposits) - 2.50 (fee) = 1,070.37. The bank's 1,015.37 leaves 55.00:
// check 107 alone.
TEST_F(StatementWindow, ShowsTheImportAndLeavesInF4) {
  WriteBooks();
  OpenWindow(Books(), 101537);
  EXPECT_EQ(Row(3), std::string(27, ' ') + "S T A T E M E N T" + std::string(28, ' '));
  EXPECT_EQ(Row(4).substr(0, 50), "bank.csv   2026-11-01 to 2026-11-30   8 lines read");
  EXPECT_EQ(Row(6), "Ticked      1         12.50      1         20.00      1        150.00   ");
  EXPECT_EQ(Row(7), "Added       1         45.00      0           .00      1           .37   ");
  EXPECT_EQ(Row(5), "                     checks      ATM withdrawals             deposits   ");
  EXPECT_EQ(Row(8).substr(0, 48), "Fees added to Service Charge     1          2.50");
  EXPECT_EQ(Row(9).substr(0, 42), "Bank's ending balance . . .       1,015.37");
  EXPECT_EQ(Row(10).substr(0, 69),
            "radid's statement balance .       1,070.37   difference        -55.00");
  EXPECT_EQ(Row(11).substr(0, 45), "The difference: 1 item ticked, listed below  ");
  const std::vector<std::string> list = StatementWindowList();
  ASSERT_EQ(list.size(), 5u);
  EXPECT_EQ(list[0], "Ticked to make up the difference:");
  EXPECT_EQ(list[1], "  check 107                         55.00");
  EXPECT_EQ(list[2], "Not ticked or added:");
  EXPECT_EQ(list[3].substr(0, 40), "2026-11-03           -316.67 CHECK      ");
  EXPECT_EQ(list[3].substr(list[3].size() - 29), "ambiguous: 2 checks of 316.67");
  EXPECT_EQ(list[3].size(), 72u);
  EXPECT_EQ(list[4].substr(0, 38), "2026-11-06    102     -12.75 CHECK 102");
  EXPECT_EQ(list[4].substr(list[4].size() - 30), "amount differs: 12.50 in radid");
  EXPECT_EQ(Row(14).substr(0, 33), "Ticked to make up the difference:");

  // Until Esc the window keeps the keys: the list is short, so scrolling is refused.
  ResetChirps();
  Key(platform::scan::kDown);
  EXPECT_EQ(Chirps(), 1);
  EXPECT_EQ(CurrentScreen(), Screen::kStatementWindow);
}

TEST_F(StatementWindow, EscapeLeavesTheTicksToReviewInF4) {
  WriteBooks();
  StartWith(Books(), 101537, "<Esc>");
  EXPECT_EQ(state.ModeKey, 62);
  ExpectCursor(4, 18);
  // Checks 101 and 107 ticked, 105 added (ticked) at the end; the others not.
  EXPECT_EQ(Text(4, 18, 1), std::string(1, kMark));
  EXPECT_TRUE(IsBlank(Text(5, 18, 1)));
  EXPECT_EQ(Text(8, 18, 1), std::string(1, kMark));
  EXPECT_EQ(Text(9, 18, 1) + Text(9, 20, 4) + Text(9, 25, 9), std::string(1, kMark) + " 105" + Money(4500));
  EXPECT_EQ(Text(10, 20, 4), " 106");  // the next check number, below which 105 was added
  EXPECT_EQ(state.Count[1], 6);
  EXPECT_EQ(state.Count[4], 3);
  EXPECT_EQ(state.Count[5], 1);
  EXPECT_EQ(state.Count[6], 2);
  EXPECT_EQ(state.ServiceCharge, "     2.50");
  // The summary agrees with the bank.
  Press("<F9>");
  EXPECT_EQ(Text(21, 55, 9), " 1,015.37");
}

TEST_F(StatementWindow, EnterClosesItToo) {
  WriteBooks();
  StartWith(Books(), std::nullopt, "<Enter>");
  EXPECT_EQ(state.ModeKey, 62);
  EXPECT_EQ(CurrentImport().auto_clear.outcome, AutoClearOutcome::kNoBankBalance);
}

// A statement with nothing to report still shows the window.
TEST_F(StatementWindow, EmptyStatement) {
  Statement st;
  st.file_name = "empty.ofx";
  OpenWindow(st, std::nullopt);
  EXPECT_EQ(Row(4).substr(0, 35), "empty.ofx   no dates   0 lines read");
  EXPECT_EQ(Row(11).substr(0, 65), "The statement gives no ending balance: --balance AMOUNT gives one");
  EXPECT_EQ(Row(14).substr(0, 31), "Every line was ticked or added.");
}

// A longer list scrolls by a row and by a page, and refuses to go past either end.
TEST_F(StatementWindow, Scrolling) {
  WriteFile("Checks.dta", ChecksFile(" 200", "", {{" 101", Money(1250)}}));
  Statement st;
  st.file_name = "long.csv";
  for (int i = 0; i < 20; ++i) {
    st.lines.push_back(Line("2026-11-02", -1251 - i, "101", StatementLineKind::kCheck, "X" + std::to_string(i)));
  }
  OpenWindow(st, std::nullopt);
  const std::vector<std::string> list = StatementWindowList();
  ASSERT_EQ(list.size(), 21u);  // the heading and 20 lines
  EXPECT_EQ(Row(13).substr(60), "   1-9 of 21");
  EXPECT_EQ(Row(14).substr(0, 20), list[0]);
  using namespace platform::scan;
  Key(kUp);
  EXPECT_EQ(Chirps(), 1);
  Key(kDown);
  EXPECT_EQ(Row(14), list[1]);
  Key(kPgDn);
  EXPECT_EQ(Row(14), list[10]);
  EXPECT_EQ(Row(13).substr(60), " 11-19 of 21");
  Key(kPgDn);
  EXPECT_EQ(Row(14), list[12]);
  EXPECT_EQ(Row(22), list[20]);
  Key(kPgDn);
  EXPECT_EQ(Chirps(), 2);
  Key(kPgUp);
  Key(kPgUp);
  EXPECT_EQ(Row(14).substr(0, 20), list[0]);
  HandleKey("x");
  EXPECT_EQ(Chirps(), 3);
  EXPECT_EQ(CurrentScreen(), Screen::kStatementWindow);
  HandleKey(std::string(1, 27));
  EXPECT_EQ(CurrentScreen(), Screen::kMain);
  EXPECT_EQ(state.ModeKey, 62);
}

TEST(StatementText, Utf8ToPc) {
  EXPECT_EQ(Utf8ToPc("Caf\xC3\xA9 M\xC3\xBCller"), "Caf\x82 M\x81ller");
  EXPECT_EQ(Utf8ToPc("\xE2\x82\xAC 5"), "? 5");        // no euro sign in the PC set
  EXPECT_EQ(Utf8ToPc("a\tb\x01"), "a?b?");             // control characters
  EXPECT_EQ(Utf8ToPc("\xFF\xC3"), "??");               // malformed
}

}  // namespace
}  // namespace radid
