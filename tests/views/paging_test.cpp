/*
 * Exercises how PgUp, PgDn, Home, End and direct calls such as PlaceNextCheck move the cursor and
 * the shown page through the check, ATM and deposit columns. A test fills the registers with Open,
 * places the cursor with Put, sends keys with Press, then compares the shared state with the
 * screen text. A check page holds 40 entries, 20 in the left half (mark, number and amount at
 * columns 18, 20, 25) and 20 in the right half (37, 39, 44), on rows 4 to 23. In the numbered test
 * data entry n carries number 101 + n, so expected values follow from row and column.
 */
#include "views/paging.h"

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
using testing::NumberedChecks;
using testing::WriteFile;

// A check number as the register holds it: right-aligned in four characters.

class PagingTest : public testing::Scenario {
 protected:
  // Shows page 1 with the cursor at (row, col).
  void OnFirstPage(int row, int col, int mode = 59) {
    // Home turns to page 1 from a check column, so the cursor is put on an amount cell first. The
    // wanted cell is set afterwards because Home moves the cursor itself, and the chirps are
    // cleared last so that a test counts just those of its own keys.
    Put(4, 25);
    Press("<Home>");
    Put(row, col, mode);
    ResetChirps();
  }
  // PageTop is the index of the first entry shown, a multiple of 40: 120 / 40 + 1 gives page 4.
  int Page() const { return state.PageTop / 40 + 1; }
  // One character is enough, since 200 checks at 40 to a page make five pages.
  std::string PageLabel() const { return Text(2, 28, 1); }
  // Many cases put the cursor into a column directly, outside the mode's own cells.
  void ExpectCursor(int row, int col) { ExpectCursorShown(row, col); }
};

// The last page is the one holding entry number count, the slot for the next check, not the one
// holding the last check. With 40 checks that slot is entry 40, so the top is already 40 although
// page 2 is still empty. At 200 there is no further slot and the top stays at 160.
TEST_F(PagingTest, LastPageTopIsThePageOfTheNextCheckSlot) {
  const struct {
    int count, top;
  } cases[] = {{0, 0},     {39, 0},    {40, 40},   {79, 40},   {80, 80},  {119, 80},
               {120, 120}, {159, 120}, {160, 160}, {199, 160}, {200, 160}};
  for (const auto& c : cases) {
    state.checks.count = c.count;
    EXPECT_EQ(LastPageTop(), c.top) << c.count << " checks";
  }
}

TEST_F(PagingTest, PageTopAfterATurnFollowsTheTable) {
  // PgUp, PgDn and the forward step of Enter from each page top, with the last page at z.
  const struct {
    // PgUp goes forward and PgDn back, both wrapping at the last page: with 130 checks, top 0
    // gives 40 for PgUp and 120 for PgDn. The Enter step ignores the count, so top 120 gives 160
    // even with 130 checks, and it wraps to 0 after 160.
    int count, top, pgup, pgdn, enter;
    bool chirp;
  } cases[] = {
      {10, 0, 0, 0, 40, true},       {45, 0, 40, 40, 40, false},
      {45, 40, 0, 0, 80, false},     {130, 0, 40, 120, 40, false},
      {130, 40, 80, 0, 80, false},   {130, 80, 120, 40, 120, false},
      {130, 120, 0, 80, 160, false}, {200, 120, 160, 80, 160, false},
      {200, 160, 0, 120, 0, false},  {100, 160, 0, 120, 0, false},
  };
  for (const auto& c : cases) {
    state.checks.count = c.count;
    state.PageTop = c.top;
    ResetChirps();
    EXPECT_EQ(PageTopAfter(PageTurn::kForward), c.pgup) << c.count << " checks, top " << c.top;
    EXPECT_EQ(PageTopAfter(PageTurn::kBack), c.pgdn) << c.count << " checks, top " << c.top;
    EXPECT_EQ(FollowingPageTop(), c.enter) << c.count << " checks, top " << c.top;
    // With a single page both PageTopAfter calls refuse with a chirp, which makes two;
    // FollowingPageTop adds none.
    EXPECT_EQ(Chirps(), c.chirp ? 2 : 0) << c.count << " checks, top " << c.top;
    // The three functions just compute a page top; turning the page is left to the caller.
    EXPECT_EQ(state.PageTop, c.top);
  }
  state.PageTop = 7;  // not a page top
  EXPECT_EQ(PageTopAfter(PageTurn::kForward), 0);
  EXPECT_EQ(FollowingPageTop(), 0);
}

