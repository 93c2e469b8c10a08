#pragma once
// A tmux pane as `capture-pane -p -e -N` prints it, parsed into cells with their glyphs and
// colours, so that tests compare PC colours and characters rather than escape sequences.

#include <string>
#include <string_view>
#include <vector>

#include "support/sgr.h"

namespace radid::e2e {

// One cell of a captured pane: its character and its look (terminal colours 0..255).
struct PaneCell : testing::SgrStyle {
  std::string glyph = " ";    // the character, UTF-8 (line drawing as the glyph it shows)
  bool line_drawing = false;  // drawn from the terminal's line-drawing character set

  // The PC colour the cell shows: ANSI colours mapped back (blue is 1 again), the bright
  // forms (90..97, colours 8..15, or bold on an 8-colour terminal) as 8..15. -1 for the
  // terminal's default colour or one outside the 16.
  int PcForeground() const;
  int PcBackground() const;
};

// The pane as `capture-pane -p -e -N` shows it, parsed into cells.
class PaneCapture {
 public:
  static PaneCapture Parse(std::string_view captured, int rows, int cols);

  int rows() const { return rows_; }
  int cols() const { return cols_; }
  // 1-based, as the program counts; positions off the pane read as a default blank.
  const PaneCell& At(int row, int col) const;
  // The glyphs of len cells from (row, col), UTF-8.
  std::string Text(int row, int col, int len) const;
  std::string Row(int row) const;
  bool Contains(std::string_view text) const;
  // The whole text, one line a row, for failure messages.
  std::string Dump() const;
  // What capture-pane printed.
  const std::string& Raw() const { return raw_; }

 private:
  std::string raw_;
  int rows_ = 0;
  int cols_ = 0;
  std::vector<PaneCell> cells_;
};

}  // namespace radid::e2e
