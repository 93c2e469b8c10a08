// What the terminal backend writes for a frame, played into a small terminal: after any
// series of frames the terminal must show the video memory (glyphs and PC colours), and a
// small change must cost no more than its characters and the moves to them.

#include "platform/tty/renderer.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdint>
#include <string>

#include "platform/cp437.h"
#include "platform/pc_colours.h"
#include "platform/tty/terminfo.h"
#include "platform/tty/wire_caps.h"
#include "support/vt_screen.h"

namespace radid::platform::tty {
namespace {

using testing::VtCell;
using testing::VtScreen;

constexpr int kAnsiToPc[8] = {0, 4, 2, 6, 1, 5, 3, 7};

// Terminals as their terminfo entries describe them: xterm as radid knows it without a
// terminfo entry, here with sixteen, eight or no colours of its own.
WireCaps Ansi(int colours) {
  WireCaps c;
  SessionCaps session;
  BuiltInXterm(c, session);
  c.colours = c.palette_size = colours;
  if (colours == 0) c.op = "";
  for (int n = 0; n < 16; ++n) {
    const std::size_t i = static_cast<std::size_t>(n);
    if (n >= colours) {
      c.setaf[i] = c.setab[i] = "";
    } else if (colours == 8) {
      c.setaf[i] = FormatParam("\x1b[3%p1%dm", n);
    }
  }
  return c;
}

// screen and tmux: line drawing by shifting to G1, a block among the line-drawing set.
WireCaps Screen(int colours) {
  WireCaps c = Ansi(colours);
  c.clear = "\x1b[H\x1b[J";
  c.sgr0 = "\x1b[m\x0f";
  c.smacs = "\x0e";
  c.rmacs = "\x0f";
  c.rmam = c.smam = "";
  c.acs['0'] = '0';
  c.acs['h'] = 'h';
  return c;
}

// The linux console: eight colours, dim not with colours.
WireCaps Linux() {
  WireCaps c = Screen(8);
  c.ncv = 18;
  return c;
}

// A VT100: no colours, no column or row moves, attributes that do not combine.
WireCaps Vt100() {
  WireCaps c = Screen(0);
  c.hpa = c.vpa = "";
  c.dim = "";
  return c;
}

// ... whose attribute reset leaves the character set as it is.
WireCaps Vt100PlainReset() {
  WireCaps c = Vt100();
  c.sgr0 = "\x1b[m";
  return c;
}

// xterm-256color, and a terminal that also takes colours as red, green and blue.
WireCaps Xterm256() {
  WireCaps c;
  SessionCaps session;
  BuiltInXterm(c, session);
  return c;
}
WireCaps XtermDirect() {
  WireCaps c = Xterm256();
  c.direct_colour = true;
  return c;
}

// Numbers written with leading zeros: not the usual forms, so formatted as terminfo says.
WireCaps ZeroPadded() {
  WireCaps c = Ansi(16);
  c.cup = "\x1b[%i%p1%02d;%p2%02dH";
  c.hpa = "\x1b[%i%p1%02dG";
  c.cub = "\x1b[%p1%02dD";
  c.vpa = c.cuf = "";
  return c;
}

// Wraps as soon as the last column is written.
WireCaps WrapsAtOnce(bool can_stop_wrapping) {
  WireCaps c = Ansi(16);
  c.xenl = false;
  if (!can_stop_wrapping) c.rmam = c.smam = "";
  return c;
}

// What a terminal cell shows, in the program's terms.
struct Look {
  std::string glyph;
  bool line_drawing = false;
  int fg = -1, bg = -1;  // PC colours
  bool bright = false, dim = false, blink = false, rev = false;
  bool operator==(const Look&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Look& l) {
  return os << "'" << l.glyph << "'" << (l.line_drawing ? " lines" : "") << " fg " << l.fg << " bg "
            << l.bg << (l.bright ? " bright" : "") << (l.dim ? " dim" : "")
            << (l.blink ? " blink" : "") << (l.rev ? " rev" : "");
}

// The PC colour a terminal colour shows in a palette; -1 for none of them.
int PcColourShown(int colour, Palette palette) {
  if (colour < 0) return -1;
  for (int pc = 0; pc < 16; ++pc) {
    const std::uint32_t rgb = kPcRgb[static_cast<std::size_t>(pc)];
    if (palette == Palette::kPcIndexed && colour == kPcNearest256[static_cast<std::size_t>(pc)])
      return pc;
    if (palette == Palette::kPcDirect && colour == (testing::kDirectColour | static_cast<int>(rgb)))
      return pc;
  }
  return -2;  // a colour the palette does not use
}

Look Shown(const VtCell& v, int colours, Palette palette) {
  Look l;
  l.glyph = v.glyph;
  l.line_drawing = v.line_drawing;
  l.blink = v.blink;
  l.dim = v.dim;
  l.rev = v.reverse;
  if (palette == Palette::kPcIndexed || palette == Palette::kPcDirect) {
    l.fg = PcColourShown(v.fg, palette);
    l.bg = PcColourShown(v.bg, palette);
    l.bright = v.bold;
    return l;
  }
  if (colours == 0 || palette == Palette::kNoColour) {
    l.bright = v.bold;
    l.fg = v.fg == -1 ? -1 : -2;  // the terminal's own colours, or a colour it should not have
    l.bg = v.bg == -1 ? -1 : -2;
    return l;
  }
  if (v.fg >= 0 && v.fg < 16) l.fg = kAnsiToPc[v.fg & 7] + ((v.fg >= 8 || v.bold) ? 8 : 0);
  if (v.bg >= 0 && v.bg < 8) l.bg = kAnsiToPc[v.bg];
  return l;
}

std::string Utf8(char32_t cp) {
  std::string s;
  if (cp < 0x80) {
    s += static_cast<char>(cp);
  } else if (cp < 0x800) {
    s += static_cast<char>(0xC0 | (cp >> 6));
    s += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    s += static_cast<char>(0xE0 | (cp >> 12));
    s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (cp & 0x3F));
  }
  return s;
}

// What a PC cell must look like on the terminal.
Look Wanted(Cell cell, const WireCaps& caps, bool utf8, Palette palette) {
  Look l;
  const int fg = AttrForeground(cell.attr), bg = AttrBackground(cell.attr);
  l.blink = AttrBlink(cell.attr);
  std::uint8_t ch = cell.ch;
  const int colours = palette == Palette::kTerminal   ? caps.colours
                      : palette == Palette::kNoColour ? -1
                                                      : 16;
  switch (colours) {
    case -1:  // the terminal's own colours; what blinks is highlighted in reverse video
      l.rev = l.blink;
      break;
    case 16:
      l.fg = fg, l.bg = bg;
      break;
    case 8:
      l.fg = fg, l.bg = bg;
      if (bg == 0 && fg == 0) ch = ' ', l.fg = 7;  // black on black: blanks
      if (bg == 0 && fg == 8) l.fg = 7, l.dim = (caps.ncv & kNcvDim) == 0;  // dark grey
      break;
    default:
      l.bright = fg >= 8;
      l.rev = bg != 0;
      break;
  }
  if (utf8) {
    l.glyph = Utf8(Cp437ToUnicode(ch));
    return l;
  }
  const Cp437Substitute s = Cp437Fallback(ch);
  l.glyph = std::string(1, s.ascii);
  if (s.acs != 0 && caps.acs[static_cast<unsigned char>(s.acs)] != 0) {
    l.glyph = std::string(1, caps.acs[static_cast<unsigned char>(s.acs)]);
    l.line_drawing = true;
  }
  return l;
}

::testing::AssertionResult ShowsVideo(const VtScreen& t, const VideoMemory& v, const WireCaps& caps,
                                      bool utf8, Palette palette = Palette::kTerminal) {
  if (t.unknown() != 0) return ::testing::AssertionFailure() << "unknown: " << t.unknown_text();
  if (t.scrolls() != 0) return ::testing::AssertionFailure() << "the screen scrolled";
  // Without a way to stop the wrap, the last cell of such a terminal stays as it is.
  const bool corner_left = caps.am && !caps.xenl && caps.rmam.empty();
  for (int r = 1; r <= kRows; ++r) {
    for (int c = 1; c <= kCols; ++c) {
      if (corner_left && r == kRows && c == kCols) continue;
      const Look want = Wanted(v.At(r, c), caps, utf8, palette),
                 got = Shown(t.At(r, c), caps.colours, palette);
      if (!(want == got)) {
        return ::testing::AssertionFailure()
               << "(" << r << ", " << c << ") shows " << got << ", wants " << want;
      }
    }
  }
  return ::testing::AssertionSuccess();
}

// A deterministic stream of numbers for the frames.
class Lcg {
 public:
  int Next(int n) {
    state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
    return static_cast<int>((state_ >> 33) % static_cast<std::uint64_t>(n));
  }