// A refused turn chirps once and keeps the cursor, yet the page is drawn again from the register.
// Row 12 on the left is entry 8, whose amount is 9.00, so the junk text has to give way to it.
TEST_F(PagingTest, OnePageRefusesPgUpAndPgDnButStillRedraws) {
  Open(30);
  for (const char* key : {"<PgUp>", "<PgDn>"}) {
    OnFirstPage(10, 25);
    PrintInCell(12, 25, "   junk  ");  // the redraw puts the register back
    Press(key);
    EXPECT_EQ(Chirps(), 1) << key;
    EXPECT_EQ(state.PageTop, 0);
    EXPECT_EQ(Cell(12, 25), "     9.00");
    ExpectCursor(10, 25);
  }
  // Home is not refused on a single page: it goes to the first row of the same field without a
  // chirp.
  OnFirstPage(10, 20);
  Press("<Home>");
  EXPECT_EQ(Chirps(), 0);
  ExpectCursor(4, 20);
}

// Entries 20 to 29 fill rows 4 to 13 on the right, so row 16 lies below the last check. Even a
// refused PgUp then moves the cursor to the next-check slot at row 14, which shows the proposed
// number 131 for entry 30.
TEST_F(PagingTest, OnePageFixUpPlacesACursorBelowTheItems) {
  Open(30);  // right half: rows 4..13
  OnFirstPage(16, 44);
  Press("<PgUp>");
  EXPECT_EQ(Chirps(), 1);
  EXPECT_EQ(Cell(14, 39), " 131");  // the proposal for entry 30
  ExpectCursor(14, 44);
}

// With 130 checks there are four pages, and each key comes back to page 1 after four presses. Page
// 4 starts with 101 + 40 * 3 = 221. Row 4 holds a check on each of these pages, so the cursor
// never has to be moved.
TEST_F(PagingTest, PgUpAndPgDnCycleThroughThePages) {
  Open(130);
  OnFirstPage(4, 25);
  for (int want : {2, 3, 4, 1}) {
    Press("<PgUp>");
    EXPECT_EQ(Page(), want);
    EXPECT_EQ(PageLabel(), std::to_string(want));
    EXPECT_EQ(Cell(4, 20), testing::CheckNumber(101 + 40 * (want - 1)));  // the page's first check
  }
  for (int want : {4, 3, 2, 1}) {
    Press("<PgDn>");
    EXPECT_EQ(Page(), want);
    EXPECT_EQ(PageLabel(), std::to_string(want));
  }
  EXPECT_EQ(Chirps(), 0);
  ExpectCursor(4, 25);
  EXPECT_EQ(testing::CheckInvariants(), "");
}

TEST_F(PagingTest, PgUpOntoTheLastPageBelowItsItemsPlacesTheCursor) {
  // 45 checks: page 2 shows rows 4..8. Marks and numbers end on the last check, amounts
  // on the next-check slot with its number; the right half of page 2 is empty.
  Open(45);
  const struct {
    int from, mode, row, col;
  } cases[] = {{18, 62, 8, 18}, {20, 59, 8, 20}, {25, 59, 9, 25},
               {37, 62, 8, 18}, {39, 59, 8, 20}, {44, 59, 9, 25}};
  for (const auto& c : cases) {
    OnFirstPage(12, c.from, c.mode);
    Press("<PgUp>");
    EXPECT_EQ(state.PageTop, 40);
    ExpectCursor(c.row, c.col);
    if (c.col == 25) {
      // The proposed number must be both on the screen and in the register entry behind the last
      // check, although the count does not include that entry.
      EXPECT_EQ(Cell(9, 20), " 146");
      EXPECT_EQ(state.checks.entries[45].number.Text(), " 146");
    }
    EXPECT_EQ(testing::CheckInvariants(), "") << "from column " << c.from;
  }
}

