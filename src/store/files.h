#pragma once
// The register and settings files: Checks.dta, Atm.dta, Dep.dta, Radid.cfg in the
// current directory.

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "store/safe_write.h"

namespace radid {

// The data files, saved all together or not at all, in the order they are written.
const std::vector<std::string>& DataFileNames();

// Opens a file for reading; a missing file is created empty first (never through a
// symbolic link that points to nothing). Returns nullptr when the file can be neither
// opened nor created.
std::FILE* OpenForReading(const std::string& name);

void LoadFiles();

struct SaveResult {
  bool ok = true;
  std::string failed_file;  // the file that could not be written, when !ok
  std::string message;      // what failed, why, and what was saved, when !ok
};
// Writes all four files and the `more` files given (History.csv), or none (see
// ReplaceFiles).
SaveResult SaveFiles(const std::vector<FileContent>& more = {});

// The data files that something else changed on disk (their size, time or identity
// differ) since LoadFiles read them or the last save wrote them, in the save's order.
std::vector<std::string> ChangedOnDisk();
// Whether a data file that changed was changed in place: the file radid read, its content
// rewritten (as `cmd > Atm.dta` does), rather than another file put there.
bool ChangedInPlace(const std::string& name);
// How many lines of a data file its register had no room for (kept as they were loaded).
std::uint64_t UnshownLineCount(const std::string& name);
// Forgets what was read: no file counts as changed until LoadFiles reads them again.
void ForgetLoadedFiles();

}  // namespace radid
