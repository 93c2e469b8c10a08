// A user types three checks with digits, arrows and Backspace on the real binary, and sees
// them in their columns; a refused key rings the bell; the quit writes them.

#include <gtest/gtest.h>

#include <string>

#include "e2e/steps.h"
#include "e2e/tmux_driver.h"

namespace radid::e2e {
namespace {

TEST(Typing, ThreeChecksWithArrowsAndBackspace) {
  TmuxDriver t;
  ASSERT_TRUE(ReachMainScreen(t));
  ASSERT_TRUE(Shows(t, 4, 20, " 100"));

  t.SendText("1250");
  ASSERT_TRUE(Shows(t, 4, 25, "    12.50"));
  t.Press("<Down>");
  ASSERT_TRUE(Shows(t, 5, 20, " 101"));

  // 30.01, one digit erased, then the right one.
  t.SendText("3001");
  ASSERT_TRUE(Shows(t, 5, 25, "    30.01"));
  t.Press("<BS>");
  ASSERT_TRUE(Shows(t, 5, 25, "     3.00"));
  t.SendText("0");
  ASSERT_TRUE(Shows(t, 5, 25, "    30.00"));
  t.Press("<Down>");
  ASSERT_TRUE(Shows(t, 6, 20, " 102"));

  // The proposed number 102 is corrected to 105 before the amount.
  t.Press("<Left><BS>");
  ASSERT_TRUE(Shows(t, 6, 20, "  10"));
  t.SendText("5");
  ASSERT_TRUE(Shows(t, 6, 20, " 105"));
  t.Press("<Right>");
  t.SendText("99");
  ASSERT_TRUE(Shows(t, 6, 25, "      .99"));
  t.Press("<Enter>");
  ASSERT_TRUE(Shows(t, 7, 20, " 106"));

  const PaneCapture c = t.LastCapture();
  EXPECT_EQ(c.Text(4, 18, 16), "   100     12.50");
  EXPECT_EQ(c.Text(5, 18, 16), "   101     30.00");
  EXPECT_EQ(c.Text(6, 18, 16), "   105       .99");
  // The cursor cell is the amount of the next check, in the cursor colours (cyan, blinking).
  EXPECT_EQ(c.At(7, 25).PcBackground(), 3);
  EXPECT_TRUE(c.At(7, 25).blink);

  // Left from a number cell is refused: the bell rings and nothing moves.
  EXPECT_FALSE(t.BellRang());
  t.Press("<Left><Left>");
  EXPECT_TRUE(t.WaitFor([&](const PaneCapture&) { return t.BellRang(); })) << "no bell";

  t.Press("<Esc>");
  ASSERT_TRUE(Shows(t, 12, 25, "Are you sure you want to QUIT    (Y/N)"));
  t.Press("y");
  ASSERT_TRUE(t.WaitForExit());
  EXPECT_EQ(t.ExitStatus(), 0);
  EXPECT_EQ(t.ReadFile("Checks.dta"),
            "\" 106\"\r\n\"      .00\"\r\n"
            "\" 100\",\"    12.50\"\r\n\" 101\",\"    30.00\"\r\n\" 105\",\"      .99\"\r\n");
}

// Esc and Y sent together, as a script or a paste sends them, are the two keys: the quit is
// confirmed and the files are written.
TEST(Typing, EscAndYTogetherConfirmTheQuit) {
  TmuxDriver t;
  ASSERT_TRUE(ReachMainScreen(t));
  t.SendText("725");
  ASSERT_TRUE(Shows(t, 4, 25, "     7.25"));
  t.SendBytes("\x1by");
  ASSERT_TRUE(t.WaitForExit());
  EXPECT_EQ(t.ExitStatus(), 0);
  EXPECT_EQ(t.ReadFile("Checks.dta"), "\" 101\"\r\n\"      .00\"\r\n\" 100\",\"     7.25\"\r\n");
}

}  // namespace
}  // namespace radid::e2e