// When the new page has nothing in its right half, the cursor changes to the same field of the
// left half: 37 to 18, 39 to 20, 44 to 25. The row is kept because entry 42 is shown there.
TEST_F(PagingTest, PgUpFromTheRightHalfOntoAnEmptyRightHalfMovesLeft) {
  Open(45);
  for (const auto& c : {std::pair{37, 18}, {39, 20}, {44, 25}}) {
    OnFirstPage(6, c.first, c.first == 37 ? 62 : 59);
    Press("<PgUp>");
    EXPECT_EQ(state.PageTop, 40);
    ExpectCursor(6, c.second);  // row 6 holds a check: no placement
  }
}

// PrintInCell changes the screen but not the register, so it stands for text not yet committed.
// PgUp leaves entry 1 at 102 and the later redraw shows that again, while End reads the cell and
// stores 77.
TEST_F(PagingTest, PgUpFromANumberDoesNotCommitItButEndDoes) {
  Open(130);
  OnFirstPage(5, 20);
  PrintInCell(5, 20, "  77");  // typed, not committed
  Press("<PgUp><PgDn>");
  EXPECT_EQ(state.checks.entries[1].number.Text(), " 102");
  EXPECT_EQ(Cell(5, 20), " 102");

  Put(5, 20);
  PrintInCell(5, 20, "  77");
  Press("<End>");
  EXPECT_EQ(state.checks.entries[1].number.Text(), "  77");
}

// The two number columns differ under Home: text in the left one is dropped, text in the right one
// is stored. Row 5 on the right of page 1 is entry 20 + 1 = 21.
TEST_F(PagingTest, HomeFromTheLeftNumberDoesNotCommitItFromTheRightNumberItDoes) {
  Open(130);
  OnFirstPage(5, 20);
  PrintInCell(5, 20, "  77");
  Press("<Home>");
  EXPECT_EQ(state.checks.entries[1].number.Text(), " 102");
  ExpectCursor(4, 20);

  Put(5, 39);
  PrintInCell(5, 39, "  88");
  Press("<Home>");
  EXPECT_EQ(state.checks.entries[21].number.Text(), "  88");
  ExpectCursor(4, 20);
}

// An erased number is not merely dropped like a changed one: the check goes, the later entries
// move up by one and the count falls to 129. The page turn still takes place afterwards.
TEST_F(PagingTest, PgUpFromABlankedNumberRemovesTheCheck) {
  Open(130);
  OnFirstPage(5, 20);
  PrintInCell(5, 20, "    ");  // the number erased
  Press("<PgUp>");
  EXPECT_EQ(state.checks.count, 129);
  EXPECT_EQ(state.checks.entries[1].number.Text(), " 103");
  EXPECT_EQ(Page(), 2);
}

TEST_F(PagingTest, ABlankedNumberOfAFullRegisterIsRemovedWithinTheRegister) {
  Open(200);    // page 5
  // Page 5 starts at entry 160, the right half adds 20 and row 10 adds 6, which gives entry 186.
  Put(10, 39);  // check entry 186, number 287
  PrintInCell(10, 39, "    ");
  Press("<PgDn>");
  EXPECT_EQ(state.checks.count, 199);
  EXPECT_EQ(state.checks.entries[186].number.Text(), " 288");
  // The former last entry, number 300, is now entry 198. With a full register there is no slot
  // behind entry 199 to shift from.
  EXPECT_EQ(state.checks.entries[198].number.Text(), " 300");
  EXPECT_EQ(state.PageTop, 120);
  EXPECT_EQ(testing::CheckInvariants(), "");
}

// One End key press: the number of checks and the starting column, then the expected page and
// cursor cell. A null number means that the case ends on a check and no proposed number is looked
// up.
struct EndCase {
  int checks;
  int from_col;
  int page, row, col;
  const char* number;  // shown at the number cell of the next-check slot, or null
  int number_row, number_col;
};

class EndKeyTest : public PagingTest, public ::testing::WithParamInterface<EndCase> {};

