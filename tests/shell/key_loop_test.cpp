// The one key loop: every screen takes its keys through HandleKey, and the end of the
// input closes whatever modal screen is open.

#include "shell/key_loop.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "screen/startup_screens.h"
#include "settings/help.h"
#include "shell/quit.h"
#include "shell/startup.h"
#include "support/scenario.h"

namespace radid {
namespace {

using testing::WriteFile;

// Drives the program's screens one key at a time and checks which screen is current after each
// step. Keys go straight to HandleKey, so a test can stop with a modal screen open, look at it,
// and then go on or call EndInput. The table test splits that path in two, calling a screen's key
// function by itself and then passing its answer to FollowAnswer. The last test instead queues
// keys on the hardware and lets RunKeyLoop read them. What is drawn and the shared state come from
// the Scenario fixture.
class KeyLoop : public testing::Scenario {
 protected:
  // Names in angle brackets become one key and other characters stand for themselves, so
  // "<F10>x<Down>" is three HandleKey calls. The end of the script is not the end of the input: a
  // box it opened is still open on return.
  void Hand(std::string_view script) {
    for (const platform::Key& key : testing::ParseKeys(script)) HandleKey(key);
  }
};

TEST_F(KeyLoop, StepsThroughTheStartUpScreensOneKeyEach) {
  StartUp();
  EXPECT_EQ(CurrentScreen(), Screen::kVersion);
  EXPECT_EQ(Text(23, 4, 12), "Version 1.01");
  HandleKey("x");
  EXPECT_EQ(CurrentScreen(), Screen::kStartupNotice);
  EXPECT_EQ(Text(24, 55, 25), "Press any key to continue");
  // F10 opens help on the main screen, but here it only dismisses the notice like any other key.
  HandleKey(platform::ExtendedKey(platform::scan::kF10));
  EXPECT_EQ(CurrentScreen(), Screen::kMain);
  EXPECT_EQ(Text(4, 1, 15), " ESC> Quit     ");
  ExpectCursor(4, 25);
}

TEST_F(KeyLoop, TheQuitConfirmationAndTheHelpViewerTakeEveryKeyUntilTheyClose) {
  WriteFile("RadidDoc.hlp", "first page\r\n");
  Open(3);
  const std::string main_screen = Screen();

  Hand("<Esc>");
  EXPECT_EQ(CurrentScreen(), Screen::kQuitConfirmation);
  Hand("<F10>x<Down>");  // refused: the box stays
  EXPECT_EQ(CurrentScreen(), Screen::kQuitConfirmation);
  // One chirp for each of the three refused keys; the Esc that opened the box added none.
  EXPECT_EQ(Chirps(), 3);
  Hand("n");
  EXPECT_EQ(CurrentScreen(), Screen::kMain);
  EXPECT_EQ(Screen(), main_screen);

  Hand("<F10>");
  EXPECT_EQ(CurrentScreen(), Screen::kHelp);
  EXPECT_EQ(Text(3, 2, 10), "first page");
  Hand("<PgDn><Esc>");
  EXPECT_EQ(CurrentScreen(), Screen::kMain);
  EXPECT_EQ(Screen(), main_screen);
  // The cursor is checked apart from the text, since closing the viewer must restore both.
  ExpectCursor(7, 25);
}

TEST_F(KeyLoop, TheEndOfTheInputClosesTheOpenScreenWithoutSaving) {
  struct Case {
    const char* name;
    const char* keys;  // from the main screen
  } cases[] = {{"quit confirmation", "<Esc>"}, {"help viewer", "<F10><PgDn>"}};
  for (const Case& c : cases) {
    // Reopened for each case, so the screen to compare with is taken before that case's keys.
    Open(3);
    const std::string main_screen = Screen();
    Hand(c.keys);
    // Without this check, keys that opened nothing would pass the comparisons below.
    EXPECT_TRUE(ModalScreenOpen()) << c.name;
    EndInput();
    EXPECT_EQ(CurrentScreen(), Screen::kMain) << c.name;
    EXPECT_EQ(Screen(), main_screen) << c.name;
    EXPECT_FALSE(state.QuitConfirmed) << c.name;
    // A save keeps the previous file as a .bak beside it, so its absence shows that nothing was
    // saved.
    EXPECT_FALSE(testing::FileExists("Checks.dta.bak")) << c.name;
  }
}

TEST_F(KeyLoop, TheStartUpScreensGiveWayToTheMainScreenWhenTheInputEnds) {
  StartUp();
  // No key was pressed, so a single end of input has to pass both start-up screens.
  EndInput();
  EXPECT_EQ(CurrentScreen(), Screen::kMain);
  EXPECT_EQ(Text(4, 1, 15), " ESC> Quit     ");
}

// Each screen's key function changes the state and answers what comes next; the screen
// shown and the end of the program change only when the key loop follows the answer.
TEST_F(KeyLoop, EveryKeyFunctionAnswersWhatComesNextAndTheKeyLoopFollowsIt) {
  using Next = ScreenAnswer::Next;
  const auto main = [](const platform::Key& key) { return MainScreenKey(key); };
  struct Case {
    const char* name;
    bool version_screen;  // the start-up left on the version screen, else on the registers
    const char* keys;     // through the key loop first
    // Qualified because the Screen() function hides the type's plain name here; Screen::kMain
    // still works, as lookup before :: ignores functions.
    radid::Screen open;   // the screen they leave open
    std::function<ScreenAnswer(const platform::Key&)> key_function;
    platform::Key key;
    ScreenAnswer answer;
    radid::Screen after;  // once the key loop followed the answer
  };
  const platform::Key esc = "\x1b";
  // A window opened by F7 still counts as kMain, so Esc there answers Stay. Ctrl+C over help opens
  // its question on top, and N returns to kHelp, not to kMain.
  const Case cases[] = {
      {"version screen", true, "", Screen::kVersion, VersionScreenKey, "x",
       ScreenAnswer::Open(Screen::kStartupNotice), Screen::kStartupNotice},
      {"start-up notice", true, "x", Screen::kStartupNotice, StartupNoticeKey, "x",
       ScreenAnswer::Close(), Screen::kMain},
      {"a typed digit", false, "", Screen::kMain, main, "5", ScreenAnswer::Stay(), Screen::kMain},
      {"Esc", false, "", Screen::kMain, main, esc, ScreenAnswer::Open(Screen::kQuitConfirmation),
       Screen::kQuitConfirmation},
      {"Esc in a window", false, "<F7>", Screen::kMain, main, esc, ScreenAnswer::Stay(),
       Screen::kMain},
      {"F10", false, "", Screen::kMain, main, platform::ExtendedKey(platform::scan::kF10),
       ScreenAnswer::Open(Screen::kHelp), Screen::kHelp},
      {"a refused answer", false, "<Esc>", Screen::kQuitConfirmation, QuitConfirmationKey, "x",
       ScreenAnswer::Stay(), Screen::kQuitConfirmation},
      {"N", false, "<Esc>", Screen::kQuitConfirmation, QuitConfirmationKey, "n",
       ScreenAnswer::Close(), Screen::kMain},
      {"Y", false, "<Esc>", Screen::kQuitConfirmation, QuitConfirmationKey, "y",
       ScreenAnswer::QuitAfterSaving(), Screen::kMain},
      {"Ctrl+C and N", false, "<F10>\x03", Screen::kQuitWithoutSaving, QuitWithoutSavingKey, "n",
       ScreenAnswer::Close(), Screen::kHelp},
      {"Ctrl+C and Y", false, "\x03", Screen::kQuitWithoutSaving, QuitWithoutSavingKey, "y",
       ScreenAnswer::QuitWithoutSaving(), Screen::kMain},
      {"PgDn in the help viewer", false, "<F10>", Screen::kHelp, HelpViewerKey,
       platform::ExtendedKey(platform::scan::kPgDn), ScreenAnswer::Stay(), Screen::kHelp},
      {"Esc in the help viewer", false, "<F10>", Screen::kHelp, HelpViewerKey, esc,
       ScreenAnswer::CloseAndRedraw(), Screen::kMain},
  };
  for (const Case& c : cases) {
    // The Y cases leave a quit flag set, and the next case expects both to be clear.
    ResetState();
    if (c.version_screen) {
      StartUp();
    } else {
      Open(3);
    }
    Hand(c.keys);
    // Fatal, because a key function called on the wrong screen would prove nothing.
    ASSERT_EQ(CurrentScreen(), c.open) << c.name;
    // Called directly, not through HandleKey, so the answer can be examined before anything
    // follows it.
    const ScreenAnswer answer = c.key_function(c.key);
    EXPECT_EQ(answer, c.answer) << c.name;
    EXPECT_EQ(CurrentScreen(), c.open) << c.name << ": the key function leaves the screen shown";
    EXPECT_FALSE(state.QuitConfirmed || state.QuitWithoutSaving) << c.name;
    FollowAnswer(answer);
    EXPECT_EQ(CurrentScreen(), c.after) << c.name;
    // Both flags are compared in every case: after Y in the quit box QuitConfirmed must be true
    // and QuitWithoutSaving false, and after Stay or Close both must be false.
    EXPECT_EQ(state.QuitConfirmed, answer.next == Next::kQuitAfterSaving) << c.name;
    EXPECT_EQ(state.QuitWithoutSaving, answer.next == Next::kQuitWithoutSaving) << c.name;
  }
}

TEST_F(KeyLoop, RunsUntilTheConfirmedQuit) {
  Open(3);
  hw_.keys.Push(testing::ParseKeys("<Esc>yleft over"));
  EXPECT_TRUE(RunKeyLoop());
  EXPECT_TRUE(state.QuitConfirmed);
  // "left over" is nine characters counting the space; Esc and y were the only keys read.
  EXPECT_EQ(hw_.keys.Pending(), 9u) << "the keys after the quit stay unread";
}

}  // namespace
}  // namespace radid
