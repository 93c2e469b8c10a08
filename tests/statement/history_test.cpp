#include "statement/history.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "shell/key_loop.h"
#include "shell/startup.h"
#include "statement/statement_import.h"
#include "store/state.h"
#include "support/scenario.h"

namespace radid {
namespace {

using testing::ChecksFile;
using testing::FileExists;
using testing::Money;
using testing::ReadFile;
using testing::WriteFile;

const std::string kHeader =
    "date,register,number,amount,previous balance,statement balance,statement file\r\n";

class History : public testing::Scenario {
 protected:
  History() {
    SetReconciliationDate("2026-12-01");
    WriteFile("Checks.dta", ChecksFile(" 103", " 1,000.00",
                                       {{" 101", Money(1250)}, {"0102", Money(3000)}}));
    WriteFile("Atm.dta", testing::AmountsFile({Money(2000)}));
    WriteFile("Dep.dta", testing::AmountsFile({Money(15000), Money(999)}));
  }
  ~History() override {
    SetReconciliationDate("");
    ClearStatementImport();
  }

  // The statement ticks check 101, the withdrawal and the first deposit.
  void StartWithStatement(const std::string& name) {
    Statement st;
    st.file_name = name;
    StatementLine l;
    l.cents = -1250;
    l.check_number = "101";
    st.lines.push_back(l);
    l.check_number.clear();
    l.cents = -2000;
    st.lines.push_back(l);
    l.cents = 15000;
    st.lines.push_back(l);
    SetStatementToImport(st, std::nullopt);
    hw_.keys.Clear();
    hw_.keys.Push(testing::ParseKeys("  <Esc>"));
    StartUp();
    RunQueued();
  }
};

// 1,000.00 - 12.50 - 20.00 + 150.00 = 1,117.50. A file name with a comma is quoted.
const std::string kFirst =
    "2026-12-01,check,101,-12.50,1000.00,1117.50,\"my,bank \"\"nov\"\".csv\"\r\n"
    "2026-12-01,atm,,-20.00,1000.00,1117.50,\"my,bank \"\"nov\"\".csv\"\r\n"
    "2026-12-01,deposit,,150.00,1000.00,1117.50,\"my,bank \"\"nov\"\".csv\"\r\n";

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
            kHeader + kFirst + "2027-01-03,check,0102,-30.00,1117.50,1087.50,\r\n");
  EXPECT_EQ(ReadFile("History.csv.bak"), kHeader + kFirst);
}

TEST_F(History, NothingTickedLeavesItAlone) {
  Start();
  Press("<Esc>Y");
  ASSERT_TRUE(state.QuitConfirmed);
  EXPECT_FALSE(FileExists("History.csv"));
}

// A file edited by hand without a line end on its last line gets one before the new lines.
TEST_F(History, AppendsAfterAnUnfinishedLine) {
  WriteFile("History.csv", kHeader + "2026-01-01,check,1,-1.00,0.00,-1.00,");
  StartWithStatement("b.ofx");
  Press("<Esc>Y");
  ASSERT_TRUE(state.QuitConfirmed);
  const std::string want = kHeader + "2026-01-01,check,1,-1.00,0.00,-1.00,\r\n2026-12-01,check,101,";
  EXPECT_EQ(ReadFile("History.csv").substr(0, want.size()), want);
}

struct HistoryFailure {
  const char* name;
  const char* message;
  std::function<void()> cause;
};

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
  EXPECT_EQ(state.Count[4] + state.Count[5] + state.Count[6], 3);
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

TEST_F(History, PrintedAsATable) {
  char* text = nullptr;
  std::size_t size = 0;
  std::FILE* out = open_memstream(&text, &size);
  EXPECT_EQ(PrintHistory(".", out, stderr), 0);
  std::fclose(out);
  EXPECT_EQ(std::string(text, size),
            "No history yet: ./History.csv is written at the first confirmed quit that takes\n"
            "ticked items out of the files.\n");
  std::free(text);

  WriteFile("History.csv", kHeader + kFirst);
  out = open_memstream(&text, &size);
  EXPECT_EQ(PrintHistory(".", out, stderr), 0);
  std::fclose(out);
  EXPECT_EQ(std::string(text, size),
            "date        register  number  amount  previous balance  statement balance  statement file\n"
            "------------------------------------------------------------------------------\n"
            "2026-12-01  check     101     -12.50           1000.00            1117.50  my,bank \"nov\".csv\n"
            "2026-12-01  atm               -20.00           1000.00            1117.50  my,bank \"nov\".csv\n"
            "2026-12-01  deposit           150.00           1000.00            1117.50  my,bank \"nov\".csv\n");
  std::free(text);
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
}

}  // namespace
}  // namespace radid
