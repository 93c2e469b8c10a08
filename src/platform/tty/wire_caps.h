#pragma once
// What a terminal understands, as the renderer needs it: the control sequences of its
// terminfo entry, already without padding, and the sequences that take numbers as
// functions that format them. Filled from terminfo by ReadWireCaps; tests fill it by hand.

#include <array>
#include <functional>
#include <string>

namespace radid::platform::tty {

struct WireCaps {
  using Format1 = std::function<std::string(int)>;
  using Format2 = std::function<std::string(int, int)>;

  // Cursor movement. Positions are 0-based as terminfo counts them, counts are cells.
  // A function left empty means the terminal lacks the sequence.
  Format2 cup;                       // row, column
  Format1 hpa, vpa;                  // to a column, to a row
  Format1 cuf, cub, cud, cuu;        // right, left, down, up by n
  std::string home, cuf1, cub1, cuu1, cud1;
  // ESC [ row ; col H: the column may be left out where it is the first.
  bool cup_ecma = false;

  std::string clear;       // clears the screen and homes the cursor
  std::string sgr0, op;    // attributes off; colours back to the terminal's own
  std::string bold, dim, blink, rev;
  std::string smacs, rmacs;  // into and out of the line-drawing set
  std::string rmam, smam;    // auto-margins off and on
  std::string bel;

  bool am = false;    // writing the last column wraps
  bool xenl = false;  // ... only when the next character comes
  bool msgr = false;  // moving the cursor keeps the attributes

  int colours = 0;                   // 16, 8, or 0 for none
  std::array<std::string, 16> setaf;  // the colours in ANSI numbering
  std::array<std::string, 16> setab;
  unsigned ncv = 0;  // attributes that do not mix with colours (terminfo bits)

  // The terminal's own character for each VT100 line-drawing letter; 0 where it has none.
  std::array<char, 128> acs{};
};

// The ncv bit for dim, as terminfo numbers the attributes.
inline constexpr unsigned kNcvDim = 16;

}  // namespace radid::platform::tty
