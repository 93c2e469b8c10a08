// PLACEHOLDER: empty bodies so that the program links while this file is written.
#include "edit/insert_delete.h"

namespace radid {

void InsertEntry() {}
void DeleteEntry() {}
bool RemoveWithRaise(int, int) { return false; }
bool RemoveWithoutRaise(int, int) { return false; }

}  // namespace radid
