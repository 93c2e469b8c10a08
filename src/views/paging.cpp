#include "views/paging.h"

#include <algorithm>
#include <string>

#include "edit/entries.h"
#include "edit/insert_delete.h"
#include "edit/typing.h"
#include "platform/keyboard.h"
#include "screen/primitives.h"
#include "store/state.h"
#include "store/text_value.h"
#include "views/columns.h"

namespace radid {
namespace {

using namespace platform::scan;

int& Row() { return state.CursorRow; }
int& Col() { return state.CursorCol; }

// PgUp and PgDn turn the check pages; Home and End go to the first and the last.
bool Turns(PageTurn turn) { return turn == PageTurn::kForward || turn == PageTurn::kBack; }

bool IsCheckColumn(int col) {
  return col == 18 || col == 20 || col == 25 || col == 37 || col == 39 || col == 44;
}

// The left-half column of the same field (37 -> 18, 39 -> 20, 44 -> 25).
int LeftCounterpart(int col) { return IsRightHalf(col) ? col - 19 : col; }

// The next-check slot: the entry after the last check, counting the checks that an Insert
// pushed past the count while its opened entry waits for an amount. 200 when full.
int Slot() { return RegisterEnd(1); }

// Entries of the check register on the shown page (0..40 on the last page).
int OnPage() { return Slot() - state.PageTop; }

// The check area drawn again, with any entries an Insert pushed past the count.
void Redraw() {
  ClearArea(18, 53, 4, 23);
  DrawChecksFor(Slot());
}

// A check number erased to blanks is removed before the page changes.
void RemoveBlankNumber() {
  if (IsBlank(CellText(Row(), Col()))) RemoveWithRaise(Row(), Col());
}

// The number proposed for the first entry of an empty page: " 100" for an empty register,
// else the number of the check before it plus one. A proposal that does not fit the four
// characters of a number is left blank for the user to type.
// A number the slot already holds (the next number loaded from the checks file, or one
// proposed before) is kept, as NumberNextCheck keeps an existing number: otherwise the
// numbering would start again at 100 after a statement that cleared every check.
std::string PageStartNumber() {
  const int n = Slot();
  if (n < kCheckCapacity) {
    const std::string held = state.CheckRegister[static_cast<std::size_t>(n)].number.Text();
    if (TextValue(held) > 0) return held;
  }
  if (n == 0) return " 100";
  if (n % 40 != 0 || n >= kCheckCapacity) return {};
  return NumberAfter(n - 1);
}

void LeftFixUp() {
  if (state.PageTop == LastPageTop() && Row() - 3 > OnPage()) PlaceNextCheck();
}

void RightFixUp(int c) {
  if (state.PageTop != LastPageTop()) return;
  const int d = OnPage();
  if (d > 20) {
    if (Row() - 3 > d - 20) PlaceNextCheck();
  } else {
    Col() = c;
    if (Row() - 3 > d) PlaceNextCheck();
  }
}

void EndFixUp(int c) {
  if (OnPage() <= 20) Col() = c;
}

void PageLeftHalf(PageTurn turn) {
  const int col = Col();
  if (col == 20) RemoveBlankNumber();
  if (col == 25 || turn == PageTurn::kLast) CommitCell(Row(), col);
  if (Turns(turn)) {
    state.PageTop = PageTopAfter(turn);
    Redraw();
    LeftFixUp();
  } else if (turn == PageTurn::kFirst) {
    state.PageTop = 0;
    Redraw();
    Row() = 4;
  } else {
    state.PageTop = LastPageTop();
    Redraw();
    PlaceNextCheck();
  }
}

void PageRightHalf(PageTurn turn) {
  const int col = Col();
  const int left = LeftCounterpart(col);
  if (col == 39) RemoveBlankNumber();
  if (col == 44 || turn == PageTurn::kFirst || turn == PageTurn::kLast) CommitCell(Row(), col);
  if (Turns(turn)) {
    state.PageTop = PageTopAfter(turn);
    Redraw();
    RightFixUp(left);
  } else if (turn == PageTurn::kFirst) {
    state.PageTop = 0;
    Redraw();
    Row() = 4;
    Col() = left;
  } else {
    state.PageTop = LastPageTop();
    Redraw();
    if (Slot() < kCheckCapacity) {
      EndFixUp(left);
      PlaceNextCheck();
    } else {
      Row() = 23;  // the last check of a full register; the column stays
    }
  }
}

// The ATM and deposit amount columns: there are no pages, Home and End go to the top and
// to the row below the last item. A blank cell removes its entry on the way.
void PageAmountColumn(PageTurn turn) {
  const int reg = RegisterOfColumn(Col());
  const int k = Row() - 4;
  if (Turns(turn) || k < 0 || k >= Capacity(reg)) {
    Chirp();
    return;
  }
  const int n = RegisterEnd(reg);
  if (IsBlank(CellText(Row(), Col()))) {
    // Home accepts the entry just after the last item too; it holds nothing to remove.
    if (k > (turn == PageTurn::kFirst ? n : n - 1)) {
      Chirp();
      return;
    }
    RemoveWithRaise(Row(), Col());
    RepaintCell(Row(), Col());
    Row() = turn == PageTurn::kFirst ? 4 : std::min(RegisterEnd(reg) + 4, 23);
    return;
  }
  CommitCell(Row(), Col());
  const auto& entry = reg == 2 ? state.AtmRegister[k] : state.DepositRegister[k];
  PrintAt(Row(), Col(), entry.amount.Text());
  const int after = RegisterEnd(reg);
  Row() = turn == PageTurn::kFirst ? 4 : (after >= Capacity(reg) ? 23 : after + 4);
}

// The ATM and deposit mark columns. End goes to the last item's row (row 4 when the
// register is empty: the heading row above it holds no cell).
void PageMarkColumn(PageTurn turn) {
  const int reg = RegisterOfColumn(Col());
  const int k = Row() - 4;
  if (Turns(turn) || k < 0 || k >= Capacity(reg)) {
    Chirp();
    return;
  }
  const auto& entry = reg == 2 ? state.AtmRegister[k] : state.DepositRegister[k];
  PrintAt(Row(), Col(), entry.mark.Text());
  Row() = turn == PageTurn::kFirst ? 4 : std::max(RegisterEnd(reg) + 3, 4);
}

}  // namespace

int LastPageTop() {
  const int n = Slot();
  if (n >= 160) return 160;
  if (n >= 120) return 120;
  if (n >= 80) return 80;
  if (n >= 40) return 40;
  return 0;
}

int PageTopAfter(PageTurn turn) {
  const int t = state.PageTop;
  const int z = LastPageTop();
  if (turn == PageTurn::kFirst) return 0;
  if (turn == PageTurn::kLast) return z;
  if (t != 0 && t != 40 && t != 80 && t != 120 && t != 160) return 0;
  if (turn == PageTurn::kForward) {
    if (t == 0 && z == 0) Chirp();
    return (t == z || t == 160) ? 0 : t + 40;
  }
  if (t == 0) {
    if (z == 0) Chirp();
    return z;
  }
  return t - 40;
}

int FollowingPageTop() {
  const int t = state.PageTop;
  if (t != 0 && t != 40 && t != 80 && t != 120 && t != 160) return 0;
  return t == 160 ? 0 : t + 40;
}

void TurnPage(PageTurn turn) {
  const int col = Col();
  if (col == 0) return;
  if (col == 18 || col == 20 || col == 25) {
    PageLeftHalf(turn);
  } else if (col == 37 || col == 39 || col == 44) {
    PageRightHalf(turn);
  } else if (col == 56 || col == 69) {
    PageAmountColumn(turn);
    ForgetTypedDigits();
  } else if (col == 66 || col == 79) {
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
  const int n = Slot();
  const int d = OnPage();
  if (d <= 20) c = LeftCounterpart(c);
  const int field = LeftCounterpart(c);  // 18 mark, 20 number, 25 amount
  const CellPosition slot = CheckNumberCell(n);
  if (d == 0) {
    Row() = slot.row;
    Col() = c;
    PrintAt(slot.row, slot.col, PageStartNumber());
    StoreCell(slot.row, slot.col);
  } else if (d < 20) {
    const int last = d + 3;  // LastRowLeft
    if (field == 25) {
      PrintAt(slot.row, slot.col, NumberNextCheck(last, 25));
      Row() = slot.row;
    } else {
      Row() = last;
    }
    Col() = c;
  } else if (d == 20) {
    if (field == 25) {
      PrintAt(slot.row, slot.col, NumberNextCheck(23, 25));
      Row() = slot.row;
      Col() = 44;
    } else {
      Row() = 23;  // the last item's cell of the same field
      Col() = c;
    }
  } else {
    const int last = d - 17;  // LastRowRight
    Col() = field + 19;
    if (field == 25 && n < kCheckCapacity) {
      PrintAt(slot.row, slot.col, NumberNextCheck(last, 44));
      Row() = slot.row;
    } else {
      Row() = last;
    }
  }
}

}  // namespace radid
