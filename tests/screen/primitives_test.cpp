/*
 * Checks the character-cell drawing helpers, the chirp and the blank test against a headless
 * machine. The fixture paints all 25 rows of 80 columns with letters in colour 5 on 1; a test then
 * draws through the helpers, which take their colours from the global state, and reads characters
 * and attributes back from video memory. A cell that still holds its pattern letter was left
 * alone, so the limits of a drawing are checked from both sides. Rows and columns count from 1,
 * while positions in a RowText string count from 0.
 */
#include "screen/primitives.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/headless.h"
#include "platform/video_memory.h"
#include "store/state.h"

namespace radid {
namespace {

using platform::MakeAttribute;

// A headless screen filled with a pattern, so that every write shows where it lands.
class Primitives : public ::testing::Test {
 protected:
  // The colour settings are global, so they are reset here and again in the destructor to keep
  // tests independent. Neighbouring cells get different letters and none starts blank: row 1,
  // column 1 holds 'A' + 2, which is 'C'.
  Primitives() {
    ResetState();
    hw_.video.SetColour(5, 1);
    for (int r = 1; r <= 25; ++r) {
      std::string row;
      for (int c = 1; c <= 80; ++c) row += static_cast<char>('A' + (r + c) % 26);
      hw_.video.Write(r, kFirstCol, row);
    }
  }
  ~Primitives() override { ResetState(); }

  std::uint8_t Normal() const {
    return MakeAttribute(state.Colours.foreground, state.Colours.background);
  }
  std::uint8_t CursorColours() const {
    return MakeAttribute(state.Colours.foreground + 16, state.Colours.cursor);
  }
  char Pattern(int r, int c) const { return static_cast<char>('A' + (r + c) % 26); }

