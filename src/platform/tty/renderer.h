#pragma once
// Turns the video memory into the bytes a terminal needs to show it: CP437 as Unicode
// glyphs (or line drawing and ASCII substitutes without a UTF-8 locale), PC colours as
// the PC showed them where the terminal can, else as its own colours. Only the cells that changed
// since the last frame are sent, each run reached by the shortest cursor move and with one
// attribute sequence where the look changes. The terminal's cursor and attributes are remembered
// from frame to frame, so a frame that changes one character costs little more than that character.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/tty/cursor_moves.h"
#include "platform/tty/wire_caps.h"
#include "platform/video_memory.h"

namespace radid::platform::tty {

// How the PC colours reach the terminal.
enum class Palette {
  kTerminal,   // the terminal's own sixteen (or eight) colours, whatever values it gives them
  kPcIndexed,  // the PC's values, as the nearest entries of the 256-colour palette
  kPcDirect,   // the PC's values exactly, as red, green and blue
  kNoColour,   // the terminal's default colours; highlights (blinking cells) in reverse video
};

// What the user's environment says about colours; an unset variable is "".
struct ColourWishes {
  std::string_view no_color;       // NO_COLOR: set and not empty, no colours at all
  std::string_view colorterm;      // COLORTERM: "truecolor" or "24bit" for direct colour
  std::string_view radid_palette;  // RADID_PALETTE: "terminal" keeps the terminal's colours
};

// The palette for a terminal: the PC's values on terminals with 256 colours or direct
// colour, the terminal's own colours on those with 8 or 16.
Palette ChoosePalette(const WireCaps& caps, const ColourWishes& wishes);

class Renderer {
 public:
  Renderer() = default;
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // Chooses glyphs and attribute sequences for the terminal; `utf8` when the locale's
  // character set is UTF-8 (glyphs wider than one cell are then replaced as well). The
  // PC palettes need attribute sequences of the ESC [ ... m form; without them the
  // terminal's own colours are used.
  void Setup(WireCaps caps, bool utf8, Palette palette = Palette::kTerminal);
  // Appends to `out` what turns the terminal (rows x cols) from what it shows into the
  // video memory; nothing when it already shows it. A terminal smaller than 80 x 25 is
  // asked once to become 80 x 25 (an xterm window operation, which terminals that do not
  // allow it ignore); until it answers or ResizeUnanswered, nothing is drawn; after that
  // a short request to make it larger stands in for the screen.
  void Render(const VideoMemory& video, int rows, int cols, std::string& out);
  // The terminal's contents, cursor and attributes are unknown (started, resized,
  // continued after a stop): the next Render clears it and draws every cell.
  void Invalidate();
  // The terminal was asked to become 80 x 25 and has not been resized since.
  bool AwaitingResize() const { return awaiting_resize_; }
  // It did not answer in time: the next Render shows the request to enlarge it.
  void ResizeUnanswered();

  const WireCaps& Caps() const { return caps_; }
  Palette ColourPalette() const { return palette_; }

 private:
  // What the terminal is set to draw with. Colours as the palette numbers them (ANSI
  // numbering for the terminal's own, PC numbering for the PC palettes), -1 its default.
  struct Pen {
    std::int8_t fg = -1;
    std::int8_t bg = -1;
    bool bold = false, dim = false, blink = false, rev = false, acs = false;
    bool operator==(const Pen&) const = default;
  };
  struct Look {  // of an attribute byte
    Pen pen;
    bool hide = false;  // the character cannot show in these colours: a blank stands in
  };
  struct Glyph {  // of a character byte
    char bytes[4] = {' '};
    std::uint8_t len = 1;
    bool acs = false;
  };

  void SetupLooks();
  void SetupGlyphs();
  Pen PenOf(Cell cell, const Glyph*& glyph) const;
  void Draw(int row, int col, Cell cell, bool all, int rows, int cols, std::string& out);
  void MoveTo(int row, int col, bool all, std::string& out);
  bool Rewrite(int row, int col, std::size_t limit, std::string& out);
  void SetPen(const Pen& want, std::string& out);
  void SetPenEcma(const Pen& want, std::string& out);
  void SetPenEach(const Pen& want, std::string& out);
  void Reset(std::string& out);
  void ShowSizeRequest(int rows, int cols, std::string& out);

  WireCaps caps_;
  CursorMoves moves_;
  Palette palette_ = Palette::kTerminal;
  bool utf8_ = false;
  bool ecma_ = false;  // attributes combine into one ESC [ ... m
  std::array<std::string, 16> fg_params_, bg_params_;
  std::array<Look, 256> looks_{};
  std::array<Glyph, 256> glyphs_{};

  std::array<Cell, kRows * kCols> shown_{};
  bool full_ = true;
  bool too_small_ = false;
  bool resize_asked_ = false;  // once in the life of the program
  bool awaiting_resize_ = false;
  std::uint64_t generation_ = ~std::uint64_t{0};
  // The terminal's cursor (1-based; row 0 where it is not known) and attributes.
  int row_ = 0, col_ = 0;
  Pen pen_;
  bool pen_known_ = false;
};

}  // namespace radid::platform::tty
