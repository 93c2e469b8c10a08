// A complete reconciliation by a new user, on the real binary in a real terminal: checks,
// an ATM withdrawal and a deposit typed in, some ticked, the charges and the previous
// balance entered, the balances read on the summary, quit with Y, and the next start
// showing what is still outstanding.

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "e2e/steps.h"
#include "e2e/tmux_driver.h"

namespace radid::e2e {
namespace {

const char* const kDataFiles[] = {"Checks.dta", "Atm.dta", "Dep.dta", "Radid.cfg"};

TEST(Reconcile, NewUserReconcilesQuitsAndStartsFromWhatIsOutstanding) {
  std::map<std::string, std::string> files;
  {
    TmuxDriver t;
    ASSERT_TRUE(ReachMainScreen(t));
    ASSERT_TRUE(t.WaitForTextAt(4, 20, " 100")) << t.LastCapture().Dump();

    // Checks 100 (12.50) and 101 (30.00), an ATM withdrawal and a deposit.
    t.SendText("1250");
    t.Press("<Enter>");
    t.SendText("3000");
    t.Press("<Enter>");
    t.Press("<F2>");
    t.SendText("2000");
    t.Press("<Enter>");
    t.Press("<F3>");
    t.SendText("50000");
    t.Press("<Enter>");
    ASSERT_TRUE(t.WaitForTextAt(4, 69, "   500.00")) << t.LastCapture().Dump();
    const PaneCapture typed = t.LastCapture();
    EXPECT_EQ(typed.Text(4, 20, 14), " 100     12.50");
    EXPECT_EQ(typed.Text(5, 20, 14), " 101     30.00");
    EXPECT_EQ(typed.Text(6, 20, 4), " 102");  // the proposed next number
    EXPECT_EQ(typed.Text(4, 56, 9), "    20.00");

    // Check 100 and the deposit are on the statement.
    t.Press("<F4>y<F6>y");
    ASSERT_TRUE(t.WaitForTextAt(4, 79, "√")) << t.LastCapture().Dump();
    EXPECT_EQ(t.LastCapture().Text(4, 18, 1), "√");
    EXPECT_EQ(t.LastCapture().Text(5, 18, 1), " ");

    // Service charge 1.50 and the previous balance 100.00.
    t.Press("<F7>");
    ASSERT_TRUE(t.WaitForTextAt(7, 25, "Service Charge")) << t.LastCapture().Dump();
    t.SendText("150");
    t.Press("<Down><Down><Down>");
    t.SendText("10000");
    t.Press("<Enter>");
    ASSERT_TRUE(t.WaitForTextAt(13, 60, "   100.00")) << t.LastCapture().Dump();

    t.Press("<F9>");
    ASSERT_TRUE(t.WaitForTextAt(5, 39, "S U M M A R Y")) << t.LastCapture().Dump();
    const PaneCapture summary = t.LastCapture();
    EXPECT_EQ(summary.Text(7, 33, 31), "  2 checks  . . . .       42.50");
    EXPECT_EQ(summary.Text(12, 33, 31), "  1 checks  . . . .       12.50");
    EXPECT_EQ(summary.Text(14, 33, 31), "  1 deposits  . . .      500.00");
    EXPECT_EQ(summary.Text(16, 33, 31), "  1 others  . . . .        1.50");
    EXPECT_EQ(summary.Text(18, 55, 9), "   100.00");
    EXPECT_EQ(summary.Text(20, 55, 9), "   536.00");
    EXPECT_EQ(summary.Text(21, 55, 9), "   586.00");

    ASSERT_TRUE(Escape(t, 3, 23, "Checks"));  // closes the summary
    ASSERT_TRUE(Escape(t, 12, 25, "Are you sure you want to QUIT    (Y/N)"));
    t.Press("y");
    ASSERT_TRUE(t.WaitForExit()) << t.LastCapture().Dump();
    EXPECT_EQ(t.ExitStatus(), 0);

    EXPECT_EQ(t.ReadFile("Checks.dta"), "\" 102\"\r\n\"   586.00\"\r\n\" 101\",\"    30.00\"\r\n");
    EXPECT_EQ(t.ReadFile("Atm.dta"), "\"    20.00\"\r\n");
    EXPECT_EQ(t.ReadFile("Dep.dta"), "");
    EXPECT_EQ(t.ReadFile("Radid.cfg"), "7,0,3,11\r\n");
    for (const char* name : kDataFiles) files[name] = t.ReadFile(name);
  }

  // The next reconciliation starts from what is still outstanding.
  TmuxDriver t;
  for (const auto& [name, bytes] : files) t.WriteFile(name, bytes);
  ASSERT_TRUE(ReachMainScreen(t));
  ASSERT_TRUE(t.WaitForTextAt(4, 20, " 101     30.00")) << t.LastCapture().Dump();
  const PaneCapture start = t.LastCapture();
  EXPECT_EQ(start.Text(5, 20, 4), " 102");
  EXPECT_EQ(start.Text(5, 25, 9), "         ");
  EXPECT_EQ(start.Text(4, 56, 9), "    20.00");
  EXPECT_EQ(start.Text(4, 69, 9), "         ");
  t.Press("<F9>");
  ASSERT_TRUE(t.WaitForTextAt(5, 39, "S U M M A R Y")) << t.LastCapture().Dump();
  EXPECT_EQ(t.LastCapture().Text(18, 55, 9), "   586.00");
  EXPECT_EQ(t.LastCapture().Text(21, 55, 9), "   586.00");  // nothing ticked yet

  // N keeps the program running, and ending it any other way writes nothing.
  ASSERT_TRUE(Escape(t, 3, 23, "Checks"));
  ASSERT_TRUE(Escape(t, 12, 25, "Are you sure you want to QUIT    (Y/N)"));
  t.Press("n");
  ASSERT_TRUE(t.WaitFor([](const PaneCapture& c) { return !c.Contains("(Y/N)"); }))
      << t.LastCapture().Dump();
  t.KillSession();
  for (const auto& [name, bytes] : files) EXPECT_EQ(t.ReadFile(name), bytes) << name;
}

}  // namespace
}  // namespace radid::e2e
