#pragma once
// The numeric value of a text: leading blanks skipped, blanks inside ignored, an optional
// sign, decimal digits with an optional point; reading stops at the first other character.
// A text with no number in front gives 0. " 100" gives 100; "1,234.56" gives 1.

#include <string_view>

namespace radid {

double TextValue(std::string_view text);

}  // namespace radid
