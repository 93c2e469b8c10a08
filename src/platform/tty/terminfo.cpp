#include "platform/tty/terminfo.h"

#include <unistd.h>

#include <cstdlib>

#include "platform/pc_colours.h"
// term.h defines a macro for every terminfo capability (lines, columns, bell, ...): it is
// kept to this one file.
#include <term.h>

namespace radid::platform::tty {
namespace {

const char* Raw(const char* name) {
  const char* s = tigetstr(name);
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

void ReadColours(WireCaps& c) {
  const int colours = Num("colors"), pairs = Num("pairs");
  const char* setaf = Raw("setaf");
  const char* setab = Raw("setab");
  const char* setf = Raw("setf");  // the older form numbers colours as the PC does
  const char* setb = Raw("setb");
  const bool ansi = setaf != nullptr && setab != nullptr;
  if (!ansi && (setf == nullptr || setb == nullptr)) return;
  if (colours >= 16 && pairs > 128) {
    c.colours = 16;
  } else if (colours >= 8 && pairs >= 64) {
    c.colours = 8;
  } else {
    return;
  }
  for (int n = 0; n < c.colours; ++n) {
    const std::size_t i = static_cast<std::size_t>(n);
    const int number = ansi ? n : PcToAnsi(n);
    c.setaf[i] = WithoutPadding(tiparm(ansi ? setaf : setf, number));
    if (n < 8) c.setab[i] = WithoutPadding(tiparm(ansi ? setab : setb, number));
  }
  c.op = Str("op");
  c.ncv = static_cast<unsigned>(Num("ncv"));
}

void ReadLineDrawing(WireCaps& c) {
  const std::string acsc = Str("acsc");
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
    if (p[0] == '$' && p[1] == '<') {
      while (*p != '\0' && *p != '>') ++p;
      if (*p == '\0') break;
      continue;
    }
    out += *p;
  }
  return out;
}

std::string FormatParam(const std::string& cap, int a, int b) {
  if (cap.empty()) return {};
  return WithoutPadding(tiparm(cap.c_str(), a, b));
}

bool ReadTerminfo(WireCaps& caps, SessionCaps& session, std::string& error) {
  static int err = 0;
  static const bool known = setupterm(nullptr, STDOUT_FILENO, &err) == 0;
  const char* term = std::getenv("TERM");
  const std::string name = term != nullptr ? term : "";
  if (!known) {
    error = "radid: unknown terminal type \"" + name + "\": set TERM to the type of this terminal";
    return false;
  }
  Read(caps, session);
  if (caps.cup.empty() || caps.clear.empty()) {
    error = "radid: the terminal type \"" + name +
            "\" cannot place the cursor: set TERM to the type of this terminal";
    return false;
  }
  return true;
}

}  // namespace radid::platform::tty
