/*
 * Interprets the terminal sequences that set colours and text styles, so tests can tell how output
 * would look. CsiParameters splits the text into numbers, and ApplySgr applies them in order to a
 * style that carries over between calls.
 */
#include "support/sgr.h"

namespace radid::testing {

// An omitted number becomes -1: "1;;31" gives 1, -1, 31, and empty text gives a single -1. Any
// character that isn't a digit separates.
std::vector<int> CsiParameters(std::string_view text) {
  std::vector<int> p;
  int cur = -1;
  for (char c : text) {
    if (c >= '0' && c <= '9') {
      cur = (cur < 0 ? 0 : cur * 10) + (c - '0');
    } else {
      p.push_back(cur);
      cur = -1;
    }
  }
  p.push_back(cur);
  return p;
}

std::vector<int> ApplySgr(const std::vector<int>& params, SgrStyle& style) {
  std::vector<int> unknown;
  // Omitted parameters count as 0, so an empty sequence resets the style.
  const auto at = [&params](std::size_t i) { return params[i] < 0 ? 0 : params[i]; };
  for (std::size_t i = 0; i < params.size(); ++i) {
    const int v = at(i);
    if (v == 0) {
      style = SgrStyle{};
    } else if (v == 1) {
      style.bold = true;
    } else if (v == 2) {
      style.dim = true;
    } else if (v == 5 || v == 6) {  // slow and rapid blink
      style.blink = true;
    } else if (v == 7) {
      style.reverse = true;
    } else if (v == 22) {
      style.bold = style.dim = false;
    } else if (v == 25) {
      style.blink = false;
    } else if (v == 27) {
      style.reverse = false;
    } else if (v >= 30 && v <= 37) {
      style.fg = v - 30;
    } else if (v == 39) {
      style.fg = -1;
    } else if (v >= 40 && v <= 47) {
      style.bg = v - 40;
    } else if (v == 49) {
      style.bg = -1;
    } else if (v >= 90 && v <= 97) {
      style.fg = v - 90 + 8;
    } else if (v >= 100 && v <= 107) {
      style.bg = v - 100 + 8;
    } else if ((v == 38 || v == 48) && i + 2 < params.size() && at(i + 1) == 5) {
      (v == 38 ? style.fg : style.bg) = at(i + 2);
      // Skips the arguments already used: 38, 5, 196 sets fg to 196, and without the skip the 5
      // would turn on blinking.
      i += 2;
    } else if ((v == 38 || v == 48) && i + 4 < params.size() && at(i + 1) == 2) {
      (v == 38 ? style.fg : style.bg) = -2;
      // -2 marks a direct RGB colour, whose components aren't kept.
      i += 4;
    } else {
      unknown.push_back(v);
    }
  }
  return unknown;
}

}  // namespace radid::testing
