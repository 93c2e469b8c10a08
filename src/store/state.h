#pragma once
// The whole state of the program: one record, one instance for the process (`state`), in
// three parts: the saved data, the session, and the values derived from the saved data.
// Every operation reads and writes it directly.

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/video_memory.h"
#include "store/field.h"
#include "store/held_lines.h"
#include "store/kept_lines.h"
#include "store/layout.h"
#include "store/mode.h"
#include "store/safe_write.h"
#include "store/shown_cells.h"

namespace radid {

struct StatementImport;  // statement/statement_import.h

inline constexpr int kCheckCapacity = 200;
inline constexpr int kAtmCapacity = 20;
inline constexpr int kDepositCapacity = 20;
inline constexpr char kClearingMark = static_cast<char>(251);

struct CheckEntry {
  Field<1> mark;
  Field<4> number;
  Field<9> amount;
  bool operator==(const CheckEntry&) const = default;
};

struct AmountEntry {
  Field<1> mark;
  Field<9> amount;
  bool operator==(const AmountEntry&) const = default;
};

// One register: its entries (0-based), how many of them are items, and the entries opened
// by Insert that have not received an amount yet. Each opened entry pushed one entry of
// the register past the count; the flags move with the entries when the register is
// shifted (store/registers.h). The files hold the items; the flags are never saved.
template <typename Entry, std::size_t N>
struct RegisterEntries {
  static constexpr int kCapacity = static_cast<int>(N);
  std::array<Entry, N> entries{};
  std::int32_t count = 0;
  std::array<bool, N> opened{};
};

struct ColourSettings {
  std::int32_t background = 7;
  std::int32_t foreground = 0;
  std::int32_t cursor = 3;
  std::int32_t border = 11;
  bool operator==(const ColourSettings&) const = default;
};

// The screens that take keys (shell/key_loop.h). The main screen shows the registers and
// their windows; every other screen is modal and takes every key until it closes.
enum class Screen {
  kMain,
  kVersion,               // the version screen of the start-up: any key goes on
  kStartupNotice,         // the notice after it: any key shows the main screen
  kQuitConfirmation,      // Esc: "Are you sure you want to QUIT (Y/N)"
  kSaveOverChangedFiles,  // its Y when a data file changed on disk: save over it (Y/N)
  kHelp,                  // F10: the manual
  kQuitWithoutSaving,     // Ctrl+C, over any other screen: "Quit WITHOUT saving (Y/N)"
  kStatementWindow,       // after the start-up notice, when a statement was imported
};

// What the data files hold: loaded at start-up and written by the confirmed quit
// (store/files.h). Every key that edits a register or a charge changes it.
struct SavedData {
  ColourSettings Colours;  // Radid.cfg

  // The registers. Their ticked items are counted from the marks (store/registers.h).
  RegisterEntries<CheckEntry, kCheckCapacity> checks;
  RegisterEntries<AmountEntry, kAtmCapacity> atm;
  RegisterEntries<AmountEntry, kDepositCapacity> deposits;

  // The other-charges window's values, and the checks file's first two lines.
  std::string ServiceCharge;
  std::string MiscellaneousCharge;
  std::string AutomaticWithdrawal;
  std::string PreviousBalance;
  std::string NextCheckNumber;

