#pragma once
// PC text-mode colours on an ANSI terminal. The PC numbers blue 1 and red 4, ANSI the other
// way round; the eight bright PC colours 8..15 are the bright forms of the same.

namespace radid::platform {

// The ANSI colour (0..15) of a PC colour (0..15); higher bits are ignored.
constexpr int PcToAnsi(int pc) {
  constexpr int kBase[8] = {0, 4, 2, 6, 1, 5, 3, 7};
  return kBase[pc & 7] + (pc & 8);
}

}  // namespace radid::platform
