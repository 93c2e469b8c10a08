/*
 * Compares the global program state, and the screen drawn from it, with the rules they must keep,
 * and returns a line of text for what is broken. CheckInvariants reads only the state.
 * CheckCursorShown holds the video attributes against the cursor position and colours in that
 * state, so the screen must already be painted when it is called.
 */
#include "support/invariants.h"

#include <cstdint>
#include <initializer_list>
#include <string>

#include "platform/machine.h"
#include "screen/primitives.h"
#include "store/registers.h"
#include "store/state.h"

namespace radid::testing {
namespace {

bool OneOf(int v, std::initializer_list<int> set) {
  for (int s : set) {
    if (v == s) return true;
  }
  return false;
}

std::string Where() {
  return " (mode " + std::to_string(static_cast<int>(state.CurrentMode)) + ", row " +
         std::to_string(state.CursorRow) + ", column " + std::to_string(state.CursorCol) + ")";
}

// The cursor cells of each mode: columns, and the rows they use.
bool CursorOnModeCell() {
  const int row = state.CursorRow;
  const int col = state.CursorCol;
  const bool register_row = row >= 4 && row <= 23;
  switch (state.CurrentMode) {
    case Mode::kCheckEntry:
      return register_row && OneOf(col, {20, 25, 39, 44});
    case Mode::kAtmEntry:
      return register_row && col == 56;
    case Mode::kDepositEntry:
      return register_row && col == 69;
    case Mode::kCheckTicking:
      return register_row && OneOf(col, {18, 37});
    case Mode::kAtmTicking:
      return register_row && col == 66;
    case Mode::kDepositTicking:
      return register_row && col == 79;
    case Mode::kOtherCharges:
      return col == 60 && OneOf(row, {7, 9, 11, 13});
    case Mode::kColours:
    case Mode::kSummary:
      // These windows have no cursor cell, so column 0 is required and the row is not checked.
      return col == 0;
  }
  // Reached only when CurrentMode holds a value outside the enumeration; CheckInvariants then
  // reports both the mode and the cursor.
  return false;
}

}  // namespace

std::string CheckInvariants() {
  // Messages are built only for what is broken: this runs after every key.
  std::string out;
  const auto report = [&out](const std::string& what, std::int32_t value) {
    out += what + " = " + std::to_string(value) + "\n";
  };
  // Indexed by IndexOf(reg), so the names must stay in that order.
  static const char* const kCountNames[] = {"checks.count", "atm.count", "deposits.count"};
  for (const Register reg : kRegisters) {
    const std::int32_t n = CountOf(reg);
    if (n < 0 || n > Capacity(reg)) report(kCountNames[IndexOf(reg)], n);
  }
  if (!OneOf(state.PageTop, {0, 40, 80, 120, 160})) report("PageTop", state.PageTop);
  if (state.CurrentMode < Mode::kCheckEntry || state.CurrentMode > Mode::kSummary) {
    report("CurrentMode", static_cast<std::int32_t>(state.CurrentMode));
  }
  if (!CursorOnModeCell()) out += "cursor not on a cell of the mode" + Where() + "\n";
  if (state.Typed.digits.size() > 7) {
    report("Typed.digits length", static_cast<std::int32_t>(state.Typed.digits.size()));
  }
  return out;
}

std::string CheckCursorShown() {
  const auto& video = platform::Video();
  const auto cursor =
      platform::MakeAttribute(Blinking(state.Colours.foreground), state.Colours.cursor);
  const int row = state.CursorRow;
  const int col = state.CursorCol;
  // At column 0 the width is 0: the first loop does nothing and no cell counts as the cursor's, so
  // the scan below reports any field that starts in the cursor colours.
  const int width = col == 0 ? 0 : FieldWidth(col);
  std::string out;
  for (int i = 0; i < width; ++i) {
    if (video.AttrAt(row, col + i) != cursor) {
      out += "cursor cell not shown at column " + std::to_string(col + i) + Where() + "\n";
      // One wrong character is enough: the rest of the field would only repeat the message.
      break;
    }
  }
  // A highlight left behind covers a whole field: its first cell is enough to find it.
  for (int r = 4; r <= 23; ++r) {
    // These are all the columns CursorOnModeCell accepts, apart from 0. A column added there must
    // be added here too, or a highlight left in it goes unseen.
    for (int x : {18, 20, 25, 37, 39, 44, 56, 60, 66, 69, 79}) {
      // The range is half open: a cell at column 39 with a width of 4 would cover 39 to 42,
      // leaving 44 outside it.
      const bool in_cell = r == row && x >= col && x < col + width;
      if (!in_cell && video.AttrAt(r, x) == cursor) {
        out += "a second cell in the cursor colours at row " + std::to_string(r) + ", column " +
               std::to_string(x) + Where() + "\n";
        return out;
      }
    }
  }
  return out;
}

}  // namespace radid::testing
