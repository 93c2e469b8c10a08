// The start-up screens and the main frame in a real terminal, under a terminal with 256
// colours and under one with 8, where bright colours come out as bold.

#include <gtest/gtest.h>

#include "e2e/tmux_driver.h"

namespace radid::e2e {
namespace {

constexpr int kBlack = 0, kGreen = 2, kCyan = 3, kLightGrey = 7, kLightCyan = 11;

struct Setting {
  const char* name;
  const char* term;
  const char* lang;
  // How the characters the screens use come out.
  const char *full, *lower, *upper, *left, *right, *light, *medium, *check;
};

void PrintTo(const Setting& s, std::ostream* os) { *os << s.name; }

class StartupScreens : public ::testing::TestWithParam<Setting> {};

// Every cell of a run has this glyph and these PC colours.
::testing::AssertionResult CellsAre(const PaneCapture& c, int row, int col, int len,
                                    const std::string& glyph, int fg, int bg) {
  for (int i = 0; i < len; ++i) {
    const PaneCell& cell = c.At(row, col + i);
    if (cell.glyph != glyph || cell.PcForeground() != fg || cell.PcBackground() != bg) {
      return ::testing::AssertionFailure()
             << "cell (" << row << ", " << col + i << ") shows '" << cell.glyph << "' in "
             << cell.PcForeground() << " on " << cell.PcBackground() << ", not '" << glyph
             << "' in " << fg << " on " << bg << "\n"
             << c.Dump();
    }
  }
  return ::testing::AssertionSuccess();
}

TEST_P(StartupScreens, VersionScreenNoticeThenMainFrame) {
  const Setting& g = GetParam();
  TmuxOptions options;
  options.term = g.term;
  options.lang = g.lang;
  TmuxDriver t(options);
  ASSERT_TRUE(t.Start());

  // The version screen: green frame on black, light shade inside, text black on grey.
  ASSERT_TRUE(t.WaitForTextAt(23, 4, "Version 1.01")) << t.LastCapture().Dump();
  PaneCapture c = t.LastCapture();
  EXPECT_TRUE(CellsAre(c, 1, 2, 78, g.lower, kGreen, kBlack));
  EXPECT_TRUE(CellsAre(c, 2, 2, 1, g.full, kGreen, kBlack));
  EXPECT_TRUE(CellsAre(c, 2, 3, 76, g.light, kGreen, kLightGrey));
  EXPECT_TRUE(CellsAre(c, 25, 2, 78, g.upper, kGreen, kBlack));
  EXPECT_EQ(c.Text(22, 4, 9), "R A D I D");
  EXPECT_EQ(c.At(22, 4).PcForeground(), kBlack);
  EXPECT_EQ(c.At(22, 4).PcBackground(), kLightGrey);

  // Any key: the notice, in the default colour settings.
  t.Press("x");
  ASSERT_TRUE(t.WaitForTextAt(13, 14, "About the program:")) << t.LastCapture().Dump();
  c = t.LastCapture();
  EXPECT_EQ(c.Text(1, 31, 18), " T H E  R A D I D ");
  EXPECT_TRUE(CellsAre(c, 1, 32, 1, "T", kLightCyan, kLightGrey));
  EXPECT_TRUE(CellsAre(c, 2, 1, 80, g.lower, kLightCyan, kLightGrey));
  EXPECT_TRUE(CellsAre(c, 25, 1, 80, g.upper, kLightCyan, kBlack));
  EXPECT_EQ(c.At(13, 14).PcForeground(), kBlack);
  EXPECT_EQ(c.Text(19, 14, 31), std::string("You will place a check mark (") + g.check + ")");
  EXPECT_EQ(c.Text(24, 55, 25), "Press any key to continue");
  EXPECT_TRUE(c.At(24, 55).blink);
  EXPECT_EQ(c.At(24, 55).PcForeground(), kLightCyan);

  // Another key: the main frame with the next check number and the cursor cell.
  t.Press("x");
  ASSERT_TRUE(t.WaitForTextAt(4, 20, " 100")) << t.LastCapture().Dump();
  c = t.LastCapture();
  EXPECT_TRUE(CellsAre(c, 1, 16, 16, g.full, kLightCyan, kLightGrey));
  EXPECT_TRUE(CellsAre(c, 25, 1, 80, g.full, kLightCyan, kLightGrey));
  for (int row = 2; row <= 24; ++row) {
    EXPECT_TRUE(CellsAre(c, row, 16, 1, g.left, kLightCyan, kLightGrey));
    EXPECT_TRUE(CellsAre(c, row, 80, 1, g.right, kLightCyan, kLightGrey));
  }
  EXPECT_TRUE(CellsAre(c, 5, 2, 14, g.upper, kLightCyan, kLightGrey));
  EXPECT_TRUE(CellsAre(c, 20, 2, 14, g.medium, kLightCyan, kLightGrey));
  EXPECT_EQ(c.Text(4, 1, 15), " ESC> Quit     ");
  EXPECT_EQ(c.At(4, 2).PcForeground(), kLightCyan);
  EXPECT_EQ(c.At(1, 1).PcBackground(), kBlack);
  EXPECT_TRUE(CellsAre(c, 4, 20, 1, " ", kBlack, kLightGrey));
  EXPECT_EQ(c.At(4, 22).PcForeground(), kBlack);
  EXPECT_TRUE(CellsAre(c, 4, 25, 9, " ", kBlack, kCyan));  // the cursor cell, blinking
  for (int col = 25; col < 34; ++col) EXPECT_TRUE(c.At(4, col).blink) << col;
  EXPECT_FALSE(c.At(4, 34).blink);
  EXPECT_EQ(c.At(4, 34).PcBackground(), kLightGrey);

  // The four data files were created, empty.
  for (const char* name : {"Checks.dta", "Atm.dta", "Dep.dta", "Radid.cfg"}) {
    EXPECT_TRUE(t.FileExists(name)) << name;
    EXPECT_EQ(t.ReadFile(name), "") << name;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Terminals, StartupScreens,
    ::testing::Values(
        Setting{"tmux256", "tmux-256color", "C.UTF-8", "█", "▄", "▀", "▌", "▐", "░", "▒", "√"},
        Setting{"screen", "screen", "C.UTF-8", "█", "▄", "▀", "▌", "▐", "░", "▒", "√"},
        Setting{"ascii_locale", "tmux-256color", "C", "█", "█", "█", "█", "█", "▒", "▒", "*"}),
    [](const ::testing::TestParamInfo<Setting>& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace radid::e2e
