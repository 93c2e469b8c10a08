#pragma once
// The PC text screen: 80 x 25 cells of one CP437 byte and one attribute byte.
// Coordinates are 1-based (row 1..25, column 1..80) as the program logic uses them.
// Writes never wrap or scroll; anything off the screen is clipped.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace radid::platform {

inline constexpr int kRows = 25;
inline constexpr int kCols = 80;

// Attribute byte as in PC text mode: bits 0..3 foreground, 4..6 background, 7 blink.
inline constexpr std::uint8_t MakeAttribute(int foreground, int background) {
  // Foreground 0..15 plus 16 for blinking; background 0..7. Values outside those ranges
  // (an edited settings file) are reduced to their low bits, as the PC's hardware did.
  const unsigned fg = static_cast<unsigned>(foreground);
  const unsigned bg = static_cast<unsigned>(background);
  return static_cast<std::uint8_t>((fg & 0x0Fu) | ((bg & 0x07u) << 4) | ((fg & 0x10u) << 3));
}
inline constexpr int AttrForeground(std::uint8_t a) { return a & 0x0F; }
inline constexpr int AttrBackground(std::uint8_t a) { return (a >> 4) & 0x07; }
inline constexpr bool AttrBlink(std::uint8_t a) { return (a & 0x80) != 0; }

struct Cell {
  std::uint8_t ch = ' ';
  std::uint8_t attr = 0x07;
  bool operator==(const Cell&) const = default;
};

class VideoMemory {
 public:
  VideoMemory();

  // The current colour pair, taken by every character written.
  void SetColour(int foreground, int background);
  std::uint8_t CurrentAttribute() const { return attr_; }

  // Writes text from (row, col) on, clipped at column 80; never moves to another row.
  void Write(int row, int col, std::string_view text);
  // Fills the whole screen with blanks in the current colours.
  void Clear();

  // Reads back a cell; positions off the screen read as a blank with attribute 0.
  std::uint8_t CharAt(int row, int col) const;
  std::uint8_t AttrAt(int row, int col) const;
  Cell At(int row, int col) const;

  // Test dumps: 25 lines of text (CP437 bytes, trailing blanks kept), and 25 lines of
  // attribute codes, two hex digits a cell.
  std::string TextDump() const;
  std::string RowText(int row) const;
  std::string AttrRow(int row) const;

  // Incremented on every change, so a renderer can skip an unchanged screen.
  std::uint64_t Generation() const { return generation_; }

 private:
  static bool OnScreen(int row, int col) {
    return row >= 1 && row <= kRows && col >= 1 && col <= kCols;
  }
  std::array<Cell, kRows * kCols> cells_{};
  std::uint8_t attr_ = 0x07;
  std::uint64_t generation_ = 0;
};

}  // namespace radid::platform
