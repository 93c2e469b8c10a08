#include "shell/startup.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/machine.h"
#include "platform/video_memory.h"
#include "shell/key_loop.h"
#include "store/files.h"
#include "store/safe_write.h"
#include "store/state.h"
#include "support/key_names.h"
#include "support/register_counts.h"
#include "support/scenario.h"
#include "views/cell_keys.h"

namespace radid {
namespace {

using platform::MakeAttribute;
using testing::ChecksFile;
using testing::NumberedChecks;
using testing::WriteFile;

TEST(StartPage, ShowsThePageAndHalfOfTheNextCheckSlot) {
  struct Case {
    int count, page_top, col;
  } cases[] = {{0, 0, 25},     {19, 0, 25},    {20, 0, 44},    {39, 0, 44},    {40, 40, 25},
               {59, 40, 25},   {60, 40, 44},   {79, 40, 44},   {80, 80, 25},   {100, 80, 44},
               {119, 80, 44},  {120, 120, 25}, {140, 120, 44}, {159, 120, 44}, {160, 160, 25},
               {179, 160, 25}, {180, 160, 44}, {199, 160, 44}, {200, 160, 44}};
  for (const auto& c : cases) {
    ResetState();
    state.checks.count = c.count;
    StartPage();
    EXPECT_EQ(state.PageTop, c.page_top) << c.count;
    EXPECT_EQ(state.CursorCol, c.col) << c.count;
  }
  ResetState();
}

// The start-up on a checks file: where the next number is shown and the cursor cell goes.
struct StartCase {
  // Also becomes the suffix of the test's name, so GoogleTest needs it unique and made of letters,
  // digits and underscores.
  const char* name;
  std::string checks;  // empty: no file at all
  int page_top;
  // The row is 4 plus the slot's place in its half: with 45 checks, slot 45 is the sixth of page
  // 40, so row 9.
  int row, col;       // the cursor cell
  std::string shown;  // the number shown left of it ("" when none is printed)
  // Cut to the four characters of the field, where `next` keeps the text whole: "12345" is stored
  // as "1234".
  std::string slot;   // the stored number of the next-check slot afterwards
  std::string next;   // NextCheckNumber afterwards
};

// Serves both `TEST_P` and `TEST_F`. `GetParam()` may be called only in the `TEST_P` test, as the
// plain ones have no parameter.
class StartUpTest : public testing::Scenario, public ::testing::WithParamInterface<StartCase> {};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// `StartCase`. Failures then show the case's name instead of its raw bytes.
void PrintTo(const StartCase& c, std::ostream* os) { *os << c.name; }

// What a number field reads as when nothing was ever assigned to it. The length must be given,
// since a literal made of NULs would convert to an empty string.
const std::string kNul4(4, '\0');

TEST_P(StartUpTest, PlacesTheNextCheckNumberAndTheCursorCell) {
  const StartCase& c = GetParam();
  if (!c.checks.empty()) WriteFile("Checks.dta", c.checks);
  Start();
  EXPECT_EQ(state.PageTop, c.page_top);
  EXPECT_EQ(Row(), c.row);
  EXPECT_EQ(Col(), c.col);
  EXPECT_TRUE(IsCursorAt(c.row, c.col));
  EXPECT_EQ(state.NextCheckNumber, c.next);
  const int n = state.checks.count;
  if (n < kCheckCapacity) {
    EXPECT_EQ(state.checks.entries[static_cast<std::size_t>(n)].number.Text(), c.slot);
  }
  if (!c.shown.empty()) {
    const int number_col = c.col == 25 ? 20 : 39;
    EXPECT_EQ(Text(c.row, number_col, static_cast<int>(c.shown.size())), c.shown);
    EXPECT_EQ(Attr(c.row, number_col),
              MakeAttribute(state.Colours.foreground, state.Colours.background));
  } else {
    EXPECT_EQ(Screen().find(c.next), std::string::npos) << "no number is printed";
  }
  if (n < kCheckCapacity) {
    EXPECT_EQ(Cell(c.row, c.col), std::string(9, ' ')) << "the slot's amount is empty";
  }
  EXPECT_EQ(Chirps(), 0);
}

std::vector<testing::CheckLine> Checks(int n) {
  std::vector<testing::CheckLine> lines;
  for (int i = 0; i < n; ++i) lines.push_back({" " + std::to_string(101 + i), "     1.00"});
  return lines;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StartUpTest,
    ::testing::Values(
        StartCase{"no_files", "", 0, 4, 25, " 100", " 100", " 100"},
        StartCase{"twenty_checks", NumberedChecks(20), 0, 4, 44, " 121", " 121", " 121"},
        StartCase{"forty_five_checks", NumberedChecks(45), 40, 9, 25, " 146", " 146", " 146"},
        StartCase{"a_full_register", NumberedChecks(200), 160, 23, 44, "", "", " 301"},
        StartCase{"first_line_not_a_number", ChecksFile("abc ", "", Checks(3)), 0, 7, 25, " 101",
                  kNul4, " 101"},
        StartCase{"first_line_empty", ChecksFile("", "", Checks(3)), 0, 7, 25, " 101", kNul4,
                  " 101"},
        StartCase{"a_number_but_no_checks", ChecksFile(" 500", "", {}), 0, 4, 25, " 500", " 500",
                  " 500"},
        StartCase{"no_number_and_no_checks", ChecksFile("    ", "", {}), 0, 4, 25, " 100", " 100",
                  " 100"},
        // A number over 9999 is not shown (its line is kept for the save): the start
        // proposes as for a file without one.
        StartCase{"a_number_over_9999_is_not_shown", ChecksFile("12345", "", {}), 0, 4, 25, " 100",
                  " 100", " 100"},
        StartCase{"a_longer_number_is_not_cut", ChecksFile("1234567890", "", {}), 0, 4, 25, " 100",
                  " 100", " 100"},
        StartCase{"a_number_over_9999_in_the_right_half", ChecksFile("9876543", "", Checks(20)), 0,
                  4, 44, " 101", kNul4, " 101"}),
    [](const ::testing::TestParamInfo<StartCase>& p) { return std::string(p.param.name); });

TEST_F(StartUpTest, DefaultsWithoutFiles) {
  Start();
  EXPECT_EQ(state.Colours, (ColourSettings{7, 0, 3, 11}));
  EXPECT_EQ(state.CurrentMode, Mode::kCheckEntry);
  EXPECT_EQ(testing::RegisterCounts(), (std::array<std::int32_t, 6>{}));
}

TEST_F(StartUpTest, TheKeysThatDismissTheStartUpScreensAreNotPassedOn) {
  hw_.keys.Push(testing::ParseKeys("12"));
  StartUp();
  RunQueued();
  EXPECT_EQ(Cell(4, 25), std::string(9, ' ')) << "no digit reaches the cursor cell";
  EXPECT_EQ(state.Typed.digits, "");
  Press("3");
  EXPECT_EQ(Cell(4, 25), "      .03") << "the first digit typed starts the amount";
}

// A keyboard that records the screen each time the program waits for a key.
class RecordingKeyboard : public platform::Keyboard {
 public:
  explicit RecordingKeyboard(const platform::VideoMemory& video) : video_(video) {}
  platform::Key WaitKey() override {
    // Stores a copy of the whole video memory, so later drawing can't alter a screen already
    // recorded.
    screens.push_back(video_);
    return "k";
  }
  // The input never runs out here, so whatever runs the keys must stop for another reason.
  bool Ended() const override { return false; }
  std::vector<platform::VideoMemory> screens;

