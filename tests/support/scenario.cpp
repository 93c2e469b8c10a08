/*
 * Runs the program inside a test: it makes a temporary folder current, writes data files there,
 * starts the program on a headless machine, feeds it keys and checks the cursor and screen. The
 * program state is global, so the fixture resets it before and after each test. File names are
 * relative and land in the folder TempDir made current. Open writes the files and then calls
 * Start; Press comes after that.
 */
#include "support/scenario.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/video_memory.h"
#include "screen/primitives.h"
#include "shell/key_loop.h"
#include "shell/startup.h"
#include "support/invariants.h"
#include "support/key_names.h"

namespace radid::testing {

TempDir::TempDir() {
  char cwd[4096];
  if (getcwd(cwd, sizeof cwd)) old_cwd_ = cwd;
  // mkdtemp overwrites the X's in place, so the template must be a writable string.
  std::string tmpl = (std::filesystem::temp_directory_path() / "radid-test-XXXXXX").string();
  if (mkdtemp(tmpl.data())) path_ = tmpl;
  // An empty path_ tells the destructor that there is no folder to remove.
  if (!path_.empty() && chdir(path_.c_str()) != 0) path_.clear();
}

TempDir::~TempDir() {
  if (!old_cwd_.empty() && chdir(old_cwd_.c_str()) != 0) {
    // nothing more to do: the folder is removed below all the same
  }
  if (!path_.empty()) {
    // With an error_code these calls report failure without throwing, which matters in a
    // destructor.
    std::error_code ec;
    // Make read-only folders of save-failure tests removable again.
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ec);
    std::filesystem::remove_all(path_, ec);
  }
}

