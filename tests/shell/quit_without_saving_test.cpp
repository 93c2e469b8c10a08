// Ctrl+C: "Quit WITHOUT saving (Y/N)" over whatever the user sees. N gives back that
// screen exactly, and its keys go on as before; Y ends the key loop with every file as it
// was. It works from the failed-save box too, which otherwise only a successful save or N
// leaves.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "shell/key_loop.h"
#include "shell/quit.h"
#include "shell/startup.h"
#include "store/state.h"
#include "support/key_names.h"
#include "support/scenario.h"

namespace radid {
namespace {

using testing::ChecksFile;
using testing::Money;
using testing::ReadFile;
using testing::WriteFile;

const std::string kQuestion = "Quit WITHOUT saving (Y/N)";
const platform::Key kCtrlCKey(1, kCtrlC);

std::map<std::string, std::string> DataFiles() {
  std::map<std::string, std::string> files;
  for (const auto& e : std::filesystem::directory_iterator(".")) {
    const std::string name = e.path().filename().string();
    files[name] = e.is_regular_file() ? ReadFile(name) : "(not a file)";
  }
  return files;
}

struct Where {
  const char* name;
  const char* keys;  // after the start (both start-up screens dismissed unless `version`)
  Screen screen;     // the screen these keys leave open
  bool version = false;
  bool atm_is_a_folder = false;  // so that the save fails
};

const Where kPlaces[] = {
    {"main screen, a digit typed", "9", Screen::kMain},
    {"the summary window", "<F9>", Screen::kMain},
    {"the quit box", "<Esc>", Screen::kQuitConfirmation},
    {"the failed-save box", "<Esc>y", Screen::kQuitConfirmation, false, true},
    {"the help viewer", "<F10><PgDn>", Screen::kHelp},
    {"the version screen", "", Screen::kVersion, true},
    {"the start-up notice", " ", Screen::kStartupNotice, true},
};

class QuitWithoutSaving : public testing::Scenario {
 protected:
  void StartAt(const Where& w) {
    ResetState();
    WriteFile("Checks.dta", ChecksFile(" 104", "   100.00", {{" 101", Money(1000)}}));
    WriteFile("Atm.dta", "\"    40.00\"\r\n");
    if (w.atm_is_a_folder) {
      std::filesystem::remove("Atm.dta");
      std::filesystem::create_directory("Atm.dta");
    }
    if (w.version) {
      hw_.keys.Clear();
      StartUp();
    } else {
      Start();
    }
    for (const platform::Key& k : testing::ParseKeys(w.keys)) HandleKey(k);
    ResetChirps();
  }
  bool BoxShown() const {
    return Text(12, 31, static_cast<int>(kQuestion.size())) == kQuestion &&
           static_cast<unsigned char>(Text(10, 19, 1)[0]) == 220 &&
           static_cast<unsigned char>(Text(14, 68, 1)[0]) == 223;
  }
};

TEST_F(QuitWithoutSaving, NoGivesBackTheScreenAndYesLeavesWithEveryFileAsItWas) {
  for (const Where& w : kPlaces) {
    StartAt(w);
    ASSERT_EQ(CurrentScreen(), w.screen) << w.name;
    const std::string screen = Screen(), colours = Colours(), typed = state.Typed.digits;
    const auto attribute = hw_.video.CurrentAttribute();
    const auto files = DataFiles();

    HandleKey(kCtrlCKey);
    EXPECT_TRUE(BoxShown()) << w.name << "\n" << Screen();
    HandleKey(platform::Key(1, 'x'));  // refused: the box stays
    HandleKey(platform::ExtendedKey(platform::scan::kF1));
    HandleKey(kCtrlCKey);
    EXPECT_EQ(Chirps(), 3) << w.name;
    EXPECT_TRUE(BoxShown()) << w.name;
    HandleKey(platform::Key(1, 'n'));
    EXPECT_EQ(CurrentScreen(), w.screen) << w.name;
    EXPECT_EQ(Screen(), screen) << w.name;
    EXPECT_EQ(Colours(), colours) << w.name;
    EXPECT_EQ(hw_.video.CurrentAttribute(), attribute) << w.name;
    EXPECT_EQ(state.Typed.digits, typed) << w.name;
    EXPECT_FALSE(state.QuitWithoutSaving) << w.name;

    HandleKey(kCtrlCKey);
    HandleKey(platform::Key(1, 'Y'));
    EXPECT_TRUE(state.QuitWithoutSaving) << w.name;
    EXPECT_FALSE(state.QuitConfirmed) << w.name;
    EXPECT_EQ(DataFiles(), files) << w.name;
    std::filesystem::remove("Atm.dta");
  }
}

// The keys after Y are never read: the loop has ended.
TEST_F(QuitWithoutSaving, TheKeyLoopEndsAtYes) {
  StartAt(kPlaces[0]);
  const auto files = DataFiles();
  Press("<C-c>y5000<Enter><Esc>y");
  EXPECT_TRUE(state.QuitWithoutSaving);
  EXPECT_EQ(hw_.keys.Pending(), 7u);
  EXPECT_EQ(DataFiles(), files);
}

// After N the screen under the box goes on where it was: the digit typed before Ctrl+C is
// still in the cell, and Esc Y then saves it.
TEST_F(QuitWithoutSaving, AfterNoTheUserGoesOnWhereTheyWere) {
  StartAt(kPlaces[0]);
  Press("<C-c>n0<Enter><Esc>y");
  EXPECT_TRUE(state.QuitConfirmed);
  EXPECT_NE(ReadFile("Checks.dta").find("\" 104\",\"      .90\""), std::string::npos)
      << ReadFile("Checks.dta");
}

// The input ending while the box waits closes it as N does, and writes nothing.
TEST_F(QuitWithoutSaving, InputEndingWhileTheBoxWaitsWritesNothing) {
  StartAt(kPlaces[2]);
  const auto files = DataFiles();
  HandleKey(kCtrlCKey);
  EndInput();
  EXPECT_FALSE(ModalScreenOpen());
  EXPECT_FALSE(state.QuitWithoutSaving);
  EXPECT_FALSE(state.QuitConfirmed);
  EXPECT_EQ(DataFiles(), files);
}

}  // namespace
}  // namespace radid
