// Whole reconciliations: files in, keys, quit with Y, the exact bytes written, and the
// next start from what is still outstanding.
#include <gtest/gtest.h>

#include <string>

#include "store/state.h"
#include "support/scenario.h"

namespace radid {
namespace {

using testing::ReadFile;
using testing::WriteFile;

class Cycle : public testing::Scenario {
 protected:
  // Quits with Y and checks that the program ended.
  void QuitWithYes() {
    Press("<Esc>Y");
    ASSERT_TRUE(state.QuitConfirmed);
  }
  // Starts the next run on the files just written.
  void Restart() {
    ResetState();
    Start();
  }
};

TEST_F(Cycle, ThreeChecksOfWhichTheSecondIsTicked) {
  WriteFile("Checks.dta",
            "\" 104\"\r\n"
            "\"   500.00\"\r\n"
            "\" 101\",\"    10.00\"\r\n"
            "\" 102\",\"    20.00\"\r\n"
            "\" 103\",\"    30.00\"\r\n");
  WriteFile("Atm.dta", "\"     5.00\"\r\n\"     7.00\"\r\n");
  WriteFile("Dep.dta", "\"   100.00\"\r\n");
  Start();
  Press("<F4><Down>Y<F5>Y");
  QuitWithYes();

  EXPECT_EQ(ReadFile("Checks.dta"),
            "\" 104\"\r\n"
            "\"   475.00\"\r\n"
            "\" 101\",\"    10.00\"\r\n"
            "\" 103\",\"    30.00\"\r\n");
  EXPECT_EQ(ReadFile("Atm.dta"), "\"     7.00\"\r\n");
  EXPECT_EQ(ReadFile("Dep.dta"), "\"   100.00\"\r\n");
  EXPECT_EQ(ReadFile("Radid.cfg"), "7,0,3,11\r\n");

  Restart();
  EXPECT_EQ(state.PreviousBalance, "   475.00");
  EXPECT_EQ(state.checks.count, 2);
  EXPECT_EQ(state.atm.count, 1);
  EXPECT_EQ(state.deposits.count, 1);
  EXPECT_EQ(Cell(4, 20), " 101");
  EXPECT_EQ(Cell(5, 20), " 103");
  EXPECT_EQ(Cell(5, 25), "    30.00");
  EXPECT_EQ(Cell(6, 20), " 104");  // the proposed number, on the next-check slot
  EXPECT_TRUE(IsCursorAt(6, 25));
  EXPECT_EQ(Cell(4, 56), "     7.00");
  EXPECT_EQ(Cell(5, 56), std::string(9, ' '));
  Press("<F7>");
  EXPECT_EQ(Cell(13, 60), "   475.00");
  Press("<F9>");
  EXPECT_EQ(Text(18, 55, 9), "   475.00");
  EXPECT_EQ(Text(21, 55, 9), "   475.00");  // nothing ticked yet
  for (int row : {12, 13, 14}) EXPECT_EQ(Text(row, 33, 3), "  0") << "row " << row;
}

TEST_F(Cycle, NewUserReconcilesFromNothing) {
  Start();  // no files: an empty register, the first check numbered 100
  EXPECT_EQ(Cell(4, 20), " 100");
  Press("1250<Enter>3000<Enter>");                 // checks 100 and 101
  Press("<F2>2000<Enter>");                        // an ATM withdrawal
  Press("<F3>50000<Enter>");                       // a deposit
  Press("<F4>Y<F6>Y");                             // check 100 and the deposit are on the statement
  Press("<F7>150<Down><Down><Down>10000<Enter>");  // service charge, previous balance
  Press("<F9>");
  EXPECT_EQ(Text(20, 55, 9), "   536.00");
  EXPECT_EQ(Text(21, 55, 9), "   586.00");
  EXPECT_EQ(Chirps(), 1);  // the tick of the only deposit could not step further down
  Press("<Esc>");          // closes the summary
  EXPECT_EQ(state.CurrentMode, Mode::kCheckEntry);
  QuitWithYes();

  EXPECT_EQ(ReadFile("Checks.dta"),
            "\" 102\"\r\n"
            "\"   586.00\"\r\n"
            "\" 101\",\"    30.00\"\r\n");
  EXPECT_EQ(ReadFile("Atm.dta"), "\"    20.00\"\r\n");
  EXPECT_EQ(ReadFile("Dep.dta"), "");

  Restart();
  EXPECT_EQ(state.PreviousBalance, "   586.00");
  EXPECT_EQ(Cell(4, 20), " 101");
  EXPECT_EQ(Cell(5, 20), " 102");
  EXPECT_TRUE(IsCursorAt(5, 25));
  EXPECT_EQ(state.ServiceCharge, "");  // charges live for one run
}

TEST_F(Cycle, NegativeStatementBalanceIsSavedBracketedAndComesBackAsIs) {
  const std::string saved = "\" 103\"\r\n\"<    15.00>\"\r\n\" 102\",\"     5.00\"\r\n";
  WriteFile("Checks.dta",
            "\" 103\"\r\n\"    10.00\"\r\n\" 101\",\"    25.00\"\r\n\" 102\",\"     5.00\"\r\n");
  Start();
  Press("<F4>Y");
  QuitWithYes();
  EXPECT_EQ(ReadFile("Checks.dta"), saved);

  Restart();
  EXPECT_EQ(state.PreviousBalance, "<    15.00>");
  Press("<F7><Up><Down><F9>");  // through the previous-balance cell without typing
  EXPECT_EQ(Text(18, 55, 11), "<    15.00>");
  EXPECT_EQ(Text(20, 54, 11), "<    20.00>");
  EXPECT_EQ(Text(21, 54, 11), "<    15.00>");
  Press("<Esc>");
  QuitWithYes();
  EXPECT_EQ(ReadFile("Checks.dta"), saved);
}

TEST_F(Cycle, BalanceOfMoreThanSevenDigitsIsSavedAndReadBackExactly) {
  WriteFile("Checks.dta", "\" 101\"\r\n\"99,999.99\"\r\n");
  WriteFile("Dep.dta", "\"99,999.99\"\r\n\"    50.00\"\r\n");
  Start();
  Press("<F6>Y");
  QuitWithYes();
  EXPECT_EQ(ReadFile("Checks.dta"), "\" 101\"\r\n\"199,999.98\"\r\n");
  EXPECT_EQ(ReadFile("Dep.dta"), "\"    50.00\"\r\n");

  Restart();
  Press("<F9>");
  EXPECT_EQ(Text(18, 55, 10), "199,999.98");
  EXPECT_EQ(Text(20, 55, 10), "200,049.98");
  EXPECT_EQ(Text(21, 55, 10), "199,999.98");
}

}  // namespace
}  // namespace radid