void WriteFile(const std::string& name, std::string_view bytes) {
  std::ofstream out(name, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A file that cannot be opened also reads as empty; FileExists tells the two apart.
std::string ReadFile(const std::string& name) {
  std::ifstream in(name, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

bool FileExists(const std::string& name) { return std::filesystem::exists(name); }

std::string SaidInChild(const std::function<std::string()>& work, int* status) {
  if (status != nullptr) *status = 0;
  int out[2];
  if (::pipe(out) != 0) return "pipe";
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(out[0]);
    // The child works on a copy of the memory, so what work changes in the program state does not
    // reach the parent; only the text does. It leaves through _exit so that the test runner's own
    // clean-up does not run twice.
    const std::string said = work();
    if (::write(out[1], said.data(), said.size()) < 0) ::_exit(2);
    ::_exit(0);
  }
  ::close(out[1]);
  std::string said;
  char buf[512];
  // Reading ends when no write end is open, which is why the parent closed its own first. It comes
  // before waitpid because a child with more text than the pipe holds would otherwise block while
  // the parent waited for it.
  for (ssize_t n; (n = ::read(out[0], buf, sizeof buf)) > 0;)
    said.append(buf, static_cast<std::size_t>(n));
  ::close(out[0]);
  int ended = 0;
  ::waitpid(child, &ended, 0);
  if (status != nullptr) *status = ended;
  return said;
}

std::string ChecksFile(const std::string& next, const std::string& balance,
                       const std::vector<CheckLine>& checks) {
  std::string s = "\"" + next + "\"\r\n\"" + balance + "\"\r\n";
  for (const auto& c : checks) s += "\"" + c.number + "\",\"" + c.amount + "\"\r\n";
  return s;
}

std::string Money(int cents) {
  // Built independently of the program's own formatting, so tests can check it.
  const bool neg = cents < 0;
  // The sign is set aside and put back as angle brackets around the nine characters, so a negative
  // amount is eleven long: -1250 gives "<    12.50>".
  const int v = neg ? -cents : cents;
  std::string whole = std::to_string(v / 100);
  char frac[4];
  std::snprintf(frac, sizeof frac, "%02d", v % 100);
  // Below one unit no zero is shown: 50 cents becomes ".50" after six spaces. With a thousands
  // comma, 123456 becomes " 1,234.56".
  if (whole == "0") whole.clear();
  if (whole.size() > 3) whole.insert(whole.size() - 3, ",");
  std::string t = whole + "." + frac;
  t = std::string(t.size() < 9 ? 9 - t.size() : 0, ' ') + t;
  return neg ? "<" + t + ">" : t;
}

std::string CheckNumber(int n) {
  std::string s = std::to_string(n);
  // Numbers of more than four digits are not cut.
  return std::string(s.size() < 4 ? 4 - s.size() : 0, ' ') + s;
}

std::string NumberedChecks(int n, int first) {
  std::vector<CheckLine> lines;
  for (int i = 0; i < n; ++i) lines.push_back({CheckNumber(first + i), Money(100 * (i + 1))});
  // With n 3 and first 101 the lines run from 101 to 103 and the next number is 104.
  return ChecksFile(CheckNumber(first + n), "", lines);
}

std::string AmountsFile(const std::vector<std::string>& amounts) {
  std::string s;
  for (const auto& a : amounts) s += "\"" + a + "\"\r\n";
  return s;
}

std::string AmountsFile(int n) {
  std::vector<std::string> a;
  for (int i = 0; i < n; ++i) a.push_back(Money(100 * (i + 1)));
  return AmountsFile(a);
}

Scenario::Scenario() { ResetState(); }
Scenario::~Scenario() { ResetState(); }

void Scenario::Start() {
  hw_.keys.Clear();
  // One space for each of the two start-up screens.
  hw_.keys.Push(testing::ParseKeys("  "));
  StartUp();
  RunQueued();
  // Last, so that Chirps() counts only what later keys cause.
  hw_.tone.Reset();
}

void Scenario::Press(std::string_view script) {
  // Drops keys an earlier script left unread, so they cannot run ahead of this one.
  hw_.keys.Clear();
  hw_.keys.Push(testing::ParseKeys(script));
  RunQueued();
}

void Scenario::Press(const platform::Key& key) {
  hw_.keys.Clear();
  hw_.keys.Push(key);
  RunQueued();
}

std::string Scenario::Colours() const {
  std::string s;
  for (int row = 1; row <= 25; ++row) s += hw_.video.AttrRow(row) + "\n";
  return s;
}

void Scenario::RunQueued() {
  // The queue is asked afresh, not counted beforehand, because a modal prompt takes keys from it
  // too.
  RunQueuedKeys([this] { return hw_.keys.Pending() > 0; });
}

void Scenario::Open(int checks, int atm, int deposits) {
  WriteFile("Checks.dta", NumberedChecks(checks));
  WriteFile("Atm.dta", AmountsFile(atm));
  WriteFile("Dep.dta", AmountsFile(deposits));
  Start();
}

void Scenario::Put(int row, int col, int mode) {
  // Must come before the state changes: it needs the old position to remove the old highlight.
  RepaintCell(state.CursorRow, state.CursorCol);
  if (mode != 0) state.CurrentMode = ModeOfKey(mode).value();
  state.CursorRow = row;
  state.CursorCol = col;
  state.Typed.digits.clear();
  ShowCursorCell(row, col);
}

void Scenario::ExpectCursorShown(int row, int col) {
  EXPECT_EQ(Row(), row);
  EXPECT_EQ(Col(), col);
  // At column 0 there is no cell to look at, but CheckCursorShown still looks for a highlight left
  // behind.
  if (col != 0) {
    EXPECT_TRUE(IsCursorAt(row, col));
  }
  EXPECT_EQ(CheckCursorShown(), "");
}

void Scenario::ExpectCursor(int row, int col) {
  ExpectCursorShown(row, col);
  EXPECT_EQ(CheckInvariants(), "");
}

std::string Scenario::Cell(int row, int col) const { return CellText(row, col); }

std::string Scenario::Text(int row, int col, int len) const {
  std::string t;
  for (int i = 0; i < len; ++i) t += static_cast<char>(hw_.video.CharAt(row, col + i));
  return t;
}

std::uint8_t Scenario::Attr(int row, int col) const { return hw_.video.AttrAt(row, col); }

bool Scenario::IsCursorAt(int row, int col) const {
  // The attribute is worked out here with + 16, where CheckCursorShown uses Blinking(); a change
  // to how the cursor is coloured must suit both.
  const auto want = platform::MakeAttribute(state.Colours.foreground + 16, state.Colours.cursor);
  for (int i = 0; i < FieldWidth(col); ++i) {
    if (hw_.video.AttrAt(row, col + i) != want) return false;
  }
  return true;
}

}  // namespace radid::testing
