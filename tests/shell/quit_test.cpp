#include "shell/quit.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "platform/video_memory.h"
#include "shell/key_loop.h"
#include "store/files.h"
#include "store/state.h"
#include "support/faulty_calls.h"
#include "support/probe_keys.h"
#include "support/scenario.h"

namespace radid {
namespace {

using testing::ChecksFile;
using testing::Money;
using testing::ReadFile;
using testing::WriteFile;

// 38 characters long: centred in the 48 columns inside the box, it has 5 blanks on either side and
// starts at column 25.
const std::string kQuestion = "Are you sure you want to QUIT    (Y/N)";
const char* const kDataFiles[] = {"Checks.dta", "Atm.dta", "Dep.dta", "Radid.cfg"};

// Takes a snapshot of the four data files by content, for comparison before and after. A missing
// file and a folder of that name both become "(not a file)", so a snapshot also works where a test
// has put a folder in a file's place.
std::map<std::string, std::string> DataFiles() {
  std::map<std::string, std::string> files;
  for (const char* name : kDataFiles) {
    files[name] = std::filesystem::is_regular_file(name) ? ReadFile(name) : "(not a file)";
  }
  return files;
}

class Quit : public testing::Scenario {
 protected:
  // Three checks 101..103 and a previous balance of 100.00; the cursor starts on the
  // next-check slot at row 7.
  void StartWithChecks() {
    WriteFile("Checks.dta",
              ChecksFile(" 104", "   100.00",
                         {{" 101", Money(1000)}, {" 102", Money(2000)}, {" 103", Money(3000)}}));
    Start();
  }
  // The quit box, at its place or grown downward to show a longer message.
  bool BoxShown() const {
    const auto [top, bottom] = BoxRows();
    bool question = false;
    for (int r = 12; r < bottom; ++r) question = question || Text(r, 25, 38) == kQuestion;
    return question && top == 10 && bottom >= 14;
  }
  // The rows of the box's message, above its question (or the question about a change),
  // each trimmed; empty when no box is shown.
  std::vector<std::string> MessageRowList() const {
    auto trim = [](std::string t) {
      t.erase(0, t.find_first_not_of(' '));
      t.erase(t.find_last_not_of(' ') + 1);
      return t;
    };
    int question = 0;
    for (int r = 4; r <= 23 && question == 0; ++r) {
      const std::string q = Text(r, 25, 38);
      if (q == kQuestion || q == "Save over the change and QUIT    (Y/N)") question = r;
    }
    std::vector<std::string> rows;
    int r = question - 1;
    for (; r >= 4 && static_cast<unsigned char>(Text(r, 19, 1)[0]) != 220; --r) {
      rows.insert(rows.begin(), trim(Text(r, 20, 48)));
    }
    // Blank rows between the top of the box and the message are no part of it.
    while (!rows.empty() && rows.front().empty()) rows.erase(rows.begin());
    return question == 0 || r < 4 ? std::vector<std::string>{} : rows;
  }
  std::string MessageRows() const {
    std::string all;
    for (const std::string& row : MessageRowList()) all += (all.empty() ? "" : " ") + row;
    return all;
  }
  // The box's frame: its top and bottom rows, found from the question at row 12 down.
  std::pair<int, int> BoxRows() const {
    int top = 0, bottom = 0;
    for (int r = 4; r <= 23; ++r) {
      if (static_cast<unsigned char>(Text(r, 19, 1)[0]) == 220 && top == 0) top = r;
      if (static_cast<unsigned char>(Text(r, 68, 1)[0]) == 223) bottom = r;
    }
    return {top, bottom};
  }
  void PressAndLook(std::string_view keys, std::function<void()> look, std::string_view then) {
    testing::PressWithProbes(hw_, keys, {{std::move(look), std::string(then)}});
  }
};

TEST_F(Quit, NoClosesTheBoxAndPutsTheScreenBack) {
  for (const char* answer : {"n", "N"}) {
    StartWithChecks();
    const std::string screen = Screen(), colours = Colours();
    const auto files = DataFiles();
    bool shown = false;
    PressAndLook(
        "<Esc>", [&] { shown = BoxShown(); }, answer);
    EXPECT_TRUE(shown) << answer;
    EXPECT_FALSE(state.QuitConfirmed) << answer;
    EXPECT_EQ(Screen(), screen) << answer;
    EXPECT_EQ(Colours(), colours) << answer;
    EXPECT_TRUE(IsCursorAt(7, 25)) << answer;
    EXPECT_EQ(state.CurrentMode, Mode::kCheckEntry) << answer;
    EXPECT_EQ(Chirps(), 0) << answer;
    EXPECT_EQ(DataFiles(), files) << answer;
    ResetState();
  }
}

// The box over the main screen: its outline in the border colour on black with a black
// margin, the question in the normal colours, the rest of the inside blank.
TEST_F(Quit, BoxShowsTheQuestionInTheNormalColours) {
  StartWithChecks();
  // One string per box row, 10 to 14. Each covers columns 18 to 69: the frame's 50 columns and a
  // margin of one on each side, 52 in all.
  std::string rows[5], colours[5];
  PressAndLook(
      "<Esc>",
      [&] {
        for (int i = 0; i < 5; ++i) {
          rows[i] = Text(10 + i, 18, 52);
          for (int col = 18; col <= 69; ++col) colours[i] += static_cast<char>(Attr(10 + i, col));
        }
      },
      "N");
  // In the PC character set DC is the lower half block, DF the upper half and DB the full one, so
  // the frame's top and bottom edges are half a row thick.
  const std::string top = " " + std::string(50, '\xDC') + " ",
                    bottom = " " + std::string(50, '\xDF') + " ";
  const std::string side = " \xDB" + std::string(48, ' ') + "\xDB ";
  EXPECT_EQ(rows[0], top);
  EXPECT_EQ(rows[1], side);
  EXPECT_EQ(rows[2], " \xDB     " + kQuestion + "     \xDB ");
  EXPECT_EQ(rows[3], side);
  EXPECT_EQ(rows[4], bottom);
  const char frame = static_cast<char>(platform::MakeAttribute(11, 0));
  const char normal = static_cast<char>(platform::MakeAttribute(0, 7));
  for (int i = 0; i < 5; ++i) {
    for (int col = 18; col <= 69; ++col) {
      // The whole of rows 10 and 14 belongs to the outline, and in the rows between only the
      // margin and frame columns, 18, 19, 68 and 69. The question's cells fall on the other side
      // and must have the normal colours.
      const bool outline = col == 18 || col == 69 || i == 0 || i == 4 || col == 19 || col == 68;
      EXPECT_EQ(colours[i][static_cast<std::size_t>(col - 18)], outline ? frame : normal)
          << "row " << 10 + i << " col " << col;
    }
  }
}

TEST_F(Quit, OtherKeysChirpAndKeepTheBox) {
  StartWithChecks();
  const std::string screen = Screen();
  bool shown = false;
  int chirps = 0;
  PressAndLook(
      "<Esc><Enter>",
      [&] {
        shown = BoxShown();
        chirps = Chirps();
      },
      "N");
  EXPECT_TRUE(shown);
  EXPECT_EQ(chirps, 1);
  EXPECT_EQ(Chirps(), 1);
  EXPECT_EQ(Screen(), screen);

  ResetChirps();
  PressAndLook(
      "<Esc><Esc><F1><Down><Scan104>x1 ", [&] { shown = BoxShown(); }, "N");
  EXPECT_TRUE(shown);
  EXPECT_EQ(Chirps(), 7);
  EXPECT_EQ(Screen(), screen);
  EXPECT_EQ(state.CurrentMode, Mode::kCheckEntry);
}

TEST_F(Quit, YesWritesTheFilesAndClearsTheScreen) {
  for (const char* answer : {"y", "Y"}) {
    StartWithChecks();
    // F4 puts the cursor in the mark column at the first check, Down moves it to check 102, and
    // the first Y marks that one. The answer to the quit question comes only after Esc.
    Press(std::string_view(std::string("<F4><Down>Y<Esc>") + answer));
    ASSERT_TRUE(state.QuitConfirmed) << answer;
    for (int row = 1; row <= 25; ++row) {
      EXPECT_EQ(hw_.video.RowText(row), std::string(80, ' ')) << answer << " row " << row;
    }
    EXPECT_EQ(Attr(1, 1), platform::MakeAttribute(0, 7)) << answer;
    EXPECT_EQ(Attr(25, 80), platform::MakeAttribute(0, 7)) << answer;
    // The marked check for 20.00 has left the file and the previous balance has dropped from
    // 100.00 to 80.00. The next check number stays 104.
    EXPECT_EQ(ReadFile("Checks.dta"),
              ChecksFile(" 104", "    80.00", {{" 101", Money(1000)}, {" 103", Money(3000)}}))
        << answer;
    EXPECT_EQ(ReadFile("Radid.cfg"), "7,0,3,11\r\n") << answer;
    ResetState();
  }
}

TEST_F(Quit, ValueTypedIntoACellIsCommittedBeforeTheBoxOpens) {
  StartWithChecks();
  Press("1250<Esc>N");
  EXPECT_EQ(state.checks.count, 4);
  EXPECT_EQ(state.checks.entries[3].amount, Money(1250));
  Press("<Esc>Y");
  ASSERT_TRUE(state.QuitConfirmed);
  EXPECT_NE(ReadFile("Checks.dta").find("\" 104\",\"    12.50\"\r\n"), std::string::npos);
}

TEST_F(Quit, EscInAWindowActsAsF1) {
  for (const char* window : {"<F7>", "<F8>", "<F9>"}) {
    StartWithChecks();
    const std::string screen = Screen();
    const auto files = DataFiles();
    Press(window);
    ASSERT_NE(Screen(), screen) << window;
    Press("<Esc>");
    EXPECT_FALSE(state.QuitConfirmed) << window;
    EXPECT_EQ(state.CurrentMode, Mode::kCheckEntry) << window;
    EXPECT_EQ(Screen(), screen) << window;
    EXPECT_EQ(Row(), 7) << window;
    EXPECT_EQ(Col(), 25) << window;
    EXPECT_TRUE(IsCursorAt(7, 25)) << window;
    EXPECT_EQ(Chirps(), 0) << window;
    EXPECT_EQ(DataFiles(), files) << window;
    ResetState();
  }
}

TEST_F(Quit, StatementModesAskToo) {
  StartWithChecks();
  for (const char* mode : {"<F2>", "<F3>", "<F4>", "<F5>", "<F6>"}) {
    Press(mode);
    // Each mode has its own starting cell, so the place to come back to is read after the mode
    // key. The session goes on from one mode to the next without a new start.
    const int row = Row(), col = Col();
    bool shown = false;
    PressAndLook(
        "<Esc>", [&] { shown = BoxShown(); }, "N");
    EXPECT_TRUE(shown) << mode;
    EXPECT_TRUE(IsCursorAt(row, col)) << mode;
  }
}

TEST_F(Quit, InputEndingWhileTheBoxWaitsSavesNothing) {
  StartWithChecks();
  const std::string screen = Screen();
  const auto files = DataFiles();
  Press("<Esc>");  // the script ends while the box waits for its answer
  EXPECT_FALSE(state.QuitConfirmed);
  EXPECT_EQ(Screen(), screen);
  EXPECT_EQ(DataFiles(), files);
  EXPECT_FALSE(testing::FileExists("Checks.dta.bak"));
}

// A data file changed on disk by something else after the start: the confirmed quit names
// it and asks again; N writes nothing, Y saves over the change.
TEST_F(Quit, AFileChangedOnDiskIsNamedAndAskedAboutBeforeItIsSavedOver) {
  struct Change {
    const char* name;
    std::function<void()> make;
    const char* row11;
  };
  const Change changes[] = {
      {"appended to", [] { WriteFile("Atm.dta", testing::AmountsFile(3)); },
       "Atm.dta changed on disk after radid read it"},
      {"same size, another time",
       [] {
         const timespec times[2] = {{1, 0}, {1, 0}};
         ASSERT_EQ(utimensat(AT_FDCWD, "Radid.cfg", times, 0), 0);
       },
       "Radid.cfg changed on disk after radid read it"},
      {"replaced by a file of the same bytes",
       [] {
         const std::string bytes = ReadFile("Checks.dta");
         WriteFile("Checks.new", bytes);
         struct stat st {};
         ASSERT_EQ(::stat("Checks.dta", &st), 0);
         const timespec times[2] = {st.st_atim, st.st_mtim};
         ASSERT_EQ(utimensat(AT_FDCWD, "Checks.new", times, 0), 0);
         std::filesystem::rename("Checks.new", "Checks.dta");
       },
       "Checks.dta changed on disk after radid read it"},
      {"two files removed",
       [] {
         std::filesystem::remove("Atm.dta");
         std::filesystem::remove("Dep.dta");
       },
       "Atm.dta and Dep.dta changed on disk after radid read them"},
      {"every file changed, the longest message of its kind",
       [] {
         for (const char* name : {"Checks.dta", "Atm.dta", "Dep.dta", "Radid.cfg"}) {
           WriteFile(name, ReadFile(name) + "\r\n");
         }
       },
       "Checks.dta, Atm.dta, Dep.dta and Radid.cfg changed on disk after radid read them"},
  };
  for (const Change& c : changes) {
    for (const auto& e : std::filesystem::directory_iterator(".")) std::filesystem::remove(e);
    StartWithChecks();
    c.make();
    const auto files = DataFiles();
    std::string message;
    std::vector<std::string> rows;
    std::pair<int, int> box;
    PressAndLook(
        "<Esc>Y",
        [&] {
          message = MessageRows();
          box = BoxRows();
          for (int r = box.first + 1; r < box.second; ++r) rows.push_back(Text(r, 20, 48));
        },
        "N");
    EXPECT_EQ(message, c.row11) << c.name;
    ASSERT_GE(rows.size(), 2u) << c.name;
    EXPECT_NE(rows[rows.size() - 2].find("Save over the change and QUIT    (Y/N)"),
              std::string::npos)
        << c.name;
    EXPECT_NE(rows.back().find("N goes back, nothing written"), std::string::npos) << c.name;
    EXPECT_FALSE(state.QuitConfirmed) << c.name;
    EXPECT_EQ(DataFiles(), files) << c.name << ": N writes nothing";
    EXPECT_FALSE(testing::FileExists("Checks.dta.bak")) << c.name;
    // Asked again at the next quit; Y saves this session's registers over the change.
    Press("<Esc>YY");
    EXPECT_TRUE(state.QuitConfirmed) << c.name;
    EXPECT_EQ(ReadFile("Checks.dta"),
              ChecksFile(" 104", "   100.00",
                         {{" 101", Money(1000)}, {" 102", Money(2000)}, {" 103", Money(3000)}}))
        << c.name;
    EXPECT_EQ(ReadFile("Atm.dta"), "") << c.name;
    ResetState();
  }
}

// A file with lines its register had no room for, rewritten in place behind radid's back
// (`cmd > Atm.dta`: the same file, other bytes where those lines were): the box says so and
// what Y does with those lines, and Y writes them as radid loaded them, whole.
TEST_F(Quit, AFileRewrittenInPlaceSaysWhatYDoesWithTheLinesNotShown) {
  const std::string loaded = testing::AmountsFile(23);
  WriteFile("Atm.dta", loaded);
  StartWithChecks();
  ASSERT_EQ(state.UnshownLines[IndexOf(Register::kAtm)].items, 3u);
  {
    std::FILE* f = std::fopen("Atm.dta", "r+b");
    ASSERT_NE(f, nullptr);
    std::fputs("\"   1.00\"\r\n\"", f);  // a line, then a lone quote where the loaded ones were
    std::fclose(f);
  }
  ASSERT_EQ(::truncate("Atm.dta", static_cast<off_t>(loaded.size() / 2)), 0);
  std::string row11, row13;
  PressAndLook(
      "<Esc>Y",
      [&] {
        row11 = Text(11, 20, 48);
        row13 = Text(13, 20, 48);
      },
      "Y");
  EXPECT_NE(row11.find("Atm.dta changed in place after radid read it"), std::string::npos) << row11;
  EXPECT_NE(row13.find("Y saves its 3 lines not shown as loaded"), std::string::npos) << row13;
  ASSERT_TRUE(state.QuitConfirmed);
  EXPECT_EQ(ReadFile("Atm.dta"), loaded) << "the 20 shown and the 3 kept, as loaded";
}

// A failed save's message is the file, what failed and the system's reason, then what that
// means for the files, on rows of their own above the question, each within the box.
TEST_F(Quit, AFailedSaveSaysWhatFailedWhyAndWhatWasSavedWithinTheBox) {
  struct Failure {
    const char* call;
    int at;  // the call of that name that fails
    int error;
    std::vector<std::string> rows;
  };
  const Failure failures[] = {
      {"write",
       1,
       ENOSPC,
       {"Could not write Checks.dta: No space left on", "device", "- nothing was saved"}},
      {"write", 2, EFBIG, {"Could not write Radid.cfg: File too large", "- nothing was saved"}},
      {"link",
       1,
       EACCES,
       {"Could not write Checks.dta.bak: Permission", "denied", "- nothing was saved"}},
      {"rename",
       2,
       EIO,
       {"Could not rename Atm.dta: Input/output error",
        "- save unfinished; the next start completes it"}},
      {"rename",
       5,
       EIO,
       {"Could not rename Checks.dta.bak: Input/output", "error",
        "- save unfinished; the next start completes it"}},
      {"fsync",
       7,
       EIO,
       {"Could not sync the data folder: Input/output", "error", "- nothing was saved"}},
      {"fsync",
       8,
       EIO,
       {"Could not sync the data folder: Input/output", "error", "- saved, not yet safe on disk"}},
  };
  for (const Failure& f : failures) {
    for (const auto& e : std::filesystem::directory_iterator(".")) std::filesystem::remove(e);
    StartWithChecks();
    WriteFile("Checks.dta.bak", "");  // so that the fifth rename is Checks.dta.bak's
    const std::string screen = Screen();
    std::vector<std::string> rows;
    {
      testing::FaultyCalls calls(f.at, testing::FaultyCalls::Fault::kFail, f.error, f.call);
      PressAndLook(
          "<Esc>Y", [&] { rows = MessageRowList(); }, "N");
    }
    EXPECT_EQ(rows, f.rows) << f.call << " " << f.at;
    EXPECT_TRUE(IsCursorAt(Row(), Col())) << f.call;
    EXPECT_EQ(Screen(), screen) << f.call << " " << f.at
                                << ": N puts back every row the box covered";
    ResetState();
  }
}

// A save that fails after it changed files on disk puts the registers back, but not what
// the session knows of the files: the next Y saves again without asking whether to save
// over a change, which is radid's own.
TEST_F(Quit, AfterASaveUnfinishedTheNextYesSavesWithoutAskingAboutAChange) {
  StartWithChecks();
  WriteFile("Checks.dta.bak", "");  // so that the fifth rename is Checks.dta.bak's
  HandleKey("\x1b");
  {
    testing::FaultyCalls calls(5, testing::FaultyCalls::Fault::kFail, EIO, "rename");
    HandleKey("Y");
  }
  ASSERT_EQ(CurrentScreen(), Screen::kQuitConfirmation);
  ASSERT_EQ(MessageRowList(),
            (std::vector<std::string>{"Could not rename Checks.dta.bak: Input/output", "error",
                                      "- save unfinished; the next start completes it"}));
  HandleKey("Y");
  EXPECT_TRUE(state.QuitConfirmed) << "Y once more saves; no question about a change";
}

// The longest failure a save can report, naming a file of the longest name a data file can
// have (the file a data file's link points to) with the longest reason: the box grows to
// show all of it and gives every row back when it closes.
TEST_F(Quit, TheLongestFailureIsShownWhole) {
  std::string longest_reason;
  int longest_error = 0;
  for (int e = 1; e < 134; ++e) {
    const std::string reason = std::strerror(e);
    if (reason.rfind("Unknown error", 0) != 0 && reason.size() > longest_reason.size()) {
      longest_reason = reason;
      longest_error = e;
    }
  }
  // The save's temporary beside it, ".NAME.<16-digit token>.radid-new", must fit in a name.
  const std::size_t temp_extra = std::string("..0123456789abcdef.radid-new").size();
  const std::string target = std::string(NAME_MAX - temp_extra - 4, 'x') + ".dta";
  StartWithChecks();
  WriteFile(target, ReadFile("Atm.dta"));
  std::filesystem::remove("Atm.dta");
  std::filesystem::create_symlink(target, "Atm.dta");
  ForgetLoadedFiles();
  const std::string screen = Screen(), colours = Colours();
  std::string message;
  std::pair<int, int> box;
  bool question_below = false;
  {
    // The second rename is Atm.dta's, after the commit: the save is left unfinished.
    testing::FaultyCalls calls(2, testing::FaultyCalls::Fault::kFail, longest_error, "rename");
    PressAndLook(
        "<Esc>Y",
        [&] {
          message = MessageRows();
          box = BoxRows();
          question_below = Text(box.second - 1, 25, 38) == kQuestion;
        },
        "N");
  }
  // The name is wider than a row: it is broken where the row ends, so blanks aside.
  const auto squeezed = [](std::string t) {
    t.erase(std::remove(t.begin(), t.end(), ' '), t.end());
    return t;
  };
  EXPECT_EQ(squeezed(message), squeezed("Could not rename " + target + ": " + longest_reason +
                                        " - save unfinished; the next start completes it"));
  EXPECT_TRUE(question_below);
  EXPECT_GE(box.first, 4);
  EXPECT_LE(box.second, 23);
  EXPECT_GT(box.second - box.first, 4) << "the box grew";
  EXPECT_EQ(Screen(), screen);
  EXPECT_EQ(Colours(), colours);
}

// Saving that fails: the program goes on with its registers, says which file it could not
// write, and leaves every file as it was; once the cause is gone the next quit succeeds.
// Each case runs in a child process, since it may drop privileges or lower a limit.
struct SaveFailure {
  const char* name;
  const char* message;  // shown in the box, over the rows above and below the question
  // cause runs after the start and before the first quit; remedy runs while the failure is on the
  // screen, so that the next Y can succeed.
  std::function<void()> cause, remedy;
  // The cause changed a data file on disk, so the box first asks whether to save over it.
  bool changes_a_file = false;
};
// GoogleTest finds this by its name and uses it to print the parameter; without it a failing case
// would be shown as raw bytes.
void PrintTo(const SaveFailure& c, std::ostream* os) { *os << c.name; }

void ReadOnlyFolder() {
  const std::string dir = std::filesystem::current_path().string();
  if (geteuid() == 0) {
    // A read-only folder does not stop root: write as an ordinary user instead.
    const uid_t nobody = 65534;
    // The files change owner while the process is still root, since after setuid it could no
    // longer give them away. The distinct exit codes 10, 11 and 12 reach the parent as the child's
    // status and tell which step failed.
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
      if (chown(entry.path().c_str(), nobody, nobody) != 0) std::_Exit(10);
    }
    // The group has to change before the user: once the root user is given up, setgid would be
    // refused.
    if (chown(dir.c_str(), nobody, nobody) != 0 || setgid(nobody) != 0 || setuid(nobody) != 0) {
      std::_Exit(11);
    }
  }
  // Takes the write permission from the owner too. The owner may still change the mode, which is
  // how the remedy undoes it.
  if (chmod(dir.c_str(), 0555) != 0) std::_Exit(12);
}

const SaveFailure kSaveFailures[] = {
    {"DataFileIsAFolder", "Could not write Atm.dta: Is a directory - nothing was saved",
     [] {
       std::filesystem::remove("Atm.dta");
       std::filesystem::create_directory("Atm.dta");
     },
     [] { std::filesystem::remove("Atm.dta"); }, /*changes_a_file=*/true},
    // The previous generation of each file is kept beside it; that copy failing saves
    // nothing either.
    {"BackupIsAFolder", "Could not write Checks.dta.bak: Is a directory - nothing was saved",
     [] { std::filesystem::create_directory("Checks.dta.bak"); },
     [] { std::filesystem::remove("Checks.dta.bak"); }},
    {"ReadOnlyFolder", "Could not write Checks.dta: Permission denied - nothing was saved",
     ReadOnlyFolder, [] { chmod(std::filesystem::current_path().c_str(), 0755); }},
    {"DiskFull", "Could not write Checks.dta: File too large - nothing was saved",
     [] {
       // Without this, writing past the limit would end the process with SIGXFSZ. Ignored, the
       // signal turns into a write that fails with "File too large".
       std::signal(SIGXFSZ, SIG_IGN);
       rlimit limit{};
       getrlimit(RLIMIT_FSIZE, &limit);
       // Only the soft limit is lowered. The hard limit stays, so the remedy can raise the soft
       // one back up to it without privileges.
       limit.rlim_cur = 16;  // shorter than the checks file
       setrlimit(RLIMIT_FSIZE, &limit);
     },
     [] {
       rlimit limit{};
       getrlimit(RLIMIT_FSIZE, &limit);
       limit.rlim_cur = limit.rlim_max;
       setrlimit(RLIMIT_FSIZE, &limit);
     }},
};

class QuitSaveFailure : public Quit, public ::testing::WithParamInterface<SaveFailure> {
 protected:
  void Run(const SaveFailure& c) {
    StartWithChecks();
    c.cause();
    const auto files = DataFiles();
    const std::string message = c.message;

    // A first try, answered with N: back to the program with everything in memory.
    std::string row11;
    bool box = false;
    int chirps = 0;
    const std::string yes = c.changes_a_file ? "YY" : "Y";
    PressAndLook(
        "1250<Esc>" + yes,
        [&] {
          row11 = MessageRows();
          box = BoxShown();
          chirps = Chirps();
        },
        "N");
    EXPECT_EQ(row11, message);
    EXPECT_TRUE(box);
    EXPECT_EQ(chirps, c.changes_a_file ? 2 : 1) << "the question about the change, the failure";
    EXPECT_FALSE(state.QuitConfirmed);
    EXPECT_EQ(DataFiles(), files);
    for (const auto& entry : std::filesystem::directory_iterator(".")) {
      EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos)
          << "left behind: " << entry.path();
    }
    EXPECT_EQ(state.checks.count, 4);
    EXPECT_EQ(state.CurrentMode, Mode::kCheckEntry);
    EXPECT_TRUE(IsCursorAt(Row(), Col()));

