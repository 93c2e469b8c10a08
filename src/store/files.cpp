#include "store/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "store/file_text.h"
#include "store/item_reader.h"
#include "store/safe_write.h"
#include "store/state.h"

namespace radid {
namespace {

// Opens a data file and takes its whole content; the file is closed again at once.
ItemReader ReadDataFile(const char* name) {
  std::FILE* f = OpenForReading(name);
  ItemReader reader = ItemReader::FromFile(f);
  if (f != nullptr) std::fclose(f);
  return reader;
}

// A blank line where an entry's line is expected holds no entry.
bool MoreEntries(ItemReader& in) {
  in.SkipBlankLines();
  return !in.AtEnd();
}

template <std::size_t N>
void LoadAmounts(const char* name, int number, std::array<AmountEntry, N>& reg) {
  ItemReader in = ReadDataFile(name);
  std::int32_t& count = state.Count[static_cast<std::size_t>(number)];
  count = 0;
  std::string text;
  while (MoreEntries(in) && count < static_cast<std::int32_t>(N)) {
    ++count;
    if (in.ReadText(&text)) reg[static_cast<std::size_t>(count - 1)].amount = text;
  }
  // Lines beyond the register's capacity stay in the file for the next save.
  state.UnshownLines[static_cast<std::size_t>(number)] = MoreEntries(in) ? in.Rest() : KeptLines{};
}

}  // namespace

std::FILE* OpenForReading(const std::string& name) {
  // Only a regular file is read: a pipe or a device in a data file's place would hold the
  // start-up waiting for a writer for ever. Anything else reads as empty.
  struct stat st {};
  if (::stat(name.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) return nullptr;
  std::FILE* f = std::fopen(name.c_str(), "rb");
  if (f != nullptr || errno != ENOENT) return f;
  // Missing: create it empty, readable by its owner only, and open it again. A link to a
  // file that does not exist creates that file.
  int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0 && errno == EEXIST) fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) return nullptr;  // cannot be created: the caller reads it as empty
  ::fchmod(fd, 0600);
  ::close(fd);
  return std::fopen(name.c_str(), "rb");
}

void LoadFiles() {
  {
    ItemReader in = ReadDataFile("Checks.dta");
    if (!in.AtEnd()) {
      in.ReadText(&state.NextCheckNumber);
      in.ReadText(&state.PreviousBalance);
    }
    std::int32_t& count = state.Count[1];
    count = 0;
    std::string text;
    while (MoreEntries(in) && count < kCheckCapacity) {
      ++count;  // raised first: an entry whose items cannot be read still counts
      CheckEntry& e = state.CheckRegister[static_cast<std::size_t>(count - 1)];
      if (in.ReadText(&text)) e.number = text;
      if (in.ReadText(&text)) e.amount = text;
    }
    state.UnshownLines[1] = MoreEntries(in) ? in.Rest() : KeptLines{};
  }
  LoadAmounts("Atm.dta", 2, state.AtmRegister);
  LoadAmounts("Dep.dta", 3, state.DepositRegister);
  {
    ItemReader in = ReadDataFile("Radid.cfg");
    if (!in.AtEnd()) {
      // An item that is not a number keeps that colour as it is.
      ColourSettings& c = state.Colours;
      in.ReadNumber(&c.background);
      in.ReadNumber(&c.foreground);
      in.ReadNumber(&c.cursor);
      in.ReadNumber(&c.border);
    }
  }
}

SaveResult SaveFiles(const std::vector<FileContent>& more) {
  std::vector<FileContent> files = {
      {"Checks.dta", ChecksFileText(), state.UnshownLines[1]},
      {"Atm.dta", AtmFileText(), state.UnshownLines[2]},
      {"Dep.dta", DepositFileText(), state.UnshownLines[3]},
      {"Radid.cfg", SettingsFileText(), {}},
  };
  files.insert(files.end(), more.begin(), more.end());
  const std::string failed = ReplaceFiles(files);
  return {failed.empty(), failed};
}

}  // namespace radid
