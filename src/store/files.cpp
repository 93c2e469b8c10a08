// PLACEHOLDER: empty bodies so that the program links while this file is written.
#include "store/files.h"

namespace radid {

std::FILE* OpenForReading(const std::string&, int) { return nullptr; }
void LoadFiles() {}
SaveResult SaveFiles() { return {}; }

}  // namespace radid
