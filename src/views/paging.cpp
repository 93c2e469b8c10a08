// PLACEHOLDER: empty bodies so that the program links while this file is written.
#include "views/paging.h"

namespace radid {

int LastPageTop() { return 0; }
int NextPageStart(int) { return 0; }
void PageKey(int) {}
void PlaceNextCheck() {}

}  // namespace radid