 private:
  const platform::VideoMemory& video_;
};

TEST_F(StartUpTest, ShowsTheVersionScreenThenTheNoticeEachUntilAKey) {
  WriteFile("Radid.cfg", "1,14,4,12\r\n");
  RecordingKeyboard keys(hw_.video);
  platform::Install(&hw_.video, &keys, &hw_.tone);
  StartUp();
  RunQueuedKeys([] { return false; });  // the start-up screens wait for their keys
  // `keys` is a local object and `Install` was given its address, so the fixture's keyboard must
  // be back before the test returns.
  platform::Install(&hw_.video, &hw_.keys, &hw_.tone);

  // An `ASSERT`, because the lines below index both screens.
  ASSERT_EQ(keys.screens.size(), 2u);
  EXPECT_EQ(keys.screens[0].RowText(23).substr(3, 12), "Version 1.01");
  EXPECT_EQ(keys.screens[1].RowText(24).substr(54, 25), "Press any key to continue");
  EXPECT_EQ(keys.screens[1].AttrAt(1, 1), MakeAttribute(12, 1))
      << "the notice already uses the loaded colours";
  EXPECT_EQ(Text(4, 1, 15), " ESC> Quit     ") << "then the main frame";
}

// --quick: the main screen at once, unless the notice warns; the files a start created are
// named on the hint row until the first key, which then does its own work too.
TEST_F(StartUpTest, QuickStartsOnTheMainScreenUnlessTheNoticeWarns) {
  const std::string hints = " F1-F3 type items  F4-F6 tick  F7 charges  F9 summary  F10 help";
  StartOptions quick;
  quick.quick = true;
  quick.folder_path = "/home/me/books";

  StartUp(quick);
  EXPECT_EQ(state.ShownScreen, radid::Screen::kMain);
  EXPECT_EQ(Text(4, 1, 15), " ESC> Quit     ");
  const std::string line = " New checkbook: files created in /home/me/books";
  EXPECT_EQ(Text(24, 17, 63), line + std::string(63 - line.size(), ' '));
  Press("1");
  EXPECT_EQ(Text(24, 17, 63), hints);
  EXPECT_EQ(Cell(4, 25), "      .01") << "the first key is typed as well";

  // The files are there now: nothing to name, and the hints from the start.
  ResetState();
  StartUp(quick);
  EXPECT_EQ(state.ShownScreen, radid::Screen::kMain);
  EXPECT_EQ(Text(24, 17, 63), hints);

  // Lines of Dep.dta not shown: the notice says so first.
  std::string deposits;
  for (int i = 0; i < 21; ++i) deposits += "\"     1.00\"\r\n";
  WriteFile("Dep.dta", deposits);
  ResetState();
  StartUp(quick);
  EXPECT_EQ(state.ShownScreen, radid::Screen::kStartupNotice);
  EXPECT_EQ(Text(12, 14, 38), "Not shown (no room): 1 line of Dep.dta");
  Press("x");
  EXPECT_EQ(state.ShownScreen, radid::Screen::kMain);
  EXPECT_EQ(Text(24, 17, 63), hints);
}

// A commit record the start set aside is said on the notice, which --quick then shows too.
TEST_F(StartUpTest, ACommitRecordSetAsideIsSaidOnTheNoticeEvenWithQuick) {
  WriteFile(kCommitRecordName, "radid save 1\nx");
  ASSERT_EQ(::chmod(kCommitRecordName, 0666), 0);
  ASSERT_EQ(RecoverInterruptedSave(DataFileNames()), "");
  StartOptions quick;
  quick.quick = true;
  StartUp(quick);
  EXPECT_EQ(state.ShownScreen, radid::Screen::kStartupNotice);
  const std::string said = ".radid-save can be written by others: set aside, not followed";
  EXPECT_EQ(Text(9, 14, static_cast<int>(said.size())), said);
  // The next start has nothing to say.
  ASSERT_EQ(RecoverInterruptedSave(DataFileNames()), "");
  ResetState();
  StartUp(quick);
  EXPECT_EQ(state.ShownScreen, radid::Screen::kMain);
}

// The folder's name comes from outside: its control characters cannot reach the terminal.
TEST_F(StartUpTest, TheFolderNamedForNewFilesIsShownInTheScreensCharacters) {
  StartOptions quick;
  quick.quick = true;
  quick.folder_path = "/tmp/a\x1b[2J\nb/caf\xC3\xA9\xFF";
  StartUp(quick);
  const std::string line = " New checkbook: files created in /tmp/a?[2J?b/caf\x82?";
  EXPECT_EQ(Text(24, 17, static_cast<int>(line.size())), line);
}

// Each one-character key does what typing its upper-case form does, in a mark cell (where
// Y and N tick and untick) and in an amount cell (where digits are typed).
TEST_F(StartUpTest, OneCharacterKeysReachTypingInUpperCase) {
  const struct {
    std::string key, upper;
  } cases[] = {{"y", "Y"}, {"n", "N"}, {"a", "A"}, {"z", "Z"},      {"Y", "Y"},
               {"1", "1"}, {"{", "{"}, {"`", "`"}, {"\xE9", "\xE9"}};
  for (const int col : {18, 25}) {
    for (const auto& c : cases) {
      const auto after = [&](bool through_the_loop) {
        ResetState();
        WriteFile("Checks.dta", NumberedChecks(3));
        Start();
        Put(4, col, col == 18 ? platform::scan::kF4 : 0);
        if (col == 18) Press("y");  // the first check ticked: N has something to untick
        Put(4, col);
        if (through_the_loop) {
          HandleKey(c.key);
        } else {
          CharacterKey(c.upper);
        }
        return std::make_pair(Screen(), state);
      };
      const auto [loop_screen, loop_state] = after(true);
      const auto [typed_screen, typed_state] = after(false);
      EXPECT_EQ(loop_screen, typed_screen) << c.key << " at column " << col;
      EXPECT_EQ(loop_state.checks.entries, typed_state.checks.entries) << c.key;
      EXPECT_EQ(testing::RegisterCounts(loop_state), testing::RegisterCounts(typed_state)) << c.key;
      EXPECT_EQ(loop_state.CursorRow, typed_state.CursorRow) << c.key;
      EXPECT_EQ(loop_state.Typed.digits, typed_state.Typed.digits) << c.key;
    }
  }
}

TEST_F(StartUpTest, ExtendedKeysOutsideTheTableDoNothing) {
  Start();
  const std::string screen = Screen();
  std::vector<std::string> attrs;
  for (int r = 1; r <= 25; ++r) attrs.push_back(hw_.video.AttrRow(r));
  const State before = state;
  for (int code : {104, 0, 1, 58, 69, 70, 74, 76, 78, 84, 93, 98, 133, 255}) {
    HandleKey(platform::ExtendedKey(code));
  }
  EXPECT_EQ(Screen(), screen);
  for (int r = 1; r <= 25; ++r) EXPECT_EQ(hw_.video.AttrRow(r), attrs[r - 1]) << r;
  EXPECT_EQ(state.checks.entries, before.checks.entries);
  EXPECT_EQ(testing::RegisterCounts(), testing::RegisterCounts(before));
  EXPECT_EQ(state.CursorRow, before.CursorRow);
  EXPECT_EQ(state.CursorCol, before.CursorCol);
  EXPECT_EQ(state.PageTop, before.PageTop);
  EXPECT_EQ(state.CurrentMode, before.CurrentMode);
  EXPECT_EQ(state.Colours, before.Colours);
  EXPECT_EQ(Chirps(), 0);
}

// Both queued keys do nothing, so only the end of the input can stop the loop. The false result
// and the unset `QuitConfirmed` tell this ending from a confirmed quit.
TEST_F(StartUpTest, TheKeyLoopEndsWhenInputEnds) {
  Start();
  hw_.keys.Push(testing::ParseKeys("<Scan104><Scan104>"));
  EXPECT_FALSE(RunKeyLoop());
  EXPECT_EQ(hw_.keys.Pending(), 0u);
  EXPECT_FALSE(state.QuitConfirmed);
}

}  // namespace
}  // namespace radid
