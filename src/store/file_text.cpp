#include "store/file_text.h"

#include <algorithm>
#include <cmath>

#include "store/registers.h"
#include "store/state.h"
#include "store/text_value.h"

namespace radid {
namespace {

constexpr const char* kLineEnd = "\r\n";

std::int32_t ClampedCount(Register reg) { return std::clamp(CountOf(reg), 0, Capacity(reg)); }

template <std::size_t N>
std::string AmountLines(const std::array<AmountEntry, N>& reg, std::int32_t count) {
  std::string out;
  for (std::int32_t k = 0; k < count; ++k) {
    const AmountEntry& e = reg[static_cast<std::size_t>(k)];
    if (e.mark[0] == kClearingMark) continue;
    out += QuoteItem(e.amount.Text()) + kLineEnd;
  }
  return out;
}

// Line 1 as it was read, while the next-check slot is where the start put it and keeps the
// number it got then: nothing has given the next check a number radid can show.
bool KeepsNextCheckLine() {
  if (state.KeptNextCheckLine.empty() || ClampedCount(Register::kChecks) != state.KeptNextCheckSlot)
    return false;
  const std::int32_t n = ClampedCount(Register::kChecks);
  return n >= kCheckCapacity || state.checks.entries[static_cast<std::size_t>(n)].number.Text() ==
                                    state.KeptNextCheckSlotNumber;
}

}  // namespace

std::string QuoteItem(std::string_view text) {
  std::string out = "\"";
  for (char c : text) out += (c == '\0' || c == '"' || c == '\r' || c == '\n') ? ' ' : c;
  return out + "\"";
}

std::string NextSlotNumber() {
  const std::int32_t n = ClampedCount(Register::kChecks);
  if (n < kCheckCapacity) return state.checks.entries[static_cast<std::size_t>(n)].number.Text();
  // The proposal NumberNextCheck would make after the last check; blanks (value 0, so the
  // start-up falls back to the first check's number) when there is none that fits.
  const double last = std::floor(TextValue(state.checks.entries[kCheckCapacity - 1].number.Text()));
  if (last < 1 || last >= 9999) return "    ";
  std::string digits = std::to_string(static_cast<int>(last) + 1);
  return std::string(4 - digits.size(), ' ') + digits;
}

std::string ChecksFileText() {
  std::string out =
      KeepsNextCheckLine() ? state.KeptNextCheckLine : QuoteItem(NextSlotNumber()) + kLineEnd;
  // A balance line that could not be shown stays until a previous balance is typed.
  out += !state.KeptBalanceLine.empty() && state.PreviousBalance.empty()
             ? state.KeptBalanceLine
             : QuoteItem(state.StatementBalance) + kLineEnd;
  const std::int32_t n = ClampedCount(Register::kChecks);
  for (std::int32_t k = 0; k < n; ++k) {
    const CheckEntry& e = state.checks.entries[static_cast<std::size_t>(k)];
    if (e.mark[0] == kClearingMark) continue;
    out += QuoteItem(e.number.Text()) + "," + QuoteItem(e.amount.Text()) + kLineEnd;
  }
  return out + state.HeldBackLines[IndexOf(Register::kChecks)].bytes;
}

std::string AtmFileText() {
  return AmountLines(state.atm.entries, ClampedCount(Register::kAtm)) +
         state.HeldBackLines[IndexOf(Register::kAtm)].bytes;
}

std::string DepositFileText() {
  return AmountLines(state.deposits.entries, ClampedCount(Register::kDeposits)) +
         state.HeldBackLines[IndexOf(Register::kDeposits)].bytes;
}

std::string SettingsFileText() {
  const ColourSettings& c = state.Colours;
  return std::to_string(c.background) + "," + std::to_string(c.foreground) + "," +
         std::to_string(c.cursor) + "," + std::to_string(c.border) + kLineEnd;
}

}  // namespace radid
