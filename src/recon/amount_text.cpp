#include "recon/amount_text.h"

#include <cstddef>
#include <limits>

namespace radid {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The table form: digits (at most seven) right-justified and cut into head, middle and
// cents, with the separator for six or seven digits.
std::string NineCharacterText(const std::string& digits) {
  const std::size_t n = digits.size();
  std::string p = PadDigits(digits);
  if (n == 1) p[5] = '0';  // a single digit is a number of cents below ten: ".05"
  const char separator = n >= 6 ? ',' : ' ';
  return p.substr(0, 2) + separator + p.substr(2, 3) + "." + p.substr(5, 2);
}

// Values of more than seven digits: the exact value, grouped by thousands.
std::string WideText(const std::string& digits) {
  const std::string whole = digits.substr(0, digits.size() - 2);
  std::string grouped;
  for (std::size_t i = 0; i < whole.size(); ++i) {
    if (i > 0 && (whole.size() - i) % 3 == 0) grouped += ',';
    grouped += whole[i];
  }
  return grouped + "." + digits.substr(digits.size() - 2);
}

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
      break;
    }
  }
  if (digits.size() > 7) {
    // Too wide for the fixed forms: drop leading zeros, then use the table form if the
    // value fits after all, else the wide form.
    const std::size_t first = digits.find_first_not_of('0');
    digits = first == std::string::npos ? "0" : digits.substr(first);
  }
  const std::string amount = digits.size() > 7 ? WideText(digits) : NineCharacterText(digits);
  return negative ? "<" + amount + ">" : amount;
}

std::string AmountDigits(std::string_view text) {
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
    if (value > kMax) return static_cast<std::int32_t>(kMax);  // clamp, never overflow
  }
  return static_cast<std::int32_t>(value);
}

}  // namespace radid
