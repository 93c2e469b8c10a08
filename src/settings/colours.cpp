#include "settings/colours.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "edit/enter.h"
#include "platform/keyboard.h"
#include "screen/main_frame.h"
#include "screen/primitives.h"
#include "store/registers.h"
#include "store/state.h"
#include "views/columns.h"
#include "views/paging.h"

namespace radid {
namespace {

using namespace platform::scan;

constexpr std::array<std::string_view, 9> kMenu = {
    "Monochrome . . . . . . . . <F1>  ",  //
    "LCD  . . . . . . . . . . . <F2>  ",  //
    "Color                            ",  //
    " Background  . . . . . Ctrl<F1>  ",  //
    " Foreground  . . . . . Ctrl<F2>  ",  //
    " Border  . . . . . . . Ctrl<F3>  ",  //
    " Cursor  . . . . . . . Ctrl<F4>  ",  //
    "                                 ",  //
    "<ESC> . . . . . . . . . return    ",
};

constexpr ColourSettings kMonochrome{.background = 7, .foreground = 0, .cursor = 3, .border = 11};
constexpr ColourSettings kLcd{.background = 0, .foreground = 8, .cursor = 3, .border = 3};

// Each step wraps the way the keys always have; a value loaded from an edited settings
// file outside the usual range steps the same way, and none of them can overflow.
void StepBackground(std::int32_t& v) {
  if (v <= 0) v = 7;
  v -= 1;
}
void StepForeground(std::int32_t& v) {
  if (v <= 0) v = 15;
  v -= 1;
}
void StepBorder(std::int32_t& v) {
  if (v >= 15) v = 0;
  v += 1;
}
void StepCursor(std::int32_t& v) { v = v >= 7 ? 0 : v + 1; }

// The proposed number of the next check, in its number cell below the last check (below
// the checks an Insert pushed past the count too). The page redraw does not draw it, and
// the placement shows it only from an amount column.
void ShowStoredNextCheckNumber() {
  const std::int32_t n = RegisterEnd(Register::kChecks);
  if (state.PageTop != LastPageTop() || n < 0 || n >= kCheckCapacity) return;
  const std::string number = state.checks.entries[static_cast<std::size_t>(n)].number.Text();
  if (IsBlank(number)) return;
  const CellPosition cell = CheckNumberCell(n);
  PrintInCell(cell.row, cell.col, number);
}

// The registers again in the new colours, the cursor on the next-check slot when it is in
// a check column, then Enter's work at the cursor cell, which shows it.
void RegisterRedraw() {
  // The placement may move the cursor: the old cell must not stay highlighted.
  if (state.CursorCol != 0) RepaintCell(state.CursorRow, state.CursorCol);
  DrawChecks();
  PlaceNextCheck();
  ShowStoredNextCheckNumber();
  DrawAtm();
  DrawDeposits();
  ConfirmCursorCell();
}

// The frame again on a screen cleared in the colours before the step (`before`).
void FullRedraw(const ColourSettings& before) {
  DrawMainFrameClearedIn(before.foreground, before.background);
  RegisterRedraw();
}

}  // namespace

void ShowColourMenu() {
  // From the window's third row, eight columns in from its frame.
  constexpr layout::Box w = layout::kColourWindow;
  for (std::size_t i = 0; i < kMenu.size(); ++i) {
    WriteAt(w.top + 2 + static_cast<int>(i), w.left + 8, kMenu[i]);
  }
}

void ColourKey(int key) {
  if (state.CurrentMode == Mode::kOtherCharges || state.CurrentMode == Mode::kSummary) return;
  NormalColours();  // the saved characters come back in the normal colours
  if (state.CurrentMode == Mode::kColours)
    RestoreRows(layout::kColourWindow.left, layout::kColourWindow.right, layout::kColourWindow.top,
                layout::kColourWindow.bottom);
  NormalColours();
  ColourSettings& c = state.Colours;
  const ColourSettings before = c;
  switch (key) {
    case kCtrlF4:
      StepCursor(c.cursor);
      if (state.CursorCol != 0) ShowCursorCell(state.CursorRow, state.CursorCol);
      break;
    case kCtrlF1:
      StepBackground(c.background);
      FullRedraw(before);
      break;
    case kCtrlF2:
      StepForeground(c.foreground);
      RegisterRedraw();
      break;
    case kCtrlF3:
      StepBorder(c.border);
      FullRedraw(before);
      break;
    case kF1:
      c = kMonochrome;
      FullRedraw(before);
      break;
    case kF2:
      c = kLcd;
      FullRedraw(before);
      break;
    default:
      break;
  }
  NormalColours();
}

}  // namespace radid
