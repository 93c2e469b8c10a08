#pragma once
// The PC keyboard as the program sees it: keys arrive as the BIOS delivered them.

#include <string>

namespace radid::platform {

// A key: one character, or two characters (NUL, then the scan code) for an extended key.
// The empty text means "no key".
using Key = std::string;

inline Key ExtendedKey(int scan) { return Key{'\0', static_cast<char>(scan)}; }
inline bool IsExtended(const Key& k) { return k.size() == 2 && k[0] == '\0'; }
inline int ScanCode(const Key& k) { return IsExtended(k) ? static_cast<unsigned char>(k[1]) : -1; }

// Scan codes of the keys the program knows.
namespace scan {
inline constexpr int kF1 = 59, kF2 = 60, kF3 = 61, kF4 = 62, kF5 = 63, kF6 = 64, kF7 = 65, kF8 = 66,
                     kF9 = 67, kF10 = 68, kF11 = 133;
inline constexpr int kHome = 71, kUp = 72, kPgUp = 73, kLeft = 75, kRight = 77, kEnd = 79,
                     kDown = 80, kPgDn = 81, kInsert = 82, kDelete = 83;
inline constexpr int kCtrlF1 = 94, kCtrlF2 = 95, kCtrlF3 = 96, kCtrlF4 = 97;
}  // namespace scan

class Keyboard {
 public:
  virtual ~Keyboard() = default;
  // Blocks without spinning until a key arrives; a terminal backend renders the video
  // memory first. Returns the empty text only when input has ended for good (the
  // terminal went away, a signal asked the program to end, a test script ran out);
  // Ended() is true from then on.
  virtual Key WaitKey() = 0;
  virtual bool Ended() const = 0;
};

}  // namespace radid::platform
