// The colour settings: the four colour keys, the two presets of the colour window, what
// each key redraws, when the keys are ignored, and the settings file after quitting.

#include "settings/colours.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "platform/video_memory.h"
#include "support/invariants.h"
#include "support/scenario.h"

namespace radid {
namespace {

using testing::ReadFile;
using testing::WriteFile;

constexpr ColourSettings kMonochrome{.background = 7, .foreground = 0, .cursor = 3, .border = 11};
constexpr ColourSettings kLcd{.background = 0, .foreground = 8, .cursor = 3, .border = 3};

class ColoursTest : public testing::Scenario {
 protected:
  // Starts afresh on the files of the folder, with a settings line when one is given.
  void StartWith(const std::string& cfg) {
    ResetState();
    if (!cfg.empty()) WriteFile("Radid.cfg", cfg + "\r\n");
    Start();
  }
  std::string Attrs() const {
    std::string s;
    for (int r = 1; r <= 25; ++r) s += hw_.video.AttrRow(r) + "\n";
    return s;
  }
};

using Setting = std::int32_t ColourSettings::*;

TEST_F(ColoursTest, EachKeyStepsItsSettingAndWraps) {
  constexpr int kMax = 2147483647;
  const struct {
    const char* cfg;  // settings line at start, "" for none (the defaults 7,0,3,11)
    const char* key;
    Setting setting;
    std::vector<std::int32_t> values;  // after each press
  } cases[] = {
      {"", "<C-F4>", &ColourSettings::cursor, {4, 5, 6, 7, 0, 1, 2, 3}},
      {"", "<C-F1>", &ColourSettings::background, {6, 5, 4, 3, 2, 1, 0, 6}},
      {"",
       "<C-F2>",
       &ColourSettings::foreground,
       {14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0, 14}},
      {"", "<C-F3>", &ColourSettings::border, {12, 13, 14, 15, 1,  2,  3,  4,  5,  6,
                                               7,  8,  9,  10, 11, 12, 13, 14, 15, 1}},
      {"7,0,7,11", "<C-F4>", &ColourSettings::cursor, {0}},
      {"0,0,3,15", "<C-F1>", &ColourSettings::background, {6}},
      {"7,0,3,15", "<C-F3>", &ColourSettings::border, {1}},
      // Values an edited settings file can hold step the same way.
      {"9,0,3,11", "<C-F1>", &ColourSettings::background, {8, 7, 6}},
      {"7,0,12,11", "<C-F4>", &ColourSettings::cursor, {0, 1}},
      {"7,0,-2,11", "<C-F4>", &ColourSettings::cursor, {-1, 0, 1}},
      {"7,0,3,20", "<C-F3>", &ColourSettings::border, {1, 2}},
      {"7,40,3,11", "<C-F2>", &ColourSettings::foreground, {39, 38}},
      {"7,-3,3,11", "<C-F2>", &ColourSettings::foreground, {14}},
      {"-5,0,3,11", "<C-F1>", &ColourSettings::background, {6}},
      // The extremes draw and step without overflow.
      {"2147483647,2147483647,2147483647,2147483647",
       "<C-F1>",
       &ColourSettings::background,
       {kMax - 1}},
      {"2147483647,2147483647,2147483647,2147483647",
       "<C-F2>",
       &ColourSettings::foreground,
       {kMax - 1}},
      {"2147483647,2147483647,2147483647,2147483647", "<C-F3>", &ColourSettings::border, {1}},
      {"2147483647,2147483647,2147483647,2147483647", "<C-F4>", &ColourSettings::cursor, {0}},
      {"-2147483648,-2147483648,-2147483648,-2147483648",
       "<C-F1>",
       &ColourSettings::background,
       {6}},
      {"-2147483648,-2147483648,-2147483648,-2147483648",
       "<C-F2>",
       &ColourSettings::foreground,
       {14}},
      {"-2147483648,-2147483648,-2147483648,-2147483648",
       "<C-F3>",
       &ColourSettings::border,
       {-kMax}},
      {"-2147483648,-2147483648,-2147483648,-2147483648",
       "<C-F4>",
       &ColourSettings::cursor,
       {-kMax}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.cfg) + " " + c.key);
    StartWith(c.cfg);
    ColourSettings expected = state.Colours;
    for (std::size_t i = 0; i < c.values.size(); ++i) {
      Press(c.key);
      expected.*c.setting = c.values[i];
      ASSERT_EQ(state.Colours, expected) << "after press " << i + 1;
    }
  }
}

TEST_F(ColoursTest, BackgroundAndBorderRedrawTheWholeScreen) {
  WriteFile("Checks.dta", testing::NumberedChecks(3));
  StartWith("");
  const std::string text = Screen();
  Press("<C-F1><C-F3>");  // background 6, border 12
  EXPECT_EQ(Screen(), text);
  EXPECT_EQ(Attr(1, 16), platform::MakeAttribute(12, 6));   // top bar
  EXPECT_EQ(Attr(25, 40), platform::MakeAttribute(12, 6));  // bottom bar
  EXPECT_EQ(Attr(1, 1), platform::MakeAttribute(0, 0));     // the blank corner
  EXPECT_EQ(Attr(4, 25), platform::MakeAttribute(0, 6));    // a check amount
  EXPECT_EQ(Attr(12, 60), platform::MakeAttribute(0, 6));   // the working area
  EXPECT_TRUE(IsCursorAt(7, 25));
  EXPECT_EQ(Cell(7, 20), " 104");
  EXPECT_EQ(Chirps(), 0);
}

TEST_F(ColoursTest, ForegroundRedrawsOnlyTheRegisters) {
  WriteFile("Checks.dta", testing::NumberedChecks(3));
  WriteFile("Atm.dta", testing::AmountsFile(2));
  StartWith("");
  Press("<C-F2>");  // foreground 14
  EXPECT_EQ(Attr(4, 25), platform::MakeAttribute(14, 7));
  EXPECT_EQ(Attr(5, 56), platform::MakeAttribute(14, 7));
  EXPECT_EQ(Attr(3, 23), platform::MakeAttribute(14, 7));       // heading
  EXPECT_EQ(Attr(2, 28), platform::MakeAttribute(14 + 16, 7));  // page digit
  EXPECT_EQ(Attr(1, 1), platform::MakeAttribute(0, 0));         // the frame is not redrawn
  EXPECT_EQ(Attr(1, 16), platform::MakeAttribute(11, 7));
  EXPECT_TRUE(IsCursorAt(7, 25));
  EXPECT_EQ(Cell(7, 20), " 104");
}

TEST_F(ColoursTest, CursorKeyRepaintsOnlyTheCursorCell) {
  WriteFile("Checks.dta", testing::NumberedChecks(3));
  StartWith("");
  const std::string text = Screen();
  const std::string attrs = Attrs();
  Press("<C-F4>");  // cursor 4
  EXPECT_EQ(state.Colours.cursor, 4);
  EXPECT_EQ(Screen(), text);
  EXPECT_TRUE(IsCursorAt(7, 25));
  for (int col = 25; col < 34; ++col) {
    EXPECT_EQ(Attr(7, col), platform::MakeAttribute(16, 4));
    hw_.video.SetColour(16, 3);  // put the old cursor colours back to compare the rest
    hw_.video.Write(7, col, Text(7, col, 1));
  }
  EXPECT_EQ(Attrs(), attrs);
}

TEST_F(ColoursTest, WindowListsThePresetsAndTheKeys) {
  StartWith("");
  Press("<F8>");
  const char* lines[] = {
      "Monochrome . . . . . . . . <F1>  ",  "LCD  . . . . . . . . . . . <F2>  ",
      "Color                            ",  " Background  . . . . . Ctrl<F1>  ",
      " Foreground  . . . . . Ctrl<F2>  ",  " Border  . . . . . . . Ctrl<F3>  ",
      " Cursor  . . . . . . . Ctrl<F4>  ",  "                                 ",
      "<ESC> . . . . . . . . . return    ",
  };
  for (int i = 0; i < 9; ++i) {
    const std::string want = lines[i];
    EXPECT_EQ(Text(12 + i, 28, static_cast<int>(want.size())), want) << "line " << i;
    EXPECT_EQ(Attr(12 + i, 28), platform::MakeAttribute(0, 7));
  }
  EXPECT_EQ(state.CurrentMode, Mode::kColours);
  EXPECT_EQ(Col(), 0);
}

TEST_F(ColoursTest, PresetsInTheWindowThenTheKeysOwnWork) {
  WriteFile("Atm.dta", testing::AmountsFile(7));
  StartWith("");
  const std::string main_screen = Screen();
  Press("<F8><F2>");
  EXPECT_EQ(state.Colours, kLcd);
  EXPECT_EQ(state.CurrentMode, Mode::kAtmEntry);  // the ATM mode
  EXPECT_TRUE(IsCursorAt(11, 56));
  EXPECT_EQ(Attr(1, 16), platform::MakeAttribute(3, 0));
  EXPECT_EQ(Attr(4, 56), platform::MakeAttribute(8, 0));

  Press("<F8><F1>");
  EXPECT_EQ(state.Colours, kMonochrome);
  EXPECT_EQ(state.CurrentMode, Mode::kCheckEntry);
  EXPECT_TRUE(IsCursorAt(4, 25));
  EXPECT_EQ(Screen(), main_screen);  // the window is gone
  EXPECT_EQ(Chirps(), 0);
}

TEST_F(ColoursTest, ColourKeyTakesTheWindowDownAndTheModeStays) {
  StartWith("");
  Press("<F8><C-F1>");
  EXPECT_EQ(state.Colours.background, 6);
  EXPECT_EQ(state.CurrentMode, Mode::kColours);
  EXPECT_EQ(Col(), 0);
  EXPECT_EQ(Text(12, 28, 10), "          ");
  Press("<C-F4>");
  EXPECT_EQ(state.Colours.cursor, 4);
  EXPECT_EQ(Text(12, 28, 10), "          ");
  // Leaving with a mode key other than F1 or F2 keeps the stepped colours.
  Press("<F3>");
  EXPECT_EQ(state.Colours,
            (ColourSettings{.background = 6, .foreground = 0, .cursor = 4, .border = 11}));
  EXPECT_EQ(state.CurrentMode, Mode::kDepositEntry);
}

// A full redraw clears the screen in the colours current before the step, so the four
// cells of column 15 that the short side-menu texts leave unwritten (rows 15, 17, 18, 19)
// keep those colours while every written cell takes the new ones.
TEST_F(ColoursTest, FullRedrawClearsInTheColoursBeforeTheStep) {
  const struct {
    const char* cfg;
    const char* keys;
    int old_foreground, old_background;
  } cases[] = {
      {"", "<C-F1>", 0, 7},
      {"", "<F8><C-F1>", 0, 7},  // from the colour window
      {"", "<C-F1><C-F1>", 0, 6},
      {"", "<C-F3>", 0, 7},
      {"", "<F8><F2>", 0, 7},          // LCD over the defaults
      {"0,8,3,3", "<F8><F1>", 8, 0},   // Monochrome over LCD
      {"0,8,3,3", "<F8><Esc>", 8, 0},  // Esc in the window is F1: Monochrome again
      {"3,14,5,9", "<F1><C-F1>", 14, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.cfg) + " " + c.keys);
    WriteFile("Checks.dta", testing::ChecksFile(" 101", "      .00", {}));
    StartWith(c.cfg);
    Press(c.keys);
    const ColourSettings& now = state.Colours;
    for (int row : {15, 17, 18, 19}) {
      EXPECT_EQ(Attr(row, 15), platform::MakeAttribute(c.old_foreground, c.old_background))
          << "row " << row;
      EXPECT_EQ(Attr(row, 14), platform::MakeAttribute(now.border, now.background))
          << "row " << row;
    }
    for (int row : {14, 16, 20}) {
      EXPECT_EQ(Attr(row, 15), platform::MakeAttribute(now.border, now.background))
          << "row " << row;
    }
    EXPECT_EQ(Attr(12, 60), platform::MakeAttribute(now.foreground, now.background));
    EXPECT_EQ(Chirps(), 0);
  }
}

