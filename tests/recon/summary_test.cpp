/*
 * Checks the register totals, the count of other charges and the two balances, first as computed
 * text and then as cells of the summary window. In the first half a table of cases goes through
 * Load into the global state, ComputeSummary leaves its results in that same state, and the tests
 * compare them as exact strings. In the second half most tests write data files, start the program
 * on them, press keys up to F9 and read the screen back. Since the state is global, each test
 * begins with a reset or a Start.
 */
#include "recon/summary.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "platform/video_memory.h"
#include "screen/primitives.h"
#include "screen/summary_window.h"
#include "store/state.h"
#include "support/scenario.h"

namespace radid {
namespace {

using testing::AmountsFile;
using testing::ChecksFile;
using testing::Money;
using testing::WriteFile;

const std::string kMark(1, kClearingMark);
// Amounts are compared as text, so the padding counts: nine columns, right-aligned, with no zero
// before the point.
const std::string kZero = "      .00";

// An amount in whole cents, 3000 for 30.00. Every item counts on the checkbook side; a ticked one
// counts on the statement side as well.
struct Item {
  int cents;
  bool ticked;
};

// The totals stand in the order of SummaryText: 0 to 2 are all checks, atm entries and deposits, 3
// to 5 the ticked ones of each, and 6 the sum of the other charges.
struct SummaryCase {
  const char* name;
  std::string previous;
  std::vector<Item> checks, atm, deposits;
  // The charges are text, as their cells hold them, because an empty string, nine blanks and .00
  // are separate inputs that must all count as no charge.
  std::string service, miscellaneous, automatic;
  // Expected: the seven SummaryText totals, the other charges counted, both balances.
  std::vector<std::string> totals;
  int others;
  // Both start from the previous balance, take off checks, atm entries and charges and add
  // deposits; the statement uses the ticked items alone. WorkedExample: 100.00 - 50.00 + 50.00 -
  // 1.50 = 98.50 for the checkbook, and 100.00 - 30.00 - 1.50 = 68.50 for the statement.
  std::string checkbook, statement;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// SummaryCase. A failing case is then printed by its name and not as raw bytes.
void PrintTo(const SummaryCase& c, std::ostream* os) { *os << c.name; }

// A template because the registers may differ in entry type and length. The items must fit into N
// entries; the entries after them keep what the reset left there.
template <typename Entry, std::size_t N>
void Fill(std::array<Entry, N>& reg, std::int32_t& count, const std::vector<Item>& items) {
  count = static_cast<std::int32_t>(items.size());
  for (std::size_t k = 0; k < items.size(); ++k) {
    reg[k].amount = Money(items[k].cents);
    // An entry that is not ticked gets a blank as its mark, not an empty string.
    reg[k].mark = items[k].ticked ? kMark : " ";
  }
}

// Fills a register for the extreme case: 200 checks of 99,999.99 come to 19,999,998.00.
std::vector<Item> Many(int n, int cents, bool ticked) {
  return std::vector<Item>(static_cast<std::size_t>(n), Item{cents, ticked});
}

void Load(const SummaryCase& c) {
  // The reset comes first, or entries and charges of the case before would still be in the state.
  ResetState();
  state.PreviousBalance = c.previous;
  Fill(state.checks.entries, state.checks.count, c.checks);
  Fill(state.atm.entries, state.atm.count, c.atm);
  Fill(state.deposits.entries, state.deposits.count, c.deposits);
  state.ServiceCharge = c.service;
  state.MiscellaneousCharge = c.miscellaneous;
  state.AutomaticWithdrawal = c.automatic;
}

// Built at the first call and shared from then on. Two tests pick cases by position, WorkedExample
// as number 1 and LargestAmountsEverywhere as the last, so a new case belongs between those two.
const std::vector<SummaryCase>& Cases() {
  static const std::vector<SummaryCase> cases = {
      {"EmptyRegisters",
       "",
       {},
       {},
       {},
       "",
       "",
       "",
       {kZero, kZero, kZero, kZero, kZero, kZero, kZero},
       0,
       kZero,
       kZero},
      {"WorkedExample",
       "   100.00",
       {{3000, true}, {2000, false}},
       {},
       {{5000, false}},
       "     1.50",
       "",
       "",
       {"    50.00", kZero, "    50.00", "    30.00", kZero, kZero, "     1.50"},
       1,
       "    98.50",
       "    68.50"},
      {"NegativeStatementBalance",
       "    10.00",
       {{2500, true}},
       {},
       {},
       "",
       "",
       "",
       {"    25.00", kZero, kZero, "    25.00", kZero, kZero, kZero},
       0,
       "<    15.00>",
       "<    15.00>"},
      {"TickedItemsOfEveryRegister",
       "   500.00",
       {{1000, true}, {2000, false}},
       {{4000, true}, {800, false}},
       {{10000, true}, {300, false}},
       "",
       "",
       "",
       {"    30.00", "    48.00", "   103.00", "    10.00", "    40.00", "   100.00", kZero},
       0,
       "   525.00",
       "   550.00"},
      // Blank and zero charges count for nothing.
      {"ZeroAndBlankCharges",
       "    20.00",
       {},
       {},
       {},
       "      .00",
       "         ",
       "",
       {kZero, kZero, kZero, kZero, kZero, kZero, kZero},
       0,
       "    20.00",
       "    20.00"},
      {"ThreeCharges",
       "    20.00",
       {},
       {},
       {},
       "     1.00",
       "      .25",
       "    10.00",
       {kZero, kZero, kZero, kZero, kZero, kZero, "    11.25"},
       3,
       "     8.75",
       "     8.75"},
      // A negative balance saved by the last run is the negative amount it shows.
      {"NegativePreviousBalance",
       "<    15.00>",
       {},
       {},
       {{10000, true}},
       "",
       "",
       "",
       {kZero, kZero, "   100.00", kZero, kZero, "   100.00", kZero},
       0,
       "    85.00",
       "    85.00"},
      {"PreviousBalanceOfMoreThanSevenDigits",
       "1,234,567.89",
       {{100, true}},
       {},
       {},
       "",
       "",
       "",
       {"     1.00", kZero, kZero, "     1.00", kZero, kZero, kZero},
       0,
       "1,234,566.89",
       "1,234,566.89"},
      // Full registers of the largest amounts: the totals pass 99,999.99 and the
      // checkbook balance passes the 32-bit range; both are shown exactly.
      {"LargestAmountsEverywhere",
       "",
       Many(200, 9999999, true),
       Many(20, 9999999, false),
       {},
       "99,999.99",
       "99,999.99",
       "99,999.99",
       {"19,999,998.00", "1,999,999.80", kZero, "19,999,998.00", kZero, kZero, "299,999.97"},
       3,
       "<22,299,997.77>",
       "<20,299,997.97>"},
  };
  return cases;
}

class ComputeSummaryTest : public ::testing::TestWithParam<SummaryCase> {};

TEST_P(ComputeSummaryTest, TotalsCountsAndBalances) {
  const SummaryCase& c = GetParam();
  Load(c);
  ComputeSummary();
  // Runs over the state's own array, so each case must give a total for every element of it. The
  // index in the message tells equal-looking amounts apart.
  for (std::size_t k = 0; k < state.SummaryText.size(); ++k) {
    EXPECT_EQ(state.SummaryText[k], c.totals[k]) << "SummaryText[" << k << "]";
  }
  EXPECT_EQ(OtherChargesCounted(), c.others);
  EXPECT_EQ(state.CheckbookBalance, c.checkbook);
  EXPECT_EQ(state.StatementBalance, c.statement);
}

// The case name becomes the end of the test's name, so it has to be unique and made of characters
// GoogleTest accepts there.
INSTANTIATE_TEST_SUITE_P(Summary, ComputeSummaryTest, ::testing::ValuesIn(Cases()),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

// The second call follows without a reset. If results were added to those of the first, the
// charges would read 3.00 and their count 2.
TEST(ComputeSummary, SameRegistersGiveTheSameResultEveryTime) {
  Load(Cases()[1]);
  ComputeSummary();
  // A copy, since the next call writes the balance again.
  const std::string statement = state.StatementBalance;
  ComputeSummary();
  EXPECT_EQ(state.StatementBalance, statement);
  EXPECT_EQ(OtherChargesCounted(), 1);
  EXPECT_EQ(state.SummaryText[6], "     1.50");
}

TEST(ComputeSummary, EntriesPastTheCountAreNotAdded) {
  ResetState();
  state.PreviousBalance = "   100.00";
  // The count of 1 leaves entry 1 outside the register although its amount and mark are filled in.
  // If it were read, the checks would total 60.00 and the statement balance would drop to 50.00.
  state.checks.count = 1;
  state.checks.entries[0].amount = Money(1000);
  state.checks.entries[1].amount = Money(5000);  // stale text after a delete
  state.checks.entries[1].mark = kMark;
  ComputeSummary();
  EXPECT_EQ(state.SummaryText[0], "    10.00");
  EXPECT_EQ(state.SummaryText[3], kZero);
  EXPECT_EQ(state.CheckbookBalance, "    90.00");
  EXPECT_EQ(state.StatementBalance, "   100.00");
}

// The summary window as F9 shows it.
class SummaryScreen : public testing::Scenario {
 protected:
  std::string At(int row, int col, int len) const { return Text(row, col, len); }
};

TEST_F(SummaryScreen, WorkedExampleCellByCell) {
  WriteFile("Checks.dta",
            ChecksFile(" 103", "   100.00", {{" 101", Money(3000)}, {" 102", Money(2000)}}));
  WriteFile("Dep.dta", AmountsFile({Money(5000)}));
  Start();
  // F4 goes to the statement's checks and Y ticks the first, 30.00. F7 opens the other charges,
  // where 150 makes 1.50 and Down stores it, so F9 has the numbers of the WorkedExample case.
  Press("<F4>Y<F7>150<Down><F9>");
  EXPECT_EQ(Chirps(), 0);
  EXPECT_EQ(state.CurrentMode, Mode::kSummary);
  EXPECT_EQ(Col(), 0);

  EXPECT_EQ(At(5, 39, 13), "S U M M A R Y");
  EXPECT_EQ(At(6, 24, 9), "Checkbook");
  EXPECT_EQ(At(11, 24, 9), "Statement");
  EXPECT_EQ(At(15, 24, 13), "Miscellaneous");
  struct Line {
    int row;
    std::string text;  // columns 33 .. 63
  };
  const std::vector<Line> lines = {
      {7, "  2 checks  . . . .       50.00"},  {8, "  0 atm/withdrawals         .00"},
      {9, "  1 deposits  . . .       50.00"},  {12, "  1 checks  . . . .       30.00"},
      {13, "  0 atm/withdrawals         .00"}, {14, "  0 deposits  . . .         .00"},
      {16, "  1 others  . . . .        1.50"},
  };
  for (const auto& l : lines) EXPECT_EQ(At(l.row, 33, 31), l.text) << "row " << l.row;
  // Forty columns from 24 end in column 63, the same column in which the amounts above end.
  EXPECT_EQ(At(18, 24, 40), "Previous balance . . . . . .      100.00");
  EXPECT_EQ(At(20, 24, 40), "Checkbook balance  . . . . .       98.50");
  EXPECT_EQ(At(21, 24, 40), "Statement balance  . . . . .       68.50");
}

TEST_F(SummaryScreen, EmptyRegistersShowZeroesAndNoPreviousBalance) {
  Start();
  Press("<F9>");
  for (int row : {7, 8, 9, 12, 13, 14, 16}) {
    EXPECT_EQ(At(row, 33, 3), "  0") << "row " << row;
    EXPECT_EQ(At(row, 55, 9), kZero) << "row " << row;
  }
  // Without a previous balance this row stays blank and does not show .00, unlike the computed
  // balances below. The fifteen columns are the width of a balance such as <22,299,997.77>.
  EXPECT_EQ(At(18, 52, 15), std::string(15, ' '));
  EXPECT_EQ(At(20, 55, 9), kZero);
  EXPECT_EQ(At(21, 55, 9), kZero);
}

TEST_F(SummaryScreen, NegativeStatementBalanceStartsOneColumnLeft) {
  WriteFile("Checks.dta", ChecksFile(" 102", "    10.00", {{" 101", Money(2500)}}));
  Start();
  Press("<F4>Y<F9>");
  // 10.00 - 25.00 is negative, so brackets enclose the nine-column amount: the left one in column
  // 54, the digits still in 55 to 63, the right one in 64. The one check is ticked, so both
  // balances agree.
  EXPECT_EQ(At(21, 54, 11), "<    15.00>");
  EXPECT_EQ(At(20, 54, 11), "<    15.00>");
  EXPECT_EQ(At(12, 33, 3), "  1");
}

TEST_F(SummaryScreen, TickingChangesOnlyTheStatementSide) {
  WriteFile("Checks.dta",
            ChecksFile(" 103", "   100.00", {{" 101", Money(3000)}, {" 102", Money(2000)}}));
  Start();
  Press("<F9>");
  const std::string first_block = At(7, 33, 31), checkbook = At(20, 55, 9);
  EXPECT_EQ(At(21, 55, 9), "   100.00");
  // Down passes check 101 and Y ticks 102, so the statement falls by 20.00 to 80.00 while the
  // checkbook side must keep the text copied above.
  Press("<F4><Down>Y<F9>");
  EXPECT_EQ(At(7, 33, 31), first_block);
  EXPECT_EQ(At(20, 55, 9), checkbook);
  EXPECT_EQ(At(12, 33, 31), "  1 checks  . . . .       20.00");
  EXPECT_EQ(At(21, 55, 9), "    80.00");
}

// While an entry opened by Insert waits for its amount, the check it pushed past the count
// is still outstanding and belongs in the totals.
TEST_F(SummaryScreen, ACheckPushedByAPendingInsertIsStillAdded) {
  WriteFile("Checks.dta",
            ChecksFile(" 103", "   100.00", {{" 101", Money(3000)}, {" 102", Money(2000)}}));
  Start();
  // F9 arrives while the inserted entry has a number but no amount. The expected count of 2 and
  // total of 50.00 are those of the two checks from the file: the open entry adds nothing and the
  // pushed one is not lost.
  Press("<Up><Ins>5<Right><F9>");
  EXPECT_EQ(At(7, 33, 31), "  2 checks  . . . .       50.00");
  EXPECT_EQ(At(20, 55, 9), "    50.00");
}

TEST_F(SummaryScreen, WideValuesAreShownWholeInsideTheBox) {
  ResetState();
  Load(Cases().back());
  // No key opens the window here, so the test clears and frames the area itself before the values
  // are drawn into it.
  ClearArea(19, 67, 3, 23);
  DrawBox(19, 67, 3, 23);
  ComputeSummary();
  ShowSummary();
  // Usual amounts end in column 63. These wider ones run on to column 66, the last before the
  // frame.
  EXPECT_EQ(At(7, 54, 13), "19,999,998.00");
  EXPECT_EQ(At(8, 55, 12), "1,999,999.80");
  EXPECT_EQ(At(20, 52, 15), "<22,299,997.77>");
  EXPECT_EQ(At(21, 52, 15), "<20,299,997.97>");
  for (int row = 4; row <= 22; ++row) {
    // The cast is needed where char is signed: 219 would otherwise be read as -37. An overlong
    // value would overwrite this column.
    EXPECT_EQ(static_cast<unsigned char>(At(row, 67, 1)[0]), 219) << "border, row " << row;
  }
}

// Counts stand right-aligned in columns 33 to 35; everything in the window is drawn in
// the user's text colours.
TEST_F(SummaryScreen, FullRegisterCountsAndTheUserColours) {
  WriteFile("Checks.dta", testing::NumberedChecks(200));  // 1.00 .. 200.00
  WriteFile("Atm.dta", AmountsFile(12));                  // 1.00 .. 12.00
  // The first two numbers are the background and the foreground, as the expected attribute below
  // shows.
  WriteFile("Radid.cfg", "1,14,3,11\r\n");
  Start();
  Press("<F4>YYY<F9>");  // checks 161, 162 and 163 of the last page
  EXPECT_EQ(Chirps(), 0);
  // The sums follow from the file contents: 1 to 200 make 20,100, 1 to 12 make 78, and 161 + 162 +
  // 163 = 486. With no previous balance the checkbook ends at -(20,100 + 78) = -20,178.
  EXPECT_EQ(At(7, 33, 31), "200 checks  . . . .   20,100.00");
  EXPECT_EQ(At(8, 33, 31), " 12 atm/withdrawals       78.00");
  EXPECT_EQ(At(12, 33, 31), "  3 checks  . . . .      486.00");
  EXPECT_EQ(At(16, 33, 31), "  0 others  . . . .         .00");
  EXPECT_EQ(At(20, 52, 15), "  <20,178.00>  ");
  EXPECT_EQ(At(21, 52, 15), "  <   486.00>  ");
  const auto normal = platform::MakeAttribute(14, 1);
  for (int row = 4; row <= 22; ++row) {
    for (int col = 21; col <= 66; ++col) {
      // ASSERT stops at the first wrong cell; otherwise a wrong colour could report all 874 of
      // them.
      ASSERT_EQ(Attr(row, col), normal) << "row " << row << ", column " << col;
    }
  }
}

}  // namespace
}  // namespace radid
