#include "store/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <map>

#include "store/field_values.h"
#include "store/file_text.h"
#include "store/held_lines.h"
#include "store/item_reader.h"
#include "store/registers.h"
#include "store/regular_file.h"
#include "store/safe_write.h"
#include "store/state.h"

namespace radid {
namespace {

// What a data file is on disk: how a later change by something else is noticed.
FileStamp StampOf(const struct stat& st) {
  return {true,
          static_cast<std::uint64_t>(st.st_dev),
          static_cast<std::uint64_t>(st.st_ino),
          static_cast<std::int64_t>(st.st_size),
          static_cast<std::int64_t>(st.st_mtim.tv_sec),
          static_cast<std::int64_t>(st.st_mtim.tv_nsec)};
}
FileStamp StampNow(const std::string& name) {
  struct stat st {};
  return ::stat(name.c_str(), &st) == 0 ? StampOf(st) : FileStamp{};
}

std::map<std::string, FileStamp>& Stamps() { return state.DataFilesOnDisk.stamps; }

// Opens a data file and takes its whole content; the file is closed again at once.
ItemReader ReadDataFile(const char* name) {
  struct stat before {};
  const bool existed = ::lstat(name, &before) == 0;
  std::FILE* f = OpenForReading(name);
  if (!existed && f != nullptr) state.CreatedDataFiles.emplace_back(name);
  ItemReader reader = ItemReader::FromFile(f);
  struct stat st {};
  Stamps()[name] = f != nullptr && ::fstat(fileno(f), &st) == 0 ? StampOf(st) : StampNow(name);
  if (f != nullptr) std::fclose(f);
  return reader;
}

// A blank line where an entry's line is expected holds no entry.
bool MoreEntries(ItemReader& in) {
  in.SkipBlankLines();
  return !in.AtEnd();
}

// The value of an item as read; an item the reader had to cut is no number.
FieldValue ValueOf(const std::string& text, FieldValue (*value)(std::string_view)) {
  if (text.size() >= ItemReader::kMaxItem) return {Unshowable::kNotANumber, {}};
  return value(text);
}

// The entry that began at `start` holds a value that cannot be shown: its line (the rest of
// it too, when the entry ended within it) is held as read. False when it would pass what
// is held in memory: the reading goes back to its start, and the rest of the file from
// there is kept unread.
bool HoldLine(ItemReader& in, std::uint64_t start, Unshowable why, HeldLines& held) {
  in.SkipRestOfLine();
  std::string line;
  if (in.BytesSince(start, HeldLines::kMaxBytes, &line) && held.Hold(line, why)) return true;
  held.rest_not_read = true;
  in.Rewind(start);
  return false;
}

// One of the checks file's first two lines, an item that stands for a whole line: its value,
// or, when that cannot be shown, the empty text with the line kept in *kept as read. A line
// too long to keep is read as before, its text as it stands.
std::string ReadLineValue(ItemReader& in, FieldValue (*value)(std::string_view),
                          std::string* kept) {
  const std::uint64_t start = in.Offset();
  std::string text;
  if (!in.ReadLastText(&text)) return {};
  const FieldValue v = ValueOf(text, value);
  if (v.problem == Unshowable::kNone) return v.text;
  in.SkipRestOfLine();
  std::string line;
  if (!in.BytesSince(start, HeldLines::kMaxBytes, &line)) return text;
  *kept = HeldLines::WithLineEnd(line);
  state.HeldBackLines[IndexOf(Register::kChecks)].Count(v.problem);
  return {};
}

template <std::size_t N>
void LoadAmounts(const char* name, Register number, std::array<AmountEntry, N>& reg) {
  ItemReader in = ReadDataFile(name);
  std::int32_t& count = CountOf(number);
  HeldLines& held = state.HeldBackLines[IndexOf(number)];
  count = 0;
  held = HeldLines{};
  std::string text;
  while (MoreEntries(in) && count < static_cast<std::int32_t>(N)) {
    const std::uint64_t start = in.Offset();
    const bool read = in.ReadLastText(&text);
    const FieldValue amount = ValueOf(text, ItemAmountValue);
    if (read && amount.problem != Unshowable::kNone) {
      if (HoldLine(in, start, amount.problem, held)) continue;
      break;
    }
    ++count;
    if (read) reg[static_cast<std::size_t>(count - 1)].amount = amount.text;
  }
  // Lines beyond the register's capacity stay in the file for the next save.
  state.UnshownLines[IndexOf(number)] = MoreEntries(in) ? PrivateCopy(in.Rest()) : KeptLines{};
}

}  // namespace

const std::vector<std::string>& DataFileNames() {
  static const std::vector<std::string> names = {"Checks.dta", "Atm.dta", "Dep.dta", "Radid.cfg"};
  return names;
}

std::FILE* OpenForReading(const std::string& name) {
  // Only a regular file is read, and the open never waits: a pipe or a device in a data
  // file's place would hold the start-up waiting for a writer for ever. Anything else reads
  // as empty.
  std::string problem;
  std::FILE* f = OpenRegularStream(name, Links::kFollow, &problem);
  if (f != nullptr || errno != ENOENT) return f;
  // Missing: create it empty, readable by its owner only, and open it again. A link to a
  // file that does not exist is not followed (O_EXCL): it could lead anywhere.
  const int made = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (made < 0) return nullptr;  // cannot be created: the caller reads it as empty
  ::fchmod(made, 0600);
  ::close(made);
  return OpenRegularStream(name, Links::kRefuse, &problem);
}

void ForgetLoadedFiles() { Stamps().clear(); }

void LoadFiles() {
  ForgetLoadedFiles();
  state.CreatedDataFiles.clear();
  {
    ItemReader in = ReadDataFile("Checks.dta");
    HeldLines& held = state.HeldBackLines[IndexOf(Register::kChecks)];
    held = HeldLines{};
    state.KeptNextCheckLine.clear();
    state.KeptBalanceLine.clear();
    state.KeptNextCheckSlot = -1;
    if (!in.AtEnd()) {
      state.NextCheckNumber = ReadLineValue(in, CheckNumberValue, &state.KeptNextCheckLine);
      state.PreviousBalance = ReadLineValue(in, BalanceValue, &state.KeptBalanceLine);
    }
    std::int32_t& count = state.checks.count;
    count = 0;
    std::string number, amount;
    while (MoreEntries(in) && count < kCheckCapacity) {
      const std::uint64_t start = in.Offset();
      const bool has_number = in.ReadText(&number);
      // A check's number and amount are on one line: a line that ends after the number
      // is a check without an amount, the next line's item is never taken for it.
      const bool has_amount = in.WithinLine() && in.ReadLastText(&amount);
      const FieldValue n = ValueOf(number, CheckNumberValue);
      const FieldValue a = ValueOf(amount, ItemAmountValue);
      const Unshowable why = has_number && n.problem != Unshowable::kNone ? n.problem
                             : has_amount                                 ? a.problem
                                                                          : Unshowable::kNone;
      if (why != Unshowable::kNone) {
        if (HoldLine(in, start, why, held)) continue;
        break;
      }
      ++count;  // an entry whose amount cannot be read (the file ends) still counts
      CheckEntry& e = state.checks.entries[static_cast<std::size_t>(count - 1)];
      if (has_number) e.number = n.text;
      if (has_amount) e.amount = a.text;
    }
    state.UnshownLines[IndexOf(Register::kChecks)] =
        MoreEntries(in) ? PrivateCopy(in.Rest()) : KeptLines{};
  }
  LoadAmounts("Atm.dta", Register::kAtm, state.atm.entries);
  LoadAmounts("Dep.dta", Register::kDeposits, state.deposits.entries);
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
  const std::vector<std::string>& names = DataFileNames();
  std::vector<FileContent> files = {
      {names[0], ChecksFileText(), state.UnshownLines[IndexOf(Register::kChecks)]},
      {names[1], AtmFileText(), state.UnshownLines[IndexOf(Register::kAtm)]},
      {names[2], DepositFileText(), state.UnshownLines[IndexOf(Register::kDeposits)]},
      {names[3], SettingsFileText(), {}},
  };
  files.insert(files.end(), more.begin(), more.end());
  const ReplaceResult r = ReplaceFiles(files);
  // Whatever this save put on disk is now what the session knows of the files.
  if (r.outcome != ReplaceResult::Outcome::kNothingSaved) {
    for (const std::string& name : names) Stamps()[name] = StampNow(name);
  }
  return {r.ok(), r.file, r.Message()};
}

bool ChangedInPlace(const std::string& name) {
  const auto it = Stamps().find(name);
  if (it == Stamps().end() || !it->second.exists) return false;
  const FileStamp now = StampNow(name);
  return now.exists && now.device == it->second.device && now.inode == it->second.inode &&
         !(now == it->second);
}

std::uint64_t UnshownLineCount(const std::string& name) {
  const std::vector<std::string>& names = DataFileNames();
  for (std::size_t k = 0; k < state.UnshownLines.size(); ++k) {
    if (names[k] == name) return state.UnshownLines[k].items;
  }
  return 0;
}

std::vector<std::string> ChangedOnDisk() {
  std::vector<std::string> changed;
  for (const std::string& name : DataFileNames()) {
    const auto it = Stamps().find(name);
    if (it != Stamps().end() && !(it->second == StampNow(name))) changed.push_back(name);
  }
  return changed;
}

}  // namespace radid
