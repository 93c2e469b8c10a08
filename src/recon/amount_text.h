#pragma once
// The text forms of amounts: the 7-character digit field as typed, the 9-character amount
// text as stored ("12,345.67", "···123.45"), and the 11-character bracketed form "<…>" of
// a negative balance.

#include <cstdint>
#include <string>
#include <string_view>

namespace radid {

std::string PadDigits(std::string_view text);
std::string FormatAmount(std::string_view text);
std::string AmountDigits(std::string_view text);
std::int32_t AmountCents(std::string_view text);

}  // namespace radid
