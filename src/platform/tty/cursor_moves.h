#pragma once
// The shortest sequence that takes the terminal's cursor from one cell of the screen to
// another: an absolute move, a column or row of its own, or a step right, left, up or
// down, whichever the terminal has and costs the fewest bytes. Formatted sequences are
// kept, so a frame formats each one once.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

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
  // A formatted sequence; most are short enough to keep in place.
  struct Seq {
    std::uint8_t len = kUnset;
    char text[15];
  };
  static constexpr std::uint8_t kUnset = 0xFF, kLong = 0xFE, kAbsent = 0xFD;

  std::string_view Get(Table t, int a, int b = 0);
  std::string Format(Table t, int a, int b) const;

  const WireCaps* caps_ = nullptr;
  std::array<std::vector<Seq>, kTables> seqs_;
  std::array<std::string, kTables> long_;  // the last sequence too long to keep
  std::string backs_;                      // cub1 repeated, where it is one byte
};

}  // namespace radid::platform::tty
