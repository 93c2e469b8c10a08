#pragma once
// The register and settings files: Checks.dta, Atm.dta, Dep.dta, Radid.cfg in the
// current directory.

#include <cstdio>
#include <string>
#include <vector>

#include "store/safe_write.h"

namespace radid {

// Opens a file for reading; a missing file is created empty first. Returns nullptr when
// the file can be neither opened nor created.
std::FILE* OpenForReading(const std::string& name);

void LoadFiles();

struct SaveResult {
  bool ok = true;
  std::string failed_file;  // the file that could not be written, when !ok
};
// Writes all four files and the `more` files given (History.csv), or none: every file is
// written to a temporary file first and only when all are complete are they renamed into
// place.
SaveResult SaveFiles(const std::vector<FileContent>& more = {});

}  // namespace radid
