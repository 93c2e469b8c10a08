/*
 * Gives the fuzz targets a private work folder, turns input bytes into files and keys, and checks
 * the program after its steps. EnterEmptyFolder comes first, because the input files are written
 * and read by relative name. SplitInput then cuts the input, WriteInputFiles stores the file
 * pieces and DecodeKeys reads key bytes. Require and RequireState end the process through Fail at
 * the first broken invariant. For a save and reload, ExpectedAfterSave has to be taken while the
 * saved state is still in memory, since RequireReloadGives resets the global `state` before it
 * loads.
 */
#include "fuzz_support.h"

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/machine.h"
#include "platform/video_memory.h"
#include "store/files.h"
#include "support/invariants.h"
#include "support/key_names.h"

namespace radid::fuzz {
namespace fs = std::filesystem;

namespace {

// Empty until MakeFolder has succeeded, which is how the other functions tell whether there is a
// folder.
std::string& FolderPath() {
  static std::string path;
  return path;
}

// Runs at exit. It first moves out of the folder, which is normally the current directory, and
// uses error codes throughout so that no exception leaves an exit handler.
void RemoveFolder() {
  if (FolderPath().empty()) return;
  std::error_code ec;
  fs::current_path(fs::temp_directory_path(ec), ec);
  fs::remove_all(FolderPath(), ec);
}

// Folders of processes that ended without their exit handlers (a crash, a fuzzer's
// timeout) are removed by the next process.
void RemoveStaleFolders(const fs::path& base) {
  std::error_code ec;
  // With an error code, a folder that cannot be read gives an empty loop instead of an exception.
  for (const auto& entry : fs::directory_iterator(base, ec)) {
    const std::string name = entry.path().filename().string();
    constexpr std::string_view kPrefix = "radid-fuzz-";
    if (name.rfind(kPrefix, 0) != 0) continue;
    // strtol stops at the dash after the process number, so "radid-fuzz-1234-abcdef" gives 1234. A
    // name without digits gives 0 and is left alone.
    const long pid = std::strtol(name.c_str() + kPrefix.size(), nullptr, 10);
    // Signal 0 sends nothing and only asks whether the process exists. ESRCH alone means that it
    // is gone; a refusal for lack of permission means that it is running, so its folder stays. The
    // test for a positive number matters because kill takes 0 and negative numbers as process
    // groups.
    if (pid > 0 && kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH) {
      fs::remove_all(entry.path(), ec);
    }
  }
}

void MakeFolder() {
  std::error_code ec;
  // On Linux this is a file system in memory, which spares the disk the many small files; the
  // usual temporary folder serves where it is absent or not writable.
  fs::path base = "/dev/shm";
  if (!fs::is_directory(base, ec) || access(base.c_str(), W_OK) != 0) {
    base = fs::temp_directory_path(ec);
  }
  RemoveStaleFolders(base);
  std::string tmpl = (base / ("radid-fuzz-" + std::to_string(getpid()) + "-XXXXXX")).string();
  // mkdtemp replaces the six X in place, so `tmpl` holds the real path afterwards.
  if (mkdtemp(tmpl.data()) == nullptr || chdir(tmpl.c_str()) != 0) {
    std::fprintf(stderr, "fuzz: cannot make a work folder under %s\n", base.c_str());
    std::abort();
  }
  FolderPath() = tmpl;
  // Registered after the path's static string was constructed, so the handler runs before that
  // string is destroyed.
  std::atexit(RemoveFolder);
}

bool InRange(std::int32_t v, std::int32_t low, std::int32_t high) { return v >= low && v <= high; }

// The screen check can tell the cursor cell from every other cell only while the colours
// are those a PC can show (an edited settings file may hold others).
bool ColoursInRange() {
  const ColourSettings& c = state.Colours;
  return InRange(c.foreground, 0, 15) && InRange(c.background, 0, 7) && InRange(c.cursor, 0, 7) &&
         InRange(c.border, 0, 15);
}

// One blank for each such character, so the length of the text does not change.
std::string Blanked(std::string text) {
  for (char& c : text) {
    if (c == '\0' || c == '"' || c == '\r' || c == '\n') c = ' ';
  }
  return text;
}

// Serves both sides of the comparison: what a save should write (ticked items left out, texts
// blanked) and what a load gave (everything as it is).
template <std::size_t N>
std::vector<std::string> AmountItems(const std::array<AmountEntry, N>& reg, std::int32_t count,
                                     bool unticked_only, bool blanked) {
  std::vector<std::string> out;
  // Bounded by the array as well as the count, so a count beyond the capacity does not read past
  // the end.
  for (std::int32_t k = 0; k < count && k < static_cast<std::int32_t>(N); ++k) {
    const AmountEntry& e = reg[static_cast<std::size_t>(k)];
    if (unticked_only && e.mark[0] == kClearingMark) continue;
    out.push_back(blanked ? Blanked(e.amount.Text()) : e.amount.Text());
  }
  return out;
}

std::string Shown(const std::string& text) {
  std::string out = "\"";
  // Unsigned, so that a byte such as 0xE9 prints as \xe9 and is not sign-extended to eight hex
  // digits.
  for (unsigned char c : text) {
    if (c >= 32 && c < 127) {
      out += static_cast<char>(c);
    } else {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02x", c);
      out += hex;
    }
  }
  return out + "\"";
}

template <typename T>
std::string ListDifference(const char* what, const std::vector<T>& want, const std::vector<T>& got,
                           std::uint64_t kept, std::string (*show)(const T&)) {
  // The loaded list may be longer by up to `kept` items: with 3 saved and 2 kept, 3 to 5 loaded
  // items pass. Only the first 3 are then compared, in order. The smaller-than test has to come
  // first, because the unsigned subtraction would wrap.
  if (got.size() < want.size() || got.size() - want.size() > kept) {
    return std::string(what) + ": " + std::to_string(want.size()) + " saved, " +
           std::to_string(got.size()) + " loaded";
  }
  for (std::size_t i = 0; i < want.size(); ++i) {
    if (!(want[i] == got[i])) {
      return std::string(what) + " " + std::to_string(i) + ": saved " + show(want[i]) +
             ", loaded " + show(got[i]);
    }
  }
  return {};
}

std::string ShowText(const std::string& s) { return Shown(s); }
std::string ShowCheck(const std::pair<std::string, std::string>& c) {
  return Shown(c.first) + "," + Shown(c.second);
}

}  // namespace

// The first call makes the folder, which is empty already. Later calls enter it again and clear
// out what the previous run left.
void EnterEmptyFolder() {
  if (FolderPath().empty()) {
    MakeFolder();
    return;
  }
  std::error_code ec;
  if (chdir(FolderPath().c_str()) != 0) Fail("work folder", "cannot enter " + FolderPath());
  for (const auto& entry : fs::directory_iterator(FolderPath(), ec)) {
    // A subfolder without owner permissions could not be emptied, so they are added before the
    // removal.
    fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(entry.path(), ec);
  }
}

// Gives at most `pieces` parts, and the last one keeps any further separators: three parts of a,
// b, c, d are a, b and "c, separator, d". With too few separators there are fewer parts, but at
// least one, possibly empty. The parts are views into the caller's bytes and must not outlive
// them.
std::vector<std::string_view> SplitInput(std::string_view data, std::size_t pieces) {
  std::vector<std::string_view> out;
  while (out.size() + 1 < pieces) {
    const std::size_t at = data.find(kSeparator);
    if (at == std::string_view::npos) break;
    out.push_back(data.substr(0, at));
    data.remove_prefix(at + 1);
  }
  out.push_back(data);
  return out;
}

void WriteInputFiles(const std::vector<std::string_view>& pieces, std::size_t files) {
  // A file without a piece is not written, so in an emptied folder it is missing, which differs
  // from being empty.
  for (std::size_t i = 0; i < files && i < pieces.size(); ++i) {
    std::ofstream out(kInputFiles[i], std::ios::binary | std::ios::trunc);
    out.write(pieces[i].data(), static_cast<std::streamsize>(pieces[i].size()));
  }
}

// The position in this list is the key's byte, 0x80 + i. Reordering the named keys, or adding one
// before others, changes what existing inputs mean.
const std::vector<platform::Key>& ByteFormKeys() {
  static const std::vector<platform::Key> keys = [] {
    std::vector<platform::Key> extended;
    for (const testing::NamedKey& k : testing::NamedKeys()) {
      if (platform::IsExtended(k.key)) extended.push_back(k.key);
    }
    return extended;
  }();
  return keys;
}

// 0x00 and a byte s is the extended key with scan code s, 0x01 and a byte is that plain character,
// and bytes from 0x80 up to the number of named keys are those keys. Any other byte is the
// character itself.
std::vector<platform::Key> DecodeKeys(std::string_view bytes) {
  std::vector<platform::Key> keys;
  const std::size_t named = ByteFormKeys().size();
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const unsigned char b = static_cast<unsigned char>(bytes[i]);
    if (b == 0x00 || b == 0x01) {
      // A lead byte at the very end has no partner and is dropped.
      if (++i == bytes.size()) break;
      const unsigned char next = static_cast<unsigned char>(bytes[i]);
      keys.push_back(b == 0x00 ? platform::ExtendedKey(next) : platform::Key(1, bytes[i]));
    } else if (b >= 0x80 && b < 0x80 + named) {
      keys.push_back(ByteFormKeys()[b - 0x80]);
    } else {
      keys.push_back(platform::Key(1, bytes[i]));
    }
  }
  return keys;
}