// End keeps the field but picks the half by where the target lies. With 200 checks the last one is
// in the right half, so a start in column 18 ends in column 37; with 45 checks a start in 37 ends
// in 18.
TEST_P(EndKeyTest, GoesToTheNextCheckOfTheLastPage) {
  const EndCase& c = GetParam();
  Open(c.checks);
  OnFirstPage(10, c.from_col, (c.from_col == 18 || c.from_col == 37) ? 62 : 59);
  Press("<End>");
  EXPECT_EQ(Chirps(), 0);
  EXPECT_EQ(Page(), c.page);
  EXPECT_EQ(PageLabel(), std::to_string(c.page));
  ExpectCursor(c.row, c.col);
  if (c.number) {
    EXPECT_EQ(Cell(c.number_row, c.number_col), c.number);
    EXPECT_EQ(state.checks.entries[c.checks].number.Text(), c.number);
  }
  // Proposing a number for the next check must not count as adding a check.
  EXPECT_EQ(state.checks.count, c.checks);
  EXPECT_EQ(testing::CheckInvariants(), "");
}

INSTANTIATE_TEST_SUITE_P(
    Counts, EndKeyTest,
    ::testing::Values(
        // No checks: the first number is the next number of the file (" 101" here).
        EndCase{0, 18, 1, 4, 18, " 101", 4, 20}, EndCase{0, 20, 1, 4, 20, " 101", 4, 20},
        EndCase{0, 25, 1, 4, 25, " 101", 4, 20}, EndCase{0, 37, 1, 4, 18, " 101", 4, 20},
        EndCase{0, 39, 1, 4, 20, " 101", 4, 20}, EndCase{0, 44, 1, 4, 25, " 101", 4, 20},
        // 40 checks: page 2 is empty and starts with the number after entry 39's.
        EndCase{40, 18, 2, 4, 18, " 141", 4, 20}, EndCase{40, 20, 2, 4, 20, " 141", 4, 20},
        EndCase{40, 25, 2, 4, 25, " 141", 4, 20}, EndCase{40, 37, 2, 4, 18, " 141", 4, 20},
        EndCase{40, 39, 2, 4, 20, " 141", 4, 20}, EndCase{40, 44, 2, 4, 25, " 141", 4, 20},
        // 45 checks: marks and numbers end on the last check, amounts on the slot.
        EndCase{45, 18, 2, 8, 18, nullptr, 0, 0}, EndCase{45, 20, 2, 8, 20, nullptr, 0, 0},
        EndCase{45, 25, 2, 9, 25, " 146", 9, 20}, EndCase{45, 37, 2, 8, 18, nullptr, 0, 0},
        EndCase{45, 39, 2, 8, 20, nullptr, 0, 0}, EndCase{45, 44, 2, 9, 25, " 146", 9, 20},
        // 200 checks: no slot, the last check.
        EndCase{200, 18, 5, 23, 37, nullptr, 0, 0}, EndCase{200, 20, 5, 23, 39, nullptr, 0, 0},
        EndCase{200, 25, 5, 23, 44, nullptr, 0, 0}, EndCase{200, 37, 5, 23, 37, nullptr, 0, 0},
        EndCase{200, 39, 5, 23, 39, nullptr, 0, 0}, EndCase{200, 44, 5, 23, 44, nullptr, 0, 0}),
    [](const auto& p) {
      // GoogleTest needs a unique name for each case, so a pair of check count and starting column
      // may appear just once in the list. The case for 45 checks from column 25 becomes
      // 45checks_column25.
      return std::to_string(p.param.checks) + "checks_column" + std::to_string(p.param.from_col);
    });

// The first number of an empty page keeps the next number the checks file gave: after a
// statement that cleared every check the numbering goes on, it does not start again at 100.
TEST_F(PagingTest, AnEmptyPageKeepsTheLoadedNextNumber) {
  const struct {
    int checks;
    const char* keys;
  } cases[] = {{0, "<End>"}, {0, "<F4><F1>"}, {40, "<Home><End>"}, {40, "<PgDn><PgDn>"}};
  for (const auto& c : cases) {
    std::string file = NumberedChecks(c.checks);
    // The first six characters of the checks file are the quoted next number; the replacement is
    // also six long, so the rest of the file stays in place. It has to be written before Start,
    // which loads it.
    file.replace(0, 6, "\" 321\"");
    WriteFile("Checks.dta", file);
    Start();
    Press(c.keys);
    // Numbering on from entry 39 would give 141 with 40 checks, so 321 shows that the loaded
    // number survived the paging keys.
    EXPECT_EQ(Cell(4, 20), " 321") << c.checks << " checks, " << c.keys;
    EXPECT_EQ(state.checks.entries[c.checks].number.Text(), " 321");
    ExpectCursor(4, 25);
  }
}

