#include "shell/function_keys.h"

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

constexpr int kF1 = 59, kF8 = 66, kF9 = 67;

class FunctionKeyTest : public testing::Scenario {
 protected:
  // The top-left corner of a pop-up box drawn at (top, left).
  bool BoxAt(int top, int left) const { return Text(top, left + 1, 2) == "\xDC\xDC"; }
  const CheckEntry& Check(int k) const { return state.checks.entries[k]; }
  // The screen's text, a never-assigned field's NULs shown as the blanks they look like.
  std::string Shown() const {
    std::string s = Screen();
    for (char& ch : s) {
      if (ch == '\0') ch = ' ';
    }
    return s;
  }
  // Every cell's colour attribute, row by row.
};

TEST_F(FunctionKeyTest, F1OnAPageBeforeTheLastGoesToItsFirstRow) {
  Open(100);  // the last page is page 3
  Press("<Home><PgUp><F4>");
  ASSERT_EQ(state.PageTop, 40);
  Press("<F1>");
  EXPECT_EQ(state.PageTop, 40);
  EXPECT_EQ(state.CurrentMode, Mode::kCheckEntry);
  ExpectCursor(4, 25);
}

TEST_F(FunctionKeyTest, F1OnTheLastPageGoesToTheNextCheckSlot) {
  const struct {
    int checks, row, col;
    const char* number;
    int number_row, number_col;
  } cases[] = {{45, 9, 25, " 146", 9, 20},
               {60, 4, 44, " 161", 4, 39},
               {75, 19, 44, " 176", 19, 39},
               {200, 23, 44, nullptr, 0, 0}};
  for (const auto& c : cases) {
    Open(c.checks);
    Press("<F4>");
    if (c.number) PrintInCell(c.number_row, c.number_col, "    ");  // the proposal is shown again
    Press("<F1>");
    ExpectCursor(c.row, c.col);
    if (c.number) {
      EXPECT_EQ(Cell(c.number_row, c.number_col), c.number) << c.checks << " checks";
    }
    EXPECT_EQ(Chirps(), 0);
  }
}

TEST_F(FunctionKeyTest, F2AndF3GoBelowTheLastItemOrToTheLastOfAFullRegister) {
  const struct {
    const char* key;
    int atm, deposits, row, col, mode;
  } cases[] = {{"<F2>", 0, 5, 4, 56, 60}, {"<F2>", 7, 5, 11, 56, 60}, {"<F2>", 20, 5, 23, 56, 60},
               {"<F3>", 5, 0, 4, 69, 61}, {"<F3>", 5, 7, 11, 69, 61}, {"<F3>", 5, 20, 23, 69, 61}};
  for (const auto& c : cases) {
    Open(3, c.atm, c.deposits);
    Press(c.key);
    EXPECT_EQ(state.CurrentMode, ModeOfKey(c.mode));
    ExpectCursor(c.row, c.col);
  }
}

TEST_F(FunctionKeyTest, StatementModesStartAtTheTopOfTheirMarkColumn) {
  const struct {
    const char* key;
    int col, mode;
  } cases[] = {{"<F4>", 18, 62}, {"<F5>", 66, 63}, {"<F6>", 79, 64}};
  for (const auto& c : cases) {
    Open(45, 3, 3);
    Press(c.key);
    EXPECT_EQ(state.CurrentMode, ModeOfKey(c.mode));
    ExpectCursor(4, c.col);
  }
}

// F4, F5 and F6 take the cursor away from its cell: what the cell shows is stored first, as
// every other key that moves the cursor stores it.
TEST_F(FunctionKeyTest, StatementModesCommitTheCursorCell) {
  const struct {
    const char* name;
    int row, col;
    const char* typed;
    const char* shown;  // the cell afterwards, and what its field holds
    Register reg;
    int entry, count;  // the register's count afterwards (30 checks, 5 ATM, 5 deposits)
  } cells[] = {
      {"check amount, left half", 6, 25, "999", "     9.99", Register::kChecks, 2, 30},
      {"check amount, right half", 8, 44, "999", "     9.99", Register::kChecks, 24, 30},
      {"check amount of the next-check slot", 14, 44, "999", "     9.99", Register::kChecks, 30,
       31},
      {"check number, left half", 5, 20, "77", "  77", Register::kChecks, 1, 30},
      {"check number, right half", 6, 39, "77", "  77", Register::kChecks, 22, 30},
      {"ATM amount", 6, 56, "999", "     9.99", Register::kAtm, 2, 5},
      {"ATM amount below the last", 9, 56, "999", "     9.99", Register::kAtm, 5, 6},
      {"deposit amount", 6, 69, "999", "     9.99", Register::kDeposits, 2, 5},
      {"deposit amount below the last", 9, 69, "999", "     9.99", Register::kDeposits, 5, 6},
  };
  for (const char* key : {"<F4>", "<F5>", "<F6>"}) {
    for (const auto& c : cells) {
      SCOPED_TRACE(std::string(key) + " " + c.name);
      Open(30, 5, 5);
      Put(c.row, c.col, c.reg == Register::kChecks ? kF1 : (c.reg == Register::kAtm ? 60 : 61));
      Press(std::string_view(std::string(c.typed) + key));
      const bool number = c.col == 20 || c.col == 39;
      const std::string stored =
          c.reg == Register::kChecks
              ? (number ? Check(c.entry).number.Text() : Check(c.entry).amount.Text())
              : AmountOf(c.reg, c.entry).Text();
      EXPECT_EQ(stored, c.shown);
      EXPECT_EQ(Cell(c.row, c.col), c.shown);
      EXPECT_EQ(CountOf(c.reg), c.count);
      EXPECT_FALSE(IsCursorAt(c.row, c.col));
      EXPECT_EQ(Chirps(), 0);
      EXPECT_EQ(testing::CheckInvariants(), "");
    }
  }
}