  // By register (IndexOf): the lines of Checks.dta, Atm.dta and Dep.dta that the registers
  // had no room for at start-up. Each save writes them back after the register's items.
  std::array<KeptLines, 3> UnshownLines{};
  // By register (IndexOf): the lines of the same files holding a value radid cannot show (a
  // check number over 9999, an amount over 99,999.99, a text that is no number), as read.
  // Each save writes them back unchanged after the register's items.
  std::array<HeldLines, 3> HeldBackLines{};
  // The checks file's first two lines as read, when their value cannot be shown. Each is
  // written back unchanged until a value takes its place: the first while the next-check
  // slot is where the start put it and has the number it got then, the second while the
  // previous balance is empty.
  std::string KeptNextCheckLine;
  std::string KeptBalanceLine;
  std::int32_t KeptNextCheckSlot = -1;
  std::string KeptNextCheckSlotNumber;
};

// A data file as the session last saw it on disk, read at the start or written by a save:
// a file whose stamp differs now was changed by something else (store/files.h).
struct FileStamp {
  bool exists = false;
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  std::int64_t size = 0;
  std::int64_t modified_seconds = 0;
  std::int64_t modified_nanoseconds = 0;
  bool operator==(const FileStamp&) const = default;
};

// What the session knows of the data files on disk. A save that fails keeps it: what the
// save put on disk stays known when the registers are put back.
struct FilesOnDisk {
  std::map<std::string, FileStamp> stamps;  // by file name, for the files loaded
  // The content of a committed save that is not finished yet (store/safe_write.h), so that
  // a second try of the same content only finishes it instead of making another generation.
  std::vector<FileContent> unfinished_save;
  // What the start's recovery of an interrupted save set aside, for the start-up notice.
  std::string set_aside_notice;
};

// The help viewer (F10): the lines of the manual read when it opened (from index 1; index 0
// stays empty; lines 121..136 are kept but never shown) and the page it shows.
inline constexpr int kHelpLinesKept = 137;
struct HelpViewerState {
  std::array<std::string, kHelpLinesKept> lines{};
  int offset = 0;  // the file line shown first is offset + 1
  int page = 1;
  bool operator==(const HelpViewerState&) const = default;
};

// The statement window: its list, each row with the statement line it tells of (1 for the
// first line by date; 0 for a row that tells of no line), and the row shown at the top.
struct StatementWindowRow {
  std::string text;
  int line = 0;
  bool operator==(const StatementWindowRow&) const = default;
};
struct StatementWindowState {
  std::vector<StatementWindowRow> list;
  int lines = 0;       // how many statement lines the list tells of
  int first = 0;       // the list row shown at the top
  bool again = false;  // opened by F11
  bool operator==(const StatementWindowState&) const = default;
};

// The digits typed into the cursor cell since the cursor came there, forgotten when it
// moves or its cell changes otherwise (edit/typing.h).
struct TypedDigits {
  std::string digits;  // the digits so far, blanks in front up to the typing width
  // A decimal point typed into an amount cell: the digits typed after it (at most two, the
  // cents), and the digits and the cell's text just before it, which a Backspace that takes
  // the point back restores.
  bool point = false;
  std::string cents;
  std::string digits_before_point;
  std::string text_before_point;
  bool operator==(const TypedDigits&) const = default;
};

// Screen cells as the drawing copied them, characters and colours, with the colours that
// were current: what the Ctrl+C box and the statement window shown again cover
// (screen/covered_cells.h).
struct CoveredCells {
  int top = 0, bottom = 0;
  std::vector<platform::Cell> cells;
  std::uint8_t attribute = 0;
  bool operator==(const CoveredCells&) const = default;
};

// Where the user is: the screen, the cursor, the mode, what is being typed. The key loop
// (shell/key_loop.h) and the handlers it calls own it; none of it is saved.
struct Session {
  // The screen that takes the next key.
  Screen ShownScreen = Screen::kMain;
  // The screen under the Ctrl+C box, which takes the keys again after N, and the cells the
  // box covers.
  Screen ScreenUnderQuitWithoutSaving = Screen::kMain;
  CoveredCells UnderQuitWithoutSaving;
  // The cells the statement window covers when F11 shows it again.
  CoveredCells UnderStatementWindow;

  // The data folder's full path, and the data files LoadFiles found missing and created
  // empty (in the order they are read): a start in the wrong folder is told at once.
  std::string DataFolderPath;
  std::vector<std::string> CreatedDataFiles;
  // Those files have been named (the version screen or the main screen did); the line
  // naming them stands on the main screen's hint row until the next key.
  bool CreatedFilesNamed = false;
  bool CreatedFilesLineShown = false;

