// The driver's reading of captured panes: the colours, attributes and glyphs the other
// end-to-end tests rely on.

#include "e2e/pane_capture.h"

#include <gtest/gtest.h>

namespace radid::e2e {
namespace {

TEST(PaneCapture, ReadsColoursAttributesAndGlyphsCellByCell) {
  // Row 1: bright cyan on grey in the aixterm form, then in the 256-colour form, then bold
  // cyan (bright on an 8-colour terminal), a blinking cell, a reset. Row 2 starts in the
  // style row 1 left off, then line drawing between SO and SI.
  const std::string captured =
      "\x1b[96m\x1b[47m\xe2\x96\x88\x1b[38;5;14mA\x1b[1;36mB\x1b[5;44mC\x1b[0mD\n"
      "E\x1b[32m\x0e"
      "0a\x0fq";
  const PaneCapture c = PaneCapture::Parse(captured, 2, 8);
  const struct {
    int row, col;
    const char* glyph;
    int fg, bg;
    bool blink;
  } want[] = {
      {1, 1, "█", 11, 7, false},  {1, 2, "A", 11, 7, false},  {1, 3, "B", 11, 7, false},
      {1, 4, "C", 11, 1, true},   {1, 5, "D", -1, -1, false}, {1, 6, " ", -1, -1, false},
      {2, 1, "E", -1, -1, false}, {2, 2, "█", 2, -1, false},  {2, 3, "▒", 2, -1, false},
      {2, 4, "q", 2, -1, false},  {3, 1, " ", -1, -1, false},  // off the pane
  };
  for (const auto& w : want) {
    const PaneCell& cell = c.At(w.row, w.col);
    EXPECT_EQ(cell.glyph, w.glyph) << w.row << "," << w.col;
    EXPECT_EQ(cell.PcForeground(), w.fg) << w.row << "," << w.col;
    EXPECT_EQ(cell.PcBackground(), w.bg) << w.row << "," << w.col;
    EXPECT_EQ(cell.blink, w.blink) << w.row << "," << w.col;
  }
  EXPECT_TRUE(c.At(2, 2).line_drawing);
  EXPECT_FALSE(c.At(2, 4).line_drawing);
  EXPECT_EQ(c.Text(1, 1, 5), "█ABCD");
  EXPECT_TRUE(c.Contains("BCD"));
  EXPECT_FALSE(c.Contains("ABD"));
}

TEST(PaneCapture, MapsAnsiColoursBackToPcColours) {
  // ANSI numbers red 1 and blue 4 the other way round from the PC.
  const int pc_of_ansi[8] = {0, 4, 2, 6, 1, 5, 3, 7};
  for (int ansi = 0; ansi < 8; ++ansi) {
    const std::string sgr = "\x1b[3" + std::to_string(ansi) + ";4" + std::to_string(ansi) +
                            "mx\x1b[9" + std::to_string(ansi) + "my";
    const PaneCapture c = PaneCapture::Parse(sgr, 1, 2);
    EXPECT_EQ(c.At(1, 1).PcForeground(), pc_of_ansi[ansi]) << ansi;
    EXPECT_EQ(c.At(1, 1).PcBackground(), pc_of_ansi[ansi]) << ansi;
    EXPECT_EQ(c.At(1, 2).PcForeground(), pc_of_ansi[ansi] + 8) << ansi;
  }
  EXPECT_EQ(PaneCapture::Parse("\x1b[38;5;200mx", 1, 1).At(1, 1).PcForeground(), -1);
}

}  // namespace
}  // namespace radid::e2e