// The way a user met it: a new ATM amount typed, then straight to the ticking of ATM
// withdrawals. The summary counts it and the quit saves it.
TEST_F(FunctionKeyTest, AnAmountTypedBeforeAStatementModeReachesTheSummaryAndTheFile) {
  Open(0, 2);
  Press("<F2><End>999<F5><F9>");
  EXPECT_EQ(state.atm.count, 3);
  EXPECT_EQ(state.SummaryText[1], "    12.99");  // 1.00 + 2.00 + 9.99
  Press("<Esc><Esc>Y");
  ASSERT_TRUE(state.QuitConfirmed);
  EXPECT_EQ(testing::ReadFile("Atm.dta"), "\"     1.00\"\r\n\"     2.00\"\r\n\"     9.99\"\r\n");
}

TEST_F(FunctionKeyTest, CheckbookModesCommitATypedValue) {
  for (const char* key : {"<F1>", "<F2>", "<F3>"}) {
    Open(3);
    Press(std::string_view(std::string("1250") + key));
    EXPECT_EQ(state.checks.count, 4) << key;
    EXPECT_EQ(Check(3).amount.Text(), "    12.50");
  }
}

TEST_F(FunctionKeyTest, AHalfTypedValueDoesNotCarryOver) {
  Open(3);
  Press("12<F2>3");
  EXPECT_EQ(Cell(4, 56), "      .03");
}

TEST_F(FunctionKeyTest, ABlankedCheckNumberDeletesTheCheck) {
  Open(10);
  Put(9, 20);  // check entry 5, number 106
  Press("<BS><BS><BS><F4>");
  EXPECT_EQ(Chirps(), 0);
  EXPECT_EQ(state.checks.count, 9);
  EXPECT_EQ(Check(5).number.Text(), " 107");
  EXPECT_EQ(Cell(9, 20), " 107");
  EXPECT_EQ(Cell(9, 25), Money(700));
  ExpectCursor(4, 18);
}

TEST_F(FunctionKeyTest, ABlankedNumberOnARowWithoutACheckChirps) {
  Open(10);
  Put(14, 20);  // the next-check slot
  Press("<BS><BS><BS><BS>");
  ResetChirps();
  Press("<F4>");
  EXPECT_EQ(Chirps(), 1);
  EXPECT_EQ(state.checks.count, 10);
  ExpectCursor(4, 18);
}

TEST_F(FunctionKeyTest, AnInsertedEntryLeftBlankIsClosedWithoutLosingThePushedOne) {
  // Checks: Insert on an amount opens a blank check and moves to its number cell.
  const struct {
    int row, col;
    Register reg;
    const char* key;
  } cases[] = {{6, 25, Register::kChecks, "<F4>"},
               {6, 25, Register::kChecks, "<F2>"},
               {6, 56, Register::kAtm, "<F1>"},
               {6, 69, Register::kDeposits, "<F5>"}};
  for (const auto& c : cases) {
    Open(10, 5, 5);
    Put(c.row, c.col);
    state.CurrentMode = c.reg == Register::kChecks ? Mode::kCheckEntry
                        : c.reg == Register::kAtm  ? Mode::kAtmEntry
                                                   : Mode::kDepositEntry;
    Press("<Ins>");
    Press(c.key);
    EXPECT_EQ(state.checks.count, 10);
    EXPECT_EQ(state.atm.count, 5);
    EXPECT_EQ(state.deposits.count, 5);
    for (int k = 0; k < 10; ++k) EXPECT_EQ(Check(k).amount.Text(), Money(100 * (k + 1)));
    for (int k = 0; k < 5; ++k) {
      EXPECT_EQ(state.atm.entries[k].amount.Text(), Money(100 * (k + 1)));
      EXPECT_EQ(state.deposits.entries[k].amount.Text(), Money(100 * (k + 1)));
    }
    EXPECT_EQ(Check(10).number.Text(), " 111");  // the next-check slot
    EXPECT_EQ(testing::CheckInvariants(), "") << c.key;
  }
}

