// A user types 45 checks one after the other with Enter, pages back and forth through the
// check register and switches between the modes with F1 to F6, on the real binary in a
// real terminal; every screen shows the checks and the cursor cell where they belong.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e/steps.h"
#include "e2e/tmux_driver.h"

namespace radid::e2e {
namespace {

constexpr int kCyan = 3;  // the default cursor colour

std::string Number(int n) {
  const std::string s = std::to_string(n);
  return std::string(4 - s.size(), ' ') + s;
}

// Whole amounts of 1.00 .. 99.00 as the register shows them.
std::string Dollars(int n) {
  const std::string s = std::to_string(n) + ".00";
  return std::string(9 - s.size(), ' ') + s;
}

// Check k (0-based) was typed as k + 1 dollars and numbered from 100 on.
std::string CheckRow(int k) { return Number(100 + k) + " " + Dollars(k + 1); }

bool IsCursorCell(const PaneCapture& c, int row, int col, int width) {
  for (int x = col; x < col + width; ++x) {
    if (!c.At(row, x).blink || c.At(row, x).PcBackground() != kCyan) return false;
  }
  return true;
}

// Waits until the cursor cell is at (row, col) and no other field shows it.
::testing::AssertionResult CursorAt(TmuxDriver& t, int row, int col, int width) {
  const bool ok = t.WaitFor([&](const PaneCapture& c) {
    if (!IsCursorCell(c, row, col, width)) return false;
    for (int r = 4; r <= 23; ++r) {
      for (int x : {18, 20, 25, 37, 39, 44, 56, 66, 69, 79}) {
        if ((r != row || x != col) && IsCursorCell(c, r, x, 1)) return false;
      }
    }
    return true;
  });
  if (ok) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "no cursor cell at row " << row << ", column " << col << "\n"
         << t.LastCapture().Dump();
}

// The check area of page 1 (checks 0..39) or page 2 (checks 40..44 and the proposal).
void ExpectPage(const PaneCapture& c, int page) {
  EXPECT_EQ(c.Text(2, 22, 7), "Page  " + std::to_string(page));
  if (page == 1) {
    for (int r = 4; r <= 23; ++r) {
      EXPECT_EQ(c.Text(r, 20, 14), CheckRow(r - 4)) << "row " << r;
      EXPECT_EQ(c.Text(r, 39, 14), CheckRow(r + 16)) << "row " << r;
    }
    return;
  }
  for (int r = 4; r <= 8; ++r) EXPECT_EQ(c.Text(r, 20, 14), CheckRow(r + 36)) << "row " << r;
  EXPECT_EQ(c.Text(9, 20, 14), " 145          ");
  for (int r = 10; r <= 23; ++r) EXPECT_EQ(c.Text(r, 18, 16), std::string(16, ' ')) << r;
  for (int r = 4; r <= 23; ++r) EXPECT_EQ(c.Text(r, 37, 16), std::string(16, ' ')) << r;
}

TEST(Paging, FortyFiveChecksTypedWithEnterPagedAndViewedInEveryMode) {
  TmuxDriver t;
  ASSERT_TRUE(ReachMainScreen(t));

  std::string keys;
  for (int k = 0; k < 45; ++k) keys += std::to_string((k + 1) * 100) + "<Enter>";
  t.Press(keys);
  ASSERT_TRUE(t.WaitForTextAt(8, 20, CheckRow(44))) << t.LastCapture().Dump();
  ASSERT_TRUE(CursorAt(t, 9, 25, 9));
  ExpectPage(t.LastCapture(), 2);

  // Back to page 1 (the cursor keeps its place), forward to the last page (the cursor goes
  // to the next check below the last one), and the same with End.
  t.Press("<PgUp>");
  ASSERT_TRUE(t.WaitForTextAt(23, 39, CheckRow(39))) << t.LastCapture().Dump();
  ASSERT_TRUE(CursorAt(t, 9, 25, 9));
  ExpectPage(t.LastCapture(), 1);
  t.Press("<PgDn>");
  ASSERT_TRUE(t.WaitForTextAt(2, 28, "2")) << t.LastCapture().Dump();
  ASSERT_TRUE(CursorAt(t, 9, 25, 9));
  ExpectPage(t.LastCapture(), 2);
  t.Press("<Home>");
  ASSERT_TRUE(t.WaitForTextAt(2, 28, "1")) << t.LastCapture().Dump();
  ASSERT_TRUE(CursorAt(t, 4, 25, 9));
  ExpectPage(t.LastCapture(), 1);
  t.Press("<End>");
  ASSERT_TRUE(t.WaitForTextAt(2, 28, "2")) << t.LastCapture().Dump();
  ASSERT_TRUE(CursorAt(t, 9, 25, 9));

  // The modes: each puts the cursor cell where it works, the page stays as it is.
  const struct {
    const char* key;
    int row, col, width;
  } modes[] = {{"<F2>", 4, 56, 9}, {"<F3>", 4, 69, 9}, {"<F4>", 4, 18, 1},
               {"<F5>", 4, 66, 1}, {"<F6>", 4, 79, 1}, {"<F1>", 9, 25, 9}};
  for (const auto& m : modes) {
    t.Press(m.key);
    ASSERT_TRUE(CursorAt(t, m.row, m.col, m.width)) << m.key;
    ExpectPage(t.LastCapture(), 2);
  }

  // On page 1, F1 goes to the first row of the page; F4 then ticks nothing by itself.
  t.Press("<PgUp><F4>");
  ASSERT_TRUE(CursorAt(t, 4, 18, 1));
  t.Press("<F1>");
  ASSERT_TRUE(CursorAt(t, 4, 25, 9));
  ExpectPage(t.LastCapture(), 1);

  // The 45 checks and the next number are what the files receive.
  t.Press("<Esc>");
  ASSERT_TRUE(t.WaitForText("Are you sure you want to QUIT")) << t.LastCapture().Dump();
  t.Press("y");
  ASSERT_TRUE(t.WaitForExit()) << t.LastCapture().Dump();
  std::string want = "\" 145\"\r\n\"      .00\"\r\n";
  for (int k = 0; k < 45; ++k) want += "\"" + Number(100 + k) + "\",\"" + Dollars(k + 1) + "\"\r\n";
  EXPECT_EQ(t.ReadFile("Checks.dta"), want);
}

}  // namespace
}  // namespace radid::e2e
