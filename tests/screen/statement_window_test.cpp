#include "screen/statement_window.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screen/primitives.h"
#include "shell/key_loop.h"
#include "shell/startup.h"
#include "statement/statement_import.h"
#include "store/state.h"
#include "support/invariants.h"
#include "support/register_counts.h"
#include "support/scenario.h"

namespace radid {
namespace {

using testing::ChecksFile;
using testing::Money;
using testing::WriteFile;

constexpr char kMark = kClearingMark;

StatementLine Line(std::string date, std::int64_t cents, std::string number, StatementLineKind kind,
                   std::string description) {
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
  void StartWith(const Statement& st, std::optional<std::int64_t> balance,
                 std::string_view script) {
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
  // The counter at the right of the row above the list.
  std::string Counter() const {
    const std::string row = Row(13);
    const std::size_t from = row.find_first_not_of(' ');
    return from == std::string::npos ? std::string() : row.substr(from);
  }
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
  EXPECT_EQ(Row(8).substr(0, 67),
            "Service charge   1       2.50   Automatic withdrawal   0        .00");
  EXPECT_EQ(Row(9).substr(0, 42), "Bank's ending balance . . .       1,015.37");
  EXPECT_EQ(Row(10).substr(0, 69),
            "radid's statement balance .       1,070.37   difference        -55.00");
  EXPECT_EQ(Row(11), "The difference: 1 item ticked by the balance search; now they agree     ");
  // Every line, by date, with what became of it; the search's item first.
  const std::vector<std::string> want = {
      "Ticked by the balance search:",
      "  check 107                         55.00",
      "Every line of the file, by date:",
      "2026-11-02     -12.50 ticked check 101  CHECK 101",
      "2026-11-03    -316.67 not used: ambiguous: 2 checks of 316.67  CHECK",
      "2026-11-04     -20.00 ticked ATM 20.00  ATM MAIN ST",
      "2026-11-05     150.00 ticked deposit 150.00  PAYROLL",
      "2026-11-06     -12.75 not used: amount differs: 12.50 in radid  CHECK",
      "                      102",  // a long text goes on under the line's own
      "2026-11-07     -45.00 added to checks as check 105  CHECK 105",
      "2026-11-30        .37 added to deposits  INTEREST",
      "2026-11-30      -2.50 into the service charge  MONTHLY FEE",
  };
  EXPECT_EQ(StatementWindowList(), want);
  EXPECT_EQ(Row(14).substr(0, 29), want[0]);
  // The counter counts the statement's lines, not the rows above them.
  EXPECT_EQ(Counter(), "lines 1-5 of 8");

  // Until Esc the window keeps the keys; the last page shows the last lines.
  ResetChirps();
  Key(platform::scan::kPgDn);
  EXPECT_EQ(Chirps(), 0);
  EXPECT_EQ(Counter(), "lines 1-8 of 8");
  Key(platform::scan::kDown);
  EXPECT_EQ(Chirps(), 1);
  EXPECT_EQ(CurrentScreen(), Screen::kStatementWindow);
}

TEST_F(StatementWindow, EscapeLeavesTheTicksToReviewInF4) {
  WriteBooks();
  StartWith(Books(), 101537, "<Esc>");
  EXPECT_EQ(state.CurrentMode, Mode::kCheckTicking);
  ExpectCursor(4, 18);
  // Checks 101 and 107 ticked, 105 added (ticked) at the end; the others not.
  EXPECT_EQ(Text(4, 18, 1), std::string(1, kMark));
  EXPECT_TRUE(IsBlank(Text(5, 18, 1)));
  EXPECT_EQ(Text(8, 18, 1), std::string(1, kMark));
  EXPECT_EQ(Text(9, 18, 1) + Text(9, 20, 4) + Text(9, 25, 9),
            std::string(1, kMark) + " 105" + Money(4500));
  EXPECT_EQ(Text(10, 20, 4), " 106");  // the next check number, below which 105 was added
  EXPECT_EQ(state.checks.count, 6);
  EXPECT_EQ(TickedEntries(Register::kChecks), 3);
  EXPECT_EQ(TickedEntries(Register::kAtm), 1);
  EXPECT_EQ(TickedEntries(Register::kDeposits), 2);
  EXPECT_EQ(state.ServiceCharge, "     2.50");
  // The summary agrees with the bank.
  Press("<F9>");
  EXPECT_EQ(Text(21, 55, 9), " 1,015.37");
}

TEST_F(StatementWindow, EnterClosesItToo) {
  WriteBooks();
  StartWith(Books(), std::nullopt, "<Enter>");
  EXPECT_EQ(state.CurrentMode, Mode::kCheckTicking);
  EXPECT_EQ(CurrentImport().auto_clear.outcome, AutoClearOutcome::kNoBankBalance);
}

// A statement with nothing to report still shows the window.
TEST_F(StatementWindow, EmptyStatement) {
  Statement st;
  st.file_name = "empty.ofx";
  OpenWindow(st, std::nullopt);
  EXPECT_EQ(Row(4).substr(0, 35), "empty.ofx   no dates   0 lines read");
  EXPECT_EQ(Row(11).substr(0, 65),
            "The statement gives no ending balance: --balance AMOUNT gives one");
  EXPECT_EQ(Row(9).substr(0, 46), "Bank's ending balance . . .  no ending balance");
  EXPECT_EQ(Row(14).substr(0, 30), "The file holds no transaction.");
}

// A longer list scrolls by a row and by a page, and refuses to go past either end.
TEST_F(StatementWindow, Scrolling) {
  WriteFile("Checks.dta", ChecksFile(" 200", "", {{" 101", Money(1250)}}));
  Statement st;
  st.file_name = "long.csv";
  for (int i = 0; i < 20; ++i) {
    st.lines.push_back(
        Line("2026-11-02", -1251 - i, "101", StatementLineKind::kCheck, "X" + std::to_string(i)));
  }
  OpenWindow(st, std::nullopt);
  const std::vector<std::string> list = StatementWindowList();
  ASSERT_EQ(list.size(), 21u);  // the heading and 20 lines
  EXPECT_EQ(Counter(), "lines 1-8 of 20");
  EXPECT_EQ(Row(14).substr(0, 20), list[0].substr(0, 20));
  using namespace platform::scan;
  Key(kUp);
  EXPECT_EQ(Chirps(), 1);
  Key(kDown);
  const auto row_of = [&list](std::size_t k) {
    std::string r = list[k];
    r.resize(72, ' ');
    return r;
  };
  EXPECT_EQ(Row(14), row_of(1));
  EXPECT_EQ(Counter(), "lines 1-9 of 20");
  Key(kPgDn);
  EXPECT_EQ(Row(14), row_of(10));
  EXPECT_EQ(Counter(), "lines 10-18 of 20");
  Key(kPgDn);
  EXPECT_EQ(Row(14), row_of(12));
  EXPECT_EQ(Row(22), row_of(20));
  Key(kPgDn);
  EXPECT_EQ(Chirps(), 2);
  Key(kPgUp);
  Key(kPgUp);
  EXPECT_EQ(Row(14).substr(0, 20), list[0].substr(0, 20));
  HandleKey("x");
  EXPECT_EQ(Chirps(), 3);
  EXPECT_EQ(CurrentScreen(), Screen::kStatementWindow);
  HandleKey(std::string(1, 27));
  EXPECT_EQ(CurrentScreen(), Screen::kMain);
  EXPECT_EQ(state.CurrentMode, Mode::kCheckTicking);
}

// Every line accounted for: pending and unreadable lines are listed with why they were not
// used, card payments with the automatic withdrawal they went into; the file's notices come
// first and a long one goes on over more rows.
TEST_F(StatementWindow, ListsEveryLine) {
  WriteBooks();
  Statement st;
  st.file_name = "card.csv";
  using K = StatementLineKind;
  st.lines = {
      Line("2026-11-09", -4599, "", K::kOther, "CARD GROCER"),
      Line("2026-11-08", -3000, "", K::kCash, "CASH MAIN ST"),
      Line("2026-11-10", -999, "", K::kOther, "PENDING PIZZA"),
      Line("", 0, "", K::kOther, "***END OF FILE***"),
      Line("2026-11-07", -12, "", K::kOther, "ODD"),
  };
  st.lines[2].status = StatementLineStatus::kPending;
  st.lines[3].status = StatementLineStatus::kUnreadable;
  st.lines[3].problem = "not a transaction";
  st.lines[4].status = StatementLineStatus::kUnreadable;
  st.lines[4].problem = "fractions of a cent";
  st.notices = {
      "every amount is a credit and nothing in the file gives a sign; the ending balance is "
      "taken from line 12: the running balances do not settle the last line"};
  OpenWindow(st, std::nullopt);
  const std::vector<std::string> want = {
      "every amount is a credit and nothing in the file gives a sign; the",
      "  ending balance is taken from line 12: the running balances do not",
      "  settle the last line",
      "Every line of the file, by date:",
      "2026-11-07       -.12 not used: fractions of a cent  ODD",
      "2026-11-08     -30.00 added to ATM withdrawals  CASH MAIN ST",
      "2026-11-09     -45.99 into the automatic withdrawal  CARD GROCER",
      "2026-11-10      -9.99 pending, not used  PENDING PIZZA",
      "no date           .00 not used: not a transaction  ***END OF FILE***",
  };
  EXPECT_EQ(StatementWindowList(), want);
  EXPECT_EQ(Row(8).substr(0, 67),
            "Service charge   0        .00   Automatic withdrawal   1      45.99");
  EXPECT_EQ(Row(9).substr(0, 46), "Bank's ending balance . . .  no ending balance");
  EXPECT_EQ(state.AutomaticWithdrawal, "    45.99");
  EXPECT_EQ(state.atm.count, 2);  // the cash line added; the ATM item of 20.00 waits
}

// F11 opens the window again over the main screen as it stands, whatever mode or window is
// open; Esc or Enter gives that screen back as it was and changes nothing.
TEST_F(StatementWindow, F11ShowsItAgain) {
  WriteBooks();
  StartWith(Books(), 101537, "<Esc>");
  Press("<F7>12");  // digits typed into the service charge, not yet stored
  const std::string screen = Screen();
  const std::string colours = Colours();
  const State before = state;
  using namespace platform::scan;
  Key(kF11);
  EXPECT_EQ(CurrentScreen(), Screen::kStatementWindow);
  EXPECT_EQ(Row(3).substr(27, 17), "S T A T E M E N T");
  EXPECT_EQ(Row(23).substr(35), "Esc or Enter: back to the registers  ");
  Key(kPgDn);
  Key(kUp);
  ResetChirps();
  Key(kF1);  // refused: the window keeps every key but its own
  EXPECT_EQ(Chirps(), 1);
  for (const char close : {'\x1b', '\r'}) {
    HandleKey(std::string(1, close));
    EXPECT_EQ(CurrentScreen(), Screen::kMain);
    EXPECT_EQ(Screen(), screen);
    EXPECT_EQ(Colours(), colours);
    EXPECT_EQ(state.CurrentMode, before.CurrentMode);
    EXPECT_EQ(state.ServiceCharge, before.ServiceCharge);
    EXPECT_EQ(testing::RegisterCounts(), testing::RegisterCounts(before));
    if (close == '\x1b') Key(kF11);
  }
  // The typed digits are still there to be stored.
  Press("<Down>");
  EXPECT_EQ(state.ServiceCharge, "      .12");
}

TEST_F(StatementWindow, F11WithoutAStatementDoesNothing) {
  WriteBooks();
  Start();
  const std::string screen = Screen();
  ResetChirps();
  Key(platform::scan::kF11);
  EXPECT_EQ(CurrentScreen(), Screen::kMain);
  EXPECT_EQ(Screen(), screen);
  EXPECT_EQ(Chirps(), 0);
}

// While a statement is imported the notice line shows the bank's balance, radid's and the
// difference after every key; without one it keeps the frame's own text.
TEST_F(StatementWindow, NoticeLineFollowsTheBalances) {
  WriteBooks();
  StartWith(Books(), 75370, "<Esc>");
  // 316.67 apart: checks 103 and 104 could each be it, so the search ticked nothing.
  ASSERT_EQ(CurrentImport().auto_clear.outcome, AutoClearOutcome::kSeveralSets);
  const auto notice = [this] { return Text(24, 17, 63); };
  const auto padded = [](std::string text) {
    text.resize(63, ' ');
    return text;
  };
  EXPECT_EQ(notice(), padded(" Bank 753.70  radid 1,070.37  difference -316.67  F11 list"));
  Press("<Down>");
  EXPECT_EQ(notice(), padded(" Bank 753.70  radid 1,070.37  difference -316.67  F11 list"));
  Press("<Down>Y");  // check 103
  EXPECT_EQ(notice(), padded(" Bank 753.70  radid 753.70  difference .00  balances agree"));
  Press("<Up>N");
  EXPECT_EQ(notice(), padded(" Bank 753.70  radid 1,070.37  difference -316.67  F11 list"));
  // In the frame's colours.
  EXPECT_EQ(hw_.video.AttrAt(24, 17),
            platform::MakeAttribute(state.Colours.border, state.Colours.background));

  ClearStatementImport();
  ResetState();
  Start();
  EXPECT_EQ(notice(), " F1-F3 type items  F4-F6 tick  F7 charges  F9 summary  F10 help");
}

}  // namespace
}  // namespace radid
