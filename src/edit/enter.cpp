#include "edit/enter.h"

#include "edit/insert_delete.h"
#include "edit/typing.h"
#include "platform/keyboard.h"
#include "screen/primitives.h"
#include "store/registers.h"
#include "store/state.h"
#include "views/columns.h"
#include "views/paging.h"

namespace radid {
namespace {

using namespace layout;

// A blanked number, ATM or deposit cell closes its entry; a blank cell that shows no item
// is refused.
void RemoveOrChirp(int row, int col) {
  if (!RemoveBlankEntry(row, col)) Chirp();
}

// The last cell of a check page (the last row of the right half).
void EnterAtPageEnd(int& row, int& col) {
  const int end = RegisterEnd(kChecks);  // the next-check slot
  if (end >= kCheckCapacity - 1) {
    CommitCell(row, col);
    Chirp();
    return;
  }
  const int k = CheckIndexAt(state.PageTop, row, col);
  if (k > end) {
    TurnCheckPage(row, col);
    return;
  }
  if (state.checks.entries[k].amount == ShownText(row, col)) return;
  CommitCell(row, col);
  // Page 1 turns back to the last page. From a later page turning back would lead to the
  // page before, where the next value typed would overwrite a check; there the page turns
  // forward. The committed check lies on this page, so the next exists.
  TurnPage(state.PageTop == 0 ? PageTurn::kBack : PageTurn::kForward);
  row = state.CursorRow;
  col = state.CursorCol;
}

void EnterInAmountColumn(int& row, int& col) {
  CommitCell(row, col);
  if (row == kLastRow) {
    Chirp();
  } else {
    row += 1;
  }
}

}  // namespace

void EnterInCell(int& row, int& col) {
  const bool blank = IsBlank(ShownText(row, col));
  switch (col) {
    case kCheckNumber.col:
    case kRightCheckNumber.col:
      if (blank) {
        RemoveOrChirp(row, col);
      } else {
        CommitCell(row, col);
        col = CheckColumn(FieldKind::kAmount, IsRightHalf(col));
      }
      break;
    case kCheckAmount.col:
      if (blank) {
        RemoveBlankEntry(row, col);  // below the last check nothing happens, not even a chirp
      } else if (row < kLastRow) {
        row = CommitCheckAmountAndGoDown(row, col);
      } else {
        CommitCell(row, col);
        ShowNextCheckNumber(row, col);
        row = kFirstRow;
        col = kRightCheckAmount.col;
      }
      break;
    case kRightCheckAmount.col:
      if (blank) {
        if (!RemoveBlankEntry(row, col)) Chirp();
      } else if (row < kLastRow) {
        row = CommitCheckAmountAndGoDown(row, col);
      } else {
        EnterAtPageEnd(row, col);
      }
      break;
    case kAtmAmount.col:
    case kDepositAmount.col:
      if (blank) {
        RemoveOrChirp(row, col);
      } else {
        EnterInAmountColumn(row, col);
      }
      break;
    case kChargeValue.col:
      StoreCell(row, col);
      RepaintCell(row, col);
      row = row >= kPreviousBalanceRow ? kServiceChargeRow : row + kChargeRowStep;
      break;
    default:
      break;  // mark cells and anything else: nothing
  }
}

void ConfirmCursorCell() {
  if (state.CursorCol == 0) return;
  RepaintCell(state.CursorRow, state.CursorCol);
  EnterInCell(state.CursorRow, state.CursorCol);
  if (state.CursorCol != 0) ShowCursorCell(state.CursorRow, state.CursorCol);
  ForgetTypedDigits();
}

// Starts the next check page from its last cell when the entries of that page all lie
// beyond the last check: the page is cleared rather than drawn, and the first entry gets
// its proposed number. The fifth page has no page after it and no entry 200: there the
// cell is committed and the chirp says the register is full.
void TurnCheckPage(int& row, int& col) {
  CommitCell(row, col);
  if (state.PageTop >= kLastPageTop) {
    Chirp();
    return;
  }
  ClearCheckArea();
  // The first entry of the next page, in the first row of its left half.
  PrintInCell(kFirstRow, kCheckNumber.col, NumberNextCheck(row, col));
  row = kFirstRow;
  col = kCheckAmount.col;
  state.PageTop = FollowingPageTop();
  ShowPageNumber();
}

}  // namespace radid
