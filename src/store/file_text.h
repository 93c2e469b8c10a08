#pragma once
// The written form of the data files: text items in double quotes, number items as
// decimal digits, items separated by commas, lines ended by CR LF.

#include <string>
#include <string_view>

namespace radid {

// A text item between double quotes. A NUL, a double quote or a line-end byte inside the
// text would break the format, so each is written as a blank: what is written always
// reads back as the same number of characters.
std::string QuoteItem(std::string_view text);

// The whole content of each file, from the state. Ticked items are left out.
std::string ChecksFileText();
std::string AtmFileText();
std::string DepositFileText();
std::string SettingsFileText();

// The number of check entry `Count(1)` (the next-check slot) as written to line 1; with a
// full register, which has no slot, the number that would follow the last check.
std::string NextSlotNumber();

}  // namespace radid