std::string EncodeKey(const platform::Key& key) {
  if (platform::IsExtended(key)) {
    const auto& table = ByteFormKeys();
    for (std::size_t i = 0; i < table.size(); ++i) {
      if (table[i] == key) return std::string(1, static_cast<char>(0x80 + i));
    }
    return key;  // 0x00, scan code
  }
  if (key.size() != 1) return {};
  const unsigned char c = static_cast<unsigned char>(key[0]);
  // These characters would be read as a lead byte or a named key, so they get 0x01 in front: the
  // character 0x01 becomes 01 01.
  if (c == 0x00 || c == 0x01 || (c >= 0x80 && c < 0x80 + ByteFormKeys().size())) {
    return std::string(1, '\x01') + key;
  }
  return key;
}

// RADID_FUZZ_IGNORE holds texts separated by '|': a fault that contains one of them is
// let pass (reported once), so that fuzzing can go on while a known fault is open.
std::string Unignored(std::string fault) {
  // Read once, at the first call.
  static const std::string ignored = [] {
    const char* env = std::getenv("RADID_FUZZ_IGNORE");
    return std::string(env ? env : "");
  }();
  static bool told = false;
  if (fault.empty() || ignored.empty()) return fault;
  std::size_t from = 0;
  while (from <= ignored.size()) {
    std::size_t to = ignored.find('|', from);
    if (to == std::string::npos) to = ignored.size();
    const std::string part = ignored.substr(from, to - from);
    // An empty part, as between two bars, is skipped because it would be found in every fault.
    if (!part.empty() && fault.find(part) != std::string::npos) {
      if (!told) std::fprintf(stderr, "fuzz: letting a known fault pass: %s", fault.c_str());
      told = true;
      return {};
    }
    from = to + 1;
  }
  return fault;
}

