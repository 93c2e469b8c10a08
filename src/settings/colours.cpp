// PLACEHOLDER: empty bodies so that the program links while this file is written.
#include "settings/colours.h"

namespace radid {

void ShowColourMenu() {}
void ColourKey(int) {}

}  // namespace radid
