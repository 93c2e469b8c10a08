#include "shell/function_keys.h"

#include <optional>
#include <string>

#include "edit/insert_delete.h"
#include "edit/typing.h"
#include "platform/keyboard.h"
#include "recon/summary.h"
#include "screen/charges_window.h"
#include "screen/main_frame.h"
#include "screen/primitives.h"
#include "screen/summary_window.h"
#include "settings/colours.h"
#include "settings/help.h"
#include "shell/key_loop.h"
#include "store/registers.h"
#include "store/state.h"
#include "views/columns.h"
#include "views/paging.h"

namespace radid {
namespace {

using namespace platform::scan;
using namespace layout;

// The cell the cursor was on when the key was pressed, and the text to repaint it with.
struct OldCell {
  int row = 0;
  int col = 0;  // 0: there was no cursor cell
  std::string text;
};

// Closes the window of the current mode. True when it was the other-charges window, whose
// cell is stored here and then no longer on the screen. The colour window hands `key` to
// the colour keys: F1 and F2 there apply their colour choice, any other key (0 included)
// only takes the window down.
bool CloseWindow(int key) {
  switch (state.CurrentMode) {
    case Mode::kOtherCharges:
      StoreCell(state.CursorRow, state.CursorCol);
      state.ChargesWindowShown = false;
      ForgetShownCharges();
      NormalColours();
      RestoreRows(kOtherChargesWindow.left, kOtherChargesWindow.right, kOtherChargesWindow.top,
                  kOtherChargesWindow.bottom);
      return true;
    case Mode::kColours:
      ColourKey(key);  // closes the colour window; F1 and F2 also apply a colour choice
      return false;
    case Mode::kSummary:
      NormalColours();
      RestoreRows(kSummaryWindow.left, kSummaryWindow.right, kSummaryWindow.top,
                  kSummaryWindow.bottom);
      return false;
    default:
      return false;
  }
}

// A number, ATM or deposit cell erased to blanks deletes its item as the mode changes. The
// old cell is then repainted with what the entry that moved up into its row holds.
OldCell DeleteBlankedField() {
  OldCell old{state.CursorRow, state.CursorCol, {}};
  if (old.col == 0) return old;
  old.text = ShownText(old.row, old.col);
  if (!IsBlank(old.text)) return old;
  const std::optional<Register> reg = layout::RegisterAt(old.col);
  if (IsNumberColumn(old.col)) {
    const int k = EntryIndexAt(old.row, old.col);
    if (k >= 0 && RemoveBlankEntry(old.row, old.col)) {
      old.text = state.checks.entries[k].number.Text();
    } else {
      Chirp();  // the row holds no check: nothing to delete
    }
  } else if (old.col == kAtmAmount.col || old.col == kDepositAmount.col) {
    const int k = EntryIndexAt(old.row, old.col);
    if (k >= 0 && RemoveBlankEntry(old.row, old.col)) {
      old.text = AmountOf(*reg, k).Text();
    }
  }
  return old;
}

void Commit(bool skip) {
  if (!skip && state.CursorCol != 0) CommitCell(state.CursorRow, state.CursorCol);
}

void Unhighlight(const OldCell& old) {
  if (old.col != 0) PrintInCell(old.row, old.col, old.text);
}

void ShowCursor() {
  if (state.CursorCol != 0) ShowCursorCell(state.CursorRow, state.CursorCol);
}

// Opens the window of mode F7, F8 or F9 and lets it fill itself in. A window keeps what
// it covers (SaveRows) and gives it back when it closes (RestoreRows), so the screen under
// it needs no redrawing.
void OpenWindow(int mode) {
  const Box w = mode == kF7 ? kOtherChargesWindow : (mode == kF8 ? kColourWindow : kSummaryWindow);
  SaveRows(w.left, w.right, w.top, w.bottom);
  ClearArea(w.left, w.right, w.top, w.bottom);
  DrawBox(w.left, w.right, w.top, w.bottom);
  if (mode == kF7) {
    state.CursorRow = kServiceChargeRow;
    state.ChargesWindowShown = true;
    ShowOtherCharges();
  } else if (mode == kF8) {
    ShowColourMenu();
  } else {
    ComputeSummary();
    FormatPositiveCharges();
    ShowSummary();
  }
}

// F1: the check amounts; the next-check slot on the last page, else the page's first row.
void CheckEntryMode() {
  state.CursorCol = kCheckAmount.col;
  if (state.PageTop != LastPageTop()) {
    state.CursorRow = kFirstRow;
  } else if (RegisterEnd(kChecks) >= kCheckCapacity) {
    state.CursorCol = kRightCheckAmount.col;
    state.CursorRow = kLastRow;
  } else {
    PlaceNextCheck();
  }
}

// F2, F3: the row below the last item, or the last item of a full register.
void AmountEntryMode(Register reg, int col) {
  const int n = RegisterEnd(reg);
  state.CursorRow = n >= Capacity(reg) ? kLastRow : n + kFirstRow;
  state.CursorCol = col;
}

// The number cell of the next-check slot, when the last page is shown and there is a slot.
bool NextCheckNumberCell(int& row, int& col) {
  if (state.PageTop != LastPageTop()) return false;
  const int slot = RegisterEnd(Register::kChecks);
  if (slot - state.PageTop >= kChecksPerPage) return false;  // a full register has no slot
  const CellPosition cell = CheckNumberCell(slot);
  row = cell.row;
  col = cell.col;
  return true;
}

// What F10 puts back when the help viewer closes: the cursor cell and the proposed number
// of the next check, which the register drawing does not show.
struct HelpReturn {
  OldCell cursor;
  bool has_number = false;
  int number_row = 0, number_col = 0;
  std::string number;
};
HelpReturn help_return;

// F10: the help viewer over the whole screen. A window that was open stays closed; the
// mode and the cursor position stay as they were.
void HelpKey(bool window_closed, const OldCell& old) {
  Commit(window_closed);
  HelpReturn& back = help_return;
  back.cursor = old;
  back.has_number = NextCheckNumberCell(back.number_row, back.number_col);
  back.number = back.has_number ? ShownText(back.number_row, back.number_col) : std::string();
  OpenHelpViewer();
}

// The key's work, after the open window has been closed by `closing_key`.
void RunFunctionKey(int key, int closing_key) {
  const bool window_closed = CloseWindow(closing_key);
  if (const std::optional<Mode> mode = ModeOfKey(key)) state.CurrentMode = *mode;
  const OldCell old = DeleteBlankedField();
  switch (key) {
    case kF1:
      Commit(window_closed);
      CheckEntryMode();
      break;
    case kF2:
    case kF3:
      Commit(window_closed);
      AmountEntryMode(key == kF2 ? kAtm : kDeposits,
                      key == kF2 ? kAtmAmount.col : kDepositAmount.col);
      break;
    case kF4:
    case kF5:
    case kF6:
      Commit(window_closed);
      state.CursorRow = kFirstRow;
      state.CursorCol =
          key == kF4 ? kCheckMark.col : (key == kF5 ? kAtmMark.col : kDepositMark.col);
      break;
    case kF7:
    case kF8:
    case kF9:
      Commit(window_closed);
      Unhighlight(old);
      state.CursorCol = key == kF7 ? kChargeValue.col : 0;
      OpenWindow(key);
      ShowCursor();
      ForgetTypedDigits();
      return;
    default:
      HelpKey(window_closed, old);
      return;
  }
  Unhighlight(old);
  ShowCursor();
  ForgetTypedDigits();
}

}  // namespace

void ReturnFromHelp() {
  const HelpReturn& back = help_return;
  DrawMainFrame();
  DrawChecksFor(RegisterEnd(Register::kChecks));
  DrawAtmFor(RegisterEnd(Register::kAtm));
  DrawDepositsFor(RegisterEnd(Register::kDeposits));
  if (back.has_number) PrintInCell(back.number_row, back.number_col, back.number);
  if (back.cursor.col != 0) ShowCursorCell(back.cursor.row, back.cursor.col);
  ForgetTypedDigits();
}

ScreenAnswer FunctionKey(int key) {
  if (key < kF1 || key > kF10) return ScreenAnswer::Stay();
  RunFunctionKey(key, key);
  return key == kF10 ? ScreenAnswer::Open(Screen::kHelp) : ScreenAnswer::Stay();
}

void LeaveWindow() { RunFunctionKey(kF1, 0); }

}  // namespace radid