// An Insert waits for its amount while the colour step redraws: the checks it pushed past
// the count are drawn, and so is the proposed number below the last of them.
TEST_F(ColoursTest, RedrawWithAnInsertPendingShowsTheProposedNumber) {
  const struct {
    const char* keys;
    int row, col;  // the number cell of the next-check slot
  } cases[] = {
      {"<Up><Ins><C-F1>", 7, 20},
      {"<Up><Ins><C-F2>", 7, 20},
      {"<Up><Ins><C-F3>", 7, 20},
      {"<Up><Ins>5<Right><C-F1>", 7, 20},           // the opened check numbered, no amount yet
      {"<Up><Ins>5<Right><Up><Ins><C-F1>", 8, 20},  // two opened checks
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    WriteFile("Checks.dta", testing::ChecksFile(" 103", "      .00",
                                                {{" 101", "     1.00"}, {" 102", "     2.00"}}));
    StartWith("");
    Press(c.keys);
    EXPECT_EQ(Cell(c.row, c.col), " 103");
    EXPECT_EQ(Attr(c.row, c.col),
              platform::MakeAttribute(state.Colours.foreground, state.Colours.background));
    EXPECT_EQ(Text(c.row - 1, 20, 14), " 102      2.00");  // the pushed check
    EXPECT_EQ(testing::CheckInvariants(), "");
    EXPECT_EQ(testing::CheckCursorShown(), "");
  }
}

