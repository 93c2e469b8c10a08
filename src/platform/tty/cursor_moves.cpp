#include "platform/tty/cursor_moves.h"

#include <cstring>

#include "platform/video_memory.h"

namespace radid::platform::tty {
namespace {

bool Better(std::string_view candidate, std::string_view best, bool have) {
  return !have || candidate.size() < best.size();
}

}  // namespace

void CursorMoves::Setup(const WireCaps* caps) {
  caps_ = caps;
  seqs_[kCup].assign(static_cast<std::size_t>(kRows * kCols), Seq{});
  for (Table t : {kHpa, kCuf, kCub}) seqs_[t].assign(kCols + 1, Seq{});
  for (Table t : {kVpa, kCud, kCuu}) seqs_[t].assign(kRows + 1, Seq{});
  backs_.clear();
  if (caps->cub1.size() == 1) backs_.assign(kCols, caps->cub1[0]);
}

std::string CursorMoves::Format(Table t, int a, int b) const {
  const WireCaps& c = *caps_;
  switch (t) {
    case kCup:
      if (c.cup_ecma && b == 0) {  // the column left out: ESC [ row H, or ESC [ H
        if (a == 0) return c.home.empty() ? "\x1b[H" : c.home;
        return "\x1b[" + std::to_string(a + 1) + "H";
      }
      return c.cup ? c.cup(a, b) : std::string();
    case kHpa:
      return c.hpa ? c.hpa(a) : std::string();
    case kVpa:
      return c.vpa ? c.vpa(a) : std::string();
    case kCuf:
      return a == 1 && !c.cuf1.empty() ? c.cuf1 : (c.cuf ? c.cuf(a) : std::string());
    case kCub:
      return a == 1 && !c.cub1.empty() ? c.cub1 : (c.cub ? c.cub(a) : std::string());
    case kCud:  // a line feed as cud1 would depend on the output modes: only sequences
      if (a == 1 && !c.cud1.empty() && c.cud1[0] == '\x1b') return c.cud1;
      return c.cud ? c.cud(a) : std::string();
    case kCuu:
      return a == 1 && !c.cuu1.empty() ? c.cuu1 : (c.cuu ? c.cuu(a) : std::string());
    default:
      return {};
  }
}

std::string_view CursorMoves::Get(Table t, int a, int b) {
  const std::size_t i = static_cast<std::size_t>(t == kCup ? a * kCols + b : a);
  if (i >= seqs_[t].size()) return {};
  Seq& s = seqs_[t][i];
  if (s.len == kUnset) {
    long_[t] = Format(t, a, b);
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
    long_[t] = Format(t, a, b);
    return long_[t];
  }
  return {s.text, s.len};
}

std::string_view CursorMoves::Best(int row0, int col0, int row, int col) {
  std::string_view best = Get(kCup, row - 1, col - 1);
  bool have = !best.empty();
  const auto consider = [&](std::string_view s) {
    if (!s.empty() && Better(s, best, have)) best = s, have = true;
  };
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
