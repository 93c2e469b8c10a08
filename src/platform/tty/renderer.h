#pragma once
// Shows the video memory on the terminal through curses: CP437 as Unicode glyphs (or
// line-drawing and ASCII substitutes without a UTF-8 locale), PC colours as terminal
// colours. Only the cells that changed since the last frame are handed to curses, and
// curses sends only what differs on the terminal.

#include <array>
#include <cstdint>

#include "platform/video_memory.h"

namespace radid::platform::tty {

class Renderer {
 public:
  // Chooses glyphs and colours for the terminal curses has just started on.
  void Setup();
  // Draws the screen if it changed since the last call (or everything after Invalidate).
  // A terminal smaller than 80 x 25 shows a short request to make it larger instead.
  void Render(const VideoMemory& video);
  // The terminal's contents are unknown (resized, continued after a stop): the next
  // Render repaints every cell.
  void Invalidate();

  bool Utf8() const { return utf8_; }
  int ColourMode() const { return colours_; }  // 16, 8, or 0 for none

 private:
  void Put(int row, int col, Cell cell);
  void ShowSizeRequest();
  void Style(std::uint8_t attr, unsigned& attrs, short& pair, bool& hide) const;

  bool utf8_ = false;
  int colours_ = 0;
  std::array<wchar_t, 256> glyph_{};           // UTF-8 locale: the Unicode glyph of a byte
  std::array<std::uint32_t, 256> fallback_{};  // otherwise: a curses character (chtype)
  std::array<Cell, kRows * kCols> shown_{};
  bool full_ = true;
  bool too_small_ = false;
  std::uint64_t generation_ = ~std::uint64_t{0};
};

}  // namespace radid::platform::tty
