// A bank statement through the real binary: radid --statement with a small CSV file, the
// statement window (its figures, its list scrolled with PgDn and Up), Esc into F4 with the
// ticks on the screen, the quit, and History.csv holding what cleared.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "e2e/steps.h"
#include "e2e/tmux_driver.h"

namespace radid::e2e {
namespace {

std::string Today() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[16];
  std::strftime(text, sizeof text, "%Y-%m-%d", &local);
  return text;
}

// Checks 101, 102 and ten checks 110..119 that the bank shows with other amounts; an ATM
// withdrawal and a deposit. Previous balance 1,000.00.
std::string ChecksFile() {
  std::string s =
      "\" 120\"\r\n\" 1,000.00\"\r\n\" 101\",\"    12.50\"\r\n\" 102\",\"    30.00\"\r\n";
  for (int n = 110; n < 120; ++n) s += "\" " + std::to_string(n) + "\",\"     5.00\"\r\n";
  return s;
}

std::string Statement() {
  std::string s = "Date,Description,Check Number,Amount,Balance\r\n";
  s += "2026-11-02,CHECK 101,101,-12.50,987.50\r\n";
  s += "2026-11-03,ATM MAIN STREET,,-20.00,967.50\r\n";
  s += "2026-11-04,\"PAYROLL, ACME\",,150.00,1117.50\r\n";
  s += "2026-11-05,CHECK 105,105,-45.00,1072.50\r\n";
  double balance = 1072.50;
  for (int n = 110; n < 120; ++n) {
    balance -= 5.01;
    char line[96];
    std::snprintf(line, sizeof line, "2026-11-%02d,CHECK %d,%d,-5.01,%.2f\r\n", n - 100, n, n,
                  balance);
    s += line;
  }
  return s;
}

TEST(Statement, WindowReviewQuitAndHistory) {
  TmuxOptions options;
  options.args = {"--statement", "bank.csv"};
  TmuxDriver t(options);
  t.WriteFile("Checks.dta", ChecksFile());
  t.WriteFile("Atm.dta", "\"    20.00\"\r\n");
  t.WriteFile("Dep.dta", "\"   150.00\"\r\n");
  t.WriteFile("bank.csv", Statement());
  ASSERT_TRUE(t.Start());
  ASSERT_TRUE(t.WaitForTextAt(23, 4, "Version 1.01")) << t.LastCapture().Dump();
  t.Press(" ");
  ASSERT_TRUE(t.WaitForTextAt(24, 55, "Press any key to continue")) << t.LastCapture().Dump();
  t.Press(" ");

  // The window: the file and its period, what was ticked and added, the balances.
  ASSERT_TRUE(Shows(t, 3, 32, "S T A T E M E N T"));
  PaneCapture c = t.LastCapture();
  EXPECT_EQ(c.Text(4, 5, 51), "bank.csv   2026-11-02 to 2026-11-19   14 lines read");
  EXPECT_EQ(c.Text(6, 5, 69),
            "Ticked      1         12.50      1         20.00      1        150.00");
  EXPECT_EQ(c.Text(7, 5, 27), "Added       1         45.00");
  EXPECT_EQ(c.Text(9, 5, 42), "Bank's ending balance . . .       1,022.40");
  EXPECT_EQ(c.Text(10, 5, 69),
            "radid's statement balance .       1,072.50   difference        -50.10");
  EXPECT_EQ(c.Text(11, 5, 67),
            "No set of outstanding items makes up the difference: nothing ticked");
  // Every line by date, with what became of it; the counter counts the statement's lines.
  const auto shown_at = [&c](int row, int col, const std::string& text) {
    return c.Text(row, col, static_cast<int>(text.size()));
  };
  EXPECT_EQ(shown_at(13, 62, "lines 1-8 of 14"), "lines 1-8 of 14");
  EXPECT_EQ(c.Text(14, 5, 32), "Every line of the file, by date:");
  EXPECT_EQ(shown_at(15, 5, "2026-11-02     -12.50 ticked check 101  CHECK 101"),
            "2026-11-02     -12.50 ticked check 101  CHECK 101");
  EXPECT_EQ(shown_at(16, 5, "2026-11-03     -20.00 ticked ATM 20.00  ATM MAIN STREET"),
            "2026-11-03     -20.00 ticked ATM 20.00  ATM MAIN STREET");
  EXPECT_EQ(shown_at(18, 5, "2026-11-05     -45.00 added to checks as check 105  CHECK 105"),
            "2026-11-05     -45.00 added to checks as check 105  CHECK 105");
  EXPECT_EQ(c.Text(19, 5, 72),
            "2026-11-10      -5.01 not used: amount differs: 5.00 in radid  CHECK 110");

  // PgDn shows the end of the list, Up one row back.
  t.Press("<PgDn>");
  ASSERT_TRUE(Shows(t, 13, 61, "lines 6-14 of 14"));
  EXPECT_EQ(t.LastCapture().Text(22, 5, 32), "2026-11-19      -5.01 not used: ");
  t.Press("<Up>");
  ASSERT_TRUE(Shows(t, 13, 61, "lines 5-13 of 14"));

  // Esc: the main screen in F4, the ticks shown; check 105 added at the end, ticked. The
  // notice line shows the balances.
  t.Press("<Esc>");
  ASSERT_TRUE(t.WaitFor([](const PaneCapture& p) { return p.Text(3, 70, 8) == "Deposits"; }))
      << t.LastCapture().Dump();
  c = t.LastCapture();
  EXPECT_EQ(c.Text(4, 18, 1), "√");
  EXPECT_EQ(c.Text(5, 18, 1), " ");
  EXPECT_EQ(c.Text(16, 18, 16), "√  105     45.00");
  EXPECT_EQ(c.Text(4, 66, 1), "√");
  EXPECT_EQ(c.Text(4, 79, 1), "√");
  EXPECT_EQ(c.Text(24, 17, 63), " Bank 1,022.40  radid 1,072.50  difference -50.10  F11 list    ");

  // Ticking check 115 by hand (5.00) brings the difference down at once.
  t.Press("<Down><Down><Down><Down><Down><Down><Down>Y");
  ASSERT_TRUE(Shows(t, 24, 17, " Bank 1,022.40  radid 1,067.50  difference -45.10"));

  // F11: the window again over the screen, which Esc gives back as it was.
  const PaneCapture before = t.LastCapture();
  t.Press("<F11>");
  ASSERT_TRUE(Shows(t, 3, 32, "S T A T E M E N T"));
  ASSERT_TRUE(Shows(t, 23, 40, "Esc or Enter: back to the registers"));
  ASSERT_TRUE(Escape(t, 24, 17, " Bank 1,022.40  radid 1,067.50"));
  EXPECT_EQ(t.LastCapture().Dump(), before.Dump());

  // Quit: the ticked items go to History.csv, with the bank's date and text and the
  // identity of each line the statement gave.
  ASSERT_TRUE(Escape(t, 12, 25, "Are you sure you want to QUIT    (Y/N)"));
  t.Press("y");
  ASSERT_TRUE(t.WaitForExit()) << t.LastCapture().Dump();
  EXPECT_EQ(t.ExitStatus(), 0);
  const std::string d = Today();
  const std::string history = t.ReadFile("History.csv");
  const std::string header =
      "date,register,number,amount,previous balance,statement balance,statement file,bank date,"
      "description,line identity\r\n";
  EXPECT_EQ(history.substr(0, header.size()), header);
  std::size_t at = header.size();
  for (const std::string& row :
       {d + ",check,101,-12.50,1000.00,1067.50,bank.csv,2026-11-02,CHECK 101,",
        d + ",check,115,-5.00,1000.00,1067.50,bank.csv,,,\r\n",
        d + ",check,105,-45.00,1000.00,1067.50,bank.csv,2026-11-05,CHECK 105,",
        d + ",atm,,-20.00,1000.00,1067.50,bank.csv,2026-11-03,ATM MAIN STREET,",
        d + ",deposit,,150.00,1000.00,1067.50,bank.csv,2026-11-04,\"PAYROLL, ACME\","}) {
    ASSERT_EQ(history.compare(at, row.size(), row), 0) << history;
    // A line of the statement has its identity after the description.
    const std::size_t end = history.find("\r\n", at);
    if (row.back() == ',') {
      EXPECT_GT(end, at + row.size()) << history;
    }
    at = end + 2;
  }
  EXPECT_EQ(at, history.size()) << history;

  // The same statement again: what was reconciled is not used twice.
  TmuxDriver u(options);
  for (const auto& [name, bytes] : t.DataFiles()) u.WriteFile(name, bytes);
  ASSERT_TRUE(u.Start());
  ASSERT_TRUE(u.WaitForTextAt(23, 4, "Version 1.01")) << u.LastCapture().Dump();
  u.Press(" ");
  ASSERT_TRUE(u.WaitForTextAt(24, 55, "Press any key to continue")) << u.LastCapture().Dump();
  u.Press(" ");
  ASSERT_TRUE(Shows(u, 3, 32, "S T A T E M E N T"));
  EXPECT_EQ(u.LastCapture().Text(6, 5, 69),
            "Ticked      0           .00      0           .00      0           .00");
  EXPECT_EQ(u.LastCapture().Text(15, 5, 65),
            "2026-11-02     -12.50 already reconciled on " + d + "  CHECK 101");
  EXPECT_EQ(t.ReadFile("bank.csv"), Statement());  // the statement file is only read
}

// radid --history in a terminal narrower than 80 columns: every line fits its width, a long
// description cut with an ellipsis, and the controls a hand-edited file holds never reach the
// terminal.
TEST(Statement, HistoryFitsTheTerminal) {
  TmuxOptions options;
  options.width = 60;
  options.program = "/bin/sh";
  options.args = {"-c", "'" RADID_BINARY "' --history . ; echo done; sleep 30"};
  TmuxDriver t(options);
  t.WriteFile("History.csv",
              "date,register,number,amount,previous balance,statement balance,statement file,"
              "bank date,description,line identity\r\n"
              "2026-12-01,check,101,-12.50,1000.00,987.50,bank.csv,2026-11-02,"
              "CHECK 101 PAID TO THE ORDER OF THE ELECTRICITY COMPANY OF THE NORTH,fp:1\r\n"
              "2026-12-01,atm,,-20.00,1000.00,987.50,bank.csv,2026-11-03,\"\x1b]2;owned\x07\xc2\x9b"
              "31mATM\",fp:2\r\n");
  ASSERT_TRUE(t.Start());
  ASSERT_TRUE(t.WaitForText("done")) << t.LastCapture().Dump();
  const PaneCapture c = t.LastCapture();
  EXPECT_TRUE(c.Contains("2026-12-01  bank.csv  previous 1000.00  statement 987.50")) << c.Dump();
  EXPECT_TRUE(c.Contains("  2026-11-02  check        101  -12.50  CHECK 101 PAID TO T\u2026"))
      << c.Dump();
  EXPECT_TRUE(c.Contains("  2026-11-03  atm               -20.00  ?]2;owned??31mATM")) << c.Dump();
}

// A statement that cannot be read: one line naming the file and the reason, exit 2, before
// the terminal is taken and before any data file is read or created.
TEST(Statement, UnreadableFileChangesNothing) {
  Folder dir;
  ASSERT_FALSE(dir.path.empty());
  {
    std::ofstream f(dir.path + "/bank.csv", std::ios::binary);
    f << "Date,Memo,Value Date\r\n2026-11-02,x,2026-11-02\r\n";
  }
  // Standard input is no terminal here: the statement is refused before that is looked at.
  const std::string command =
      "cd '" + dir.path + "' && '" RADID_BINARY "' --statement bank.csv 2>&1 </dev/null";
  std::FILE* p = popen(command.c_str(), "r");
  ASSERT_NE(p, nullptr);
  std::string out;
  char buf[256];
  for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;) out.append(buf, n);
  const int status = pclose(p);
  EXPECT_EQ(WEXITSTATUS(status), 2);
  EXPECT_EQ(out,
            "radid: bank.csv: no amount column (found: Date, Memo, Value Date); an amount column "
            "is one of Amount, Transaction Amount, Credit/Debit Amount, Debit/Credit Amount, "
            "Betrag, Umsatz, Montant, Importe, Bedrag, Valor, Montante, Importo, "
            "Montant op\xc3\xa9ration, Montant de l'op\xc3\xa9ration, or a debit and a "
            "credit column (Debit and Credit, Withdrawal and Deposit, Paid Out and Paid In, Soll "
            "and Haben, Cargo and Abono ...: see radid(1))\n");
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(dir.path)) {
    names.push_back(e.path().filename().string());
  }
  EXPECT_EQ(names, std::vector<std::string>{"bank.csv"});
}

}  // namespace
}  // namespace radid::e2e

namespace radid::e2e {
namespace {

// A statement file's name with control characters in it (ESC, BEL, the C1 control CSI
// U+009B) is named on the terminal with '?' in their place.
TEST(Statement, ANameWithControlsIsShownWithout) {
  Folder dir;
  ASSERT_FALSE(dir.path.empty());
  const std::string command =
      "cd '" + dir.path +
      "' && '" RADID_BINARY
      "' --statement \"$(printf 'x\\033]2;t\\007\\302\\2332J.csv')\" 2>&1 </dev/null";
  std::FILE* p = popen(command.c_str(), "r");
  ASSERT_NE(p, nullptr);
  std::string out;
  char buf[256];
  for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;) out.append(buf, n);
  pclose(p);
  EXPECT_EQ(out, "radid: x?]2;t??2J.csv: No such file or directory\n");
}

}  // namespace
}  // namespace radid::e2e