    // A second try fails the same way; the cause is removed and Y, answered again in the
    // same box, writes the files.
    PressAndLook(
        "<Esc>" + yes,
        [&] {
          row11 = MessageRows();
          c.remedy();
        },
        "Y");
    EXPECT_EQ(row11, message);
    EXPECT_TRUE(state.QuitConfirmed);
    EXPECT_EQ(ReadFile("Checks.dta"), ChecksFile(" 105", "   100.00",
                                                 {{" 101", Money(1000)},
                                                  {" 102", Money(2000)},
                                                  {" 103", Money(3000)},
                                                  {" 104", Money(1250)}}));
    EXPECT_EQ(ReadFile("Atm.dta"), "");
    EXPECT_EQ(ReadFile("Radid.cfg"), "7,0,3,11\r\n");
  }
};

TEST_P(QuitSaveFailure, ProgramGoesOnAndFilesStayWhole) {
  // The child inherits the prepared scenario. Its changes of user, limits and signal handling end
  // with it and do not reach the tests that follow.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    Run(GetParam());
    // _Exit does not flush the standard streams, so failure messages still in the buffer would be
    // lost. It also skips destructors and the rest of the test run, which belong to the parent
    // alone.
    std::fflush(stdout);
    std::_Exit(HasFailure() ? 1 : 0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  // A child killed by a signal has no exit status to compare, so that is ruled out first.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the failures are reported above";
}

// The case names become part of the test names, so they may hold only letters, digits and
// underscores and must differ from each other.
INSTANTIATE_TEST_SUITE_P(Quit, QuitSaveFailure, ::testing::ValuesIn(kSaveFailures),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

}  // namespace
}  // namespace radid
