/*
 * Picks the cheapest byte sequence for a cursor move by comparing the candidates that reach the
 * target cell. Setup has to run first, since it decides for each kind of move whether its sequence
 * can be written directly or must be formatted from the terminal's own string. Best then asks Get
 * for each candidate, and Get takes a one-step sequence, a directly written one or one kept from
 * earlier. The results are views into buffers held per table or into the caps, so candidates from
 * different tables can be compared side by side, but a later call may overwrite them.
 */
#include "platform/tty/cursor_moves.h"

#include <cstring>

#include "platform/video_memory.h"

namespace radid::platform::tty {
namespace {

// Where the cursor may be asked to go: rows of one table, columns of another.
constexpr int kSize[] = {kRows * kCols, kCols + 1, kRows + 1, kCols + 1,
                         kCols + 1,     kRows + 1, kRows + 1};

// Writes n without leading zeros and returns the position after it. Good for 0 to 999 only, as the
// hundreds must be a single digit.
char* Digits(int n, char* p) {
  if (n >= 100) *p++ = static_cast<char>('0' + n / 100);
  if (n >= 10) *p++ = static_cast<char>('0' + n / 10 % 10);
  *p++ = static_cast<char>('0' + n % 10);
  return p;
}

}  // namespace

void CursorMoves::Setup(const WireCaps* caps) {
  caps_ = caps;
  const struct {
    Table table;
    const std::string& cap;
    const char* ecma;
    Form form;
  } forms[] = {
      {kCup, caps->cup, "\x1b[%i%p1%d;%p2%dH", {'H', 1}},
      {kHpa, caps->hpa, "\x1b[%i%p1%dG", {'G', 1}},
      {kVpa, caps->vpa, "\x1b[%i%p1%dd", {'d', 1}},
      {kCuf, caps->cuf, "\x1b[%p1%dC", {'C', 0}},
      {kCub, caps->cub, "\x1b[%p1%dD", {'D', 0}},
      {kCud, caps->cud, "\x1b[%p1%dB", {'B', 0}},
      {kCuu, caps->cuu, "\x1b[%p1%dA", {'A', 0}},
  };
  // Only an exact match is written directly; a string with anything extra, such as padding, keeps
  // final at 0 and goes through Kept.
  for (const auto& f : forms) forms_[f.table] = f.cap == f.ecma ? f.form : Form{};
  // Kept sequences were formatted from the previous caps.
  for (auto& k : kept_) k.reset();
  backs_.clear();
  if (caps->cub1.size() == 1) backs_.assign(kCols, caps->cub1[0]);
}

// The one-step sequences, where the terminal has them: shorter than a count of one. A line
// feed as cud1 would depend on the output modes, so only an escape sequence is taken.
std::string_view CursorMoves::One(Table t) const {
  const WireCaps& c = *caps_;
  switch (t) {
    case kCuf:
      return c.cuf1;
    case kCub:
      return c.cub1;
    case kCuu:
      return c.cuu1;
    case kCud:
      return !c.cud1.empty() && c.cud1[0] == '\x1b' ? std::string_view(c.cud1) : "";
    default:
      return {};
  }
}

std::string_view CursorMoves::Get(Table t, int a, int b) {
  if (a == 1 && !One(t).empty()) return One(t);
  if (forms_[t].final != 0) return Ecma(t, a, b);
  return Kept(t, a, b);
}

// ESC [ n X; an absolute move leaves out a first column, and a first row with it.
std::string_view CursorMoves::Ecma(Table t, int a, int b) {
  char* const start = scratch_[t].data();
  char* p = start;
  *p++ = '\x1b';
  *p++ = '[';
  // Counting from 0, row 4 and column 9 give ESC [5;10H, and row 4 and column 0 give ESC [5H.
  if (t == kCup) {
    if (b == 0 && a == 0) {
      if (!caps_->home.empty()) return caps_->home;
    } else {
      p = Digits(a + 1, p);
      if (b != 0) *p++ = ';', p = Digits(b + 1, p);
    }
  } else {
    p = Digits(a + forms_[t].base, p);
  }
  *p++ = forms_[t].final;
  return {start, static_cast<std::size_t>(p - start)};
}

std::string CursorMoves::Format(Table t, int a, int b) const {
  const WireCaps& c = *caps_;
  switch (t) {
    case kCup:
      return FormatParam(c.cup, a, b);
    case kHpa:
      return FormatParam(c.hpa, a);
    case kVpa:
      return FormatParam(c.vpa, a);
    case kCuf:
      return FormatParam(c.cuf, a);
    case kCub:
      return FormatParam(c.cub, a);
    case kCud:
      return FormatParam(c.cud, a);
    case kCuu:
      return FormatParam(c.cuu, a);
    default:
      return {};
  }
}

std::string_view CursorMoves::Kept(Table t, int a, int b) {
  // One index for both coordinates: row 2, column 5 is 2 * 80 + 5 = 165.
  const int i = t == kCup ? a * kCols + b : a;
  if (i < 0 || i >= kSize[t]) return {};
  if (!kept_[t]) kept_[t] = std::make_unique<Seq[]>(static_cast<std::size_t>(kSize[t]));
  Seq& s = kept_[t][static_cast<std::size_t>(i)];
  if (s.len == 0) {
    long_[t] = Format(t, a, b);
    // An empty result needs its own mark, because length 0 would have it formatted again on every
    // call.
    if (long_[t].empty()) {
      s.len = kAbsent;
    } else if (long_[t].size() <= sizeof s.text) {
      std::memcpy(s.text, long_[t].data(), long_[t].size());
      s.len = static_cast<std::uint8_t>(long_[t].size());
    } else {
      s.len = kLong;
    }
  }
  if (s.len == kAbsent) return {};
  if (s.len == kLong) {
    // The table has one slot for long sequences, which another position may have filled since.
    long_[t] = Format(t, a, b);
    return long_[t];
  }
  return {s.text, s.len};
}

std::string_view CursorMoves::Best(int row0, int col0, int row, int col) {
  std::string_view best = Get(kCup, row - 1, col - 1);
  const auto consider = [&best](std::string_view s) {
    // On a tie the earlier candidate stays.
    if (!s.empty() && (best.empty() || s.size() < best.size())) best = s;
  };
  // From (5, 10) to (5, 12) the absolute move takes 7 bytes, the column move 5 and ESC [2C 4, so
  // the last wins.
  if (row0 == row && col0 >= 1) {
    consider(Get(kHpa, col - 1));
    if (col > col0) consider(Get(kCuf, col - col0));
    if (col < col0) {
      consider(Get(kCub, col0 - col));
      if (!backs_.empty()) consider(std::string_view(backs_).substr(0, col0 - col));
    }
  } else if (col0 == col && row0 >= 1) {
    consider(Get(kVpa, row - 1));
    if (row > row0) consider(Get(kCud, row - row0));
    if (row < row0) consider(Get(kCuu, row0 - row));
  }
  return best;
}

}  // namespace radid::platform::tty
