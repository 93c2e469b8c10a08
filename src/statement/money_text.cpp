#include "statement/money_text.h"

#include <array>
#include <string_view>

#include "statement/statement.h"

namespace radid {
namespace {

// These marks take several bytes in UTF-8, so they are compared as whole strings and removed by
// their own size, not one char at a time.
constexpr std::string_view kNoBreakSpace = "\xc2\xa0";
constexpr std::string_view kNarrowNoBreakSpace = "\xe2\x80\xaf";
constexpr std::string_view kMinusSign = "\xe2\x88\x92";
constexpr std::array<std::string_view, 5> kCurrencySigns = {"$", "\xe2\x82\xac", "\xc2\xa3",
                                                            "\xc2\xa5", "\xe2\x82\xb9"};

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsCapital(char c) { return c >= 'A' && c <= 'Z'; }

// The length of the blank at the front of `text` (a space, a tab or a no-break space), 0
// when there is none.
std::size_t BlankAtFront(std::string_view text) {
  if (!text.empty() && (text.front() == ' ' || text.front() == '\t')) return 1;
  if (text.starts_with(kNoBreakSpace)) return kNoBreakSpace.size();
  if (text.starts_with(kNarrowNoBreakSpace)) return kNarrowNoBreakSpace.size();
  return 0;
}
std::size_t BlankAtBack(std::string_view text) {
  if (!text.empty() && (text.back() == ' ' || text.back() == '\t')) return 1;
  if (text.ends_with(kNoBreakSpace)) return kNoBreakSpace.size();
  if (text.ends_with(kNarrowNoBreakSpace)) return kNarrowNoBreakSpace.size();
  return 0;
}

std::string_view TrimBlanks(std::string_view text) {
  while (std::size_t n = BlankAtFront(text)) text.remove_prefix(n);
  while (std::size_t n = BlankAtBack(text)) text.remove_suffix(n);
  return text;
}

// A currency at the front (`$`, `US$`, `EUR`) or at the back of `text`: its length, or 0.
std::size_t CurrencyAtFront(std::string_view text) {
  // Counts at most three capitals. Fewer than three may lead into a sign, so `US$12` gives 3;
  // exactly three are a code by themselves, so `USD$12` gives 3 as well and the `$` then counts as
  // a second currency.
  std::size_t letters = 0;
  while (letters < text.size() && letters < 3 && IsCapital(text[letters])) ++letters;
  for (std::string_view sign : kCurrencySigns) {
    if (text.substr(letters).starts_with(sign) && letters < 3) return letters + sign.size();
  }
  if (letters == 3 && (text.size() == 3 || !IsCapital(text[3]))) return 3;
  return 0;
}
std::size_t CurrencyAtBack(std::string_view text) {
  for (std::string_view sign : kCurrencySigns) {
    if (text.ends_with(sign)) return sign.size();
  }
  const std::size_t n = text.size();
  // A fourth capital in front means a longer word, not a code, so nothing is taken off.
  if (n >= 3 && IsCapital(text[n - 1]) && IsCapital(text[n - 2]) && IsCapital(text[n - 3]) &&
      (n == 3 || !IsCapital(text[n - 4]))) {
    return 3;
  }
  return 0;
}

// `CR` or `DR` (any case) after the digits, as some banks mark credits and debits
// (`20.00 DR`, `250.00Cr`): +1 or -1, 0 when `text` does not end so.
int CreditOrDebitAtBack(std::string_view text) {
  const std::size_t n = text.size();
  if (n < 3) return 0;
  const char before = text[n - 3];
  if (!(before >= '0' && before <= '9') && before != ' ' && before != '.' && before != ',')
    return 0;
  const char first = static_cast<char>(text[n - 2] | 0x20),
             second = static_cast<char>(text[n - 1] | 0x20);
  if (second != 'r') return 0;
  return first == 'c' ? 1 : first == 'd' ? -1 : 0;
}

// Takes the sign and the currency off `text`, leaving the digits. False when there are two
// signs or two currencies.
bool StripSignAndCurrency(std::string_view& text, bool& negative) {
  int signs = 0, currencies = 0;
  negative = false;
  for (bool changed = true; changed;) {
    changed = false;
    text = TrimBlanks(text);
    if (text.size() >= 2 && text.front() == '(' && text.back() == ')') {
      text = text.substr(1, text.size() - 2);
      negative = true;
      ++signs;
      changed = true;
    } else if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
      negative = text.front() == '-';
      text.remove_prefix(1);
      ++signs;
      changed = true;
    } else if (text.starts_with(kMinusSign)) {
      negative = true;
      text.remove_prefix(kMinusSign.size());
      ++signs;
      changed = true;
    } else if (!text.empty() && (text.back() == '-' || text.back() == '+')) {
      negative = text.back() == '-';
      text.remove_suffix(1);
      ++signs;
      changed = true;
    } else if (const int sign = CreditOrDebitAtBack(text)) {
      negative = sign < 0;
      text.remove_suffix(2);
      ++signs;
      changed = true;
    } else if (std::size_t n = CurrencyAtFront(text)) {
      text.remove_prefix(n);
      ++currencies;
      changed = true;
    } else if (std::size_t m = CurrencyAtBack(text)) {
      text.remove_suffix(m);
      ++currencies;
      changed = true;
    }
    if (signs > 1 || currencies > 1) return false;
  }
  return true;
}

// The length of a group separator at the front of `text` for amounts with `mark`, or 0.
std::size_t SeparatorAtFront(std::string_view text, DecimalMark mark) {
  if (text.empty()) return 0;
  const char other = mark == DecimalMark::kPoint ? ',' : '.';
  if (text.front() == other || text.front() == '\'') return 1;
  return BlankAtFront(text);
}

// Adds a digit to `value`; false past the largest amount.
bool AddDigit(std::int64_t& value, char digit) {
  // Checked before multiplying, so the product cannot overflow. The bound is in cents while the
  // digits are whole units; ParseAmountText applies the exact limit later.
  if (value > kMaxMoneyCents / 10) return false;
  value = value * 10 + (digit - '0');
  return value <= kMaxMoneyCents;
}

// The whole units of `text` up to the decimal mark: plain digits, or groups of three after
// a first group of one to three, all split by the same separator.
bool ReadWholeUnits(std::string_view& text, DecimalMark mark, std::int64_t& units) {
  units = 0;
  std::string_view separator;
  std::size_t group = 0;
  bool grouped = false;
  while (!text.empty()) {
    if (IsDigit(text.front())) {
      if (!AddDigit(units, text.front())) return false;
      ++group;
      text.remove_prefix(1);
      continue;
    }
    const std::size_t n = SeparatorAtFront(text, mark);
    if (n == 0) break;
    const std::string_view this_separator = text.substr(0, n);
    // Refuses a separator with no digits before it, a later group not of three digits, a change of
    // separator, and a first group over three: `12,34,567` fails at its second comma, `1234,567`
    // at its first.
    if (group == 0 || (grouped && (group != 3 || this_separator != separator)) ||
        (!grouped && group > 3)) {
      return false;
    }
    separator = this_separator;
    grouped = true;
    group = 0;
    text.remove_prefix(n);
  }
  // The last group has no separator after it, so its length is checked here: `1,23` fails.
  return !grouped || group == 3;
}

}  // namespace