TEST_F(FunctionKeyTest, OtherChargesWindowOpensAndClosesOverTheMainScreen) {
  Open(45, 3, 3);
  const std::string before = Shown();
  Press("<F7>");
  EXPECT_EQ(state.CurrentMode, Mode::kOtherCharges);
  EXPECT_TRUE(BoxAt(5, 21));
  ExpectCursor(7, 60);
  Press("<F1>");
  EXPECT_EQ(Shown(), before);
  ExpectCursor(9, 25);
}

TEST_F(FunctionKeyTest, ClosingOtherChargesStoresTheWindowCellNotTheMainScreen) {
  Open(3, 7, 0);  // ATM amounts lie under the window's cells
  Press("<F7>150<F1>");
  EXPECT_EQ(state.ServiceCharge, "     1.50");
  EXPECT_EQ(state.checks.count, 3);
  Press("<F7><Down>275<F7>");
  EXPECT_EQ(state.MiscellaneousCharge, "     2.75");
  EXPECT_TRUE(BoxAt(5, 21));  // F7 again: closed and opened again
  ExpectCursor(7, 60);
  EXPECT_EQ(Cell(9, 60), "     2.75");
}

TEST_F(FunctionKeyTest, ColourAndSummaryWindowsHaveNoCursorCell) {
  const struct {
    const char* key;
    int mode, top, left;
  } cases[] = {{"<F8>", kF8, 10, 20}, {"<F9>", kF9, 3, 19}};
  for (const auto& c : cases) {
    Open(45, 3, 3);
    const std::string before = Shown();
    Press(c.key);
    EXPECT_EQ(state.CurrentMode, ModeOfKey(c.mode));
    EXPECT_TRUE(BoxAt(c.top, c.left));
    ExpectCursor(Row(), 0);
    Press("<Up><PgUp>7<Del>");  // nothing acts without a cursor cell
    EXPECT_EQ(Chirps(), 0);
    Press(c.key);  // closed and opened again
    EXPECT_TRUE(BoxAt(c.top, c.left));
    Press("<F9><F4>");
    EXPECT_EQ(state.CurrentMode, Mode::kCheckTicking);
    ExpectCursor(4, 18);
    Press("<F1>");
    EXPECT_EQ(Shown(), before);
  }
}

TEST_F(FunctionKeyTest, HelpRedrawsTheMainScreenWithTheProposedNumber) {
  Open(45, 3, 3);
  const std::string before = Shown();
  Press("<F10><Esc>");
  EXPECT_EQ(Shown(), before);
  EXPECT_EQ(Cell(9, 20), " 146");
  EXPECT_EQ(state.CurrentMode, Mode::kCheckEntry);
  ExpectCursor(9, 25);
}

TEST_F(FunctionKeyTest, HelpCommitsATypedValue) {
  Open(3);
  Press("1250<F10><Esc>");
  EXPECT_EQ(state.checks.count, 4);
  EXPECT_EQ(Cell(7, 25), "    12.50");
  ExpectCursor(7, 25);
}

// F10 in a window closes it (storing the charge being typed) and the help viewer returns to
// the main screen with the mode unchanged and the cursor cell at its old place. The main
// screen's text at column 60 is then never taken for a charge, however the cursor moves.
TEST_F(FunctionKeyTest, HelpClosesTheWindowThatWasOpen) {
  Open(45, 3, 3);
  const std::string main_screen = Shown();
  Press("<F7><Down><Down>500<F10><Esc>");
  EXPECT_EQ(state.CurrentMode, Mode::kOtherCharges);
  EXPECT_EQ(state.AutomaticWithdrawal, "     5.00");
  EXPECT_FALSE(BoxAt(5, 21));
  ExpectCursorShown(11, 60);
  Press("<Down><Up><Up><Enter><F1>");
  EXPECT_EQ(state.ServiceCharge, std::string(9, ' '));  // stored blank, as the window left it
  EXPECT_EQ(state.MiscellaneousCharge, std::string(9, ' '));
  EXPECT_EQ(state.AutomaticWithdrawal, "     5.00");
  EXPECT_EQ(state.PreviousBalance, "");
  EXPECT_EQ(Shown(), main_screen);
  ExpectCursor(9, 25);

  for (const char* key : {"<F8>", "<F9>"}) {
    Press(std::string_view(std::string(key) + "<F10><Esc>"));
    EXPECT_FALSE(BoxAt(10, 20)) << key;
    EXPECT_FALSE(BoxAt(3, 19)) << key;
    EXPECT_EQ(state.CurrentMode, key[2] == '8' ? Mode::kColours : Mode::kSummary);
    ExpectCursor(Row(), 0);
  }
  Press("<F4>");
  ExpectCursor(4, 18);
}

