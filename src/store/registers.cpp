/*
 * Derives a register's length from its item count and opened flags, and copies, blanks and numbers
 * single entries, all on the shared state reached through WithRegister. The flags lie in an array
 * apart from the entries, so CopyEntry and BlankEntry update both; a stale flag would shift
 * RegisterEnd. Both call KeepShownEntry while the entry still holds its old fields.
 */
#include "store/registers.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "store/shown_cells.h"
#include "store/state.h"
#include "store/text_value.h"

namespace radid {

namespace {

bool InRegister(Register reg, int k) { return k >= 0 && k < Capacity(reg); }

bool* OpenedFlag(Register reg, int k) {
  if (!InRegister(reg, k)) return nullptr;
  return WithRegister(reg, [k](auto& r) { return &r.opened[static_cast<std::size_t>(k)]; });
}

}  // namespace

int OpenedCount(Register reg) {
  // Every key asks for a register's end, often several times: the flags (one byte each,
  // 0 or 1) are summed eight at a time, a byte of the product for each sum.
  return WithRegister(reg, [](const auto& r) {
    static_assert(sizeof(bool) == 1);
    const auto* bytes = reinterpret_cast<const unsigned char*>(r.opened.data());
    const std::size_t n = r.opened.size();
    std::size_t i = 0;
    int count = 0;
    for (; i + 8 <= n; i += 8) {
      std::uint64_t word;
      std::memcpy(&word, bytes + i, sizeof word);
      // The top byte of the product is the sum of all eight bytes: flags 1,0,1,1,0,0,0,0 give 3.
      // That sum is at most 8, so no byte carries into the next, and byte order does not matter.
      count += static_cast<int>((word * 0x0101010101010101ull) >> 56);
    }
    for (; i < n; ++i) count += bytes[i];
    return count;
  });
}

int RegisterEnd(Register reg) {
  const int end = CountOf(reg) + OpenedCount(reg);
  // With room for 200, 199 items and 2 opened entries give 200, so loops up to the end stay inside
  // the array.
  return end < Capacity(reg) ? end : Capacity(reg);
}

bool IsOpened(Register reg, int k) {
  const bool* f = OpenedFlag(reg, k);
  return f != nullptr && *f;
}

void SetOpened(Register reg, int k, bool opened) {
  if (bool* f = OpenedFlag(reg, k)) *f = opened;
}

bool IsRemovable(Register reg, int k) {
  if (!InRegister(reg, k)) return false;
  return k < CountOf(reg) || IsOpened(reg, k);
}

void CopyEntry(Register reg, int to, int from) {
  if (!InRegister(reg, to) || !InRegister(reg, from)) return;
  KeepShownEntry(reg, to);
  WithRegister(reg, [to, from](auto& r) {
    r.entries[static_cast<std::size_t>(to)] = r.entries[static_cast<std::size_t>(from)];
  });
  SetOpened(reg, to, IsOpened(reg, from));
}

int TickedEntries(Register reg) {
  int n = 0;
  const int end = RegisterEnd(reg);
  for (int k = 0; k < end; ++k) {
    n += MarkOf(reg, k)[0] == kClearingMark ? 1 : 0;
  }
  return n;
}

void BlankEntry(Register reg, int k) {
  if (!InRegister(reg, k)) return;
  KeepShownEntry(reg, k);
  if (reg == Register::kChecks) {
    CheckEntry& e = state.checks.entries[static_cast<std::size_t>(k)];
    e.mark = " ";
    e.number = "    ";
    e.amount = "         ";
  } else {
    MarkOf(reg, k) = " ";
    AmountOf(reg, k) = "         ";
  }
  SetOpened(reg, k, false);
}

std::string NumberText(double value) {
  const double n = std::floor(value);
  // Written as a negation so that NaN also gives blanks, and tested before the cast to int, which
  // is undefined for values out of range. 12.7 gives "  12"; 0.5 and 10000 give blanks.
  if (!(n >= 1 && n <= 9999)) return "    ";
  const std::string t = std::to_string(static_cast<int>(n));
  return std::string(4 - t.size(), ' ') + t;
}

std::string NumberAfter(int k) {
  if (k < 0 || k >= kCheckCapacity) return "    ";
  // After 9999 the sum is 10000, so no number is proposed.
  return NumberText(TextValue(state.checks.entries[static_cast<std::size_t>(k)].number.Text()) + 1);
}

}  // namespace radid