AmountReading ReadAmountText(std::string_view text, DecimalMark mark, std::int64_t& cents) {
  constexpr AmountReading kNone = AmountReading::kNotAnAmount;
  bool negative = false;
  if (!StripSignAndCurrency(text, negative) || text.empty()) return kNone;
  std::int64_t units = 0;
  const bool whole_given = IsDigit(text.front());
  if (!ReadWholeUnits(text, mark, units)) return kNone;
  std::int64_t fraction = 0;
  bool beyond_cents = false;  // a digit other than 0 after the second decimal
  const char decimal = mark == DecimalMark::kPoint ? '.' : ',';
  if (!text.empty()) {
    if (text.front() != decimal || text.size() == 1) return kNone;
    text.remove_prefix(1);
    for (std::size_t i = 0; i < text.size(); ++i) {
      if (!IsDigit(text[i])) return kNone;
      if (i < 2)
        fraction = fraction * 10 + (text[i] - '0');
      else if (text[i] != '0')
        beyond_cents = true;
    }
    if (text.size() == 1) fraction *= 10;
  } else if (!whole_given) {
    return kNone;
  }
  if (units > (kMaxMoneyCents - fraction) / 100) return kNone;
  cents = units * 100 + fraction;
  if (negative) cents = -cents;
  return beyond_cents ? AmountReading::kFractionsOfCent : AmountReading::kExact;
}

bool ParseAmountText(std::string_view text, DecimalMark mark, std::int64_t& cents) {
  std::int64_t read = 0;
  if (ReadAmountText(text, mark, read) != AmountReading::kExact) return false;
  cents = read;
  return true;
}

std::optional<DecimalMark> EvidentDecimalMark(std::string_view text) {
  const std::size_t point = text.rfind('.');
  const std::size_t comma = text.rfind(',');
  if (point != std::string_view::npos && comma != std::string_view::npos) {
    // With both marks present the later one is the decimal: in `1.234,56` the comma.
    return point > comma ? DecimalMark::kPoint : DecimalMark::kComma;
  }
  const std::size_t last = point != std::string_view::npos ? point : comma;
  if (last == std::string_view::npos) return std::nullopt;
  const char c = text[last];
  const DecimalMark as_decimal = c == '.' ? DecimalMark::kPoint : DecimalMark::kComma;
  const DecimalMark as_group = c == '.' ? DecimalMark::kComma : DecimalMark::kPoint;
  if (text.find(c) != last) return as_group;  // the same mark twice can only group
  std::size_t digits = 0;
  while (last + 1 + digits < text.size() && IsDigit(text[last + 1 + digits])) ++digits;
  // One or two digits after a lone mark are cents, as in `12,50`. Three, as in `1,234`, could be a
  // group, so the caller has to decide.
  if (digits == 1 || digits == 2) return as_decimal;
  return std::nullopt;
}

// With the point fixed as decimal mark, a comma can only group: `1,234` is 123400 cents and
// `12,50` is refused.
bool ParseMoney(std::string_view text, std::int64_t& cents) {
  return ParseAmountText(text, DecimalMark::kPoint, cents);
}

}  // namespace radid
