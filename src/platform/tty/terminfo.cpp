/*
 * Turns the terminfo entry named by TERM into strings, numbers and flags that can be used without
 * further lookups. ReadTerminfo loads the entry first, because the lookups work on the terminal
 * that setupterm made current, and Read then copies the capabilities out; with no entry to load,
 * BuiltInXterm fills the same structures. Colour sequences are expanded here in advance, while
 * cursor movements keep their parameters until FormatParam fills them in.
 */
#include "platform/tty/terminfo.h"

#include <unistd.h>

#include <cstdlib>
#include <string_view>

#include "platform/pc_colours.h"
// term.h defines a macro for every terminfo capability (lines, columns, bell, ...): it is
// kept to this one file.
#include <term.h>

namespace radid::platform::tty {
namespace {

const char* Raw(const char* name) {
  const char* s = tigetstr(name);
  // tigetstr gives null for a capability the entry lacks and -1 as a pointer for a name that is no
  // string capability; callers get null for both.
  if (s == nullptr || s == reinterpret_cast<const char*>(-1)) return nullptr;
  return s;
}

std::string Str(const char* name) {
  const char* s = Raw(name);
  return s == nullptr ? std::string() : WithoutPadding(s);
}

int Num(const char* name) {
  const int n = tigetnum(name);
  return n < 0 ? 0 : n;
}

bool Flag(const char* name) { return tigetflag(name) > 0; }

// The colours numbered in ANSI order, 8 or 16 of them, by a terminal's setaf and setab.
void SetColours(WireCaps& c, const char* setaf, const char* setab, bool ansi) {
  for (int n = 0; n < c.colours; ++n) {
    const std::size_t i = static_cast<std::size_t>(n);
    const int number = ansi ? n : PcToAnsi(n);
    // tiparm reuses its result buffer, so each sequence is copied out before the next call.
    c.setaf[i] = WithoutPadding(tiparm(setaf, number));
    if (n < 8) c.setab[i] = WithoutPadding(tiparm(setab, number));
  }
}

void ReadColours(WireCaps& c) {
  const int colours = Num("colors"), pairs = Num("pairs");
  // Terminals that take red, green and blue say so with the extended flag RGB (a number
  // or string in some entries) or tmux's Tc.
  c.direct_colour = Flag("RGB") || Num("RGB") > 0 || Raw("RGB") != nullptr || Flag("Tc");
  c.palette_size = colours;
  const char* setaf = Raw("setaf");
  const char* setab = Raw("setab");
  const char* setf = Raw("setf");  // the older form numbers colours as the PC does
  const char* setb = Raw("setb");
  // The two forms may number colours differently, so only a complete pair is used: setaf without
  // setab falls back to setf and setb.
  const bool ansi = setaf != nullptr && setab != nullptr;
  if (!ansi && (setf == nullptr || setb == nullptr)) return;
  // A terminal that numbers colours by their red, green and blue has only 0..7 as colours
  // of its own palette; 8 would be a very dark blue.
  const bool rgb_numbers = c.direct_colour && colours > 256;
  // Sixteen foregrounds on eight backgrounds make 128 pairs, and more than that are required. 256
  // colours with 65536 pairs give 16; 16 colours with 64 pairs give 8.
  if (colours >= 16 && pairs > 128 && !rgb_numbers) {
    c.colours = 16;
  } else if (colours >= 8 && pairs >= 64) {
    c.colours = 8;
  } else {
    return;
  }
  SetColours(c, ansi ? setaf : setf, ansi ? setab : setb, ansi);
  c.op = Str("op");
  c.ncv = static_cast<unsigned>(Num("ncv"));
}

void ReadLineDrawing(WireCaps& c) {
  const std::string acsc = Str("acsc");
  // Pairs of a VT100 letter and the terminal's own character; an odd byte at the end is ignored.
  for (std::size_t i = 0; i + 1 < acsc.size(); i += 2) {
    const auto letter = static_cast<unsigned char>(acsc[i]);
    if (letter < 128) c.acs[letter] = acsc[i + 1];
  }
  c.smacs = Str("smacs");
  c.rmacs = Str("rmacs");
}

void Read(WireCaps& c, SessionCaps& s) {
  c.cup = Str("cup");
  c.hpa = Str("hpa");
  c.vpa = Str("vpa");
  c.cuf = Str("cuf");
  c.cub = Str("cub");
  c.cud = Str("cud");
  c.cuu = Str("cuu");
  c.home = Str("home");
  c.cuf1 = Str("cuf1");
  c.cub1 = Str("cub1");
  c.cud1 = Str("cud1");
  c.cuu1 = Str("cuu1");
  c.clear = Str("clear");
  c.sgr0 = Str("sgr0");
  c.bold = Str("bold");
  c.dim = Str("dim");
  c.blink = Str("blink");
  c.rev = Str("rev");
  c.rmam = Str("rmam");
  c.smam = Str("smam");
  c.bel = Str("bel");
  c.am = Flag("am");
  c.xenl = Flag("xenl");
  c.msgr = Flag("msgr");
  ReadColours(c);
  ReadLineDrawing(c);
  s.smcup = Str("smcup");
  s.rmcup = Str("rmcup");
  s.civis = Str("civis");
  s.cnorm = Str("cnorm");
  s.enacs = Str("enacs");
  s.rmkx = Str("rmkx");
  s.smm = Str("smm");
  s.rmm = Str("rmm");
  s.rmir = Str("rmir");
  s.csr = Str("csr");
  s.rows = Num("lines");
  s.cols = Num("cols");
}

}  // namespace

std::string WithoutPadding(const char* s) {
  std::string out;
  if (s == nullptr) return out;
  for (const char* p = s; *p != '\0'; ++p) {
    // "ab$<5>cd" gives "abcd": the inner loop stops on '>' and the outer ++p steps over it. A mark
    // that is never closed drops the rest.
    if (p[0] == '$' && p[1] == '<') {
      while (*p != '\0' && *p != '>') ++p;
      if (*p == '\0') break;
      continue;
    }
    out += *p;
  }
  return out;
}

// %i adds one to both numbers, so the built-in cup with row 4, column 9 gives ESC[5;10H.
std::string FormatParam(const std::string& cap, int a, int b) {
  if (cap.empty()) return {};
  return WithoutPadding(tiparm(cap.c_str(), a, b));
}

void BuiltInXterm(WireCaps& c, SessionCaps& s) {
  c = WireCaps{};
  s = SessionCaps{};
  c.cup = "\x1b[%i%p1%d;%p2%dH";
  c.hpa = "\x1b[%i%p1%dG";
  c.vpa = "\x1b[%i%p1%dd";
  c.cuf = "\x1b[%p1%dC";
  c.cub = "\x1b[%p1%dD";
  c.cud = "\x1b[%p1%dB";
  c.cuu = "\x1b[%p1%dA";
  c.home = "\x1b[H";
  c.cuf1 = "\x1b[C";
  c.cub1 = "\b";
  c.cuu1 = "\x1b[A";
  c.cud1 = "\n";
  c.clear = "\x1b[H\x1b[2J";
  c.sgr0 = "\x1b(B\x1b[m";
  c.op = "\x1b[39;49m";
  c.bold = "\x1b[1m";
  c.dim = "\x1b[2m";
  c.blink = "\x1b[5m";
  c.rev = "\x1b[7m";
  c.smacs = "\x1b(0";
  c.rmacs = "\x1b(B";
  c.rmam = "\x1b[?7l";
  c.smam = "\x1b[?7h";
  c.bel = "\a";
  c.am = c.xenl = c.msgr = true;
  c.colours = 16;
  c.palette_size = 256;
  // c.colours must be set by now, as it bounds the loop in SetColours. Colour 3 gives ESC[33m and
  // colour 9 gives ESC[91m (9 - 8 = 1).
  SetColours(c, "\x1b[%?%p1%{8}%<%t3%p1%d%e%p1%{16}%<%t9%p1%{8}%-%d%e38;5;%p1%d%;m",
             "\x1b[%?%p1%{8}%<%t4%p1%d%e%p1%{16}%<%t10%p1%{8}%-%d%e48;5;%p1%d%;m", true);
  const std::string_view acsc = "``aaffggiijjkkllmmnnooppqqrrssttuuvvwwxxyyzz{{||}}~~";
  for (std::size_t i = 0; i + 1 < acsc.size(); i += 2) {
    c.acs[static_cast<unsigned char>(acsc[i])] = acsc[i + 1];
  }
  s.smcup = "\x1b[?1049h";
  s.rmcup = "\x1b[?1049l";
  s.civis = "\x1b[?25l";
  s.cnorm = "\x1b[?12l\x1b[?25h";
  s.rmkx = "\x1b[?1l\x1b>";
  s.smm = "\x1b[?1034h";
  s.rmm = "\x1b[?1034l";
  s.rmir = "\x1b[4l";
  s.csr = "\x1b[%i%p1%d;%p2%dr";
  s.rows = 24;
  s.cols = 80;
}

bool ReadTerminfo(WireCaps& caps, SessionCaps& session, std::string& error) {
  // Both are static, so setupterm runs once and later calls still see its err. Passing &err makes
  // a failure return instead of ending the program.
  static int err = 0;
  static const bool known = setupterm(nullptr, STDOUT_FILENO, &err) == 0;
  const char* term = std::getenv("TERM");
  const std::string name = term != nullptr ? term : "";
  if (name.empty()) {
    error = "radid: TERM is not set: set TERM to the type of this terminal";
    return false;
  }
  // 1: the entry is of a printing terminal; 0 or -1: no entry, or no terminfo at all.
  if (!known && err != 1) {
    BuiltInXterm(caps, session);
    return true;
  }
  if (known) Read(caps, session);
  // For a printing terminal nothing was read, so the caller must pass caps in empty, as
  // Terminal::Open does, for it to be refused here.
  if (caps.cup.empty() || caps.clear.empty()) {
    error = "radid: the terminal type \"" + name +
            "\" cannot place the cursor: set TERM to the type of this terminal";
    return false;
  }
  return true;
}

}  // namespace radid::platform::tty