 private:
  std::uint64_t state_ = 12345;
};

// The characters the screens use: text, frame blocks and shades, lines, marks, NUL.
constexpr std::uint8_t kChars[] = {'A', 'z', '0', '9', ' ', '.', '>', 0,   255, 176, 177,
                                   178, 219, 220, 221, 222, 223, 196, 179, 218, 191, 192,
                                   217, 195, 180, 194, 193, 197, 205, 186, 201, 187, 251,
                                   130, 156, 248, 241, 7,   16,  24,  25,  26,  27};

void Scribble(VideoMemory& v, Lcg& rng) {
  const int kind = rng.Next(20);
  if (kind == 0) {
    v.SetColour(rng.Next(32), rng.Next(8));
    v.Clear();
    return;
  }
  if (kind == 1) return;  // an unchanged frame
  const int changes = 1 + rng.Next(kind < 5 ? 40 : 4);
  for (int i = 0; i < changes; ++i) {
    v.SetColour(rng.Next(32), rng.Next(8));
    std::string text(static_cast<std::size_t>(1 + rng.Next(12)), ' ');
    for (char& ch : text) ch = static_cast<char>(kChars[rng.Next(sizeof kChars)]);
    v.Write(1 + rng.Next(kRows), 1 + rng.Next(kCols), text);
  }
}

struct Term {
  const char* name;
  WireCaps (*caps)();
  bool utf8;
  bool xenl = true;
  Palette palette = Palette::kTerminal;
};

void PrintTo(const Term& t, std::ostream* os) { *os << t.name; }

class RendererFrames : public ::testing::TestWithParam<Term> {
 protected:
  void SetUp() override {
    if (GetParam().utf8 && std::setlocale(LC_CTYPE, "C.UTF-8") == nullptr) {
      GTEST_SKIP() << "no UTF-8 locale";
    }
  }
  void TearDown() override { std::setlocale(LC_CTYPE, "C"); }
};

TEST_P(RendererFrames, TheTerminalShowsTheVideoMemoryAfterEveryFrame) {
  const Term& term = GetParam();
  const WireCaps caps = term.caps();
  Renderer r;
  r.Setup(caps, term.utf8, term.palette);
  VtScreen t(kRows, kCols, true, term.xenl);
  t.Feed("\x1b)0");  // the line-drawing set in G1, as the terminal is opened
  VideoMemory v;
  v.SetColour(0, 7);
  v.Clear();
  Lcg rng;
  for (int frame = 0; frame < 300; ++frame) {
    std::string out;
    r.Render(v, kRows, kCols, out);
    t.Feed(out);
    ASSERT_TRUE(ShowsVideo(t, v, caps, term.utf8, term.palette)) << "frame " << frame;
    if (frame % 97 == 50) {  // the terminal garbled from outside, and the program told
      t.Feed("\x1b[H\x1b[2Jgarbage\x1b[44m" + caps.smacs);  // left in line drawing
      r.Invalidate();
    }
    Scribble(v, rng);
  }
}

// Past the last column a terminal waits to wrap (or has wrapped), so the next change of
// that row needs a move that does not count from there; and the last cell of the screen
// must never scroll it.
TEST_P(RendererFrames, RowEndsAndTheLastCell) {
  const Term& term = GetParam();
  const WireCaps caps = term.caps();
  Renderer r;
  r.Setup(caps, term.utf8, term.palette);
  VtScreen t(kRows, kCols, true, term.xenl);
  t.Feed("\x1b)0");
  VideoMemory v;
  const auto frame = [&] {
    std::string out;
    r.Render(v, kRows, kCols, out);
    t.Feed(out);
    return ShowsVideo(t, v, caps, term.utf8, term.palette);
  };
  for (int round = 0; round < 3; ++round) {
    v.SetColour(round, 7);
    v.Clear();
    v.Write(kRows, kCols - 2, "xyz");
    ASSERT_TRUE(frame()) << round;
    v.Write(7, kCols - 2, "end");
    ASSERT_TRUE(frame()) << round;
    v.Write(7, kCols - 9, "x");
    ASSERT_TRUE(frame()) << round;
    v.Write(kRows, kCols - 5, "ab");
    ASSERT_TRUE(frame()) << round;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Terminals, RendererFrames,
    ::testing::Values(Term{"xterm256_utf8", [] { return Ansi(16); }, true},
                      Term{"xterm256_c", [] { return Ansi(16); }, false},
                      Term{"xterm_c", [] { return Ansi(8); }, false},
                      Term{"screen_utf8", [] { return Screen(8); }, true},
                      Term{"screen_c", [] { return Screen(8); }, false},
                      Term{"screen256_c", [] { return Screen(16); }, false},
                      Term{"linux_utf8", Linux, true}, Term{"vt100_c", Vt100, false},
                      Term{"vt100_plain_reset", Vt100PlainReset, false},
                      Term{"xterm256_pc_utf8", Xterm256, true, true, Palette::kPcIndexed},
                      Term{"xterm256_pc_c", Xterm256, false, true, Palette::kPcIndexed},
                      Term{"direct_pc_utf8", XtermDirect, true, true, Palette::kPcDirect},
                      Term{"xterm256_no_colour", Xterm256, true, true, Palette::kNoColour},
                      Term{"linux_no_colour", Linux, false, true, Palette::kNoColour},
                      Term{"vt100_no_colour", Vt100, false, true, Palette::kNoColour},
                      Term{"zero_padded", ZeroPadded, true},
                      Term{"wraps_at_once", [] { return WrapsAtOnce(true); }, true, false},
                      Term{"wraps_at_once_always", [] { return WrapsAtOnce(false); }, true, false}),
    [](const ::testing::TestParamInfo<Term>& p) { return std::string(p.param.name); });

// The bytes of small changes on xterm-256color, one frame after another.
TEST(RendererBytes, SmallChangesCostTheirCharactersAndTheShortestMoves) {
  Renderer r;
  r.Setup(Ansi(16), true);
  VideoMemory v;
  v.SetColour(0, 7);
  v.Clear();
  std::string out;
  r.Render(v, kRows, kCols, out);
  const auto frame = [&] {
    out.clear();
    r.Render(v, kRows, kCols, out);
    return out;
  };
  v.Write(5, 21, "7");
  EXPECT_EQ(frame(), "\x1b[5;21H7");  // the attributes are still those of the last frame
  v.Write(5, 22, "8");
  EXPECT_EQ(frame(), "8");  // the cursor is already there
  v.Write(5, 24, "9");
  EXPECT_EQ(frame(), " 9");  // rewriting a blank is shorter than moving over it
  EXPECT_EQ(frame(), "");    // nothing changed: nothing at all, not even a reset
  v.SetColour(16, 3);
  v.Write(5, 25, "    12.50");
  EXPECT_EQ(frame(), "\x1b[5;46m    12.50");  // one sequence for blink and background
  // The highlight one row down: back by nine, then the new cell.
  v.SetColour(0, 7);
  v.Write(5, 25, "    12.50");
  v.SetColour(16, 3);
  v.Write(6, 25, "         ");
  EXPECT_EQ(frame(), "\x1b[9D\x1b[25;47m    12.50\x1b[6;25H\x1b[5;46m         ");
  v.SetColour(14, 3);
  v.Write(6, 25, "x");
  EXPECT_EQ(frame(), "\x1b[9D\x1b[25;93mx");
  v.SetColour(0, 7);
  v.Write(1, 1, "a");
  v.Write(3, 1, "b");
  EXPECT_EQ(frame(), "\x1b[H\x1b[30;47ma\x1b[3Hb");  // the first column left out
}

TEST(RendererBytes, AttributesEndedAloneOrByAResetWhereOnlyThatIsSure) {
  Renderer r;
  r.Setup(Ansi(8), true);
  VideoMemory v;
  v.SetColour(15, 1);  // bright white on blue: bold on eight colours
  v.Clear();
  std::string out;
  r.Render(v, kRows, kCols, out);
  v.SetColour(7, 1);
  v.Write(10, 10, "n");
  out.clear();
  r.Render(v, kRows, kCols, out);
  EXPECT_EQ(out, "\x1b[10;10H\x1b[0;37;44mn");  // bold ends with a reset
}

// A 16-colour terminal that has shown one full 80 x 25 screen; the tests then shrink it.
class RendererResized : public ::testing::Test {
 protected:
  RendererResized() {
    r.Setup(Ansi(16), true);
    v.SetColour(0, 7);
    v.Clear();
    v.Write(4, 20, " 100");
  }
  Renderer r;
  VtScreen t{kRows, kCols};
  VideoMemory v;
  std::string out;
};

TEST_F(RendererResized, ASmallTerminalIsAskedOnceThenGetsTheRequestAndTheScreenComesBack) {
  r.Render(v, kRows, kCols, out);
  t.Feed(out);
  out.clear();
  r.Render(v, 20, 60, out);
  EXPECT_EQ(out, "\x1b[8;25;80t");  // first the terminal is asked to become 80 x 25
  EXPECT_TRUE(r.AwaitingResize());
  t.Feed(out);
  out.clear();
  r.Render(v, 20, 60, out);
  EXPECT_EQ(out, "");  // and given time to answer
  r.ResizeUnanswered();
  EXPECT_FALSE(r.AwaitingResize());
  r.Render(v, 20, 60, out);
  t.Feed(out);
  EXPECT_EQ(t.resize_requests(), 1);
  EXPECT_EQ(t.requested_rows(), 25);
  EXPECT_EQ(t.requested_cols(), 80);
  EXPECT_EQ(t.Row(10).substr(10, 40), "Please make this window at least 80 x 25");
  EXPECT_EQ(t.Row(11).substr(20, 19), "(it is 60 x 20 now)");
  EXPECT_EQ(t.At(10, 11).bg, -1);  // in the terminal's own colours
  out.clear();
  r.Render(v, 20, 60, out);
  EXPECT_EQ(out, "");      // shown once for a size
  v.Write(4, 20, " 101");  // the program goes on meanwhile
  r.Render(v, 20, 60, out);
  EXPECT_EQ(out, "");
  r.Invalidate();  // resized again, still too small: not asked again
  r.Render(v, 22, 79, out);
  t.Feed(out);
  EXPECT_FALSE(r.AwaitingResize());
  EXPECT_NE(t.Row(12).find("(it is 79 x 22 now)"), std::string::npos);
  out.clear();
  r.Invalidate();
  r.Render(v, kRows, kCols, out);
  t.Feed(out);
  EXPECT_TRUE(ShowsVideo(t, v, Ansi(16), true));
  out.clear();
  r.Invalidate();  // made small again later: the user's choice, only the request
  r.Render(v, 24, 80, out);
  t.Feed(out);
  EXPECT_EQ(t.resize_requests(), 1);
  EXPECT_NE(t.Row(13).find("(it is 80 x 24 now)"), std::string::npos);
}

// The terminal answers by taking the size it was asked for: the screen, never the request.
TEST_F(RendererResized, ATerminalThatTakesTheSizeShowsTheScreenAtOnce) {
  r.Render(v, 24, 80, out);
  t.Feed(out);
  EXPECT_EQ(t.resize_requests(), 1);
  r.Invalidate();  // the terminal resized
  out.clear();
  r.Render(v, kRows, kCols, out);
  t.Feed(out);
  EXPECT_TRUE(ShowsVideo(t, v, Ansi(16), true));
  EXPECT_EQ(t.Row(12).find("Please"), std::string::npos);
}

// A terminal that takes no ECMA-48 control sequences is not sent the xterm operation.
TEST(RendererSize, OnlyTerminalsOfControlSequencesAreAskedForASize) {
  WireCaps caps = Ansi(16);
  caps.cup = "\x1bY%p1%' '%+%c%p2%' '%+%c";  // a VT52
  Renderer r;
  r.Setup(caps, true);
  VideoMemory v;
  std::string out;
  r.Render(v, 20, 60, out);
  EXPECT_EQ(out.find("\x1b[8;"), std::string::npos);
  EXPECT_FALSE(r.AwaitingResize());
  EXPECT_NE(out.find("Please make this window"), std::string::npos);
}

// The palette each terminal and environment gets, and the one attribute sequence sent for
// a cell of the frame's colours (bright cyan on light grey) and for the cursor cell
// (blinking black on cyan), each one step after normal text (black on light grey).
TEST(RendererPalette, EachTerminalAndEnvironmentGetsItsColours) {
  const auto Wishes = [](const char* no_color, const char* colorterm, const char* palette) {
    return ColourWishes{.no_color = no_color, .colorterm = colorterm, .radid_palette = palette};
  };
  const auto With = [](int colours, int palette_size, bool direct) {
    WireCaps c = Ansi(colours);
    c.palette_size = palette_size;
    c.direct_colour = direct;
    return c;
  };
  const struct {
    const char* name;
    WireCaps caps;
    ColourWishes wishes;
    Palette palette;
    const char* frame_cell;   // after normal text
    const char* cursor_cell;  // after normal text
  } cases[] = {
      {"8 colours", With(8, 8, false), Wishes("", "", ""), Palette::kTerminal, "\x1b[1;36m",
       "\x1b[5;46m"},
      {"16 colours", With(16, 16, false), Wishes("", "", ""), Palette::kTerminal, "\x1b[96m",
       "\x1b[5;46m"},
      {"256 colours", With(16, 256, false), Wishes("", "", ""), Palette::kPcIndexed,
       "\x1b[38;5;87m", "\x1b[5;48;5;37m"},
      {"RGB", With(16, 256, true), Wishes("", "", ""), Palette::kPcDirect, "\x1b[38;2;85;255;255m",
       "\x1b[5;48;2;0;170;170m"},
      {"COLORTERM=truecolor, 256 colours", With(16, 256, false), Wishes("", "truecolor", ""),
       Palette::kPcDirect, "\x1b[38;2;85;255;255m", "\x1b[5;48;2;0;170;170m"},
      {"COLORTERM=24bit, 16 colours", With(16, 16, false), Wishes("", "24bit", ""),
       Palette::kPcDirect, "\x1b[38;2;85;255;255m", "\x1b[5;48;2;0;170;170m"},
      {"COLORTERM=yes, 16 colours", With(16, 16, false), Wishes("", "yes", ""), Palette::kTerminal,
       "\x1b[96m", "\x1b[5;46m"},
      {"RADID_PALETTE=terminal, 256 colours", With(16, 256, false), Wishes("", "", "terminal"),
       Palette::kTerminal, "\x1b[96m", "\x1b[5;46m"},
      {"RADID_PALETTE=terminal, RGB and COLORTERM", With(16, 256, true),
       Wishes("", "truecolor", "terminal"), Palette::kTerminal, "\x1b[96m", "\x1b[5;46m"},
      {"NO_COLOR=1, RGB", With(16, 256, true), Wishes("1", "", ""), Palette::kNoColour, "",
       "\x1b[5;7m"},
      {"NO_COLOR=1, 8 colours", With(8, 8, false), Wishes("1", "", ""), Palette::kNoColour, "",
       "\x1b[5;7m"},
      {"NO_COLOR empty", With(16, 256, false), Wishes("", "", ""), Palette::kPcIndexed,
       "\x1b[38;5;87m", "\x1b[5;48;5;37m"},
      {"no colours, COLORTERM=truecolor", Vt100(), Wishes("", "truecolor", ""), Palette::kTerminal,
       "\x1b[1m", "\x1b[5m"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Palette palette = ChoosePalette(c.caps, c.wishes);
    EXPECT_EQ(palette, c.palette);
    Renderer r;
    r.Setup(c.caps, true, palette);
    VideoMemory v;
    v.SetColour(0, 7);
    v.Clear();
    std::string out;
    r.Render(v, kRows, kCols, out);
    char mark = 'a';
    const auto step = [&](int fg, int bg) {
      v.SetColour(0, 7);
      v.Write(5, 20, std::string(1, mark++));  // a change in normal text first
      out.clear();
      r.Render(v, kRows, kCols, out);
      v.SetColour(fg, bg);
      v.Write(5, 21, "x");
      out.clear();
      r.Render(v, kRows, kCols, out);
      return out.substr(0, out.size() - 1);  // the sequence before the character
    };
    EXPECT_EQ(step(11, 7), c.frame_cell);
    EXPECT_EQ(step(16, 3), c.cursor_cell);
  }
}

// One attribute sequence per change of look in every palette, with only what changes: the
// cursor cell moved down a row and back up, as Down and Up move it.
TEST(RendererPalette, OneCombinedSequencePerChangeOfLook) {
  const struct {
    Palette palette;
    const char* down;
    const char* up;
  } cases[] = {
      {Palette::kPcIndexed, "\x1b[5;48;5;37m", "\x1b[25;48;5;248m"},
      {Palette::kPcDirect, "\x1b[5;48;2;0;170;170m", "\x1b[25;48;2;170;170;170m"},
      {Palette::kNoColour, "\x1b[5;7m", "\x1b[25;27m"},
  };
  for (const auto& c : cases) {
    Renderer r;
    r.Setup(XtermDirect(), true, c.palette);
    VideoMemory v;
    v.SetColour(0, 7);
    v.Clear();
    v.SetColour(16, 3);
    v.Write(5, 25, "    12.50");
    std::string out;
    r.Render(v, kRows, kCols, out);
    const auto move = [&](int from, int to) {
      v.SetColour(0, 7);
      v.Write(from, 25, from == 5 ? "    12.50" : "         ");
      v.SetColour(16, 3);
      v.Write(to, 25, to == 5 ? "    12.50" : "         ");
      out.clear();
      r.Render(v, kRows, kCols, out);
      return out;
    };
    // The pen is the normal one when the old cell is repainted, and the cursor cell's
    // when the new one is drawn on the way back.
    EXPECT_EQ(move(5, 6),
              std::string("\x1b[5;25H") + "    12.50" + "\x1b[6;25H" + c.down + "         ");
    EXPECT_EQ(move(6, 5),
              std::string("\x1b[5;25H") + "    12.50" + "\x1b[6;25H" + c.up + "         ");
  }
}

}  // namespace
}  // namespace radid::platform::tty
