// Every key of the key table reaches the program from a real terminal, in each of the forms
// terminals send: tmux's own, CSI and SS3 cursor keys, the vt220 and rxvt Home and End, the
// linux console's F1..F5, and the several Ctrl+F1..F4 forms.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "e2e/steps.h"
#include "e2e/tmux_driver.h"

namespace radid::e2e {
namespace {

constexpr int kCursorColour = 3;  // default cursor colour setting

// Three checks, one ATM withdrawal: the cursor cell starts on the next-check slot, row 7.
const char* kChecks =
    "\" 104\"\r\n\"   100.00\"\r\n\" 101\",\"    10.00\"\r\n\" 102\",\"    20.00\"\r\n"
    "\" 103\",\"    30.00\"\r\n";

// All zeros mean that no cursor cell was found, since rows and columns on the pane count from 1;
// no position a step asks for can match that.
struct CursorCell {
  int row = 0, col = 0, width = 0;
};

// The blinking cells in the cursor colour: the cursor cell.
CursorCell FindCursor(const PaneCapture& c) {
  // The scan goes row by row from the left, so the first hit is the left edge of the topmost cell
  // and its width can be counted to the right from there. If two fields showed the cursor colour,
  // the upper one would be reported, or the left one within a row.
  for (int r = 1; r <= c.rows(); ++r) {
    for (int col = 1; col <= c.cols(); ++col) {
      const PaneCell& cell = c.At(r, col);
      if (cell.blink && cell.PcBackground() == kCursorColour) {
        // Needs no check against the pane's width: past the last column At gives a blank that does
        // not blink, which ends the count.
        int w = 0;
        while (c.At(r, col + w).blink && c.At(r, col + w).PcBackground() == kCursorColour) ++w;
        return {r, col, w};
      }
    }
  }
  return {};
}

// One key press and the screen it must lead to. Exactly one of keys and bytes is set, the other is
// null; RunSteps looks at keys first and takes bytes only when keys is null.
struct Step {
  const char* what;
  const char* keys;   // a key script, its keys sent by their tmux names, or else
  const char* bytes;  // sent as raw terminal bytes
  std::function<bool(const PaneCapture&)> shows;
};

// The numbers are captured by value because the returned function runs after this call has ended.
// The width matters as well as the place: a check's number field at column 20 is 4 cells wide, its
// amount at column 25 is 9.
std::function<bool(const PaneCapture&)> CursorIs(int row, int col, int width) {
  return [=](const PaneCapture& c) {
    const CursorCell k = FindCursor(c);
    return k.row == row && k.col == col && k.width == width;
  };
}

// The length in bytes serves as the number of cells to read, so the text must be plain ASCII: one
// three-byte glyph would ask for three cells and the comparison would fail.
std::function<bool(const PaneCapture&)> TextIs(int row, int col, std::string text) {
  return
      [=](const PaneCapture& c) { return c.Text(row, col, static_cast<int>(text.size())) == text; };
}

// The steps build on each other: each starts from the screen the one before it left. A step proves
// its key only if its condition is still false when the key goes out, so neighbouring steps must
// expect different screens, as Home (row 4) and End (row 7) do in turn. Keep to that when adding
// or reordering steps.
void RunSteps(TmuxDriver& t, const std::vector<Step>& steps) {
  for (const Step& s : steps) {
    if (s.keys != nullptr) {
      t.Press(s.keys);
    } else {
      t.SendBytes(s.bytes);
    }
    const bool ok = t.WaitFor(s.shows);
    const CursorCell k = FindCursor(t.LastCapture());
    // A failed assertion returns from RunSteps, so the remaining steps, which would start from the
    // wrong screen, are not sent. The message tells where the cursor cell really was.
    ASSERT_TRUE(ok) << s.what << ": cursor cell at (" << k.row << ", " << k.col << ") width "
                    << k.width << "\n"
                    << t.LastCapture().Dump();
  }
}

// Checks 101 to 103 fill rows 4 to 6 and the empty slot for 104 is row 7, so Home must give row 4
// and End row 7. Left and Right move between the number and the amount of the same check.
TEST(TerminalKeys, CursorAndEditingKeysInEveryForm) {
  TmuxDriver t;
  t.WriteFile("Checks.dta", kChecks);
  ASSERT_TRUE(ReachMainScreen(t));
  ASSERT_TRUE(t.WaitFor(CursorIs(7, 25, 9)));
  // Insert with the cursor on row 5 pushes check 102 down to row 6 and Delete pulls it back to row
  // 5, so these two steps look at the text of the rows and not at the cursor.
  RunSteps(t, {
                  {"Up by name", "<Up>", nullptr, CursorIs(6, 25, 9)},
                  {"Up, CSI", nullptr, "\x1b[A", CursorIs(5, 25, 9)},
                  {"Up, SS3", nullptr, "\x1bOA", CursorIs(4, 25, 9)},
                  {"Down, CSI", nullptr, "\x1b[B", CursorIs(5, 25, 9)},
                  {"Down, SS3", nullptr, "\x1bOB", CursorIs(6, 25, 9)},
                  {"Left, CSI", nullptr, "\x1b[D", CursorIs(6, 20, 4)},
                  {"Right, SS3", nullptr, "\x1bOC", CursorIs(6, 25, 9)},
                  {"Left, SS3", nullptr, "\x1bOD", CursorIs(6, 20, 4)},
                  {"Right, CSI", nullptr, "\x1b[C", CursorIs(6, 25, 9)},
                  {"Home by name", "<Home>", nullptr, CursorIs(4, 25, 9)},
                  {"End by name", "<End>", nullptr, CursorIs(7, 25, 9)},
                  {"Home, CSI H", nullptr, "\x1b[H", CursorIs(4, 25, 9)},
                  {"End, CSI F", nullptr, "\x1b[F", CursorIs(7, 25, 9)},
                  {"Home, SS3 H", nullptr, "\x1bOH", CursorIs(4, 25, 9)},
                  {"End, SS3 F", nullptr, "\x1bOF", CursorIs(7, 25, 9)},
                  {"Home, vt220 1~", nullptr, "\x1b[1~", CursorIs(4, 25, 9)},
                  {"End, vt220 4~", nullptr, "\x1b[4~", CursorIs(7, 25, 9)},
                  {"Home, rxvt 7~", nullptr, "\x1b[7~", CursorIs(4, 25, 9)},
                  {"End, rxvt 8~", nullptr, "\x1b[8~", CursorIs(7, 25, 9)},
                  // Insert opens an entry above check 102, Delete takes it away again.
                  {"Up twice", "<Up><Up>", nullptr, CursorIs(5, 25, 9)},
                  {"Insert, CSI 2~", nullptr, "\x1b[2~", TextIs(6, 20, " 102     20.00")},
                  {"Delete, CSI 3~", nullptr, "\x1b[3~", TextIs(5, 20, " 102     20.00")},
              });
}

TEST(TerminalKeys, PageKeysInEveryForm) {
  // 45 checks: two pages, the start on the second.
  std::string checks = "\" 146\"\r\n\"   100.00\"\r\n";
  // Writes checks 101 to 145, which fits the next number 146 in the header. A page holds 40
  // checks, so the last five and the start position are on page 2.
  for (int i = 0; i < 45; ++i) checks += "\" " + std::to_string(101 + i) + "\",\"     1.00\"\r\n";
  TmuxDriver t;
  t.WriteFile("Checks.dta", checks);
  ASSERT_TRUE(ReachMainScreen(t));
  // Page 2 has to be on screen before the first PgUp, so that "Page  1" can only come from the
  // key.
  ASSERT_TRUE(t.WaitFor(TextIs(2, 22, "Page  2")));
  RunSteps(t, {
                  {"PgUp by name", "<PgUp>", nullptr, TextIs(2, 22, "Page  1")},
                  {"PgDn by name", "<PgDn>", nullptr, TextIs(2, 22, "Page  2")},
                  {"PgUp, CSI 5~", nullptr, "\x1b[5~", TextIs(2, 22, "Page  1")},
                  {"PgDn, CSI 6~", nullptr, "\x1b[6~", TextIs(2, 22, "Page  2")},
              });
}

// The files decide where the modes land: the one withdrawal in Atm.dta takes row 4, so F2 goes to
// row 5, while F3 finds no deposits and stays on row 4. F1 returns to row 7, below the three
// checks.
TEST(TerminalKeys, FunctionKeysInEveryForm) {
  TmuxDriver t;
  t.WriteFile("Checks.dta", kChecks);
  t.WriteFile("Atm.dta", "\"    40.00\"\r\n");
  ASSERT_TRUE(ReachMainScreen(t));
  ASSERT_TRUE(t.WaitFor(CursorIs(7, 25, 9)));
  RunSteps(t, {
                  {"F2 by name", "<F2>", nullptr, CursorIs(5, 56, 9)},
                  {"F1 by name", "<F1>", nullptr, CursorIs(7, 25, 9)},
                  {"F2, SS3 Q", nullptr, "\x1bOQ", CursorIs(5, 56, 9)},
                  {"F3, SS3 R", nullptr, "\x1bOR", CursorIs(4, 69, 9)},
                  {"F1, SS3 P", nullptr, "\x1bOP", CursorIs(7, 25, 9)},
                  {"F4, SS3 S", nullptr, "\x1bOS", CursorIs(4, 18, 1)},
                  {"F2, rxvt 12~", nullptr, "\x1b[12~", CursorIs(5, 56, 9)},
                  {"F3, rxvt 13~", nullptr, "\x1b[13~", CursorIs(4, 69, 9)},
                  {"F1, rxvt 11~", nullptr, "\x1b[11~", CursorIs(7, 25, 9)},
                  {"F4, rxvt 14~", nullptr, "\x1b[14~", CursorIs(4, 18, 1)},
                  {"F2, linux [[B", nullptr, "\x1b[[B", CursorIs(5, 56, 9)},
                  {"F3, linux [[C", nullptr, "\x1b[[C", CursorIs(4, 69, 9)},
                  {"F1, linux [[A", nullptr, "\x1b[[A", CursorIs(7, 25, 9)},
                  {"F4, linux [[D", nullptr, "\x1b[[D", CursorIs(4, 18, 1)},
                  {"F5, linux [[E", nullptr, "\x1b[[E", CursorIs(4, 66, 1)},
                  {"F6, CSI 17~", nullptr, "\x1b[17~", CursorIs(4, 79, 1)},
                  {"F5, CSI 15~", nullptr, "\x1b[15~", CursorIs(4, 66, 1)},
                  {"F7, CSI 18~", nullptr, "\x1b[18~",
                   [](const PaneCapture& c) { return c.Contains("Previous Balance"); }},
                  {"F1 closes it", nullptr, "\x1bOP", CursorIs(7, 25, 9)},
                  {"F8, CSI 19~", nullptr, "\x1b[19~", TextIs(12, 28, "Monochrome")},
                  {"F1 closes it", nullptr, "\x1bOP", CursorIs(7, 25, 9)},
                  {"F9, CSI 20~", nullptr, "\x1b[20~",
                   [](const PaneCapture& c) { return c.Contains("S U M M A R Y"); }},
                  {"F1 closes it", nullptr, "\x1bOP", CursorIs(7, 25, 9)},
                  {"F10, CSI 21~", nullptr, "\x1b[21~", TextIs(1, 34, "< H E L P >")},
              });
}

// Ctrl+F1..F4 step one colour setting each; every form must step it once.
struct ColourKey {
  // Also becomes the last part of the test's name, so it must be unique and hold only letters,
  // digits and underscores.
  const char* name;
  int n;  // 1..4
  // Where the stepped colour shows, and the colours it takes, press after press.
  int row, col;
  bool background;  // the cell's background shows it, else its foreground
  // One colour for each entry of forms, in the same order.
  std::vector<int> steps;
};

// GoogleTest finds this by the type's namespace and prints the name for a parameter; without it,
// failures would show the struct as raw bytes.
void PrintTo(const ColourKey& k, std::ostream* os) { *os << k.name; }

class CtrlFunctionKey : public ::testing::TestWithParam<ColourKey> {};

// All five forms go to one running program, so the colours add up: the background goes 6, 5, 4, 3,
// 2. A form the program does not know leaves the colour of the press before it, and the wait for
// the next one fails.
TEST_P(CtrlFunctionKey, EveryFormStepsItsColour) {
  const ColourKey& k = GetParam();
  const std::string n = std::to_string(k.n);
  // F1 to F4 end in P, Q, R and S: for n = 4, 'P' + 3 is 'S'.
  const char final = static_cast<char>('P' + k.n - 1);
  // An empty second string means that tmux sends the key by name. For n = 2 the others are ESC
  // [1;5Q, ESC O5Q, ESC [12;5~ and ESC [12^.
  const std::vector<std::pair<std::string, std::string>> forms = {
      {"by name", ""},                                     // tmux: ESC [ 1 ; 5 P
      {"xterm CSI 1;5", std::string("\x1b[1;5") + final},  // xterm, tmux, vte
      {"SS3 with modifier", std::string("\x1bO5") + final},
      {"CSI 1n;5~", "\x1b[1" + n + ";5~"},
      {"rxvt 1n^", "\x1b[1" + n + "^"},
  };
  TmuxDriver t;
  ASSERT_TRUE(ReachMainScreen(t));
  ASSERT_TRUE(t.WaitForTextAt(4, 20, " 100"));
  // The loop indexes steps by the form's number, so a new form needs a colour in every parameter
  // set; this stops the test before it could read past the end.
  ASSERT_EQ(forms.size(), k.steps.size());
  for (std::size_t i = 0; i < forms.size(); ++i) {
    if (forms[i].second.empty()) {
      t.Press("<C-F" + n + ">");
    } else {
      t.SendBytes(forms[i].second);
    }
    const bool ok = t.WaitFor([&](const PaneCapture& c) {
      const PaneCell& cell = c.At(k.row, k.col);
      return (k.background ? cell.PcBackground() : cell.PcForeground()) == k.steps[i];
    });
    const PaneCell& cell = t.LastCapture().At(k.row, k.col);
    ASSERT_TRUE(ok) << forms[i].first << ": wanted " << k.steps[i] << ", cell shows "
                    << cell.PcForeground() << " on " << cell.PcBackground() << "\n"
                    << t.LastCapture().Dump();
  }
}

// Two sets cover the wrap-around: the border goes from 15 to 1 and the cursor from 7 to 0.
// Background and border are read from the same cell, (1, 20), one by its background and one by its
// foreground.
INSTANTIATE_TEST_SUITE_P(
    Colours, CtrlFunctionKey,
    ::testing::Values(ColourKey{"background", 1, 1, 20, true, {6, 5, 4, 3, 2}},
                      ColourKey{"foreground", 2, 4, 22, false, {14, 13, 12, 11, 10}},
                      ColourKey{"border", 3, 1, 20, false, {12, 13, 14, 15, 1}},
                      ColourKey{"cursor", 4, 4, 25, true, {4, 5, 6, 7, 0}}),
    [](const ::testing::TestParamInfo<ColourKey>& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace radid::e2e
