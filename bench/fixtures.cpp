/*
 * Writes the register files a benchmark starts from, in a folder made and removed here. The amount
 * of an item comes from its index, so the same counts give the same bytes on each run.
 */
#include "fixtures.h"

#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace radid::bench {
namespace {

std::string RightAligned(const std::string& s, std::size_t width) {
  return s.size() >= width ? s : std::string(width - s.size(), ' ') + s;
}

// Whole amounts below 1,000.00, so no thousands separator is needed.
std::string Amount(int cents) {
  char text[16];
  std::snprintf(text, sizeof text, "%d.%02d", cents / 100, cents % 100);
  return RightAligned(text, 9);
}

void Write(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string AmountLines(int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += "\"" + Amount(100 * (i + 1)) + "\"\r\n";
  return s;
}

}  // namespace

std::string MakeTempDir(const std::string& tag) {
  std::string tmpl =
      (std::filesystem::temp_directory_path() / ("radid-bench-" + tag + "-XXXXXX")).string();
  // mkdtemp fills in the X's in place, so tmpl holds the real folder name by the time it is
  // returned.
  if (mkdtemp(tmpl.data()) == nullptr) return {};
  return tmpl;
}

void RemoveDir(const std::string& dir) {
  if (dir.empty()) return;
  // With an error code remove_all reports failure instead of throwing, which matters because a
  // destructor calls this.
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
}

void WriteDataFiles(const std::string& dir, Registers r) {
  // One past the last check written: 200 checks run from 101 to 300, so this line holds 301.
  std::string checks = "\"" + RightAligned(std::to_string(101 + r.checks), 4) + "\"\r\n";
  checks += "\"" + Amount(23456) + "\"\r\n";
  for (int i = 0; i < r.checks; ++i) {
    checks += "\"" + RightAligned(std::to_string(101 + i), 4) + "\",\"" + Amount(100 * (i + 1)) +
              "\"\r\n";
  }
  Write(dir + "/Checks.dta", checks);
  Write(dir + "/Atm.dta", AmountLines(r.atm));
  Write(dir + "/Dep.dta", AmountLines(r.deposits));
  Write(dir + "/Radid.cfg", "7,0,3,11\r\n");
}

}  // namespace radid::bench
