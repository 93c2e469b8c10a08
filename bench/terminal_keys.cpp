#include "terminal_keys.h"

namespace radid::bench {

std::string TerminalBytes(const platform::Key& key) {
  namespace scan = platform::scan;
  if (!platform::IsExtended(key)) return key == "\b" ? std::string("\x7f") : key;
  switch (platform::ScanCode(key)) {
    case scan::kF1:
      return "\x1bOP";
    case scan::kF2:
      return "\x1bOQ";
    case scan::kF3:
      return "\x1bOR";
    case scan::kF4:
      return "\x1bOS";
    case scan::kF5:
      return "\x1b[15~";
    case scan::kF6:
      return "\x1b[17~";
    case scan::kF7:
      return "\x1b[18~";
    case scan::kF8:
      return "\x1b[19~";
    case scan::kF9:
      return "\x1b[20~";
    case scan::kF10:
      return "\x1b[21~";
    case scan::kCtrlF1:
      return "\x1b[1;5P";
    case scan::kCtrlF2:
      return "\x1b[1;5Q";
    case scan::kCtrlF3:
      return "\x1b[1;5R";
    case scan::kCtrlF4:
      return "\x1b[1;5S";
    case scan::kUp:
      return "\x1b[A";
    case scan::kDown:
      return "\x1b[B";
    case scan::kRight:
      return "\x1b[C";
    case scan::kLeft:
      return "\x1b[D";
    case scan::kHome:
      return "\x1b[H";
    case scan::kEnd:
      return "\x1b[F";
    case scan::kPgUp:
      return "\x1b[5~";
    case scan::kPgDn:
      return "\x1b[6~";
    case scan::kInsert:
      return "\x1b[2~";
    case scan::kDelete:
      return "\x1b[3~";
    default:
      return {};
  }
}

}  // namespace radid::bench
