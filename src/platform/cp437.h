#pragma once
// The PC character set (code page 437) on a modern terminal: the glyph of each byte in
// Unicode, a readable substitute where the terminal cannot show Unicode, and the way back
// from a typed Unicode character to a PC byte.

#include <cstdint>

namespace radid::platform {

// The Unicode glyph shown for a CP437 byte. 0 and 255 show as a blank, 251 as U+221A.
char32_t Cp437ToUnicode(std::uint8_t byte);

// What to show without a Unicode locale: a VT100 line-drawing letter (the key of the
// terminal's alternate character set, as curses' ACS_ names use it) or, when `acs` is 0,
// a plain ASCII character. `ascii` is always set, for terminals that lack line drawing.
struct Cp437Substitute {
  char acs;
  char ascii;
};
Cp437Substitute Cp437Fallback(std::uint8_t byte);

// The CP437 byte of a character typed on the terminal, for characters beyond ASCII; 0 when
// CP437 has no such character (or it is one of the control pictures 1..31 and 127, which
// would read as control keys).
std::uint8_t UnicodeToCp437(char32_t cp);

}  // namespace radid::platform
