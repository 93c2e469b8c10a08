#include "store/text_value.h"

namespace radid {

double TextValue(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
    negative = text[i] == '-';
    ++i;
  }
  // The digits are gathered as one whole number and divided once by the power of ten of
  // the fraction, so "12.34" gives the double nearest to 12.34. Fraction digits past the
  // seventeenth cannot change the result and are not taken.
  double digits = 0;
  double divisor = 1;
  bool after_point = false;
  int fraction_digits = 0;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (c == ' ') continue;
    if (c == '.' && !after_point) {
      after_point = true;
      continue;
    }
    if (c < '0' || c > '9') break;
    if (after_point) {
      if (fraction_digits == 17) continue;
      ++fraction_digits;
      divisor *= 10;
    }
    digits = digits * 10 + (c - '0');
  }
  const double value = digits / divisor;
  return negative ? -value : value;
}

}  // namespace radid
