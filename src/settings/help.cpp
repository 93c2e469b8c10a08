// PLACEHOLDER: empty bodies so that the program links while this file is written.
#include "settings/help.h"

namespace radid {

void ShowHelp() {}

}  // namespace radid