// The next-check slot is entry 60, at the top of the right half, while the last check is entry 59
// at row 23 on the left. Amounts therefore cross to column 44, but marks and numbers stay with the
// last check even when they start on the right.
TEST_F(PagingTest, EndWithAFullLeftHalfStaysInTheField) {
  // 60 checks: page 2 holds 20, its right half is empty.
  Open(60);
  const struct {
    int from, mode, row, col;
  } cases[] = {{18, 62, 23, 18}, {20, 59, 23, 20}, {25, 59, 4, 44},
               {37, 62, 23, 18}, {39, 59, 23, 20}, {44, 59, 4, 44}};
  for (const auto& c : cases) {
    OnFirstPage(10, c.from, c.mode);
    Press("<End>");
    EXPECT_EQ(state.PageTop, 40);
    ExpectCursor(c.row, c.col);
    if (c.col == 44) {
      EXPECT_EQ(Cell(4, 39), " 161");
    }
    EXPECT_EQ(testing::CheckInvariants(), "") << "from column " << c.from;
  }
}

// The last page starts at entry 120, so the last check, entry 129, is at row 13 and the slot at
// row 14. PlaceNextCheck has to turn from page 1 to page 4 before it places the cursor.
TEST_F(PagingTest, PlaceNextCheckOnAnotherPageTurnsToTheLastPage) {
  Open(130);
  const struct {
    int col, row, want_row, want_col;
  } cases[] = {{18, 10, 13, 18}, {20, 10, 13, 20}, {25, 10, 14, 25},
               {37, 10, 13, 18}, {39, 10, 13, 20}, {44, 10, 14, 25}};
  for (const auto& c : cases) {
    OnFirstPage(c.row, c.col);
    PlaceNextCheck();
    // No key handler runs here, so the test shows the cursor cell itself before looking for it.
    ShowCursorCell(Row(), Col());
    EXPECT_EQ(state.PageTop, 120) << "from column " << c.col;
    EXPECT_EQ(PageLabel(), "4");
    EXPECT_EQ(Cell(13, 20), " 230");  // the last check, drawn by the turn
    ExpectCursor(c.want_row, c.want_col);
    if (c.want_col == 25) {
      EXPECT_EQ(Cell(14, 20), " 231");
    }
  }
}

// Open already shows the last page, so only the placement is tested and no turn is needed. With 60
// checks the amount stays on the right, because the slot itself is there; with 45 it moves left to
// row 9.
TEST_F(PagingTest, PlaceNextCheckFromARightHalfWithoutItemsUsesTheLeftHalf) {
  const struct {
    int checks, col, want_row, want_col;
  } cases[] = {{60, 37, 23, 18}, {60, 39, 23, 20}, {60, 44, 4, 44},
               {45, 37, 8, 18},  {45, 39, 8, 20},  {45, 44, 9, 25}};
  for (const auto& c : cases) {
    Open(c.checks);  // the last page is shown
    Put(10, c.col, c.col == 37 ? 62 : 59);
    RepaintCell(10, c.col);  // the callers take the highlight off the old cell
    PlaceNextCheck();
    ShowCursorCell(Row(), Col());
    EXPECT_EQ(state.PageTop, 40);
    ExpectCursor(c.want_row, c.want_col);
    EXPECT_EQ(testing::CheckInvariants(), "") << c.checks << " checks, column " << c.col;
  }
}

// Columns outside the two check halves, including those of the ATM and deposit registers, leave
// page, row and column alone. The column is written straight into the state so that nothing else
// about the cursor changes.
TEST_F(PagingTest, PlaceNextCheckOutsideTheCheckColumnsDoesNothing) {
  Open(130, 3, 3);
  for (int col : {0, 56, 60, 66, 69, 79}) {
    OnFirstPage(7, 25);
    state.CursorCol = col;
    PlaceNextCheck();
    EXPECT_EQ(state.PageTop, 0);
    EXPECT_EQ(Row(), 7);
    EXPECT_EQ(Col(), col);
  }
}