TEST_F(FunctionKeyTest, BlankedFieldsDeleteOnlyItems) {
  const struct {
    const char* name;
    int checks, atm, row, col;
    const char* keys;  // blank the cell, then a mode key
    int count1, count2, chirps;
    const char* shown;  // the old cell afterwards
  } cases[] = {
      {"LeftHalfCheck", 10, 0, 9, 20, "<BS><BS><BS><F5>", 9, 0, 0, " 107"},
      {"RightHalfCheck", 30, 0, 6, 39, "<BS><BS><BS><F6>", 29, 0, 0, " 124"},
      {"LastCheck", 3, 0, 6, 20, "<BS><BS><BS><F2>", 2, 0, 0, " 103"},
      {"EmptyRightHalfRow", 25, 0, 12, 39, "<F4>", 25, 0, 1, "    "},
      {"AtmRowBelowTheItems", 3, 7, 11, 56, "<F1>", 3, 7, 0, "         "},
      {"DepositRowBelowTheItems", 3, 0, 4, 69, "<F4>", 3, 0, 0, "         "},
  };
  for (const auto& c : cases) {
    Open(c.checks, c.atm);
    Put(c.row, c.col);
    Press(c.keys);
    EXPECT_EQ(state.checks.count, c.count1) << c.name;
    EXPECT_EQ(state.atm.count, c.count2) << c.name;
    EXPECT_EQ(Chirps(), c.chirps) << c.name;
    EXPECT_EQ(Cell(c.row, c.col), c.shown) << c.name;
    EXPECT_FALSE(IsCursorAt(c.row, c.col)) << c.name;
    EXPECT_EQ(testing::CheckInvariants(), "") << c.name;
  }
}

// Opening a window and closing it again leaves every cell as it was, characters and
// colours, with the cursor cell where the closing key puts it.
TEST_F(FunctionKeyTest, WindowsPutBackTheCharactersAndColoursUnderThem) {
  const struct {
    int checks;
    const char* keys;
  } cases[] = {
      {45, "<F7><F1>"},      {45, "<F7><Esc>"},  {45, "<F7><Down>150<F7><Esc>"},
      {45, "<F8><F3><F1>"},  {45, "<F8><Esc>"},  {45, "<F9><F1>"},
      {45, "<F9><F9><Esc>"}, {45, "<F10><Esc>"}, {45, "<F7><F10><Esc><F1>"},
      {16, "<F7><F1>"},      {16, "<F8><F1>"},   {16, "<F9><F1>"},
      {16, "<F9><F8><F1>"},
  };
  for (const auto& c : cases) {
    Open(c.checks, 3, 3);
    const std::string text = Shown();
    const std::string colours = Colours();
    const int row = Row(), col = Col();
    Press(c.keys);
    EXPECT_EQ(Shown(), text) << c.checks << c.keys;
    EXPECT_EQ(Colours(), colours) << c.checks << c.keys;
    ExpectCursor(row, col);
    EXPECT_EQ(Chirps(), 0) << c.checks << c.keys;
  }
}

TEST_F(FunctionKeyTest, HelpShowsTheProposedNumberAgainOnlyOnTheLastPage) {
  const struct {
    int checks;
    const char* before;  // keys before F10
    int row, col;        // the number cell of the next-check slot, 0: none shown
    const char* number;
  } cases[] = {
      {45, "", 9, 20, " 146"},
      {60, "", 4, 39, " 161"},
      {75, "", 19, 39, " 176"},
      {200, "", 0, 0, nullptr},
      {100, "<PgDn><F1>", 0, 0, nullptr},  // page 2 of 3
  };
  for (const auto& c : cases) {
    Open(c.checks);
    Press(c.before);
    const std::string text = Shown();
    const std::string colours = Colours();
    const int row = Row(), col = Col();
    Press("<F10><Esc>");
    EXPECT_EQ(Shown(), text) << c.checks;
    EXPECT_EQ(Colours(), colours) << c.checks;
    if (c.number) {
      EXPECT_EQ(Cell(c.row, c.col), c.number) << c.checks;
    }
    ExpectCursor(row, col);
  }
}

TEST_F(FunctionKeyTest, KeysOutsideTheFunctionKeysDoNothing) {
  Open(3);
  const std::string before = Shown();
  FunctionKey(58);
  FunctionKey(69);
  EXPECT_EQ(Shown(), before);
  EXPECT_EQ(state.CurrentMode, Mode::kCheckEntry);
}

}  // namespace
}  // namespace radid
