/*
 * Checks how radid holds text in fixed-width fields, reads numbers out of it, and converts between
 * register entries and screen positions. A field keeps "never assigned" apart from "blank", and
 * the tests for fields and for the reset both rely on that difference. EntryIndexAt depends on the
 * page top in the global state, so the test that changes it calls ResetState before and after, to
 * leave nothing behind for later tests.
 */
#include "store/field.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "store/state.h"
#include "store/text_value.h"

namespace radid {
namespace {

TEST(Field, StartsAsNulBytesAndPadsOrCutsOnAssignment) {
  Field<4> f;
  EXPECT_TRUE(f.Unassigned());
  EXPECT_EQ(f.Text(), std::string(4, '\0'));
  f = "12345";
  EXPECT_EQ(f.Text(), "1234");
  f = "12";
  EXPECT_EQ(f.Text(), "12  ");
  // Assigning an empty text fills the field with spaces, not nul bytes, so a blank field still
  // counts as assigned.
  f = "";
  EXPECT_EQ(f.Text(), "    ");
  EXPECT_FALSE(f.Unassigned());
}

TEST(Field, AssignmentTable) {
  struct Case {
    // A std::string and not a char pointer, because one row has a nul byte in the middle that must
    // count as an ordinary character.
    std::string text;
    std::string four;
    std::string nine;
  } cases[] = {
      {"", "    ", "         "},
      {"12", "12  ", "12       "},
      {"1234", "1234", "1234     "},
      {"12345", "1234", "12345    "},
      {"123456789012", "1234", "123456789"},
      {" 100", " 100", " 100     "},
      {std::string("a\0b", 3), std::string("a\0b ", 4), std::string("a\0b      ", 9)},
  };
  for (const auto& c : cases) {
    // The four-wide field goes through the constructor and the nine-wide one through assignment,
    // so both ways in must pad and cut alike.
    EXPECT_EQ(Field<4>(c.text).Text(), c.four) << c.text;
    Field<9> nine;
    nine = c.text;
    EXPECT_EQ(nine.Text(), c.nine) << c.text;
  }
}

TEST(Field, ReadsOutsideTheFieldGiveNul) {
  const Field<4> f(" 101");
  EXPECT_EQ(f[0], ' ');
  EXPECT_EQ(f[3], '1');
  EXPECT_EQ(f[4], '\0');
  EXPECT_EQ(f[-1], '\0');
  EXPECT_TRUE(Field<1>().Unassigned());
  EXPECT_FALSE(Field<1>(std::string(1, kClearingMark)).Unassigned());
  EXPECT_EQ(Field<4>("12"), Field<4>("12  "));
  // Four nul bytes against four spaces: an untouched field is not equal to a blank one.
  EXPECT_FALSE(Field<4>() == Field<4>(""));
}

TEST(TextValue, ReadsTheNumberInFront) {
  struct Case {
    std::string text;
    // Spaces are skipped even between digits, so "1 2 3" gives 123, while any other character that
    // does not fit ends the number: "1,234.56" gives 1 because of its comma, and "1e5" gives 1. A
    // tab is not skipped, and a text with no number in front gives 0.
    double value;
  } cases[] = {
      {" 100", 100},      {"1,234.56", 1},      {"", 0},
      {"<    15.00>", 0}, {"   12.50", 12.5},   {"-5", -5},
      {"1 2 3", 123},     {"abc", 0},           {"  .05", 0.05},
      {"12x3", 12},       {"   ", 0},           {"+7", 7},
      {"1.2.3", 1.2},     {"- 5", -5},          {"+-5", 0},
      {"12,345.67", 12},  {"    12.34", 12.34}, {"0.29", 0.29},
      {"  9,999.99", 9},  {"\t5", 0},           {std::string(4, '\0'), 0},
      {"007", 7},         {"1e5", 1},           {".", 0},
  };
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(TextValue(c.text), c.value) << c.text;
}

TEST(TextValue, EveryTwoDecimalAmountIsTheNearestDouble) {
  // Amounts are read back from their text; taking cents from the value relies on it
  // being the double nearest to the decimal text.
  for (int cents = 0; cents <= 9999999; cents += 997) {
    // The step of 997 shares no factor with 100, so every ending from .00 to .99 comes up; the
    // second round, for instance, reads "9.97".
    char text[16];
    std::snprintf(text, sizeof text, "%d.%02d", cents / 100, cents % 100);
    // Compared exactly, since EXPECT_DOUBLE_EQ would let a value through that is a few steps away
    // from the nearest double.
    ASSERT_EQ(TextValue(text), std::strtod(text, nullptr)) << text;
  }
  // The value is far below the smallest double, so zero is the correct result.
  EXPECT_EQ(TextValue("0." + std::string(400, '0') + "1"), 0) << "a long fraction ends";
  EXPECT_GT(TextValue(std::string(400, '9')), 1e300) << "a long number stays a number";
}

TEST(Positions, EntryIndexAndScreenPositionAgree) {
  for (int k = 0; k < kCheckCapacity; ++k) {
    const CheckPosition p = CheckPositionOf(k);
    EXPECT_EQ(CheckIndexAt(p.page_top, p.row, p.right_half ? 44 : 25), k);
  }
  // Column 39 is in the right half, so the index is page top 40, plus 20 for the left half, plus
  // row 10 less the first row 4: 66.
  EXPECT_EQ(CheckIndexAt(40, 10, 39), 66);
  EXPECT_EQ(CheckIndexAt(0, 4, 18), 0);
  struct Case {
    int k, page_top;
    bool right;
    int row;
  } cases[] = {{0, 0, false, 4},   {19, 0, false, 23}, {20, 0, true, 4},     {39, 0, true, 23},
               {40, 40, false, 4}, {66, 40, true, 10}, {160, 160, false, 4}, {199, 160, true, 23}};
  for (const auto& c : cases) {
    const CheckPosition p = CheckPositionOf(c.k);
    EXPECT_EQ(p.page_top, c.page_top) << c.k;
    EXPECT_EQ(p.right_half, c.right) << c.k;
    EXPECT_EQ(p.row, c.row) << c.k;
  }
}

TEST(Positions, EveryCellMapsIntoItsRegisterOrNowhere) {
  ResetState();
  // The page top moves the checks only: row 23 is entry 160 + 19 = 179 in the left half and 199 in
  // the right, while the same row is still entry 19 for ATM and deposits.
  state.PageTop = 160;
  struct Case {
    int row, col;
    std::optional<Register> reg;
    int index;
  } cases[] = {
      {4, 18, Register::kChecks, 160},  {4, 20, Register::kChecks, 160},
      {23, 25, Register::kChecks, 179}, {4, 37, Register::kChecks, 180},
      {23, 39, Register::kChecks, 199}, {23, 44, Register::kChecks, 199},
      {4, 56, Register::kAtm, 0},       {23, 66, Register::kAtm, 19},
      {4, 69, Register::kDeposits, 0},  {23, 79, Register::kDeposits, 19},
      {7, 60, std::nullopt, -1},        {3, 25, Register::kChecks, -1},
      {24, 56, Register::kAtm, -1},     {10, 0, std::nullopt, -1},
      {10, 30, std::nullopt, -1},
  };
  for (const auto& c : cases) {
    // The register depends on the column alone, so rows 3 and 24, just outside the list, still
    // name one although their index is -1.
    EXPECT_EQ(layout::RegisterAt(c.col), c.reg) << c.row << "," << c.col;
    EXPECT_EQ(EntryIndexAt(c.row, c.col), c.index) << c.row << "," << c.col;
  }
  state.PageTop = 200;  // never a page top; still no index outside the register
  EXPECT_EQ(EntryIndexAt(4, 25), -1);
  ResetState();
}

TEST(State, ResetGivesTheDefaults) {
  // Changes a bit of everything first: a count, an entry, a colour, a text and the record of shown
  // and covered cells. A reset that forgets one of them then fails below.
  state.checks.count = 5;
  state.checks.entries[3].number = "  12";
  state.Colours.border = 4;
  state.NextCheckNumber = "x";
  ShowText(5, 20, "  77");
  CoverCells(18, 70, 10, 14);
  ResetState();
  EXPECT_EQ(state.Colours, (ColourSettings{7, 0, 3, 11}));
  EXPECT_EQ(state.CursorRow, 4);
  EXPECT_EQ(state.CursorCol, 25);
  EXPECT_EQ(state.CurrentMode, Mode::kCheckEntry);
  EXPECT_EQ(state.PageTop, 0);
  EXPECT_EQ(state.checks.count, 0);
  // Entries have to go back to unassigned, not to blank; lowering the count alone would leave the
  // old number in place.
  EXPECT_TRUE(state.checks.entries[3].number.Unassigned());
  EXPECT_TRUE(state.atm.entries[19].amount.Unassigned());
  EXPECT_EQ(state.NextCheckNumber, "");
  EXPECT_EQ(state.Shown, ShownCells{}) << "no cell shows a text of its own, none is covered";
}

}  // namespace
}  // namespace radid