  std::int32_t CursorRow = layout::kFirstRow;
  std::int32_t CursorCol = layout::kCheckAmount.col;  // 0: no cursor cell (colour, summary)
  std::int32_t PageTop = 0;                           // 0, 40, 80, 120 or 160
  Mode CurrentMode = Mode::kCheckEntry;               // chosen by F1..F9 (store/mode.h)

  // The cell being typed into is the cursor cell: what it shows is in Shown, the digits
  // typed there since the cursor came are here.
  TypedDigits Typed;

  // What the register cells of the main screen show where it is not their register's
  // field (store/shown_cells.h).
  ShownCells Shown;

  // The rows the quit box covers now: it opens over layout::kQuitBox and grows to show a
  // whole message.
  std::int32_t QuitBoxTop = layout::kQuitBox.top;
  std::int32_t QuitBoxBottom = layout::kQuitBox.bottom;

  // Set by the confirmed quit once the files are written; the key loop then ends.
  bool QuitConfirmed = false;
  // Set by Y in the Ctrl+C box: the key loop ends and nothing is written.
  bool QuitWithoutSaving = false;

  // True while the other-charges window is on the screen. The F10 redraw takes it away
  // while the mode stays F7; its cells are then stored nowhere, so that what the main
  // screen shows at column 60 never becomes a charge or the previous balance.
  bool ChargesWindowShown = false;

  // A previous balance wider than the 9-character cell of the other-charges window (a
  // negative balance "<...>", or one of 100,000.00 or more): storing the untouched cell,
  // which shows nine characters of it (recon/balance.h), gives back the whole balance.
  std::string WidePreviousBalance;

  FilesOnDisk DataFilesOnDisk;

  // The statement given on the command line and what its import did
  // (statement/statement_import.h); none without --statement. The import is a value: it
  // is replaced whole, never changed in place, so a copy of the state keeps its own.
  std::shared_ptr<const StatementImport> Import;
  // The date the reconciliation is recorded under in History.csv; empty: today's.
  std::string ReconciliationDate;

  HelpViewerState HelpViewer;
  StatementWindowState StatementWindow;
};

// Computed from the saved data by the summary (recon/summary.h), for its window.
struct DerivedValues {
  // The totals as shown, in the order of the summary's lines: checks, ATM withdrawals,
  // deposits, the same three ticked, the other charges.
  std::array<std::string, 7> SummaryText{};
  std::string CheckbookBalance;
  std::string StatementBalance;
};

// The whole state of the program. Its three parts keep their own members, reached
// directly as state.Member.
struct State : SavedData, Session, DerivedValues {};

// The one instance.
extern State state;

// Puts every variable back to its default (tests and fuzzing start from here).
void ResetState();

// Entry index of a check cell: PageTop + row - 4, plus 20 in the right half.
std::int32_t CheckIndexAt(std::int32_t page_top, std::int32_t row, std::int32_t col);

struct CheckPosition {
  std::int32_t page_top;
  bool right_half;
  std::int32_t row;
};
// Screen position of check entry k (0..199) on the page that holds it.
CheckPosition CheckPositionOf(std::int32_t k);
// Screen position of check entry k with the page of `page_top` shown: rows 4..23 of the
// left half hold its entries 0..19, the right half 20..39. An entry before the page or
// past it gets the row the same counting gives (above row 4, or below row 23).
CheckPosition CheckPositionOn(std::int32_t page_top, std::int32_t k);

// Entry index of the cell at (row, col) in its register, by the shown page; -1 when the
// column belongs to no register or the index falls outside the register.
std::int32_t EntryIndexAt(std::int32_t row, std::int32_t col);

// Calls f with the register `reg` of the state (a RegisterEntries of its entry type) and
// gives back what f gives: the one place that picks a register's member by its name.
template <typename F>
decltype(auto) WithRegister(Register reg, F&& f) {
  switch (reg) {
    case Register::kChecks:
      return f(state.checks);
    case Register::kAtm:
      return f(state.atm);
    case Register::kDeposits:
      break;
  }
  return f(state.deposits);
}

inline int Capacity(Register reg) {
  return WithRegister(reg, [](const auto& r) { return r.kCapacity; });
}

}  // namespace radid
