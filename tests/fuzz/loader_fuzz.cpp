// The loader under arbitrary files: the input is cut at 0x1e into Checks.dta, Atm.dta,
// Dep.dta and Radid.cfg (missing pieces leave the file missing). The files are loaded, the
// main screen is drawn, the files are saved and loaded again: the invariants hold after
// each step, the saved files have the written form (quoted fields of their widths, lines
// ended by CR LF; the lines a register had no room for follow them unchanged), and the
// second load gives back exactly the fields the save wrote.

#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_support.h"
#include "platform/headless.h"
#include "shell/startup.h"
#include "store/files.h"
#include "store/state.h"

namespace {

// The lines of a file, each of which must end with CR LF; false when one does not or a
// CR or LF stands alone.
bool Lines(const std::string& bytes, std::vector<std::string>* lines) {
  std::size_t from = 0;
  while (from < bytes.size()) {
    const std::size_t end = bytes.find("\r\n", from);
    if (end == std::string::npos) return false;
    const std::string line = bytes.substr(from, end - from);
    if (line.find_first_of("\r\n") != std::string::npos) return false;
    lines->push_back(line);
    from = end + 2;
  }
  return true;
}

// A quoted text of `width` characters (any width when negative) with no quote inside.
bool Quoted(std::string_view item, int width) {
  if (item.size() < 2 || item.front() != '"' || item.back() != '"') return false;
  const std::string_view inner = item.substr(1, item.size() - 2);
  return inner.find('"') == std::string_view::npos &&
         (width < 0 || inner.size() == static_cast<std::size_t>(width));
}

bool Number(std::string_view item) {
  if (!item.empty() && item.front() == '-') item.remove_prefix(1);
  if (item.empty()) return false;
  for (char c : item) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

// What the save wrote of a data file itself: its bytes without the lines the register had
// no room for, which must follow them exactly as they were in the loaded file ("?" when
// they do not).
std::string ReadWritten(const char* name, radid::Register number) {
  const std::string bytes = radid::fuzz::ReadBytes(name).value_or("?");
  const radid::KeptLines& kept = radid::state.UnshownLines[radid::IndexOf(number)];
  if (kept.Empty()) return bytes;
  std::string original(static_cast<std::size_t>(kept.to - kept.from), '\0');
  if (::pread(kept.file->fd(), original.data(), original.size(), static_cast<off_t>(kept.from)) !=
          static_cast<ssize_t>(original.size()) ||
      bytes.size() < original.size() ||
      bytes.compare(bytes.size() - original.size(), original.size(), original) != 0) {
    return "?";
  }
  return bytes.substr(0, bytes.size() - original.size());
}

// The same without the lines whose values cannot be shown, which must follow the items as
// they were read; the checks file's first two lines, when kept as read, stand in as a
// blank number and an empty balance ("?" when any of them is not where it belongs).
std::string WithoutHeldLines(std::string bytes, radid::Register number) {
  const std::string& held = radid::state.HeldBackLines[radid::IndexOf(number)].bytes;
  if (bytes.size() < held.size() ||
      bytes.compare(bytes.size() - held.size(), held.size(), held) != 0) {
    return "?";
  }
  bytes.resize(bytes.size() - held.size());
  if (number != radid::Register::kChecks) return bytes;
  const std::string& first = radid::state.KeptNextCheckLine;
  if (!first.empty() && bytes.compare(0, first.size(), first) == 0) {
    bytes = "\"    \"\r\n" + bytes.substr(first.size());
  }
  const std::size_t second_at = bytes.find("\r\n");
  const std::string& second = radid::state.KeptBalanceLine;
  if (!second.empty() && second_at != std::string::npos &&
      bytes.compare(second_at + 2, second.size(), second) == 0) {
    bytes =
        bytes.substr(0, second_at + 2) + "\"\"\r\n" + bytes.substr(second_at + 2 + second.size());
  }
  return bytes;
}

std::string WrittenFormFault() {
  using radid::fuzz::ReadBytes;
  std::vector<std::string> lines;
  if (!Lines(WithoutHeldLines(ReadWritten("Checks.dta", radid::Register::kChecks),
                              radid::Register::kChecks),
             &lines) ||
      lines.size() < 2) {
    return "Checks.dta: lines not ended by CR LF, or fewer than two";
  }
  if (!Quoted(lines[0], 4) || !Quoted(lines[1], -1)) return "Checks.dta: lines 1 and 2";
  for (std::size_t i = 2; i < lines.size(); ++i) {
    const std::string_view l = lines[i];
    if (l.size() != 18 || l[6] != ',' || !Quoted(l.substr(0, 6), 4) || !Quoted(l.substr(7), 9)) {
      return "Checks.dta: line " + std::to_string(i + 1);
    }
  }
  for (const char* name : {"Atm.dta", "Dep.dta"}) {
    lines.clear();
    const radid::Register number =
        name[0] == 'A' ? radid::Register::kAtm : radid::Register::kDeposits;
    if (!Lines(WithoutHeldLines(ReadWritten(name, number), number), &lines)) {
      return std::string(name) + ": line ends";
    }
    for (const std::string& l : lines) {
      if (!Quoted(l, 9)) return std::string(name) + ": a line that is not one quoted amount";
    }
  }
  lines.clear();
  if (!Lines(ReadBytes("Radid.cfg").value_or("?"), &lines) || lines.size() != 1) {
    return "Radid.cfg: not one line ended by CR LF";
  }
  std::string_view rest = lines[0];
  for (int i = 0; i < 4; ++i) {
    const std::size_t comma = i < 3 ? rest.find(',') : rest.size();
    if (comma == std::string_view::npos || !Number(rest.substr(0, comma))) {
      return "Radid.cfg: not four numbers";
    }
    rest.remove_prefix(std::min(comma + 1, rest.size()));
  }
  return {};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace radid;
  fuzz::EnterEmptyFolder();
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  fuzz::WriteInputFiles(fuzz::SplitInput(input, 4), 4);

  platform::Headless machine;
  ResetState();
  state.checks.entries[0].number = " 100";  // the start-up's first check number
  LoadFiles();
  fuzz::RequireState("loading");

  DrawStartScreen();
  fuzz::Require("drawing the main screen");

  const fuzz::SavedFields saved = fuzz::ExpectedAfterSave();
  const SaveResult result = SaveFiles();
  if (!result.ok) fuzz::Fail("saving", "could not write " + result.failed_file);
  fuzz::Require("saving");
  const std::string form = WrittenFormFault();
  if (!form.empty()) fuzz::Fail("saving", form);

  fuzz::RequireReloadGives(saved);
  return 0;
}
