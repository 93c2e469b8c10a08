/*
 * Checks the two start-up screens and the helpers that draw them, cell by cell, on a headless
 * screen first filled with X. The version screen is drawn in fixed colours, while the notice
 * follows the global colour settings and also reports created files or lines that are not shown,
 * which the tests plant in the global state before drawing. Drawing takes no key; the key loop,
 * entered through FollowAnswer and RunQueuedKeys, is what dismisses the notice. RowText strings
 * count from 0, so substr(13, 66) means columns 14 to 79.
 */
#include "screen/startup_screens.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/headless.h"
#include "platform/video_memory.h"
#include "shell/key_loop.h"
#include "store/state.h"
#include "support/key_names.h"

namespace radid {
namespace {

using platform::MakeAttribute;

std::string Chars(int n, char c) { return std::string(static_cast<std::size_t>(n), c); }

constexpr int kGreen = 2, kGrey = 7, kBlack = 0;

class StartupScreens : public ::testing::Test {
 protected:
  // The X fill makes a cell the drawing skipped show up as a stray letter. The global state is
  // reset before and after each test, since the screens read their colours and reports from it.
  StartupScreens() {
    ResetState();
    hw_.video.SetColour(13, 5);
    for (int r = 1; r <= 25; ++r) hw_.video.Write(r, 1, Chars(80, 'X'));
  }
  ~StartupScreens() override { ResetState(); }

