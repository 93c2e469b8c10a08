/*
 * Drives the other-charges window by key presses and checks what its four cells show, what reaches
 * the global state and what the summary makes of it. A previous balance is put into Checks.dta
 * before the program starts, F7 opens the window, and F9 leads on to the summary with its computed
 * balances. A typed value stays in the cell until the cursor leaves it or a function key is
 * pressed, so a stored value is looked for after such a key. Several tests use a previous balance
 * wider than the nine-column cell, which must survive whole unless it is typed over.
 */
#include "screen/charges_window.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/video_memory.h"
#include "recon/summary.h"
#include "store/state.h"
#include "support/scenario.h"

namespace radid {
namespace {

using testing::ChecksFile;
using testing::Money;
using testing::WriteFile;

const std::string kBlank9(9, ' ');

class OtherCharges : public testing::Scenario {
 protected:
  // The file has no checks in it, so the balances computed later differ from the given one by the
  // other charges alone.
  void StartWithPreviousBalance(const std::string& balance) {
    WriteFile("Checks.dta", ChecksFile(" 101", balance, {}));
    Start();
  }
};

TEST_F(OtherCharges, FirstOpeningShowsLabelsBlankChargesAndThePreviousBalance) {
  StartWithPreviousBalance("   250.00");
  Press("<F7>");
  EXPECT_EQ(state.CurrentMode, Mode::kOtherCharges);
  EXPECT_EQ(Text(7, 25, 32), "Service Charge . . . . . . . . .");
  EXPECT_EQ(Text(9, 25, 32), "Miscellaneous Charge . . . . . .");
  EXPECT_EQ(Text(11, 25, 32), "Automatic Withdrawal . . . . . .");
  EXPECT_EQ(Text(13, 25, 32), "Previous Balance . . . . . . . .");
  EXPECT_EQ(Cell(7, 60), kBlank9);
  EXPECT_EQ(Cell(9, 60), kBlank9);
  EXPECT_EQ(Cell(11, 60), kBlank9);
  EXPECT_EQ(Cell(13, 60), "   250.00");
  EXPECT_EQ(Row(), 7);
  EXPECT_EQ(Col(), 60);
  EXPECT_TRUE(IsCursorAt(7, 60));
  EXPECT_EQ(Chirps(), 0);
}

TEST_F(OtherCharges, NoPreviousBalanceShowsABlankCell) {
  Start();
  Press("<F7>");
  EXPECT_EQ(Cell(13, 60), kBlank9);
}

TEST_F(OtherCharges, TypedChargeIsStoredOnLeavingAndLowersBothBalances) {
  StartWithPreviousBalance("   250.00");
  // Digits come in from the right as cents, so 1, 5, 0 reads 1.50 without a point being typed. The
  // balances then become 250.00 - 1.50 = 248.50.
  Press("<F7>150");
  EXPECT_EQ(Cell(7, 60), "     1.50");
  EXPECT_TRUE(state.ServiceCharge.empty());  // not stored until the cell is left
  Press("<Down>");
  EXPECT_EQ(state.ServiceCharge, "     1.50");
  EXPECT_EQ(Row(), 9);
  Press("<F9>");
  EXPECT_EQ(OtherChargesCounted(), 1);
  EXPECT_EQ(state.CheckbookBalance, "   248.50");
  EXPECT_EQ(state.StatementBalance, "   248.50");
}

TEST_F(OtherCharges, FunctionKeyStoresTheCellJustTyped) {
  Start();
  // The cursor is still in the second cell when F9 is pressed. Unless the key stored the cell
  // first, the summary would miss the 2.75.
  Press("<F7><Down>275<F9>");
  EXPECT_EQ(state.MiscellaneousCharge, "     2.75");
  EXPECT_EQ(OtherChargesCounted(), 1);
  EXPECT_EQ(state.SummaryText[6], "     2.75");
}

// The cells stand in rows 7, 9, 11 and 13, and a move past either end goes on at the other: two
// times Up leads from 7 to 13 and then to 11.
TEST_F(OtherCharges, RowsWrapAround) {
  const struct {
    const char* keys;
    int row;
  } cases[] = {
      {"<Up>", 13},
      {"<Down><Down><Down>", 13},
      {"<Down><Down><Down><Down>", 7},
      {"<Enter><Enter><Enter><Enter>", 7},
      {"<Up><Up>", 11},
      {"<Up><Down>", 7},
  };
  Start();
  for (const auto& c : cases) {
    // Pressed again inside the open window, F7 puts the cursor back in row 7, which is where each
    // case counts from.
    Press("<F7>");
    ResetChirps();
    Press(c.keys);
    EXPECT_EQ(Row(), c.row) << c.keys;
    EXPECT_EQ(Col(), 60) << c.keys;
    EXPECT_TRUE(IsCursorAt(c.row, 60)) << c.keys;
    EXPECT_EQ(Chirps(), 0) << c.keys;
  }
}

TEST_F(OtherCharges, LeavingAnUntouchedBlankCellStoresBlanksThatCountForNothing) {
  Start();
  Press("<F7><Down><F9>");
  // Merely passing through turns the empty charge into nine blanks, so code that reads a charge
  // must treat both as none.
  EXPECT_EQ(state.ServiceCharge, kBlank9);
  EXPECT_EQ(OtherChargesCounted(), 0);
}

TEST_F(OtherCharges, ReopeningShowsTheStoredValues) {
  Start();
  Press("<F7>150<Down>5<F1><F7>");
  EXPECT_EQ(Cell(7, 60), "     1.50");
  EXPECT_EQ(Cell(9, 60), "      .05");
  EXPECT_EQ(Row(), 7);
}

TEST_F(OtherCharges, YAndNDoNothingInTheWindow) {
  Start();
  Press("<F7>15YN");
  EXPECT_EQ(Cell(7, 60), "      .15");
  EXPECT_EQ(Row(), 7);
  EXPECT_EQ(Chirps(), 0);
  // The next digit shows whether the entry is still open: .15 becomes 1.53. Had Y or N ended it,
  // the 3 would have begun a new value.
  Press("3");
  EXPECT_EQ(Cell(7, 60), "     1.53");  // the typed digits were kept
}

// A negative balance is saved bracketed; the cell holds only nine of its characters.
TEST_F(OtherCharges, NegativePreviousBalanceSurvivesOpeningAndLeaving) {
  StartWithPreviousBalance("<    15.00>");
  Press("<F7>");
  EXPECT_EQ(Text(13, 60, 11), "<    15.00>");
  // Up wraps from the first row to the balance and Down wraps back, so the cell is entered and
  // left without typing. Leaving stores its nine characters, and the whole balance must be
  // restored from them.
  Press("<Up><Down><F1>");  // onto the cell, off it again, close the window
  Press("<F9>");
  // In this row the bracket starts in column 55, one to the right of where the computed balances
  // have theirs.
  EXPECT_EQ(Text(18, 55, 11), "<    15.00>");
  EXPECT_EQ(state.StatementBalance, "<    15.00>");
  Press("<F7>");
  EXPECT_EQ(Text(13, 60, 11), "<    15.00>");
}

TEST_F(OtherCharges, TypedPreviousBalanceReplacesANegativeOne) {
  StartWithPreviousBalance("<    15.00>");
  Press("<F7><Up>5000<Down><F9>");
  EXPECT_EQ(state.PreviousBalance, "    50.00");
  // The two blanks at the end show that nothing of the old, wider text is left behind the new
  // amount.
  EXPECT_EQ(Text(18, 55, 11), "    50.00  ");
  EXPECT_EQ(state.StatementBalance, "    50.00");
}

TEST_F(OtherCharges, TypingOverAWideBalanceReplacesAllOfIt) {
  const struct {
    const char* balance;
    const char* keys;
  } cases[] = {
      {"<    15.00>", "5"},
      {"1,234,567.89", "5"},
      {"<1,234,567.89>", "5"},
      {"<    15.00>", "5<BS>"},
  };
  for (const auto& c : cases) {
    StartWithPreviousBalance(c.balance);
    Press("<F7><Up>");
    Press(c.keys);
    const std::string shown = Cell(13, 60);
    // Columns 57 to 70 take in the widest balance of the cases, fourteen characters. After the
    // first key, whatever stood on either side of the nine-column cell must be blank.
    EXPECT_EQ(Text(13, 57, 14), "   " + shown + "  ") << c.balance << " " << c.keys;
    // Each round starts the program anew within one test, so the state of this round is cleared
    // first.
    ResetState();
  }
}

// The cell holds nine characters, so a balance wider than that (negative, or over
// 99,999.99) has no last typed digit to take back: Backspace chirps and the balance stays
// whole, shown and kept; typing a new value replaces it.
TEST_F(OtherCharges, BackspaceOnAWideBalanceChirpsAndKeepsIt) {
  for (const char* balance : {"<    15.00>", "1,234,567.89", "<1,234,567.89>"}) {
    StartWithPreviousBalance(balance);
    Press("<F7><Up>");
    // The row is read before Backspace and serves as the expected text, so the test holds for each
    // width without naming its columns.
    const std::string row = Text(13, 57, 14);
    ResetChirps();
    Press("<BS>");
    EXPECT_EQ(Chirps(), 1) << balance;
    EXPECT_EQ(Text(13, 57, 14), row) << balance;
    // A point starts a new value; Backspace over it gives the balance back, shown whole.
    Press(".");
    EXPECT_EQ(Cell(13, 60), "      .00") << balance;
    Press("<BS>");
    EXPECT_EQ(Text(13, 57, 14), row) << balance;
    // Another Backspace on the restored balance must not harm it either. Down then leaves the
    // cell, and the summary, with no charges or entries, repeats the balance unchanged.
    Press("<BS><Down><F9>");
    EXPECT_EQ(state.PreviousBalance, balance);
    EXPECT_EQ(state.StatementBalance, balance);
    ResetState();
  }
}

TEST_F(OtherCharges, PreviousBalanceOfMoreThanSevenDigitsIsShownWholeAndKept) {
  StartWithPreviousBalance("1,234,567.89");
  Press("<F7>");
  // Twelve characters do not fit from column 60 without touching the frame in 71, so the text
  // starts one column further left.
  EXPECT_EQ(Text(13, 59, 12), "1,234,567.89");  // ends inside the window's frame
  EXPECT_EQ(static_cast<unsigned char>(Text(13, 71, 1)[0]), 219);
  Press("<Up><Enter><F9>");
  EXPECT_EQ(state.PreviousBalance, "1,234,567.89");
  EXPECT_EQ(state.StatementBalance, "1,234,567.89");
}

// Labels and values are drawn in the user's text colours; only the cursor cell stands out.
TEST_F(OtherCharges, WindowIsDrawnInTheUserColours) {
  WriteFile("Checks.dta", ChecksFile(" 101", "   250.00", {}));
  WriteFile("Radid.cfg", "1,14,5,11\r\n");
  Start();
  // The 1.50 is typed, stored and drawn again by the reopened window. Down then moves the cursor
  // to row 9, so row 7 has to be back in normal colours.
  Press("<F7>150<Down><F1><F7><Down>");
  EXPECT_EQ(Cell(7, 60), "     1.50");
  const auto normal = platform::MakeAttribute(14, 1);
  for (int row = 6; row <= 14; ++row) {
    for (int col = 23; col <= 70; ++col) {
      // The cursor covers the full nine columns of its cell, blank or not. Its background is the
      // third number of the settings, and its foreground is the user's plus 16.
      const bool cursor = row == 9 && col >= 60 && col <= 68;
      ASSERT_EQ(Attr(row, col), cursor ? platform::MakeAttribute(14 + 16, 5) : normal)
          << "row " << row << ", column " << col;
    }
  }
}

}  // namespace
}  // namespace radid
