#include "screen/startup_screens.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "build_info.h"
#include "screen/primitives.h"
#include "screen/word_wrap.h"
#include "store/files.h"
#include "store/safe_write.h"
#include "store/state.h"

namespace radid {
namespace {

constexpr int kGreen = 2, kLightGrey = 7, kBlack = 0;

// The logo letters, 12 columns by 8 rows; '#' is a full block.
using Letter = std::array<const char*, 8>;
constexpr Letter kLetterR = {"##########  ", "###     ### ", "###     ### ", "##########  ",
                             "######      ", "###  ###    ", "###    ###  ", "###     ####"};
constexpr Letter kLetterA = {"    ####    ", "  ###  ###  ", " ###    ### ", "###      ###",
                             "############", "###      ###", "###      ###", "###      ###"};
constexpr Letter kLetterD = {"#########   ", "###     ### ", "###      ###", "###      ###",
                             "###      ###", "###      ###", "###     ### ", "#########   "};

// Writes just the '#' cells and skips the rest, so whatever lies behind a letter shows through its
// gaps. Each row must hold 12 characters, as the column index is not checked against the string's
// length.
void DrawLetter(const Letter& letter, int top, int left, int colour) {
  SetColour(colour, kLightGrey);
  for (int r = 0; r < 8; ++r) {
    for (int c = 0; c < 12; ++c) {
      if (letter[static_cast<std::size_t>(r)][c] == '#') WriteAt(top + r, left + c, "\xDB");
    }
  }
}

// The ten lines of the covering note, rows 3..12 of the start-up notice.
constexpr std::array<const char*, 10> kCoveringNote = {
    "Welcome to RADID, the checkbook reconciler.",
    "",
    "Type your new checks, ATM withdrawals and deposits with F1-F3.",
    "Tick what the bank statement shows with F4-F6 and Y or N.",
    "Enter the statement's charges and previous balance with F7.",
    "Read both balances on the summary with F9; F10 shows the manual.",
    "",
    "Esc and Y save your registers and quit. Ticked items are then",
    "removed, so the files keep only what is still outstanding.",
    ""};

constexpr int kNoteWidth = 66;  // columns 14..79

// The lines of the data files that are not shown, and why: lines a register had no room
// for, lines past what is held in memory, values radid cannot show. Grouped by reason,
// "Not shown (no room): 2 lines of Atm.dta, 1 line of Dep.dta; ..."; empty when none.
std::string UnshownNote() {
  static const char* const kNames[] = {"Checks.dta", "Atm.dta", "Dep.dta"};  // by register
  const auto lines = [](std::uint64_t n, Register file) {
    return std::to_string(n) + (n == 1 ? " line of " : " lines of ") + kNames[IndexOf(file)];
  };
  std::string note;
  const auto add = [&](const std::string& reason, const auto& count_of) {
    std::string files;
    for (const Register file : kRegisters) {
      const std::uint64_t n = count_of(file);
      if (n != 0) files += (files.empty() ? "" : ", ") + lines(n, file);
    }
    if (!files.empty())
      note += (note.empty() ? "" : "; ") + ("Not shown (" + reason + "): ") + files;
  };
  const auto tail = [](Register file, bool not_read) {
    const std::size_t f = IndexOf(file);
    return state.HeldBackLines[f].rest_not_read == not_read ? state.UnshownLines[f].items : 0;
  };
  add("no room", [&](Register file) { return tail(file, false); });
  for (const Unshowable why : {Unshowable::kNumberOverLimit, Unshowable::kAmountOverLimit,
                               Unshowable::kBalanceOverLimit, Unshowable::kNotANumber}) {
    add(UnshowableReason(why), [why](Register file) {
      return state.HeldBackLines[IndexOf(file)].counts[static_cast<std::size_t>(why)];
    });
  }
  add("not read, too many lines not shown", [&](Register file) { return tail(file, true); });
  return note;
}

}  // namespace

bool StartupNoticeWarns() {
  if (!RecoveryNotice().empty()) return true;
  return !UnshownNote().empty();
}

std::string CreatedFilesLine(std::size_t width) {
  const std::vector<std::string>& created = state.CreatedDataFiles;
  if (created.empty()) return "";
  std::string what;
  if (created.size() == DataFileNames().size()) {
    what = "New checkbook: files created in ";
  } else {
    what = "Created empty: ";
    for (std::size_t i = 0; i < created.size(); ++i) what += (i == 0 ? "" : ", ") + created[i];
    what += " in ";
  }
  std::string folder = state.DataFolderPath;
  if (what.size() + folder.size() > width) {
    // The end of the path is the part that tells folders apart.
    const std::size_t room = width > what.size() + 3 ? width - what.size() - 3 : 0;
    folder = "..." + folder.substr(folder.size() - std::min(room, folder.size()));
  }
  return (what + folder).substr(0, width);
}

// Covers columns left .. right-1, like ClearArea, but in its own colours, which stay current
// afterwards, even when the range is empty.
void FillRows(int left, int right, int top, int bottom, int foreground, int background, int ch) {
  SetColour(foreground, background);
  if (right <= left) return;
  const std::string run(static_cast<std::size_t>(right - left), static_cast<char>(ch));
  for (int r = top; r <= bottom; ++r) WriteAt(r, left, run);
}

// Unlike DrawBox, it leaves the frame's colour on the given background current, not the normal
// colours. An inverted range returns before any colour changes.
void DrawFrame(int left, int right, int top, int bottom, int colour, int background) {
  if (right < left) return;
  SetColour(colour, kBlack);
  DrawOutline(left, right, top, bottom);
  SetColour(colour, background);
}

void ShowVersionScreen() {
  ClearScreen();
  SetColour(kGreen, kLightGrey);
  ClearScreen();
  // Each frame filled inside, from its third column to its right edge.
  constexpr layout::Box top = layout::kVersionLettersFrame, text = layout::kVersionTextFrame;
  DrawFrame(top.left, top.right, top.top, top.bottom, kGreen, kLightGrey);
  FillRows(top.left + 2, top.right, top.top + 1, top.bottom - 1, kGreen, kLightGrey, 176);
  DrawFrame(text.left, text.right, text.top, text.bottom, kGreen, kLightGrey);
  FillRows(text.left + 2, text.right, text.top + 1, text.bottom - 1, kBlack, kLightGrey, ' ');
  const Letter* letters[] = {&kLetterR, &kLetterA, &kLetterD};
  for (int i = 0; i < 3; ++i) {
    DrawLetter(*letters[i], 9, 15 + 20 * i, kBlack);  // the shadow, one right and one down
    DrawLetter(*letters[i], 8, 14 + 20 * i, kGreen);
  }
  SetColour(kBlack, kLightGrey);
  WriteAt(22, 4, "R A D I D");
  WriteAt(23, 4, "Version " RADID_VERSION);
  // Row 24 is this program's own line: where a new checkbook was made, when it was.
  const std::string created = CreatedFilesLine(75);  // columns 4..78
  WriteAt(
      24, 4,
      created.empty() ? "Checkbook and bank statement reconciliation. Press any key." : created);
}

ScreenAnswer VersionScreenKey(const platform::Key&) {
  ShowStartupNotice();
  return ScreenAnswer::Open(Screen::kStartupNotice);
}

void ShowStartupNotice() {
  const auto& c = state.Colours;
  SetColour(c.border, c.background);
  for (int r = 1; r <= 24; ++r) WriteAt(r, 1, std::string(80, ' '));
  const std::string title = " T H E  R A D I D ";
  WriteAt(1, 31, title);  // 40 - 18/2, rounded half to even
  WriteAt(2, 1, std::string(80, '\xDC'));
  for (int r = 3; r <= 25; ++r) {
    SetColour(c.border, c.background);
    WriteAt(r, 1, "\xDD");
    SetColour(c.foreground, c.background);
    WriteAt(r, 2, std::string(78, ' '));
    SetColour(c.border, c.background);
    WriteAt(r, 80, "\xDE");
  }
  SetColour(c.border, kBlack);
  WriteAt(25, 1, std::string(80, '\xDF'));

  NormalColours();
  // The covering note; a warning (a commit record set aside, lines not shown) takes the
  // place of one of its empty lines, and as many lines more as it needs, words wrapped:
  // the text about the program below gives way when they do not all fit.
  constexpr std::size_t kRows = 21;  // rows 3..23
  const std::vector<std::string> recovery = WrapWords(RecoveryNotice(), kNoteWidth, 4);
  std::vector<std::string> lines(kCoveringNote.begin(), kCoveringNote.begin() + 6);
  if (recovery.empty()) lines.emplace_back(kCoveringNote[6]);
  lines.insert(lines.end(), recovery.begin(), recovery.end());
  lines.emplace_back(kCoveringNote[7]);
  lines.emplace_back(kCoveringNote[8]);
  const int room = static_cast<int>(kRows - lines.size());
  const std::vector<std::string> unshown = WrapWords(UnshownNote(), kNoteWidth, room);
  if (unshown.empty()) lines.emplace_back(kCoveringNote[9]);
  lines.insert(lines.end(), unshown.begin(), unshown.end());
  const std::vector<std::string> about = {
      "About the program:",
      "The program will present a visual representation",
      "of your checkbook and bank statement reconciliation.",
      "",
      "You will have the check numbers, check amounts, ATM",
      "withdrawal amounts and deposit amounts on the screen.",
      std::string("You will place a check mark (") + kClearingMark + ") next to each matching",
      "item in your checkbook and bank statement.",
      "",
      "The results are displayed on the Summary screen <F9>."};
  if (lines.size() + about.size() <= kRows) lines.insert(lines.end(), about.begin(), about.end());
  for (std::size_t i = 0; i < lines.size() && i < kRows; ++i) {
    WriteAt(static_cast<int>(i) + 3, 14, lines[i]);
  }

  SetColour(Blinking(c.border), c.background);
  WriteAt(24, 55, "Press any key to continue");
  NormalColours();
}

}  // namespace radid
