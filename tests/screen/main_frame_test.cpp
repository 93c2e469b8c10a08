/*
 * Draws the main screen into an in-memory display and compares its 25 rows of 80 columns,
 * characters and colours apart. The fixture sets the colours in the global state and covers the
 * screen with X in a foreign colour pair, so a cell that the drawing misses shows up. Later tests
 * draw a second time, with another border colour, over leftovers or cleared in another pair, and
 * compare the result with a copy of the first screen. Every test runs once for each colour setting
 * listed at the end.
 */
#include "screen/main_frame.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/headless.h"
#include "platform/video_memory.h"
#include "store/state.h"

namespace radid {
namespace {

using platform::MakeAttribute;

std::string Chars(int n, char c) { return std::string(static_cast<std::size_t>(n), c); }

// Sixteen characters, the full width of the menu with its right edge. The filler below has
// fifteen, so its rows add the edge themselves.
const std::string kSeparator = " " + Chars(14, '\xDF') + "\xDD";
const std::string kFiller = " " + Chars(14, '\xB1');

// The side menu of rows 3..24 as the user sees it in columns 1..16.
const std::vector<std::string> kMenu = {Chars(15, ' ') + "\xDD",
                                        " ESC> Quit     \xDD",
                                        kSeparator,
                                        " Checkbook     \xDD",
                                        "  F1> Check    \xDD",
                                        "  F2> ATM      \xDD",
                                        "  F3> Deposit  \xDD",
                                        kSeparator,
                                        " Statement     \xDD",
                                        "  F4> Check    \xDD",
                                        "  F5> ATM      \xDD",
                                        "  F6> Deposit  \xDD",
                                        "  F7> Other    \xDD",
                                        kSeparator,
                                        "  F8> Color    \xDD",
                                        "  F9> Summary  \xDD",
                                        "  F10> Help    \xDD",
                                        kFiller + "\xDD",
                                        kFiller + "\xDD",
                                        kFiller + "\xDD",
                                        kFiller + "\xDD",
                                        kFiller + "\xDD"};

class MainFrame : public ::testing::TestWithParam<ColourSettings> {
 protected:
  MainFrame() {
    ResetState();
    // Set after the reset, which would otherwise undo it.
    state.Colours = GetParam();
    // The pair 13 on 5 belongs to none of the roles tested, so leftover X cells differ in colour
    // as well as in character.
    hw_.video.SetColour(13, 5);
    for (int r = 1; r <= 25; ++r) hw_.video.Write(r, 1, Chars(80, 'X'));
  }
  // The state outlives the fixture, so the colours are reset for whichever test runs next.
  ~MainFrame() override { ResetState(); }

  // Computed from the state at each call: once a test changes a colour, the result changes with
  // it.
  std::uint8_t Normal() const {
    return MakeAttribute(state.Colours.foreground, state.Colours.background);
  }
  std::uint8_t Border() const {
    return MakeAttribute(state.Colours.border, state.Colours.background);
  }

