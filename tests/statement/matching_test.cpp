/*
 * Runs MatchStatement over small made-up statements and checks both the report it returns and the
 * global register state it changes in place. Load resets and fills that shared state, Make turns
 * terse line descriptions into a Statement, and the expectations then read the report and the
 * state, so a test that matches twice calls Load again in between. A parameterised table covers
 * the outcome of each kind of line. The separate tests cover what the table does not look at:
 * stored cell texts, the next check number, the running fee and withdrawal sums, and lines with a
 * status or a history.
 */
#include "statement/matching.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "store/registers.h"
#include "store/state.h"
#include "support/scenario.h"

namespace radid {
namespace {

using testing::CheckNumber;
using testing::Money;

// A string of one character instead of the bare character, because the mark cells are compared as
// text.
const std::string kMark(1, kClearingMark);
constexpr auto kCheck = StatementLineKind::kCheck;
constexpr auto kFee = StatementLineKind::kFee;
constexpr auto kInterest = StatementLineKind::kInterest;
constexpr auto kCash = StatementLineKind::kCash;

// Amounts are whole cents, so 31667 stands for 316.67.
struct CheckItem {
  int number;
  int cents;
};

// Register contents to load. The position in a vector becomes the entry index that Expected::entry
// refers to; withdrawals and deposits need nothing but an amount in cents.
struct Registers {
  std::vector<CheckItem> checks;
  std::vector<int> atm, deposits;
};

// One statement line in short form. The sign gives the direction: negative cents leave the
// account, positive cents come in. The number is text so that a case can feed in forms such as
// "0104", "000" or "A101".
struct Line {
  std::int64_t cents;
  std::string number;
  StatementLineKind kind = StatementLineKind::kOther;
};

// The register and entry are compared for ticked and added lines alone. The reason is compared in
// every table row, so leaving it empty asserts that the report gives none. Rows with a reason
// spell out std::nullopt and -1 because the fields are filled by position.
struct Expected {
  LineOutcome outcome;
  std::optional<Register> reg = std::nullopt;
  int entry = -1;
  std::string reason = {};
};

// The three mark strings also fix the register sizes: three withdrawals loaded and "xx.x" expected
// means that a fourth was appended and marked.
struct MatchCase {
  const char* name;
  Registers registers;
  std::vector<Line> lines;
  std::vector<Expected> expected;  // one a line
  // The marks after matching, a character an entry ('x' ticked, '.' not), and the counts.
  std::string checks, atm, deposits;
};
// GoogleTest finds this by argument-dependent lookup and shows the case name in its messages;
// without it the parameter would be printed as raw bytes.
void PrintTo(const MatchCase& c, std::ostream* os) { *os << c.name; }

constexpr auto kTicked = LineOutcome::kTicked;
constexpr auto kAdded = LineOutcome::kAdded;
constexpr auto kFeeAdded = LineOutcome::kFeeAdded;
constexpr auto kNotMatched = LineOutcome::kNotMatched;
constexpr auto kAutomatic = LineOutcome::kAutomaticWithdrawal;

// Replaces the whole global state, so anything a test sets by hand, such as NextCheckNumber or
// ServiceCharge, must be set after this call.
void Load(const Registers& r) {
  ResetState();
  // Well above the checks the table adds (105 and 564), so adding them does not move the next
  // number on.
  state.NextCheckNumber = "9000";
  for (std::size_t k = 0; k < r.checks.size(); ++k) {
    state.checks.entries[k].number = CheckNumber(r.checks[k].number);
    state.checks.entries[k].amount = Money(r.checks[k].cents);
  }
  for (std::size_t k = 0; k < r.atm.size(); ++k) state.atm.entries[k].amount = Money(r.atm[k]);
  for (std::size_t k = 0; k < r.deposits.size(); ++k) {
    state.deposits.entries[k].amount = Money(r.deposits[k]);
  }
  // The counts tell where the used entries end, so they must agree with the loops above. Those
  // loops index the arrays without a bounds check: a vector must not be longer than its register.
  state.checks.count = static_cast<std::int32_t>(r.checks.size());
  state.atm.count = static_cast<std::int32_t>(r.atm.size());
  state.deposits.count = static_cast<std::int32_t>(r.deposits.size());
}

// Keeps the order of the lines, so entry i of the report can be compared with line i of the case.
// Status and identity keep their defaults; a test that needs others sets them on the returned
// statement.
Statement Make(const std::vector<Line>& lines) {
  Statement st;
  st.file_name = "bank.csv";
  for (const Line& l : lines) {
    StatementLine s;
    s.date = "2026-11-02";
    s.cents = l.cents;
    s.check_number = l.number;
    s.kind = l.kind;
    st.lines.push_back(s);
  }
  return st;
}

// A template because the registers may differ in entry type and capacity; both are deduced from
// the array. Reading stops at the count, so the result has one character for each used entry: four
// checks with the first ticked give "x...".
template <typename Entry, std::size_t N>
std::string Marks(const std::array<Entry, N>& reg, int count) {
  std::string out;
  for (int k = 0; k < count; ++k) out += reg[static_cast<std::size_t>(k)].mark == kMark ? 'x' : '.';
  return out;
}

// Derives the expected TickedEntries value from the mark string, so "xx.x" gives 3 and a case need
// not state the number separately.
int Ticks(const std::string& marks) {
  return static_cast<int>(std::count(marks.begin(), marks.end(), 'x'));
}

class MatchingTable : public ::testing::TestWithParam<MatchCase> {};

TEST_P(MatchingTable, TicksAddsAndLists) {
  const MatchCase& c = GetParam();
  Load(c.registers);
  const MatchReport report = MatchStatement(Make(c.lines));
  // Has to stop the test on a mismatch: the loop below indexes the report by the number of
  // expected lines and would read past the end of a shorter one.
  ASSERT_EQ(report.lines.size(), c.expected.size());
  for (std::size_t i = 0; i < c.expected.size(); ++i) {
    SCOPED_TRACE("line " + std::to_string(i + 1));
    EXPECT_EQ(report.lines[i].outcome, c.expected[i].outcome);
    EXPECT_EQ(report.lines[i].reason, c.expected[i].reason);
    // Rows with other outcomes leave the register and entry at their defaults, so nothing is asked
    // of the report's values there.
    if (c.expected[i].outcome == kTicked || c.expected[i].outcome == kAdded) {
      EXPECT_EQ(report.lines[i].reg, c.expected[i].reg);
      EXPECT_EQ(report.lines[i].entry, c.expected[i].entry);
    }
  }
  // Uses the count left after matching, not the number loaded, so an entry that was added or lost
  // changes the length of the string and fails the comparison.
  EXPECT_EQ(Marks(state.checks.entries, state.checks.count), c.checks);
  EXPECT_EQ(Marks(state.atm.entries, state.atm.count), c.atm);
  EXPECT_EQ(Marks(state.deposits.entries, state.deposits.count), c.deposits);
  // The ticked counts are those Y would have left.
  EXPECT_EQ(TickedEntries(Register::kChecks), Ticks(c.checks));
  EXPECT_EQ(TickedEntries(Register::kAtm), Ticks(c.atm));
  EXPECT_EQ(TickedEntries(Register::kDeposits), Ticks(c.deposits));
}

// Built for ambiguity: checks 102 and 103 share 316.67 and the first two withdrawals share 20.00,
// while 60.00 occurs once, as a withdrawal. Newly added items land at entry 4 for checks, 3 for
// withdrawals and 2 for deposits.
const Registers kSome = {
    {{101, 1250}, {102, 31667}, {103, 31667}, {104, 5000}}, {2000, 2000, 6000}, {150000, 2500}};

// Several rows pin precedence over statement order. With an unnumbered check for 316.67 followed
// by number 102 for the same amount, 102 claims entry 1, which leaves entry 2 as the single
// candidate for the earlier line. Likewise a cash line of 60.00 gets the withdrawal although a
// card payment of 60.00 stands before it. Numbers are judged by value: "012345" becomes 12345,
// five digits for a four-character cell. The limit row uses 10000000 cents, one cent more than the
// 99,999.99 that the next row accepts.
INSTANTIATE_TEST_SUITE_P(
    Rules, MatchingTable,
    ::testing::Values(
        MatchCase{"check by number and amount",
                  kSome,
                  {{-1250, "101"}},
                  {{kTicked, Register::kChecks, 0}},
                  "x...",
                  "...",
                  ".."},
        MatchCase{"check number by its value",
                  kSome,
                  {{-5000, "0104"}},
                  {{kTicked, Register::kChecks, 3}},
                  "...x",
                  "...",
                  ".."},
        MatchCase{"check number found, other amount",
                  kSome,
                  {{-1275, "101"}},
                  {{kNotMatched, std::nullopt, -1, "amount differs: 12.50 in radid"}},
                  "....",
                  "...",
                  ".."},
        MatchCase{"a number of 0 is none: an ATM withdrawal",
                  kSome,
                  {{-6000, "000"}},
                  {{kTicked, Register::kAtm, 2}},
                  "....",
                  "..x",
                  ".."},
        MatchCase{"withdrawal: the first of equal ones",
                  kSome,
                  {{-2000, ""}, {-2000, ""}},
                  {{kTicked, Register::kAtm, 0}, {kTicked, Register::kAtm, 1}},
                  "....",
                  "xx.",
                  ".."},
        MatchCase{"each item ticked once: the third cash line is added",
                  kSome,
                  {{-2000, "", kCash}, {-2000, "", kCash}, {-2000, "", kCash}},
                  {{kTicked, Register::kAtm, 0},
                   {kTicked, Register::kAtm, 1},
                   {kAdded, Register::kAtm, 3}},
                  "....",
                  "xx.x",
                  ".."},
        MatchCase{"a card payment matching no withdrawal: the automatic withdrawal",
                  kSome,
                  {{-2000, ""}, {-2000, ""}, {-2000, ""}},
                  {{kTicked, Register::kAtm, 0}, {kTicked, Register::kAtm, 1}, {kAutomatic}},
                  "....",
                  "xx.",
                  ".."},
        MatchCase{"a cash line takes the withdrawal a card payment of its amount would",
                  kSome,
                  {{-6000, ""}, {-6000, "", kCash}},
                  {{kAutomatic}, {kTicked, Register::kAtm, 2}},
                  "....",
                  "..x",
                  ".."},
        MatchCase{"a check without its number: the one check of that amount",
                  kSome,
                  {{-1250, "", kCheck}},
                  {{kTicked, Register::kChecks, 0}},
                  "x...",
                  "...",
                  ".."},
        MatchCase{"a check without its number fitting two",
                  kSome,
                  {{-31667, "", kCheck}},
                  {{kNotMatched, std::nullopt, -1, "ambiguous: 2 checks of 316.67"}},
                  "....",
                  "...",
                  ".."},
        MatchCase{"a numbered line takes its check first",
                  kSome,
                  {{-31667, "", kCheck}, {-31667, "102"}},
                  {{kTicked, Register::kChecks, 2}, {kTicked, Register::kChecks, 1}},
                  ".xx.",
                  "...",
                  ".."},
        MatchCase{"a check line without a number is never an ATM withdrawal",
                  kSome,
                  {{-6000, "", kCheck}},
                  {{kNotMatched, std::nullopt, -1,
                    "check without a number: no outstanding check of 60.00"}},
                  "....",
                  "...",
                  ".."},
        MatchCase{"a debit not marked as check never ticks a check",
                  kSome,
                  {{-1250, ""}},
                  {{kAutomatic}},
                  "....",
                  "...",
                  ".."},
        MatchCase{"credit: a deposit of that amount",
                  kSome,
                  {{2500, ""}},
                  {{kTicked, Register::kDeposits, 1}},
                  "....",
                  "...",
                  ".x"},
        MatchCase{"interest is added as a deposit",
                  kSome,
                  {{37, "", kInterest}},
                  {{kAdded, Register::kDeposits, 2}},
                  "....",
                  "...",
                  "..x"},
        MatchCase{"a check not in the register is added",
                  kSome,
                  {{-4200, "105"}},
                  {{kAdded, Register::kChecks, 4}},
                  "....x",
                  "...",
                  ".."},
        MatchCase{"fees go to the service charge",
                  kSome,
                  {{-250, "", kFee}, {-100, "", kFee}},
                  {{kFeeAdded}, {kFeeAdded}},
                  "....",
                  "...",
                  ".."},
        MatchCase{"the same check twice",
                  kSome,
                  {{-1250, "101"}, {-1250, "101"}},
                  {{kTicked, Register::kChecks, 0},
                   {kNotMatched, std::nullopt, -1, "check 101 ticked by another line"}},
                  "x...",
                  "...",
                  ".."},
        MatchCase{"the same check twice, not in the register",
                  kSome,
                  {{-100, "564"}, {-100, "564"}},
                  {{kAdded, Register::kChecks, 4},
                   {kNotMatched, std::nullopt, -1, "check 564 added by another line"}},
                  "....x",
                  "...",
                  ".."},
        MatchCase{"a zero amount",
                  kSome,
                  {{0, "101"}},
                  {{kNotMatched, std::nullopt, -1, "amount is zero"}},
                  "....",
                  "...",
                  ".."},
        MatchCase{"a check number that is not a number",
                  kSome,
                  {{-1250, "A101"}},
                  {{kNotMatched, std::nullopt, -1, "check number A101 is not a number"}},
                  "....",
                  "...",
                  ".."},
        MatchCase{"a check number too long for the register",
                  kSome,
                  {{-1250, "012345"}},
                  {{kNotMatched, std::nullopt, -1, "check number 12345 too long"}},
                  "....",
                  "...",
                  ".."},
        MatchCase{"an amount too large for a cell",
                  kSome,
                  {{10000000, ""}, {-10000000, "107"}},
                  {{kNotMatched, std::nullopt, -1, "amount over 99,999.99"},
                   {kNotMatched, std::nullopt, -1, "amount over 99,999.99"}},
                  "....",
                  "...",
                  ".."},
        MatchCase{"the largest amount a cell holds",
                  kSome,
                  {{9999999, ""}},
                  {{kAdded, Register::kDeposits, 2}},
                  "....",
                  "...",
                  "..x"},
        MatchCase{"a full register",
                  {{}, std::vector<int>(20, 100), {}},
                  {{-2000, "", kCash}},
                  {{kNotMatched, std::nullopt, -1, "register full"}},
                  "",
                  std::string(20, '.'),
                  ""}),
    [](const ::testing::TestParamInfo<MatchCase>& p) {
      // GoogleTest accepts letters, digits and underscores in a parameter name, so "a zero amount"
      // becomes "a_zero_amount". Names must also be unique within the suite: two cases that differ
      // in punctuation alone would collide here.
      std::string n = p.param.name;
      for (char& ch : n) {
        // The cast matters because std::isalnum is undefined for negative values, which a plain
        // char may hold.
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      }
      return n;
    });

// What is added is stored as typed: the number right-aligned in four characters, the
// amount in its nine-character text, the mark set, and the next check number moved on
// only when an added check reaches it.
TEST(Matching, AddedItemsAreStoredAsTyped) {
  // One check is loaded, so the two added ones land at entries 1 and 2.
  Load({{{101, 1250}}, {}, {}});
  // Check 102 lies below this number and leaves it alone; check 103 reaches it and moves it on to
  // 104.
  state.NextCheckNumber = " 103";
  const MatchReport report = MatchStatement(
      Make({{-4200, "0102"}, {-123456, "103"}, {-99, "", kCash}, {7, "", kInterest}}));
  EXPECT_EQ(state.checks.count, 3);
  // The leading zero of "0102" is gone: the value is stored, not the statement's text.
  EXPECT_EQ(state.checks.entries[1].number.Text(), " 102");
  EXPECT_EQ(state.checks.entries[1].amount.Text(), "    42.00");
  EXPECT_EQ(state.checks.entries[1].mark.Text(), kMark);
  EXPECT_EQ(state.checks.entries[2].number.Text(), " 103");
  EXPECT_EQ(state.checks.entries[2].amount.Text(), " 1,234.56");
  EXPECT_EQ(state.NextCheckNumber, " 104");
  // With a count of 3 this is the first entry past the used ones; it holds the next number without
  // being counted as a check.
  EXPECT_EQ(state.checks.entries[3].number.Text(), " 104");  // the next-check slot
  // Amounts below one have no zero before the point, and the minus sign of the line is dropped:
  // the register itself says that the money went out.
  EXPECT_EQ(state.atm.entries[0].amount.Text(), "      .99");
  EXPECT_EQ(state.deposits.entries[0].amount.Text(), "      .07");
  EXPECT_EQ(report.added[IndexOf(Register::kChecks)].count, 2);
  // Report totals are positive cents even though both lines are debits.
  EXPECT_EQ(report.added[IndexOf(Register::kChecks)].cents, 4200 + 123456);
  EXPECT_EQ(report.added[IndexOf(Register::kAtm)].count, 1);
  EXPECT_EQ(report.added[IndexOf(Register::kDeposits)].cents, 7);
  // Added entries carry the mark, yet the report keeps them apart from those that were ticked.
  EXPECT_EQ(report.ticked[IndexOf(Register::kChecks)].count, 0);

  // An older check added below the next number leaves that number alone.
  Load({{}, {}, {}});
  state.NextCheckNumber = "1050";
  MatchStatement(Make({{-100, "1043"}}));
  EXPECT_EQ(state.NextCheckNumber, "1050");
  // Check 1043 took entry 0, so the slot with the next number moved up to entry 1 while the number
  // stayed the same.
  EXPECT_EQ(state.checks.entries[1].number.Text(), "1050");
}

TEST(Matching, FeesAddUpInTheServiceCharge) {
  Load({{}, {}, {}});
  state.ServiceCharge = "     1.00";
  // The second line has a check number but is marked as a fee, and the kind wins: 1.00 + 2.50 +
  // 10.00 gives 13.50, and no check 77 is looked up or added.
  MatchReport report = MatchStatement(Make({{-250, "", kFee}, {-1000, "77", kFee}}));
  EXPECT_EQ(state.ServiceCharge, "    13.50");
  EXPECT_EQ(report.fees.count, 2);
  EXPECT_EQ(report.fees.cents, 1250);

  // A sum the cell cannot hold adds nothing.
  Load({{}, {}, {}});
  state.ServiceCharge = "99,999.00";
  // The first fee would make 100,000.00 and is refused whole. The sum stays at 99,999.00, so the
  // following .99 still fits and reaches the limit exactly.
  report = MatchStatement(Make({{-100, "", kFee}, {-99, "", kFee}}));
  EXPECT_EQ(report.lines[0].reason, "service charge would pass 99,999.99");
  EXPECT_EQ(report.lines[1].outcome, kFeeAdded);
  EXPECT_EQ(state.ServiceCharge, "99,999.99");
}

// A full check register takes no more checks; the next-check number of a full register is
// left to the save.
TEST(Matching, FullCheckRegister) {
  Registers full;
  // Each check gets its own number and amount, starting with 1000 for 1.00, so the line for check
  // 1000 below fits exactly one entry.
  for (int i = 0; i < kCheckCapacity; ++i) full.checks.push_back({1000 + i, 100 + i});
  Load(full);
  // Ticking needs no free entry, so check 1000 still succeeds in a full register; check 3000 would
  // have to be added and is refused.
  const MatchReport report = MatchStatement(Make({{-100, "1000"}, {-5, "3000"}}));
  EXPECT_EQ(report.lines[0].outcome, kTicked);
  EXPECT_EQ(report.lines[1].reason, "register full");
  EXPECT_EQ(state.checks.count, kCheckCapacity);
  EXPECT_EQ(TickedEntries(Register::kChecks), 1);
}

// Card payments, direct debits and transfers out add up in the automatic withdrawal, each
// line counted; a sum the cell cannot hold leaves that line out.
TEST(Matching, OtherDebitsAddUpInTheAutomaticWithdrawal) {
  Load({{}, {}, {}});
  // Interest with a negative amount is a debit and joins the sum instead of becoming a deposit:
  // 45.99 + 12.01 + .07 gives 58.07.
  MatchReport report = MatchStatement(Make({{-4599, ""}, {-1201, ""}, {-7, "", kInterest}}));
  EXPECT_EQ(state.AutomaticWithdrawal, "    58.07");
  EXPECT_EQ(report.automatic.count, 3);
  EXPECT_EQ(report.automatic.cents, 5807);
  EXPECT_EQ(state.atm.count, 0);  // the ATM register stays empty

  Load({{}, {}, {}});
  state.AutomaticWithdrawal = "99,999.00";
  // 99,999.00 + 1.01 would pass the limit, so that line is left out; the next one, .99, is added
  // to the unchanged sum and fills the cell exactly.
  report = MatchStatement(Make({{-101, ""}, {-99, ""}}));
  EXPECT_EQ(report.lines[0].reason, "automatic withdrawal would pass 99,999.99");
  EXPECT_EQ(report.lines[1].outcome, kAutomatic);
  EXPECT_EQ(state.AutomaticWithdrawal, "99,999.99");
}

// Pending and unreadable lines are listed, never used; a line History.csv records is
// neither ticked nor added, whatever it would have matched.
TEST(Matching, LinesThatAreNotUsed) {
  Load(kSome);
  // The first four lines would each tick an entry of kSome if they were used, so a missing tick
  // further down is due to the status or the history and not to a failed match.
  Statement st = Make({{-1250, "101"}, {-2000, "", kCash}, {2500, ""}, {-5000, "104"}, {0, ""}});
  st.lines[0].identity = "fp-1";
  st.lines[1].status = StatementLineStatus::kPending;
  st.lines[2].status = StatementLineStatus::kUnreadable;
  st.lines[2].problem = "fractions of a cent";
  st.lines[3].identity = "fp-4";
  // No problem text is set here, so the report falls back on "not a transaction"; the status also
  // comes before the zero-amount check.
  st.lines[4].status = StatementLineStatus::kUnreadable;
  // The second argument pairs a line's identity with the date it was reconciled. "fp-1" is listed
  // and "fp-4" is not, so of the two lines with an identity just the second is matched; "other"
  // belongs to no line and changes nothing.
  const MatchReport report = MatchStatement(st, {{"fp-1", "2026-10-31"}, {"other", "2026-09-30"}});
  EXPECT_EQ(report.lines[0].outcome, LineOutcome::kAlreadyReconciled);
  EXPECT_EQ(report.lines[0].reconciled_on, "2026-10-31");
  EXPECT_EQ(report.lines[1].outcome, LineOutcome::kPending);
  EXPECT_EQ(report.lines[2].outcome, kNotMatched);
  EXPECT_EQ(report.lines[2].reason, "fractions of a cent");
  EXPECT_EQ(report.lines[3].outcome, kTicked);
  EXPECT_EQ(report.lines[4].reason, "not a transaction");
  EXPECT_EQ(report.already, 1);
  // The single tick is check 104 from the "fp-4" line. Check 101 stays open although number and
  // amount agree.
  EXPECT_EQ(Marks(state.checks.entries, state.checks.count), "...x");
  EXPECT_EQ(Marks(state.atm.entries, state.atm.count), "...");
  EXPECT_EQ(Marks(state.deposits.entries, state.deposits.count), "..");
}

// Unlike the register cells, the text is not padded, keeps a minus sign and may go beyond
// 99,999.99. As in the cells, amounts below one start with the point.
TEST(Matching, AmountWords) {
  EXPECT_EQ(AmountWords(1250), "12.50");
  EXPECT_EQ(AmountWords(-31667), "-316.67");
  EXPECT_EQ(AmountWords(5), ".05");
  EXPECT_EQ(AmountWords(0), ".00");
  EXPECT_EQ(AmountWords(123456789), "1,234,567.89");
}

}  // namespace
}  // namespace radid
