#include "edit/enter.h"

#include "edit/entries.h"
#include "edit/insert_delete.h"
#include "edit/typing.h"
#include "platform/keyboard.h"
#include "screen/primitives.h"
#include "store/state.h"
#include "views/columns.h"
#include "views/paging.h"

namespace radid {
namespace {


// A blanked number, ATM or deposit cell closes its entry; a blank cell that shows no item
// is refused.
void RemoveOrChirp(int row, int col) {
  if (!RemoveWithRaise(row, col)) Chirp();
}

// The last cell of a check page (row 23, column 44).
void EnterAtPageEnd(int& row, int& col) {
  const int end = RegisterEnd(1);  // the next-check slot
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
  if (state.CheckRegister[k].amount == CellText(row, col)) return;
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
  if (row == 23) {
    Chirp();
  } else {
    row += 1;
  }
}

}  // namespace

void EnterInCell(int& row, int& col) {
  const bool blank = IsBlank(CellText(row, col));
  switch (col) {
    case 20:
    case 39:
      if (blank) {
        RemoveOrChirp(row, col);
      } else {
        CommitCell(row, col);
        col += 5;
      }
      break;
    case 25:
      if (blank) {
        RemoveWithoutRaise(row, col);  // below the last check nothing happens, not even a chirp
      } else if (row < 23) {
        row = CommitCheckAmountAndGoDown(row, col);
      } else {
        CommitCell(row, col);
        ShowNextCheckNumber(row, col);
        row = 4;
        col = 44;
      }
      break;
    case 44:
      if (blank) {
        if (!RemoveWithoutRaise(row, col)) Chirp();
      } else if (row < 23) {
        row = CommitCheckAmountAndGoDown(row, col);
      } else {
        EnterAtPageEnd(row, col);
      }
      break;
    case 56:
    case 69:
      if (blank) {
        RemoveOrChirp(row, col);
      } else {
        EnterInAmountColumn(row, col);
      }
      break;
    case 60:
      StoreCell(row, 60);
      RepaintCell(row, 60);
      row = row + 2 >= 15 ? 7 : row + 2;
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
  if (state.PageTop >= kCheckCapacity - 40) {
    Chirp();
    return;
  }
  ClearArea(18, 53, 4, 23);
  PrintAt(4, 20, NumberNextCheck(row, col));
  row = 4;
  col = 25;
  state.PageTop = FollowingPageTop();
  PrintAt(2, 22, "Page ");
  SetColour(Blinking(state.Colours.foreground), state.Colours.background);
  WriteAt(2, 28, PageDigit());
  NormalColours();
}

}  // namespace radid