TEST_F(PagingTest, WhichKeysCommitATypedValue) {
  // Page 2 of 130 checks, row 6: entry 42 in the left half, entry 62 in the right half.
  // Amounts are committed by every paging key; a number by End, and from the right half
  // also by Home.
  const struct {
    int col;
    const char* key;
    bool commits;
  } cases[] = {
      {20, "<PgUp>", false}, {20, "<PgDn>", false}, {20, "<Home>", false}, {20, "<End>", true},
      {39, "<PgUp>", false}, {39, "<PgDn>", false}, {39, "<Home>", true},  {39, "<End>", true},
      {25, "<PgUp>", true},  {25, "<PgDn>", true},  {25, "<Home>", true},  {25, "<End>", true},
      {44, "<PgUp>", true},  {44, "<PgDn>", true},  {44, "<Home>", true},  {44, "<End>", true},
  };
  for (const auto& c : cases) {
    // Each case starts from freshly loaded checks, so a value committed by one key cannot pass for
    // the result of the next.
    Open(130);
    Put(4, 25);
    Press("<Home><PgUp>");
    Put(6, c.col, 59);
    const bool number = c.col == 20 || c.col == 39;
    // Typed digits fill an amount from the cents upwards, so 777 reads 7.77, while 77 in a number
    // cell is right-aligned in four characters.
    Press(number ? "77" : "777");
    Press(c.key);
    const CheckEntry& e = state.checks.entries[c.col < 30 ? 42 : 62];
    const std::string stored = number ? e.number.Text() : e.amount.Text();
    const std::string typed = number ? "  77" : "     7.77";
    EXPECT_EQ(stored == typed, c.commits) << "column " << c.col << ", " << c.key;
    EXPECT_EQ(state.checks.count, 130);
    // The typed digits are cleared whether or not the value was stored, so they cannot run on into
    // the next cell.
    EXPECT_EQ(state.Typed.digits, "");
  }
}

TEST_F(PagingTest, HomeGoesToTheFirstRowOfTheLeftHalfInTheSameField) {
  Open(130);
  const struct {
    int from, mode, col;
  } cases[] = {{18, 62, 18}, {20, 59, 20}, {25, 59, 25}, {37, 62, 18}, {39, 59, 20}, {44, 59, 25}};
  for (const auto& c : cases) {
    Put(4, 25);
    // End goes to page 4 of 130 checks and PgDn steps back to page 3, so Home has a real turn to
    // make.
    Press("<End><PgDn>");  // page 3
    Put(15, c.from, c.mode);
    Press("<Home>");
    EXPECT_EQ(state.PageTop, 0) << "from column " << c.from;
    EXPECT_EQ(PageLabel(), "1");
    EXPECT_EQ(Cell(4, 20), " 101");
    ExpectCursor(4, c.col);
    EXPECT_EQ(Chirps(), 0);
  }
}

TEST_F(PagingTest, PgDnOntoTheLastPageFromTheRightHalfKeepsAnItemRow) {
  // 70 checks: page 2 holds 30, its right half rows 4..13. A right-half row that shows a
  // check keeps the cursor; a row below the last one goes to the next-check slot or, in
  // the mark and number columns, to the last check.
  Open(70);
  const struct {
    int from, mode, row, want_row;
  } cases[] = {{37, 62, 13, 13}, {39, 59, 10, 10}, {44, 59, 13, 13},
               {37, 62, 20, 13}, {39, 59, 14, 13}, {44, 59, 20, 14}};
  for (const auto& c : cases) {
    Put(4, 25);
    Press("<Home>");
    Put(c.row, c.from, c.mode);
    // From page 1 of two, PgDn wraps round to page 2. Its right half holds checks, so the column
    // stays the same and only the row may change.
    Press("<PgDn>");
    EXPECT_EQ(state.PageTop, 40) << "column " << c.from << ", row " << c.row;
    ExpectCursor(c.want_row, c.from);
    if (c.want_row == 14) {
      EXPECT_EQ(Cell(14, 39), " 171");
      EXPECT_EQ(state.checks.entries[70].number.Text(), " 171");
    }
  }
}

