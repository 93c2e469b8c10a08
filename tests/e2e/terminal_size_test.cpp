// Terminals of other sizes: a larger one shows the 80 x 25 screen at its top left, a smaller
// one a request to enlarge it, and growing back shows the screen as the program holds it.

#include <gtest/gtest.h>

#include "e2e/tmux_driver.h"

namespace radid::e2e {
namespace {

::testing::AssertionResult CursorAt(const PaneCapture& c, int row, int col, int width) {
  for (int i = 0; i < width; ++i) {
    const PaneCell& cell = c.At(row, col + i);
    if (!cell.blink || cell.PcBackground() != 3) {
      return ::testing::AssertionFailure()
             << "no cursor cell at (" << row << ", " << col + i << ")\n"
             << c.Dump();
    }
  }
  return ::testing::AssertionSuccess();
}

TEST(TerminalSize, LargerSmallerAndBackAgain) {
  TmuxOptions options;
  options.width = 100;
  options.height = 30;
  TmuxDriver t(options);
  ASSERT_TRUE(t.Start());
  ASSERT_TRUE(t.WaitForTextAt(23, 4, "Version 1.01")) << t.LastCapture().Dump();
  t.Press("x");
  ASSERT_TRUE(t.WaitForText("Press any key to continue"));
  t.Press("x");
  ASSERT_TRUE(t.WaitForTextAt(4, 20, " 100")) << t.LastCapture().Dump();
  PaneCapture c = t.LastCapture();
  EXPECT_EQ(c.Text(25, 1, 3), "███");
  EXPECT_EQ(c.Text(25, 80, 1), "█");
  EXPECT_EQ(c.Text(25, 81, 20), std::string(20, ' '));  // nothing beyond the screen
  EXPECT_EQ(c.At(25, 81).PcBackground(), -1);
  EXPECT_EQ(c.Text(26, 1, 100), std::string(100, ' '));
  EXPECT_TRUE(CursorAt(c, 4, 25, 9));

  t.Resize(60, 20);
  ASSERT_TRUE(t.WaitForText("Please make this window at least 80 x 25")) << t.LastCapture().Dump();
  EXPECT_FALSE(t.LastCapture().Contains("F10> Help"));
  // Keys do nothing while the screen cannot be shown: F2 does not move to the ATM column.
  t.Press("<F2>");
  t.Resize(79, 25);
  ASSERT_TRUE(t.WaitForText("(it is 79 x 25 now)")) << t.LastCapture().Dump();

  t.Resize(80, 25);
  ASSERT_TRUE(t.WaitForText("F10> Help")) << t.LastCapture().Dump();
  c = t.LastCapture();
  EXPECT_FALSE(c.Contains("Please make"));
  EXPECT_EQ(c.Text(4, 20, 4), " 100");
  EXPECT_TRUE(CursorAt(c, 4, 25, 9));
  EXPECT_EQ(c.Text(25, 1, 80), [] {
    std::string bar;
    for (int i = 0; i < 80; ++i) bar += "█";
    return bar;
  }());
}

}  // namespace
}  // namespace radid::e2e