std::string Invariants() {
  std::string fault = Unignored(testing::CheckInvariants());
  // The screen is looked at only when the state has no fault left; a fault that was let pass
  // counts as none.
  if (fault.empty() && ColoursInRange()) fault = Unignored(testing::CheckCursorShown());
  return fault;
}

std::string StateInvariants() { return Unignored(testing::CheckInvariants()); }

void Fail(const std::string& step, const std::string& what) {
  // The screen as it was, text and attributes, row by row.
  const platform::VideoMemory& video = platform::Video();
  std::fprintf(stderr, "\nscreen:\n");
  for (int row = 1; row <= platform::kRows; ++row) {
    std::string text = video.RowText(row);
    for (char& c : text) c = (c >= 32 && c < 127) ? c : '.';
    std::fprintf(stderr, "%2d |%s| %s\n", row, text.c_str(), video.AttrRow(row).c_str());
  }
  std::fprintf(stderr, "\nFAILED %s: %s\n", step.c_str(), what.c_str());
  std::fflush(stderr);
  // Ends the process in a way that a fuzzer records as a crash. Exit handlers do not run, so the
  // work folder stays until a later process sweeps it up.
  std::abort();
}

void Require(const std::string& step) {
  const std::string fault = Invariants();
  if (!fault.empty()) Fail(step, fault);
}

void RequireState(const std::string& step) {
  const std::string fault = StateInvariants();
  if (!fault.empty()) Fail(step, fault);
}