// A blank number or amount cell means an erased item, but a blank mark is an ordinary unmarked
// check. The four keys must tell the columns apart, or leaving an unmarked cell would remove entry
// 2 or 22.
TEST_F(PagingTest, EndOrHomeFromACheckMarkNeverDeletes) {
  Open(45);  // every mark cell shows a blank
  for (const char* key : {"<End>", "<Home>", "<PgUp>", "<PgDn>"}) {
    for (int col : {18, 37}) {
      Put(4, 25);
      Press("<Home>");
      Put(6, col, 62);
      ASSERT_TRUE(IsBlank(Cell(6, col)));
      Press(key);
      EXPECT_EQ(state.checks.count, 45) << key << " from column " << col;
      EXPECT_EQ(state.checks.entries[2].number.Text(), " 103");
      EXPECT_EQ(state.checks.entries[22].number.Text(), " 123");
    }
  }
}

// Here the paging keys end the typing, which empties the typed digits, but move nothing: page 4
// stays up and the screen matches the one taken after the 12 was typed.
TEST_F(PagingTest, TheOtherChargesCellOnlyGetsTheFinishingSteps) {
  Open(130);
  Press("<F7>");
  Press("12");
  const std::string before = Screen();
  for (const char* key : {"<PgUp>", "<PgDn>", "<Home>", "<End>"}) {
    Press(key);
    EXPECT_EQ(Screen(), before) << key;
    EXPECT_EQ(state.PageTop, 120);
    EXPECT_EQ(state.Typed.digits, "");
  }
  EXPECT_EQ(Chirps(), 0);
  ExpectCursor(7, 60);
}

// The ATM and the deposit columns: amount column, mark column, F-key mode of each.
struct SideColumns {
  const char* name;
  int amount, mark;
  Register reg;
};
class SideColumnTest : public PagingTest, public ::testing::WithParamInterface<SideColumns> {
 protected:
  // The register under test gets n items and the other one 3. No test passes 3 for n, so a count
  // taken from the wrong register shows up.
  void OpenWith(int n) {
    const SideColumns& s = GetParam();
    Open(10, s.reg == Register::kAtm ? n : 3, s.reg == Register::kDeposits ? n : 3);
  }
};

// These registers fit into rows 4 to 23 and have no pages, so both keys are refused from amounts
// and marks alike, with one chirp and the cursor left in place.
TEST_P(SideColumnTest, PgUpAndPgDnAreRefused) {
  const SideColumns& s = GetParam();
  OpenWith(5);
  for (int col : {s.amount, s.mark}) {
    for (const char* key : {"<PgUp>", "<PgDn>"}) {
      Put(6, col);
      ResetChirps();
      Press(key);
      EXPECT_EQ(Chirps(), 1);
      ExpectCursor(6, col);
      EXPECT_EQ(CountOf(s.reg), 5);
    }
  }
}

// Five items fill rows 4 to 8. End goes to the blank cell after them, row 9, and Home to row 4.
TEST_P(SideColumnTest, HomeAndEndFromAnAmount) {
  const SideColumns& s = GetParam();
  OpenWith(5);
  Put(6, s.amount);
  Press("<End>");
  ExpectCursor(9, s.amount);
  Put(7, s.amount);
  Press("<Home>");
  ExpectCursor(4, s.amount);
  EXPECT_EQ(Chirps(), 0);
  EXPECT_EQ(CountOf(s.reg), 5);
}

// Twenty items reach row 23 and leave no blank cell below, so End falls back to the last item.
TEST_P(SideColumnTest, EndOnAFullRegisterGoesToTheLastItem) {
  const SideColumns& s = GetParam();
  OpenWith(20);
  Put(6, s.amount);
  Press("<End>");
  ExpectCursor(23, s.amount);
}

TEST_P(SideColumnTest, EndCommitsATypedAmountAndShowsTheStoredOne) {
  const SideColumns& s = GetParam();
  OpenWith(5);
  Put(6, s.amount);
  // The cell is highlighted first, so that the later check can tell that End took the highlight
  // off when it left.
  ShowCursorCell(6, s.amount);
  PrintInCell(6, s.amount, "    99.00");
  Press("<End>");
  const auto& reg = s.reg == Register::kAtm ? state.atm.entries : state.deposits.entries;
  EXPECT_EQ(reg[2].amount.Text(), "    99.00");
  EXPECT_EQ(Cell(6, s.amount), "    99.00");
  EXPECT_FALSE(IsCursorAt(6, s.amount));
  EXPECT_EQ(CountOf(s.reg), 5);
}

