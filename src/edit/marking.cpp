// PLACEHOLDER: empty bodies so that the program links while this file is written.
#include "edit/marking.h"

namespace radid {

void MarkEntry(std::string_view) {}

}  // namespace radid