SavedFields ExpectedAfterSave() {
  SavedFields s;
  const std::int32_t n = state.checks.count;
  for (std::int32_t k = 0; k < n && k < kCheckCapacity; ++k) {
    const CheckEntry& e = state.checks.entries[static_cast<std::size_t>(k)];
    // Ticked checks are not expected back after a save.
    if (e.mark[0] == kClearingMark) continue;
    s.checks.emplace_back(Blanked(e.number.Text()), Blanked(e.amount.Text()));
  }
  s.atm = AmountItems(state.atm.entries, state.atm.count, true, true);
  s.deposits = AmountItems(state.deposits.entries, state.deposits.count, true, true);
  // A first line kept as read (its value cannot be shown) reads back as no number.
  if (n >= 0 && n < kCheckCapacity && state.KeptNextCheckLine.empty()) {
    s.next_number = Blanked(state.checks.entries[static_cast<std::size_t>(n)].number.Text());
  }
  // A balance line that was kept because its value could not be shown is expected to load as an
  // empty balance again.
  const bool balance_kept = !state.KeptBalanceLine.empty() && state.PreviousBalance.empty();
  s.balance = balance_kept ? std::string() : Blanked(state.StatementBalance);
  s.colours = state.Colours;
  // The number of lines kept but not shown, per file; Difference allows that many extra items.
  for (std::size_t f = 0; f < s.kept.size(); ++f) s.kept[f] = state.UnshownLines[f].items;
  return s;
}

// Reads the state just after a load, so the balance comes from PreviousBalance, not
// StatementBalance. `kept` is not filled, since Difference uses only the wanted side's.
SavedFields Loaded() {
  SavedFields s;
  const std::int32_t n = state.checks.count;
  for (std::int32_t k = 0; k < n && k < kCheckCapacity; ++k) {
    const CheckEntry& e = state.checks.entries[static_cast<std::size_t>(k)];
    s.checks.emplace_back(e.number.Text(), e.amount.Text());
  }
  s.atm = AmountItems(state.atm.entries, state.atm.count, false, false);
  s.deposits = AmountItems(state.deposits.entries, state.deposits.count, false, false);
  s.next_number = state.NextCheckNumber;
  s.balance = state.PreviousBalance;
  s.colours = state.Colours;
  return s;
}

// Each comparison runs only while nothing was found, so the result names the first difference, and
// an empty text means equal.
std::string Difference(const SavedFields& want, const SavedFields& got) {
  std::string d = ListDifference("check", want.checks, got.checks,
                                 want.kept[IndexOf(Register::kChecks)], ShowCheck);
  if (d.empty())
    d = ListDifference("ATM withdrawal", want.atm, got.atm, want.kept[IndexOf(Register::kAtm)],
                       ShowText);
  if (d.empty()) {
    d = ListDifference("deposit", want.deposits, got.deposits,
                       want.kept[IndexOf(Register::kDeposits)], ShowText);
  }
  if (d.empty() && want.next_number && got.next_number != want.next_number) {
    d = "next check number: saved " + Shown(*want.next_number) + ", loaded " +
        Shown(got.next_number.value_or(""));
  }
  if (d.empty() && want.balance != got.balance) {
    d = "statement balance: saved " + Shown(want.balance) + ", loaded " + Shown(got.balance);
  }
  if (d.empty() && !(want.colours == got.colours)) {
    const auto show = [](const ColourSettings& c) {
      return std::to_string(c.background) + "," + std::to_string(c.foreground) + "," +
             std::to_string(c.cursor) + "," + std::to_string(c.border);
    };
    d = "colours: saved " + show(want.colours) + ", loaded " + show(got.colours);
  }
  return d;
}

void RequireReloadGives(const SavedFields& saved) {
  // Cleared first, so that what is compared can only have come from the files.
  ResetState();
  LoadFiles();
  RequireState("loading the saved files");
  const std::string difference = Difference(saved, Loaded());
  if (!difference.empty()) Fail("loading the saved files", difference);
  ResetState();
}

// A missing file gives no value, while an empty file gives an empty string.
std::optional<std::string> ReadBytes(const char* name) {
  std::error_code ec;
  if (!fs::is_regular_file(name, ec)) return std::nullopt;
  std::ifstream in(name, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

int PermissionBits(const char* name) {
  struct stat st {};
  if (::stat(name, &st) != 0) return -1;
  // The mask drops the file type and keeps the permission, set-id and sticky bits, so mode 0100644
  // gives 0644. No such value can be the -1 of a failed call.
  return static_cast<int>(st.st_mode & 07777);
}

// A hex escape takes in all hex digits that follow it; Y is not one, so the text is exactly Esc,
// Esc, Y.
std::string QuitScript() { return "\x1b\x1bY"; }

}  // namespace radid::fuzz
