#pragma once
// The screen of the reference program (reference.cpp): a full 80 x 25 frame of block and
// shade characters around a column of nine-character amount cells, one of them
// highlighted. The benchmark rebuilds the same screen to work out the fewest bytes a
// terminal needs for the reference's Down.

#include <cstdio>
#include <string>

namespace radid::bench::reference {

inline constexpr int kRows = 25;
inline constexpr int kCols = 80;
inline constexpr int kCellCol = 25;
inline constexpr int kCellWidth = 9;
inline constexpr int kTopRow = 4;
inline constexpr int kBottomRow = 23;

// PC colours: black on light grey; the highlighted cell blinking black on cyan.
inline constexpr int kForeground = 0, kBackground = 7, kCellBackground = 3;

// The characters of a row in code page 437: 219 full block, 221 and 222 half blocks,
// 176 light shade, 223 upper half block.
inline std::string Row(int row) {
  if (row == 1) return std::string(kCols, '\xDB');
  if (row == kRows) return std::string(kCols, '\xDF');
  std::string s = "\xDD" + std::string(15, '\xB0') + std::string(kCols - 17, ' ') + "\xDE";
  if (row >= kTopRow && row <= kBottomRow) {
    char amount[16];
    std::snprintf(amount, sizeof amount, "%6d.%02d", 10 * row, row);
    s.replace(kCellCol - 1, kCellWidth, amount, kCellWidth);
  }
  return s;
}

inline int NextRow(int row) { return row == kBottomRow ? kTopRow : row + 1; }

}  // namespace radid::bench::reference
