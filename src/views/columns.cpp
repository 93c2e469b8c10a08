// PLACEHOLDER: empty bodies so that the program links while this file is written.
#include "views/columns.h"

namespace radid {

void DrawChecks() {}
void DrawAtm() {}
void DrawDeposits() {}
int LastRowLeft() { return 3; }
int LastRowRight() { return 0; }
std::string PageDigit() { return {}; }
void StoreCell(int, int) {}

}  // namespace radid
