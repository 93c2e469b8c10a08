#pragma once
// A small terminal for tests of what the terminal backend writes: it follows the cursor
// movements, attribute sequences, character sets and UTF-8 of the ANSI terminals radid
// meets (xterm, tmux, screen, linux, VT100), so a test can check what a real one would
// show after a stream of bytes. Unknown sequences are counted, not guessed at.

#include <string>
#include <string_view>
#include <vector>

#include "support/sgr.h"

namespace radid::testing {

// A cell: its character and the look (colours 0..15, or 0..255) it was written with.
struct VtCell : SgrStyle {
  std::string glyph = " ";    // UTF-8; a line-drawing letter as itself, with line_drawing
  bool line_drawing = false;  // drawn from the line-drawing set
  bool operator==(const VtCell&) const = default;
};

class VtScreen {
 public:
  // auto_margins: writing the last column wraps; eat_newline: only once the next
  // character comes (xterm's "xenl").
  VtScreen(int rows, int cols, bool auto_margins = true, bool eat_newline = true);

  void Feed(std::string_view bytes);

  // 1-based, as the program counts.
  const VtCell& At(int row, int col) const;
  std::string Row(int row) const;
  int rows() const { return rows_; }
  int cols() const { return cols_; }

  int scrolls() const { return scrolls_; }  // times the screen scrolled up
  int bells() const { return bells_; }
  int unknown() const { return unknown_; }  // sequences it does not know
  const std::string& unknown_text() const { return unknown_text_; }

 private:
  void Csi(char private_mark, const std::vector<int>& p, char final);
  void Print(std::string glyph);
  void LineFeed();
  void ClearFrom(int row, int col);

  int rows_, cols_;
  bool am_, xenl_;
  std::vector<VtCell> cells_;
  int row_ = 0, col_ = 0;  // 0-based
  bool pending_wrap_ = false;
  VtCell pen_;
  bool g0_lines_ = false, g1_lines_ = false, shifted_ = false;
  int scrolls_ = 0, bells_ = 0, unknown_ = 0;
  std::string unknown_text_;
  std::string pending_;  // an incomplete sequence or character from the last Feed
};

}  // namespace radid::testing
