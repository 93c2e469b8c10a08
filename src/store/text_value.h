#pragma once
// The numeric value of a text: leading blanks skipped, blanks inside ignored, an optional
// sign, decimal digits with an optional point; reading stops at the first other character.
// A text with no number in front gives 0. " 100" gives 100; "1,234.56" gives 1.

#include <string>
#include <string_view>

namespace radid {

double TextValue(std::string_view text);

// The number at the front of a text as read by TextValue, kept as its digits: the sign,
// the digits before the point and those after it (both empty when no number is in front).
struct DecimalDigits {
  bool negative = false;
  std::string whole;
  std::string fraction;
};
DecimalDigits ScanDecimal(std::string_view text);

}  // namespace radid