  static constexpr int kFirstCol = 1;
  platform::Headless hw_;
};

TEST_F(Primitives, ClearAreaBlanksUpToButNotIncludingTheRightColumn) {
  SetColour(2, 6);
  // The arguments run left, right, top, bottom. Right is exclusive but bottom is inclusive, so
  // this blanks columns 17 to 79 on rows 3 to 23, in the colour set just before.
  ClearArea(17, 80, 3, 23);
  for (int r = 1; r <= 25; ++r) {
    for (int c = 1; c <= 80; ++c) {
      const bool inside = r >= 3 && r <= 23 && c >= 17 && c <= 79;
      ASSERT_EQ(hw_.video.CharAt(r, c), inside ? ' ' : Pattern(r, c)) << r << "," << c;
      ASSERT_EQ(hw_.video.AttrAt(r, c), inside ? MakeAttribute(2, 6) : MakeAttribute(5, 1));
    }
  }
}

TEST_F(Primitives, ClearAreaOfNoWidthWritesNothing) {
  const std::string before = hw_.video.TextDump();
  ClearArea(30, 30, 5, 10);
  // A left column beyond the right one counts as an empty area, just as equal columns do.
  ClearArea(31, 30, 5, 10);
  EXPECT_EQ(hw_.video.TextDump(), before);
}

TEST_F(Primitives, PrintAtUsesTheColourSettingsOfTheMomentAndNeverWraps) {
  // The first two settings are the background (1) and the foreground (14). Only three cells remain
  // from column 78, so the fourth character of the text is dropped.
  state.Colours = {1, 14, 3, 11};
  PrintAt(25, 78, "xyz!");
  EXPECT_EQ(hw_.video.RowText(25).substr(77), "xyz");
  EXPECT_EQ(hw_.video.AttrAt(25, 80), MakeAttribute(14, 1));
  EXPECT_EQ(hw_.video.CharAt(1, 1), Pattern(1, 1)) << "nothing scrolled or wrapped";
  EXPECT_EQ(hw_.video.CurrentAttribute(), MakeAttribute(14, 1));
}

TEST_F(Primitives, CellTextHasTheFieldWidthOfItsColumn) {
  struct Case {
    int col;
    int width;
  } cases[] = {{20, 4}, {39, 4}, {25, 9}, {44, 9}, {56, 9}, {60, 9}, {69, 9},
               {18, 1}, {37, 1}, {66, 1}, {79, 1}, {80, 1}, {1, 1},  {24, 1}};
  for (const auto& c : cases) {
    EXPECT_EQ(FieldWidth(c.col), c.width) << c.col;
    std::string want;
    for (int i = 0; i < c.width; ++i) want += Pattern(7, c.col + i);
    EXPECT_EQ(CellText(7, c.col), want) << c.col;
  }
  // The right limit is exclusive, so 81 is what reaches column 80.
  ClearArea(1, 81, 7, 7);
  EXPECT_EQ(CellText(7, 25), std::string(9, ' ')) << "blanks are returned, not trimmed";
}

TEST_F(Primitives, ShowCursorCellHighlightsTheWholeFieldEmptyOrNot) {
  struct Case {
    int col;
    int width;
  } cases[] = {{20, 4}, {25, 9}, {44, 9}, {56, 9}, {69, 9}, {60, 9}, {18, 1}, {66, 1}};
  for (const auto& c : cases) {
    NormalColours();
    ClearArea(1, 81, 10, 10);
    // The bar stands in the first cell past the field, column 24 for the field at 20, and would
    // reveal a highlight one cell too wide.
    hw_.video.Write(10, c.col + c.width, "|");
    ShowCursorCell(10, c.col);
    for (int i = 0; i < c.width; ++i) {
      EXPECT_EQ(hw_.video.CharAt(10, c.col + i), ' ') << c.col;
      EXPECT_EQ(hw_.video.AttrAt(10, c.col + i), CursorColours()) << c.col << "+" << i;
    }
    EXPECT_EQ(hw_.video.CharAt(10, c.col + c.width), '|') << "the next cell is untouched";
    EXPECT_NE(hw_.video.AttrAt(10, c.col + c.width), CursorColours());
    EXPECT_EQ(hw_.video.CurrentAttribute(), Normal());
  }
  PrintInCell(11, 25, "    12.50");
  ShowCursorCell(11, 25);
  EXPECT_EQ(CellText(11, 25), "    12.50") << "a shown value keeps its text";
  EXPECT_EQ(hw_.video.AttrAt(11, 29), CursorColours());
  // The explicit length is needed because a plain literal would end at its first NUL. Letters in
  // columns 22 and 23 are enough to keep the two NULs in place, whereas the field of blanks and
  // NULs further down comes back as four spaces.
  PrintInCell(12, 20, std::string("\0\0", 2) + Pattern(12, 22) + Pattern(12, 23));
  ShowCursorCell(12, 20);
  EXPECT_EQ(CellText(12, 20), std::string("\0\0", 2) + Pattern(12, 22) + Pattern(12, 23))
      << "a field with any other character is shown as it is";
  PrintInCell(13, 20, std::string("\0 \0\0", 4));
  ShowCursorCell(13, 20);
  EXPECT_EQ(CellText(13, 20), "    ") << "NUL bytes count as blanks";
}

TEST_F(Primitives, RepaintCellPutsTheNormalColoursBack) {
  std::string shown;
  for (int i = 0; i < 9; ++i) shown += Pattern(5, 44 + i);
  PrintInCell(5, 44, shown);
  ShowCursorCell(5, 44);
  RepaintCell(5, 44);
  for (int i = 0; i < 9; ++i) EXPECT_EQ(hw_.video.AttrAt(5, 44 + i), Normal());
  EXPECT_EQ(hw_.video.CharAt(5, 44), Pattern(5, 44));
}

TEST_F(Primitives, DrawBoxDrawsItsOutlineOnABlackMargin) {
  state.Colours.border = 12;
  // The drawing reaches one column past the right argument: blank margins stand in columns 18 and
  // 69, with the outline between them in 19 to 68. Rows get no such margin, so rows 9 and 15 keep
  // their pattern.
  DrawBox(18, 68, 10, 14);
  const auto outline = MakeAttribute(12, 0);
  for (int r = 10; r <= 14; ++r) {
    EXPECT_EQ(hw_.video.At(r, 18), (platform::Cell{' ', outline})) << r;
    EXPECT_EQ(hw_.video.At(r, 69), (platform::Cell{' ', outline})) << r;
    EXPECT_EQ(hw_.video.CharAt(r, 17), Pattern(r, 17));
    EXPECT_EQ(hw_.video.CharAt(r, 70), Pattern(r, 70));
  }
  for (int c = 19; c <= 68; ++c) {
    EXPECT_EQ(hw_.video.At(10, c), (platform::Cell{220, outline})) << c;
    EXPECT_EQ(hw_.video.At(14, c), (platform::Cell{223, outline})) << c;
  }
  for (int r = 11; r <= 13; ++r) {
    EXPECT_EQ(hw_.video.At(r, 19), (platform::Cell{219, outline}));
    EXPECT_EQ(hw_.video.At(r, 68), (platform::Cell{219, outline}));
    for (int c = 20; c <= 67; ++c) {
      ASSERT_EQ(hw_.video.CharAt(r, c), Pattern(r, c)) << "the interior is left to the owner";
    }
  }
  EXPECT_EQ(hw_.video.CharAt(9, 30), Pattern(9, 30));
  EXPECT_EQ(hw_.video.CharAt(15, 30), Pattern(15, 30));
  EXPECT_EQ(hw_.video.CurrentAttribute(), Normal());
}

TEST_F(Primitives, SaveAndRestoreRowsPutTheCharactersBackInTheCurrentColours) {
  // The register rows show the pattern as the session knows it.
  for (int r = 4; r <= 23; ++r) {
    std::string row;
    for (int c = 17; c <= 79; ++c) row += Pattern(r, c);
    PrintInCell(r, 17, row);
    // Writing the row again in 5 on 1 makes restored cells distinguishable later, because
    // RestoreRows paints in the normal colours.
    hw_.video.SetColour(5, 1);
    WriteAt(r, 17, row);
  }
  SaveRows(18, 68, 9, 9);  // a stale set of rows is forgotten
  SaveRows(18, 68, 10, 14);
  const std::string before = hw_.video.TextDump();

  ClearArea(18, 68, 10, 14);
  DrawBox(18, 68, 10, 14);
  NormalColours();
  // Only characters are saved, so the colour must be set before restoring. The saved span runs to
  // column 70, two past the right argument, which covers the box's margin in column 69.
  RestoreRows(18, 68, 10, 14);
  EXPECT_EQ(hw_.video.TextDump(), before);
  for (int c = 18; c <= 70; ++c) EXPECT_EQ(hw_.video.AttrAt(12, c), Normal()) << c;
  EXPECT_EQ(hw_.video.AttrAt(12, 71), MakeAttribute(5, 1)) << "column 71 was not saved";
  EXPECT_EQ(hw_.video.AttrAt(9, 30), MakeAttribute(5, 1)) << "rows not saved are not written";
}

TEST_F(Primitives, TheChirpRisesIn36TonesFrom600To2000Hz) {
  Chirp();
  ASSERT_EQ(hw_.tone.Count(), 1);
  const auto& tones = hw_.tone.Played()[0];
  // The size is asserted first because front() and back() are undefined on an empty vector.
  ASSERT_EQ(tones.size(), 36u);
  EXPECT_DOUBLE_EQ(tones.front().hz, 600);
  EXPECT_DOUBLE_EQ(tones.back().hz, 2000);
  double total = 0;
  for (std::size_t i = 0; i < tones.size(); ++i) {
    if (i > 0) {
      EXPECT_GT(tones[i].hz, tones[i - 1].hz);
    }
    EXPECT_DOUBLE_EQ(tones[i].ticks, tones[i].hz / 7000) << "fractional ticks are kept";
    total += tones[i].ticks;
  }
  // Even steps of 40 Hz average 1300 Hz, so 36 tones add up to 46800 / 7000, about 6.686 ticks.
  EXPECT_NEAR(total, 6.69, 0.01);
}

TEST(IsBlank, OnlyBlanksAndNulBytes) {
  EXPECT_TRUE(IsBlank(""));
  EXPECT_TRUE(IsBlank("    "));
  EXPECT_TRUE(IsBlank(std::string(" \0 ", 3)));
  EXPECT_FALSE(IsBlank("   .00"));
  // A lone clearing mark counts as content, so a ticked cell is not blank.
  EXPECT_FALSE(IsBlank(std::string(1, kClearingMark)));
}

}  // namespace
}  // namespace radid
