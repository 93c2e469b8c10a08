#pragma once
// What a terminal understands, as the renderer needs it: the control sequences of its
// terminfo entry, without padding. Those that take numbers are kept as terminfo writes
// them and formatted by FormatParam. Filled by ReadTerminfo; tests fill it by hand.

#include <array>
#include <string>

namespace radid::platform::tty {

struct WireCaps {
  // Cursor movement, with numbers: positions 0-based as terminfo counts them, counts in
  // cells. Empty where the terminal lacks the sequence.
  std::string cup;                 // row, column
  std::string hpa, vpa;            // to a column, to a row
  std::string cuf, cub, cud, cuu;  // right, left, down, up by n
  std::string home, cuf1, cub1, cuu1, cud1;

  std::string clear;     // clears the screen and homes the cursor
  std::string sgr0, op;  // attributes off; colours back to the terminal's own
  std::string bold, dim, blink, rev;
  std::string smacs, rmacs;  // into and out of the line-drawing set
  std::string rmam, smam;    // auto-margins off and on
  std::string bel;

  bool am = false;    // writing the last column wraps
  bool xenl = false;  // ... only when the next character comes
  bool msgr = false;  // moving the cursor keeps the attributes

  int colours = 0;                    // 16, 8, or 0 for none
  int palette_size = 0;               // the terminal's own count (256, 16777216, ...)
  bool direct_colour = false;         // it takes colours as red, green and blue
  std::array<std::string, 16> setaf;  // the colours in ANSI numbering
  std::array<std::string, 16> setab;
  unsigned ncv = 0;  // attributes that do not mix with colours (terminfo bits)

  // The terminal's own character for each VT100 line-drawing letter; 0 where it has none.
  std::array<char, 128> acs{};
};

// The ncv bits, as terminfo numbers the attributes.
inline constexpr unsigned kNcvReverse = 4;
inline constexpr unsigned kNcvBlink = 8;
inline constexpr unsigned kNcvDim = 16;
inline constexpr unsigned kNcvBold = 32;

// A sequence with numbers, formatted as terminfo describes, without padding; "" for an
// empty one.
std::string FormatParam(const std::string& cap, int a, int b = 0);

}  // namespace radid::platform::tty
