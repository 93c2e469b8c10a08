/*
 * Presses keys through the scenario fixture and checks what the edited cell shows, how often the
 * program chirps and what ends up in the registers. Typing changes the screen alone. The text
 * reaches the registers through CommitCell, called directly here or brought about by keys such as
 * Up, Left and Enter. All tests work on the global `state`, so a test that needs other data writes
 * its files, calls ResetState and then Start, in that order. The last fixture skips the keyboard,
 * fills `state` by hand and calls NumberNextCheck directly.
 */
#include "edit/typing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/headless.h"
#include "platform/machine.h"
#include "screen/primitives.h"
#include "store/state.h"
#include "support/key_names.h"
#include "support/register_counts.h"
#include "support/scenario.h"

namespace radid {
namespace {

using testing::ChecksFile;
using testing::Money;
using testing::WriteFile;

// One scripted run in one cell. ParseKeys splits the script, so <BS> is one key, and `shown` needs
// exactly one text per key; a refused key still has its entry, repeating the text before it.
struct TypingCase {
  const char* what;
  int row, col;  // where the typing happens
  const char* keys;
  std::vector<std::string> shown;  // the cell after each key
  // Total over the whole script, not per key.
  int chirps;
};

// Two checks (101 for 12.50, 102 for 3.00) and one ATM withdrawal of 1.00; the program
// starts with the cursor on the amount of the next-check slot, row 6, number " 103".
class TypingTest : public testing::Scenario {
 protected:
  // The files have to exist before Start, which fills the registers from them: two checks, one ATM
  // item, no deposits. ExpectTyped calls this again between cases, which also puts back files that
  // a case may have changed.
  void SetUp() override {
    WriteFile("Checks.dta", ChecksFile(" 103", "", {{" 101", Money(1250)}, {" 102", Money(300)}}));
    WriteFile("Atm.dta", testing::AmountsFile(1));
    WriteFile("Dep.dta", "");
    Start();
  }
  // Presses each key of the script alone and records what the cursor cell shows after it.
  std::vector<std::string> Shown(std::string_view script) {
    std::vector<std::string> out;
    for (const auto& key : testing::ParseKeys(script)) {
      Press(key);
      // The position is asked for after the key, so a key that moves the cursor records the cell
      // it arrives at. The script "12<Up>3" depends on this.
      out.push_back(Cell(Row(), Col()));
    }
    return out;
  }
  // Starts afresh, types the case's keys where it says and checks what each key showed and
  // how often the program chirped. Typing changes only the screen; the registers wait for
  // the commit. Returns the state from before the typing for further checks.
  State ExpectTyped(const TypingCase& c) {
    SCOPED_TRACE(c.what);
    // Both steps are needed: without the reset, digits typed in the previous case would still be
    // pending; without SetUp there would be no files loaded and no cursor.
    ResetState();
    SetUp();
    Put(c.row, c.col);
    // Done after Put, so that only the keys of the script are counted.
    ResetChirps();
    // A full copy, because `state` itself is what the keys work on.
    const State before = state;
    EXPECT_EQ(Shown(c.keys), c.shown);
    EXPECT_EQ(Chirps(), c.chirps);
    EXPECT_TRUE(state.checks.entries == before.checks.entries);
    EXPECT_TRUE(state.atm.entries == before.atm.entries);
    return before;
  }
};

// Without a point the digits are read as cents and shown right-aligned in nine characters: 1, 2, 3
// give .01, .12, 1.23. Seven digits fill the cell as 12,345.67, so an eighth chirps and changes
// nothing. Backspace takes the digits of a stored amount, 1250 to 125, and a following 7 makes
// 1257, or 12.57. A digit typed first replaces the stored amount instead. A letter drops the
// digits but leaves the text, so after "12A" the cell still shows .12 and 3 then gives .03.
TEST_F(TypingTest, SequencesShowTheirTexts) {
  const TypingCase cases[] = {
      {"seven digits, the eighth refused",
       6,
       25,
       "12345678",
       {"      .01", "      .12", "     1.23", "    12.34", "   123.45", " 1,234.56", "12,345.67",
        "12,345.67"},
       1},
      {"zero zero one", 6, 25, "001", {"      .00", "      .00", "      .01"}, 0},
      {"zero five seven", 6, 25, "057", {"      .00", "      .05", "      .57"}, 0},
      {"leading zero dropped at three digits",
       6,
       25,
       "0123",
       {"      .00", "      .01", "      .12", "     1.23"},
       0},
      {"backspace down to .00 and no further",
       6,
       25,
       "123<BS><BS><BS><BS>",
       {"      .01", "      .12", "     1.23", "      .12", "      .01", "      .00", "      .00"},
       0},
      {"backspace starts from a stored amount, digits extend it",
       4,
       25,
       "<BS>7<BS><BS>",
       {"     1.25", "    12.57", "     1.25", "      .12"},
       0},
      {"a digit replaces a stored amount", 5, 25, "4", {"      .04"}, 0},
      {"backspace on the number 101",
       4,
       20,
       "<BS><BS><BS><BS>",
       {"  10", "   1", "    ", "    "},
       1},
      {"four digits of a number, the fifth refused",
       6,
       20,
       "12345",
       {"   1", "  12", " 123", "1234", "1234"},
       1},
      {"Y and N keep the digits typed so far",
       6,
       25,
       "12YN3",
       {"      .01", "      .12", "      .12", "      .12", "     1.23"},
       0},
      {"a letter empties the digits typed so far",
       6,
       25,
       "12A3",
       {"      .01", "      .12", "      .12", "      .03"},
       0},
      {"a minus and a space too",
       6,
       25,
       "1-2 3",
       {"      .01", "      .01", "      .02", "      .02", "      .03"},
       0},
      {"ATM amounts type alike", 4, 56, "<BS>5", {"      .10", "     1.05"}, 0},
      {"the other-charges cells type alike", 7, 60, "25", {"      .02", "      .25"}, 0},
      {"deposit amounts type alike",
       4,
       69,
       "1234",
       {"      .01", "      .12", "     1.23", "    12.34"},
       0},
      {"backspace in a blank amount cell", 5, 56, "<BS>", {"         "}, 1},
  };
  // On top of what ExpectTyped checks, typing must not move the cursor, raise a count or touch the
  // service charge.
  for (const auto& c : cases) {
    const State before = ExpectTyped(c);
    SCOPED_TRACE(c.what);
    EXPECT_TRUE(IsCursorAt(c.row, c.col));
    EXPECT_EQ(testing::RegisterCounts(), testing::RegisterCounts(before));
    EXPECT_EQ(state.ServiceCharge, before.ServiceCharge);
  }
}

// Digits are taken as cents until a point arrives and turns them into whole units: "12" shows .12,
// the point makes it 12.00, and 5 is then tenths, 12.50. Five whole digits still fit, as
// 12,345.00. Six would need ten characters, so the point is refused and 1,234.56 stays. Backspace
// undoes in reverse: first the cents, then the point, which brings back .12, then a digit.
TEST_F(TypingTest, TheDecimalPointEndsTheWholeUnits) {
  const TypingCase cases[] = {
      {"one point five", 6, 25, "12.5", {"      .01", "      .12", "    12.00", "    12.50"}, 0},
      {"two digits of cents",
       6,
       25,
       "12.50",
       {"      .01", "      .12", "    12.00", "    12.50", "    12.50"},
       0},
      {"a point first", 6, 25, ".5", {"      .00", "      .50"}, 0},
      {"a zero before the point",
       6,
       25,
       "0.05",
       {"      .00", "      .00", "      .00", "      .05"},
       0},
      {"a third digit of cents is refused",
       6,
       25,
       "1.234",
       {"      .01", "     1.00", "     1.20", "     1.23", "     1.23"},
       1},
      {"a second point is refused",
       6,
       25,
       "1.2.",
       {"      .01", "     1.00", "     1.20", "     1.20"},
       1},
      {"separators are passed over",
       6,
       25,
       "1,234.56",
       {"      .01", "      .01", "      .12", "     1.23", "    12.34", " 1,234.00", " 1,234.50",
        " 1,234.56"},
       0},
      {"five whole digits and a point",
       6,
       25,
       "12345.6",
       {"      .01", "      .12", "     1.23", "    12.34", "   123.45", "12,345.00", "12,345.60"},
       0},
      {"six whole digits do not fit",
       6,
       25,
       "123456.",
       {"      .01", "      .12", "     1.23", "    12.34", "   123.45", " 1,234.56", " 1,234.56"},
       1},
      {"backspace takes back the cents, then the point",
       6,
       25,
       "12.5<BS><BS><BS>",
       {"      .01", "      .12", "    12.00", "    12.50", "    12.00", "      .12", "      .01"},
       0},
      {"digits typed after the point is taken back",
       6,
       25,
       "1.<BS>2",
       {"      .01", "     1.00", "      .01", "      .12"},
       0},
      {"a point on a stored amount starts from nothing",
       4,
       25,
       ".<BS>7",
       {"      .00", Money(1250), "      .07"},
       0},
      {"a point replaces a stored amount",
       4,
       25,
       ".75",
       {"      .00", "      .70", "      .75"},
       0},
      {"ATM amounts take the point",
       4,
       56,
       "5.25",
       {"      .05", "     5.00", "     5.20", "     5.25"},
       0},
      {"the other-charges cells take it", 7, 60, "1.5", {"      .01", "     1.00", "     1.50"}, 0},
      {"a check number refuses the point", 6, 20, "1.2", {"   1", "   1", "  12"}, 1},
      {"a separator in a check number empties it, as before",
       6,
       20,
       "1,2",
       {"   1", "   1", "   2"},
       0},
      {"no point past the register's end", 6, 56, ".", {"         "}, 1},
      {"no point in a mark cell", 4, 66, ".", {" "}, 1},
  };
  for (const auto& c : cases) ExpectTyped(c);
}

// Enter stores the nine characters of the cell, separator and padding included, and raises the
// count from the two loaded checks to three.
TEST_F(TypingTest, AnAmountTypedWithAPointIsStoredAsShown) {
  Press("1,234.5<Enter>");
  EXPECT_EQ(state.checks.count, 3);
  EXPECT_EQ(state.checks.entries[2].amount.Text(), " 1,234.50");
  // The next cell starts afresh: no point carries over.
  Press("25");
  EXPECT_EQ(Cell(Row(), Col()), "      .25");
}

// The edited cell is painted over its full width, nine characters for an amount and four for a
// check number, even where it holds only padding. Adding 16 to the foreground asks for the
// blinking variant of that colour.
TEST_F(TypingTest, EditedCellBlinksInTheCursorColours) {
  const struct { int row, col, width; } cells[] = {{6, 25, 9}, {6, 20, 4}, {5, 56, 9}};
  const auto& c = state.Colours;
  for (const auto& cell : cells) {
    Put(cell.row, cell.col);
    Press("12");
    for (int x = cell.col; x < cell.col + cell.width; ++x) {
      EXPECT_EQ(Attr(cell.row, x), platform::MakeAttribute(c.foreground + 16, c.cursor))
          << cell.col << " at " << x;
    }
    // Nothing beside the cell takes the cursor colours.
    EXPECT_EQ(Attr(cell.row, cell.col + cell.width),
              platform::MakeAttribute(c.foreground, c.background))
        << cell.col;
    // The drawing attribute has to be back to the normal colours after the key, or later output
    // would be printed in the cursor's.
    EXPECT_EQ(platform::Video().CurrentAttribute(),
              platform::MakeAttribute(c.foreground, c.background));
  }
}

TEST_F(TypingTest, ArrivingByAMoveADigitReplacesTheStoredAmount) {
  // Up commits the typed amount and leaves for check 102 (3.00): its value is replaced,
  // not extended, by the next digit.
  EXPECT_EQ(Shown("12<Up>3"),
            (std::vector<std::string>{"      .01", "      .12", Money(300), "      .03"}));
  // On the first page the left half holds entry row - 4, so row 6 is entry 2 and row 5 is entry 1.
  EXPECT_EQ(state.checks.entries[2].amount.Text(), Money(12));
  EXPECT_EQ(state.checks.entries[1].amount.Text(), Money(300));  // not committed yet
}

// Both the digit and the Backspace are refused, which makes two chirps per cell. The text around
// the cell is taken before the keys, to show that a refused key does not spill into the cells
// beside it.
TEST_F(TypingTest, MarkCellsRefuseDigitsAndBackspace) {
  for (int col : {18, 37, 66, 79}) {
    Put(4, col);
    ResetChirps();
    const std::string neighbours = Text(4, col - 9, 20);
    Press("5<BS>");
    EXPECT_EQ(Chirps(), 2) << col;
    EXPECT_EQ(Text(4, col - 9, 20), neighbours) << col;
  }
}

TEST_F(TypingTest, AmountCellsPastTheNextFreeEntryRefuseDigits) {
  Put(5, 56);  // the ATM register holds one item: row 5 is the next free entry
  Press("1");
  EXPECT_EQ(Chirps(), 0);
  // Row 6 is entry 2 while the count is 1, so an amount there would leave entry 1 empty; the digit
  // is refused.
  Put(6, 56);
  ResetChirps();
  Press("1");
  EXPECT_EQ(Chirps(), 1);
  EXPECT_EQ(Cell(6, 56), std::string(9, ' '));
}

TEST_F(TypingTest, CommitCountsOnlyEntriesThatBecomeItems) {
  // Into the next-check slot: a new check.
  Press("250");
  CommitCell(6, 25);
  EXPECT_EQ(state.checks.count, 3);
  EXPECT_EQ(state.checks.entries[2].amount.Text(), Money(250));
  // Entry 2 now lies below the count of 3, so this commit stores into an existing item and counts
  // nothing.
  CommitCell(6, 25);  // the same text again
  EXPECT_EQ(state.checks.count, 3);

  // An item reduced to .00 stays one item, also when a new amount arrives.
  Put(4, 25);
  // 12.50 has four digits, so four Backspaces are needed: 1.25, .12, .01, .00. The result is an
  // amount of zero, not a blank cell, and so the entry remains an item.
  Press("<BS><BS><BS><BS>");
  EXPECT_EQ(Cell(4, 25), "      .00");
  CommitCell(4, 25);
  EXPECT_EQ(state.checks.entries[0].amount.Text(), "      .00");
  Put(4, 25);
  Press("9");
  CommitCell(4, 25);
  EXPECT_EQ(state.checks.entries[0].amount.Text(), Money(9));
  EXPECT_EQ(state.checks.count, 3);
}

TEST_F(TypingTest, CommitRaisesTheCountOfItsOwnRegisterOnly) {
  const struct {
    int row, col;
    Register reg;
  } cases[] = {{6, 25, Register::kChecks},
               {5, 56, Register::kAtm},
               {4, 69, Register::kDeposits}};  // the entry after each last item
  for (const auto& c : cases) {
    SCOPED_TRACE(c.col);
    ResetState();
    SetUp();
    Put(c.row, c.col);
    // After SetUp the counts are 2 checks, 1 ATM item and 0 deposits.
    const auto before = testing::RegisterCounts();
    Press("705");
    CommitCell(c.row, c.col);
    auto expected = before;
    // The whole set of counts is compared afterwards, so a commit that raised another register's
    // count as well would fail here.
    ++expected[IndexOf(c.reg)];
    EXPECT_EQ(testing::RegisterCounts(), expected);
    // Rows 6, 5 and 4 give entries 2, 1 and 0, each equal to the count of its register before the
    // commit.
    const int k = c.row - 4;
    const std::string stored = AmountOf(c.reg, k).Text();
    EXPECT_EQ(stored, Money(705));
    CommitCell(c.row, c.col);  // the same text again
    EXPECT_EQ(testing::RegisterCounts(), expected);
  }
}

// With 20 items the register is full, and row 23 shows its last entry, 23 - 4 = 19. The new amount
// replaces that entry's and the count stays at 20.
TEST_F(TypingTest, FullRegisterStoresTheAmountWithoutCounting) {
  WriteFile("Atm.dta", testing::AmountsFile(20));
  // Start is called here rather than SetUp, which would write Atm.dta again with a single item.
  ResetState();
  Start();
  Put(23, 56);
  Press("9");
  CommitCell(23, 56);
  EXPECT_EQ(state.atm.count, 20);
  EXPECT_EQ(state.atm.entries[19].amount.Text(), Money(9));
}

TEST_F(TypingTest, ACheckTypedWhereTheLastOneWasDeletedLeavesTheNextNumber) {
  // Delete the last check (102), then type a new one in its place and leave it by Left,
  // a move that proposes no number: the slot after it must still be numbered.
  Press("<Up><Del>5<Left>");
  // The delete lowers the count to 1 and the new check brings it back to 2, so the slot that needs
  // a number is entry 2.
  ASSERT_EQ(state.checks.count, 2);
  EXPECT_EQ(state.checks.entries[1].amount.Text(), Money(5));
  EXPECT_EQ(state.checks.entries[2].number.Text(), " 103");
  // Esc and Y leave the program, which writes the files. The first line of Checks.dta is the
  // quoted next check number; the text is cut at the carriage return to compare that line alone.
  Press("<Esc>Y");
  const std::string file = testing::ReadFile("Checks.dta");
  EXPECT_EQ(file.substr(0, file.find('\r')), "\" 103\"");
}

// A page half has 20 rows, 4 to 23, so with 25 checks the slot is entry 25, in the right half at
// row 4 + (25 - 20) = 9. Its amount is at column 44 and its number at column 39.
TEST_F(TypingTest, RightHalfCellsTypeAlike) {
  WriteFile("Checks.dta", testing::NumberedChecks(25));
  ResetState();
  Start();
  ASSERT_TRUE(IsCursorAt(9, 44));  // the slot of check 126
  ResetChirps();
  Press("1234");
  EXPECT_EQ(Cell(9, 44), Money(1234));
  Put(9, 39);
  Press("<BS>");
  EXPECT_EQ(Cell(9, 39), "  12");
  Put(10, 44);  // past the slot: no amount is taken there
  Press("7");
  EXPECT_EQ(Cell(10, 44), std::string(9, ' '));
  // Chirps were last reset before "1234", so this also shows that the amount and the Backspace in
  // the number were accepted.
  EXPECT_EQ(Chirps(), 1);
}

TEST_F(TypingTest, CommitLeavesBlankAndMarkCellsAlone) {
  const State before = state;
  CommitCell(6, 25);  // blank
  // Printing straight into the cell gets round the keyboard, which refuses digits in mark cells;
  // the commit itself must ignore what stands there.
  PrintInCell(4, 18, std::string(1, kClearingMark));
  CommitCell(4, 18);
  PrintInCell(6, 66, "7");
  CommitCell(6, 66);
  EXPECT_TRUE(state.checks.entries == before.checks.entries);
  EXPECT_TRUE(state.atm.entries == before.atm.entries);
  EXPECT_EQ(testing::RegisterCounts(), testing::RegisterCounts(before));
}

TEST_F(TypingTest, CommitStoresNumbersAndOtherCharges) {
  Put(5, 20);
  Press("77");
  CommitCell(5, 20);
  // Numbers are kept as four characters, right-aligned. Changing the number of an existing check
  // leaves the count alone.
  EXPECT_EQ(state.checks.entries[1].number.Text(), "  77");
  EXPECT_EQ(state.checks.count, 2);
  state.ChargesWindowShown = true;
  Put(9, 60);
  Press("1234");
  CommitCell(9, 60);
  EXPECT_EQ(state.MiscellaneousCharge, "    12.34");
}

TEST_F(TypingTest, CommitIntoAnAtmEntryTwoPastTheEndStoresNothing) {
  // The keyboard refuses digits in this cell, so the text is printed to reach the commit's own
  // check. Entry 1 is the next free one; entry 2 must stay unassigned.
  PrintInCell(6, 56, Money(500));  // as if typed: the entry after the next free one
  CommitCell(6, 56);
  EXPECT_EQ(state.atm.count, 1);
  EXPECT_TRUE(state.atm.entries[2].amount.Unassigned());
}

TEST_F(TypingTest, NewLastCheckLeavesANumberedSlotBehind) {
  // A check committed by a move that proposes no number (Left) still leaves the next slot
  // with a number, so no NUL bytes ever reach line 1 of the checks file.
  Press("5<Left>");
  EXPECT_EQ(state.checks.count, 3);
  EXPECT_EQ(state.checks.entries[3].number.Text(), " 104");
}

TEST_F(TypingTest, EnterGoesToTheEnterLogicAndEmptiesTheDigits) {
  Press("12<Enter>");
  // Digits left behind would be extended by the next key, in whatever cell the cursor had moved
  // to.
  EXPECT_EQ(state.Typed.digits, "");
  EXPECT_TRUE(IsCursorAt(Row(), Col()));
  EXPECT_EQ(state.checks.entries[2].amount.Text(), Money(12));
}

TEST_F(TypingTest, NoCursorCellTakesNoKeys) {
  // The cell is repainted while its position is still known. Column 0 then means that there is no
  // cursor cell, and keys are ignored without a chirp rather than refused with one.
  RepaintCell(state.CursorRow, state.CursorCol);
  state.CursorCol = 0;
  const std::string screen = Screen();
  Press("12<BS>Y");
  EXPECT_EQ(Screen(), screen);
  EXPECT_EQ(Chirps(), 0);
}

class NumberNextCheckTest : public testing::Scenario {};

// A page has 40 entries, so the cursor's check is page_top + row - 4, plus 20 in the right half.
// Page top 40, row 10, column 44 gives 40 + 6 + 20 = 66, and the proposal goes to entry 67. It is
// returned and also written into that entry, even when it is four blanks because the number after
// 9999 has five digits.
TEST_F(NumberNextCheckTest, ProposesFromTheCursorsCheck) {
  const struct {
    const char* what;
    int page_top, row, col;
    const char* number;  // of the cursor's check
    const char* next;    // of the following entry before the call ("" never assigned)
    const char* result;
    int next_index;
  } cases[] = {
      {"the next number", 0, 4, 25, " 101", "", " 102", 1},
      {"an existing number stays", 0, 4, 25, " 101", " 555", " 555", 1},
      {"blanks count as no number", 0, 6, 25, "  12", "    ", "  13", 3},
      {"199 is followed by 200", 40, 10, 44, " 199", "", " 200", 67},
      {"row 23 of the left half numbers row 4 of the right", 0, 23, 25, "  41", "", "  42", 20},
      {"row 23 of the right half numbers the next page", 80, 23, 44, "1000", "", "1001", 120},
      {"five digits do not fit: no proposal", 0, 4, 25, "9999", "", "    ", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ResetState();
    state.PageTop = c.page_top;
    state.checks.entries[c.next_index - 1].number = c.number;
    // Skipped for "", so that the entry stays never assigned instead of holding an empty text.
    if (*c.next) state.checks.entries[c.next_index].number = c.next;
    EXPECT_EQ(NumberNextCheck(c.row, c.col), c.result);
    EXPECT_EQ(state.checks.entries[c.next_index].number.Text(), c.result);
  }
}

// Page top 160, row 23, right half is entry 160 + 19 + 20 = 199, the last one. The result is then
// an empty string, unlike the four blanks for a number that does not fit, and no entry is written.
TEST_F(NumberNextCheckTest, LastEntryAndOtherColumnsProposeNothing) {
  state.PageTop = 160;
  state.checks.entries[199].number = " 500";
  const State before = state;
  EXPECT_EQ(NumberNextCheck(23, 44), "");  // entry 199 has no next entry
  for (int col : {18, 20, 37, 39, 56, 60, 69}) EXPECT_EQ(NumberNextCheck(10, col), "") << col;
  EXPECT_TRUE(state.checks.entries == before.checks.entries);
}

}  // namespace
}  // namespace radid
