/*
 * Checks how the registers in the global state are drawn on the screen and how a typed cell is
 * stored back from it. The drawing tests fill state by hand, draw, and read characters and
 * attributes back; the storing tests print text into a cell and then call StoreCell on its
 * position. Rows 4 to 23 hold twenty entries per column, so a page has forty checks: row r shows
 * entry PageTop + r - 4 in the left half and twenty further on in the right. PageTop must
 * therefore be set before checks are drawn or stored, and the counts before drawing.
 */
#include "views/columns.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/machine.h"
#include "screen/primitives.h"
#include "store/state.h"
#include "support/scenario.h"

namespace radid {
namespace {

using testing::Money;

// Right-aligns n in the four places of a check number: 101 becomes " 101". n may have at most four
// characters, because the length of the padding is an unsigned difference.
std::string Number(int n) {
  const std::string s = std::to_string(n);
  return std::string(4 - s.size(), ' ') + s;
}

// Drawing on a blank screen, with registers filled by hand.
class ColumnsTest : public testing::Scenario {
 protected:
  // googletest builds a new fixture for each test, so what one test drew is gone before the next.
  ColumnsTest() {
    NormalColours();
    ClearScreen();
  }
  // n checks: entry k numbered 101 + k, amount (k + 1).00.
  static void FillChecks(int n) {
    for (int k = 0; k < n; ++k) {
      state.checks.entries[k].mark = " ";
      state.checks.entries[k].number = Number(101 + k);
      state.checks.entries[k].amount = Money(100 * (k + 1));
    }
    // Entries from n on keep what they held; the count alone tells DrawChecks where to stop.
    state.checks.count = n;
  }
  // The three fields of a check row as the screen shows them, from the mark column on.
  std::string CheckRow(int row, int mark_col) const { return Text(row, mark_col, 16); }
  // Sixteen characters: blank mark, gap, four for the number, gap, nine for the amount. With the
  // mark at column 18, the number starts at 20 and the amount at 25. k is the index in the
  // register, not a row.
  static std::string Drawn(int k) {
    return " " + std::string(" ") + Number(101 + k) + " " + Money(100 * (k + 1));
  }
  std::string Blank(int len) const { return std::string(len, ' '); }
};

// With n checks from the page top on, the left half ends at row 3 + n, at most 23, and the right
// at n - 17, or 0 if nothing reaches it. So 21 checks give 23 and 4, and 45 from top 40 give 8 and
// 0. The left value has no lower bound: 45 from top 80 give -32. A top of -40 starts no page and
// counts as an empty one.
TEST_F(ColumnsTest, LastRowsOfEachHalf) {
  const struct {
    int count, top, left, right;
  } cases[] = {
      {0, 0, 3, 0},    {1, 0, 4, 0},     {19, 0, 22, 0},     {20, 0, 23, 0}, {21, 0, 23, 4},
      {39, 0, 23, 22}, {40, 0, 23, 23},  {45, 0, 23, 23},    {40, 40, 3, 0}, {45, 40, 8, 0},
      {61, 40, 23, 4}, {45, 80, -32, 0}, {200, 160, 23, 23}, {30, 30, 3, 0}, {30, -40, 3, 0},
  };
  for (const auto& c : cases) {
    state.checks.count = c.count;
    state.PageTop = c.top;
    EXPECT_EQ(LastRowLeft(), c.left) << c.count << " checks, page top " << c.top;
    EXPECT_EQ(LastRowRight(), c.right) << c.count << " checks, page top " << c.top;
  }
}

// A page top of 80 gives 80 / 40 + 1 = 3. Values that start none of the five pages give an empty
// string.
TEST_F(ColumnsTest, PageDigitOfEachPageTop) {
  const struct {
    int top;
    const char* digit;
  } cases[] = {{0, "1"},   {40, "2"}, {80, "3"}, {120, "4"},
               {160, "5"}, {20, ""},  {200, ""}, {-40, ""}};
  for (const auto& c : cases) {
    state.PageTop = c.top;
    EXPECT_EQ(PageDigit(), c.digit) << c.top;
  }
}

TEST_F(ColumnsTest, EmptyRegisterDrawsOnlyHeadingsAndPageLabel) {
  DrawChecks();
  EXPECT_EQ(Text(3, 23, 6), "Checks");
  EXPECT_EQ(Text(3, 60, 3), "Atm");
  EXPECT_EQ(Text(3, 70, 8), "Deposits");
  EXPECT_EQ(Text(2, 22, 7), "Page  1");  // the digit stands at column 28
  const auto& c = state.Colours;
  // The digit has an attribute of its own, so drawing has to change colours and then restore them,
  // which the last check of this test confirms.
  EXPECT_EQ(Attr(2, 28), platform::MakeAttribute(c.foreground + 16, c.background));
  EXPECT_EQ(Attr(2, 22), platform::MakeAttribute(c.foreground, c.background));
  for (int r = 4; r <= 23; ++r) EXPECT_EQ(Text(r, 18, 35), Blank(35)) << r;
  // Left in the normal colours.
  EXPECT_EQ(platform::Video().CurrentAttribute(),
            platform::MakeAttribute(c.foreground, c.background));
}

TEST_F(ColumnsTest, TwentyOneChecksFillTheLeftHalfAndOneRightRow) {
  FillChecks(21);
  // Entry 3 stands on row 3 + 4 = 7, which the loop over the rows leaves out because Drawn expects
  // a blank mark.
  state.checks.entries[3].mark = std::string(1, kClearingMark);
  SetColour(15, 4);  // whatever a window left current: the entries are drawn in the normal colours
  DrawChecks();
  const auto normal = platform::MakeAttribute(state.Colours.foreground, state.Colours.background);
  // The first cell of each field and the last cell of the amount, in both halves.
  for (int col : {18, 20, 25, 33, 37, 39, 44, 52}) EXPECT_EQ(Attr(4, col), normal) << col;
  EXPECT_EQ(Attr(3, 23), normal);
  for (int r = 4; r <= 23; ++r) {
    if (r != 7) {
      EXPECT_EQ(CheckRow(r, 18), Drawn(r - 4)) << r;
    }
  }
  EXPECT_EQ(Text(7, 18, 1), std::string(1, kClearingMark));
  EXPECT_EQ(CheckRow(4, 37), Drawn(20));
  for (int r = 5; r <= 23; ++r) EXPECT_EQ(CheckRow(r, 37), Blank(16)) << r;
}

TEST_F(ColumnsTest, PagesShowTheirOwnEntriesOnly) {
  FillChecks(200);
  state.PageTop = 160;
  DrawChecks();
  // The four corners of page 5: 160 + 0, 160 + 19, 160 + 20 and 160 + 39.
  EXPECT_EQ(CheckRow(4, 18), Drawn(160));
  EXPECT_EQ(CheckRow(23, 18), Drawn(179));
  EXPECT_EQ(CheckRow(4, 37), Drawn(180));
  EXPECT_EQ(CheckRow(23, 37), Drawn(199));
  EXPECT_EQ(Text(2, 28, 1), "5");

  // Cleared so that rows of page 5 cannot remain. Forty checks end exactly where page 2 begins, so
  // that page has its label but no rows.
  ClearScreen();
  state.checks.count = 40;
  state.PageTop = 40;
  DrawChecks();
  EXPECT_EQ(Text(2, 28, 1), "2");
  for (int r = 4; r <= 23; ++r) EXPECT_EQ(Text(r, 18, 35), Blank(35)) << r;

  state.checks.count = 45;
  state.PageTop = 80;  // beyond the count
  DrawChecks();
  for (int r = 4; r <= 23; ++r) EXPECT_EQ(Text(r, 18, 35), Blank(35)) << r;
}

TEST_F(ColumnsTest, AmountColumnsDrawTheirItems) {
  for (int k = 0; k < 20; ++k) {
    state.atm.entries[k].mark = k == 19 ? std::string(1, kClearingMark) : " ";
    state.atm.entries[k].amount = Money(k + 1);
    state.deposits.entries[k].mark = " ";
    state.deposits.entries[k].amount = Money(1000 + k);
  }
  state.atm.count = 20;
  // The deposit entries hold amounts, yet a count of 0 must keep them off the screen.
  state.deposits.count = 0;
  DrawAtm();
  DrawDeposits();
  for (int r = 4; r <= 23; ++r) {
    EXPECT_EQ(Text(r, 56, 9), Money(r - 3)) << r;
    EXPECT_EQ(Text(r, 69, 9), Blank(9)) << r;
  }
  EXPECT_EQ(Text(23, 66, 1), std::string(1, kClearingMark));
  EXPECT_EQ(Text(24, 56, 9), Blank(9));  // never below row 23

  state.deposits.count = 3;
  DrawDeposits();
  EXPECT_EQ(Text(6, 69, 9), Money(1002));
  EXPECT_EQ(Text(7, 69, 9), Blank(9));
}

TEST_F(ColumnsTest, StoreCellCopiesTheScreenIntoTheFieldItShows) {
  // Row 10 of the right half is entry 40 + 20 + 6 = 66. The ATM and deposit columns have no pages,
  // so this page top does not shift their entries: row 6 is entry 2.
  state.PageTop = 40;
  PrintInCell(10, 39, " 777");
  StoreCell(10, 39);
  EXPECT_EQ(state.checks.entries[66].number.Text(), " 777");

  PrintInCell(5, 25, "    12.50");
  StoreCell(5, 25);
  EXPECT_EQ(state.checks.entries[41].amount.Text(), "    12.50");

  PrintInCell(23, 44, " 1,234.56");
  StoreCell(23, 44);
  EXPECT_EQ(state.checks.entries[79].amount.Text(), " 1,234.56");

  PrintInCell(6, 56, "      .05");
  PrintInCell(23, 69, "99,999.99");
  StoreCell(6, 56);
  StoreCell(23, 69);
  EXPECT_EQ(state.atm.entries[2].amount.Text(), "      .05");
  EXPECT_EQ(state.deposits.entries[19].amount.Text(), "99,999.99");
}

TEST_F(ColumnsTest, StoreCellOfTheOtherChargesWindowByRow) {
  const struct {
    int row;
    std::string State::*field;
  } cases[] = {{7, &State::ServiceCharge},
               {9, &State::MiscellaneousCharge},
               {11, &State::AutomaticWithdrawal},
               {13, &State::PreviousBalance}};
  state.ChargesWindowShown = true;
  // All four cells are stored before the first is compared, so a store that landed in another
  // cell's field would show up.
  for (const auto& c : cases) {
    PrintInCell(c.row, 60, Money(c.row * 100));
    StoreCell(c.row, 60);
  }
  for (const auto& c : cases) {
    EXPECT_EQ(state.*c.field, Money(c.row * 100)) << c.row;
  }
  PrintInCell(8, 60, "    99.99");
  StoreCell(8, 60);  // not a cell of the window
  for (const auto& c : cases) EXPECT_EQ(state.*c.field, Money(c.row * 100)) << c.row;

  // Without the window on the screen, column 60 is part of the main screen: nothing of it
  // becomes a charge.
  state.ChargesWindowShown = false;
  for (const auto& c : cases) {
    PrintInCell(c.row, 60, "    99.99");
    StoreCell(c.row, 60);
    EXPECT_EQ(state.*c.field, Money(c.row * 100)) << c.row;
  }
}

TEST_F(ColumnsTest, StoreCellLeavesMarksAndOtherCellsAlone) {
  const State before = state;
  PrintInCell(4, 18, std::string(1, kClearingMark));
  PrintInCell(4, 66, std::string(1, kClearingMark));
  // Columns 18, 37, 66 and 79 are marks; 30 lies inside the left amount, and a cell counts only by
  // its first column.
  for (int col : {18, 37, 66, 79, 30, 1}) StoreCell(4, col);
  for (int row : {3, 24, 0}) {
    PrintInCell(row, 20, " 123");
    StoreCell(row, 20);
  }
  EXPECT_TRUE(state.checks.entries == before.checks.entries);
  EXPECT_TRUE(state.atm.entries == before.atm.entries);
}

TEST_F(ColumnsTest, StoreCellNeverCopiesNulBytes) {
  // The length is given because the NULs would end a plain C string, and the literal is split
  // because "\012" would be read as one octal escape.
  PrintInCell(4, 20,
              std::string("\0\0"
                          "12",
                          4));
  StoreCell(4, 20);
  EXPECT_EQ(state.checks.entries[0].number.Text(), "  12");
}

}  // namespace
}  // namespace radid
