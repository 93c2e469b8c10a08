#pragma once
// Typing into the cursor cell, committing it into its register, and proposing the number
// of the next check.

#include <string>
#include <string_view>

namespace radid {

// key: one character (already upper case) or the empty text.
void TypeIntoCell(std::string_view key);
void ShowEditedCell(int row, int col, std::string_view text);
void CommitCell(int row, int col);
std::string NumberNextCheck(int row, int col);

}  // namespace radid
