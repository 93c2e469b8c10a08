// PLACEHOLDER: empty bodies so that the program links while this file is written.
#include "edit/enter.h"

namespace radid {

void EnterInCell(int&, int&, std::string_view) {}
void TurnCheckPage(int&, int&) {}

}  // namespace radid
