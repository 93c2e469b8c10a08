// PLACEHOLDER: empty bodies so that the program links while this file is written.
#include "edit/typing.h"

namespace radid {

void TypeIntoCell(std::string_view) {}
void ShowEditedCell(int, int, std::string_view) {}
void CommitCell(int, int) {}
std::string NumberNextCheck(int, int) { return {}; }

}  // namespace radid
