/*
 * Turns the text of a captured pane into a grid of styled cells and answers questions about it.
 * Parse walks the bytes once, carrying the current style, character set and position, and stores a
 * copy of the style with each glyph. At is the bounds-checked way into the grid; Text, Row,
 * Contains and Dump are built on it. Colours stay in terminal numbering in the cells and become PC
 * numbers only when PcForeground or PcBackground is called.
 */
#include "e2e/pane_capture.h"

#include <algorithm>
#include <cstddef>

#include "platform/pc_colours.h"

namespace radid::e2e {
namespace {

// Indexed by ANSI colour, giving the PC one. The two numberings swap the red and blue bits, so
// ANSI 6 (110) becomes PC 3 (011).
constexpr int kAnsiToPc[8] = {0, 4, 2, 6, 1, 5, 3, 7};

// The PC colour drawn in one of the PC's own values: exactly, or as the nearest entry of
// the 256-colour palette; -1 for any other colour.
int PcColourOf(int colour) {
  for (int pc = 0; pc < 16; ++pc) {
    const std::uint32_t rgb = platform::kPcRgb[static_cast<std::size_t>(pc)];
    // The lowest PC number wins if two entries share a palette value.
    if (colour == platform::kPcNearest256[static_cast<std::size_t>(pc)] ||
        colour == (testing::kDirectColour | static_cast<int>(rgb))) {
      return pc;
    }
  }
  return -1;
}

}  // namespace

int PaneCell::PcForeground() const {
  if (fg < 0) return -1;
  if (fg > 15) return PcColourOf(fg);
  // Bold and the bright range add 8 only once between them: 14 gives 3 + 8 = 11, and so does 6
  // with bold. Bold never brightens a background.
  return kAnsiToPc[fg & 7] + ((fg >= 8 || bold) ? 8 : 0);
}

int PaneCell::PcBackground() const {
  if (bg < 0) return -1;
  if (bg > 15) return PcColourOf(bg);
  return kAnsiToPc[bg & 7] + (bg >= 8 ? 8 : 0);
}

namespace {

// What a VT100-style terminal shows for a letter of its line-drawing set.
std::string LineDrawingGlyph(char c) {
  switch (c) {
    case '0':
      return "█";
    case 'a':
      return "▒";
    case 'h':
      return "▒";
    case 'q':
      return "─";
    case 'x':
      return "│";
    case 'l':
      return "┌";
    case 'k':
      return "┐";
    case 'm':
      return "└";
    case 'j':
      return "┘";
    case 't':
      return "├";
    case 'u':
      return "┤";
    case 'v':
      return "┴";
    case 'w':
      return "┬";
    case 'n':
      return "┼";
    case '`':
      return "◆";
    case 'f':
      return "°";
    case 'g':
      return "±";
    case '~':
      return "·";
    case 'y':
      return "≤";
    case 'z':
      return "≥";
    case '{':
      return "π";
    case '|':
      return "≠";
    case '}':
      return "£";
    case ',':
      return "←";
    case '+':
      return "→";
    case '.':
      return "↓";
    case '-':
      return "↑";
    default:
      return std::string(1, c);
  }
}

std::size_t Utf8Length(unsigned char lead) {
  if (lead >= 0xF0) return 4;
  if (lead >= 0xE0) return 3;
  if (lead >= 0xC0) return 2;
  // ASCII, and also a stray continuation byte, so the parser always moves forward.
  return 1;
}

}  // namespace

PaneCapture PaneCapture::Parse(std::string_view text, int rows, int cols) {
  PaneCapture cap;
  cap.raw_ = std::string(text);
  cap.rows_ = rows;
  cap.cols_ = cols;
  // Cells the text never reaches keep the default blank, whatever style was active when their line
  // ended.
  cap.cells_.assign(static_cast<std::size_t>(rows * cols), PaneCell{});
  // Declared outside the loop because a style carries over a newline into the next row.
  testing::SgrStyle style;
  bool line_drawing = false;  // between SO and SI, as capture-pane -e marks the set
  int row = 1, col = 1;
  for (std::size_t i = 0; i < text.size();) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c == 0x0E || c == 0x0F) {
      line_drawing = c == 0x0E;
      ++i;
      continue;
    }
    if (c == '\n') {
      ++row;
      col = 1;
      ++i;
      continue;
    }
    if (c == 0x1B && i + 1 < text.size() && text[i + 1] == '[') {
      std::size_t j = i + 2;
      while (j < text.size() && !(text[j] >= 0x40 && text[j] <= 0x7E)) ++j;
      // Only sequences ending in 'm' change the style; others are consumed without effect. For
      // ESC[1;36m the parameters passed are "1;36". An unterminated sequence puts i past the end,
      // which ends the loop.
      if (j < text.size() && text[j] == 'm') {
        testing::ApplySgr(testing::CsiParameters(text.substr(i + 2, j - i - 2)), style);
      }
      i = j + 1;
      continue;
    }
    if (c == 0x1B && i + 1 < text.size() && text[i + 1] == ']') {  // OSC: skipped
      std::size_t j = i + 2;
      while (j < text.size() && text[j] != '\a' &&
             !(text[j] == 0x1B && j + 1 < text.size() && text[j + 1] == '\\')) {
        ++j;
      }
      i = j + (j < text.size() && text[j] == '\a' ? 1 : 2);
      continue;
    }
    const std::size_t len = std::min(Utf8Length(c), text.size() - i);
    // Characters off the pane are dropped, not wrapped, though the column still advances.
    if (row >= 1 && row <= rows && col >= 1 && col <= cols) {
      PaneCell cell{style};
      cell.glyph = std::string(text.substr(i, len));
      if (line_drawing && len == 1) {
        cell.glyph = LineDrawingGlyph(static_cast<char>(c));
        cell.line_drawing = true;
      }
      cap.cells_[static_cast<std::size_t>((row - 1) * cols + (col - 1))] = cell;
    }
    ++col;
    i += len;
  }
  return cap;
}

const PaneCell& PaneCapture::At(int row, int col) const {
  // Static, so the returned reference outlives the call.
  static const PaneCell blank;
  if (row < 1 || row > rows_ || col < 1 || col > cols_) return blank;
  return cells_[static_cast<std::size_t>((row - 1) * cols_ + (col - 1))];
}

std::string PaneCapture::Text(int row, int col, int len) const {
  std::string s;
  // len counts cells, not bytes, and cells past the edge add spaces.
  for (int i = 0; i < len; ++i) s += At(row, col + i).glyph;
  return s;
}

std::string PaneCapture::Row(int row) const { return Text(row, 1, cols_); }

bool PaneCapture::Contains(std::string_view text) const {
  for (int r = 1; r <= rows_; ++r) {
    // Searches row by row, so text running over a row's end isn't found.
    if (Row(r).find(text) != std::string::npos) return true;
  }
  return false;
}

std::string PaneCapture::Dump() const {
  std::string s;
  for (int r = 1; r <= rows_; ++r) s += Row(r) + "\n";
  return s;
}

}  // namespace radid::e2e