// A full redraw clears the screen; the proposed number below the last check comes back
// also when the cursor is not in a check amount column.
TEST_F(ColoursTest, RedrawShowsTheProposedNumberAgain) {
  const struct {
    int checks;
    const char* keys;
    int row, col;  // the slot's number cell
    const char* number;
  } cases[] = {
      {0, "<F8><C-F1>", 4, 20, " 100"},      {3, "<F8><C-F3>", 7, 20, " 104"},
      {3, "<F4><C-F1>", 7, 20, " 104"},      {3, "<F2><C-F3>", 7, 20, " 104"},
      {25, "<F4><C-F1>", 9, 39, " 126"},     {20, "<F6><C-F1>", 4, 39, " 121"},
      {45, "<F8><F4><C-F1>", 9, 20, " 146"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.checks) + " " + c.keys);
    WriteFile("Checks.dta", c.checks > 0 ? testing::NumberedChecks(c.checks) : "");
    StartWith("");
    Press(c.keys);
    EXPECT_EQ(Cell(c.row, c.col), c.number);
    EXPECT_EQ(Attr(c.row, c.col),
              platform::MakeAttribute(state.Colours.foreground, state.Colours.background));
  }
}

// Esc leaves the colour window as its last line says: back to the check register with the
// colours as they are, whether they were loaded, stepped in the window or chosen there.
TEST_F(ColoursTest, EscInTheColourWindowKeepsTheColours) {
  const struct {
    const char* settings;
    const char* keys;
    ColourSettings after;
  } cases[] = {
      {"1,14,5,9", "<F8><Esc>", {.background = 1, .foreground = 14, .cursor = 5, .border = 9}},
      {"0,8,3,3", "<F8><C-F2><Esc>", {.background = 0, .foreground = 7, .cursor = 3, .border = 3}},
      {"1,14,5,9", "<F8><F2><F8><Esc>", kLcd},
      {"7,0,3,11",
       "<F8><C-F3><C-F4><Esc>",
       {.background = 7, .foreground = 0, .cursor = 4, .border = 12}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.settings) + " " + c.keys);
    StartWith(c.settings);
    Press(c.keys);
    EXPECT_EQ(state.Colours, c.after);
    EXPECT_EQ(state.CurrentMode, Mode::kCheckEntry);
    EXPECT_FALSE(state.QuitConfirmed);
    EXPECT_EQ(Screen().find("QUIT"), std::string::npos);        // no confirmation asked
    EXPECT_EQ(Screen().find("Monochrome"), std::string::npos);  // the window is down
    EXPECT_TRUE(IsCursorAt(4, 25));
    EXPECT_EQ(Attr(4, 25), platform::MakeAttribute(c.after.foreground + 16, c.after.cursor));
    EXPECT_EQ(Chirps(), 0);
  }
}

