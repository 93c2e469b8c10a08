#pragma once
// Where F10 finds the manual when the data folder holds no RadidDoc.hlp of its own: installed
// beside the program (<prefix>/bin/radid -> <prefix>/share/radid/RadidDoc.hlp), under the
// prefix the build was configured for, and, for a program run from its build folder, in the
// source tree it was built from (docs/RadidDoc.hlp).

#include <string>
#include <vector>

namespace radid {

struct BuildPlaces {
  std::string install_prefix;  // the install prefix the build was configured for
  std::string build_dir;       // the folder the program was built in
  std::string source_dir;      // the source tree it was built from
};

// The places of this build, as configured.
BuildPlaces ConfiguredBuildPlaces();

// The files to try for the manual, best first, for a program at program_path ("" when its
// location is unknown). Only names are made here; nothing is looked at.
std::vector<std::string> ManualCandidates(const std::string& program_path,
                                          const BuildPlaces& places);

// The candidates F10 tries. There are none until the program sets them at start, so the
// tests and the fuzz targets read only the data folder.
void SetManualCandidates(std::vector<std::string> candidates);
// The first candidate that is a regular file; "" when there is none.
std::string FindInstalledManual();

}  // namespace radid
