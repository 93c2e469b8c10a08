/*
 * Keeps the text screen as one array of cells, row after row, so row 2, column 1 is index 80.
 * Writes stamp the current attribute on each cell and advance the generation; reads check the
 * position before indexing.
 */
#include "platform/video_memory.h"

#include <cstdio>

namespace radid::platform {

VideoMemory::VideoMemory() { Clear(); }

void VideoMemory::SetColour(int foreground, int background) {
  attr_ = MakeAttribute(foreground, background);
}

// Columns left of the screen are counted but not stored: "ABCD" from column -1 puts C in column 1.
// From column 79 only A and B fit.
void VideoMemory::Write(int row, int col, std::string_view text) {
  if (row < 1 || row > kRows) return;
  for (char c : text) {
    if (col > kCols) break;
    if (col >= 1) {
      cells_[(row - 1) * kCols + (col - 1)] = Cell{static_cast<std::uint8_t>(c), attr_};
    }
    ++col;
  }
  // Advances even if the cells end up the same; only a row off the screen leaves it alone.
  ++generation_;
}

void VideoMemory::Clear() {
  cells_.fill(Cell{' ', attr_});
  ++generation_;
}

std::uint8_t VideoMemory::CharAt(int row, int col) const {
  return OnScreen(row, col) ? cells_[(row - 1) * kCols + (col - 1)].ch : ' ';
}

std::uint8_t VideoMemory::AttrAt(int row, int col) const {
  return OnScreen(row, col) ? cells_[(row - 1) * kCols + (col - 1)].attr : 0;
}

Cell VideoMemory::At(int row, int col) const {
  return OnScreen(row, col) ? cells_[(row - 1) * kCols + (col - 1)] : Cell{' ', 0};
}

std::string VideoMemory::RowText(int row) const {
  std::string line;
  for (int c = 1; c <= kCols; ++c) line += static_cast<char>(CharAt(row, c));
  return line;
}

std::string VideoMemory::TextDump() const {
  std::string out;
  for (int r = 1; r <= kRows; ++r) out += RowText(r) + "\n";
  return out;
}

std::string VideoMemory::AttrRow(int row) const {
  std::string line;
  char buf[3];
  for (int c = 1; c <= kCols; ++c) {
    std::snprintf(buf, sizeof buf, "%02x", AttrAt(row, c));
    line += buf;
  }
  return line;
}

}  // namespace radid::platform