// A user whose settings file holds their own colours opens F8, leaves with Esc and quits:
// the file keeps them.
TEST_F(ColoursTest, EscInTheColourWindowThenQuitSavesTheColoursAsTheyWere) {
  StartWith("1,14,5,9");
  Press("<F8><Esc><Esc>Y");
  ASSERT_TRUE(state.QuitConfirmed);
  EXPECT_EQ(testing::ReadFile("Radid.cfg"), "1,14,5,9\r\n");
}

TEST_F(ColoursTest, KeysAreIgnoredWhileOtherChargesOrSummaryIsOpen) {
  for (const char* window : {"<F7>", "<F9>"}) {
    for (const char* key : {"<C-F1>", "<C-F2>", "<C-F3>", "<C-F4>"}) {
      SCOPED_TRACE(std::string(window) + key);
      StartWith("");
      Press(window);
      const std::string text = Screen();
      const std::string attrs = Attrs();
      Press(key);
      EXPECT_EQ(state.Colours, kMonochrome);
      EXPECT_EQ(Screen(), text);
      EXPECT_EQ(Attrs(), attrs);
    }
  }
}

// The redraw after a colour change puts the cursor on the next-check slot of the last
// page (or on the last check in the mark and number columns) when it is in a check
// column: also from a page that is not the last one, and from a right-half column whose
// half holds no item. The page shown is always the page of PageTop.
TEST_F(ColoursTest, RedrawPlacesTheCursorOnTheLastPage) {
  const struct {
    int checks;
    const char* keys;  // to the position, then a colour key
    int page_top, row, col;
  } cases[] = {
      {3, "<F4><C-F1>", 0, 6, 18},                 // the last check's mark
      {3, "<Up><C-F1>", 0, 7, 25},                 // the slot's amount
      {100, "<PgDn><C-F1>", 80, 4, 44},            // from page 2 of 3
      {100, "<PgDn><PgDn><C-F2>", 80, 4, 44},      // from page 1
      {45, "<PgDn><C-F3>", 40, 9, 25},             // from page 1 of 2, left half
      {45, "<PgDn><Right><C-F1>", 40, 8, 25},      // right number: Enter goes on to the amount
      {45, "<F4><Right><C-F1>", 40, 8, 18},        // right mark column, half empty
      {45, "<F4><PgDn><Right><C-F1>", 40, 8, 18},  // page 1, right mark column
      {200, "<F4><PgDn><PgDn><C-F1>", 160, 23, 37},
      {200, "<PgUp><C-F2>", 160, 23, 44},
      {40, "<F4><C-F3>", 40, 4, 18},  // the last page is empty
      {0, "<F4><Right><C-F1>", 0, 4, 18},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.checks) + " " + c.keys);
    WriteFile("Checks.dta", c.checks > 0 ? testing::NumberedChecks(c.checks) : "");
    StartWith("");
    Press(c.keys);
    EXPECT_EQ(state.PageTop, c.page_top);
    EXPECT_EQ(Row(), c.row);
    EXPECT_EQ(Col(), c.col);
    EXPECT_EQ(testing::CheckInvariants(), "");
    EXPECT_EQ(testing::CheckCursorShown(), "");
    EXPECT_EQ(Text(2, 28, 1), std::to_string(state.PageTop / 40 + 1));
    const int k = state.PageTop;
    if (k < state.checks.count) {
      EXPECT_EQ(Cell(4, 20), state.checks.entries[static_cast<std::size_t>(k)].number.Text());
    }
  }
}

