// The one key loop: every screen takes its keys through HandleKey, and the end of the
// input closes whatever modal screen is open.

#include "shell/key_loop.h"

#include <gtest/gtest.h>

#include <string>

#include "shell/startup.h"
#include "support/scenario.h"

namespace radid {
namespace {

using testing::WriteFile;

class KeyLoop : public testing::Scenario {
 protected:
  // Gives the keys straight to HandleKey, with no queue and no loop, so a test can look at the
  // screen between two keys.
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
  // On the main screen F10 opens the help viewer; here it counts as any key and only moves on.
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
  // One chirp for each refused key: F10, x and Down.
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
  // Three checks fill rows 4 to 6, so the cursor is back on the next-check slot in row 7.
  ExpectCursor(7, 25);
}

TEST_F(KeyLoop, TheEndOfTheInputClosesTheOpenScreenWithoutSaving) {
  struct Case {
    const char* name;
    const char* keys;  // from the main screen
  } cases[] = {{"quit confirmation", "<Esc>"}, {"help viewer", "<F10><PgDn>"}};
  for (const Case& c : cases) {
    Open(3);
    const std::string main_screen = Screen();
    Hand(c.keys);
    EXPECT_TRUE(ModalScreenOpen()) << c.name;
    EndInput();
    EXPECT_EQ(CurrentScreen(), Screen::kMain) << c.name;
    EXPECT_EQ(Screen(), main_screen) << c.name;
    EXPECT_FALSE(state.QuitConfirmed) << c.name;
    // A save keeps the previous file as a .bak, so its absence shows that no save took place.
    EXPECT_FALSE(testing::FileExists("Checks.dta.bak")) << c.name;
  }
}

TEST_F(KeyLoop, TheStartUpScreensGiveWayToTheMainScreenWhenTheInputEnds) {
  StartUp();
  // One call has to get past both the version screen and the notice.
  EndInput();
  EXPECT_EQ(CurrentScreen(), Screen::kMain);
  EXPECT_EQ(Text(4, 1, 15), " ESC> Quit     ");
}

TEST_F(KeyLoop, RunsUntilTheConfirmedQuit) {
  Open(3);
  // The y confirms the quit, and the nine characters of "left over", the space included, must
  // remain in the queue.
  hw_.keys.Push(testing::ParseKeys("<Esc>yleft over"));
  EXPECT_TRUE(RunKeyLoop());
  EXPECT_TRUE(state.QuitConfirmed);
  EXPECT_EQ(hw_.keys.Pending(), 9u) << "the keys after the quit stay unread";
}

}  // namespace
}  // namespace radid