  platform::Cell At(int r, int c) const { return hw_.video.At(r, c); }
  platform::Headless hw_;
};

// These are bounding boxes, not letter shapes: three boxes of 8 rows by 12 columns in which letter
// cells may appear. Cells inside a box may also be shadow or background.
bool InLetter(int r, int c) {
  return r >= 8 && r <= 15 &&
         ((c >= 14 && c <= 25) || (c >= 34 && c <= 45) || (c >= 54 && c <= 65));
}
// A shadow lies one row down and one column right of its letter cell, so the last possible one,
// for the cell at (15, 65), is at (16, 66).
bool InShadow(int r, int c) { return InLetter(r - 1, c - 1); }

TEST_F(StartupScreens, VersionScreenFrameShadeAndText) {
  ShowVersionScreen();
  const auto frame = MakeAttribute(kGreen, kBlack);
  const auto shade = MakeAttribute(kGreen, kGrey);
  const auto text = MakeAttribute(kBlack, kGrey);
  // The three frame lines: rows 1, 20 and 25.
  const struct {
    int row;
    unsigned char ch;
  } lines[] = {{1, 220}, {20, 220}, {25, 223}};
  for (const auto& l : lines) {
    EXPECT_EQ(At(l.row, 1), (platform::Cell{' ', frame})) << l.row;
    EXPECT_EQ(At(l.row, 80), (platform::Cell{' ', frame})) << l.row;
    for (int c = 2; c <= 79; ++c) ASSERT_EQ(At(l.row, c), (platform::Cell{l.ch, frame})) << c;
  }
  for (int r = 2; r <= 24; ++r) {
    // Row 20 is the dividing line, already checked above with its own character between the
    // margins.
    if (r == 20) continue;
    EXPECT_EQ(At(r, 1), (platform::Cell{' ', frame})) << r;
    EXPECT_EQ(At(r, 2), (platform::Cell{219, frame})) << r;
    EXPECT_EQ(At(r, 79), (platform::Cell{219, frame})) << r;
    EXPECT_EQ(At(r, 80), (platform::Cell{' ', frame})) << r;
  }
  int letter_cells = 0, shadow_cells = 0;
  bool shadow_on_row_16 = false, shadow_on_column_66 = false;
  for (int r = 2; r <= 19; ++r) {
    for (int c = 3; c <= 78; ++c) {
      const platform::Cell cell = At(r, c);
      // Each cell above the divider must be one of three kinds: a letter block, a shadow block
      // told from it only by its attribute, or the background character. Anything else, a leftover
      // X included, fails in the last branch.
      if (cell == platform::Cell{219, shade}) {
        ASSERT_TRUE(InLetter(r, c)) << r << "," << c;
        ++letter_cells;
        // The cell diagonally below may be another letter cell, because a letter covers a shadow
        // that falls on it. Without that allowance solid strokes would fail.
        const platform::Cell below = At(r + 1, c + 1);
        EXPECT_TRUE(below.ch == 219 && (below.attr == shade || below.attr == text))
            << "every letter cell casts a shadow: " << r << "," << c;
      } else if (cell == platform::Cell{219, text}) {
        ASSERT_TRUE(InShadow(r, c)) << r << "," << c;
        ++shadow_cells;
        shadow_on_row_16 |= r == 16;
        shadow_on_column_66 |= c == 66;
      } else {
        ASSERT_EQ(cell, (platform::Cell{176, shade})) << r << "," << c;
      }
    }
  }
  // The exact shapes are left open; the count only demands more than 20 blocks a letter on
  // average. The two flags prove that shadows reach past the letter boxes, to row 16 and column
  // 66.
  EXPECT_GT(letter_cells, 3 * 20);
  EXPECT_GT(shadow_cells, 0);
  EXPECT_TRUE(shadow_on_row_16);
  EXPECT_TRUE(shadow_on_column_66);

  EXPECT_EQ(hw_.video.RowText(22).substr(2, 76), " R A D I D" + Chars(66, ' '));
  EXPECT_EQ(hw_.video.RowText(23).substr(2, 76), " Version 1.01" + Chars(63, ' '));
  // The wording of the notice is not fixed, only that it is there. It starts at column 4 and must
  // leave column 78 blank, next to the frame in column 79.
  const std::string notice = hw_.video.RowText(24).substr(3, 75);
  EXPECT_NE(notice, Chars(75, ' '));
  EXPECT_EQ(At(24, 78).ch, ' ') << "the notice stays inside the frame";
  for (int r = 21; r <= 24; ++r) {
    for (int c = 3; c <= 78; ++c) ASSERT_EQ(hw_.video.AttrAt(r, c), text) << r << "," << c;
  }
}

TEST_F(StartupScreens, VersionScreenIgnoresTheColourSettings) {
  ShowVersionScreen();
  // The first drawing is kept as a copy, because the second one overwrites the same screen. Text
  // and attributes are compared separately, so a change of colour alone is noticed.
  const platform::VideoMemory with_defaults = hw_.video;
  state.Colours = {1, 14, 5, 12};
  ShowVersionScreen();
  for (int r = 1; r <= 25; ++r) {
    EXPECT_EQ(hw_.video.RowText(r), with_defaults.RowText(r));
    EXPECT_EQ(hw_.video.AttrRow(r), with_defaults.AttrRow(r));
  }
}

class StartupNotice : public StartupScreens,
                      public ::testing::WithParamInterface<ColourSettings> {};

TEST_P(StartupNotice, DrawsInTheColourSettingsAndWaitsForOneKey) {
  state.Colours = GetParam();
  const auto& s = state.Colours;
  const auto border = MakeAttribute(s.border, s.background);
  const auto normal = MakeAttribute(s.foreground, s.background);
  // Two keys are queued so that the test can tell apart taking none (the drawing), taking one (the
  // key loop) and taking too many.
  hw_.keys.Push(testing::ParseKeys("ab"));
  ShowStartupNotice();
  EXPECT_EQ(hw_.keys.Pending(), 2u) << "the drawing takes no key";
  EXPECT_EQ(hw_.video.CurrentAttribute(), normal);

  EXPECT_EQ(hw_.video.RowText(1), Chars(30, ' ') + " T H E  R A D I D " + Chars(32, ' '));
  EXPECT_EQ(hw_.video.RowText(2), Chars(80, '\xDC'));
  EXPECT_EQ(hw_.video.RowText(25), Chars(80, '\xDF'));
  for (int c = 1; c <= 80; ++c) {
    ASSERT_EQ(hw_.video.AttrAt(1, c), border);
    ASSERT_EQ(hw_.video.AttrAt(2, c), border);
    // The bottom line has a black background, unlike rows 1 and 2, which use the background
    // setting.
    ASSERT_EQ(hw_.video.AttrAt(25, c), MakeAttribute(s.border, kBlack));
  }
  for (int r = 3; r <= 24; ++r) {
    EXPECT_EQ(At(r, 1), (platform::Cell{221, border})) << r;
    EXPECT_EQ(At(r, 80), (platform::Cell{222, border})) << r;
    for (int c = 2; c <= 79; ++c) {
      // The prompt in columns 55 to 79 of row 24 has its own attribute, checked further down.
      if (r == 24 && c >= 55) continue;
      ASSERT_EQ(hw_.video.AttrAt(r, c), normal) << r << "," << c;
    }
  }
  const struct {
    int row;
    std::string text;
  } lines[] = {
      {13, "About the program:"},
      {14, "The program will present a visual representation"},
      {15, "of your checkbook and bank statement reconciliation."},
      {16, ""},
      {17, "You will have the check numbers, check amounts, ATM"},
      {18, "withdrawal amounts and deposit amounts on the screen."},
      {19, "You will place a check mark (\xFB) next to each matching"},
      {20, "item in your checkbook and bank statement."},
      {21, ""},
      {22, "The results are displayed on the Summary screen <F9>."},
      {23, ""},
  };
  for (const auto& l : lines) {
    const std::string row = hw_.video.RowText(l.row);
    // Columns 2 to 13 stay blank and the text is padded to 66 columns. "About the program:" has 18
    // characters, so 48 blanks must follow it.
    EXPECT_EQ(row.substr(1, 12), Chars(12, ' ')) << l.row;
    EXPECT_EQ(row.substr(13, 66), l.text + Chars(66 - static_cast<int>(l.text.size()), ' '))
        << l.row;
  }
  int note_lines = 0;
  for (int r = 3; r <= 12; ++r) {
    const std::string row = hw_.video.RowText(r);
    EXPECT_EQ(row.substr(1, 12), Chars(12, ' ')) << "the covering note starts at column 14";
    if (row.substr(13, 66) != Chars(66, ' ')) ++note_lines;
  }
  EXPECT_GT(note_lines, 0) << "a covering note is written";
  EXPECT_EQ(hw_.video.RowText(24).substr(54, 25), "Press any key to continue");
  for (int c = 55; c <= 79; ++c) {
    ASSERT_EQ(hw_.video.AttrAt(24, c), MakeAttribute(s.border + 16, s.background)) << c;
  }

  // The key loop waits on the notice for exactly one key, then shows the main screen.
  FollowAnswer(ScreenAnswer::Open(Screen::kStartupNotice));
  RunQueuedKeys([] { return false; });
  EXPECT_EQ(hw_.keys.Pending(), 1u) << "exactly one key is taken";
  EXPECT_EQ(CurrentScreen(), Screen::kMain);
  EXPECT_EQ(hw_.video.RowText(4).substr(0, 15), " ESC> Quit     ");
}

INSTANTIATE_TEST_SUITE_P(Colours, StartupNotice,
                         ::testing::Values(ColourSettings{7, 0, 3, 11},
                                           ColourSettings{1, 14, 4, 12}));

TEST_F(StartupScreens, FillRowsAndDrawFrameStopBeforeTheRightColumn) {
  // The right column is exclusive and the bottom row inclusive: columns 10 to 13 of rows 3 and 4
  // are filled. The substring covers columns 9 to 15, so it shows an untouched X on either side.
  FillRows(10, 14, 3, 4, 4, 2, '#');
  EXPECT_EQ(hw_.video.RowText(3).substr(8, 7), "X####X" + std::string(1, 'X'));
  EXPECT_EQ(At(4, 13), (platform::Cell{'#', MakeAttribute(4, 2)}));
  EXPECT_EQ(At(5, 10).ch, 'X');
  // The frame takes one column more than its right argument: blanks in 30 and 41, the outline in
  // 31 to 40. It is drawn on black, yet the current colour is left at the 6 on 1 passed in, ready
  // for text inside the frame.
  DrawFrame(30, 40, 6, 9, 6, 1);
  EXPECT_EQ(hw_.video.RowText(6).substr(28, 13), "X " + Chars(10, '\xDC') + " ");
  EXPECT_EQ(hw_.video.RowText(7).substr(29, 12), " \xDB" + Chars(8, 'X') + "\xDB ");
  EXPECT_EQ(hw_.video.RowText(9).substr(29, 12), " " + Chars(10, '\xDF') + " ");
  EXPECT_EQ(hw_.video.AttrAt(7, 30), MakeAttribute(6, kBlack));
  EXPECT_EQ(hw_.video.CurrentAttribute(), MakeAttribute(6, 1));
}

}  // namespace
}  // namespace radid

