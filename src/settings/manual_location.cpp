#include "settings/manual_location.h"

#include <sys/stat.h>

#include <algorithm>
#include <climits>
#include <cstdlib>

#include "build_info.h"

namespace radid {
namespace {

constexpr const char* kInstalledManual = "share/radid/RadidDoc.hlp";

std::vector<std::string>& Candidates() {
  static std::vector<std::string> candidates;
  return candidates;
}

// Paths as text: std::filesystem would bring the C++ runtime's whole locale machinery into
// the binary (a megabyte, more than half of it resident) for these few joins.

// The path with "." and empty parts dropped and "name/.." taken away, as written (no link
// is followed): "a/./b/../c" is "a/c", "/.." is "/".
std::string Normal(const std::string& path) {
  const bool absolute = !path.empty() && path[0] == '/';
  std::vector<std::string> parts;
  std::size_t from = 0;
  while (from <= path.size()) {
    std::size_t to = path.find('/', from);
    if (to == std::string::npos) to = path.size();
    const std::string part = path.substr(from, to - from);
    if (part == "..") {
      if (!parts.empty() && parts.back() != "..") {
        parts.pop_back();
      } else if (!absolute) {
        parts.push_back(part);
      }
    } else if (!part.empty() && part != ".") {
      parts.push_back(part);
    }
    from = to + 1;
  }
  std::string out = absolute ? "/" : "";
  for (std::size_t i = 0; i < parts.size(); ++i) out += (i > 0 ? "/" : "") + parts[i];
  return out.empty() ? "." : out;
}

// The folder a path names its last part in: "/usr/bin" for "/usr/bin/radid", "/" for
// "/tmp", "" for a bare name.
std::string Parent(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return "";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string Joined(const std::string& folder, const std::string& name) {
  if (folder.empty()) return name;
  return folder.back() == '/' ? folder + name : folder + "/" + name;
}

void AddOnce(std::vector<std::string>& list, const std::string& path) {
  const std::string name = Normal(path);
  if (std::find(list.begin(), list.end(), name) == list.end()) list.push_back(name);
}

// The same folder, however written ("a/b", "a/b/", "a/./b").
bool SameFolder(const std::string& a, const std::string& b) { return Normal(a) == Normal(b); }

}  // namespace

BuildPlaces ConfiguredBuildPlaces() {
  // The program's own path has its links resolved; so must the folder it is compared with.
  std::string build_dir = RADID_CONFIGURED_BUILD_DIR;
  char resolved[PATH_MAX];
  if (::realpath(build_dir.c_str(), resolved) != nullptr) build_dir = resolved;
  return {RADID_CONFIGURED_PREFIX, build_dir, RADID_CONFIGURED_SOURCE_DIR};
}

std::vector<std::string> ManualCandidates(const std::string& program_path,
                                          const BuildPlaces& places) {
  std::vector<std::string> list;
  if (!program_path.empty()) {
    const std::string folder = Parent(program_path);
    // The program in its build folder (`make run`): the manual of the tree it was built from.
    if (!places.build_dir.empty() && !places.source_dir.empty() &&
        SameFolder(folder, places.build_dir)) {
      AddOnce(list, Joined(places.source_dir, "docs/RadidDoc.hlp"));
    }
    // Installed: <prefix>/bin/radid finds <prefix>/share/radid, wherever prefix is.
    AddOnce(list, Joined(Parent(folder), kInstalledManual));
  }
  if (!places.install_prefix.empty()) {
    AddOnce(list, Joined(places.install_prefix, kInstalledManual));
  }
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
