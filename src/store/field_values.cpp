#include "store/field_values.h"

#include <cstddef>
#include <optional>

namespace radid {
namespace {

constexpr std::int64_t kItemLimit = 9'999'999;  // 99,999.99
// Balances up to this many whole digits: far past any checkbook, well inside 64 bits
// however many items are added to them.
constexpr std::size_t kBalanceWholeDigits = 13;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string WithoutBlanks(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (c != ' ') out += c;
  }
  return out;
}

bool AllDigits(std::string_view text) {
  for (char c : text) {
    if (!IsDigit(c)) return false;
  }
  return true;
}

// Whole units with thousands separators only where they group by three ("1,234"); a comma
// anywhere else ("12,34", a decimal comma) makes the text no number.
std::optional<std::string> WholeDigits(std::string_view whole) {
  std::string digits;
  bool first_group = true;
  for (;;) {
    const std::size_t comma = whole.find(',');
    const std::string_view group = whole.substr(0, comma);
    if (!AllDigits(group)) return std::nullopt;
    if (comma == std::string_view::npos) {
      if (!first_group && group.size() != 3) return std::nullopt;
      return digits + std::string(group);
    }
    if (group.empty() || group.size() > 3 || (!first_group && group.size() != 3)) {
      return std::nullopt;
    }
    digits += group;
    whole.remove_prefix(comma + 1);
    first_group = false;
  }
}

// The cents of an unsigned decimal text without blanks; nullopt when it is no amount.
// whole_digits receives how many digits it has before the point, leading zeros aside.
std::optional<std::int64_t> Cents(std::string_view t, std::size_t* whole_digits) {
  const std::size_t point = t.find('.');
  const std::string_view whole = t.substr(0, point);
  const std::string_view fraction =
      point == std::string_view::npos ? std::string_view() : t.substr(point + 1);
  if (fraction.size() > 2 || !AllDigits(fraction)) return std::nullopt;
  if (whole.empty() && fraction.empty()) return std::nullopt;
  const std::optional<std::string> digits = WholeDigits(whole);
  if (!digits) return std::nullopt;
  const std::size_t first = digits->find_first_not_of('0');
  const std::string significant = first == std::string::npos ? "" : digits->substr(first);
  *whole_digits = significant.size();
  if (significant.size() > kBalanceWholeDigits) return std::int64_t{-1};  // over every limit
  std::int64_t cents = 0;
  for (char c : significant) cents = cents * 10 + (c - '0');
  cents *= 100;
  if (!fraction.empty()) cents += (fraction[0] - '0') * 10;
  if (fraction.size() == 2) cents += fraction[1] - '0';
  return cents;
}

bool Blank(std::string_view text) { return text.find_first_not_of(' ') == std::string_view::npos; }

}  // namespace

std::string DigitsAmountText(std::string_view digits) {
  const std::size_t n = digits.size();
  if (n > 7) {
    const std::string_view whole = digits.substr(0, n - 2);
    std::string text;
    for (std::size_t i = 0; i < whole.size(); ++i) {
      if (i > 0 && (whole.size() - i) % 3 == 0) text += ',';
      text += whole[i];
    }
    text += '.';
    text += digits.substr(n - 2);
    return text;
  }
  // Right-justified in seven digit places, cut into head, middle and cents.
  std::string p = std::string(7 - n, ' ');
  p += digits;
  if (n == 1) p[5] = '0';  // a number of cents below ten: ".05"
  const char separator = n >= 6 ? ',' : ' ';
  return p.substr(0, 2) + separator + p.substr(2, 3) + "." + p.substr(5, 2);
}

std::string CentsText(std::int64_t cents) {
  const bool negative = cents < 0;
  std::string text = DigitsAmountText(std::to_string(negative ? -cents : cents));
  if (!negative) return text;
  // Built a piece at a time: GCC 12 warns (-Wrestrict, wrongly) on "<" + text in a release build.
  std::string bracketed = "<";
  bracketed += text;
  bracketed += '>';
  return bracketed;
}

FieldValue CheckNumberValue(std::string_view item) {
  if (Blank(item)) return {Unshowable::kNone, std::string(item)};
  std::string digits = WithoutBlanks(item);
  if (!AllDigits(digits)) return {Unshowable::kNotANumber, {}};
  // Zeros in front that do not fit are no part of the value.
  while (digits.size() > 4 && digits[0] == '0') digits.erase(0, 1);
  if (digits.size() > 4) return {Unshowable::kNumberOverLimit, {}};
  return {Unshowable::kNone, std::string(4 - digits.size(), ' ') + digits};
}

FieldValue ItemAmountValue(std::string_view item) {
  if (Blank(item)) return {Unshowable::kNone, std::string(item)};
  std::size_t whole_digits = 0;
  const std::optional<std::int64_t> cents = Cents(WithoutBlanks(item), &whole_digits);
  if (!cents) return {Unshowable::kNotANumber, {}};
  if (*cents < 0 || *cents > kItemLimit) return {Unshowable::kAmountOverLimit, {}};
  return {Unshowable::kNone, CentsText(*cents)};
}

FieldValue BalanceValue(std::string_view item) {
  if (Blank(item)) return {Unshowable::kNone, std::string(item)};
  std::string t = WithoutBlanks(item);
  bool negative = false;
  if (t.size() >= 2 && t.front() == '<' && t.back() == '>') {
    negative = true;
    t = t.substr(1, t.size() - 2);
  } else if (!t.empty() && t.front() == '-') {
    negative = true;
    t.erase(0, 1);
  }
  std::size_t whole_digits = 0;
  const std::optional<std::int64_t> cents = Cents(t, &whole_digits);
  if (!cents) return {Unshowable::kNotANumber, {}};
  if (*cents < 0) return {Unshowable::kBalanceOverLimit, {}};
  return {Unshowable::kNone, CentsText(negative ? -*cents : *cents)};
}

}  // namespace radid
