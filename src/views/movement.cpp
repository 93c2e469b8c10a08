#include "views/movement.h"

#include "edit/entries.h"
#include "edit/insert_delete.h"
#include "edit/typing.h"
#include "platform/keyboard.h"
#include "screen/primitives.h"
#include "store/state.h"
#include "views/columns.h"

namespace radid {

namespace {

using platform::scan::kDown;
using platform::scan::kLeft;
using platform::scan::kRight;
using platform::scan::kUp;

bool Blank(int row, int col) { return IsBlank(CellText(row, col)); }

// Removal of the cursor's entry, then the repaint of the cell. False when the entry is no
// item (nothing is removed).
bool RemoveRaised(int row, int col) {
  if (!RemoveWithRaise(row, col)) return false;
  RepaintCell(row, col);
  return true;
}

bool RemoveUnraised(int row, int col) {
  if (!RemoveWithoutRaise(row, col)) return false;
  RepaintCell(row, col);
  return true;
}

// The removal of a blank cell that chirps when the entry is no item.
void RemoveOrChirp(int row, int col) {
  if (!RemoveRaised(row, col)) Chirp();
}

// The last entry of the register, counting an entry that a pending Insert pushed past the
// count: it is on screen and can be ticked.
bool IsLastItem(int row, int col) {
  const int k = EntryIndexAt(row, col);
  return k >= 0 && k == RegisterEnd(RegisterOfColumn(col)) - 1;
}

int UpFrom(int row, int col) {
  if (col == 60) {
    StoreCell(row, 60);
    return row == 7 ? 13 : row - 2;
  }
  if (row <= 4) {
    Chirp();
    return row;
  }
  switch (col) {
    case 20:
    case 39:
      if (row == 23) {
        if (!Blank(row, col)) CommitCell(row, col);
      } else if (Blank(row, col)) {
        RemoveRaised(row, col);
      }
      return row - 1;
    case 25:
    case 44:
      if (!Blank(row, col)) CommitCell(row, col);
      return row - 1;
    case 56:
    case 69:
      if (!Blank(row, col)) {
        CommitCell(row, col);
      } else if (row < 23) {
        RemoveRaised(row, col);
      }
      return row - 1;
    case 18:
    case 37:
    case 66:
    case 79:
      return row - 1;
    default:
      return row;
  }
}

int DownFromNumber(int row, int col) {
  const bool blank = Blank(row, col);
  if (row == 4) {
    if (blank) {
      RemoveOrChirp(row, col);
      if (col == 20) return row;
    } else {
      CommitCell(row, col);
    }
    return row + 1;
  }
  if (row == 23) {
    if (blank) {
      RemoveOrChirp(row, col);
      if (col == 39) Chirp();
      return row;
    }
    if (col == 39) {
      Chirp();
      return row;
    }
    CommitCell(row, col);
    state.CursorCol = 39;
    return 4;
  }
  if (blank) RemoveOrChirp(row, col);
  if (Blank(row + 1, col)) {
    Chirp();
    return row;
  }
  CommitCell(row, col);
  return row + 1;
}

int DownFromCheckAmount(int row, int col) {
  if (row == 23) {
    if (col == 25) {
      CommitCell(row, col);
      ShowNextCheckNumber(row, col);
      state.CursorCol = 44;
      return 4;
    }
    if (state.Count[1] >= 199) CommitCell(row, col);
    Chirp();
    return row;
  }
  if (row > 4 && Blank(row, col)) {
    Chirp();
    return row;
  }
  return CommitCheckAmountAndGoDown(row, col);
}

int DownFrom(int row, int col) {
  switch (col) {
    case 60:
      StoreCell(row, 60);
      return row == 13 ? 7 : row + 2;
    case 20:
    case 39:
      return DownFromNumber(row, col);
    case 25:
    case 44:
      return DownFromCheckAmount(row, col);
    case 56:
    case 69:
      if (row >= 23) break;
      if (Blank(row, col)) {
        RemoveOrChirp(row, col);
      } else {
        CommitCell(row, col);
      }
      return row + 1;
    case 18:
      if (row >= 23) {
        state.CursorCol = 37;
        return 4;
      }
      if (IsLastItem(row, col)) break;
      return row + 1;
    case 37:
    case 66:
    case 79:
      if (row >= 23 || IsLastItem(row, col)) break;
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
  if (!RemoveUnraised(row, col)) Chirp();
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
    case 20:
      if (left) break;
      return SidewaysFromNumber(row, col, 25);
    case 25:
      if (left) {
        CommitCell(row, col);
        return 20;
      }
      if (Blank(row, 39)) break;
      CommitCell(row, col);
      return 39;
    case 39:
      return SidewaysFromNumber(row, col, left ? 25 : 44);
    case 44:
      if (!left) break;
      CommitCell(row, col);
      return 39;
    case 18:
      if (left) break;
      return 37;
    case 37:
      if (!left) break;
      return 18;
    default:
      break;
  }
  Chirp();
  return col;
}

}  // namespace

void MoveCursor(int key) {
  if (state.CursorCol == 0) return;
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
