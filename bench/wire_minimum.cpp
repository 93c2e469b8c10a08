#include "wire_minimum.h"

#include <algorithm>
#include <cstdint>

#include "platform/cp437.h"
#include "platform/pc_colours.h"

namespace radid::bench {
namespace {

using platform::Cell;
using platform::VideoMemory;

std::size_t Digits(int n) { return n >= 100 ? 3 : (n >= 10 ? 2 : 1); }

std::size_t Utf8Bytes(std::uint8_t ch) {
  const char32_t cp = platform::Cp437ToUnicode(ch);
  return cp < 0x80 ? 1 : (cp < 0x800 ? 2 : (cp < 0x10000 ? 3 : 4));
}

// ESC [ row ; col H, shortened where a parameter is 1.
std::size_t AbsoluteMove(int row, int col) {
  if (row == 1 && col == 1) return 3;
  if (col == 1) return 3 + Digits(row);
  return 4 + Digits(row) + Digits(col);
}

// ESC [ n X for a relative move (CUF, CUB, CUD, CUU) or an absolute column/row (HPA, VPA).
std::size_t CsiOne(int n) { return n == 1 ? 3 : 3 + Digits(n); }

std::size_t Move(const TerminalModel& t, int row, int col, const VideoMemory& after) {
  if (t.row == row && t.col == col) return 0;
  std::size_t best = AbsoluteMove(row, col);
  if (t.row == 0) return best;
  if (t.row == row) {
    best = std::min(best, CsiOne(col));  // HPA
    if (col > t.col) {
      best = std::min(best, CsiOne(col - t.col));
      // Writing the cells in between again costs their characters, if the current
      // attribute is theirs.
      std::size_t rewrite = 0;
      bool same_attr = true;
      for (int c = t.col; c < col && same_attr; ++c) {
        same_attr = after.AttrAt(row, c) == t.attr;
        rewrite += Utf8Bytes(after.CharAt(row, c));
      }
      if (same_attr) best = std::min(best, rewrite);
    } else {
      best = std::min({best, CsiOne(t.col - col), static_cast<std::size_t>(t.col - col)});
    }
  } else if (t.col == col) {
    best = std::min({best, CsiOne(row > t.row ? row - t.row : t.row - row), CsiOne(row)});
  }
  return best;
}

// The parameters that set a PC colour: 38;5;N or 48;5;N with N the nearest of the 256
// colours to the PC's value, or the two digits of the terminal's own (30..37, 90..97,
// 40..47).
std::size_t ColourParams(int pc, bool pc_colours) {
  if (!pc_colours) return 2;
  return 5 + Digits(platform::Nearest256(platform::kPcRgb[static_cast<std::size_t>(pc)]));
}

// ESC [ params m with only the parts that change: the colours that differ; blink on is 5,
// off 25.
std::size_t Attribute(int from, std::uint8_t to, bool pc_colours) {
  if (from == to) return 0;
  std::size_t params = 0, count = 0;
  const bool known = from >= 0;
  const auto f = static_cast<std::uint8_t>(known ? from : 0);
  if (!known || platform::AttrForeground(f) != platform::AttrForeground(to)) {
    params += ColourParams(platform::AttrForeground(to), pc_colours), ++count;
  }
  if (!known || platform::AttrBackground(f) != platform::AttrBackground(to)) {
    params += ColourParams(platform::AttrBackground(to), pc_colours), ++count;
  }
  if (!known) {
    params += 1, ++count;  // 5 to blink, or 0 to reset first
  } else if (platform::AttrBlink(f) != platform::AttrBlink(to)) {
    params += platform::AttrBlink(to) ? 1 : 2, ++count;
  }
  return 3 + params + (count - 1);
}

}  // namespace

std::size_t MinimumBytes(const VideoMemory& before, const VideoMemory& after,
                         TerminalModel& terminal) {
  std::size_t bytes = 0;
  for (int row = 1; row <= platform::kRows; ++row) {
    for (int col = 1; col <= platform::kCols; ++col) {
      const Cell want = after.At(row, col);
      if (before.At(row, col) == want) continue;
      bytes += Move(terminal, row, col, after) +
               Attribute(terminal.attr, want.attr, terminal.pc_colours) + Utf8Bytes(want.ch);
      terminal.attr = want.attr;
      terminal.row = row;
      terminal.col = col + 1;
      if (col == platform::kCols) terminal.row = 0;  // the margin: where next is not certain
    }
  }
  return bytes;
}

}  // namespace radid::bench
