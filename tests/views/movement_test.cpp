/*
 * Presses keys on a filled register screen and checks what each move does to the cursor, the
 * screen and the stored entries. Most tests are tables of MoveCase handed to Run, which starts
 * from a reset state, places the cursor, types, presses one key and compares the outcome. Leaving
 * a cell can commit its text, remove its check, close an inserted entry or be refused with a
 * chirp, depending on column, row and direction. Tests that need their own files, several moves or
 * a direct call of MoveCursor do their own setup.
 */
#include "views/movement.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "screen/primitives.h"
#include "screen/register_columns.h"
#include "store/state.h"
#include "support/invariants.h"
#include "support/scenario.h"

namespace radid {
namespace {

using testing::AmountsFile;
using testing::Money;
using testing::NumberedChecks;
using testing::WriteFile;

// As wide as an amount, so a cell matches only when no character of the old amount is left in it.
const std::string kBlankAmount(9, ' ');

// Tells FieldText which stored field to read; the first two belong to the same check entry.
enum Field { kNumber, kAmount, kAtm, kDeposit };

// A stored value expected after the move. k counts entries from 0: on page 1, row r is entry r - 4
// in the left half and in the ATM and deposit columns, and r + 16 in the right half. The text is
// compared with its padding, " 107" and not "107".
struct FieldIs {
  Field field;
  int k;
  std::string text;
};

// A cell expected on the screen. It is kept apart from FieldIs because the two can differ: Up from
// a typed number leaves "   7" on the screen while the entry still holds " 107".
struct CellIs {
  int row, col;
  std::string text;
};

// The counts are those after the key, in the order checks, ATM items, deposits, and chirps are
// those of the key alone. The last two members have defaults, so a case that changes nothing can
// end after its chirps.
struct MoveCase {
  const char* what;
  int checks;         // checks 101.. for 1.00, 2.00, ..; always 5 ATM items and 3 deposits
  int row, col;       // the cursor cell, on page 1 (page 5 with 199 checks)
  const char* typed;  // keys typed into the cell first
  const char* key;
  int to_row, to_col;
  std::array<int, 3> counts;
  int chirps;
  std::vector<FieldIs> fields = {};
  std::vector<CellIs> cells = {};
};

class MovementTest : public testing::Scenario {
 protected:
  // Hides the Open of Scenario so that the rows and entries of the tables refer to page 1. With 45
  // checks, for example, the register may open on a later page; its check area is then cleared and
  // page 1 drawn. From 199 checks on the page is left alone, because those cases are about the end
  // of page 5.
  void Open(int checks) {
    Scenario::Open(checks, 5, 3);
    if (checks < 199 && state.PageTop != 0) {
      ClearArea(18, 53, 4, 23);
      state.PageTop = 0;
      DrawChecks();
    }
  }
  static std::string FieldText(const FieldIs& f) {
    // Reads the store and not the screen, so a digit that is merely shown does not pass for a
    // committed one.
    switch (f.field) {
      case kNumber:
        return state.checks.entries[f.k].number.Text();
      case kAmount:
        return state.checks.entries[f.k].amount.Text();
      case kAtm:
        return state.atm.entries[f.k].amount.Text();
      default:
        return state.deposits.entries[f.k].amount.Text();
    }
  }
  void Run(const MoveCase& c) {
    SCOPED_TRACE(c.what);
    // A table runs many cases within one test, so each must drop the entries and the typed digits
    // of the case before.
    ResetState();
    Open(c.checks);
    Put(c.row, c.col);
    Press(c.typed);
    // Chirps caused by typing are dropped here; the count below belongs to the tested key.
    ResetChirps();
    Press(c.key);
    EXPECT_EQ(Row(), c.to_row);
    EXPECT_EQ(Col(), c.to_col);
    EXPECT_TRUE(IsCursorAt(c.to_row, c.to_col));
    EXPECT_EQ((std::array<int, 3>{state.checks.count, state.atm.count, state.deposits.count}),
              c.counts);
    EXPECT_EQ(Chirps(), c.chirps);
    for (const auto& f : c.fields) EXPECT_EQ(FieldText(f), f.text) << "entry " << f.k;
    const auto normal = platform::MakeAttribute(state.Colours.foreground, state.Colours.background);
    for (const auto& cell : c.cells) {
      EXPECT_EQ(Cell(cell.row, cell.col), cell.text) << cell.row << ", " << cell.col;
      // Proposed numbers and redrawn rows are in the normal colours.
      if (cell.row != c.to_row || cell.col != c.to_col) {
        // The cell under the cursor is left out, as it is shown in the cursor's look. A proposed
        // number beside it must not be.
        EXPECT_EQ(Attr(cell.row, cell.col), normal) << cell.row << ", " << cell.col;
      }
    }
    // Holds for refused moves too: the arrow ends the typing even when the cursor stays where it
    // was.
    EXPECT_EQ(state.Typed.digits, "");
    EXPECT_EQ(testing::CheckCursorShown(), "");
  }
};

// Up treats the columns differently. A typed number is dropped, except on row 23, where it is
// committed, while a typed amount is committed on either. An erased number removes its check, but
// again not on row 23, where entry 19 keeps " 120". Row 4 refuses with a chirp.
TEST_F(MovementTest, Up) {
  // Removing entry 6 of 25 moves the later ones up by one: 108 with 8.00 takes its place, and the
  // next-check number 126 goes from entry 25 to entry 24, that is from row 9 to row 8 of the right
  // half. Insert on deposit row 5 pushes 2.00 and 3.00 down; leaving the new entry blank brings
  // them back and blanks row 7.
  const MoveCase cases[] = {
      {"row 4 of a number chirps", 25, 4, 20, "", "<Up>", 4, 20, {25, 5, 3}, 1},
      {"a typed number is not committed",
       25,
       10,
       20,
       "7",
       "<Up>",
       9,
       20,
       {25, 5, 3},
       0,
       {{kNumber, 6, " 107"}},
       {{10, 20, "   7"}}},
      {"an erased number removes its check",
       25,
       10,
       20,
       "<BS><BS><BS>",
       "<Up>",
       9,
       20,
       {24, 5, 3},
       0,
       {{kNumber, 6, " 108"}, {kAmount, 6, Money(800)}, {kNumber, 24, " 126"}},
       {{10, 20, " 108"}, {8, 39, " 126"}, {8, 44, kBlankAmount}, {9, 39, "    "}}},
      {"a blank number past the checks", 25, 12, 39, "", "<Up>", 11, 39, {25, 5, 3}, 0},
      {"row 23 commits a typed number",
       25,
       23,
       20,
       "9",
       "<Up>",
       22,
       20,
       {25, 5, 3},
       0,
       {{kNumber, 19, "   9"}}},
      {"row 23 never removes",
       25,
       23,
       20,
       "<BS><BS><BS>",
       "<Up>",
       22,
       20,
       {25, 5, 3},
       0,
       {{kNumber, 19, " 120"}}},
      {"row 4 of an amount chirps", 25, 4, 44, "", "<Up>", 4, 44, {25, 5, 3}, 1},
      {"a typed amount is committed",
       25,
       10,
       25,
       "5",
       "<Up>",
       9,
       25,
       {25, 5, 3},
       0,
       {{kAmount, 6, Money(5)}}},
      {"row 23 commits a typed amount",
       25,
       23,
       25,
       "5",
       "<Up>",
       22,
       25,
       {25, 5, 3},
       0,
       {{kAmount, 19, Money(5)}}},
      {"a blank amount past the checks", 25, 12, 44, "", "<Up>", 11, 44, {25, 5, 3}, 0},
      {"row 4 of the ATM column chirps", 25, 4, 56, "", "<Up>", 4, 56, {25, 5, 3}, 1},
      {"a typed ATM amount is committed",
       25,
       6,
       56,
       "5",
       "<Up>",
       5,
       56,
       {25, 5, 3},
       0,
       {{kAtm, 2, Money(5)}}},
      {"a blank ATM cell past the items", 25, 12, 56, "", "<Up>", 11, 56, {25, 5, 3}, 0},
      {"a blank deposit cell on row 23", 25, 23, 69, "", "<Up>", 22, 69, {25, 5, 3}, 0},
      {"a deposit opened by Insert is closed again",
       25,
       5,
       69,
       "<Ins>",
       "<Up>",
       4,
       69,
       {25, 5, 3},
       0,
       {{kDeposit, 1, Money(200)}, {kDeposit, 2, Money(300)}},
       {{5, 69, Money(200)}, {6, 69, Money(300)}, {7, 69, kBlankAmount}}},
      {"row 4 of the left mark chirps", 25, 4, 18, "", "<Up>", 4, 18, {25, 5, 3}, 1},
      {"the right mark column", 25, 10, 37, "", "<Up>", 9, 37, {25, 5, 3}, 0},
      {"row 23 of the ATM mark column", 25, 23, 66, "", "<Up>", 22, 66, {25, 5, 3}, 0},
      {"row 4 of the deposit mark chirps", 25, 4, 79, "", "<Up>", 4, 79, {25, 5, 3}, 1},
  };
  for (const auto& c : cases) Run(c);
}

// Down needs a number on the row below. With 8 checks the next-check slot is row 12, so Down from
// there chirps once, and from row 13, itself without a number, twice. Row 23 of the left half goes
// on at row 4 of the right half, and row 23 of the right half is the end.
TEST_F(MovementTest, DownInNumberColumns) {
  // An erased number removes its check, but where the cursor ends up depends on the row: it stays
  // on rows 4 and 23 and moves on from row 10. The slot after the last check is no check, so
  // erasing its number brings it back with a chirp: 101 in the left half, where the cursor stays,
  // and 121 in the right half, where it moves to row 5. On the right's row 23 a typed number is
  // lost, while an erased one still removes its check.
  const MoveCase cases[] = {
      {"an erased number on row 4 is removed, the cursor stays",
       25,
       4,
       20,
       "<BS><BS><BS>",
       "<Down>",
       4,
       20,
       {24, 5, 3},
       0,
       {{kNumber, 0, " 102"}, {kNumber, 24, "    "}},
       {{4, 20, " 102"}, {8, 39, "    "}}},
      {"the erased slot number on row 4 chirps",
       0,
       4,
       20,
       "<BS><BS><BS>",
       "<Down>",
       4,
       20,
       {0, 5, 3},
       1,
       {{kNumber, 0, " 101"}}},
      {"a typed number on row 4 is committed",
       25,
       4,
       20,
       "7",
       "<Down>",
       5,
       20,
       {25, 5, 3},
       0,
       {{kNumber, 0, "   7"}}},
      {"onto a numbered row",
       25,
       10,
       20,
       "7",
       "<Down>",
       11,
       20,
       {25, 5, 3},
       0,
       {{kNumber, 6, "   7"}}},
      {"never onto a row without number", 8, 12, 20, "", "<Down>", 12, 20, {8, 5, 3}, 1},
      {"an erased number is removed, then the move goes on",
       25,
       10,
       20,
       "<BS><BS><BS>",
       "<Down>",
       11,
       20,
       {24, 5, 3},
       0,
       {{kNumber, 6, " 108"}, {kNumber, 7, " 109"}},
       {{10, 20, " 108"}, {11, 20, " 109"}}},
      {"a blank number past the checks chirps twice",
       8,
       13,
       20,
       "",
       "<Down>",
       13,
       20,
       {8, 5, 3},
       2},
      {"row 23 of the left half goes on at the right half",
       25,
       23,
       20,
       "7",
       "<Down>",
       4,
       39,
       {25, 5, 3},
       0,
       {{kNumber, 19, "   7"}}},
      {"an erased number on row 23 is removed, the cursor stays",
       25,
       23,
       20,
       "<BS><BS><BS>",
       "<Down>",
       23,
       20,
       {24, 5, 3},
       0,
       {{kNumber, 19, " 121"}},
       {{23, 20, " 121"}}},
      {"the erased right slot number on row 4 chirps and moves",
       20,
       4,
       39,
       "<BS><BS><BS>",
       "<Down>",
       5,
       39,
       {20, 5, 3},
       1,
       {{kNumber, 20, " 121"}}},
      {"a typed right number on row 4 is committed",
       25,
       4,
       39,
       "7",
       "<Down>",
       5,
       39,
       {25, 5, 3},
       0,
       {{kNumber, 20, "   7"}}},
      {"row 23 of the right number chirps and commits nothing",
       45,
       23,
       39,
       "7",
       "<Down>",
       23,
       39,
       {45, 5, 3},
       1,
       {{kNumber, 39, " 140"}}},
      {"an erased right number on row 23 is removed, then chirps",
       45,
       23,
       39,
       "<BS><BS><BS>",
       "<Down>",
       23,
       39,
       {44, 5, 3},
       1,
       {{kNumber, 39, " 141"}}},
  };
  for (const auto& c : cases) Run(c);
}

// Down from an amount can number the row below. A typed digit counts as a cent, so "5" is stored
// as Money(5). In the slot of 8 checks it makes a ninth check and writes 110 beneath it. ATM items
// have no numbers: a blank cell past them chirps and still lets the cursor move.
TEST_F(MovementTest, DownInAmountColumns) {
  // With no checks, Down from the blank row 4 gives entry 1 the number 102 without raising the
  // count; the same key from a blank row further down is refused. Row 23 of the right half
  // normally drops the typed amount, so entry 39 keeps 40.00. With 199 checks that row is entry
  // 160 + 20 + 19 = 199, the last slot, and the amount is stored before the chirp, which makes
  // 200.
  const MoveCase cases[] = {
      {"a blank amount on row 4 still numbers the next row",
       0,
       4,
       25,
       "",
       "<Down>",
       5,
       25,
       {0, 5, 3},
       0,
       {{kNumber, 1, " 102"}},
       {{5, 20, " 102"}}},
      {"a blank amount further down chirps", 8, 13, 25, "", "<Down>", 13, 25, {8, 5, 3}, 1},
      {"the slot's amount adds a check and numbers the next",
       8,
       12,
       25,
       "5",
       "<Down>",
       13,
       25,
       {9, 5, 3},
       0,
       {{kAmount, 8, Money(5)}, {kNumber, 9, " 110"}},
       {{13, 20, " 110"}}},
      {"row 23 of the left amount goes on at the right half",
       25,
       23,
       25,
       "5",
       "<Down>",
       4,
       44,
       {25, 5, 3},
       0,
       {{kAmount, 19, Money(5)}},
       {{4, 39, " 121"}}},
      {"row 23 of the right amount chirps, uncommitted",
       45,
       23,
       44,
       "5",
       "<Down>",
       23,
       44,
       {45, 5, 3},
       1,
       {{kAmount, 39, Money(4000)}}},
      {"row 23 of the right amount commits with 199 checks",
       199,
       23,
       44,
       "5",
       "<Down>",
       23,
       44,
       {200, 5, 3},
       1,
       {{kAmount, 199, Money(5)}}},
      {"a blank right amount past the checks chirps",
       25,
       10,
       44,
       "",
       "<Down>",
       10,
       44,
       {25, 5, 3},
       1},
      {"an existing number below is shown as it is",
       25,
       5,
       44,
       "",
       "<Down>",
       6,
       44,
       {25, 5, 3},
       0,
       {{kNumber, 22, " 123"}},
       {{6, 39, " 123"}}},
      {"a typed ATM amount is committed",
       25,
       4,
       56,
       "5",
       "<Down>",
       5,
       56,
       {25, 5, 3},
       0,
       {{kAtm, 0, Money(5)}}},
      {"the next free ATM entry adds an item",
       25,
       9,
       56,
       "5",
       "<Down>",
       10,
       56,
       {25, 6, 3},
       0,
       {{kAtm, 5, Money(5)}}},
      {"a blank ATM cell past the items chirps and moves",
       25,
       9,
       56,
       "",
       "<Down>",
       10,
       56,
       {25, 5, 3},
       1},
      {"row 23 of the ATM column chirps", 25, 23, 56, "", "<Down>", 23, 56, {25, 5, 3}, 1},
      {"an ATM entry opened by Insert is closed again",
       25,
       5,
       56,
       "<Ins>",
       "<Down>",
       6,
       56,
       {25, 5, 3},
       0,
       {{kAtm, 1, Money(200)}, {kAtm, 4, Money(500)}},
       {{5, 56, Money(200)}, {9, 56, kBlankAmount}}},
      {"a typed deposit is committed",
       25,
       6,
       69,
       "5",
       "<Down>",
       7,
       69,
       {25, 5, 3},
       0,
       {{kDeposit, 2, Money(5)}}},
  };
  for (const auto& c : cases) Run(c);
}

// With 198 checks and an Insert waiting for its amount, row 23 of the right half on the
// last page is the next-check slot, as with 199 checks: Down commits what is typed there
// before it chirps, as Enter does.
TEST_F(MovementTest, DownOnTheLastCellCommitsTheSlotWithAnInsertPending) {
  // Both keys run through the same steps and must end alike, so the state is built anew for each.
  for (const char* key : {"<Down>", "<Enter>"}) {
    SCOPED_TRACE(key);
    ResetState();
    Scenario::Open(198, 5, 3);
    // The amount of check entry 197 opened, numbered 5; F1 goes on to the slot below the
    // checks, entry 199.
    Press("<Up><Ins>5<Right><F1>");
    // These must hold before the key is tested: the cursor is on the last cell, and the opened
    // entry is not yet part of the count, which is still 198.
    ASSERT_EQ(state.PageTop, 160);
    ASSERT_EQ(Row(), 23);
    ASSERT_EQ(Col(), 44);
    ASSERT_EQ(state.checks.count, 198);
    Press("7");
    ResetChirps();
    Press(key);
    EXPECT_EQ(Row(), 23);
    EXPECT_EQ(Col(), 44);
    EXPECT_EQ(Chirps(), 1);
    // The count is one less than the entries in use: index 199 is filled while the inserted entry
    // still waits for its amount.
    EXPECT_EQ(state.checks.count, 199);
    EXPECT_EQ(state.checks.entries[199].amount.Text(), Money(7));
    EXPECT_EQ(state.checks.entries[198].amount.Text(), Money(19800));  // the pushed check
    EXPECT_EQ(testing::CheckInvariants(), "");
    EXPECT_EQ(testing::CheckCursorShown(), "");
  }
}

// Marks have nothing to commit, so Down just moves, and it stops at the last item: row 11 with 8
// checks, row 8 on the right with 25, row 8 with 5 ATM items. The stop applies on that very row. A
// cursor already below it, or in an empty register, goes on down until row 23.
TEST_F(MovementTest, DownInMarkColumns) {
  const MoveCase cases[] = {
      {"the left mark column", 25, 10, 18, "", "<Down>", 11, 18, {25, 5, 3}, 0},
      {"the last check's mark", 8, 11, 18, "", "<Down>", 11, 18, {8, 5, 3}, 1},
      {"row 23 of the left marks goes on at the right half",
       25,
       23,
       18,
       "",
       "<Down>",
       4,
       37,
       {25, 5, 3},
       0},
      {"the last check's mark in the right half", 25, 8, 37, "", "<Down>", 8, 37, {25, 5, 3}, 1},
      {"row 23 of the right marks", 45, 23, 37, "", "<Down>", 23, 37, {45, 5, 3}, 1},
      {"the last ATM mark", 25, 8, 66, "", "<Down>", 8, 66, {25, 5, 3}, 1},
      {"row 23 of the deposit marks", 25, 23, 79, "", "<Down>", 23, 79, {25, 5, 3}, 1},
      {"an empty register's marks", 0, 10, 18, "", "<Down>", 11, 18, {0, 5, 3}, 0},
      {"past the last deposit", 25, 10, 79, "", "<Down>", 11, 79, {25, 5, 3}, 0},
  };
  for (const auto& c : cases) Run(c);
}

// Left and Right step through number and amount of both halves and chirp at the outer ends.
// Crossing from the left amount to the right half needs a number on the same row. With 25 checks
// the right numbers reach row 9, the slot included, so row 6 commits and crosses, while row 10
// chirps and keeps the old 7.00.
TEST_F(MovementTest, LeftAndRight) {
  // An erased number removes its check and holds the cursor, so the next check's number appears
  // under it: 108 on row 10, 123 on row 5 of the right half. An erased slot number is put back
  // with a chirp instead. In the mark columns the cursor jumps between 18 and 37 and passes over
  // the fields between them.
  const MoveCase cases[] = {
      {"Left from the left number chirps", 25, 10, 20, "", "<Left>", 10, 20, {25, 5, 3}, 1},
      {"Right from a typed number commits it",
       25,
       10,
       20,
       "7",
       "<Right>",
       10,
       25,
       {25, 5, 3},
       0,
       {{kNumber, 6, "   7"}}},
      {"Right from an erased number removes its check",
       25,
       10,
       20,
       "<BS><BS><BS>",
       "<Right>",
       10,
       20,
       {24, 5, 3},
       0,
       {{kNumber, 6, " 108"}},
       {{10, 20, " 108"}}},
      {"Right from the erased slot number chirps",
       8,
       12,
       20,
       "<BS><BS><BS>",
       "<Right>",
       12,
       20,
       {8, 5, 3},
       1,
       {{kNumber, 8, " 109"}}},
      {"Left from the left amount commits",
       25,
       10,
       25,
       "5",
       "<Left>",
       10,
       20,
       {25, 5, 3},
       0,
       {{kAmount, 6, Money(5)}}},
      {"Right to a numbered right row commits",
       25,
       6,
       25,
       "5",
       "<Right>",
       6,
       39,
       {25, 5, 3},
       0,
       {{kAmount, 2, Money(5)}}},
      {"Right without a right number chirps",
       25,
       10,
       25,
       "5",
       "<Right>",
       10,
       25,
       {25, 5, 3},
       1,
       {{kAmount, 6, Money(700)}}},
      {"Left from a right number commits",
       25,
       5,
       39,
       "7",
       "<Left>",
       5,
       25,
       {25, 5, 3},
       0,
       {{kNumber, 21, "   7"}}},
      {"Right from a right number commits",
       25,
       5,
       39,
       "7",
       "<Right>",
       5,
       44,
       {25, 5, 3},
       0,
       {{kNumber, 21, "   7"}}},
      {"Left from an erased right number removes its check",
       25,
       5,
       39,
       "<BS><BS><BS>",
       "<Left>",
       5,
       39,
       {24, 5, 3},
       0,
       {{kNumber, 21, " 123"}},
       {{5, 39, " 123"}}},
      {"Right from a blank right number past the checks chirps",
       25,
       12,
       39,
       "",
       "<Right>",
       12,
       39,
       {25, 5, 3},
       1},
      {"Left from the right amount commits",
       25,
       5,
       44,
       "5",
       "<Left>",
       5,
       39,
       {25, 5, 3},
       0,
       {{kAmount, 21, Money(5)}}},
      {"Right from the right amount chirps", 25, 5, 44, "", "<Right>", 5, 44, {25, 5, 3}, 1},
      {"Left from the left mark chirps", 25, 5, 18, "", "<Left>", 5, 18, {25, 5, 3}, 1},
      {"Right from the left mark", 25, 5, 18, "", "<Right>", 5, 37, {25, 5, 3}, 0},
      {"Left from the right mark", 25, 5, 37, "", "<Left>", 5, 18, {25, 5, 3}, 0},
      {"Right from the right mark chirps", 25, 5, 37, "", "<Right>", 5, 37, {25, 5, 3}, 1},
  };
  for (const auto& c : cases) Run(c);
}

// Covers the columns missing from the table of Up, so that the top row is tried in all ten.
TEST_F(MovementTest, UpOnRow4ChirpsInEveryColumn) {
  for (int col : {18, 20, 25, 37, 39, 44, 56, 66, 69, 79}) {
    Run({"row 4", 25, 4, col, "", "<Up>", 4, col, {25, 5, 3}, 1});
  }
}

TEST_F(MovementTest, UpOnRow23NeverRemovesABlankEntry) {
  for (int col : {56, 69}) {
    SCOPED_TRACE(col);
    ResetState();
    // Twenty entries, the last of them without an amount.
    std::vector<std::string> amounts;
    // Nineteen amounts from 1.00 to 19.00 and then a blank one, which lands on entry 19, row 23,
    // and is counted as an item.
    for (int k = 1; k < 20; ++k) amounts.push_back(Money(100 * k));
    amounts.push_back(kBlankAmount);
    WriteFile("Checks.dta", NumberedChecks(25));
    WriteFile("Atm.dta", AmountsFile(amounts));
    WriteFile("Dep.dta", AmountsFile(amounts));
    Start();
    Put(23, col);
    // Makes sure the blank entry was loaded and shown; otherwise the unchanged counts below would
    // prove nothing.
    ASSERT_EQ(Cell(23, col), kBlankAmount);
    ResetChirps();
    Press("<Up>");
    EXPECT_EQ(Row(), 22);
    EXPECT_EQ(Chirps(), 0);
    // The blank entry survives, unlike one opened by Insert, which Up closes when it is left
    // blank.
    EXPECT_EQ(state.atm.count, 20);
    EXPECT_EQ(state.deposits.count, 20);
    EXPECT_EQ(Cell(22, col), Money(1900));
  }
}

// ATM and deposit columns have no neighbour to step to, not even between an amount and its own
// mark.
TEST_F(MovementTest, SingleColumnsRefuseLeftAndRight) {
  for (int col : {56, 66, 69, 79}) {
    for (const char* key : {"<Left>", "<Right>"}) {
      Run({"a single column", 25, 6, col, "", key, 6, col, {25, 5, 3}, 1});
    }
  }
}

// The window's cells are on rows 7, 9, 11 and 13, and the cursor goes round: Up from 7 leads to 13
// and Down from 13 back to 7. Either way the cell being left is stored first.
TEST_F(MovementTest, OtherChargesCellsStepAroundAndStoreEveryCell) {
  Open(0);
  Press("<F7>");
  ASSERT_EQ(Col(), 60);
  ASSERT_EQ(Row(), 7);
  ResetChirps();
  Press("5<Up>");
  EXPECT_EQ(Row(), 13);
  EXPECT_EQ(state.ServiceCharge, Money(5));
  Press("7<Down>");
  EXPECT_EQ(Row(), 7);
  EXPECT_EQ(state.PreviousBalance, Money(7));
  Press("<Down><Down>");
  EXPECT_EQ(Row(), 11);
  Press("<Up>");
  EXPECT_EQ(Row(), 9);
  Press("<Left><Right>");
  EXPECT_EQ(Col(), 60);
  // One chirp each for Left and Right; going round the ends made none.
  EXPECT_EQ(Chirps(), 2);
  EXPECT_TRUE(IsCursorAt(9, 60));
}

TEST_F(MovementTest, MovingEmptiesTheTypedDigits) {
  Open(25);
  Put(10, 25);
  // Digits fill an amount from the right, so had "12" been kept, the 3 would have made 1.23 in the
  // new cell.
  Press("12<Down>3");
  // The digit typed after the move starts a new value in the new cell.
  EXPECT_EQ(Cell(11, 25), "      .03");
  EXPECT_EQ(Cell(10, 25), "      .12");
  // The cell left behind must lose the cursor's look.
  EXPECT_EQ(Attr(10, 25),
            platform::MakeAttribute(state.Colours.foreground, state.Colours.background));
}

TEST_F(MovementTest, NoCursorCellIgnoresArrows) {
  Open(25);
  // Repainted before the cursor is taken away, so the screen saved below is the one without it.
  RepaintCell(Row(), Col());
  state.CursorCol = 0;
  const std::string screen = Screen();
  // MoveCursor is called directly with the four arrow codes, so the result does not depend on how
  // keys are read. With column 0 it must return without a chirp, unlike a refused move.
  for (int key : {72, 80, 75, 77}) MoveCursor(key);
  EXPECT_EQ(Screen(), screen);
  EXPECT_EQ(Chirps(), 0);
}

TEST_F(MovementTest, OtherKeysChirp) {
  Open(25);
  Put(10, 25);
  ResetChirps();
  // A code that is none of the four arrows is refused with one chirp, and the cursor stays shown
  // on its cell.
  MoveCursor(71);
  EXPECT_EQ(Chirps(), 1);
  EXPECT_EQ(Row(), 10);
  EXPECT_TRUE(IsCursorAt(10, 25));
}

}  // namespace
}  // namespace radid
