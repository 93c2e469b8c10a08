#include "platform/program_path.h"

#include <unistd.h>

#include <string_view>
#include <vector>

namespace radid::platform {

std::string ProgramPath() {
  std::vector<char> buffer(256);
  for (;;) {
    const ssize_t n = ::readlink("/proc/self/exe", buffer.data(), buffer.size());
    if (n < 0) return "";
    if (static_cast<std::size_t>(n) < buffer.size()) {
      std::string path(buffer.data(), static_cast<std::size_t>(n));
      // A program file replaced while it runs (a new install) is shown as deleted; its
      // folder is still the one to look in.
      constexpr std::string_view kDeleted = " (deleted)";
      if (path.ends_with(kDeleted)) path.resize(path.size() - kDeleted.size());
      return path;
    }
    if (buffer.size() >= 65536) return "";  // no path is that long
    buffer.resize(buffer.size() * 2);
  }
}

}  // namespace radid::platform
