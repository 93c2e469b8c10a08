/*
 * Drives the Enter key with scripted key presses and checks what it stores, where the cursor goes
 * and whether it chirps. A test loads the registers, puts the cursor on a cell, presses keys, then
 * compares the shared state with the characters on screen. Expected positions follow from the
 * layout: rows 4 to 23 hold 20 checks in a left half and 20 in a right half, so a page has 40.
 * Loaded checks are numbered from 101, so entry k holds 101 + k. Two tests call TurnCheckPage
 * directly, and a parameterized fixture repeats the amount cases for withdrawals and deposits.
 */
#include "edit/enter.h"

#include <gtest/gtest.h>

#include <string>

#include "screen/primitives.h"
#include "store/registers.h"
#include "store/state.h"
#include "support/invariants.h"
#include "support/scenario.h"

namespace radid {
namespace {

using testing::AmountsFile;
using testing::Money;
using testing::NumberedChecks;
using testing::WriteFile;

class EnterTest : public testing::Scenario {
 protected:
  const CheckEntry& Check(int k) const { return state.checks.entries[k]; }
};

TEST_F(EnterTest, NumberThenAmountThenTheNextCheck) {
  Open(3);
  Put(7, 20);
  Press("555<Enter>");
  EXPECT_EQ(Check(3).number.Text(), " 555");
  ExpectCursor(7, 25);
  // Digits count as cents, so 1250 becomes 12.50. The amount is what makes the entry a check: the
  // count goes from 3 to 4, and the new slot on row 8 proposes 555 + 1.
  Press("1250<Enter>");
  EXPECT_EQ(state.checks.count, 4);
  EXPECT_EQ(Check(3).amount.Text(), "    12.50");
  EXPECT_EQ(Cell(8, 20), " 556");
  EXPECT_EQ(Check(4).number.Text(), " 556");
  ExpectCursor(8, 25);
  EXPECT_EQ(Chirps(), 0);
}

TEST_F(EnterTest, TheBottomOfTheLeftHalfContinuesAtTheTopOfTheRightHalf) {
  // The slot is entry 19, on row 4 + 19 = 23. The one after it, entry 20, is row 4 of the right
  // half with number 101 + 20 = 121.
  Open(19);
  ExpectCursor(23, 25);
  Press("100<Enter>");
  EXPECT_EQ(state.checks.count, 20);
  EXPECT_EQ(Cell(4, 39), " 121");
  EXPECT_EQ(Check(20).number.Text(), " 121");
  ExpectCursor(4, 44);
}

TEST_F(EnterTest, ABlankAmountBelowTheLastCheck) {
  // Left half: nothing at all. Right half: the chirp.
  const struct { int checks, row, col, chirps; } cases[] = {{3, 7, 25, 0}, {25, 9, 44, 1}};
  for (const auto& c : cases) {
    // With 3 checks the slot is on row 4 + 3 = 7; with 25 it is on row 4 + (25 - 20) = 9 of the
    // right half.
    Open(c.checks);
    ExpectCursor(c.row, c.col);
    const std::string before = Screen();
    Press("<Enter>");
    EXPECT_EQ(Chirps(), c.chirps) << c.checks << " checks";
    EXPECT_EQ(Screen(), before);
    EXPECT_EQ(state.checks.count, c.checks);
    ExpectCursor(c.row, c.col);
  }
}

TEST_F(EnterTest, ABlankedNumber) {
  Open(3);
  Put(7, 20);  // the next-check slot: no check to remove
  Press("<BS><BS><BS><BS>");
  // Drops chirps counted during the backspacing, so the expectation below covers Enter alone.
  ResetChirps();
  Press("<Enter>");
  EXPECT_EQ(Chirps(), 1);
  EXPECT_EQ(state.checks.count, 3);
  ExpectCursor(7, 20);

  Put(5, 20);  // check 102 goes, 103 moves up
  Press("<BS><BS><BS><BS>");
  ResetChirps();
  Press("<Enter>");
  EXPECT_EQ(Chirps(), 0);
  EXPECT_EQ(state.checks.count, 2);
  EXPECT_EQ(Check(1).number.Text(), " 103");
  EXPECT_EQ(Cell(5, 20), " 103");
  ExpectCursor(5, 20);
}

TEST_F(EnterTest, ANumberOnTheLastRowMovesToItsAmount) {
  Open(100);
  Press("<Home>");
  for (const auto& c : {std::pair{20, 19}, {39, 39}}) {
    Put(23, c.first, 59);
    // A number moves on to the amount cell five columns right, 20 to 25 and 39 to 44. Even at the
    // foot of the right half the page must not turn yet.
    Press("55<Enter>");
    EXPECT_EQ(Check(c.second).number.Text(), "  55") << "column " << c.first;
    ExpectCursor(23, c.first + 5);
    EXPECT_EQ(state.PageTop, 0);
  }
  EXPECT_EQ(Chirps(), 0);
}

TEST_F(EnterTest, ABlankedCellOfACheckRemovesIt) {
  // 30 checks: check 102 on row 5 of the left half, check 122 on row 5 of the right half.
  const struct { int col, entry; } cases[] = {{20, 1}, {25, 1}, {39, 21}, {44, 21}};
  for (const auto& c : cases) {
    Open(30);
    Press("<Home>");
    Put(5, c.col, 59);
    // Blanks are written straight into the screen cell, four wide for a number and nine for an
    // amount, so Enter has to notice them without any typed digits.
    PrintInCell(5, c.col, c.col == 20 || c.col == 39 ? "    " : "         ");
    ResetChirps();
    Press("<Enter>");
    EXPECT_EQ(Chirps(), 0) << "column " << c.col;
    EXPECT_EQ(state.checks.count, 29);
    // The next check moves into the freed entry: with entry 1 (102) gone it holds 103, and with
    // entry 21 (122) gone it holds 123.
    EXPECT_EQ(Check(c.entry).number.Text(), testing::CheckNumber(102 + c.entry));
    EXPECT_EQ(Cell(5, c.col < 30 ? 20 : 39), testing::CheckNumber(102 + c.entry));
    ExpectCursor(5, c.col);
  }
}

TEST_F(EnterTest, TypingAColumnOfChecksTurnsToTheNextPage) {
  Open(0);  // the first number proposed is 101
  // The cursor starts on the amount beside the proposed number, so 100 and Enter add a whole
  // check. The fortieth fills the page and turns it.
  for (int i = 0; i < 40; ++i) Press("100<Enter>");
  EXPECT_EQ(Chirps(), 0);
  EXPECT_EQ(state.checks.count, 40);
  for (int k = 0; k < 40; ++k) {
    EXPECT_EQ(Check(k).number.Text(), testing::CheckNumber(101 + k)) << "check " << k;
    EXPECT_EQ(Check(k).amount.Text(), Money(100)) << "check " << k;
  }
  EXPECT_EQ(state.PageTop, 40);
  EXPECT_EQ(Text(2, 28, 1), "2");
  EXPECT_EQ(Cell(4, 20), " 141");
  ExpectCursor(4, 25);
  // Entries 40 to 44 fill rows 4 to 8 of page 2, which leaves the slot at entry 45 on row 9 with
  // number 101 + 45 = 146.
  for (int i = 0; i < 5; ++i) Press("200<Enter>");
  EXPECT_EQ(state.checks.count, 45);
  EXPECT_EQ(Cell(9, 20), " 146");
  EXPECT_EQ(Cell(8, 25), Money(200));
  ExpectCursor(9, 25);
}

TEST_F(EnterTest, TheLastCellOfAPageTurnsToThePageAfterIt) {
  // From page 1, and from page 2 (the page after it, not back to page 1).
  const struct {
    int checks, page_top, next_number;
  } cases[] = {{39, 40, 141}, {79, 80, 181}, {159, 160, 261}};
  for (const auto& c : cases) {
    // The slot is the last cell of its page. With 159 checks it is entry 159; after the commit it
    // is entry 160, the first on page 5, numbered 101 + 160 = 261.
    Open(c.checks);
    ExpectCursor(23, 44);
    Press("500<Enter>");
    EXPECT_EQ(state.checks.count, c.checks + 1);
    EXPECT_EQ(Check(c.checks).amount.Text(), Money(500));
    EXPECT_EQ(state.PageTop, c.page_top) << c.checks << " checks";
    EXPECT_EQ(Text(2, 28, 1), std::to_string(c.page_top / 40 + 1));
    EXPECT_EQ(Cell(4, 20), testing::CheckNumber(c.next_number));
    EXPECT_EQ(Check(c.checks + 1).number.Text(), testing::CheckNumber(c.next_number));
    ExpectCursor(4, 25);
    EXPECT_EQ(Chirps(), 0);
  }
}

TEST_F(EnterTest, TheLastCellOfAPageShowingItsStoredAmountDoesNothing) {
  Open(130);
  Press("<Home>");
  Put(23, 44);
  const std::string before = Screen();
  Press("<Enter>");
  EXPECT_EQ(Screen(), before);
  EXPECT_EQ(state.PageTop, 0);
  EXPECT_EQ(Chirps(), 0);
  ExpectCursor(23, 44);
}

TEST_F(EnterTest, AChangedAmountOnTheLastCellOfAPageIsCommittedAndThePageTurns) {
  // 130 checks. From page 1 the page turns as PgDn turns it, to the last page, where the
  // row lies below the last check: the cursor goes to the next-check slot. From page 2 it
  // turns forward to page 3 (not back to page 1) and stays on the last cell.
  const struct {
    int from_top, entry, page_top, row, col;
  } cases[] = {{0, 39, 120, 14, 25}, {40, 79, 80, 23, 44}};
  for (const auto& c : cases) {
    Open(130);
    Press("<Home>");
    // PgUp goes forward here: one press takes the second case from page top 0 to 40, where row 23
    // of the right half is entry 79.
    for (int top = 0; top < c.from_top; top += 40) Press("<PgUp>");
    Put(23, 44);
    Press("999<Enter>");
    EXPECT_EQ(Check(c.entry).amount.Text(), "     9.99");
    EXPECT_EQ(state.checks.count, 130);
    EXPECT_EQ(state.PageTop, c.page_top) << "from page top " << c.from_top;
    EXPECT_EQ(Text(2, 28, 1), std::to_string(c.page_top / 40 + 1));
    ExpectCursor(c.row, c.col);
    EXPECT_EQ(Chirps(), 0);
  }
  EXPECT_EQ(Cell(22, 44), Money(11900));  // page 3 drawn: entry 118
}

TEST_F(EnterTest, TheLastCellWithAFullRegisterCommitsAndChirps) {
  // With 199 checks the commit fills the last entry; with 200 it changes a stored amount. Either
  // way there is no sixth page to turn to.
  for (int checks : {199, 200}) {
    Open(checks);
    ExpectCursor(23, 44);
    Press("777<Enter>");
    EXPECT_EQ(Chirps(), 1);
    EXPECT_EQ(state.checks.count, 200);
    EXPECT_EQ(Check(199).amount.Text(), "     7.77");
    EXPECT_EQ(state.PageTop, 160);
    ExpectCursor(23, 44);
  }
}

// One amount column for the parameterized tests: its screen column, its register and the mode
// handed to Put along with it.
struct SideColumn {
  const char* name;
  int amount;
  Register reg;
  int mode;
};
class EnterSideTest : public EnterTest, public ::testing::WithParamInterface<SideColumn> {
 protected:
  void OpenWith(int n) {
    const SideColumn& s = GetParam();
    // The other register gets 2 items, so a count read from the wrong one does not match.
    Open(3, s.reg == Register::kAtm ? n : 2, s.reg == Register::kDeposits ? n : 2);
  }
  const AmountEntry& Item(int k) const {
    return GetParam().reg == Register::kAtm ? state.atm.entries[k] : state.deposits.entries[k];
  }
};

TEST_P(EnterSideTest, CommitsAndMovesDown) {
  const SideColumn& s = GetParam();
  OpenWith(5);
  Put(9, s.amount, s.mode);
  Press("250<Enter>");
  EXPECT_EQ(CountOf(s.reg), 6);
  EXPECT_EQ(Item(5).amount.Text(), "     2.50");
  ExpectCursor(10, s.amount);
}

TEST_P(EnterSideTest, OnTheLastRowCommitsChirpsAndStays) {
  const SideColumn& s = GetParam();
  OpenWith(20);
  // Twenty items fill rows 4 to 23, so this is entry 19, already stored, with no row below to step
  // to.
  Put(23, s.amount, s.mode);
  Press("500<Enter>");
  EXPECT_EQ(Chirps(), 1);
  EXPECT_EQ(Item(19).amount.Text(), "     5.00");
  ExpectCursor(23, s.amount);
}

TEST_P(EnterSideTest, ABlankCellOfAnInsertedEntryClosesIt) {
  const SideColumn& s = GetParam();
  OpenWith(5);
  Put(6, s.amount, s.mode);
  // Insert blanks entry 2 and pushes the later items down one place; Enter on the blank cell pulls
  // them back, so row 6 shows 3.00 again.
  Press("<Ins>");
  ASSERT_TRUE(IsBlank(Cell(6, s.amount)));
  Press("<Enter>");
  EXPECT_EQ(Chirps(), 0);
  EXPECT_EQ(CountOf(s.reg), 5);
  for (int k = 0; k < 5; ++k) EXPECT_EQ(Item(k).amount.Text(), Money(100 * (k + 1)));
  EXPECT_EQ(Cell(6, s.amount), Money(300));
  ExpectCursor(6, s.amount);
}

TEST_P(EnterSideTest, ABlankCellBelowTheItemsChirps) {
  const SideColumn& s = GetParam();
  OpenWith(5);
  Put(9, s.amount, s.mode);
  Press("<Enter>");
  EXPECT_EQ(Chirps(), 1);
  EXPECT_EQ(CountOf(s.reg), 5);
  ExpectCursor(9, s.amount);
}

INSTANTIATE_TEST_SUITE_P(Registers, EnterSideTest,
                         ::testing::Values(SideColumn{"Atm", 56, Register::kAtm, 60},
                                           SideColumn{"Deposits", 69, Register::kDeposits, 61}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(EnterTest, TheOtherChargesCellsStoreAndStepRound) {
  Open(3);
  Press("<F7>");
  ExpectCursor(7, 60);
  Press("150<Enter>");
  EXPECT_EQ(state.ServiceCharge, "     1.50");
  ExpectCursor(9, 60);
  // Cells may be passed without typing; the fourth Enter in total wraps from row 13 back to row 7.
  Press("<Enter><Enter>");
  ExpectCursor(13, 60);
  Press("<Enter>");
  ExpectCursor(7, 60);
  EXPECT_EQ(Chirps(), 0);
}

TEST_F(EnterTest, AMarkCellOnlyShowsTheCursorAgain) {
  Open(3);
  Press("<F4>");
  const std::string before = Screen();
  Press("<Enter>");
  EXPECT_EQ(Screen(), before);
  EXPECT_EQ(Chirps(), 0);
  ExpectCursor(4, 18);
}

TEST_F(EnterTest, TurnCheckPageStartsAnEmptyNextPage) {
  Open(10);
  Press("<Home>");
  Put(23, 44);
  // Entry 40 lies past the 10 checks. Its number is planted here to show that the new page prints
  // what the entry holds.
  state.checks.entries[40].number = " 900";
  TurnCheckPage(state.CursorRow, state.CursorCol);
  EXPECT_EQ(state.PageTop, 40);
  EXPECT_EQ(Row(), 4);
  EXPECT_EQ(Col(), 25);
  EXPECT_EQ(Text(2, 22, 5), "Page ");
  EXPECT_EQ(Text(2, 28, 1), "2");
  EXPECT_EQ(Cell(4, 20), " 900");  // the number the first entry of the page holds
  EXPECT_TRUE(IsBlank(Cell(5, 20)));
  EXPECT_TRUE(IsBlank(Cell(10, 44)));
  EXPECT_EQ(state.checks.count, 10);
}

TEST_F(EnterTest, TurnCheckPageOnTheFifthPageChirpsAndStays) {
  Open(170);
  Put(23, 44);
  // This entry is under the cursor but past the 170 checks; the copy shows that a refused turn
  // writes nothing into it.
  const CheckEntry last = Check(199);
  const std::string before = Screen();
  TurnCheckPage(state.CursorRow, state.CursorCol);
  EXPECT_EQ(Chirps(), 1);
  EXPECT_EQ(state.PageTop, 160);
  EXPECT_EQ(Row(), 23);
  EXPECT_EQ(Col(), 44);
  EXPECT_EQ(Screen(), before);
  EXPECT_EQ(Check(199), last);
  EXPECT_EQ(state.checks.count, 170);
}

}  // namespace
}  // namespace radid
