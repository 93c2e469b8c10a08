#include "platform/tty/renderer.h"

#include <wchar.h>

#include <algorithm>
#include <string_view>
#include <utility>

#include "platform/cp437.h"
#include "platform/pc_colours.h"

namespace radid::platform::tty {
namespace {

// The parameters of an attribute sequence of the ESC [ ... m form, or "" for any other.
std::string EcmaParams(const std::string& s) {
  if (s.size() < 4 || s[0] != '\x1b' || s[1] != '[' || s.back() != 'm') return {};
  const std::string p = s.substr(2, s.size() - 3);
  const bool plain =
      std::all_of(p.begin(), p.end(), [](char c) { return (c >= '0' && c <= '9') || c == ';'; });
  return plain ? p : std::string();
}

// An attribute the terminal lacks is left out; one it has must be ESC [ n m to combine.
bool EcmaMode(const std::string& s, const char* param) {
  return s.empty() || EcmaParams(s) == param;
}

// Whether ECMA parameters set one colour and nothing else: 3n, 9n or 38;5;n for a
// foreground, 4n, 10n or 48;5;n for a background.
bool Colour(const std::string& p, bool foreground) {
  const auto digit = [](char c) { return c >= '0' && c <= '7'; };
  const std::string indexed = foreground ? "38;5;" : "48;5;";
  if (p.size() > indexed.size() && p.compare(0, indexed.size(), indexed) == 0) {
    return p.find(';', indexed.size()) == std::string::npos;
  }
  if (foreground) return p.size() == 2 && (p[0] == '3' || p[0] == '9') && digit(p[1]);
  return (p.size() == 2 && p[0] == '4' && digit(p[1])) ||
         (p.size() == 3 && p[0] == '1' && p[1] == '0' && digit(p[2]));
}

int EncodeUtf8(char32_t cp, char* out) {
  if (cp < 0x80) {
    out[0] = static_cast<char>(cp);
    return 1;
  }
  if (cp < 0x800) {
    out[0] = static_cast<char>(0xC0 | (cp >> 6));
    out[1] = static_cast<char>(0x80 | (cp & 0x3F));
    return 2;
  }
  out[0] = static_cast<char>(0xE0 | (cp >> 12));
  out[1] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
  out[2] = static_cast<char>(0x80 | (cp & 0x3F));
  return 3;
}

constexpr std::size_t Index(int row, int col) {
  return static_cast<std::size_t>((row - 1) * kCols + (col - 1));
}

// The parameters that set a PC colour by its own value: 38;2;R;G;B or 48;2;R;G;B, or the
// nearest of the 256 colours, 38;5;N or 48;5;N.
std::string PcColourParams(int pc, bool foreground, bool direct) {
  const std::uint32_t rgb = kPcRgb[static_cast<std::size_t>(pc)];
  std::string p = foreground ? "38;" : "48;";
  if (!direct) return p + "5;" + std::to_string(kPcNearest256[static_cast<std::size_t>(pc)]);
  return p + "2;" + std::to_string(rgb >> 16) + ";" + std::to_string(rgb >> 8 & 0xFF) + ";" +
         std::to_string(rgb & 0xFF);
}

}  // namespace

Palette ChoosePalette(const WireCaps& caps, const ColourWishes& wishes) {
  if (!wishes.no_color.empty()) return Palette::kNoColour;
  if (caps.colours == 0 || wishes.radid_palette == "terminal") return Palette::kTerminal;
  if (caps.direct_colour || wishes.colorterm == "truecolor" || wishes.colorterm == "24bit") {
    return Palette::kPcDirect;
  }
  return caps.palette_size >= 256 ? Palette::kPcIndexed : Palette::kTerminal;
}

void Renderer::Setup(WireCaps caps, bool utf8, Palette palette) {
  caps_ = std::move(caps);
  utf8_ = utf8;
  palette_ = palette;
  moves_.Setup(&caps_);
  ecma_ = caps_.colours > 0 && EcmaMode(caps_.bold, "1") && EcmaMode(caps_.dim, "2") &&
          EcmaMode(caps_.blink, "5") && EcmaMode(caps_.rev, "7");
  for (int n = 0; n < 16; ++n) {
    const std::size_t i = static_cast<std::size_t>(n);
    fg_params_[i] = EcmaParams(caps_.setaf[i]);
    bg_params_[i] = EcmaParams(caps_.setab[i]);
    if (n < caps_.colours) ecma_ = ecma_ && Colour(fg_params_[i], true);
    if (n < 8 && caps_.colours > 0) ecma_ = ecma_ && Colour(bg_params_[i], false);
  }
  const bool pc = palette_ == Palette::kPcIndexed || palette_ == Palette::kPcDirect;
  if (pc && !ecma_) {
    palette_ = Palette::kTerminal;  // its colours are not set by ESC [ ... m
  } else if (pc) {
    const bool direct = palette_ == Palette::kPcDirect;
    for (int n = 0; n < 16; ++n) {
      const std::size_t i = static_cast<std::size_t>(n);
      fg_params_[i] = PcColourParams(n, true, direct);
      bg_params_[i] = n < 8 ? PcColourParams(n, false, direct) : "";
    }
  }
  SetupLooks();
  SetupGlyphs();
  Invalidate();
}

// The look of each attribute byte. In the PC palettes and with sixteen colours each is its
// own. With eight the bright ones are bold; on black, black text shows as blanks and dark
// grey as dim white, the looks they have always had there. Without colours the cells the
// program highlights by blinking them (the cursor cell, the page digit, the prompts) are
// in reverse video as well.
void Renderer::SetupLooks() {
  for (int a = 0; a < 256; ++a) {
    const auto attr = static_cast<std::uint8_t>(a);
    const int fg = AttrForeground(attr);
    const int bg = AttrBackground(attr);
    Look look;
    Pen& p = look.pen;
    p.blink = AttrBlink(attr);
    const bool colours = caps_.colours > 0 && palette_ != Palette::kNoColour;
    if (palette_ == Palette::kNoColour) {
      p.rev = p.blink;
    } else if (palette_ != Palette::kTerminal) {
      p.fg = static_cast<std::int8_t>(fg);
      p.bg = static_cast<std::int8_t>(bg);
    } else if (caps_.colours == 16) {
      p.fg = static_cast<std::int8_t>(PcToAnsi(fg));
      p.bg = static_cast<std::int8_t>(PcToAnsi(bg));
    } else if (caps_.colours == 8) {
      p.fg = static_cast<std::int8_t>(PcToAnsi(fg & 7));
      p.bg = static_cast<std::int8_t>(PcToAnsi(bg));
      p.bold = fg >= 8;
      if ((fg & 7) == 0 && bg == 0) {
        p.fg = 7;
        if (fg == 0) {
          look.hide = true;
        } else {
          p.bold = false;
          p.dim = true;
        }
      }
    } else {  // no colours: light backgrounds in reverse video
      p.rev = bg != 0;
      p.bold = fg >= 8;
    }
    if (colours) {  // what the terminal cannot mix with colours is left out
      p.dim = p.dim && (caps_.ncv & kNcvDim) == 0;
      p.bold = p.bold && (caps_.ncv & kNcvBold) == 0;
      p.blink = p.blink && (caps_.ncv & kNcvBlink) == 0;
      p.rev = p.rev && (caps_.ncv & kNcvReverse) == 0;
    }
    p.bold = p.bold && !caps_.bold.empty();
    p.dim = p.dim && !caps_.dim.empty();
    p.blink = p.blink && !caps_.blink.empty();
    p.rev = p.rev && !caps_.rev.empty();
    looks_[attr] = look;
  }
}

void Renderer::SetupGlyphs() {
  for (int b = 0; b < 256; ++b) {
    const auto byte = static_cast<std::uint8_t>(b);
    const Cp437Substitute s = Cp437Fallback(byte);
    Glyph g;
    g.bytes[0] = s.ascii;
    if (utf8_) {
      // A glyph the terminal would draw wider than one cell would shift the whole row.
      const char32_t cp = Cp437ToUnicode(byte);
      if (::wcwidth(static_cast<wchar_t>(cp)) == 1)
        g.len = static_cast<std::uint8_t>(EncodeUtf8(cp, g.bytes));
    } else if (s.acs != 0 && static_cast<unsigned char>(s.acs) < 128 && !caps_.smacs.empty() &&
               caps_.acs[static_cast<unsigned char>(s.acs)] != 0) {
      g.bytes[0] = caps_.acs[static_cast<unsigned char>(s.acs)];
      g.acs = true;
    }
    glyphs_[byte] = g;
  }
}

void Renderer::Invalidate() {
  full_ = true;
  awaiting_resize_ = false;
  row_ = col_ = 0;
  pen_known_ = false;
}

void Renderer::ResizeUnanswered() {
  awaiting_resize_ = false;
  full_ = true;
}

Renderer::Pen Renderer::PenOf(Cell cell, const Glyph*& glyph) const {
  const Look& look = looks_[cell.attr];
  glyph = &glyphs_[look.hide ? std::uint8_t{' '} : cell.ch];
  Pen p = look.pen;
  p.acs = glyph->acs;
  return p;
}

void Renderer::Render(const VideoMemory& video, int rows, int cols, std::string& out) {
  if (rows < kRows || cols < kCols) {
    // The xterm window operation "resize to rows x cols", where the terminal takes ECMA-48
    // control sequences.
    if (!resize_asked_ && caps_.cup.starts_with("\x1b[")) {
      out += "\x1b[8;" + std::to_string(kRows) + ";" + std::to_string(kCols) + "t";
      resize_asked_ = awaiting_resize_ = too_small_ = true;
      full_ = false;
      return;
    }
    if (awaiting_resize_ || (too_small_ && !full_)) return;
    ShowSizeRequest(rows, cols, out);
    too_small_ = true;
    full_ = false;
    return;
  }
  const bool all = full_ || too_small_;
  if (!all && video.Generation() == generation_) return;
  if (all) {
    Reset(out);
    out += caps_.clear;
    row_ = col_ = caps_.clear.empty() ? 0 : 1;
  }
  for (int r = 1; r <= kRows; ++r) {
    for (int c = 1; c <= kCols; ++c) {
      const Cell cell = video.At(r, c);
      Cell& shown = shown_[Index(r, c)];
      if (all || cell != shown) {
        Draw(r, c, cell, all, rows, cols, out);
        shown = cell;
      }
    }
  }
  too_small_ = false;
  full_ = false;
  generation_ = video.Generation();
}

void Renderer::Draw(int row, int col, Cell cell, bool all, int rows, int cols, std::string& out) {
  const Glyph* glyph = nullptr;
  const Pen want = PenOf(cell, glyph);
  // The last cell of a terminal that wraps at once would scroll the whole screen.
  const bool corner = caps_.am && !caps_.xenl && row == rows && col == cols;
  if (corner && (caps_.rmam.empty() || caps_.smam.empty())) return;
  MoveTo(row, col, all, out);
  SetPen(want, out);
  if (corner) out += caps_.rmam;
  out.append(glyph->bytes, glyph->len);
  if (corner) out += caps_.smam;
  col_ = col + 1;
  // Past the last column the terminal waits to wrap; where the cursor stands is not sure.
  if (col == kCols || corner) row_ = 0;
}

void Renderer::MoveTo(int row, int col, bool all, std::string& out) {
  if (row_ == row && col_ == col) return;
  if (!caps_.msgr && pen_known_ && (pen_.bold || pen_.dim || pen_.blink || pen_.rev)) {
    Reset(out);
  }
  // A gap of a cell or two is rewritten when it can be: no move is shorter than three bytes.
  const bool ahead = !all && row_ == row && col_ < col;
  if (ahead && col - col_ <= 2 && Rewrite(row, col, 3, out)) return;
  const std::string_view best = moves_.Best(row_, col_, row, col);
  if (ahead && col - col_ > 2 && Rewrite(row, col, best.size(), out)) return;
  out += best;
  row_ = row;
  col_ = col;
}

// Writes the unchanged cells up to (row, col) again where that is shorter than `limit`
// and they are drawn in the current attributes.
bool Renderer::Rewrite(int row, int col, std::size_t limit, std::string& out) {
  if (!pen_known_) return false;
  const std::size_t mark = out.size();
  for (int c = col_; c < col; ++c) {
    const Glyph* glyph = nullptr;
    if (!(PenOf(shown_[Index(row, c)], glyph) == pen_) || out.size() - mark + glyph->len >= limit) {
      out.resize(mark);
      return false;
    }
    out.append(glyph->bytes, glyph->len);
  }
  col_ = col;
  return true;
}

void Renderer::SetPen(const Pen& want, std::string& out) {
  if (pen_known_ && want == pen_) return;
  if (ecma_) {
    SetPenEcma(want, out);
  } else {
    SetPenEach(want, out);
  }
  pen_ = want;
  pen_known_ = true;
}

// One sequence with only what changes. Bold and dim are ended by a reset: the code that
// ends them alone is not read alike by every terminal.
void Renderer::SetPenEcma(const Pen& want, std::string& out) {
  std::string p;
  const auto add = [&p](std::string_view s) {
    if (!p.empty()) p += ';';
    p += s;
  };
  Pen from = pen_known_ ? pen_ : Pen{};
  if (!pen_known_ || (from.bold && !want.bold) || (from.dim && !want.dim)) {
    add("0");
    const bool acs = from.acs;
    from = Pen{};
    from.acs = acs;
  }
  if (from.blink && !want.blink) add("25");
  if (from.rev && !want.rev) add("27");
  if (want.bold && !from.bold) add("1");
  if (want.dim && !from.dim) add("2");
  if (want.blink && !from.blink) add("5");
  if (want.rev && !from.rev) add("7");
  if (want.fg != from.fg) add(want.fg < 0 ? "39" : fg_params_[static_cast<std::size_t>(want.fg)]);
  if (want.bg != from.bg) add(want.bg < 0 ? "49" : bg_params_[static_cast<std::size_t>(want.bg)]);
  if (!p.empty()) {
    out += "\x1b[";
    out += p;
    out += 'm';
  }
  if (!pen_known_ || want.acs != from.acs) out += want.acs ? caps_.smacs : caps_.rmacs;
}

// Terminals whose sequences do not combine: each on its own, and a reset to end any.
void Renderer::SetPenEach(const Pen& want, std::string& out) {
  Pen from = pen_known_ ? pen_ : Pen{};
  const bool ends = (from.bold && !want.bold) || (from.dim && !want.dim) ||
                    (from.blink && !want.blink) || (from.rev && !want.rev) ||
                    (want.fg < 0 && from.fg >= 0) || (want.bg < 0 && from.bg >= 0);
  if (!pen_known_ || ends) {
    Reset(out);
    from = Pen{};
  }
  if (want.bold && !from.bold) out += caps_.bold;
  if (want.dim && !from.dim) out += caps_.dim;
  if (want.blink && !from.blink) out += caps_.blink;
  if (want.rev && !from.rev) out += caps_.rev;
  if (want.fg >= 0 && want.fg != from.fg) out += caps_.setaf[static_cast<std::size_t>(want.fg)];
  if (want.bg >= 0 && want.bg != from.bg) out += caps_.setab[static_cast<std::size_t>(want.bg)];
  if (want.acs != from.acs) out += want.acs ? caps_.smacs : caps_.rmacs;
}

// The terminal's own colours, no attributes, the normal character set (which not every
// terminal's attribute reset brings back).
void Renderer::Reset(std::string& out) {
  if (caps_.colours > 0) out += caps_.op;
  out += caps_.sgr0;
  if (caps_.sgr0.find(caps_.rmacs) == std::string::npos) out += caps_.rmacs;
  pen_ = Pen{};
  pen_known_ = !caps_.sgr0.empty();
}

void Renderer::ShowSizeRequest(int rows, int cols, std::string& out) {
  Reset(out);
  out += caps_.clear;
  const std::string lines[2] = {
      "Please make this window at least " + std::to_string(kCols) + " x " + std::to_string(kRows),
      "(it is " + std::to_string(cols) + " x " + std::to_string(rows) + " now)"};
  const int top = rows / 2 - 1;
  for (int i = 0; i < 2; ++i) {
    const int r = top + i;
    if (r < 0 || r >= rows) continue;
    const int len = static_cast<int>(lines[i].size());
    const int col = len < cols ? (cols - len) / 2 : 0;
    int n = std::min(len, cols - col);
    if (caps_.am && !caps_.xenl && r == rows - 1) n = std::min(n, cols - col - 1);
    if (n <= 0) continue;
    out += FormatParam(caps_.cup, r, col);
    out.append(lines[i], 0, static_cast<std::size_t>(n));
  }
  row_ = col_ = 0;
}

}  // namespace radid::platform::tty
