#pragma once
// The bytes an xterm-256color terminal sends for a PC key, with the cursor keys in normal
// mode, as radid leaves them (it decodes keys itself and never turns on keypad mode).

#include <string>

#include "platform/keyboard.h"

namespace radid::bench {

std::string TerminalBytes(const platform::Key& key);

}  // namespace radid::bench