// When the placement moves the cursor on a screen that is not cleared first (the text
// colour), the cell it left is not left highlighted.
TEST_F(ColoursTest, TextColourLeavesNoSecondCursorCell) {
  for (const char* keys :
       {"<F4><Down><Down><C-F2>", "<F4><Right><Down><C-F2>", "<F4><Down><Down><C-F1>"}) {
    SCOPED_TRACE(keys);
    StartWith("");
    Press(keys);
    EXPECT_EQ(testing::CheckCursorShown(), "");
    EXPECT_TRUE(IsCursorAt(4, 18));
    EXPECT_FALSE(platform::AttrBlink(Attr(6, 18)));
    EXPECT_FALSE(platform::AttrBlink(Attr(5, 37)));
  }
}

// Colour keys mixed with every other key that moves the cursor or changes the mode, over
// registers of every size: after each key the state keeps its invariants and exactly one
// cursor cell is shown. Fixed seeds, so a failure repeats.
TEST_F(ColoursTest, RandomKeysKeepCursorAndPageInStep) {
  const std::vector<std::string> keys = {
      "<C-F1>", "<C-F2>",  "<C-F3>", "<C-F4>", "<C-F1>",  "<C-F2>", "<C-F3>", "<C-F4>",
      "<F1>",   "<F2>",    "<F3>",   "<F4>",   "<F5>",    "<F6>",   "<F7>",   "<F8>",
      "<F9>",   "<Up>",    "<Down>", "<Left>", "<Right>", "<PgUp>", "<PgDn>", "<Home>",
      "<End>",  "<Enter>", "1",      "5",      "Y",       "N",      "<BS>",   "<F10><Esc>"};
  for (unsigned seed = 1; seed <= 60; ++seed) {
    std::mt19937 random(seed);
    const int checks = static_cast<int>(random() % 201);
    const int atm = static_cast<int>(random() % 21);
    WriteFile("Checks.dta", testing::NumberedChecks(checks));
    WriteFile("Atm.dta", testing::AmountsFile(atm));
    StartWith("");
    std::string script;
    for (int i = 0; i < 80; ++i) {
      const std::string& key = keys[random() % keys.size()];
      script += key;
      Press(key.c_str());
      const std::string broken = testing::CheckInvariants() + testing::CheckCursorShown();
      if (!broken.empty()) {
        FAIL() << "seed " << seed << ", " << checks << " checks, " << atm << " ATM items, keys "
               << script << "\n"
               << broken;
      }
    }
  }
}

TEST_F(ColoursTest, NewColoursAreSavedOnQuitAndUsedAtTheNextStart) {
  StartWith("");
  Press("<C-F1><C-F3><C-F4><C-F2>");
  Press("<Esc>y");
  ASSERT_TRUE(state.QuitConfirmed);
  EXPECT_EQ(ReadFile("Radid.cfg"), "6,14,4,12\r\n");  // background, foreground, cursor, border

  StartWith("");
  EXPECT_EQ(state.Colours,
            (ColourSettings{.background = 6, .foreground = 14, .cursor = 4, .border = 12}));
  EXPECT_EQ(Attr(1, 16), platform::MakeAttribute(12, 6));
  EXPECT_EQ(Attr(3, 23), platform::MakeAttribute(14, 6));
  EXPECT_TRUE(IsCursorAt(4, 25));
}

}  // namespace
}  // namespace radid
