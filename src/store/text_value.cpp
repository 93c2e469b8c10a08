#include "store/text_value.h"

#include <algorithm>

namespace radid {

DecimalDigits ScanDecimal(std::string_view text) {
  DecimalDigits d;
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) d.negative = text[i++] == '-';
  bool after_point = false;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (c == ' ') continue;
    if (c == '.' && !after_point) {
      after_point = true;
      continue;
    }
    if (c < '0' || c > '9') break;
    (after_point ? d.fraction : d.whole) += c;
  }
  return d;
}

double TextValue(std::string_view text) {
  const DecimalDigits d = ScanDecimal(text);
  // The digits are gathered as one whole number and divided once by the power of ten of
  // the fraction, so "12.34" gives the double nearest to 12.34. Fraction digits past the
  // seventeenth cannot change the result and are not taken.
  const std::size_t fraction_digits = std::min<std::size_t>(d.fraction.size(), 17);
  double digits = 0;
  double divisor = 1;
  for (char c : d.whole) digits = digits * 10 + (c - '0');
  for (std::size_t k = 0; k < fraction_digits; ++k) {
    digits = digits * 10 + (d.fraction[k] - '0');
    divisor *= 10;
  }
  const double value = digits / divisor;
  return d.negative ? -value : value;
}

}  // namespace radid
