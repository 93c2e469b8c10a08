#include "platform/tty/renderer.h"

#include <langinfo.h>

#include <cstring>
#include <cwchar>
#include <string>

#include "platform/cp437.h"
#include "platform/pc_colours.h"
#include "platform/tty/curses_wide.h"

namespace radid::platform::tty {
namespace {

bool Utf8Locale() {
  const char* cs = nl_langinfo(CODESET);
  return cs != nullptr && (std::strcmp(cs, "UTF-8") == 0 || std::strcmp(cs, "utf8") == 0);
}

// 8-colour terminals have 64 pairs, pair 0 fixed: the 63 others hold every foreground on
// every background except black on black, which shows as blanks on the white-on-black pair.
constexpr short kWhiteOnBlack8 = 7 * 8 + 0;

}  // namespace

void Renderer::Setup() {
  utf8_ = Utf8Locale();
  for (int b = 0; b < 256; ++b) {
    const auto byte = static_cast<std::uint8_t>(b);
    const Cp437Substitute s = Cp437Fallback(byte);
    chtype fb = static_cast<unsigned char>(s.ascii);
    if (s.acs != 0 && NCURSES_ACS(s.acs) != 0) fb = NCURSES_ACS(s.acs);
    fallback_[byte] = fb;
    // A glyph the terminal would draw wider than one cell would shift the whole row.
    const auto w = static_cast<wchar_t>(Cp437ToUnicode(byte));
    glyph_[byte] = wcwidth(w) == 1 ? w : static_cast<wchar_t>(s.ascii);
  }
  colours_ = 0;
  if (has_colors() && start_color() == OK) {
    use_default_colors();  // the request to enlarge and the area beyond 80 x 25
    if (COLORS >= 16 && COLOR_PAIRS > 128) {
      colours_ = 16;
      for (int fg = 0; fg < 16; ++fg) {
        for (int bg = 0; bg < 8; ++bg) {
          init_pair(static_cast<short>(1 + fg * 8 + bg), static_cast<short>(PcToAnsi(fg)),
                    static_cast<short>(PcToAnsi(bg)));
        }
      }
    } else if (COLORS >= 8 && COLOR_PAIRS >= 64) {
      colours_ = 8;
      for (int fg = 0; fg < 8; ++fg) {
        for (int bg = 0; bg < 8; ++bg) {
          if (fg == 0 && bg == 0) continue;
          init_pair(static_cast<short>(fg * 8 + bg), static_cast<short>(PcToAnsi(fg)),
                    static_cast<short>(PcToAnsi(bg)));
        }
      }
    }
  }
  Invalidate();
}

void Renderer::Invalidate() {
  full_ = true;
  clearok(curscr, TRUE);
}

// The curses attributes and colour pair of a PC attribute byte. `hide` is set where the
// character cannot be shown in its colours and a blank of the same look stands in.
void Renderer::Style(std::uint8_t attr, unsigned& attrs, short& pair, bool& hide) const {
  const int fg = AttrForeground(attr);
  const int bg = AttrBackground(attr);
  attrs = AttrBlink(attr) ? A_BLINK : A_NORMAL;
  hide = false;
  switch (colours_) {
    case 16:
      pair = static_cast<short>(1 + fg * 8 + bg);
      break;
    case 8:
      pair = static_cast<short>((fg & 7) * 8 + bg);
      if (fg >= 8) attrs |= A_BOLD;  // bright, on the terminals that have only eight
      if (pair == 0) {
        pair = kWhiteOnBlack8;
        if (fg == 0) {
          hide = true;
        } else {
          attrs = (attrs & ~static_cast<unsigned>(A_BOLD)) | A_DIM;  // dark grey
        }
      }
      break;
    default:  // no colours: light backgrounds in reverse video
      pair = 0;
      if (bg != 0) attrs |= A_REVERSE;
      if (fg >= 8) attrs |= A_BOLD;
      break;
  }
}

void Renderer::Put(int row, int col, Cell cell) {
  unsigned attrs = 0;
  short pair = 0;
  bool hide = false;
  Style(cell.attr, attrs, pair, hide);
  const std::uint8_t ch = hide ? ' ' : cell.ch;
  if (utf8_) {
    const wchar_t text[2] = {glyph_[ch], L'\0'};
    cchar_t cc;
    setcchar(&cc, text, attrs, pair, nullptr);
    mvwadd_wch(stdscr, row - 1, col - 1, &cc);  // ERR at the last cell, which is still set
  } else {
    mvwaddch(stdscr, row - 1, col - 1, fallback_[ch] | attrs | COLOR_PAIR(pair));
  }
}

void Renderer::ShowSizeRequest() {
  werase(stdscr);
  const std::string lines[2] = {
      "Please make this window at least " + std::to_string(kCols) + " x " + std::to_string(kRows),
      "(it is " + std::to_string(COLS) + " x " + std::to_string(LINES) + " now)"};
  const int top = LINES / 2 - 1;
  for (int i = 0; i < 2; ++i) {
    const int len = static_cast<int>(lines[i].size());
    const int col = len < COLS ? (COLS - len) / 2 : 0;
    if (top + i >= 0 && top + i < LINES) mvwaddnstr(stdscr, top + i, col, lines[i].c_str(), COLS);
  }
}

void Renderer::Render(const VideoMemory& video) {
  const bool small = LINES < kRows || COLS < kCols;
  if (small) {
    if (too_small_ && !full_) return;
    ShowSizeRequest();
    too_small_ = true;
    full_ = false;
  } else if (full_ || too_small_ || video.Generation() != generation_) {
    const bool all = full_ || too_small_;
    if (all) werase(stdscr);
    for (int r = 1; r <= kRows; ++r) {
      for (int c = 1; c <= kCols; ++c) {
        const Cell cell = video.At(r, c);
        Cell& shown = shown_[static_cast<std::size_t>((r - 1) * kCols + (c - 1))];
        if (all || cell != shown) {
          Put(r, c, cell);
          shown = cell;
        }
      }
    }
    too_small_ = false;
    full_ = false;
  } else {
    return;
  }
  generation_ = video.Generation();
  wnoutrefresh(stdscr);
  doupdate();
}

}  // namespace radid::platform::tty
