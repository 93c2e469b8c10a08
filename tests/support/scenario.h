#pragma once
// Scenario tests on the headless machine: a fresh data folder, fixture files in, the
// program started, keys in, then cells, attributes, counts and file bytes out.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/headless.h"
#include "store/state.h"
#include "support/key_names.h"

namespace radid::testing {

// A fresh temporary folder that is the current directory for its lifetime.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::string& path() const { return path_; }

 private:
  std::string path_;
  std::string old_cwd_;
};

void WriteFile(const std::string& name, std::string_view bytes);
std::string ReadFile(const std::string& name);
bool FileExists(const std::string& name);

// Runs work in a forked child (a process of its own: its locks and its user are its own) and
// returns what work said; "pipe" when no pipe could be made. *status, when given, gets the
// child's wait status, so a caller sees a child that a signal ended.
std::string SaidInChild(const std::function<std::string()>& work, int* status = nullptr);

// "Checks.dta" content: next number, previous balance, then (number, amount) lines.
struct CheckLine {
  std::string number;  // 4 characters, e.g. " 101"
  std::string amount;  // 9 characters, e.g. "    12.50"
};
std::string ChecksFile(const std::string& next, const std::string& balance,
                       const std::vector<CheckLine>& checks);
// n checks numbered from first (" 101", " 102", …), amounts 1.00, 2.00, …; the next
// number is first + n.
std::string NumberedChecks(int n, int first = 101);
// One quoted amount a line, for "Atm.dta" and "Dep.dta": amounts 1.00, 2.00, … n.00.
std::string AmountsFile(int n);
std::string AmountsFile(const std::vector<std::string>& amounts);

// The amount text of a whole number of cents, e.g. Money(1250) == "    12.50".
std::string Money(int cents);
// A check number as its four characters, e.g. CheckNumber(101) == " 101".
std::string CheckNumber(int n);

class Scenario : public ::testing::Test {
 protected:
  Scenario();
  ~Scenario() override;

  // Starts the program on the files of the current folder, dismissing both start-up
  // screens, and clears the chirp record.
  void Start();
  // Feeds a key script (see testing::ParseKeys) through the key loop; modal prompts read
  // their keys from the same script.
  void Press(std::string_view script);
  void Press(const platform::Key& key);

  // Starts on n checks numbered 101.. (amounts 1.00, 2.00, ..) and on atm ATM withdrawals
  // and deposits deposits of 1.00, 2.00, ..
  void Open(int checks, int atm = 0, int deposits = 0);
  // Puts the cursor cell at (row, col) of the shown page, as a move would leave it: the old
  // cell un-highlighted, Typed.digits empty. A mode other than 0 becomes the current mode.
  void Put(int row, int col, int mode = 0);
  // The cursor is at (row, col), highlighted there and nowhere else.
  void ExpectCursorShown(int row, int col);
  // ... and the state holds its invariants (the cursor on a cell of the current mode).
  void ExpectCursor(int row, int col);
  // A literal script: without this, Press("...") would match both overloads above.
  void Press(const char* script) { Press(std::string_view(script)); }
  // The keys queued on the headless keyboard through the key loop.
  void RunQueued();

  std::string Cell(int row, int col) const;           // CellText
  std::string Text(int row, int col, int len) const;  // raw screen characters
  std::uint8_t Attr(int row, int col) const;
  int Chirps() const { return hw_.tone.Count(); }
  void ResetChirps() { hw_.tone.Reset(); }
  // True when the cell at (row, col) shows the cursor colours over its field width.
  bool IsCursorAt(int row, int col) const;
  int Row() const { return state.CursorRow; }
  int Col() const { return state.CursorCol; }
  std::string Screen() const { return hw_.video.TextDump(); }
  // The attributes of the whole screen, one row a line.
  std::string Colours() const;

  platform::Headless hw_;
  TempDir dir_;
};

}  // namespace radid::testing
