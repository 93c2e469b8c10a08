#pragma once
// The one reader of SGR sequences (CSI ... m) in the test support: the terminal model that
// follows the renderer's output (vt_screen.h) and the parser of tmux pane captures
// (e2e/pane_capture.h) both keep their characters' look in an SgrStyle.

#include <string_view>
#include <vector>

namespace radid::testing {

// The look SGR sequences give the characters written after them.
struct SgrStyle {
  // Terminal colour 0..255; -1 the terminal's default; -2 a true colour (38;2;r;g;b),
  // which no 16-colour screen shows.
  int fg = -1, bg = -1;
  bool bold = false, dim = false, blink = false, reverse = false;
  bool operator==(const SgrStyle&) const = default;
};

// The parameters of a control sequence as written between CSI and its final byte
// ("1;38;5;14"); an empty parameter is -1.
std::vector<int> CsiParameters(std::string_view text);

// Applies the parameters of one SGR sequence to style; an empty one (-1) counts as 0, so
// "CSI m" resets. Returns the parameters it does not know, which leave style as it was.
std::vector<int> ApplySgr(const std::vector<int>& params, SgrStyle& style);

}  // namespace radid::testing
