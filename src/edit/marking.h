#pragma once
// Ticking items that the statement shows (Y) and unticking them (N).

#include <string_view>

namespace radid {

// Y or N in a mark cell: the cursor's entry is ticked or unticked and its cell shows it.
// True when the cell took the key; a refused tick chirps. The cursor does not move.
bool MarkEntry(std::string_view key);

}  // namespace radid
