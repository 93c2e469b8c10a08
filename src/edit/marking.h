#pragma once
// Ticking items that the statement shows (Y) and unticking them (N).

#include <string_view>

namespace radid {

void MarkEntry(std::string_view key);  // "Y" or "N"

}  // namespace radid
