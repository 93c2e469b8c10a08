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
#include "screen/register_columns.h"
#include "screen/summary_window.h"
#include "settings/colours.h"
#include "settings/help.h"
#include "shell/key_loop.h"
#include "store/registers.h"
#include "store/state.h"
#include "views/enter.h"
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

// After a colour change that drew the registers again, the cursor cell is confirmed as
// Enter confirms it: what was typed there is stored and the cursor goes on.
void ConfirmAfterRedraw(ColourRedraw drawn) {
  if (drawn == ColourRedraw::kRegistersDrawn) ConfirmCursorCell();
}

// Closes the window of the current mode. True when it was the other-charges window, whose
// cell is stored here and then no longer on the screen. The colour window applies
// `preset` as it closes (the F1 and F2 of its menu); Esc and the other keys only take it
// down.
bool CloseWindow(std::optional<ColourPreset> preset) {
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
      ConfirmAfterRedraw(CloseColourWindow(preset));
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
void OpenWindow(Mode mode) {
  const Box w = mode == Mode::kOtherCharges ? kOtherChargesWindow
                : mode == Mode::kColours    ? kColourWindow
                                            : kSummaryWindow;
  SaveRows(w.left, w.right, w.top, w.bottom);
  ClearArea(w.left, w.right, w.top, w.bottom);
  DrawBox(w.left, w.right, w.top, w.bottom);
  if (mode == Mode::kOtherCharges) {
    state.CursorRow = kServiceChargeRow;
    state.ChargesWindowShown = true;
    ShowOtherCharges();
  } else if (mode == Mode::kColours) {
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

// F10: the help viewer over the whole screen. A window that was open stays closed; the
// mode and the cursor position stay as they were.
void HelpKey(bool window_closed) {
  Commit(window_closed);
  OpenHelpViewer();
}

// The mode changes to `mode` once the window of the old one was closed (`window_closed`:
// the other-charges window, whose cell that stored).
void ChangeMode(Mode mode, bool window_closed) {
  state.CurrentMode = mode;
  const OldCell old = DeleteBlankedField();
  Commit(window_closed);
  switch (mode) {
    case Mode::kCheckEntry:
      CheckEntryMode();
      break;
    case Mode::kAtmEntry:
      AmountEntryMode(kAtm, kAtmAmount.col);
      break;
    case Mode::kDepositEntry:
      AmountEntryMode(kDeposits, kDepositAmount.col);
      break;
    case Mode::kCheckTicking:
    case Mode::kAtmTicking:
    case Mode::kDepositTicking:
      state.CursorRow = kFirstRow;
      state.CursorCol = mode == Mode::kCheckTicking ? kCheckMark.col
                        : mode == Mode::kAtmTicking ? kAtmMark.col
                                                    : kDepositMark.col;
      break;
    case Mode::kOtherCharges:
    case Mode::kColours:
    case Mode::kSummary:
      Unhighlight(old);
      state.CursorCol = mode == Mode::kOtherCharges ? kChargeValue.col : 0;
      OpenWindow(mode);
      ShowCursor();
      ForgetTypedDigits();
      return;
  }
  Unhighlight(old);
  ShowCursor();
  ForgetTypedDigits();
}

}  // namespace

void ReturnFromHelp() {
  // The viewer changed nothing under it: the cursor and the next-check slot are where they
  // were, and the slot's number cell shows what it showed then, which the register drawing
  // does not show.
  int number_row = 0, number_col = 0;
  const bool has_number = NextCheckNumberCell(number_row, number_col);
  const std::string number = has_number ? ShownText(number_row, number_col) : std::string();
  DrawMainFrame();
  DrawChecksFor(RegisterEnd(Register::kChecks));
  DrawAtmFor(RegisterEnd(Register::kAtm));
  DrawDepositsFor(RegisterEnd(Register::kDeposits));
  if (has_number) PrintInCell(number_row, number_col, number);
  if (state.CursorCol != 0) ShowCursorCell(state.CursorRow, state.CursorCol);
  ForgetTypedDigits();
}

ScreenAnswer FunctionKey(int key) {
  if (key < kF1 || key > kF10) return ScreenAnswer::Stay();
  const bool window_closed = CloseWindow(ColourPresetOfKey(key));
  if (const std::optional<Mode> mode = ModeOfKey(key)) {
    ChangeMode(*mode, window_closed);
    return ScreenAnswer::Stay();
  }
  DeleteBlankedField();
  HelpKey(window_closed);
  return ScreenAnswer::Open(Screen::kHelp);
}

void EnterMode(Mode mode) { ChangeMode(mode, CloseWindow(std::nullopt)); }

void LeaveWindow() { EnterMode(Mode::kCheckEntry); }

void ColourKey(int key) {
  if (const std::optional<ColourStep> step = ColourStepOfKey(key)) {
    ConfirmAfterRedraw(StepColour(*step));
  }
}

}  // namespace radid
