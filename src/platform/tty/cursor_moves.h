#pragma once
// The shortest sequence that takes the terminal's cursor from one cell of the screen to
// another: an absolute move, a column or row of its own, or a step right, left, up or
// down, whichever the terminal has and costs the fewest bytes. The usual ESC [ forms are
// written directly; any other terminal's sequences are formatted once and kept.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/tty/wire_caps.h"

namespace radid::platform::tty {

class CursorMoves {
 public:
  // The caps must outlive this object.
  void Setup(const WireCaps* caps);
  // From (row0, col0) to (row, col), 1-based cells of the 80 x 25 screen; row0 0 when
  // the cursor's place is not known. Valid until the next call.
  std::string_view Best(int row0, int col0, int row, int col);

 private:
  enum Table { kCup, kHpa, kVpa, kCuf, kCub, kCud, kCuu, kTables };
  // How a sequence is written: ESC [ n <final>, n counted from 0 or 1, or as terminfo says.
  struct Form {
    char final = 0;  // 0: not of the ESC [ form
    int base = 0;    // added to the number
  };
  // A formatted sequence kept for the next time; most are short enough to keep in place.
  struct Seq {
    std::uint8_t len = 0;  // 0: not formatted yet
    char text[15];
  };
  static constexpr std::uint8_t kLong = 0xFE, kAbsent = 0xFD;

  std::string_view Get(Table t, int a, int b = 0);
  std::string_view Ecma(Table t, int a, int b);
  std::string_view Kept(Table t, int a, int b);
  std::string Format(Table t, int a, int b) const;
  std::string_view One(Table t) const;

  const WireCaps* caps_ = nullptr;
  std::array<Form, kTables> forms_{};
  std::array<std::array<char, 16>, kTables> scratch_{};
  std::array<std::unique_ptr<Seq[]>, kTables> kept_;  // made on first use
  std::array<std::string, kTables> long_;             // the last one too long to keep
  std::string backs_;                                 // cub1 repeated, where it is one byte
};

}  // namespace radid::platform::tty
