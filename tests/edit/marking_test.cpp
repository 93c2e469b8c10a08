#include "edit/marking.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "platform/video_memory.h"
#include "screen/primitives.h"
#include "store/state.h"
#include "support/register_counts.h"
#include "support/scenario.h"

namespace radid {
namespace {

using testing::AmountsFile;
using testing::NumberedChecks;
using testing::WriteFile;

const std::string kMark(1, kClearingMark);

class Marking : public testing::Scenario {
 protected:
  // Three checks, two ATM withdrawals, two deposits.
  void StartSmall() {
    WriteFile("Checks.dta", NumberedChecks(3));
    WriteFile("Atm.dta", AmountsFile(2));
    WriteFile("Dep.dta", AmountsFile(2));
    Start();
  }
};

// One mode, keys pressed from its first row, and what the register, its ticked count and
// the cursor show afterwards.
struct MarkCase {
  const char* name;
  const char* keys;
  int col;  // mark column of the mode
  Register reg;
  std::string marks;  // the first entries' marks: 'v' ticked, '.' not
  int ticked;
  int row;  // cursor row afterwards
  int chirps;
};
void PrintTo(const MarkCase& c, std::ostream* os) { *os << c.name; }

class MarkingCases : public Marking, public ::testing::WithParamInterface<MarkCase> {};

std::string MarksOf(Register reg, std::size_t n) {
  std::string s;
  for (std::size_t k = 0; k < n; ++k) {
    const char m = MarkOf(reg, static_cast<int>(k))[0];
    s += m == kClearingMark ? 'v' : '.';
  }
  return s;
}

TEST_P(MarkingCases, TicksCountsAndSteps) {
  const MarkCase& c = GetParam();
  StartSmall();
  Press(c.keys);
  EXPECT_EQ(MarksOf(c.reg, c.marks.size()), c.marks);
  EXPECT_EQ(TickedEntries(c.reg), c.ticked);
  EXPECT_EQ(Row(), c.row);
  EXPECT_EQ(Col(), c.col);
  EXPECT_TRUE(IsCursorAt(c.row, c.col));
  EXPECT_EQ(Chirps(), c.chirps);
  // Each mark cell shows its entry's state.
  for (std::size_t k = 0; k < c.marks.size(); ++k) {
    const int row = 4 + static_cast<int>(k);
    if (c.marks[k] == 'v') {
      EXPECT_EQ(Cell(row, c.col), kMark) << "row " << row;
    } else {
      EXPECT_TRUE(IsBlank(Cell(row, c.col))) << "row " << row;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Marking, MarkingCases,
    ::testing::Values(
        MarkCase{"TickFirstCheck", "<F4>Y", 18, Register::kChecks, "v..", 1, 5, 0},
        MarkCase{"TickTwoChecks", "<F4>YY", 18, Register::kChecks, "vv.", 2, 6, 0},
        MarkCase{"ReTickChangesNoCount", "<F4>Y<Up>Y", 18, Register::kChecks, "v..", 1, 5, 0},
        MarkCase{"UntickLowersTheCount", "<F4>YY<Up><Up>N", 18, Register::kChecks, ".v.", 1, 5, 0},
        MarkCase{"UntickOfAnUntickedItemChangesNothing", "<F4>N", 18, Register::kChecks, "...", 0,
                 5, 0},
        // The last item is ticked, then the step down is refused.
        MarkCase{"LastCheckTicksThenChirps", "<F4>YYY", 18, Register::kChecks, "vvv", 3, 6, 1},
        MarkCase{"TickAtm", "<F5>Y", 66, Register::kAtm, "v.", 1, 5, 0},
        MarkCase{"UntickAtm", "<F5>Y<Up>N", 66, Register::kAtm, "..", 0, 5, 0},
        MarkCase{"LastAtmTicksThenChirps", "<F5>NY", 66, Register::kAtm, ".v", 1, 5, 1},
        MarkCase{"TickDeposit", "<F6>YN", 79, Register::kDeposits, "v.", 1, 5, 1},
        MarkCase{"LowerCaseActsTheSame", "<F6>y<Up>n", 79, Register::kDeposits, "..", 0, 5, 0}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

TEST_F(Marking, Row23OfTheLeftHalfContinuesOnTheRightHalf) {
  WriteFile("Checks.dta", NumberedChecks(25));
  Start();
  Press("<F4>");
  for (int i = 0; i < 19; ++i) Press("<Down>");
  ASSERT_EQ(Row(), 23);
  Press("Y");
  EXPECT_EQ(state.checks.entries[19].mark[0], kClearingMark);
  EXPECT_EQ(Cell(23, 18), kMark);
  EXPECT_EQ(Row(), 4);
  EXPECT_EQ(Col(), 37);
  EXPECT_TRUE(IsCursorAt(4, 37));
  Press("Y");  // entry 20, the first of the right half
  EXPECT_EQ(state.checks.entries[20].mark[0], kClearingMark);
  EXPECT_EQ(Cell(4, 37), kMark);
  EXPECT_EQ(TickedEntries(Register::kChecks), 2);
  EXPECT_EQ(Row(), 5);
  EXPECT_EQ(Chirps(), 0);
}

std::string Downs(int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += "<Down>";
  return s;
}

// Y at the foot of a column: the item is ticked and shown in the normal colours; the step
// down chirps, except from row 23 of the left check half, which goes on at the top of the
// right half (where there is no item here, so the next Y is refused).
TEST_F(Marking, FootOfAColumn) {
  const struct {
    const char* name;
    int checks, atm;
    std::string keys;
    Register reg;
    int entry, row, col;  // the entry ticked, shown at (row, col)
    int end_row, end_col, chirps;
  } cases[] = {
      {"LastCheckOfAFullRegister", 200, 0, "<F4><Right>" + Downs(19) + "Y", Register::kChecks, 199,
       23, 37, 23, 37, 1},
      {"LastCheckOnARightHalf", 79, 0, "<F4><Right>" + Downs(18) + "Y", Register::kChecks, 78, 22,
       37, 22, 37, 1},
      {"Row23OfTheLeftHalf", 60, 0, "<F4>" + Downs(19) + "YY", Register::kChecks, 59, 23, 18, 4, 37,
       1},
      {"LastOfTwentyAtm", 3, 20, "<F5>" + Downs(19) + "Y", Register::kAtm, 19, 23, 66, 23, 66, 1},
  };
  for (const auto& c : cases) {
    WriteFile("Checks.dta", NumberedChecks(c.checks));
    WriteFile("Atm.dta", AmountsFile(c.atm));
    WriteFile("Dep.dta", "");
    Start();
    Press(std::string_view(c.keys));
    const char mark = MarkOf(c.reg, c.entry)[0];
    EXPECT_EQ(mark, kClearingMark) << c.name;
    EXPECT_EQ(TickedEntries(c.reg), 1) << c.name;
    EXPECT_EQ(Cell(c.row, c.col), kMark) << c.name;
    if (c.end_row != c.row || c.end_col != c.col) {
      EXPECT_EQ(Attr(c.row, c.col), platform::MakeAttribute(0, 7)) << c.name;
    }
    EXPECT_EQ(Chirps(), c.chirps) << c.name;
    ExpectCursor(c.end_row, c.end_col);
    ResetState();
  }
}

TEST_F(Marking, MarkOnTheSecondPageTicksThatPagesEntry) {
  WriteFile("Checks.dta", NumberedChecks(45));
  Start();  // opens on page 2, where the next check goes
  ASSERT_EQ(state.PageTop, 40);
  Press("<F4>Y");
  EXPECT_EQ(state.checks.entries[40].mark[0], kClearingMark);
  EXPECT_NE(state.checks.entries[0].mark[0], kClearingMark);
  EXPECT_EQ(TickedEntries(Register::kChecks), 1);
}

TEST_F(Marking, EntryThatIsNotAnItemIsRefused) {
  const struct {
    const char* name;
    const char* keys;
    int row, col;
  } cases[] = {
      {"EmptyDepositRegister", "<F6>Y", 4, 79},
      {"RightHalfBeyondTheChecks", "<F4><Right>Y", 4, 37},
      {"UntickBeyondTheChecks", "<F4><Right>N", 4, 37},
  };
  WriteFile("Checks.dta", NumberedChecks(3));
  Start();
  for (const auto& c : cases) {
    Press(c.keys);
    ResetChirps();
    const std::string screen = Screen();
    const auto counts = testing::RegisterCounts();
    Press(c.keys + std::string(c.keys).size() - 1);  // the Y or N once more, from here
    EXPECT_EQ(Chirps(), 1) << c.name;
    EXPECT_EQ(testing::RegisterCounts(), counts) << c.name;
    EXPECT_EQ(Row(), c.row) << c.name;
    EXPECT_EQ(Col(), c.col) << c.name;
    EXPECT_EQ(Screen(), screen) << c.name;
  }
  EXPECT_EQ(TickedEntries(Register::kChecks), 0);
  EXPECT_EQ(TickedEntries(Register::kDeposits), 0);
  EXPECT_NE(state.checks.entries[20].mark[0], kClearingMark);
}

// Insert on a ticked check in the mark column opens a blank entry there and pushes the
// last check past the count. The blank entry cannot be ticked; the pushed check can, and
// its tick keeps it out of the file like any other.
TEST_F(Marking, AfterAnInsertThePushedCheckCanBeTickedButNotTheBlankOne) {
  WriteFile("Checks.dta", NumberedChecks(23));
  Start();
  Press("<F4>Y<Up><Ins>");
  ASSERT_EQ(state.checks.count, 23);
  ASSERT_EQ(state.checks.entries[23].number.Text(), " 123");  // pushed to row 7 of the right half
  ResetChirps();
  Press("Y");
  EXPECT_EQ(Chirps(), 1);
  EXPECT_EQ(TickedEntries(Register::kChecks), 1);
  EXPECT_NE(state.checks.entries[0].mark[0], kClearingMark);
  ExpectCursor(4, 18);

  // Down in the mark column reaches the pushed check, the last entry of the register: Y
  // ticks it and, as on every last entry, chirps and stays.
  Press("<Right><Down><Down><Down>");
  EXPECT_EQ(Chirps(), 1);
  ExpectCursor(7, 37);
  Press("Y");
  EXPECT_EQ(state.checks.entries[23].mark[0], kClearingMark);
  EXPECT_EQ(Cell(7, 37), kMark);
  EXPECT_EQ(TickedEntries(Register::kChecks), 2);
  EXPECT_EQ(Chirps(), 2);
  ExpectCursor(7, 37);

  Press("<Esc>Y");
  ASSERT_TRUE(state.QuitConfirmed);
  const std::string checks = testing::ReadFile("Checks.dta");
  EXPECT_EQ(checks.find("\" 101\""), std::string::npos);
  EXPECT_EQ(checks.find("\" 123\""), std::string::npos);
  EXPECT_NE(checks.find("\" 122\",\"    22.00\""), std::string::npos);
  EXPECT_EQ(checks.substr(0, 8), "\" 124\"\r\n");
}

TEST_F(Marking, YAndNInAnAmountOrNumberCellDoNothing) {
  const struct {
    const char* name;
    const char* setup;  // puts the cursor on a cell and types into it
    int row, col;
  } cases[] = {
      {"CheckAmount", "<F1>12", 7, 25}, {"CheckNumber", "<F1><Left>9", 7, 20},
      {"AtmAmount", "<F2>4", 6, 56},    {"DepositAmount", "<F3>7", 6, 69},
      {"OtherCharge", "<F7>15", 7, 60},
  };
  for (const auto& c : cases) {
    StartSmall();
    Press(c.setup);
    ASSERT_EQ(Row(), c.row) << c.name;
    ASSERT_EQ(Col(), c.col) << c.name;
    ResetChirps();
    const std::string buffer = state.Typed.digits, screen = Screen();
    const auto counts = testing::RegisterCounts();
    Press("YNyn");
    EXPECT_EQ(state.Typed.digits, buffer) << c.name;
    EXPECT_EQ(Screen(), screen) << c.name;
    EXPECT_EQ(testing::RegisterCounts(), counts) << c.name;
    EXPECT_EQ(Row(), c.row) << c.name;
    EXPECT_EQ(Chirps(), 0) << c.name;
    ResetState();
  }
}

TEST_F(Marking, TickedItemsAreLeftOutOfTheFilesButStayInMemory) {
  StartSmall();
  Press("<F4><Down>Y<F5>Y<Esc>Y");
  ASSERT_TRUE(state.QuitConfirmed);
  EXPECT_EQ(state.checks.count, 3);
  EXPECT_EQ(state.checks.entries[1].mark[0], kClearingMark);
  const std::string checks = testing::ReadFile("Checks.dta");
  EXPECT_NE(checks.find("\" 101\""), std::string::npos);
  EXPECT_EQ(checks.find("\" 102\""), std::string::npos);
  EXPECT_NE(checks.find("\" 103\""), std::string::npos);
  EXPECT_EQ(testing::ReadFile("Atm.dta"), AmountsFile({testing::Money(200)}));
}

}  // namespace
}  // namespace radid
