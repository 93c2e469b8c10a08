#pragma once
// Where the running program's own file is, so that files installed beside it can be found.

#include <string>

namespace radid::platform {

// The absolute path of the running program (from /proc/self/exe); "" when it cannot be told.
std::string ProgramPath();

}  // namespace radid::platform