namespace radid {
namespace {

// Lines a register had no room for are counted on row 12, the last line of the covering
// note, which is otherwise empty; every other text of the notice stays as it is.
TEST_F(StartupScreens, TheNoticeSaysHowManyLinesOfWhichFileAreNotShown) {
  const struct {
    std::uint64_t checks, atm, deposits;
    std::string row12;
  } cases[] = {
      {0, 0, 0, ""},
      {1, 0, 0, "Not shown (no room): 1 line of Checks.dta"},
      {0, 2, 1, "Not shown (no room): 2 lines of Atm.dta, 1 line of Dep.dta"},
  };
  // Holds the other 24 rows as drawn in the first case, where nothing is reported; the later cases
  // are compared with it.
  std::string without;
  for (const auto& c : cases) {
    ResetState();
    state.UnshownLines[IndexOf(Register::kChecks)].items = c.checks;
    state.UnshownLines[IndexOf(Register::kAtm)].items = c.atm;
    state.UnshownLines[IndexOf(Register::kDeposits)].items = c.deposits;
    ShowStartupNotice();
    const std::string row = hw_.video.RowText(12);
    // A file with a count of zero is left out and a count of one takes the singular, so counts 0,
    // 2, 1 name only Atm.dta and Dep.dta.
    EXPECT_EQ(row.substr(13, 66), c.row12 + Chars(66 - static_cast<int>(c.row12.size()), ' '))
        << c.row12;
    std::string others;
    for (int r = 1; r <= 25; ++r) others += r == 12 ? "" : hw_.video.RowText(r);
    if (without.empty()) without = others;
    EXPECT_EQ(others, without) << c.row12;
  }
}

// The line naming the files a start created: the whole path when it fits, else its end.
TEST_F(StartupScreens, TheCreatedFilesLineNamesTheFilesAndTheFolder) {
  // When the created list holds all four names the line says "New checkbook"; a shorter list is
  // spelled out name by name.
  const std::vector<std::string> all = {"Checks.dta", "Atm.dta", "Dep.dta", "Radid.cfg"};
  const struct {
    const char* name;
    std::vector<std::string> created;
    std::string folder;
    std::size_t width;
    std::string line;
  } cases[] = {
      {"none created", {}, "/home/me/books", 62, ""},
      {"a new checkbook", all, "/home/me/books", 62,
       "New checkbook: files created in /home/me/books"},
      {"some files", {"Atm.dta", "Radid.cfg"}, "/b", 62, "Created empty: Atm.dta, Radid.cfg in /b"},
      {"a path that just fits", all, std::string(30, 'p'), 62,
       "New checkbook: files created in " + std::string(30, 'p')},
      {"a path one too long keeps its end", all, "/" + std::string(29, 'p') + "/end", 62,
       "New checkbook: files created in ..." + std::string(23, 'p') + "/end"},
      {"a row with no room for the path", all, "/home", 30, "New checkbook: files created i"},
  };
  for (const auto& c : cases) {
    state.CreatedDataFiles = c.created;
    state.DataFolderPath = c.folder;
    const std::string line = CreatedFilesLine(c.width);
    EXPECT_EQ(line, c.line) << c.name;
    EXPECT_LE(line.size(), c.width) << c.name;
  }
}

TEST_F(StartupScreens, TheVersionScreenNamesTheCreatedFilesOnItsLastTextRow) {
  // Drawn first with no created files, to learn what the frame cells at both ends of row 24 look
  // like.
  ShowVersionScreen();
  const std::string usual = hw_.video.RowText(24);
  state.CreatedDataFiles = {"Dep.dta"};
  state.DataFolderPath = "/home/me/books";
  ShowVersionScreen();
  const std::string line = "Created empty: Dep.dta in /home/me/books";
  EXPECT_EQ(hw_.video.RowText(24).substr(3, 75),
            line + Chars(75 - static_cast<int>(line.size()), ' '));
  EXPECT_EQ(hw_.video.RowText(24).substr(0, 3), usual.substr(0, 3)) << "the frame stays";
  EXPECT_EQ(hw_.video.RowText(24).substr(78), usual.substr(78));
}

}  // namespace
}  // namespace radid

