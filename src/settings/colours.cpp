#include "settings/colours.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/keyboard.h"
#include "screen/main_frame.h"
#include "screen/primitives.h"
#include "screen/register_columns.h"
#include "store/registers.h"
#include "store/state.h"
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
// a check column; the caller goes on with Enter's work at the cursor cell, which shows it.
ColourRedraw RegisterRedraw() {
  // The placement may move the cursor: the old cell must not stay highlighted.
  if (state.CursorCol != 0) RepaintCell(state.CursorRow, state.CursorCol);
  DrawChecks();
  PlaceNextCheck();
  ShowStoredNextCheckNumber();
  DrawAtm();
  DrawDeposits();
  return ColourRedraw::kRegistersDrawn;
}

// The frame again on a screen cleared in the colours before the step (`before`).
ColourRedraw FullRedraw(const ColourSettings& before) {
  DrawMainFrameClearedIn(before.foreground, before.background);
  return RegisterRedraw();
}

// The colour window, when its mode is on, is taken down: the rows it covers come back in
// the normal colours.
void TakeColourWindowDown() {
  NormalColours();
  if (state.CurrentMode == Mode::kColours)
    RestoreRows(layout::kColourWindow.left, layout::kColourWindow.right, layout::kColourWindow.top,
                layout::kColourWindow.bottom);
  NormalColours();
}

ColourRedraw Step(ColourStep step) {
  ColourSettings& c = state.Colours;
  const ColourSettings before = c;
  switch (step) {
    case ColourStep::kCursor:
      StepCursor(c.cursor);
      if (state.CursorCol != 0) ShowCursorCell(state.CursorRow, state.CursorCol);
      return ColourRedraw::kCursorOnly;
    case ColourStep::kBackground:
      StepBackground(c.background);
      return FullRedraw(before);
    case ColourStep::kForeground:
      StepForeground(c.foreground);
      return RegisterRedraw();
    case ColourStep::kBorder:
      break;
  }
  StepBorder(c.border);
  return FullRedraw(before);
}

}  // namespace

void ShowColourMenu() {
  // From the window's third row, eight columns in from its frame.
  constexpr layout::Box w = layout::kColourWindow;
  for (std::size_t i = 0; i < kMenu.size(); ++i) {
    WriteAt(w.top + 2 + static_cast<int>(i), w.left + 8, kMenu[i]);
  }
}

std::optional<ColourStep> ColourStepOfKey(int scan) {
  switch (scan) {
    case kCtrlF1:
      return ColourStep::kBackground;
    case kCtrlF2:
      return ColourStep::kForeground;
    case kCtrlF3:
      return ColourStep::kBorder;
    case kCtrlF4:
      return ColourStep::kCursor;
    default:
      return std::nullopt;
  }
}

std::optional<ColourPreset> ColourPresetOfKey(int scan) {
  if (scan == kF1) return ColourPreset::kMonochrome;
  if (scan == kF2) return ColourPreset::kLcd;
  return std::nullopt;
}

ColourRedraw StepColour(ColourStep step) {
  if (state.CurrentMode == Mode::kOtherCharges || state.CurrentMode == Mode::kSummary) {
    return ColourRedraw::kCursorOnly;
  }
  TakeColourWindowDown();
  const ColourRedraw drawn = Step(step);
  NormalColours();
  return drawn;
}

ColourRedraw CloseColourWindow(std::optional<ColourPreset> preset) {
  TakeColourWindowDown();
  ColourRedraw drawn = ColourRedraw::kCursorOnly;
  if (preset) {
    const ColourSettings before = state.Colours;
    state.Colours = *preset == ColourPreset::kMonochrome ? kMonochrome : kLcd;
    drawn = FullRedraw(before);
  }
  NormalColours();
  return drawn;
}

}  // namespace radid