// The cell right below the last item is blank because nothing has been entered there yet. Home
// must leave from it without treating it as an erased item.
TEST_P(SideColumnTest, HomeFromTheBlankCellBelowTheLastItem) {
  const SideColumns& s = GetParam();
  OpenWith(5);
  Put(9, s.amount);
  Press("<Home>");
  EXPECT_EQ(Chirps(), 0);
  EXPECT_EQ(CountOf(s.reg), 5);
  ExpectCursor(4, s.amount);
}

TEST_P(SideColumnTest, HomeAndEndFromAnErasedItemRemoveIt) {
  // Item 2 of 5 (3.00) erased: it goes, the items after it move up, the count drops.
  const SideColumns& s = GetParam();
  const struct {
    const char* key;
    // With four items left in rows 4 to 7, End goes to the blank cell at row 8, and the amount
    // 4.00 has moved up from row 7 to row 6.
    int row;
  } cases[] = {{"<Home>", 4}, {"<End>", 8}};
  for (const auto& c : cases) {
    OpenWith(5);
    Put(6, s.amount, s.reg == Register::kAtm ? 60 : 61);
    PrintInCell(6, s.amount, "         ");  // erased
    ResetChirps();
    Press(c.key);
    EXPECT_EQ(Chirps(), 0) << c.key;
    EXPECT_EQ(CountOf(s.reg), 4);
    EXPECT_EQ(Cell(6, s.amount), testing::Money(400));
    EXPECT_TRUE(IsBlank(Cell(8, s.amount)));
    ExpectCursor(c.row, s.amount);
  }
}

// Home may leave from row 9, the first blank cell after five items, but not from row 10. End is
// already refused at row 9. A refusal chirps and keeps the cursor.
TEST_P(SideColumnTest, BlankCellsFurtherDownAreRefused) {
  const SideColumns& s = GetParam();
  OpenWith(5);
  const struct {
    const char* key;
    int row;
  } cases[] = {{"<Home>", 10}, {"<End>", 9}, {"<End>", 15}};
  for (const auto& c : cases) {
    Put(c.row, s.amount);
    ResetChirps();
    Press(c.key);
    EXPECT_EQ(Chirps(), 1) << c.key << " from row " << c.row;
    ExpectCursor(c.row, s.amount);
    EXPECT_EQ(CountOf(s.reg), 5);
  }
}

// Marks follow other rules than amounts: row 12 is accepted even below the last item, and End goes
// to the last item, never to the blank cell after it. Item n is at row n + 3, so 5 items give row
// 8; with none the cursor goes to row 4.
TEST_P(SideColumnTest, MarksGoToTheTopAndToTheLastItemWithoutDeleting) {
  const SideColumns& s = GetParam();
  for (int n : {0, 1, 5, 20}) {
    OpenWith(n);
    Put(12, s.mark);
    Press("<End>");
    ExpectCursor(n == 0 ? 4 : n + 3, s.mark);
    Press("<Home>");
    ExpectCursor(4, s.mark);
    EXPECT_EQ(CountOf(s.reg), n);
    EXPECT_EQ(Chirps(), 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Registers, SideColumnTest,
                         ::testing::Values(SideColumns{"Atm", 56, 66, Register::kAtm},
                                           SideColumns{"Deposits", 69, 79, Register::kDeposits}),
                         [](const auto& p) { return std::string(p.param.name); });

// Column 0 stands for no cursor cell. All four keys then do nothing, not even chirp, so the screen
// and page stay as they were.
TEST_F(PagingTest, NoCursorCellMeansNoPaging) {
  Open(130);
  OnFirstPage(7, 25);
  state.CursorCol = 0;
  const std::string before = Screen();
  Press("<PgUp><PgDn><Home><End>");
  EXPECT_EQ(Screen(), before);
  EXPECT_EQ(Chirps(), 0);
  EXPECT_EQ(state.PageTop, 0);
}

}  // namespace
}  // namespace radid
