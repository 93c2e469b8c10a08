#pragma once
// The Enter key: confirm the cursor cell and advance to where the next value is typed.

#include <string_view>

namespace radid {

void EnterInCell(int& row, int& col, std::string_view key);
void TurnCheckPage(int& row, int& col);

}  // namespace radid
