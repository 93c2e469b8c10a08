#include "settings/manual_location.h"

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>

#include "build_info.h"

namespace radid {
namespace {

namespace fs = std::filesystem;

constexpr const char* kInstalledManual = "share/radid/RadidDoc.hlp";

std::vector<std::string>& Candidates() {
  static std::vector<std::string> candidates;
  return candidates;
}

void AddOnce(std::vector<std::string>& list, const fs::path& path) {
  const std::string name = path.lexically_normal().string();
  if (std::find(list.begin(), list.end(), name) == list.end()) list.push_back(name);
}

// The same folder, however written ("a/b", "a/b/", "a/./b").
bool SameFolder(const fs::path& a, const fs::path& b) {
  return (a / "x").lexically_normal() == (b / "x").lexically_normal();
}

}  // namespace

BuildPlaces ConfiguredBuildPlaces() {
  std::error_code ec;
  // The program's own path has its links resolved; so must the folder it is compared with.
  fs::path build_dir = fs::weakly_canonical(RADID_CONFIGURED_BUILD_DIR, ec);
  if (ec) build_dir = RADID_CONFIGURED_BUILD_DIR;
  return {RADID_CONFIGURED_PREFIX, build_dir.string(), RADID_CONFIGURED_SOURCE_DIR};
}

std::vector<std::string> ManualCandidates(const std::string& program_path,
                                          const BuildPlaces& places) {
  std::vector<std::string> list;
  if (!program_path.empty()) {
    const fs::path folder = fs::path(program_path).parent_path();
    // The program in its build folder (`make run`): the manual of the tree it was built from.
    if (!places.build_dir.empty() && !places.source_dir.empty() &&
        SameFolder(folder, places.build_dir)) {
      AddOnce(list, fs::path(places.source_dir) / "docs/RadidDoc.hlp");
    }
    // Installed: <prefix>/bin/radid finds <prefix>/share/radid, wherever prefix is.
    AddOnce(list, folder.parent_path() / kInstalledManual);
  }
  if (!places.install_prefix.empty()) AddOnce(list, fs::path(places.install_prefix) / kInstalledManual);
  return list;
}

void SetManualCandidates(std::vector<std::string> candidates) {
  Candidates() = std::move(candidates);
}

std::string FindInstalledManual() {
  for (const std::string& name : Candidates()) {
    struct stat st {};
    if (::stat(name.c_str(), &st) == 0 && S_ISREG(st.st_mode)) return name;
  }
  return "";
}

}  // namespace radid
