#include "statement/history.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "screen/statement_window.h"
#include "shell/key_loop.h"
#include "shell/startup.h"
#include "statement/statement_import.h"
#include "statement/statement_text.h"
#include "store/registers.h"
#include "store/state.h"
#include "support/scenario.h"

namespace radid {
namespace {

using testing::ChecksFile;
using testing::FileExists;
using testing::Money;
using testing::ReadFile;
using testing::WriteFile;

// The header earlier versions wrote, and this version's.
const std::string kOldHeader =
    "date,register,number,amount,previous balance,statement balance,statement file\r\n";
const std::string kHeader =
    "date,register,number,amount,previous balance,statement balance,statement file,bank date,"
    "description,line identity\r\n";

class History : public testing::Scenario {
 protected:
  History() {
    SetReconciliationDate("2026-12-01");
    WriteFile("Checks.dta",
              ChecksFile(" 103", " 1,000.00", {{" 101", Money(1250)}, {"0102", Money(3000)}}));
    WriteFile("Atm.dta", testing::AmountsFile({Money(2000)}));
    WriteFile("Dep.dta", testing::AmountsFile({Money(15000), Money(999)}));
  }
  ~History() override {
    SetReconciliationDate("");
    ClearStatementImport();
  }

  // The statement ticks check 101, the withdrawal and the first deposit.
  static Statement ThreeLines(const std::string& name) {
    Statement st;
    st.file_name = name;
    StatementLine l;
    l.cents = -1250;
    l.check_number = "101";
    l.date = "2026-11-02";
    l.description = "CHECK 101";
    l.identity = "fp-1";
    st.lines.push_back(l);
    l.check_number.clear();
    l.cents = -2000;
    l.kind = StatementLineKind::kCash;
    l.date = "2026-11-03";
    l.description = "ATM MAIN ST";
    l.identity = "fp-2";
    st.lines.push_back(l);
    l.cents = 15000;
    l.kind = StatementLineKind::kOther;
    l.date = "2026-11-04";
    l.description = "PAYROLL";
    l.identity = "fp-3";
    st.lines.push_back(l);
    return st;
  }
  void StartWithStatement(const std::string& name) { StartWith(ThreeLines(name)); }
  void StartWith(const Statement& st) {
    SetStatementToImport(st, std::nullopt);
    hw_.keys.Clear();
    hw_.keys.Push(testing::ParseKeys("  <Esc>"));
    StartUp();
    RunQueued();
  }
};

// 1,000.00 - 12.50 - 20.00 + 150.00 = 1,117.50. A file name with a comma is quoted.
const std::string kFirst =
    "2026-12-01,check,101,-12.50,1000.00,1117.50,\"my,bank \"\"nov\"\".csv\",2026-11-02,CHECK "
    "101,fp-1\r\n"
    "2026-12-01,atm,,-20.00,1000.00,1117.50,\"my,bank \"\"nov\"\".csv\",2026-11-03,ATM MAIN "
    "ST,fp-2\r\n"
    "2026-12-01,deposit,,150.00,1000.00,1117.50,\"my,bank "
    "\"\"nov\"\".csv\",2026-11-04,PAYROLL,fp-3\r\n";

TEST_F(History, AFullReconciliationIsAppended) {
  StartWithStatement("my,bank \"nov\".csv");
  Press("<Esc>Y");
  ASSERT_TRUE(state.QuitConfirmed);
  EXPECT_EQ(ReadFile("History.csv"), kHeader + kFirst);
  EXPECT_FALSE(FileExists("History.csv.bak"));  // there was none before

  // The next run ticks the other check by hand, without a statement: appended after the
  // first, and the previous generation kept as History.csv.bak.
  ResetState();
  ClearStatementImport();
  SetReconciliationDate("2027-01-03");
  Start();
  Press("<F4>Y<Esc>Y");
  ASSERT_TRUE(state.QuitConfirmed);
  EXPECT_EQ(ReadFile("History.csv"),
            kHeader + kFirst + "2027-01-03,check,0102,-30.00,1117.50,1087.50,,,,\r\n");
  EXPECT_EQ(ReadFile("History.csv.bak"), kHeader + kFirst);
}

// The quit is confirmed all the same, but not even a header is written.
TEST_F(History, NothingTickedLeavesItAlone) {
  Start();
  Press("<Esc>Y");
  ASSERT_TRUE(state.QuitConfirmed);
  EXPECT_FALSE(FileExists("History.csv"));
}

// An item keeps the statement line that ticked it when an entry opened above it moves it
// down; one the user unticks is recorded by no line, so a later import can use that line.
TEST_F(History, AnItemKeepsItsLineWhereverItMoves) {
  StartWithStatement("bank.csv");
  Press("<F2><Up><Ins>500<Enter>");  // 5.00 opened above the ticked withdrawal of 20.00
  ASSERT_EQ(state.atm.count, 2);
  ASSERT_EQ(state.atm.entries[1].amount.Text(), Money(2000));
  Press("<F6>N<Esc>Y");  // the deposit unticked
  ASSERT_TRUE(state.QuitConfirmed);
  const std::string text = ReadFile("History.csv");
  EXPECT_NE(text.find(",atm,,-20.00,1000.00,967.50,bank.csv,2026-11-03,ATM MAIN ST,fp-2\r\n"),
            std::string::npos)
      << text;
  EXPECT_EQ(text.find("fp-3"), std::string::npos) << text;
  EXPECT_EQ(ReadReconciledLines("History.csv").size(), 2u);
}

// A History.csv that cannot be read is said at the top of the window: the lines it may
// record cannot be told from new ones.
TEST_F(History, AnUnreadableHistoryIsSaid) {
  std::filesystem::create_directory("History.csv");
  SetStatementToImport(ThreeLines("bank.csv"), std::nullopt);
  StartUp();
  HandleKey(" ");
  HandleKey(" ");
  const std::vector<std::string> list = StatementWindowList();
  ASSERT_FALSE(list.empty());
  EXPECT_EQ(list[0].rfind("History.csv cannot be read (is a folder): a line reconciled before", 0),
            0u)
      << list[0];
}

// A file edited by hand without a line end on its last line gets one before the new lines.
TEST_F(History, AppendsAfterAnUnfinishedLine) {
  WriteFile("History.csv", kHeader + "2026-01-01,check,1,-1.00,0.00,-1.00,,,,");
  StartWithStatement("b.ofx");
  Press("<Esc>Y");
  ASSERT_TRUE(state.QuitConfirmed);
  const std::string want =
      kHeader + "2026-01-01,check,1,-1.00,0.00,-1.00,,,,\r\n2026-12-01,check,101,";
  EXPECT_EQ(ReadFile("History.csv").substr(0, want.size()), want);
}

// A History.csv an earlier version wrote keeps every row; its header gains the new columns,
// and the rows after it have them.
TEST_F(History, AnOldFileIsExtended) {
  const std::string old_rows =
      "2026-10-01,check,99,-5.00,20.00,15.00,old.csv\r\n"
      "2026-10-01,deposit,,1.00,20.00,15.00,old.csv\r\n"
      "2026-11-01,atm,,-2.00,15.00,13.00,\r\n";
  WriteFile("History.csv", kOldHeader + old_rows);
  StartWithStatement("my,bank \"nov\".csv");
  Press("<Esc>Y");
  ASSERT_TRUE(state.QuitConfirmed);
  EXPECT_EQ(ReadFile("History.csv"), kHeader + old_rows + kFirst);
  EXPECT_EQ(ReadFile("History.csv.bak"), kOldHeader + old_rows);
  // radid --history reads both kinds of rows.
  char* text = nullptr;
  std::size_t size = 0;
  std::FILE* out = open_memstream(&text, &size);
  EXPECT_EQ(PrintHistory(".", out, stderr), 0);
  std::fclose(out);
  const std::string shown(text, size);
  std::free(text);
  EXPECT_NE(shown.find("reconciled 2026-10-01  old.csv  previous 20.00  statement 15.00\n"
                       "              check         99   -5.00\n"),
            std::string::npos)
      << shown;
  EXPECT_NE(shown.find("  2026-11-04  deposit           150.00  PAYROLL\n"), std::string::npos)
      << shown;
}

// One way to make the save fail: cause sets it up on disk, and message is the text the quit box
// has to contain.
struct HistoryFailure {
  const char* name;
  const char* message;
  std::function<void()> cause;
};

// WithParamInterface rather than TestWithParam, because History already brings the googletest base
// class and a second one would clash.
class HistorySaveFailure : public History, public ::testing::WithParamInterface<HistoryFailure> {};

// A save that fails leaves History.csv (and everything else) as it was.
TEST_P(HistorySaveFailure, LeavesItAsItWas) {
  const std::string before = kHeader + "2026-01-01,deposit,,5.00,0.00,5.00,\r\n";
  WriteFile("History.csv", before);
  StartWithStatement("bank.csv");
  GetParam().cause();
  const std::string checks = ReadFile("Checks.dta");
  // The quit box says what failed and stays for another answer.
  HandleKey(std::string(1, 27));
  HandleKey("Y");
  EXPECT_FALSE(state.QuitConfirmed);
  EXPECT_NE(Text(11, 20, 48).find(GetParam().message), std::string::npos) << Text(11, 20, 48);
  HandleKey("N");
  if (std::filesystem::is_regular_file("History.csv")) {
    EXPECT_EQ(ReadFile("History.csv"), before);
  }
  EXPECT_EQ(ReadFile("Checks.dta"), checks);
  EXPECT_TRUE(!FileExists("History.csv.bak") || std::filesystem::is_directory("History.csv.bak"));
  // The ticks are still there for the next try.
  EXPECT_EQ(TickedEntries(Register::kChecks) + TickedEntries(Register::kAtm) +
                TickedEntries(Register::kDeposits),
            3);
}

INSTANTIATE_TEST_SUITE_P(
    Causes, HistorySaveFailure,
    ::testing::Values(
        HistoryFailure{"DataBackupIsAFolder", "Dep.dta.bak",
                       [] { std::filesystem::create_directory("Dep.dta.bak"); }},
        HistoryFailure{"HistoryBackupIsAFolder", "History.csv.bak",
                       [] { std::filesystem::create_directory("History.csv.bak"); }},
        HistoryFailure{"HistoryIsAFolder", "Could not read History.csv: it is a folder",
                       [] {
                         std::filesystem::remove("History.csv");
                         std::filesystem::create_directory("History.csv");
                       }},
        // Opened without waiting: a FIFO holds neither the quit nor the session's work.
        HistoryFailure{"HistoryIsAFifo", "Could not read History.csv: it is a FIFO",
                       [] {
                         std::filesystem::remove("History.csv");
                         ASSERT_EQ(::mkfifo("History.csv", 0600), 0);
                       }}),
    [](const ::testing::TestParamInfo<HistoryFailure>& p) { return std::string(p.param.name); });

std::string Printed(int width = 80, bool utf8 = true) {
  char* text = nullptr;
  std::size_t size = 0;
  std::FILE* out = open_memstream(&text, &size);
  EXPECT_EQ(PrintHistory(".", out, stderr, width, utf8), 0);
  std::fclose(out);
  std::string printed(text, size);
  std::free(text);
  return printed;
}

TEST_F(History, PrintedAsATable) {
  EXPECT_EQ(Printed(),
            "No history yet: ./History.csv is written at the first confirmed quit that takes\n"
            "ticked items out of the files.\n");

  WriteFile("History.csv",
            kHeader + kFirst +
                "2026-12-01,service charge,,-2.50,1000.00,1117.50,x.csv,2026-11-30,"
                "MONTHLY MAINTENANCE FEE FOR THE ACCOUNT ENDING 1234 NOVEMBER,fp-9\r\n"
                "2027-01-03,check,0102,-30.00,1117.50,1087.50,,,,\r\n");
  const std::string printed = Printed();
  EXPECT_EQ(printed,
            "  bank date   register        number  amount  description\n"
            "-----------------------------------------------------------------\n"
            "reconciled 2026-12-01  my,bank \"nov\".csv  previous 1000.00  statement 1117.50\n"
            "  2026-11-02  check              101  -12.50  CHECK 101\n"
            "  2026-11-03  atm                     -20.00  ATM MAIN ST\n"
            "  2026-11-04  deposit                 150.00  PAYROLL\n"
            "reconciled 2026-12-01  x.csv  previous 1000.00  statement 1117.50\n"
            "  2026-11-30  service charge           -2.50  MONTHLY MAINTENANCE FEE FOR THE "
            "A\xE2\x80\xA6\n"
            "reconciled 2027-01-03  previous 1117.50  statement 1087.50\n"
            "              check             0102  -30.00\n");
  // Every line fits the width, in characters.
  for (const int width : {80, 60}) {
    std::size_t from = 0;
    const std::string text = Printed(width);
    for (std::size_t end; (end = text.find('\n', from)) != std::string::npos; from = end + 1) {
      EXPECT_LE(CodePoints(std::string_view(text).substr(from, end - from)),
                static_cast<std::size_t>(width))
          << text.substr(from, end - from);
    }
  }
  // Without UTF-8 the cut is three dots.
  EXPECT_NE(Printed(80, false).find("FOR THE...\n"), std::string::npos);
  // Narrower than the columns up to the amount: the register's name is cut, never an amount.
  const std::string narrow = Printed(40);
  EXPECT_NE(narrow.find("  2026-11-30  service\xE2\x80\xA6           -2.50 \xE2\x80\xA6\n"),
            std::string::npos)
      << narrow;
  EXPECT_NE(narrow.find("2026-12-01  previous 1000.00  statement 1117.50\n"), std::string::npos)
      << narrow;
  for (const char* amount : {"-12.50", "-20.00", "150.00", "-2.50", "-30.00", "1087.50"}) {
    EXPECT_NE(narrow.find(amount), std::string::npos) << amount << "\n" << narrow;
  }
}

// What a reconciliation's rows say: its previous and statement balance and the sum of its
// amounts, in cents, by the reconciliation's date.
struct Sums {
  std::int64_t previous = 0, statement = 0, rows = 0;
};

std::int64_t CentsOf(const std::string& decimal) {
  std::int64_t cents = 0;
  EXPECT_TRUE(ParseMoney(decimal, cents)) << decimal;
  return cents;
}

std::vector<std::vector<std::string>> HistoryRows() {
  std::vector<std::vector<std::string>> rows;
  const std::string text = ReadFile("History.csv");
  std::size_t from = 0;
  for (std::size_t end; (end = text.find("\r\n", from)) != std::string::npos; from = end + 2) {
    std::vector<std::string> fields;
    const std::string line = text.substr(from, end - from);
    std::size_t a = 0;
    for (std::size_t b; (b = line.find(',', a)) != std::string::npos; a = b + 1)
      fields.push_back(line.substr(a, b - a));
    fields.push_back(line.substr(a));
    rows.push_back(fields);
  }
  return rows;
}

// Three reconciliations: one with a statement (lines ticked, added, into the service charge
// and the automatic withdrawal, a check ticked by hand, a miscellaneous charge typed), one
// by hand, one whose difference the balance search found. For each, the previous balance
// plus its rows is its statement balance, and each starts where the one before ended.
TEST_F(History, EveryReconciliationAddsUp) {
  Statement st = ThreeLines("bank.csv");
  const auto add = [&st](std::int64_t cents, StatementLineKind kind, std::string text,
                         std::string id) {
    StatementLine l;
    l.date = "2026-11-20";
    l.cents = cents;
    l.kind = kind;
    l.description = std::move(text);
    l.identity = std::move(id);
    st.lines.push_back(l);
  };
  add(-250, StatementLineKind::kFee, "MONTHLY FEE", "fp-4");
  add(-100, StatementLineKind::kFee, "WIRE FEE", "fp-5");
  add(-4599, StatementLineKind::kOther, "CARD GROCER", "fp-6");
  add(-1001, StatementLineKind::kOther, "DIRECT DEBIT GAS", "fp-7");
  StartWith(st);
  EXPECT_EQ(state.AutomaticWithdrawal, "    56.00");
  Press("<Down>Y<F7><Down>150<Esc><Esc>Y");  // check 0102 by hand, 1.50 miscellaneous
  ASSERT_TRUE(state.QuitConfirmed);

  ResetState();
  ClearStatementImport();
  SetReconciliationDate("2027-01-03");
  Start();
  Press("<F6>Y<F7>300<Esc><Esc>Y");  // the deposit of 9.99 by hand, 3.00 service charge
  ASSERT_TRUE(state.QuitConfirmed);

  ResetState();
  SetReconciliationDate("2027-02-01");
  WriteFile("Atm.dta", testing::AmountsFile({Money(500), Money(700)}));
  Statement feb;
  feb.file_name = "feb.ofx";
  add(-200, StatementLineKind::kFee, "SERVICE CHARGE", "fp-8");
  feb.lines = {st.lines.back()};
  // 1,033.49 - 2.00 fee - 5.00 withdrawal: the search finds the withdrawal.
  SetStatementToImport(feb, 102649);
  hw_.keys.Clear();
  hw_.keys.Push(testing::ParseKeys("  <Esc>"));
  StartUp();
  RunQueued();
  ASSERT_EQ(CurrentImport().auto_clear.outcome, AutoClearOutcome::kOneSet);
  Press("<Esc>Y");
  ASSERT_TRUE(state.QuitConfirmed);

  std::map<std::string, Sums> sums;
  std::vector<std::string> order;
  const auto rows = HistoryRows();
  ASSERT_GE(rows.size(), 2u);
  EXPECT_EQ(rows[0].size(), 10u);
  for (std::size_t k = 1; k < rows.size(); ++k) {
    ASSERT_EQ(rows[k].size(), 10u) << k;
    Sums& s = sums[rows[k][0]];
    if (s.rows == 0 && (order.empty() || order.back() != rows[k][0])) order.push_back(rows[k][0]);
    s.previous = CentsOf(rows[k][4]);
    s.statement = CentsOf(rows[k][5]);
    s.rows += CentsOf(rows[k][3]);
  }
  ASSERT_EQ(order, (std::vector<std::string>{"2026-12-01", "2027-01-03", "2027-02-01"}));
  for (const std::string& date : order) {
    SCOPED_TRACE(date);
    EXPECT_EQ(sums[date].previous + sums[date].rows, sums[date].statement);
  }
  EXPECT_EQ(sums["2026-12-01"].statement, 102650);
  EXPECT_EQ(sums["2027-01-03"].previous, sums["2026-12-01"].statement);
  EXPECT_EQ(sums["2027-02-01"].previous, sums["2027-01-03"].statement);
  EXPECT_EQ(sums["2027-02-01"].statement, 102649);
  // One row for each line that went into a charge, with its identity; the parts typed by
  // hand and the items ticked by hand or by the search have none.
  const std::string text = ReadFile("History.csv");
  for (const char* row :
       {"2026-12-01,check,0102,-30.00,1000.00,1026.50,bank.csv,,,\r\n",
        "2026-12-01,service charge,,-2.50,1000.00,1026.50,bank.csv,2026-11-20,MONTHLY FEE,fp-4\r\n",
        "2026-12-01,service charge,,-1.00,1000.00,1026.50,bank.csv,2026-11-20,WIRE FEE,fp-5\r\n",
        "2026-12-01,miscellaneous charge,,-1.50,1000.00,1026.50,bank.csv,,,\r\n",
        "2026-12-01,automatic withdrawal,,-45.99,1000.00,1026.50,bank.csv,2026-11-20,CARD "
        "GROCER,fp-6\r\n",
        "2026-12-01,automatic withdrawal,,-10.01,1000.00,1026.50,bank.csv,2026-11-20,DIRECT DEBIT "
        "GAS,fp-7\r\n",
        "2027-01-03,deposit,,9.99,1026.50,1033.49,,,,\r\n",
        "2027-01-03,service charge,,-3.00,1026.50,1033.49,,,,\r\n",
        "2027-02-01,atm,,-5.00,1033.49,1026.49,feb.ofx,,,\r\n",
        "2027-02-01,service charge,,-2.00,1033.49,1026.49,feb.ofx,2026-11-20,SERVICE "
        "CHARGE,fp-8\r\n"}) {
    EXPECT_NE(text.find(row), std::string::npos) << row << text;
  }
}

// The same statement imported after its reconciliation was saved: every line is already
// reconciled, nothing is ticked or added, and the window says so first. A line the file
// gained since is used as usual.
TEST_F(History, NothingIsImportedTwice) {
  StartWithStatement("bank.csv");
  Press("<Esc>Y");
  ASSERT_TRUE(state.QuitConfirmed);
  WriteFile("Atm.dta", testing::AmountsFile({Money(2000)}));
  WriteFile("Dep.dta", testing::AmountsFile({Money(15000)}));

  ResetState();
  SetReconciliationDate("2027-01-03");
  SetStatementToImport(ThreeLines("bank.csv"), std::nullopt);
  StartUp();
  HandleKey(" ");
  HandleKey(" ");
  const MatchReport& m = CurrentImport().match;
  EXPECT_EQ(m.already, 3);
  EXPECT_EQ(TickedEntries(Register::kChecks) + TickedEntries(Register::kAtm) +
                TickedEntries(Register::kDeposits),
            0);
  EXPECT_EQ(state.atm.count, 1);
  const std::vector<std::string> list = StatementWindowList();
  ASSERT_GE(list.size(), 3u);
  EXPECT_EQ(list[0], "Every line of this statement was reconciled before, on 2026-12-01.");
  EXPECT_EQ(list[2], "2026-11-02     -12.50 already reconciled on 2026-12-01  CHECK 101");
  HandleKey(std::string(1, 27));
  Press("<Esc>Y");
  ASSERT_TRUE(state.QuitConfirmed);

  // One line more: the ATM withdrawal the file gained ticks the item that waits for it.
  ResetState();
  Statement more = ThreeLines("bank.csv");
  more.lines[1].identity = "fp-new";
  SetStatementToImport(more, std::nullopt);
  StartUp();
  HandleKey(" ");
  HandleKey(" ");
  EXPECT_EQ(CurrentImport().match.already, 2);
  EXPECT_EQ(CurrentImport().match.lines[1].outcome, LineOutcome::kTicked);
  EXPECT_EQ(TickedEntries(Register::kAtm), 1);
}

// Text from outside input reaches neither History.csv nor the terminal with a control
// character in it, and no text field of History.csv starts a spreadsheet formula; amounts
// stay plain signed numbers.
TEST_F(History, OutsideTextIsCleaned) {
  Statement st = ThreeLines("=HYPERLINK(x)\x1b[2J\x07\xc2\x9b.csv");
  st.lines[0].description = "@SUM(A1)\x1b]0;title\x07";
  st.lines[1].description = "-2+3";
  st.lines[2].description =
      "+\xc2\x9b"
      "31m";
  st.lines[2].identity = "=1+1";
  st.lines[0].identity = " id  with blanks ";
  StartWith(st);
  Press("<Esc>Y");
  ASSERT_TRUE(state.QuitConfirmed);
  const std::string text = ReadFile("History.csv");
  for (const char bad : {'\x1b', '\x07'}) EXPECT_EQ(text.find(bad), std::string::npos);
  EXPECT_EQ(text.find("\xc2\x9b"), std::string::npos);
  EXPECT_NE(text.find(",-12.50,1000.00,1117.50,'=HYPERLINK(x) [2J .csv,2026-11-02,'@SUM(A1) "
                      "]0;title,\" id  with blanks \"\r\n"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find(",-20.00,"), std::string::npos);
  EXPECT_NE(text.find(",'-2+3,fp-2\r\n"), std::string::npos) << text;
  EXPECT_NE(text.find(",'+ 31m,'=1+1\r\n"), std::string::npos) << text;
  // Read back, the guarded identity is the line's own: the line is not imported again.
  EXPECT_EQ(ReadReconciledLines("History.csv").count("=1+1"), 1u);
  EXPECT_EQ(ReadReconciledLines("History.csv").count(" id  with blanks "), 1u);

  // radid --history writes no control character, even from a file edited by hand, and
  // only ASCII to a terminal that does not read UTF-8.
  WriteFile("History.csv", kHeader +
                               "2026-12-01,check,1,-1.00,0.00,-1.00,a\x1b[31m\xc2\x9b"
                               "b.csv,,"
                               "\xc3\xa9t\xc3\xa9 \x07\x9b"
                               "caf\xc3\xa9,\r\n");
  for (const bool utf8 : {true, false}) {
    const std::string printed = Printed(80, utf8);
    for (const char bad : {'\x1b', '\x07', '\x9b'}) EXPECT_EQ(printed.find(bad), std::string::npos);
    EXPECT_EQ(printed.find("\xc2\x9b"), std::string::npos);
    if (!utf8) {
      for (const char c : printed) EXPECT_LT(static_cast<unsigned char>(c), 0x80);
    }
    EXPECT_NE(printed.find(utf8 ? "\xc3\xa9t\xc3\xa9 ??caf\xc3\xa9" : "?t? ??caf?"),
              std::string::npos)
        << printed;
  }
}

// radid --history on a FIFO or a folder named History.csv: one line, exit 1, no wait.
TEST_F(History, PrintedOnlyFromARegularFile) {
  ASSERT_EQ(::mkfifo("History.csv", 0600), 0);
  char* text = nullptr;
  std::size_t size = 0;
  std::FILE* err = open_memstream(&text, &size);
  EXPECT_EQ(PrintHistory(".", stdout, err), 1);
  std::fclose(err);
  EXPECT_EQ(std::string(text, size), "radid: ./History.csv is a FIFO\n");
  std::free(text);
}

TEST(HistoryText, Fields) {
  EXPECT_EQ(PlainDecimal(-1250), "-12.50");
  EXPECT_EQ(PlainDecimal(5), "0.05");
  EXPECT_EQ(PlainDecimal(0), "0.00");
  EXPECT_EQ(PlainDecimal(123456789), "1234567.89");
  EXPECT_EQ(CsvField("bank.csv"), "bank.csv");
  EXPECT_EQ(CsvField("a,b"), "\"a,b\"");
  EXPECT_EQ(CsvField("say \"hi\""), "\"say \"\"hi\"\"\"");
  EXPECT_EQ(CsvField("two\r\nlines"), "\"two\r\nlines\"");
  EXPECT_EQ(CsvField(" padded"), "\" padded\"");
  EXPECT_EQ(HistoryText("=1+2"), "'=1+2");
  EXPECT_EQ(HistoryText("'quoted"), "''quoted");
  EXPECT_EQ(HistoryText("a\x1b"
                        "b\tc"),
            "a b c");
  EXPECT_EQ(HistoryText("plain - text"), "plain - text");
}

// The header README.md and radid(1) show above their History.csv examples is the one radid
// writes, so an example copied from them matches a real file's columns.
TEST(HistoryHeader, IsTheOneTheReadmeAndTheManualPageShow) {
  std::string header = HistoryHeader();
  ASSERT_TRUE(header.ends_with("\r\n"));
  header.resize(header.size() - 2);
  for (const char* doc : {"/README.md", "/docs/radid.1"}) {
    std::ifstream in(std::string(RADID_SOURCE_DIR) + doc);
    ASSERT_TRUE(in) << doc;
    bool shown = false;
    for (std::string line; std::getline(in, line);) {
      if (line.find("date,register,") == std::string::npos) continue;
      const std::size_t start = line.find_first_not_of(' ');
      EXPECT_EQ(line.substr(start), header) << doc;
      shown = true;
    }
    EXPECT_TRUE(shown) << doc << " shows no History.csv header";
  }
}

}  // namespace
}  // namespace radid
