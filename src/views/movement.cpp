#include "views/movement.h"

#include "edit/insert_delete.h"
#include "edit/typing.h"
#include "platform/keyboard.h"
#include "screen/primitives.h"
#include "store/registers.h"
#include "store/state.h"
#include "views/columns.h"

namespace radid {

namespace {

using platform::scan::kDown;
using platform::scan::kLeft;
using platform::scan::kRight;
using platform::scan::kUp;
using namespace layout;

bool Blank(int row, int col) { return IsBlank(ShownText(row, col)); }

// Removal of the cursor's entry, then the repaint of the cell. False when the entry is no
// item (nothing is removed).
bool RemoveAndRepaint(int row, int col) {
  if (!RemoveBlankEntry(row, col)) return false;
  RepaintCell(row, col);
  return true;
}

// The removal of a blank cell that chirps when the entry is no item.
void RemoveOrChirp(int row, int col) {
  if (!RemoveAndRepaint(row, col)) Chirp();
}

// The last entry of the register, counting an entry that a pending Insert pushed past the
// count: it is on screen and can be ticked.
bool IsLastItem(int row, int col) {
  const int k = EntryIndexAt(row, col);
  return k >= 0 && k == RegisterEnd(*layout::RegisterAt(col)) - 1;
}

int UpFrom(int row, int col) {
  // The charge fields form a ring: Up from the service charge goes to the previous balance, and
  // DownFrom does the reverse. They come before the kFirstRow test, which is meant for the
  // register rows.
  if (col == kChargeValue.col) {
    StoreCell(row, kChargeValue.col);
    return row == kServiceChargeRow ? kPreviousBalanceRow : row - kChargeRowStep;
  }
  if (row <= kFirstRow) {
    Chirp();
    return row;
  }
  switch (col) {
    case kCheckNumber.col:
    case kRightCheckNumber.col:
      if (row == kLastRow) {
        if (!Blank(row, col)) CommitCell(row, col);
      } else if (Blank(row, col)) {
        RemoveAndRepaint(row, col);
      }
      return row - 1;
    case kCheckAmount.col:
    case kRightCheckAmount.col:
      if (!Blank(row, col)) CommitCell(row, col);
      return row - 1;
    case kAtmAmount.col:
    case kDepositAmount.col:
      if (!Blank(row, col)) {
        CommitCell(row, col);
      } else if (row < kLastRow) {
        // The result is ignored on purpose of the move: the cursor goes up, without a chirp, even
        // when the blank cell held no item.
        RemoveAndRepaint(row, col);
      }
      return row - 1;
    case kCheckMark.col:
    case kRightCheckMark.col:
    case kAtmMark.col:
    case kDepositMark.col:
      return row - 1;
    default:
      return row;
  }
}

int DownFromNumber(int row, int col) {
  const bool blank = Blank(row, col);
  if (row == kFirstRow) {
    if (blank) {
      RemoveOrChirp(row, col);
      // A blank first row keeps the cursor in the left half, while in the right half it still goes
      // down a row.
      if (col == kCheckNumber.col) return row;
    } else {
      CommitCell(row, col);
    }
    return row + 1;
  }
  if (row == kLastRow) {
    if (blank) {
      RemoveOrChirp(row, col);
      if (col == kRightCheckNumber.col) Chirp();
      return row;
    }
    if (col == kRightCheckNumber.col) {
      Chirp();
      return row;
    }
    CommitCell(row, col);
    // Only a row can be returned, so the change of half is made in `state` here; MoveCursor reads
    // CursorCol after the step.
    state.CursorCol = kRightCheckNumber.col;
    return kFirstRow;
  }
  if (blank) RemoveOrChirp(row, col);
  // Tested after the removal above, so the row below is judged by the register as it now stands.
  // When it is blank the step is refused before this row's number is committed.
  if (Blank(row + 1, col)) {
    Chirp();
    return row;
  }
  CommitCell(row, col);
  return row + 1;
}

int DownFromCheckAmount(int row, int col) {
  if (row == kLastRow) {
    if (col == kCheckAmount.col) {
      CommitCell(row, col);
      ShowNextCheckNumber(row, col);
      state.CursorCol = kRightCheckAmount.col;
      return kFirstRow;
    }
    // The last cell of the register is an item or the next-check slot, counting the checks
    // a pending Insert pushed past the count: what is typed there is kept.
    if (RegisterEnd(kChecks) >= kCheckCapacity - 1) CommitCell(row, col);
    Chirp();
    return row;
  }
  if (row > kFirstRow && Blank(row, col)) {
    Chirp();
    return row;
  }
  return CommitCheckAmountAndGoDown(row, col);
}

// A `break` leads to the chirp at the end and keeps the row; a column not listed keeps it
// silently.
int DownFrom(int row, int col) {
  switch (col) {
    case kChargeValue.col:
      StoreCell(row, kChargeValue.col);
      return row == kPreviousBalanceRow ? kServiceChargeRow : row + kChargeRowStep;
    case kCheckNumber.col:
    case kRightCheckNumber.col:
      return DownFromNumber(row, col);
    case kCheckAmount.col:
    case kRightCheckAmount.col:
      return DownFromCheckAmount(row, col);
    case kAtmAmount.col:
    case kDepositAmount.col:
      if (row >= kLastRow) break;
      if (Blank(row, col)) {
        RemoveOrChirp(row, col);
      } else {
        CommitCell(row, col);
      }
      return row + 1;
    case kCheckMark.col:
      if (row >= kLastRow) {
        state.CursorCol = kRightCheckMark.col;
        return kFirstRow;
      }
      if (IsLastItem(row, col)) break;
      return row + 1;
    case kRightCheckMark.col:
    case kAtmMark.col:
    case kDepositMark.col:
      if (row >= kLastRow || IsLastItem(row, col)) break;
      return row + 1;
    default:
      return row;
  }
  Chirp();
  return row;
}

// Leaving a number cell sideways: commit it and go to `to`, or remove the entry of a
// blank cell (chirp when it is no item) and stay.
int SidewaysFromNumber(int row, int col, int to) {
  if (!Blank(row, col)) {
    CommitCell(row, col);
    return to;
  }
  if (!RemoveAndRepaint(row, col)) Chirp();
  return col;
}

// Left and Right from (CursorRow, col): the column the cursor goes to.
int SidewaysFrom(int col, int key) {
  const int row = state.CursorRow;
  const bool left = key == kLeft;
  if (!left && key != kRight) {
    Chirp();
    return col;
  }
  switch (col) {
    case kCheckNumber.col:
      if (left) break;
      return SidewaysFromNumber(row, col, kCheckAmount.col);
    case kCheckAmount.col:
      if (left) {
        CommitCell(row, col);
        return kCheckNumber.col;
      }
      // Tested before the commit, so a refused Right leaves the amount as it was. The right half
      // can be entered only beside a row that shows a number.
      if (Blank(row, kRightCheckNumber.col)) break;
      CommitCell(row, col);
      return kRightCheckNumber.col;
    case kRightCheckNumber.col:
      return SidewaysFromNumber(row, col, left ? kCheckAmount.col : kRightCheckAmount.col);
    case kRightCheckAmount.col:
      if (!left) break;
      CommitCell(row, col);
      return kRightCheckNumber.col;
    case kCheckMark.col:
      if (left) break;
      return kRightCheckMark.col;
    case kRightCheckMark.col:
      if (!left) break;
      return kCheckMark.col;
    default:
      break;
  }
  Chirp();
  return col;
}

}  // namespace

void MoveCursor(int key) {
  if (state.CursorCol == 0) return;
  // Must come before the step, which may overwrite the row and column of the cell being left.
  RepaintCell(state.CursorRow, state.CursorCol);
  if (key == kLeft || key == kRight) {
    state.CursorCol = SidewaysFrom(state.CursorCol, key);
  } else if (key == kUp || key == kDown) {
    state.CursorRow = key == kUp ? StepUp(state.CursorRow) : StepDown(state.CursorRow);
  } else {
    Chirp();
  }
  ShowCursorCell(state.CursorRow, state.CursorCol);
  ForgetTypedDigits();
}

int StepDown(int row) { return DownFrom(row, state.CursorCol); }
int StepUp(int row) { return UpFrom(row, state.CursorCol); }

}  // namespace radid
