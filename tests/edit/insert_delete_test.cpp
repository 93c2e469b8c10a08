/*
 * Exercises the Insert and Delete keys on checks, ATM withdrawals and deposits, and calls
 * RemoveBlankEntry and CloseOpenedEntries directly. Insert opens a blank entry at the cursor and
 * pushes the later ones down, but the count stays the same until the opened entry gets an amount,
 * so meanwhile the last item sits past the count. Leaving the entry blank closes it and pulls the
 * rest back. The tests follow the register arrays, counts, screen cells and saved file through
 * these steps, including the next-check slot, the entry after the last check that holds the
 * proposed number.
 */
#include "edit/insert_delete.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "screen/primitives.h"
#include "screen/register_columns.h"
#include "store/files.h"
#include "store/state.h"
#include "support/invariants.h"
#include "support/register_counts.h"
#include "support/scenario.h"

namespace radid {
namespace {

using testing::AmountsFile;
using testing::Money;
using testing::NumberedChecks;
using testing::WriteFile;

const std::string kBlankAmount(9, ' ');

class InsertDeleteTest : public testing::Scenario {
 protected:
  // Checks numbered 101.. for 1.00, 2.00, ..; ATM withdrawals and deposits of 1.00, 2.00, ..
  void Open(int checks, int atm = 5, int deposits = 3) { Scenario::Open(checks, atm, deposits); }
  // Drops the chirps counted so far, so a test sees those of its own keys. It also hides
  // Scenario::Put, so a caller that passes a mode must name the base class.
  void Put(int row, int col) {
    Scenario::Put(row, col);
    ResetChirps();
  }
  std::array<int, 3> Counts() const {
    return {state.checks.count, state.atm.count, state.deposits.count};
  }
  // Check k as loaded: number 101 + k, amount (k + 1).00.
  static void ExpectLoadedCheck(int at, int k) {
    // For example, ExpectLoadedCheck(3, 2) wants number 103 and amount 3.00 in entry 3, that is,
    // check 2 pushed down one place.
    EXPECT_EQ(state.checks.entries[at].number.Text(), testing::CheckNumber(101 + k))
        << "entry " << at;
    EXPECT_EQ(state.checks.entries[at].amount.Text(), Money(100 * (k + 1))) << "entry " << at;
  }
  // Four characters of number, one gap and nine of amount, in the left half.
  std::string CheckRow(int row) const { return Text(row, 20, 14); }
};

TEST_F(InsertDeleteTest, InsertOpensABlankCheckAndPushesTheRestWithTheSlot) {
  Open(8);  // the next-check slot is entry 8 on row 12, numbered 109
  Put(6, 25);
  Press("<Ins>");
  EXPECT_EQ(Chirps(), 0);
  EXPECT_EQ(Row(), 6);
  EXPECT_EQ(Col(), 20);
  EXPECT_TRUE(IsCursorAt(6, 20));
  // The opened check is not counted while blank, so check 108 now sits in entry 8, just past the
  // count.
  EXPECT_EQ(state.checks.count, 8);
  EXPECT_EQ(CheckRow(6), "    " + std::string(" ") + kBlankAmount);
  for (int k = 2; k < 8; ++k) {
    ExpectLoadedCheck(k + 1, k);
    EXPECT_EQ(CheckRow(k + 5), testing::CheckNumber(101 + k) + " " + Money(100 * (k + 1))) << k;
  }
  EXPECT_EQ(state.checks.entries[9].number.Text(), " 109");  // the proposal moved along

  // The opened check counts once it has an amount, and then nothing is missing.
  Press("555<Right>250<Down>");
  EXPECT_EQ(state.checks.count, 9);
  EXPECT_EQ(state.checks.entries[2].number.Text(), " 555");
  EXPECT_EQ(state.checks.entries[2].amount.Text(), Money(250));
  for (int k = 2; k < 8; ++k) ExpectLoadedCheck(k + 1, k);
  EXPECT_EQ(state.checks.entries[9].number.Text(), " 109");
  ASSERT_TRUE(SaveFiles().ok);
  const std::string file = testing::ReadFile("Checks.dta");
  // The file begins with the next number to propose, in quotes and ended by CR LF, 8 characters in
  // total.
  EXPECT_EQ(file.substr(0, 8), "\" 109\"\r\n");
  EXPECT_NE(file.find("\" 108\",\"     8.00\""), std::string::npos);
}

TEST_F(InsertDeleteTest, EveryWayOutOfAnOpenedCheckRestoresTheRegister) {
  // Cursor moves, Delete, Enter, a page key and a jump to another column must each close the blank
  // check, or the last check would stay past the count.
  for (const char* key : {"<Up>", "<Down>", "<Right>", "<Del>", "<Enter>", "<Home>", "<F2>"}) {
    SCOPED_TRACE(key);
    ResetState();
    Open(8);
    const State before = state;
    Put(6, 25);
    Press("<Ins>");
    ASSERT_EQ(Col(), 20);
    Press(key);
    EXPECT_EQ(Counts(), (std::array<int, 3>{8, 5, 3}));
    // Runs to 8 inclusive to cover the slot, whose number must be back and whose amount must be
    // blank.
    for (int k = 0; k <= 8; ++k) {
      EXPECT_EQ(state.checks.entries[k].number, before.checks.entries[k].number) << k;
      EXPECT_EQ(state.checks.entries[k].amount.Text(), k < 8 ? Money(100 * (k + 1)) : kBlankAmount)
          << k;
    }
    EXPECT_EQ(testing::CheckInvariants(), "");
  }
}

TEST_F(InsertDeleteTest, ASecondInsertKeepsTheEntryTheFirstPushed) {
  Open(8);
  Put(6, 25);
  Press("<Ins>5<Right><Up>");  // number 5 for the opened check, no amount; up to row 5
  ASSERT_EQ(Row(), 5);
  ASSERT_EQ(Col(), 25);
  Press("<Ins>");
  EXPECT_EQ(Chirps(), 0);
  EXPECT_EQ(state.checks.count, 8);
  // 0, opened, 1, opened (numbered 5), 2 .. 7, then the slot.
  ExpectLoadedCheck(0, 0);
  ExpectLoadedCheck(2, 1);
  EXPECT_EQ(state.checks.entries[3].number.Text(), "   5");
  // Two opened entries now lie above checks 2 to 7, so these sit two places down, in entries 4 to
  // 9.
  for (int k = 2; k < 8; ++k) ExpectLoadedCheck(k + 2, k);
  EXPECT_EQ(state.checks.entries[10].number.Text(), " 109");
  EXPECT_EQ(CheckRow(13),
            testing::CheckNumber(108) + " " + Money(800));  // both pushed entries drawn

  // Closing the second leaves the first waiting; its amount then brings every check back.
  Press("<Del>");
  EXPECT_EQ(state.checks.count, 8);
  ExpectLoadedCheck(1, 1);
  Put(6, 25);
  // The amount .03 turns the entry numbered 5 into a check. The count becomes 9, which takes in
  // the last check again, at entry 8.
  Press("3<Up>");
  EXPECT_EQ(state.checks.count, 9);
  EXPECT_EQ(state.checks.entries[2].amount.Text(), Money(3));
  for (int k = 2; k < 8; ++k) ExpectLoadedCheck(k + 1, k);
  EXPECT_EQ(state.checks.entries[9].number.Text(), " 109");
}

TEST_F(InsertDeleteTest, InsertIntoAFullRegisterByPushesChirps) {
  Open(199);    // page 5; the slot is entry 199
  Put(23, 25);  // entry 179
  Press("<Ins>");
  EXPECT_EQ(Chirps(), 0);
  ExpectLoadedCheck(199, 198);  // the slot made way for the last check
  // The number 7 keeps the first entry open while the cursor goes up to entry 178. Entry 199 now
  // holds a check, so another push would lose it and is refused.
  Press("7<Right><Up><Ins>");
  EXPECT_EQ(Chirps(), 1);
  Put(23, 20);
  // Erasing the 7 leaves the number blank, so Down closes the entry. The last check, 299, returns
  // to entry 198 and the slot proposes 300.
  Press("<BS><Down>");  // closing the opened check makes a slot again, with a proposal
  EXPECT_EQ(state.checks.count, 199);
  for (int k = 179; k < 199; ++k) ExpectLoadedCheck(k, k);
  EXPECT_EQ(state.checks.entries[199].number.Text(), " 300");
  EXPECT_EQ(testing::CheckInvariants(), "");
}

TEST_F(InsertDeleteTest, InsertOnTheSlotNumberBlanksIt) {
  Open(8);
  Put(12, 20);
  // Below the slot there is no check to push, so Insert just clears the proposed 109 where it
  // stands.
  Press("<Ins>");
  EXPECT_EQ(Chirps(), 0);
  EXPECT_EQ(state.checks.count, 8);
  EXPECT_EQ(state.checks.entries[8].number.Text(), "    ");
  EXPECT_EQ(Cell(12, 20), "    ");
  EXPECT_EQ(Col(), 20);
  ExpectLoadedCheck(7, 7);
  EXPECT_TRUE(state.checks.entries[9].number.Unassigned());
}

TEST_F(InsertDeleteTest, InsertRefusals) {
  const struct {
    const char* what;
    int checks, atm, deposits, row, col;
  } cases[] = {
      {"a blank cell", 8, 5, 3, 13, 25},         {"an unticked mark", 8, 5, 3, 6, 18},
      {"200 checks, amount", 200, 5, 3, 10, 44}, {"200 checks, number", 200, 5, 3, 10, 20},
      {"20 ATM withdrawals", 8, 20, 3, 10, 56},  {"20 deposits", 8, 5, 20, 23, 69},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ResetState();
    Open(c.checks, c.atm, c.deposits);
    Put(c.row, c.col);
    // Copied after Put, so a difference found below comes from Insert.
    const State before = state;
    Press("<Ins>");
    EXPECT_EQ(Chirps(), 1);
    // The arrays are compared as well as the counts, because a push in a full register could lose
    // the last item without changing the count.
    EXPECT_TRUE(state.checks.entries == before.checks.entries);
    EXPECT_TRUE(state.atm.entries == before.atm.entries);
    EXPECT_TRUE(state.deposits.entries == before.deposits.entries);
    EXPECT_EQ(testing::RegisterCounts(), testing::RegisterCounts(before));
    EXPECT_EQ(Col(), c.col);
  }
}

TEST_F(InsertDeleteTest, InsertWithoutCursorCellChirpsAndDeleteDoesNothing) {
  Open(8);
  RepaintCell(Row(), Col());
  // Column 0 leaves the keys no cell to act on.
  state.CursorCol = 0;
  ResetChirps();
  const std::string screen = Screen();
  Press("<Ins>");
  EXPECT_EQ(Chirps(), 1);
  Press("<Del>");
  // Still the one chirp from Insert: Delete is silent here.
  EXPECT_EQ(Chirps(), 1);
  EXPECT_EQ(Screen(), screen);
  EXPECT_EQ(state.checks.count, 8);
}

TEST_F(InsertDeleteTest, InsertOnATickedMarkOpensACheck) {
  Open(8);
  Put(6, 18);
  // Y ticks check 103 and steps down to row 7, so Up is needed to return to it before Insert.
  Press("Y<Up><Ins>");
  EXPECT_EQ(Col(), 18);  // the statement mode has no number cells
  EXPECT_TRUE(IsCursorAt(6, 18));
  EXPECT_EQ(state.checks.count, 8);
  EXPECT_EQ(TickedEntries(Register::kChecks), 1);
  // The tick moves with its check to entry 3, and the opened entry 2 has none, so the ticked count
  // stays 1.
  EXPECT_EQ(state.checks.entries[3].mark[0], kClearingMark);
  EXPECT_EQ(state.checks.entries[2].mark.Text(), " ");
}

TEST_F(InsertDeleteTest, InsertInTheAtmColumnKeepsTheCursor) {
  Open(8);
  Put(5, 56);
  Press("<Ins>");
  EXPECT_EQ(Row(), 5);
  EXPECT_EQ(Col(), 56);
  EXPECT_EQ(state.atm.count, 5);
  EXPECT_EQ(Cell(5, 56), kBlankAmount);
  // Row 5 is entry 1, so the withdrawals from there on moved down one: 4.00 is now on row 8 and
  // 5.00 on row 9.
  EXPECT_EQ(Cell(8, 56), Money(400));
  EXPECT_EQ(Cell(9, 56), Money(500));  // the pushed withdrawal is still shown
  Press("75<Down>");
  EXPECT_EQ(state.atm.count, 6);
  EXPECT_EQ(state.atm.entries[1].amount.Text(), Money(75));
  EXPECT_EQ(state.atm.entries[5].amount.Text(), Money(500));
}

TEST_F(InsertDeleteTest, InsertInTheOtherChargesWindowCommitsOnly) {
  Open(0);
  Press("<F7>5");
  ResetChirps();
  // This window has no entries to open, so Insert just stores the typed 5 as .05.
  Press("<Ins>");
  EXPECT_EQ(Chirps(), 0);
  EXPECT_EQ(state.ServiceCharge, Money(5));
  EXPECT_TRUE(IsCursorAt(7, 60));
  Press("<Del>");
  EXPECT_EQ(Chirps(), 0);
  EXPECT_TRUE(IsCursorAt(7, 60));
}

TEST_F(InsertDeleteTest, DeleteOfTheLastCheckLeavesItsNumberAsTheProposal) {
  Open(8);
  Put(11, 25);
  Press("<Del>");
  EXPECT_EQ(Chirps(), 0);
  EXPECT_EQ(state.checks.count, 7);
  // The entry of the deleted check becomes the slot and offers 108 again; the old slot on row 12,
  // which proposed 109, is cleared.
  EXPECT_EQ(state.checks.entries[7].number.Text(), " 108");
  EXPECT_EQ(state.checks.entries[7].amount.Text(), kBlankAmount);
  EXPECT_EQ(state.checks.entries[8].number.Text(), "    ");
  EXPECT_EQ(CheckRow(11), " 108 " + kBlankAmount);
  EXPECT_EQ(CheckRow(12), "     " + kBlankAmount);
  EXPECT_TRUE(IsCursorAt(11, 25));
}

TEST_F(InsertDeleteTest, DeleteMovesTheLaterChecksAndTheProposalUp) {
  const struct {
    const char* what;
    int checks, row, col;
    int gone;          // the deleted check
    std::string slot;  // the number left in the slot afterwards
  } cases[] = {
      {"row 4 of the left half leaves no proposal", 8, 4, 25, 0, "    "},
      {"row 4 of the right half keeps it", 25, 4, 44, 20, " 126"},
      {"a check in the middle", 25, 10, 25, 6, " 126"},
      {"a number cell", 25, 10, 20, 6, " 126"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ResetState();
    Open(c.checks);
    Put(c.row, c.col);
    Press("<Del>");
    EXPECT_EQ(Chirps(), 0);
    const int n = c.checks - 1;
    EXPECT_EQ(state.checks.count, n);
    // Entries above the deleted one stay, and from there on entry k holds what k + 1 held. With 25
    // checks and entry 6 gone, entries 6 to 23 hold checks 7 to 24.
    for (int k = 0; k < n; ++k) ExpectLoadedCheck(k, k < c.gone ? k : k + 1);
    EXPECT_EQ(state.checks.entries[n].number.Text(), c.slot);
    EXPECT_EQ(state.checks.entries[n].amount.Text(), kBlankAmount);
    // The old slot must be emptied, or the proposal would stand in two entries.
    EXPECT_EQ(state.checks.entries[n + 1].number.Text(), "    ");
    // The moved-up proposal is shown where the slot now is.
    const auto at = CheckPositionOf(n);
    EXPECT_EQ(Text(at.row, at.right_half ? 39 : 20, 4), c.slot);
    EXPECT_TRUE(IsCursorAt(c.row, c.col));
  }
}

TEST_F(InsertDeleteTest, DeleteRefusals) {
  // With 5 withdrawals and 3 deposits loaded, row 10 is withdrawal entry 6 and row 7 is deposit
  // entry 3, both past the end.
  const struct {
    const char* what;
    int checks, row, col;
  } cases[] = {
      {"below the last check", 8, 13, 25},        {"the slot", 8, 12, 20},
      {"row 4 blank with row 5 blank", 0, 4, 25}, {"row 4 of the marks, nothing ticked", 25, 4, 18},
      {"past the ATM items", 25, 10, 56},         {"past the deposits", 25, 7, 79},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ResetState();
    Open(c.checks);
    Put(c.row, c.col);
    const State before = state;
    Press("<Del>");
    EXPECT_EQ(Chirps(), 1);
    EXPECT_TRUE(state.checks.entries == before.checks.entries);
    EXPECT_EQ(testing::RegisterCounts(), testing::RegisterCounts(before));
  }
}

TEST_F(InsertDeleteTest, DigitsTypedBeforeADeleteDoNotCarryOn) {
  const struct {
    const char* what;
    int row, col;
    std::string shown;  // the cell after 1, 2, Delete, 3
    int chirps;
  } cases[] = {
      {"a deleted check: the next check's cell starts afresh", 6, 25, "      .03", 0},
      {"a deleted withdrawal", 5, 56, "      .03", 0},
      {"a refused Delete keeps the typed digits", 12, 25, "     1.23", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ResetState();
    Open(8);
    Put(c.row, c.col);
    // The typed 12 reads .12. A Delete that succeeds drops those digits, so 3 gives .03; a refused
    // one keeps them, so 3 makes it 1.23.
    Press("12<Del>3");
    EXPECT_EQ(Cell(c.row, c.col), c.shown);
    EXPECT_EQ(Chirps(), c.chirps);
  }
}

TEST_F(InsertDeleteTest, TickedCountsFollowTheMarksThroughDelete) {
  // Each case ticks with its keys, then deletes; the summary's ticked count and ticked
  // total must then describe the same items.
  const struct {
    const char* what;
    int row, col;
    // Y and N step down a row, so Up brings the cursor back. YNY from row 4 ends on row 7 and two
    // Ups reach row 5, the unticked 2.00; the ticks on 1.00 and 3.00 remain, total 4.00.
    const char* keys;
    Register reg;
    int ticked;
    std::string total;  // SummaryText of the register's ticked line
  } cases[] = {
      {"the ticked ATM withdrawal deleted", 5, 66, "Y<Up><Del>", Register::kAtm, 0, Money(0)},
      {"a ticked deposit deleted", 4, 79, "Y<Up><Del>", Register::kDeposits, 0, Money(0)},
      {"a ticked check deleted", 5, 18, "Y<Up><Del>", Register::kChecks, 0, Money(0)},
      {"the last check, ticked, deleted", 11, 18, "Y<Del>", Register::kChecks, 0, Money(0)},
      {"an unticked one deleted between ticks", 4, 66, "YNY<Up><Up><Del>", Register::kAtm, 2,
       Money(400)},
      {"one of two ticks deleted", 4, 66, "YY<Up><Del>", Register::kAtm, 1, Money(100)},
  };
  for (const auto& c : cases) {
    ResetState();  // a start keeps the marks in memory: each case begins untouched
    Open(8);
    // The mark columns are entered with their own modes: 62 for checks, 63 for withdrawals, 64 for
    // deposits.
    Scenario::Put(c.row, c.col, c.col == 18 ? 62 : c.col == 66 ? 63 : 64);
    Press(c.keys);
    Press("<F9>");
    EXPECT_EQ(TickedEntries(c.reg), c.ticked) << c.what;
    EXPECT_EQ(state.SummaryText[3 + IndexOf(c.reg)], c.total) << c.what;
    EXPECT_EQ(testing::CheckInvariants(), "") << c.what;
  }
  // The keys of the report: tick ATM item 2, Delete it, F9.
  ResetState();
  Open(8);
  Scenario::Put(5, 66, 63);
  Press("Y<Up><Del><F9>");
  EXPECT_EQ(Text(13, 33, 3), "  0");
}

TEST_F(InsertDeleteTest, DeleteInFullRegistersStaysInside) {
  Open(200, 20, 20);  // page 5, checks 101 .. 300
  // Page 5 starts at entry 160, so row 23 on the right is 160 + 20 + 19 = 199 and row 10 on the
  // left is 160 + 6 = 166.
  const struct {
    int row, col, gone;
    std::string slot;
  } cases[] = {
      {23, 44, 199, " 300"},  // the last: its number is the proposal
      {10, 25, 166, " 301"},  // the freed last entry proposes the number after the last
      {4, 25, 160, "    "},
  };
  for (const auto& c : cases) {
    ResetState();
    Open(200, 20, 20);
    Put(c.row, c.col);
    Press("<Del>");
    EXPECT_EQ(state.checks.count, 199);
    // Samples the first entry, the last of page 4 and the last remaining check. With entry 166
    // gone, entry 198 holds number 300.
    for (int k : {0, 159, 198}) ExpectLoadedCheck(k, k < c.gone ? k : k + 1);
    EXPECT_EQ(state.checks.entries[199].number.Text(), c.slot) << c.gone;
  }
  const std::string row24 = Text(24, 1, 80);
  // Row 23 goes first, while it still holds an item; after a delete on row 4 it would be blank and
  // refused.
  for (int row : {23, 4}) {
    Put(row, 56);
    Press("<Del>");
    Put(row, 69);
    Press("<Del>");
  }
  EXPECT_EQ(state.atm.count, 18);
  EXPECT_EQ(state.deposits.count, 18);
  EXPECT_EQ(state.atm.entries[0].amount.Text(), Money(200));
  // The first and last of the 20 are gone, which leaves 2.00 to 19.00 in entries 0 to 17.
  EXPECT_EQ(state.atm.entries[17].amount.Text(), Money(1900));
  EXPECT_EQ(Cell(22, 56), kBlankAmount);
  EXPECT_EQ(Text(24, 1, 80), row24);  // nothing drawn below row 23
}

TEST_F(InsertDeleteTest, RemovalsLowerTheCountOfAnOrdinaryItem) {
  {
    ResetState();
    Open(200, 20, 3);
    auto remove = RemoveBlankEntry;
    // On page 5 this is entry 160 + 20 + 6 = 186, a check with number and amount: the function
    // removes an entry that is not blank too.
    EXPECT_TRUE(remove(10, 44));
    EXPECT_EQ(state.checks.count, 199);  // never above the capacity, nothing from past the end
    EXPECT_TRUE(remove(23, 56));
    EXPECT_EQ(state.atm.count, 19);
    EXPECT_TRUE(remove(6, 69));
    EXPECT_EQ(state.deposits.count, 2);
    EXPECT_EQ(state.deposits.entries[2].amount.Text(), kBlankAmount);
    // Not items, or no register: nothing happens.
    const State before = state;
    ResetChirps();
    // The same call succeeded above, but the count is now 2, so entry 2 lies past it.
    EXPECT_FALSE(remove(6, 69));
    EXPECT_FALSE(remove(23, 44));  // entry 199 lies past 199 checks
    // A charge cell, column 0 and row 24 belong to no register. Unlike a refused Delete key, the
    // function does not chirp.
    EXPECT_FALSE(remove(7, 60));
    EXPECT_FALSE(remove(4, 0));
    EXPECT_FALSE(remove(24, 56));
    EXPECT_EQ(Chirps(), 0);
    EXPECT_TRUE(state.checks.entries == before.checks.entries);
    EXPECT_EQ(testing::RegisterCounts(), testing::RegisterCounts(before));
  }
}

TEST_F(InsertDeleteTest, AnErasedCheckNumberNeverTurnsTheSlotIntoACheck) {
  Open(3);
  Put(6, 20);  // the last check, 103
  // Three backspaces erase 103, and leaving the cell with Up removes the check.
  Press("<BS><BS><BS><Up>");
  EXPECT_EQ(state.checks.count, 2);
  ASSERT_TRUE(SaveFiles().ok);
  const std::string file = testing::ReadFile("Checks.dta");
  EXPECT_EQ(file.find('\0'), std::string::npos);
  // The amount is part of the search, so a 103 standing alone as the next number would not match.
  EXPECT_EQ(file.find("103\",\"     3.00"), std::string::npos);
  EXPECT_NE(file.find("102\",\"     2.00"), std::string::npos);
}

TEST_F(InsertDeleteTest, RedrawsKeepShowingThePushedCheck) {
  Open(8);
  Put(6, 25);
  Press("<Ins>5<Right><Up><Home>");  // off the opened check without closing it, then a redraw
  EXPECT_EQ(state.checks.count, 8);
  // Row 12 is entry 8, past the count of 8, so a redraw that stopped at the count would miss check
  // 108.
  EXPECT_EQ(CheckRow(12), testing::CheckNumber(108) + " " + Money(800));
}

TEST_F(InsertDeleteTest, QuittingWithAnOpenedCheckSavesThePushedOne) {
  Open(8);
  Put(6, 25);
  // Esc and Y quit while entry 2 is open and check 108 lies past the count; saving by the count
  // alone would drop that check.
  Press("<Ins><Esc>Y");
  ASSERT_TRUE(state.QuitConfirmed);
  const std::string file = testing::ReadFile("Checks.dta");
  EXPECT_EQ(file.substr(0, 8), "\" 109\"\r\n");
  for (int k = 0; k < 8; ++k) {
    const std::string line =
        "\"" + testing::CheckNumber(101 + k) + "\",\"" + Money(100 * (k + 1)) + "\"";
    EXPECT_NE(file.find(line), std::string::npos) << line;
  }
  EXPECT_EQ(file.find("\"    \",\""), std::string::npos) << "no blank check saved";
}

TEST_F(InsertDeleteTest, CloseOpenedEntriesBringsBackWhatInsertPushed) {
  Open(8);
  const State before = state;
  Put(6, 25);
  Press("<Ins>");
  Put(5, 56);
  // Opens an entry in a second register, so the single call below has to leave both as they were
  // loaded.
  Press("<Ins>");
  CloseOpenedEntries();
  EXPECT_EQ(testing::RegisterCounts(), testing::RegisterCounts(before));
  for (int k = 0; k < 8; ++k) ExpectLoadedCheck(k, k);
  EXPECT_EQ(state.checks.entries[8].number.Text(), " 109");
  // Entry 1 is where the blank was opened and entry 4 is the last withdrawal, so the two cover
  // both ends of the shift.
  EXPECT_TRUE(state.atm.entries[1].amount == before.atm.entries[1].amount);
  EXPECT_TRUE(state.atm.entries[4].amount == before.atm.entries[4].amount);
}

}  // namespace
}  // namespace radid
