// PLACEHOLDER: empty bodies so that the program links while this file is written.
#include "shell/quit.h"

namespace radid {

void QuitKey() {}

}  // namespace radid
