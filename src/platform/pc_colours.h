#pragma once
// PC text-mode colours on an ANSI terminal. The PC numbers blue 1 and red 4, ANSI the other
// way round; the eight bright PC colours 8..15 are the bright forms of the same. Where the
// terminal can show any colour, the PC's own values are used (the VGA text palette), or the
// nearest of the 256 colours of xterm's fixed palette.

#include <array>
#include <cstddef>
#include <cstdint>

namespace radid::platform {

// The ANSI colour (0..15) of a PC colour (0..15); higher bits are ignored.
constexpr int PcToAnsi(int pc) {
  constexpr int kBase[8] = {0, 4, 2, 6, 1, 5, 3, 7};
  return kBase[pc & 7] + (pc & 8);
}

// The sixteen PC colours as 0xRRGGBB, by PC number.
inline constexpr std::array<std::uint32_t, 16> kPcRgb = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};

// The colour (0xRRGGBB) of an entry 16..255 of the 256-colour palette: a 6 x 6 x 6 cube,
// then 24 greys. Entries 0..15 are the terminal's own and have no fixed value.
constexpr std::uint32_t Xterm256Rgb(int index) {
  if (index >= 232) {
    const auto grey = static_cast<std::uint32_t>(8 + 10 * (index - 232));
    return grey << 16 | grey << 8 | grey;
  }
  constexpr std::uint32_t kLevel[6] = {0, 95, 135, 175, 215, 255};
  const int i = index - 16;
  return kLevel[i / 36] << 16 | kLevel[i / 6 % 6] << 8 | kLevel[i % 6];
}

// The entry 16..255 of the 256-colour palette nearest to a colour (0xRRGGBB), by the
// distance in red, green and blue.
constexpr int Nearest256(std::uint32_t rgb) {
  const auto part = [](std::uint32_t c, int shift) { return static_cast<int>(c >> shift & 0xFF); };
  int best = 16;
  long best_distance = -1;
  for (int index = 16; index < 256; ++index) {
    const std::uint32_t c = Xterm256Rgb(index);
    long d = 0;
    for (int shift : {16, 8, 0}) {
      const long diff = part(c, shift) - part(rgb, shift);
      d += diff * diff;
    }
    if (best_distance < 0 || d < best_distance) {
      best = index;
      best_distance = d;
    }
  }
  return best;
}

// The entry of the 256-colour palette each PC colour is shown in (`Nearest256` of its
// value), by PC number: worked out once, when the program is compiled.
inline constexpr std::array<int, 16> kPcNearest256 = [] {
  std::array<int, 16> entries{};
  for (std::size_t pc = 0; pc < entries.size(); ++pc) entries[pc] = Nearest256(kPcRgb[pc]);
  return entries;
}();

}  // namespace radid::platform
