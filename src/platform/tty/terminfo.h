#pragma once
// The terminal named by TERM, read from terminfo: what the renderer needs, and the
// sequences that take the screen over and give it back.

#include <string>

#include "platform/tty/wire_caps.h"

namespace radid::platform::tty {

struct SessionCaps {
  std::string smcup, rmcup;  // the program's own screen, and the user's back
  std::string civis, cnorm;  // cursor hidden, cursor as it was
  std::string enacs;         // makes the line-drawing set available
  std::string rmkx;          // cursor keys in their normal mode
  std::string smm, rmm;      // eight-bit input on, and off again
  std::string rmir;          // insert mode off
  std::string csr;           // scrolling region (first, last row), with numbers
  int rows = 0, cols = 0;    // the size terminfo gives, where the terminal tells none
};

// False, with a one-line reason, when TERM is not set or the terminal cannot place the
// cursor. A terminal that terminfo does not know on this machine (a new terminal's own
// name, or one reached over ssh) gets a built-in description of xterm with 256 colours,
// which such terminals follow. The entry is loaded once and kept for the life of the
// process.
bool ReadTerminfo(WireCaps& caps, SessionCaps& session, std::string& error);

// The built-in description: xterm with 256 colours.
void BuiltInXterm(WireCaps& caps, SessionCaps& session);

// A terminfo string without its padding marks ("$<5>").
std::string WithoutPadding(const char* s);

}  // namespace radid::platform::tty