  platform::Headless hw_;
};

TEST_P(MainFrame, EveryCellHasItsCharacter) {
  DrawMainFrame();
  EXPECT_EQ(hw_.video.RowText(1), Chars(15, ' ') + Chars(16, '\xDB') + Chars(12, ' ') +
                                      "R A D I D" + Chars(13, ' ') + Chars(15, '\xDB'));
  EXPECT_EQ(hw_.video.RowText(2), Chars(15, '\xDB') + "\xDD" + Chars(63, ' ') + "\xDE");
  for (int r = 3; r <= 23; ++r) {
    // Row r takes menu line r - 3, so row 4 is the ESC line. The sixteen menu columns, 63 blanks
    // and the right edge make up the 80.
    EXPECT_EQ(hw_.video.RowText(r),
              kMenu[static_cast<std::size_t>(r - 3)] + Chars(63, ' ') + "\xDE")
        << "row " << r;
  }
  const std::string row24 = hw_.video.RowText(24);
  // Row 24 is taken apart because columns 17 to 79 hold the notice. Its wording is left open; it
  // just must not be blank.
  EXPECT_EQ(row24.substr(0, 16), kMenu[21]);
  EXPECT_EQ(row24.substr(79), "\xDE");
  EXPECT_NE(row24.substr(16, 63), Chars(63, ' ')) << "the notice line";
  EXPECT_EQ(hw_.video.RowText(25), Chars(80, '\xDB'));
}

TEST_P(MainFrame, EveryCellHasTheColoursOfItsRole) {
  DrawMainFrame();
  const auto corner = MakeAttribute(state.Colours.foreground, 0);
  for (int r = 1; r <= 25; ++r) {
    for (int c = 1; c <= 80; ++c) {
      // The frame's colour is assumed first, and the two areas that differ replace it: the corner
      // left of the title, whose background is 0, and the inner area.
      std::uint8_t want = Border();
      if (r == 1 && c <= 15) want = corner;
      if (r >= 2 && r <= 23 && c >= 17 && c <= 79) want = Normal();
      // Column 15 of the four short menu texts is left from the clearing of the screen.
      if (c == 15 && (r == 15 || r == 17 || r == 18 || r == 19)) continue;
      ASSERT_EQ(hw_.video.AttrAt(r, c), want) << "row " << r << ", column " << c;
    }
  }
  EXPECT_EQ(hw_.video.CurrentAttribute(), Normal()) << "normal colours are left current";
}

TEST_P(MainFrame, ChangingTheBorderRecoloursOnlyTheFrame) {
  DrawMainFrame();
  // A full copy of the display, since the second drawing goes over the same one.
  const platform::VideoMemory before = hw_.video;
  // Kept before the change, because Border() answers with the new colour afterwards.
  const std::uint8_t old_border = Border();
  // The remainder keeps the colour within 0 to 15, and a step of 3 makes it differ from the old
  // one: 4 becomes 7, 15 becomes 2.
  state.Colours.border = (state.Colours.border + 3) % 16;
  DrawMainFrame();
  for (int r = 1; r <= 25; ++r) {
    ASSERT_EQ(hw_.video.RowText(r), before.RowText(r));
    for (int c = 1; c <= 80; ++c) {
      const std::uint8_t was = before.AttrAt(r, c);
      // Cells are told apart by their old attribute alone. A setting whose border equals its
      // foreground would make text cells look like frame cells and fail here.
      ASSERT_EQ(hw_.video.AttrAt(r, c), was == old_border ? Border() : was)
          << "row " << r << ", column " << c;
    }
  }
}

TEST_P(MainFrame, DrawingTwiceGivesTheSameScreen) {
  DrawMainFrame();
  const platform::VideoMemory first = hw_.video;
  // A changed current colour and stray text in the inner area: the second drawing may depend on
  // neither.
  hw_.video.SetColour(3, 3);
  hw_.video.Write(10, 30, "left over");
  DrawMainFrame();
  for (int r = 1; r <= 25; ++r) {
    EXPECT_EQ(hw_.video.RowText(r), first.RowText(r));
    EXPECT_EQ(hw_.video.AttrRow(r), first.AttrRow(r));
  }
}

// Cleared in another pair, the frame is the same but for the four cells of column 15 that
// no menu text writes: they keep the clearing pair.
TEST_P(MainFrame, ClearedInAnotherPairOnlyTheUnwrittenCellsKeepIt) {
  DrawMainFrame();
  const platform::VideoMemory normal = hw_.video;
  DrawMainFrameClearedIn(13, 5);
  for (int r = 1; r <= 25; ++r) {
    ASSERT_EQ(hw_.video.RowText(r), normal.RowText(r)) << "row " << r;
    for (int c = 1; c <= 80; ++c) {
      // These are the rows of F7, F8, F9 and F10. The colour test above skips the same four cells;
      // here their attribute is pinned to the clearing pair.
      const bool unwritten = c == 15 && (r == 15 || r == 17 || r == 18 || r == 19);
      ASSERT_EQ(hw_.video.AttrAt(r, c), unwritten ? MakeAttribute(13, 5) : normal.AttrAt(r, c))
          << "row " << r << ", column " << c;
    }
  }
  // The clearing pair must not stay current, or text written next would appear in 13 on 5.
  EXPECT_EQ(hw_.video.CurrentAttribute(), Normal());
}

INSTANTIATE_TEST_SUITE_P(Colours, MainFrame,
                         ::testing::Values(ColourSettings{7, 0, 3, 11},
                                           ColourSettings{1, 14, 4, 12}));

}  // namespace
}  // namespace radid
