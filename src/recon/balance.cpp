/*
 * Reads balance texts as cents and carries a previous balance too wide for its cell through the
 * other-charges window. The whole text waits in state.WidePreviousBalance; on restoring, the
 * stored cell is compared with what the window would have shown of it, which tells an untouched
 * cell from a retyped one.
 */
#include "recon/balance.h"

#include <algorithm>
#include <string>

#include "recon/amount_text.h"
#include "store/state.h"

namespace radid {

namespace {

// ReadWide takes no more digits once the whole part reaches this, so it stays below 10^16 and,
// times 100, fits 64 bits.
constexpr std::int64_t kMaxWhole = 1'000'000'000'000'000;  // beyond any real balance

// Reads "[-]1,234,567.89" with blanks and separators ignored; digits past the cents and
// anything after them are not read.
std::int64_t ReadWide(std::string_view t, bool& negative) {
  std::size_t i = 0;
  while (i < t.size() && t[i] == ' ') ++i;
  if (i < t.size() && t[i] == '-') {
    // Flips the caller's sign instead of setting it: a minus inside brackets makes the balance
    // positive again.
    negative = !negative;
    ++i;
  }
  std::int64_t whole = 0;
  for (; i < t.size() && t[i] != '.'; ++i) {
    const char c = t[i];
    if (c == ' ' || c == ',') continue;
    if (c < '0' || c > '9') return whole * 100;
    if (whole < kMaxWhole) whole = whole * 10 + (c - '0');
  }
  std::int64_t cents = 0;
  if (i < t.size() && t[i] == '.') {
    ++i;
    // The first place counts tens of cents, so ".5" reads as 50; a blank uses up its place as a
    // zero.
    for (const int place : {10, 1}) {
      if (i >= t.size()) break;
      const char c = t[i++];
      if (c >= '0' && c <= '9') {
        cents += (c - '0') * place;
      } else if (c != ' ') {
        break;
      }
    }
  }
  return whole * 100 + cents;
}

}  // namespace

std::int64_t BalanceCents(std::string_view text) {
  if (text.size() == 9) return AmountCents(text);
  bool negative = false;
  if (text.size() >= 2 && text.front() == '<' && text.back() == '>') {
    negative = true;
    text = text.substr(1, text.size() - 2);
  }
  // "<12,345.67>" without its brackets has nine characters and goes to AmountCents, giving
  // -1234567.
  const std::int64_t magnitude = text.size() == 9 ? AmountCents(text) : ReadWide(text, negative);
  return negative ? -magnitude : magnitude;
}

void RememberWidePreviousBalance() {
  // An empty or 9-character balance needs no remembering, and a text left from an earlier one must
  // not come back.
  if (state.PreviousBalance.empty() || state.PreviousBalance.size() == 9) {
    state.WidePreviousBalance.clear();
    return;
  }
  state.WidePreviousBalance = state.PreviousBalance;
}

std::string WidePreviousBalanceCell() {
  const std::string& wide = state.WidePreviousBalance;
  const int len = static_cast<int>(wide.size());
  const int col = layout::ChargeValueColumn(len);
  const int shown = std::min(len, layout::kChargesLastColumn - col + 1);
  std::string cell(static_cast<std::size_t>(layout::kChargeValue.width), ' ');
  for (int i = 0; i < layout::kChargeValue.width; ++i) {
    // Index in the wide text of the character under cell column i. If the text starts two columns
    // left of the cell, the cell begins with its character 2; columns outside the shown part stay
    // blank.
    const int at = layout::kChargeValue.col + i - col;
    if (at >= 0 && at < shown)
      cell[static_cast<std::size_t>(i)] = wide[static_cast<std::size_t>(at)];
  }
  return cell;
}

void RestoreWidePreviousBalance() {
  if (state.WidePreviousBalance.empty()) return;
  // Retyping exactly the shown characters also counts as untouched. Once the whole text is back, a
  // further call changes nothing.
  if (state.PreviousBalance == WidePreviousBalanceCell()) {
    state.PreviousBalance = state.WidePreviousBalance;
  } else if (state.PreviousBalance != state.WidePreviousBalance) {
    // The user typed a new previous balance: it replaces the wide one for good.
    state.WidePreviousBalance.clear();
  }
}

}  // namespace radid
