// The help viewer: pages of RadidDoc.hlp, its keys, hostile help files, and the shipped
// manual itself.

#include "settings/help.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/video_memory.h"
#include "settings/manual_location.h"
#include "support/key_names.h"
#include "support/scenario.h"

namespace radid {
namespace {

using testing::FileExists;
using testing::ReadFile;
using testing::WriteFile;

const std::string kPrompt = "PgDn/Enter: next page  PgUp: back  Esc: return";

// A help file of lines "line 1" .. "line n", CR LF ended.
std::string NumberedLines(int n) {
  std::string s;
  for (int i = 1; i <= n; ++i) s += "line " + std::to_string(i) + "\r\n";
  return s;
}

class HelpTest : public testing::Scenario {
 protected:
  // Runs the viewer with a key script; it returns on Esc or when the script runs out,
  // leaving the last page drawn.
  void View(std::string_view script) {
    hw_.keys.Clear();
    hw_.keys.Push(testing::ParseKeys(script));
    OpenHelpViewer();
    while (HelpViewerKey(hw_.keys.WaitKey()).Stays()) {
    }
  }
  std::string Row(int row) const { return Trimmed(hw_.video.RowText(row)); }
  static std::string Trimmed(std::string s) {
    while (!s.empty() && (s.back() == ' ' || s.back() == '\0')) s.pop_back();
    return s;
  }
  // The file line shown on a row, "" for a blank row.
  std::string Shown(int row) const { return Trimmed(Text(row, 2, 79)); }
  void ExpectPageFrame(int page) const {
    EXPECT_EQ(Text(1, 1, 7), " page " + std::to_string(page));
    EXPECT_EQ(Text(1, 34, 11), "< H E L P >");
    EXPECT_EQ(Text(25, 80 - static_cast<int>(kPrompt.size()), static_cast<int>(kPrompt.size())),
              kPrompt);
  }
};

TEST_F(HelpTest, ThirtyLineFileFillsPageOneAndPartOfPageTwo) {
  WriteFile("RadidDoc.hlp", NumberedLines(30));
  View("");
  ExpectPageFrame(1);
  for (int row = 3; row <= 24; ++row) EXPECT_EQ(Shown(row), "line " + std::to_string(row - 2));
  EXPECT_EQ(Row(2), "");
  EXPECT_EQ(Screen().find("line 23"), std::string::npos);

  View("<PgDn>");
  ExpectPageFrame(2);
  for (int row = 3; row <= 8; ++row) EXPECT_EQ(Shown(row), "line " + std::to_string(row + 22));
  for (int row = 9; row <= 24; ++row) EXPECT_EQ(Shown(row), "") << "row " << row;

  for (const char* keys : {"<PgDn><PgDn>", "<PgDn><PgDn><PgDn>", "<PgUp>"}) {
    View(keys);
    for (int row = 2; row <= 24; ++row) EXPECT_EQ(Shown(row), "") << keys << " row " << row;
  }
}

TEST_F(HelpTest, PagingKeysStepAndWrapThroughFivePages) {
  WriteFile("RadidDoc.hlp", NumberedLines(120));
  const struct {
    const char* keys;
    int page;
  } cases[] = {
      {"", 1},
      {"<PgDn>", 2},
      {"<Enter>", 2},
      {"<PgDn><Enter><PgDn>", 4},
      {"<PgUp>", 5},
      {"<PgUp><PgUp>", 4},
      {"<PgDn><PgDn><PgDn><PgDn><PgDn>", 1},
      {"<PgUp><PgDn>", 1},
      {"<PgDn><PgDn><PgDn><PgDn><Enter>", 1},
      // Keys the viewer does not list leave the page as it is.
      {"<PgDn>x<F1><Down><Home><Ins><BS>7<C-F1>", 2},
  };
  for (const auto& c : cases) {
    View(c.keys);
    SCOPED_TRACE(c.keys);
    ExpectPageFrame(c.page);
    const int first = 24 * (c.page - 1) + 1;
    EXPECT_EQ(Shown(3), "line " + std::to_string(first));
    EXPECT_EQ(Shown(24), "line " + std::to_string(first + 21));
  }
}

TEST_F(HelpTest, EscLeavesAndTheKeysAfterItStayUnread) {
  WriteFile("RadidDoc.hlp", NumberedLines(60));
  View("<PgDn><Esc><PgDn>x");
  ExpectPageFrame(2);  // the last page stays on the screen
  EXPECT_EQ(hw_.keys.Pending(), 2u);
}

TEST_F(HelpTest, PageIsDrawnInTheUserColoursWithABlinkingPrompt) {
  state.Colours = {.background = 1, .foreground = 14, .cursor = 3, .border = 11};
  WriteFile("RadidDoc.hlp", NumberedLines(5));
  View("");
  const auto normal = platform::MakeAttribute(14, 1);
  const auto blinking = platform::MakeAttribute(14 + 16, 1);
  EXPECT_EQ(Attr(1, 2), normal);
  EXPECT_EQ(Attr(3, 2), normal);
  EXPECT_EQ(Attr(20, 70), normal);  // the cleared screen
  const int start = 80 - static_cast<int>(kPrompt.size());
  for (int col = start; col <= 79; ++col) EXPECT_EQ(Attr(25, col), blinking) << col;
  EXPECT_EQ(Attr(25, 80), normal);
  EXPECT_EQ(hw_.video.CurrentAttribute(), normal);
}

TEST_F(HelpTest, MissingFileIsCreatedEmptyAndShowsEmptyPages) {
  ASSERT_FALSE(FileExists("RadidDoc.hlp"));
  View("<PgUp>");
  EXPECT_TRUE(FileExists("RadidDoc.hlp"));
  EXPECT_EQ(ReadFile("RadidDoc.hlp"), "");
  ExpectPageFrame(5);
  for (int row = 2; row <= 24; ++row) EXPECT_EQ(Row(row), "") << row;
}

// Without a RadidDoc.hlp in the data folder the installed manual is shown where it is; the
// data folder gets no file.
class InstalledManualTest : public HelpTest {
 protected:
  InstalledManualTest() {
    std::filesystem::create_directories("elsewhere/share/radid");
    installed_ = std::filesystem::absolute("elsewhere/share/radid/RadidDoc.hlp").string();
  }
  ~InstalledManualTest() override { SetManualCandidates({}); }
  std::string installed_;
};

TEST_F(InstalledManualTest, ShownWhenTheDataFolderHasNoManual) {
  std::filesystem::create_directory("elsewhere/share/radid/folder.hlp");
  {
    std::ofstream out(installed_, std::ios::binary);
    out << NumberedLines(30);
  }
  SetManualCandidates({"/no/such/RadidDoc.hlp", installed_ + "/../folder.hlp", installed_});
  View("<PgDn>");
  ExpectPageFrame(2);
  EXPECT_EQ(Shown(3), "line 25");
  EXPECT_FALSE(FileExists("RadidDoc.hlp"));
}

TEST_F(InstalledManualTest, TheDataFoldersOwnManualComesFirst) {
  {
    std::ofstream out(installed_, std::ios::binary);
    out << "installed\r\n";
  }
  SetManualCandidates({installed_});
  WriteFile("RadidDoc.hlp", "own\r\n");
  View("");
  EXPECT_EQ(Shown(3), "own");
  // Even an empty one: the user's choice stands.
  WriteFile("RadidDoc.hlp", "");
  View("");
  EXPECT_EQ(Shown(3), "");
}

TEST_F(InstalledManualTest, NoManualAnywhereCreatesTheEmptyFileAsBefore) {
  SetManualCandidates({installed_});  // never written
  View("");
  ExpectPageFrame(1);
  EXPECT_TRUE(FileExists("RadidDoc.hlp"));
  EXPECT_EQ(ReadFile("RadidDoc.hlp"), "");
}

TEST_F(HelpTest, HelpFileThatIsAFolderShowsEmptyPages) {
  std::filesystem::create_directory("RadidDoc.hlp");
  View("<PgDn>");
  ExpectPageFrame(2);
  for (int row = 2; row <= 24; ++row) EXPECT_EQ(Row(row), "") << row;
}

// Whatever stands under the manual's name in the data folder, F10 opens at once and says
// in one line what it found instead of a file.
TEST_F(HelpTest, AFifoOrAFolderInsteadOfTheManualIsSaidInOneLine) {
  struct Case {
    void (*make)();
    const char* shown;
  };
  const Case cases[] = {
      {[] { ASSERT_EQ(::mkfifo("RadidDoc.hlp", 0600), 0); },
       "RadidDoc.hlp in the data folder is a FIFO; not read"},
      {[] { std::filesystem::create_directory("RadidDoc.hlp"); },
       "RadidDoc.hlp in the data folder is a folder; not read"},
  };
  for (const Case& c : cases) {
    std::filesystem::remove("RadidDoc.hlp");
    c.make();
    View("");
    EXPECT_EQ(Shown(3), c.shown);
    for (int row = 4; row <= 24; ++row) EXPECT_EQ(Row(row), "") << row;
  }
}

// A second user's link as the manual in a folder everyone may write to (sticky, as /tmp),
// leading to a file only this user may read: F10 does not follow it, and says so whole.
TEST_F(HelpTest, AnotherUsersLinkAsTheManualIsNotFollowed) {
  if (::geteuid() != 0) GTEST_SKIP() << "planting as another user needs root";
  WriteFile("private", "only mine");
  ASSERT_EQ(::chmod("private", 0600), 0);
  ASSERT_EQ(::chmod(".", 01777), 0);
  const pid_t child = ::fork();
  if (child == 0) {
    const int here = ::open(".", O_RDONLY | O_DIRECTORY);
    if (here < 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(3);
    ::_exit(::symlinkat("private", here, "RadidDoc.hlp") == 0 ? 0 : 4);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  View("");
  EXPECT_EQ(Shown(3),
            "RadidDoc.hlp is a link owned by another user in a folder others can write to;");
  EXPECT_EQ(Shown(4), "not followed");
  for (int row = 5; row <= 24; ++row) EXPECT_EQ(Row(row), "") << row;
  EXPECT_EQ(ReadFile("private"), "only mine");
}

TEST_F(HelpTest, FileIsReadAfreshAtEveryCall) {
  WriteFile("RadidDoc.hlp", "first\r\n");
  View("");
  WriteFile("RadidDoc.hlp", "second\r\n");
  View("");
  EXPECT_EQ(Shown(3), "second");
}

TEST_F(HelpTest, LineEndsAreNotShown) {
  // CR LF, a bare LF, a CR inside a line, and a last line without an end.
  WriteFile("RadidDoc.hlp", "one\r\ntwo\nth\rree\r\n\r\nlast");
  View("");
  EXPECT_EQ(Text(3, 2, 4), "one ");
  EXPECT_EQ(Text(4, 2, 4), "two ");
  EXPECT_EQ(Text(5, 2, 6), "th\rree");
  EXPECT_EQ(Shown(6), "");
  EXPECT_EQ(Text(7, 2, 5), "last ");
}

TEST_F(HelpTest, LongLineIsCutAtTheRightEdge) {
  std::string longest;
  for (int i = 0; i < 300; ++i) longest += static_cast<char>('A' + i % 26);
  WriteFile("RadidDoc.hlp", "x\r\n" + longest + "\r\nnext\r\n");
  View("");
  EXPECT_EQ(Text(4, 2, 79), longest.substr(0, 79));
  EXPECT_EQ(Text(4, 1, 1), " ");
  EXPECT_EQ(Text(5, 1, 6), " next ");  // nothing wrapped onto the next row
  EXPECT_EQ(Row(6), "");
}

TEST_F(HelpTest, FileLongerThanTheLineStoreIsCutAfterLine136) {
  WriteFile("RadidDoc.hlp", NumberedLines(2000) + std::string(1 << 20, 'z'));
  View("<PgUp>");  // page 5: lines 97..118
  ExpectPageFrame(5);
  EXPECT_EQ(Shown(3), "line 97");
  EXPECT_EQ(Shown(24), "line 118");
  EXPECT_EQ(Screen().find("line 121"), std::string::npos);
}

// The viewer reads no more than its pages can use: a help file of a gigabyte with no line
// break (sparse, so it costs no disk) shows its first line cut at the edge, and what
// stands after the gigabyte is never reached.
TEST_F(HelpTest, AGigabyteWithoutLineBreaksIsReadOnlyAsFarAsThePagesGo) {
  constexpr off_t kGigabyte = off_t{1} << 30;
  WriteFile("RadidDoc.hlp", "first");
  ASSERT_EQ(::truncate("RadidDoc.hlp", kGigabyte), 0);
  {
    std::ofstream out("RadidDoc.hlp", std::ios::binary | std::ios::app);
    out << "\nbeyond\n";
  }
  View("");
  EXPECT_EQ(Text(3, 2, 5), "first");
  EXPECT_EQ(Screen().find("beyond"), std::string::npos);
  View("<PgDn>");
  EXPECT_EQ(Screen().find("beyond"), std::string::npos);
}

// Lines 23 and 24 of a page have no row: text there is not drawn anywhere, and row 25 holds
// nothing but the prompt.
TEST_F(HelpTest, TextOnLines23And24OfAPageHasNoRow) {
  const struct {
    int line;          // the file line that holds text
    const char* keys;  // the page it falls on
  } cases[] = {{23, ""}, {24, ""}, {48, "<PgDn>"}, {120, "<PgUp>"}};
  for (const auto& c : cases) {
    std::string file;
    for (int i = 1; i <= 120; ++i) file += (i == c.line ? "hidden" : "") + std::string("\r\n");
    WriteFile("RadidDoc.hlp", file);
    View(c.keys);
    SCOPED_TRACE(std::to_string(c.line) + c.keys);
    EXPECT_EQ(Screen().find("hidden"), std::string::npos);
    const std::string prompt = "PgDn/Enter: next page  PgUp: back  Esc: return";
    EXPECT_EQ(Text(25, 1, 80), std::string(79 - prompt.size(), ' ') + prompt + " ");
  }
}

// Through the dispatcher: F10 shows the manual (creating the missing file), and after Esc
// the main screen is drawn again with the proposed number of the next check.
TEST_F(HelpTest, F10ReturnsToTheRedrawnMainScreen) {
  WriteFile("Checks.dta", testing::NumberedChecks(45));
  Start();
  ASSERT_EQ(Cell(9, 20), " 146");
  ASSERT_FALSE(FileExists("RadidDoc.hlp"));
  const std::string before = Screen();
  Press("<F10><PgDn><PgDn><Esc>");
  EXPECT_TRUE(FileExists("RadidDoc.hlp"));
  EXPECT_EQ(hw_.keys.Pending(), 0u);
  EXPECT_EQ(Screen(), before);
  EXPECT_EQ(Cell(9, 20), " 146");
  EXPECT_TRUE(IsCursorAt(9, 25));
  EXPECT_EQ(state.CurrentMode, Mode::kCheckEntry);
  EXPECT_EQ(Chirps(), 0);
}

// The shipped manual: at most five pages of 24 lines, lines 23 and 24 of every page left
// empty (there is no row for them), lines of at most 78 printable ASCII characters, CR LF.
TEST(ShippedManual, FitsTheViewer) {
  const std::string text = ReadFile(std::string(RADID_SOURCE_DIR) + "/docs/RadidDoc.hlp");
  ASSERT_FALSE(text.empty());
  ASSERT_EQ(text.substr(text.size() - 2), "\r\n");
  std::vector<std::string> lines;
  std::size_t pos = 0;
  while (pos < text.size()) {
    const std::size_t end = text.find("\r\n", pos);
    ASSERT_NE(end, std::string::npos) << "line " << lines.size() + 1 << " has no CR LF";
    lines.push_back(text.substr(pos, end - pos));
    pos = end + 2;
  }
  EXPECT_LE(lines.size(), 120u);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string& l = lines[i];
    const int n = static_cast<int>(i) + 1;
    EXPECT_LE(l.size(), 78u) << "line " << n;
    for (char c : l) EXPECT_TRUE(c >= 32 && c < 127) << "line " << n;
    if (n % 24 == 23 || n % 24 == 0) {
      EXPECT_EQ(l, "") << "line " << n;
    }
  }
}

TEST(ShippedManual, NamesEveryKeyAndFile) {
  const std::string text = ReadFile(std::string(RADID_SOURCE_DIR) + "/docs/RadidDoc.hlp");
  for (const char* word :
       {"F1",      "F2",        "F3",      "F4",           "F5",         "F6",
        "F7",      "F8",        "F9",      "F10",          "F11",        "Ctrl+F1",
        "Ctrl+F2", "Ctrl+F3",   "Ctrl+F4", "Esc",          "Enter",      "Backspace",
        "Ins",     "Del",       "PgUp",    "PgDn",         "Home",       "End",
        "Arrows",  "Y ",        "N ",      "0 to 9",       "Checks.dta", "Atm.dta",
        "Dep.dta", "Radid.cfg", ".bak",    "RadidDoc.hlp", "Monochrome", "LCD"}) {
    EXPECT_NE(text.find(word), std::string::npos) << word;
  }
}

}  // namespace
}  // namespace radid