namespace radid {
namespace {

// The longest note the notice can give: every reason, for every file it can concern, with
// the largest counts. It is wrapped at blanks within columns 14..79, shown whole from row
// 12 on, and the text about the program gives way to it.
TEST_F(StartupScreens, TheLongestNoteOfLinesNotShownIsShownWhole) {
  // All bits set gives the largest 64-bit count, 18446744073709551615, whose 20 digits make each
  // entry as long as it can be.
  constexpr std::uint64_t kMost = ~std::uint64_t{0};
  ResetState();
  for (std::size_t file = 0; file < state.UnshownLines.size(); ++file) {
    state.UnshownLines[file].items = kMost;
    auto& counts = state.HeldBackLines[file].counts;
    counts[static_cast<std::size_t>(Unshowable::kAmountOverLimit)] = kMost;
    counts[static_cast<std::size_t>(Unshowable::kNotANumber)] = kMost;
  }
  // The check number and balance reasons are set for Checks.dta alone, and the expected note names
  // no other file under them.
  auto& checks = state.HeldBackLines[IndexOf(Register::kChecks)].counts;
  checks[static_cast<std::size_t>(Unshowable::kNumberOverLimit)] = kMost;
  checks[static_cast<std::size_t>(Unshowable::kBalanceOverLimit)] = kMost;
  // This flag moves the unshown count of Dep.dta from the "no room" group to the "not read" group
  // at the end. That is why the first group below names only two files although all the counts
  // were set.
  state.HeldBackLines[IndexOf(Register::kDeposits)].rest_not_read =
      true;  // Dep.dta's tail: past what is held
  ShowStartupNotice();
  const std::string n = std::to_string(kMost);
  const auto of = [&](const char* file) { return n + " lines of " + file; };
  // Reasons are joined by semicolons and files within a reason by commas. The whole note has about
  // 640 characters, so it needs at least ten rows of 66 columns and pushes out the text about the
  // program.
  const std::string expected =
      "Not shown (no room): " + of("Checks.dta") + ", " + of("Atm.dta") +
      "; Not shown (check number over 9999): " + of("Checks.dta") +
      "; Not shown (amount over 99,999.99): " + of("Checks.dta") + ", " + of("Atm.dta") + ", " +
      of("Dep.dta") + "; Not shown (balance too large): " + of("Checks.dta") +
      "; Not shown (not a number): " + of("Checks.dta") + ", " + of("Atm.dta") + ", " +
      of("Dep.dta") + "; Not shown (not read, too many lines not shown): " + of("Dep.dta");
  // Undoes the wrapping: the rows are trimmed at the right and joined by single blanks. A break
  // inside a word would add a blank and fail the comparison.
  std::string shown;
  for (int r = 12; r <= 23; ++r) {
    const std::string row = hw_.video.RowText(r);
    EXPECT_EQ(row.substr(0, 13), hw_.video.RowText(4).substr(0, 13)) << "row " << r;
    std::string text = row.substr(13, 66);
    // On a blank row find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole string is
    // erased and the row adds nothing.
    text.erase(text.find_last_not_of(' ') + 1);
    if (!text.empty()) shown += (shown.empty() ? "" : " ") + text;
  }
  EXPECT_EQ(shown, expected);
  // The prompt on row 24 and the welcome on row 3 must survive even the longest note.
  EXPECT_EQ(hw_.video.RowText(24).substr(54, 25), "Press any key to continue");
  EXPECT_EQ(hw_.video.RowText(3).substr(13, 43), "Welcome to RADID, the checkbook reconciler.");
}

}  // namespace
}  // namespace radid
