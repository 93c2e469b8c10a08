/*
 * Converts between typed digits, stored amount texts and cents, keeping no state. FormatAmount
 * gathers digits and leaves their layout to DigitsAmountText; AmountDigits takes the 9-character
 * layout apart again, and AmountCents computes from its result.
 */
#include "recon/amount_text.h"

#include <cstddef>
#include <limits>

#include "store/field_values.h"

namespace radid {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::string PadDigits(std::string_view text) {
  std::string t(text);
  if (t.size() < 7) t.insert(0, 7 - t.size(), ' ');
  return t;
}

std::string FormatAmount(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  bool negative = false;
  if (i < text.size() && text[i] == '-') {
    negative = true;
    ++i;
  }
  std::string digits;
  for (; i < text.size(); ++i) {
    if (IsDigit(text[i])) {
      digits += text[i];
    } else if (text[i] != ' ') {
      // The first other character ends the number; blanks between digits are passed over.
      break;
    }
  }
  if (digits.size() > 7) {
    // Too wide for the fixed forms: drop leading zeros, then use the table form if the
    // value fits after all, else the wide form.
    const std::size_t first = digits.find_first_not_of('0');
    // "0001234567" becomes "1234567", which fits seven digits again; a text of zeros alone keeps
    // one "0".
    digits = first == std::string::npos ? "0" : digits.substr(first);
  }
  const std::string amount = DigitsAmountText(digits);
  return negative ? "<" + amount + ">" : amount;
}

std::string AmountDigits(std::string_view text) {
  // Separators are dropped by position, not by value: "12,345.67" gives "1234567". A text of
  // another length passes through unchanged.
  if (text.size() != 9) return std::string(text);
  std::string d;
  d += text.substr(0, 2);
  d += text.substr(3, 3);
  d += text.substr(7, 2);
  return d;
}

std::int32_t AmountCents(std::string_view text) {
  const std::string d = AmountDigits(text);
  constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();
  std::int64_t value = 0;
  for (char c : d) {
    if (c == ' ') continue;
    if (!IsDigit(c)) break;
    value = value * 10 + (c - '0');
    // Tested after each digit, so the 64-bit value stays far from its own limit.
    if (value > kMax) return static_cast<std::int32_t>(kMax);  // clamp, never overflow
  }
  return static_cast<std::int32_t>(value);
}

}  // namespace radid
