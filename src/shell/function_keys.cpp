// PLACEHOLDER: empty bodies so that the program links while this file is written.
#include "shell/function_keys.h"

namespace radid {

void FunctionKey(int) {}

}  // namespace radid
