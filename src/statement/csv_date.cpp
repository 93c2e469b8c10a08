/*
 * Reads the date cell of a CSV statement and tells whether a numeric date shows by itself which of
 * day and month comes first. Both public functions cut off a time with DatePart and split the rest
 * with Parts. EvidentDayMonthOrder answers only when one of the two numbers cannot be a month;
 * CsvDate takes the order as an argument, so the caller must have settled it first. Text of an
 * unknown form gives an empty string, and the numbers of a known one go to IsoDate without a range
 * check here.
 */
#include "statement/csv_date.h"

#include <array>
#include <vector>

#include "statement/statement_text.h"

namespace radid {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool AllDigits(std::string_view text) {
  if (text.empty()) return false;
  for (char c : text) {
    if (!IsDigit(c)) return false;
  }
  return true;
}

// Expects digits only. The callers pass at most four, so the int cannot overflow.
int Number(std::string_view digits) {
  int n = 0;
  for (char c : digits) n = n * 10 + (c - '0');
  return n;
}

// January is 1; 0 when the word is no month's name or its first three letters or more.
int MonthNamed(std::string_view word) {
  static constexpr std::array<std::string_view, 12> kMonths = {
      "january", "february", "march",     "april",   "may",      "june",
      "july",    "august",   "september", "october", "november", "december"};
  // Three letters are the least that tell the months apart: `ju` would fit both June and July.
  // `Sept` is accepted as the start of `september`.
  if (word.size() < 3) return 0;
  for (std::size_t m = 0; m < kMonths.size(); ++m) {
    // A word longer than the name cannot be its beginning, and skipping it keeps the index k
    // inside the name.
    if (word.size() > kMonths[m].size()) continue;
    std::size_t k = 0;
    while (k < word.size() && Lower(word[k]) == kMonths[m][k]) ++k;
    if (k == word.size()) return static_cast<int>(m) + 1;
  }
  return 0;
}

int Year(std::string_view digits) {
  // Two digits are always read as 20xx: `26` is 2026 and `99` is 2099.
  if (digits.size() == 2) return 2000 + Number(digits);
  return digits.size() == 4 ? Number(digits) : 0;
}

// The date part: blanks around and a time after it (`2026-11-02 10:15`, `...T10:15:00`)
// taken off.
std::string_view DatePart(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  const std::size_t colon = text.find(':');
  if (colon != std::string_view::npos) {
    // Cuts at the last blank or `T` before the first colon: in `2026-11-02 10:15` that is the
    // blank after the date. A colon with neither before it, as in `10:15`, leaves no date.
    const std::size_t cut = text.find_last_of(" T", colon);
    if (cut == std::string_view::npos) return {};
    text = text.substr(0, cut);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  }
  return text;
}

// The three parts of a date and the one separator between them; false when the text is not
// three parts split by one kind of separator.
bool Parts(std::string_view text, std::vector<std::string_view>& parts, char& separator) {
  parts.clear();
  separator = 0;
  std::size_t from = 0;
  // Runs one step past the end so that the last part is closed like the others.
  for (std::size_t i = 0; i <= text.size(); ++i) {
    if (i < text.size() && (IsDigit(text[i]) || IsLetter(text[i]))) continue;
    if (i < text.size()) {
      if (separator != 0 && text[i] != separator) return false;
      separator = text[i];
      if (separator != '-' && separator != '/' && separator != '.' && separator != ' ') {
        return false;
      }
    }
    // An empty part means a separator at the start or end, or two in a row, or an empty text.
    if (i == from) return false;
    parts.push_back(text.substr(from, i - from));
    from = i + 1;
  }
  return parts.size() == 3;
}

// A numeric date of the form A/B/YYYY whose order the file decides.
bool AmbiguousParts(const std::vector<std::string_view>& parts, char separator) {
  // Needs the three parts Parts has confirmed. Dots are left out because CsvDate reads them day
  // first whatever the order.
  return (separator == '/' || separator == '-') && AllDigits(parts[0]) && AllDigits(parts[1]) &&
         parts[0].size() <= 2 && parts[1].size() <= 2 && AllDigits(parts[2]) &&
         (parts[2].size() == 2 || parts[2].size() == 4);
}

}  // namespace

std::optional<DayMonthOrder> EvidentDayMonthOrder(std::string_view text) {
  std::vector<std::string_view> parts;
  char separator = 0;
  if (!Parts(DatePart(text), parts, separator) || !AmbiguousParts(parts, separator)) {
    return std::nullopt;
  }
  // `25/12/2026` can only be day first and `12/25/2026` only month first. `03/04/2026` fits both
  // and `13/14/2026` neither, so they settle nothing.
  const int first = Number(parts[0]), second = Number(parts[1]);
  if (first > 12 && second <= 12) return DayMonthOrder::kDayFirst;
  if (second > 12 && first <= 12) return DayMonthOrder::kMonthFirst;
  return std::nullopt;
}

std::string CsvDate(std::string_view text, DayMonthOrder order) {
  text = DatePart(text);
  // The month named first, as US banks write it: `Nov 2, 2026`, `November 02 2026`.
  std::string without_comma;
  if (!text.empty() && IsLetter(text.front())) {
    const std::size_t comma = text.find(", ");
    if (comma != std::string_view::npos && comma > 0 && IsDigit(text[comma - 1])) {
      // `Nov 2, 2026` becomes `Nov 2 2026`; the blank after the comma is kept as the separator.
      // The new string is declared outside the block because text goes on pointing into it.
      without_comma = std::string(text.substr(0, comma)) + std::string(text.substr(comma + 1));
      text = without_comma;
    }
  }
  if (text.size() == 8 && AllDigits(text)) {
    return IsoDate(Number(text.substr(0, 4)), Number(text.substr(4, 2)), Number(text.substr(6, 2)));
  }
  std::vector<std::string_view> parts;
  char separator = 0;
  if (!Parts(text, parts, separator)) return {};
  // A four-digit first part is the year, so the order is not consulted.
  if (AllDigits(parts[0]) && parts[0].size() == 4 && separator != ' ') {
    if (!AllDigits(parts[1]) || !AllDigits(parts[2]) || parts[1].size() > 2 ||
        parts[2].size() > 2) {
      return {};
    }
    return IsoDate(Number(parts[0]), Number(parts[1]), Number(parts[2]));
  }
  if (separator == ' ' && AllDigits(parts[1]) && parts[1].size() <= 2 && AllDigits(parts[2]) &&
      parts[2].size() == 4) {
    if (const int month = MonthNamed(parts[0]))
      return IsoDate(Number(parts[2]), month, Number(parts[1]));
  }
  if (!AllDigits(parts[0]) || parts[0].size() > 2 || !AllDigits(parts[2]) ||
      (parts[2].size() != 2 && parts[2].size() != 4)) {
    return {};
  }
  const int year = Year(parts[2]);
  // A named month settles the order: `02-Nov-26` is 2 November 2026.
  if (const int month = MonthNamed(parts[1])) return IsoDate(year, month, Number(parts[0]));
  if (!AllDigits(parts[1]) || parts[1].size() > 2) return {};
  if (separator == '.') return IsoDate(year, Number(parts[1]), Number(parts[0]));
  // Digits separated by blanks, such as `2 11 2026`, end here without a date.
  if (!AmbiguousParts(parts, separator)) return {};
  return order == DayMonthOrder::kDayFirst ? IsoDate(year, Number(parts[1]), Number(parts[0]))
                                           : IsoDate(year, Number(parts[0]), Number(parts[1]));
}

}  // namespace radid
