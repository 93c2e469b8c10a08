#include "views/paging.h"

#include <algorithm>
#include <string>

#include "edit/insert_delete.h"
#include "edit/typing.h"
#include "platform/keyboard.h"
#include "screen/primitives.h"
#include "screen/register_columns.h"
#include "store/registers.h"
#include "store/state.h"
#include "store/text_value.h"

namespace radid {
namespace {

using namespace platform::scan;

using namespace layout;

int& Row() { return state.CursorRow; }
int& Col() { return state.CursorCol; }

// PgUp and PgDn turn the check pages; Home and End go to the first and the last.
bool Turns(PageTurn turn) { return turn == PageTurn::kForward || turn == PageTurn::kBack; }

// The next-check slot: the entry after the last check, counting the checks that an Insert
// pushed past the count while its opened entry waits for an amount. 200 when full.
int NextCheckSlot() { return RegisterEnd(kChecks); }

// Entries of the check register on the shown page (0..40 on the last page).
int OnPage() { return NextCheckSlot() - state.PageTop; }

// The check area drawn again, with any entries an Insert pushed past the count.
void Redraw() {
  ClearCheckArea();
  DrawChecksFor(NextCheckSlot());
}

// The row of the cursor counted from 1 in its half: the entry of the half it shows.
int RowInHalf() { return Row() - kFirstRow + 1; }

// A check number erased to blanks is removed before the page changes.
void RemoveBlankNumber() {
  if (IsBlank(ShownText(Row(), Col()))) RemoveBlankEntry(Row(), Col());
}

// The number proposed for the first entry of an empty page: " 100" for an empty register,
// else the number of the check before it plus one. A proposal that does not fit the four
// characters of a number is left blank for the user to type.
// A number the slot already holds (the next number loaded from the checks file, or one
// proposed before) is kept, as NumberNextCheck keeps an existing number: otherwise the
// numbering would start again at 100 after a statement that cleared every check.
std::string PageStartNumber() {
  const int n = NextCheckSlot();
  if (n < kCheckCapacity) {
    std::string held = state.checks.entries[static_cast<std::size_t>(n)].number.Text();
    if (TextValue(held) > 0) return held;
  }
  if (n == 0) return " 100";
  if (n % kChecksPerPage != 0 || n >= kCheckCapacity) return {};
  return NumberAfter(n - 1);
}

// After a page turn in the left half: on the last page a cursor below the next-check slot
// goes to the slot (or to the last check, in the mark and number columns).
void StayAboveTheSlotInTheLeftHalf() {
  if (state.PageTop == LastPageTop() && RowInHalf() > OnPage()) PlaceNextCheck();
}

// After a page turn in the right half: on the last page a right half without entries
// sends the cursor to the same field of the left half (`left_col`); then, as in the left
// half, a cursor below the next-check slot goes to the slot.
void StayAboveTheSlotInTheRightHalf(int left_col) {
  if (state.PageTop != LastPageTop()) return;
  const int d = OnPage();
  if (d > kRowsPerHalf) {
    if (RowInHalf() > d - kRowsPerHalf) PlaceNextCheck();
  } else {
    Col() = left_col;
    if (RowInHalf() > d) PlaceNextCheck();
  }
}

// End in the right half of a last page whose right half holds no entries: the cursor
// goes to the same field of the left half (`left_col`).
void ToTheLeftHalfWhenTheRightIsEmpty(int left_col) {
  if (OnPage() <= kRowsPerHalf) Col() = left_col;
}

void PageLeftHalf(PageTurn turn) {
  const int col = Col();
  if (IsNumberColumn(col)) RemoveBlankNumber();
  if (IsRegisterAmountColumn(col) || turn == PageTurn::kLast) CommitCell(Row(), col);
  if (Turns(turn)) {
    state.PageTop = PageTopAfter(turn);
    Redraw();
    StayAboveTheSlotInTheLeftHalf();
  } else if (turn == PageTurn::kFirst) {
    state.PageTop = 0;
    Redraw();
    Row() = kFirstRow;
  } else {
    state.PageTop = LastPageTop();
    Redraw();
    PlaceNextCheck();
  }
}

void PageRightHalf(PageTurn turn) {
  const int col = Col();
  const int left = LeftHalfOf(col);
  if (IsNumberColumn(col)) RemoveBlankNumber();
  if (IsRegisterAmountColumn(col) || !Turns(turn)) CommitCell(Row(), col);
  if (Turns(turn)) {
    state.PageTop = PageTopAfter(turn);
    Redraw();
    StayAboveTheSlotInTheRightHalf(left);
  } else if (turn == PageTurn::kFirst) {
    state.PageTop = 0;
    Redraw();
    Row() = kFirstRow;
    Col() = left;
  } else {
    state.PageTop = LastPageTop();
    Redraw();
    if (NextCheckSlot() < kCheckCapacity) {
      ToTheLeftHalfWhenTheRightIsEmpty(left);
      PlaceNextCheck();
    } else {
      Row() = kLastRow;  // the last check of a full register; the column stays
    }
  }
}

// The ATM and deposit amount columns: there are no pages, Home and End go to the top and
// to the row below the last item. A blank cell removes its entry on the way.
void PageAmountColumn(PageTurn turn) {
  const Register reg = *RegisterAt(Col());
  const int k = Row() - kFirstRow;
  if (Turns(turn) || k < 0 || k >= Capacity(reg)) {
    Chirp();
    return;
  }
  const int n = RegisterEnd(reg);
  if (IsBlank(ShownText(Row(), Col()))) {
    // Home accepts the entry just after the last item too; it holds nothing to remove.
    if (k > (turn == PageTurn::kFirst ? n : n - 1)) {
      Chirp();
      return;
    }
    RemoveBlankEntry(Row(), Col());
    RepaintCell(Row(), Col());
    Row() = turn == PageTurn::kFirst ? kFirstRow : std::min(RegisterEnd(reg) + kFirstRow, kLastRow);
    return;
  }
  CommitCell(Row(), Col());
  PrintInCell(Row(), Col(), AmountOf(reg, k).Text());
  const int after = RegisterEnd(reg);
  Row() = turn == PageTurn::kFirst ? kFirstRow
                                   : (after >= Capacity(reg) ? kLastRow : after + kFirstRow);
}

// The ATM and deposit mark columns. End goes to the last item's row (row 4 when the
// register is empty: the heading row above it holds no cell).
void PageMarkColumn(PageTurn turn) {
  const Register reg = *layout::RegisterAt(Col());
  const int k = Row() - kFirstRow;
  if (Turns(turn) || k < 0 || k >= Capacity(reg)) {
    Chirp();
    return;
  }
  PrintInCell(Row(), Col(), MarkOf(reg, k).Text());
  Row() =
      turn == PageTurn::kFirst ? kFirstRow : std::max(RegisterEnd(reg) + kFirstRow - 1, kFirstRow);
}

}  // namespace

int LastPageTop() {
  return std::min(NextCheckSlot() / kChecksPerPage * kChecksPerPage, kLastPageTop);
}

int PageTopAfter(PageTurn turn) {
  const int t = state.PageTop;
  const int z = LastPageTop();
  if (turn == PageTurn::kFirst) return 0;
  if (turn == PageTurn::kLast) return z;
  if (!IsPageTop(t)) return 0;
  if (turn == PageTurn::kForward) {
    if (t == 0 && z == 0) Chirp();
    return (t == z || t == kLastPageTop) ? 0 : t + kChecksPerPage;
  }
  if (t == 0) {
    if (z == 0) Chirp();
    return z;
  }
  return t - kChecksPerPage;
}

int FollowingPageTop() {
  const int t = state.PageTop;
  if (!IsPageTop(t)) return 0;
  return t == kLastPageTop ? 0 : t + kChecksPerPage;
}

void TurnPage(PageTurn turn) {
  const int col = Col();
  if (col == 0) return;
  if (IsCheckColumn(col)) {
    if (IsRightHalf(col)) {
      PageRightHalf(turn);
    } else {
      PageLeftHalf(turn);
    }
  } else if (col == kAtmAmount.col || col == kDepositAmount.col) {
    PageAmountColumn(turn);
    ForgetTypedDigits();
  } else if (col == kAtmMark.col || col == kDepositMark.col) {
    PageMarkColumn(turn);
    ForgetTypedDigits();
  }
  ShowCursorCell(Row(), Col());
  ForgetTypedDigits();
}

void PageKey(int key) {
  switch (key) {
    case kPgUp:
      return TurnPage(PageTurn::kForward);
    case kPgDn:
      return TurnPage(PageTurn::kBack);
    case kHome:
      return TurnPage(PageTurn::kFirst);
    case kEnd:
      return TurnPage(PageTurn::kLast);
    default:
      return;
  }
}

// Puts the cursor on the next-check slot in the amount columns, or on the last item in the
// mark and number columns, and shows the proposed number. Built for the last page; called
// on another page (the redraw after a colour change) it turns to the last page first, so
// that the page shown and PageTop stay in step. A right-half column on a page whose right
// half holds no item is taken as the same field of the left half.
void PlaceNextCheck() {
  int c = Col();
  if (!IsCheckColumn(c)) return;
  if (state.PageTop != LastPageTop()) {
    state.PageTop = LastPageTop();
    Redraw();
  }
  const int n = NextCheckSlot();
  const int d = OnPage();
  if (d <= kRowsPerHalf) c = LeftHalfOf(c);
  const bool amount = IsRegisterAmountColumn(c);
  const CellPosition slot = CheckNumberCell(n);
  if (d == 0) {
    Row() = slot.row;
    Col() = c;
    PrintInCell(slot.row, slot.col, PageStartNumber());
    StoreCell(slot.row, slot.col);
  } else if (d < kRowsPerHalf) {
    const int last = kFirstRow + d - 1;  // the last check's row
    if (amount) {
      PrintInCell(slot.row, slot.col, NumberNextCheck(last, kCheckAmount.col));
      Row() = slot.row;
    } else {
      Row() = last;
    }
    Col() = c;
  } else if (d == kRowsPerHalf) {
    if (amount) {
      PrintInCell(slot.row, slot.col, NumberNextCheck(kLastRow, kCheckAmount.col));
      Row() = slot.row;
      Col() = kRightCheckAmount.col;
    } else {
      Row() = kLastRow;  // the last item's cell of the same field
      Col() = c;
    }
  } else {
    const int last = kFirstRow + d - kRowsPerHalf - 1;  // the last check's row
    Col() = RightHalfOf(c);
    if (amount && n < kCheckCapacity) {
      PrintInCell(slot.row, slot.col, NumberNextCheck(last, kRightCheckAmount.col));
      Row() = slot.row;
    } else {
      Row() = last;
    }
  }
}

}  // namespace radid
