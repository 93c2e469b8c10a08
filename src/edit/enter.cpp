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

constexpr int kEnter = 13;

// A blanked number, ATM or deposit cell closes its entry; a blank cell that shows no item
// is refused.
void RemoveOrChirp(int row, int col) {
  if (!RemoveWithRaise(row, col)) Chirp();
}

// A check amount on rows 4..22: the next check gets its proposed number one row down.
void AdvanceCheckAmount(int& row, int col) {
  const int number_col = col == 25 ? 20 : 39;
  PrintAt(row + 1, number_col, NumberNextCheck(row, col));
  CommitCell(row, col);
  row += 1;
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
  // As PgDn turns page 1 (to the last page). From a later page PgDn would turn back to the
  // page before, where the next value typed would overwrite a check; there the page turns
  // forward, as PgUp turns it. The committed check lies on this page, so the next exists.
  PageKey(state.PageTop == 0 ? platform::scan::kPgDn : platform::scan::kPgUp);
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

void EnterInCell(int& row, int& col, std::string_view /*key*/) {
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
        AdvanceCheckAmount(row, col);
      } else {
        CommitCell(row, col);
        PrintAt(4, 39, NumberNextCheck(23, 25));
        row = 4;
        col = 44;
      }
      break;
    case 44:
      if (blank) {
        if (!RemoveWithoutRaise(row, col)) Chirp();
      } else if (row < 23) {
        AdvanceCheckAmount(row, col);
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
  state.PageTop = NextPageStart(kEnter);
  PrintAt(2, 22, "Page ");
  SetColour(Blinking(state.Colours.foreground), state.Colours.background);
  WriteAt(2, 28, PageDigit());
  NormalColours();
}

}  // namespace radid
