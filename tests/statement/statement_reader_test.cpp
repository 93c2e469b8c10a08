/*
 * Runs ReadStatement on whole files and checks the lines, balance, dates, notices and identities
 * it gives, or the exact error text. Fixtures from the source tree show that the OFX and CSV
 * formats agree on one statement; the other tests mostly write small files into a folder made new
 * for each test. ReadFile gathers the flag, the statement and the error of one read into a single
 * value. Ofx and Transaction build the OFX text around the element a test is about, and their
 * fixed line layout is what the line numbers in the expected errors rest on.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "statement/statement.h"

namespace radid {
namespace {

namespace fs = std::filesystem;

// The tests compare the statement's file_name with this same string, so the path must reach the
// reader exactly as built here.
std::string Fixture(const std::string& name) {
  return std::string(RADID_SOURCE_DIR) + "/tests/statement/fixtures/" + name;
}

// A fresh folder for the files a test writes.
class StatementFiles : public ::testing::Test {
 protected:
  // The process id and the test name keep tests apart when several run at once. The removal first
  // clears what an earlier run with the same process id may have left.
  void SetUp() override {
    folder_ = fs::temp_directory_path() /
              ("radid-statement-test-" + std::to_string(getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(folder_);
    fs::create_directories(folder_);
  }
  // Runs after a failed ASSERT too, so a test that stops early still takes its files with it.
  void TearDown() override { fs::remove_all(folder_); }

  // Binary mode writes the bytes as given, CR LF included. The unnamed stream is closed at the end
  // of its statement, so the file is complete before the path is returned. An existing file is
  // overwritten, which lets a loop use one name for every case.
  std::string Write(const std::string& name, const std::string& bytes) {
    const std::string path = (folder_ / name).string();
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }

  fs::path folder_;
};

// The outcome of one read; error says why when ok is false, and a good read is expected to leave
// it empty.
struct Read {
  bool ok = false;
  Statement statement;
  std::string error;
};

// Starts from a new Statement each time, so nothing of an earlier file can show up in the result
// of a later one.
Read ReadFile(const std::string& path) {
  Read r;
  r.ok = ReadStatement(path, r.statement, r.error);
  return r;
}

// What every format gives of a line: date, amount, check number, description.
using Seen = std::tuple<std::string, std::int64_t, std::string, std::string>;

// Sorts the lines so that a file written newest first compares equal to one written oldest first.
// A test that cares about the order in the file must not use this and builds its list itself.
std::vector<Seen> SeenLines(const Statement& s) {
  std::vector<Seen> seen;
  for (const StatementLine& l : s.lines)
    seen.emplace_back(l.date, l.cents, l.check_number, l.description);
  std::sort(seen.begin(), seen.end());
  return seen;
}

TEST(ReadStatementTest, EveryFormatGivesTheSameStatement) {
  std::vector<Seen> expected = {
      {"2026-11-02", -12500, "1043", "Check 1043"},
      {"2026-11-05", 150000, "", "Payroll ACME, Inc."},
      {"2026-11-09", -6000, "", "ATM \"Main St\""},
      {"2026-11-30", -450, "", "Monthly fee"},
      {"2026-11-30", 37, "", "Interest"},
  };
  // Tuples compare by date, then cents: on 2026-11-30 the fee of -450 comes before the interest of
  // 37. The table must go through the same sort as SeenLines, or a row added out of order would
  // fail every file.
  std::sort(expected.begin(), expected.end());
  for (const char* name : {"ofx102.ofx", "ofx2.ofx", "quicken.qfx", "bank.qbo", "us_amount.csv",
                           "debit_credit.csv", "decimal_comma.csv", "newest_first.csv"}) {
    const Read r = ReadFile(Fixture(name));
    // ASSERT ends the test here, since the checks below would only repeat that nothing was read.
    ASSERT_TRUE(r.ok) << name << ": " << r.error;
    EXPECT_EQ(r.error, "") << name;
    EXPECT_EQ(SeenLines(r.statement), expected) << name;
    // The balance is optional; comparing it with a plain number also fails when there is none.
    EXPECT_EQ(r.statement.ending_balance, 234567) << name;
    EXPECT_EQ(r.statement.first_date, "2026-11-02") << name;
    EXPECT_EQ(r.statement.last_date, "2026-11-30") << name;
    EXPECT_EQ(r.statement.file_name, Fixture(name)) << name;
  }
}

TEST(ReadStatementTest, OfxTellsChecksFeesAndInterest) {
  for (const char* name : {"ofx102.ofx", "ofx2.ofx", "quicken.qfx", "bank.qbo"}) {
    const Read r = ReadFile(Fixture(name));
    ASSERT_TRUE(r.ok) << name << ": " << r.error;
    std::vector<StatementLineKind> kinds;
    std::vector<int> order;
    for (const StatementLine& l : r.statement.lines) {
      kinds.push_back(l.kind);
      // For OFX, source_line counts transactions and not lines of text, hence 1 to 5 below. The
      // line numbers in OFX error messages do count lines of text.
      order.push_back(l.source_line);
      // The test is for absence, not for zero: these files give one balance for the whole
      // statement and none for each line.
      EXPECT_FALSE(l.running_balance) << name;
    }
    EXPECT_EQ(kinds,
              (std::vector<StatementLineKind>{StatementLineKind::kCheck, StatementLineKind::kOther,
                                              StatementLineKind::kCash, StatementLineKind::kFee,
                                              StatementLineKind::kInterest}))
        << name;
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 4, 5})) << name;
  }
}

TEST(ReadStatementTest, CsvKeepsRunningBalancesAndLineNumbers) {
  const Read r = ReadFile(Fixture("newest_first.csv"));
  ASSERT_TRUE(r.ok) << r.error;
  // Must stop the test on a wrong count, because the checks below index into the vector.
  ASSERT_EQ(r.statement.lines.size(), 5u);
  EXPECT_EQ(r.statement.lines[0].source_line, 5);  // after three lines of preamble and the header
  // In a file written newest first, the first line carries the latest balance, the same 234567
  // that the statement ends with.
  EXPECT_EQ(r.statement.lines[0].running_balance, 234567);
  EXPECT_EQ(r.statement.lines[4].source_line, 9);
  EXPECT_EQ(r.statement.lines[4].kind, StatementLineKind::kCheck);
  EXPECT_EQ(r.statement.lines[1].kind, StatementLineKind::kFee);   // "Monthly fee"
  EXPECT_EQ(r.statement.lines[2].kind, StatementLineKind::kCash);  // "ATM ..."
}

// Each case writes one CSV shape and compares lines and ending balance. A whole file is read with
// one date order and one decimal mark: "13/04/2026" on the second line makes "03/04/2026" on the
// first mean 3 April.
TEST_F(StatementFiles, CsvShapes) {
  struct Case {
    const char* name;
    const char* bytes;
    std::vector<Seen> lines;  // in the order of the file
    std::optional<std::int64_t> ending_balance;
  };
  // Some results need working out. In the semicolon case neither "-125" nor "1.500" shows its
  // decimal mark, so the delimiter decides for the comma and "1.500" is 1500 units, or 150000
  // cents. In the case with three balances, two lines share the latest date, 3 November, and the
  // later one in the file gives 1200.
  const Case cases[] = {
      {"check numbers as written; 0 and words are no check",
       "Date,Amount,Check,Memo\n11/02/2026,-10.00,0123,a\n11/02/2026,-1.00,0,b\n"
       "11/02/2026,-2.00,ACH,c\n11/02/2026,-3.00,#1044,d\n",
       {{"2026-11-02", -1000, "0123", "a"},
        {"2026-11-02", -100, "0", "b"},
        {"2026-11-02", -200, "", "c"},
        {"2026-11-02", -300, "1044", "d"}},
       std::nullopt},
      {"day first, told by a day past 12",
       "Date,Amount\n03/04/2026,1.00\n13/04/2026,2.00\n",
       {{"2026-04-03", 100, "", ""}, {"2026-04-13", 200, "", ""}},
       std::nullopt},
      {"month first by default",
       "Date,Amount\n03/04/2026,1.00\n",
       {{"2026-03-04", 100, "", ""}},
       std::nullopt},
      {"quotes, a newline inside a field, CR LF, blank lines",
       "\"Date\",\"Amount\",\"Description\"\r\n\r\n\"2026-11-02\",\"-1.50\",\"two\r\nlines, "
       "\"\"quoted\"\"\"\r\n",
       {{"2026-11-02", -150, "", "two lines, \"quoted\""}},
       std::nullopt},
      {"tab delimiter, trailing minus, YYYYMMDD",
       "Date\tAmount\tPayee\n20261102\t12.50-\tShop\n",
       {{"2026-11-02", -1250, "", "Shop"}},
       std::nullopt},
      {"semicolons without an evident decimal mark read decimal commas",
       "Date;Amount\n02.11.2026;-125\n03.11.2026;1.500\n",
       {{"2026-11-02", -12500, "", ""}, {"2026-11-03", 150000, "", ""}},
       std::nullopt},
      {"blanks group thousands",
       "Date;Amount\n02.11.2026;1 234,56\n",
       {{"2026-11-02", 123456, "", ""}},
       std::nullopt},
      {"a debit column is a debit whatever its sign; a zero beside a credit is none",
       "Date,Debit,Credit\n11/02/2026,-5.00,\n11/03/2026,5.00,0.00\n11/04/2026,0.00,7.00\n",
       {{"2026-11-02", -500, "", ""}, {"2026-11-03", -500, "", ""}, {"2026-11-04", 700, "", ""}},
       std::nullopt},
      {"lone CR line ends, the description is the first of its columns given",
       "Date,Memo,Payee,Amount\r11/02/2026,memo,payee,1.00\r11/03/2026,memo,,2.00\r",
       {{"2026-11-02", 100, "", "payee"}, {"2026-11-03", 200, "", "memo"}},
       std::nullopt},
      {"Windows-1252 text becomes UTF-8; header names in any case and with blanks",
       "  DATE , aMoUnt ,Description\n11/02/2026,1.00,Caf\xe9\n",
       {{"2026-11-02", 100, "", "Caf\xc3\xa9"}},
       std::nullopt},
      {"posting date before transaction date; dates may be missing",
       "Transaction Date,Posted Date,Amount\n10/30/2026,11/02/2026,1.00\n,,2.00\n"
       "11/03/2026,,3.00\n",
       {{"2026-11-02", 100, "", ""}, {"", 200, "", ""}, {"2026-11-03", 300, "", ""}},
       std::nullopt},
      {"the ending balance is the last line's by date, the last of its date in the file",
       "Date,Amount,Balance\n11/03/2026,1.00,11.00\n11/02/2026,1.00,10.00\n11/03/2026,1.00,12.00\n",
       {{"2026-11-03", 100, "", ""}, {"2026-11-02", 100, "", ""}, {"2026-11-03", 100, "", ""}},
       1200},
      {"lines without a balance do not count for it",
       "Date,Amount,Balance\n11/02/2026,1.00,10.00\n11/03/2026,1.00,\n",
       {{"2026-11-02", 100, "", ""}, {"2026-11-03", 100, "", ""}},
       1000},
      {"a balance line without an amount is no transaction; paid out and paid in",
       "Description,,Summary Amt.\nBeginning balance as of 11/01/2026,,\"10.00\"\n\n"
       "Date,Description,Paid out,Paid in,Running Bal.\n"
       "11/01/2026,Beginning balance as of 11/01/2026,,,\"10.00\"\n"
       "11/02/2026,Shop,\"2.50\",,\"7.50\"\n11/03/2026,Pay,,\"5.00\",\"12.50\"\n",
       {{"2026-11-02", -250, "", "Shop"}, {"2026-11-03", 500, "", "Pay"}},
       1250},
      {"a balance alone is a statement of no lines",
       "Date,Amount,Balance\n11/30/2026,,5.00\n",
       {},
       500},
  };
  for (const Case& c : cases) {
    const Read r = ReadFile(Write("shape.csv", c.bytes));
    ASSERT_TRUE(r.ok) << c.name << ": " << r.error;
    // Collected without sorting, unlike SeenLines, because the order of the file is part of what
    // is checked.
    std::vector<Seen> seen;
    for (const StatementLine& l : r.statement.lines) {
      seen.emplace_back(l.date, l.cents, l.check_number, l.description);
    }
    EXPECT_EQ(seen, c.lines) << c.name;
    EXPECT_EQ(r.statement.ending_balance, c.ending_balance) << c.name;
  }
}

// Each balance less its amount is the balance before that line, which links the lines of a day
// whatever order the file has them in. In the first case 100.00 less 10.00 is 90.00 and 95.00 plus
// 5.00 is 100.00, so the chain runs 90, 100, 95 and ends at 9500 cents, though 100.00 stands first
// in the file.
TEST_F(StatementFiles, CsvEndingBalanceIsTheEndOfTheChain) {
  const struct {
    const char* name;
    const char* bytes;
    std::optional<std::int64_t> ending_balance;
    // Compared as a whole list, so a notice that is not expected fails the case just as a missing
    // one does.
    std::vector<std::string> notices;
  } cases[] = {
      {"newest first, the last date's lines oldest first",
       "Date,Amount,Balance\n11/30/2026,10.00,100.00\n11/30/2026,-5.00,95.00\n"
       "11/29/2026,1.00,90.00\n",
       9500,
       {}},
      {"oldest first, the last date's lines newest first",
       "Date,Amount,Balance\n11/29/2026,1.00,90.00\n11/30/2026,-5.00,95.00\n"
       "11/30/2026,10.00,100.00\n",
       9500,
       {}},
      {"a zero line on the last date ends nothing else",
       "Date,Amount,Balance\n11/30/2026,-5.00,95.00\n11/30/2026,0.00,95.00\n11/29/2026,1,100\n",
       9500,
       {}},
      {"two chains on the last date: the line taken is said",
       "Date,Amount,Balance\n11/30/2026,-5.00,95.00\n11/30/2026,-7.00,50.00\n",
       5000,
       {"ending balance from line 3: the running balances do not settle the last line"}},
      {"a pending line's balance is none",
       "Date,Amount,Balance,Status\n11/29/2026,-5.00,95.00,posted\n11/30/"
       "2026,-7.00,88.00,pending\n",
       9500,
       {}},
      {"a balance with fractions of a cent: none is taken, and the window says why",
       "Date,Amount,Balance\n11/29/2026,-5.00,95.00\n11/30/2026,0.3333,95.3333\n",
       std::nullopt,
       {"no ending balance: the balance of line 3 has fractions of a cent"}},
      {"an empty balance everywhere is no ending balance",
       "Date,Amount,Balance\n11/29/2026,-5.00,\n",
       std::nullopt,
       {}},
  };
  for (const auto& c : cases) {
    const Read r = ReadFile(Write("chain.csv", c.bytes));
    ASSERT_TRUE(r.ok) << c.name << ": " << r.error;
    EXPECT_EQ(r.statement.ending_balance, c.ending_balance) << c.name;
    EXPECT_EQ(r.statement.notices, c.notices) << c.name;
  }
}

TEST_F(StatementFiles, CsvSignsStatusesAndUnreadableLines) {
  // A file without any sign is still read; the doubt goes into a notice and not into an error.
  const Read unsigned_file =
      ReadFile(Write("credits.csv", "Date,Amount\n11/02/2026,5.00\n11/03/2026,7.00\n"));
  ASSERT_TRUE(unsigned_file.ok) << unsigned_file.error;
  EXPECT_EQ(
      unsigned_file.statement.notices,
      std::vector<std::string>{"every amount is a credit and nothing in the file gives a sign"});

  // A signed amount keeps its sign; an unsigned one takes the kind's.
  const Read kinds = ReadFile(Write(
      "kinds.csv",
      "Date,Amount,Type\n11/02/2026,-5.00,DEBIT\n11/03/2026,5.00,DEBIT\n11/04/2026,-2.00,CREDIT\n"
      "11/05/2026,3.00,CREDIT\n11/06/2026,4.00,\n"));
  ASSERT_TRUE(kinds.ok) << kinds.error;
  std::vector<std::int64_t> cents;
  for (const StatementLine& l : kinds.statement.lines) cents.push_back(l.cents);
  // Row by row: -5.00 stays -500, an unsigned 5.00 marked DEBIT turns into -500, -2.00 marked
  // CREDIT stays -200, 3.00 marked CREDIT is 300, and 4.00 without a type is taken as written.
  EXPECT_EQ(cents, (std::vector<std::int64_t>{-500, -500, -200, 300, 400}));
  // One signed amount or one type is enough to show that the file tells debits from credits, so
  // the notice of the first file must not appear.
  EXPECT_TRUE(kinds.statement.notices.empty());

  const Read odd =
      ReadFile(Write("odd.csv",
                     "Date,Description,Amount\n,Pending transactions,\n11/02/2026,Shop,-1.2345\n"
                     "11/03/2026,Shop,-1.2300\n11/04/2026,Shop,-1.00\n***END OF FILE***\n"));
  ASSERT_TRUE(odd.ok) << odd.error;
  // Rows that are no transaction are kept as unreadable lines with a problem text, so all five
  // rows after the header are counted. Dropping them would shift every index below.
  ASSERT_EQ(odd.statement.lines.size(), 5u);
  const auto& l = odd.statement.lines;
  EXPECT_EQ(l[0].status, StatementLineStatus::kUnreadable);
  EXPECT_EQ(l[0].problem, "not a transaction");
  EXPECT_EQ(l[0].description, "Pending transactions");
  EXPECT_EQ(l[1].status, StatementLineStatus::kUnreadable);
  // The row is marked and not rounded: -1.2345 has no exact value in cents.
  EXPECT_EQ(l[1].problem, "fractions of a cent");
  EXPECT_EQ(l[2].status, StatementLineStatus::kTransaction);  // the extra digits are zeros
  EXPECT_EQ(l[2].cents, -123);
  EXPECT_EQ(l[4].problem, "not a transaction");
  EXPECT_EQ(l[4].description, "***END OF FILE***");
  EXPECT_EQ(l[4].source_line, 6);
}

TEST_F(StatementFiles, CsvIdentities) {
  // Reads the given bytes and returns the identity of each line. It uses EXPECT because ASSERT
  // returns without a value, which a lambda that returns a vector cannot do.
  const auto identities = [&](const char* bytes) {
    const Read r = ReadFile(Write("ids.csv", bytes));
    EXPECT_TRUE(r.ok) << r.error;
    std::vector<std::string> ids;
    for (const StatementLine& l : r.statement.lines) ids.push_back(l.identity);
    return ids;
  };
  // An identity from the file's own id adds the date and the cents to it. Blanks and commas in the
  // id are written as %20 and %2C, so "B,2" becomes B%2C2.
  EXPECT_EQ(identities("Date,Amount,Reference\n11/02/2026,-1.00,A 1\n11/02/2026,-1.00,\"B,2\"\n"),
            (std::vector<std::string>{"id:A%201:2026-11-02:-100", "id:B%2C2:2026-11-02:-100"}));
  // Ids that only number the file's lines (1, 2, 3 again next month) name different lines
  // in two months' files.
  const std::vector<std::string> november = identities(
      "Id,Date,Description,Amount\n1,2026-11-02,CHECK 101,-12.50\n2,2026-11-03,ATM,-20.00\n");
  const std::vector<std::string> december = identities(
      "Id,Date,Description,Amount\n1,2026-12-02,CHECK 558,-75.00\n2,2026-12-03,ATM,-20.00\n");
  ASSERT_EQ(november.size(), 2u);
  ASSERT_EQ(december.size(), 2u);
  // The second rows of both files agree in id, description and amount, so only the date in the
  // identity keeps them apart. Without it, December's ATM line would pass for November's.
  for (const std::string& id : december) {
    EXPECT_TRUE(std::find(november.begin(), november.end(), id) == november.end()) << id;
  }
  // Two equal lines stay two lines; the same file read again gives the same identities.
  const char* twice =
      "Date,Amount,Memo\n11/02/2026,-1.00,Shop\n11/02/2026,-1.00,Shop\n11/02/2026,-1.00,Bar\n";
  const std::vector<std::string> first = identities(twice);
  ASSERT_EQ(first.size(), 3u);
  // Lines one and two are the same in every field and differ only by a counter at the end of the
  // identity, the ":1" checked below. Line three has another memo, so its text must enter the
  // fingerprint as well.
  EXPECT_NE(first[0], first[1]);
  EXPECT_NE(first[0], first[2]);
  EXPECT_TRUE(first[0].starts_with("fp:2026-11-02:-100:-:")) << first[0];
  EXPECT_TRUE(first[1].ends_with(":1")) << first[1];
  // The identity may depend only on what the file holds, not on the time or the run; otherwise a
  // file read twice would seem to bring new lines.
  EXPECT_EQ(identities(twice), first);
  // An id column with a repeated or empty id does not make identities.
  const std::vector<std::string> repeated =
      identities("Date,Amount,Id\n11/02/2026,-1.00,7\n11/03/2026,-2.00,7\n");
  // A single repeat of 7 sets the whole column aside: both lines fall back to a fingerprint, the
  // first one too.
  for (const std::string& id : repeated) EXPECT_TRUE(id.starts_with("fp:")) << id;
  for (const std::string& id : first) {
    // Leaves printable ASCII without blank, comma or quote, so an identity can stand in a
    // comma-separated line without quoting. A byte past 0x7f fails whether char is signed or not:
    // it is either negative or too large.
    for (char c : id) EXPECT_TRUE(c > ' ' && c < 0x7f && c != ',' && c != '"') << id;
  }
}

TEST_F(StatementFiles, CsvRefusalsShowTheFilesText) {
  // The bytes are Windows-1252, and the error must show the names as UTF-8: \xe4 in the header
  // comes back as \xc3\xa4.
  const Read r =
      ReadFile(Write("de.csv", "Buchungstag;Empf\xe4nger;Valuta\n02.11.2026;M\xfcller;x\n"));
  ASSERT_FALSE(r.ok);
  EXPECT_TRUE(
      r.error.starts_with("no amount column (found: Buchungstag, Empf\xc3\xa4nger, Valuta); "
                          "an amount column is one of Amount, "))
      << r.error;
  // A debit column alone does not do for amounts; a credit column has to stand beside it.
  const Read debits = ReadFile(Write("debits.csv", "Date,Debit\n"));
  EXPECT_TRUE(debits.error.starts_with("no amount column (found: Date, Debit); ")) << debits.error;
}

// An OFX 1 file around the given transactions and statement end.
std::string Ofx(
    const std::string& transactions,
    const std::string& ledger = "<LEDGERBAL><BALAMT>10.00<DTASOF>20261130</LEDGERBAL>\n") {
  return "OFXHEADER:100\nDATA:OFXSGML\nVERSION:102\n\n<OFX>\n<BANKMSGSRSV1><STMTTRNRS>"
         "<TRNUID>1<STATUS><CODE>0<SEVERITY>INFO</STATUS>\n<STMTRS><CURDEF>USD\n"
         "<BANKACCTFROM><BANKID>1<ACCTID>2<ACCTTYPE>CHECKING</BANKACCTFROM>\n"
         "<BANKTRANLIST><DTSTART>20261101<DTEND>20261130\n" +
         transactions + "</BANKTRANLIST>\n" + ledger +
         "</STMTRS></STMTTRNRS></BANKMSGSRSV1>\n</OFX>\n";
}

std::string Transaction(const std::string& fields) {
  // Every call gives the same FITID, 1, and the same date. Tests that need distinct ids or another
  // type write the element out themselves.
  return "<STMTTRN><TRNTYPE>DEBIT<DTPOSTED>20261102<FITID>1" + fields + "</STMTTRN>\n";
}

TEST_F(StatementFiles, OfxAmountsAreReadFromTheirText) {
  // libofx alone would make 1.23 of 1,234.56.
  const Read r = ReadFile(Write(
      "a.ofx", Ofx(Transaction("<TRNAMT>-1,234.56<NAME>x") + Transaction("<TRNAMT>-12,5<NAME>y"),
                   "<LEDGERBAL><BALAMT>1.234,56<DTASOF>20261130</LEDGERBAL>\n")));
  ASSERT_TRUE(r.ok) << r.error;
  ASSERT_EQ(r.statement.lines.size(), 2u);
  // One file holds "-1,234.56", "-12,5" and "1.234,56", and all three are read: in OFX each amount
  // shows its own decimal mark. A CSV file that mixes marks in this way is refused.
  EXPECT_EQ(r.statement.lines[0].cents, -123456);
  EXPECT_EQ(r.statement.lines[1].cents, -1250);
  EXPECT_EQ(r.statement.ending_balance, 123456);
}

TEST_F(StatementFiles, OfxCheckNumbersMemosAndMissingBalance) {
  const Read r = ReadFile(Write(
      "b.ofx",
      Ofx(Transaction("<TRNAMT>-5.00<CHECKNUM>0123<MEMO>memo only") +
              "<STMTTRN><TRNTYPE>CHECK<DTPOSTED>20261103<TRNAMT>-6.00<FITID>2<REFNUM>777</"
              "STMTTRN>\n"
              "<STMTTRN><TRNTYPE>CHECK<DTPOSTED>20261104<TRNAMT>-7.00<FITID>3</STMTTRN>\n"
              "<STMTTRN><TRNTYPE>FEE<DTPOSTED>20261105<TRNAMT>-1.00<FITID>4<NAME>fee</STMTTRN>\n",
          "")));
  ASSERT_TRUE(r.ok) << r.error;
  ASSERT_EQ(r.statement.lines.size(), 4u);
  const auto& l = r.statement.lines;
  // Check numbers are text, so the leading zero stays.
  EXPECT_EQ(l[0].check_number, "0123");
  // The type says DEBIT, yet the short CHECKNUM makes the line a check. A long number or one on a
  // credit would not, as the tests of document numbers show.
  EXPECT_EQ(l[0].kind, StatementLineKind::kCheck);
  EXPECT_EQ(l[0].description, "memo only");
  EXPECT_EQ(l[1].check_number, "777");  // a check's reference number
  EXPECT_EQ(l[1].kind, StatementLineKind::kCheck);
  EXPECT_EQ(l[2].check_number, "");
  // The type CHECK is enough for the kind, even with no number to give.
  EXPECT_EQ(l[2].kind, StatementLineKind::kCheck);
  EXPECT_EQ(l[3].kind, StatementLineKind::kFee);
  EXPECT_EQ(r.statement.ending_balance, std::nullopt);
  // The range comes from the transactions, not from the list's DTSTART and DTEND, which say 1 and
  // 30 November here.
  EXPECT_EQ(r.statement.first_date, "2026-11-02");
  EXPECT_EQ(r.statement.last_date, "2026-11-05");
}

TEST_F(StatementFiles, OfxKindsIdentitiesAndFractions) {
  const Read r = ReadFile(Write(
      "k.ofx",
      Ofx("<STMTTRN><TRNTYPE>DEBIT<DTPOSTED>20261102<TRNAMT>-5.00<FITID>A1<CHECKNUM>12345678"
          "<NAME>INSURANCE</STMTTRN>\n"
          "<STMTTRN><TRNTYPE>CHECK<DTPOSTED>20261103<TRNAMT>-6.00<FITID>A2<NAME>Check Paid #558"
          "</STMTTRN>\n"
          "<STMTTRN><TRNTYPE>ATM<DTPOSTED>20261104<TRNAMT>-7.00<FITID>A3<NAME>MAIN ST</STMTTRN>\n"
          "<STMTTRN><TRNTYPE>DEBIT<DTPOSTED>20261105<TRNAMT>-8.00<FITID>A4"
          "<NAME>MONTHLY SERVICE FEE</STMTTRN>\n"
          "<STMTTRN><TRNTYPE>DEBIT<DTPOSTED>20261106<TRNAMT>-1.2345<FITID>A5<NAME>x</STMTTRN>\n"
          "<STMTTRN><TRNTYPE>DEBIT<DTPOSTED>20261106<TRNAMT>-1.00<NAME>no id</STMTTRN>\n"
          "<STMTTRN><TRNTYPE>DEBIT<DTPOSTED>20261107<TRNAMT>-1.00<FITID>A1<NAME>same "
          "id</STMTTRN>\n")));
  ASSERT_TRUE(r.ok) << r.error;
  const auto& l = r.statement.lines;
  // The line with fractions of a cent is counted too: it is kept and marked, and does not refuse
  // the file.
  ASSERT_EQ(l.size(), 7u);
  EXPECT_EQ(r.statement.account, "1/2");
  EXPECT_EQ(l[0].check_number, "");  // the bank's document number
  EXPECT_EQ(l[0].kind, StatementLineKind::kOther);
  EXPECT_EQ(l[1].kind, StatementLineKind::kCheck);
  // No CHECKNUM is given; the number is taken from the description "Check Paid #558".
  EXPECT_EQ(l[1].check_number, "558");
  EXPECT_EQ(l[2].kind, StatementLineKind::kCash);
  // The type is only DEBIT here, so the words of the description make it a fee. The line before it
  // shows the other way round: the type ATM gives cash although "MAIN ST" says nothing.
  EXPECT_EQ(l[3].kind, StatementLineKind::kFee);
  EXPECT_EQ(l[4].status, StatementLineStatus::kUnreadable);
  EXPECT_EQ(l[4].problem, "fractions of a cent");
  EXPECT_EQ(l[0].identity, "ofx:1/2:A1");
  // A line whose amount cannot be read still gets its identity from the bank's id.
  EXPECT_EQ(l[4].identity, "ofx:1/2:A5");
  // Without a FITID the identity is built from date, amount and more, as for a CSV file without
  // usable ids.
  EXPECT_TRUE(l[5].identity.starts_with("fp:2026-11-06:-100:")) << l[5].identity;
  // The first line with A1 keeps the bank's id and only the repeat falls back, whereas a repeated
  // id in a CSV column sets aside the ids of all lines.
  EXPECT_TRUE(l[6].identity.starts_with("fp:2026-11-07:-100:")) << l[6].identity;  // A1 again
}

TEST_F(StatementFiles, OfxDocumentNumbersNameNoCheck) {
  // The bank numbers every line in CHECKNUM, the deposit too, with short numbers among
  // them: only TRNTYPE and the description tell a check, and no card payment becomes one.
  Statement s;
  std::string error;
  ASSERT_TRUE(ReadStatement(Fixture("document_numbers.ofx"), s, error)) << error;
  const struct {
    StatementLineKind kind;
    const char* check_number;
  } expected[] = {
      {StatementLineKind::kOther, ""}, {StatementLineKind::kCash, ""},
      {StatementLineKind::kOther, ""}, {StatementLineKind::kCheck, "104"},
      {StatementLineKind::kCheck, ""},
  };
  // The loop indexes both lists with one counter, so the sizes must agree before it starts.
  ASSERT_EQ(s.lines.size(), std::size(expected));
  for (std::size_t i = 0; i < s.lines.size(); ++i) {
    EXPECT_EQ(s.lines[i].kind, expected[i].kind) << s.lines[i].description;
    EXPECT_EQ(s.lines[i].check_number, expected[i].check_number) << s.lines[i].description;
  }
  // Without a number on a credit, a zero-padded number past six digits is a document number
  // on a card payment but a check's number on a CHECK.
  const Read padded = ReadFile(
      Write("padded.ofx",
            Ofx(Transaction("<TRNAMT>-42.10<CHECKNUM>00000815<NAME>CARD GROCER") +
                "<STMTTRN><TRNTYPE>CHECK<DTPOSTED>20261103<TRNAMT>-6.00<FITID>2<CHECKNUM>0000001043"
                "</STMTTRN>\n")));
  ASSERT_TRUE(padded.ok) << padded.error;
  ASSERT_EQ(padded.statement.lines.size(), 2u);
  EXPECT_EQ(padded.statement.lines[0].kind, StatementLineKind::kOther);
  // The number has eight digits, zeros included, and the type is DEBIT, so it names no check.
  // "0123" on a DEBIT, with four digits, does.
  EXPECT_EQ(padded.statement.lines[0].check_number, "");
  EXPECT_EQ(padded.statement.lines[1].kind, StatementLineKind::kCheck);
  // Ten digits, but the type CHECK vouches for them; the zeros are kept as written.
  EXPECT_EQ(padded.statement.lines[1].check_number, "0000001043");
}

TEST_F(StatementFiles, OfxDatesAreTheBanksOwn) {
  // 23:30 in New York is the next day in UTC; the statement's date is the bank's.
  const Read r = ReadFile(
      Write("late.ofx",
            Ofx("<STMTTRN><TRNTYPE>DEBIT<DTPOSTED>20261102233000.000[-5:EST]<TRNAMT>-1.00<FITID>1"
                "</STMTTRN>\n<STMTTRN><TRNTYPE>DEBIT<TRNAMT>-2.00<FITID>2</STMTTRN>\n"
                "<STMTTRN><TRNTYPE>DEBIT<DTPOSTED>20261130<TRNAMT>-3.00<FITID>3</STMTTRN>\n")));
  ASSERT_TRUE(r.ok) << r.error;
  ASSERT_EQ(r.statement.lines.size(), 3u);
  // At five hours behind UTC, 23:30 on 2 November is 04:30 on the 3rd, so any conversion to UTC or
  // to a zone further east would give the wrong day.
  EXPECT_EQ(r.statement.lines[0].date, "2026-11-02");
  // A missing DTPOSTED leaves the date empty and the file is read. A DTPOSTED that is there but is
  // no date refuses the file.
  EXPECT_EQ(r.statement.lines[1].date, "");  // none given
  EXPECT_EQ(r.statement.lines[2].date, "2026-11-30");
}

TEST_F(StatementFiles, OfxWithoutTransactionsIsAnEmptyStatement) {
  const Read r = ReadFile(Write("c.ofx", Ofx("")));
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_TRUE(r.statement.lines.empty());
  // The default ledger of Ofx, 10.00, carries the statement alone. With neither transaction nor
  // balance the file is refused.
  EXPECT_EQ(r.statement.ending_balance, 1000);
  EXPECT_EQ(r.statement.first_date, "");
}

TEST_F(StatementFiles, Refusals) {
  const std::string long_line = "Date,Amount\n11/02/2026,1.00," + std::string(70000, 'x') + "\n";
  // Both statements are complete and differ in account number and type, so the count of two is the
  // only ground for refusing the file.
  const std::string two_accounts =
      "<OFX><BANKMSGSRSV1>"
      "<STMTTRNRS><TRNUID>1<STMTRS><CURDEF>USD<BANKACCTFROM><BANKID>1<ACCTID>2<ACCTTYPE>CHECKING"
      "</BANKACCTFROM><BANKTRANLIST><DTSTART>20261101<DTEND>20261130</BANKTRANLIST>"
      "<LEDGERBAL><BALAMT>1<DTASOF>20261130</LEDGERBAL></STMTRS></STMTTRNRS>\n"
      "<STMTTRNRS><TRNUID>2<STMTRS><CURDEF>USD<BANKACCTFROM><BANKID>1<ACCTID>3<ACCTTYPE>SAVINGS"
      "</BANKACCTFROM><BANKTRANLIST><DTSTART>20261101<DTEND>20261130</BANKTRANLIST>"
      "<LEDGERBAL><BALAMT>2<DTASOF>20261130</LEDGERBAL></STMTRS></STMTTRNRS>\n"
      "</BANKMSGSRSV1></OFX>\n";
  struct Case {
    const char* name;
    // A std::string and not a pointer, because one case has a NUL byte in the middle.
    std::string bytes;
    const char* error;
  };
  const Case cases[] = {
      {"empty.csv", "", "empty file"},
      {"blank.csv", "\xef\xbb\xbf \r\n\n", "empty file"},
      {"value_date.csv", "Date,Memo,Value Date\n11/02/2026,x,11/02/2026\n",
       "no amount column (found: Date, Memo, Value Date); an amount column is one of Amount, "
       "Transaction Amount, Credit/Debit Amount, Debit/Credit Amount, Betrag, Umsatz, Montant, "
       "Importe, Bedrag, Valor, Montante, Importo, Montant op\xc3\xa9ration, "
       "Montant de l'op\xc3\xa9ration, or a debit and a credit column (Debit and "
       "Credit, Withdrawal and Deposit, Paid Out and Paid In, Soll and Haben, Cargo and Abono "
       "...: see radid(1))"},
      {"header_only.csv", "Datum;Betrag\n",
       "only a header row: no transaction and no ending balance"},
      {"header_only_crlf.csv", "Date,Amount,Balance\r\n\r\n",
       "only a header row: no transaction and no ending balance"},
      {"bad_amount.csv", "Date,Amount\n11/02/2026,1.00\n\n11/03/2026,\"12,5x\"\n",
       "line 4: amount \"12,5x\" is not a number"},
      {"no_amount.csv", "Date,Amount,Memo\n11/02/2026,,x\n", "line 2: no amount"},
      {"bad_date.csv", "Date,Amount\n2026-02-30,1.00\n",
       "line 2: date \"2026-02-30\" is not a date"},
      {"orders_disagree.csv", "Date,Amount\n13/11/2026,1.00\n11/13/2026,1.00\n",
       "line 3: date \"11/13/2026\" is not a date"},
      {"marks_disagree.csv", "Date,Amount\n11/02/2026,\"1,234.56\"\n11/03/2026,\"1.234,56\"\n",
       "line 3: amount \"1.234,56\" is not a number"},
      {"both.csv", "Date,Debit,Credit\n11/02/2026,1.00,2.00\n",
       "line 2: both a debit and a credit"},
      {"bad_balance.csv", "Date,Amount,Balance\n11/02/2026,1.00,n/a\n",
       "line 2: balance \"n/a\" is not a number"},
      {"unterminated.csv", "Date,Amount,Memo\n11/02/2026,1.00,\"open\n11/03/2026,2.00,x\n",
       "line 2: unterminated quoted field"},
      {"stray_quote.csv", "Date,Amount,Memo\n11/02/2026,1.00,12\" pizza\n",
       "line 2: misplaced quote"},
      {"after_quote.csv", "Date,Amount,Memo\n11/02/2026,1.00,\"a\"b,c\n11/03/2026,2.00,x\n",
       "line 2: misplaced quote"},
      {"long_line.csv", long_line, "line 2: longer than 64 KiB"},
      {"nul.csv", std::string("Date,Amount\n11/02/2026,1\0,x\n", 28),
       "line 2: not text (a NUL byte)"},
      {"utf16.csv",
       "\xff\xfe"
       "D\0a\0",
       "UTF-16 text; save the statement as UTF-8 or ASCII"},
      {"control.csv", "Date,Amount\n11/02/2026,\"\x1b[31m\n\"\n",
       "line 2: amount \"?[31m?\" is not a number"},
      {"garbage.ofx", "hello, world\n", "not an OFX file"},
      {"garbage.QBO", "\x89PNG\r\n", "not an OFX file"},
      {"cut.ofx", "OFXHEADER:100\n\n<OFX><BANKMSGSRSV1><STMTTRNRS>",
       "the OFX file is cut short (no </OFX>)"},
      {"header_only.qfx", "OFXHEADER:100\nDATA:OFXSGML\n\n", "not an OFX file (no <OFX> element)"},
      {"signon_only.ofx",
       "<OFX><SIGNONMSGSRSV1><SONRS><STATUS><CODE>15500<SEVERITY>ERROR</STATUS>"
       "<DTSERVER>20261201<LANGUAGE>ENG</SONRS></SIGNONMSGSRSV1></OFX>\n",
       "no bank statement in the OFX file (the bank reports 15500 Signon invalid)"},
      {"garbled.ofx", "<OFX>\x01\x02<<>></OFX>", "no bank statement in the OFX file"},
      {"bad_trnamt.ofx", Ofx(Transaction("<TRNAMT>12.50x")),
       "line 10: amount \"12.50x\" is not a number"},
      {"bad_balance.ofx", Ofx("", "<LEDGERBAL><BALAMT>1e3<DTASOF>20261130</LEDGERBAL>\n"),
       "line 11: balance \"1e3\" is not a number"},
      {"short_date.ofx",
       Ofx("<STMTTRN><TRNTYPE>DEBIT<DTPOSTED>2026<TRNAMT>1.00<FITID>1</STMTTRN>\n"),
       "line 10: date \"2026\" is not a date"},
      {"bad_date.ofx",
       Ofx("<STMTTRN><TRNTYPE>DEBIT<DTPOSTED>20260230<TRNAMT>1.00<FITID>1</STMTTRN>\n"),
       "line 10: date \"20260230\" is not a date"},
      {"no_trnamt.ofx", Ofx("<STMTTRN><TRNTYPE>DEBIT<DTPOSTED>20261102<FITID>1</STMTTRN>\n"),
       "line 10: a transaction without an amount"},
      {"huge_amount.ofx", Ofx(Transaction("<TRNAMT>1e300")),
       "line 10: amount \"1e300\" is not a number"},
      {"nothing.ofx", Ofx("", ""), "no transaction and no ending balance in the OFX file"},
      {"two_accounts.ofx", two_accounts,
       "the file holds 2 account statements; download one account at a time"},
  };
  for (const Case& c : cases) {
    const Read r = ReadFile(Write(c.name, c.bytes));
    EXPECT_FALSE(r.ok) << c.name;
    EXPECT_EQ(r.error, c.error) << c.name;
    EXPECT_TRUE(r.statement.lines.empty()) << c.name;
  }
}

// Files libofx must not see: each refused in one line by the scan before it, at once.
TEST_F(StatementFiles, HostileOfxIsRefusedBeforeLibofx) {
  const std::string header = "OFXHEADER:100\nDATA:OFXSGML\nVERSION:102\n\n";
  // Puts the markup in front of a small but closed bank statement, so that a refusal cannot come
  // from a missing </OFX> or a missing statement.
  const auto inside = [&](const std::string& markup) {
    return "<OFX>" + markup +
           "<BANKMSGSRSV1><STMTTRNRS><STMTRS><BANKACCTFROM><ACCTID>1"
           "</BANKACCTFROM></STMTRS></STMTTRNRS></BANKMSGSRSV1></OFX>\n";
  };
  // Three ways to nest without closing: empty elements, elements with text, and a name that OFX
  // itself uses. All go far past the limit of 64, and the longest run shows that the answer does
  // not change with size.
  std::string nested_aggregates, nested_leaves, nested_known, hundred_thousand;
  for (int i = 0; i < 10000; ++i) nested_aggregates += "<A>";
  for (int i = 0; i < 10000; ++i) nested_leaves += "<A>x";
  for (int i = 0; i < 10000; ++i) nested_known += "<STATUS>";
  for (int i = 0; i < 100000; ++i) hundred_thousand += "<A>";
  const struct {
    const char* name;
    std::string bytes;
    const char* error;
  } cases[] = {
      {"zero.ofx", header + "<!DOCTYPE OFX SYSTEM \"/dev/zero\">\n" + inside(""),
       "line 5: a document type declaration that names another file"},
      {"public.ofx",
       "<?xml version=\"1.0\"?>\n<!DOCTYPE OFX PUBLIC \"-//x//y\" \"ofx.dtd\">\n" + inside(""),
       "line 2: a document type declaration that names another file"},
      {"subset.ofx",
       header + "<!DOCTYPE OFX [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;\">]>\n" +
           inside("&b;"),
       "line 5: a document type declaration with declarations of its own"},
      {"entity.ofx", header + inside("<!ENTITY x SYSTEM \"/etc/passwd\">"),
       "line 5: a declaration of its own (<!ENTITY)"},
      {"marked.ofx", header + inside("<![ INCLUDE [ <A> ]]>"), "line 5: a marked section (<![)"},
      {"aggregates.ofx", header + inside(nested_aggregates),
       "line 5: elements nested deeper than OFX nests (more than 64)"},
      {"leaves.ofx", header + inside(nested_leaves),
       "line 5: elements nested deeper than OFX nests (more than 64)"},
      {"known.ofx", header + inside(nested_known),
       "line 5: elements nested deeper than OFX nests (more than 64)"},
      {"100k.ofx", header + inside(hundred_thousand),
       "line 5: elements nested deeper than OFX nests (more than 64)"},
  };
  for (const auto& c : cases) {  // each message is the scan's own: libofx never ran
    const Read r = ReadFile(Write(c.name, c.bytes));
    EXPECT_FALSE(r.ok) << c.name;
    EXPECT_EQ(r.error, c.error) << c.name;
  }
}

TEST_F(StatementFiles, OfxStatementShapes) {
  // A transaction list never closed still gives the LEDGERBAL after it.
  const std::string unclosed = Ofx(Transaction("<TRNAMT>-1.00<NAME>x"));
  std::string open_list = unclosed;
  // Cuts out only the end tag, which leaves the LEDGERBAL inside a list that is still open.
  open_list.erase(open_list.find("</BANKTRANLIST>"), std::string("</BANKTRANLIST>").size());
  const Read r = ReadFile(Write("open.ofx", open_list));
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.statement.lines.size(), 1u);
  EXPECT_EQ(r.statement.ending_balance, 1000);

  // An empty BALAMT, or none, reads the file without an ending balance.
  for (const char* ledger : {"<LEDGERBAL><BALAMT><DTASOF>20261130</LEDGERBAL>\n",
                             "<LEDGERBAL><BALAMT></BALAMT><DTASOF>20261130</DTASOF></LEDGERBAL>\n",
                             "<LEDGERBAL><DTASOF>20261130</LEDGERBAL>\n"}) {
    // An empty or absent balance counts as none given, while a BALAMT with text that is no number
    // refuses the file.
    const Read e = ReadFile(Write("empty.ofx", Ofx(Transaction("<TRNAMT>-1.00<NAME>x"), ledger)));
    ASSERT_TRUE(e.ok) << ledger << ": " << e.error;
    EXPECT_EQ(e.statement.ending_balance, std::nullopt) << ledger;
    EXPECT_EQ(e.statement.lines.size(), 1u) << ledger;
  }

  const std::string investment =
      "OFXHEADER:100\n\n<OFX><INVSTMTMSGSRSV1><INVSTMTTRNRS><TRNUID>1<INVSTMTRS><DTASOF>20261130"
      "<CURDEF>USD<INVACCTFROM><BROKERID>b<ACCTID>1</INVACCTFROM><INVTRANLIST><DTSTART>20261101"
      "<DTEND>20261130</INVTRANLIST></INVSTMTRS></INVSTMTTRNRS></INVSTMTMSGSRSV1></OFX>\n";
  std::string no_account = Ofx(Transaction("<TRNAMT>-1.00"));
  const std::size_t from = no_account.find("<BANKACCTFROM>");
  const std::size_t to = no_account.find("</BANKACCTFROM>") + std::string("</BANKACCTFROM>").size();
  // Removes the block with both of its tags; the length is the end of the closing tag less the
  // start of the opening one. Should Ofx stop writing the opening tag, erase would throw and show
  // it.
  no_account.erase(from, to - from);
  const struct {
    const char* name;
    std::string bytes;
    const char* error;
  } refusals[] = {
      {"invest.ofx", investment,
       "an investment statement: radid reconciles bank and card accounts"},
      {"noacct.ofx", no_account,
       "the OFX file has no account block (no BANKACCTFROM or CCACCTFROM)"},
  };
  for (const auto& c : refusals) {
    const Read f = ReadFile(Write(c.name, c.bytes));
    EXPECT_FALSE(f.ok) << c.name;
    EXPECT_EQ(f.error, c.error) << c.name;
  }
}

// Many transactions are read in slices: every one in its order, with what libofx says of it.
TEST_F(StatementFiles, LargeOfxIsReadWhole) {
  std::string transactions;
  // Every seventh transaction is a check with a number from 1000 up, so a number put on the wrong
  // line is noticed. Amount, id and name all follow from i: the first is a check of -1.00 with id
  // F0 and number 1000, the last a debit of -1234.00 with id F1233.
  for (int i = 0; i < 1234; ++i) {
    transactions += "<STMTTRN><TRNTYPE>" + std::string(i % 7 == 0 ? "CHECK" : "DEBIT") +
                    "<DTPOSTED>20261102<TRNAMT>-" + std::to_string(i + 1) + ".00<FITID>F" +
                    std::to_string(i) +
                    (i % 7 == 0 ? "<CHECKNUM>" + std::to_string(1000 + i) : "") + "<NAME>Shop " +
                    std::to_string(i) + "</STMTTRN>";  // one line, as some banks write
  }
  // The same as OFX 2 (XML), one element a line.
  std::string xml =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<?OFX OFXHEADER=\"200\" VERSION=\"211\" "
      "SECURITY=\"NONE\" OLDFILEUID=\"NONE\" NEWFILEUID=\"NONE\"?>\n<OFX>\n<BANKMSGSRSV1>\n"
      "<STMTTRNRS>\n<TRNUID>1</TRNUID>\n<STATUS><CODE>0</CODE><SEVERITY>INFO</SEVERITY></STATUS>\n"
      "<STMTRS>\n<CURDEF>USD</CURDEF>\n<BANKACCTFROM><BANKID>1</BANKID><ACCTID>2</ACCTID>"
      "<ACCTTYPE>CHECKING</ACCTTYPE></BANKACCTFROM>\n<BANKTRANLIST>\n<DTSTART>20261101</DTSTART>\n"
      "<DTEND>20261130</DTEND>\n";
  // Repeats the same values as the loop above, because both files go through one set of checks; a
  // change to one loop must be made in the other.
  for (int i = 0; i < 1234; ++i) {
    const bool check = i % 7 == 0;
    xml += "<STMTTRN>\n<TRNTYPE>" + std::string(check ? "CHECK" : "DEBIT") +
           "</TRNTYPE>\n<DTPOSTED>20261102</DTPOSTED>\n<TRNAMT>-" + std::to_string(i + 1) +
           ".00</TRNAMT>\n<FITID>F" + std::to_string(i) + "</FITID>\n" +
           (check ? "<CHECKNUM>" + std::to_string(1000 + i) + "</CHECKNUM>\n" : "") +
           "<NAME>Shop " + std::to_string(i) + "</NAME>\n</STMTTRN>\n";
  }
  xml +=
      "</BANKTRANLIST>\n<LEDGERBAL><BALAMT>10.00</BALAMT><DTASOF>20261130</DTASOF></LEDGERBAL>\n"
      "</STMTRS>\n</STMTTRNRS>\n</BANKMSGSRSV1>\n</OFX>\n";
  // The first file has all its transactions on a single line of text, the second spreads each over
  // several, and both must give the same statement.
  for (const auto& [name, bytes] :
       {std::pair<std::string, std::string>{"large.ofx", Ofx(transactions)},
        std::pair<std::string, std::string>{"large2.ofx", xml}}) {
    const Read r = ReadFile(Write(name, bytes));
    ASSERT_TRUE(r.ok) << name << ": " << r.error;
    // Has to stop the test on a short result, since the loop below reads all 1234 places.
    ASSERT_EQ(r.statement.lines.size(), 1234u) << name;
    for (int i = 0; i < 1234; ++i) {
      const StatementLine& l = r.statement.lines[static_cast<std::size_t>(i)];
      // Amounts start at one and not zero: i = 0 gives -100 cents and i = 1233 gives -123400.
      EXPECT_EQ(l.cents, -(i + 1) * 100) << name << " " << i;
      EXPECT_EQ(l.description, "Shop " + std::to_string(i)) << name << " " << i;
      EXPECT_EQ(l.identity, "ofx:1/2:F" + std::to_string(i)) << name << " " << i;
      EXPECT_EQ(l.check_number, i % 7 == 0 ? std::to_string(1000 + i) : "") << name << " " << i;
      // A count of transactions again: it is the same for both files although their lines of text
      // differ.
      EXPECT_EQ(l.source_line, i + 1) << name << " " << i;
    }
    EXPECT_EQ(r.statement.ending_balance, 1000) << name;
  }
}

TEST_F(StatementFiles, FilesThatCannotBeRead) {
  const std::string big = (folder_ / "big.csv").string();
  // Stretches the small file to one byte past 64 MiB, which is 67108864 bytes. The added part
  // reads as zeros and need not take up disk space on most file systems.
  ASSERT_EQ(truncate(Write("big.csv", "Date,Amount\n").c_str(), (64 << 20) + 1), 0);
  // The first two texts are the system's own messages; the last two are the reader's. A device
  // such as /dev/null is turned away, but a pipe is accepted, as the next test shows.
  const struct {
    std::string path;
    const char* error;
  } cases[] = {
      {(folder_ / "missing.csv").string(), "No such file or directory"},
      {folder_.string(), "Is a directory"},
      {"/dev/null", "not a regular file"},
      {big, "larger than 64 MiB"},
  };
  for (const auto& c : cases) {
    const Read r = ReadFile(c.path);
    EXPECT_FALSE(r.ok) << c.path;
    EXPECT_EQ(r.error, c.error) << c.path;
  }
}

TEST_F(StatementFiles, APipeIsRead) {
  const std::string fifo = (folder_ / "pipe").string();
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  std::ifstream source(Fixture("ofx102.ofx"), std::ios::binary);
  // Read before the fork, so the child has the bytes ready and only needs to write them.
  const std::string bytes((std::istreambuf_iterator<char>(source)), {});
  const pid_t writer = fork();
  if (writer == 0) {
    // Blocks until the other side opens the pipe for reading, so parent and child need no other
    // signal to meet.
    const int fd = open(fifo.c_str(), O_WRONLY);
    const bool all = write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
    // Leaves without running exit handlers or flushing buffers copied from the parent, which could
    // otherwise print test output twice.
    _exit(all ? 0 : 1);
  }
  // Must come before waitpid: the child cannot open the pipe without a reader, so waiting for it
  // first would hang both.
  const Read r = ReadFile(fifo);
  int status = 0;
  waitpid(writer, &status, 0);
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.statement.lines.size(), 5u);
}

// Whatever the file, the reader writes nothing to stdout or stderr (libofx would), leaves
// the file as it was, and leaves no temporary file behind.
TEST_F(StatementFiles, QuietAndLeavesNothingBehind) {
  const std::string tmp = (folder_ / "tmp").string();
  fs::create_directories(tmp);
  // Sends temporary files into an empty folder of the test's own, where a leftover can be seen.
  // The variable holds for the whole process, so it is taken back below.
  setenv("TMPDIR", tmp.c_str(), 1);
  const std::string output = (folder_ / "output").string();
  // Copies of the real descriptors, needed to undo the redirection. Until then a failure message
  // would go into the output file as well, so no check is made before they are restored.
  const int saved_out = dup(1), saved_err = dup(2);
  const int sink = open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  // Redirecting the descriptors and not just the C++ streams also catches what C code and child
  // processes write.
  dup2(sink, 1);
  dup2(sink, 2);
  const std::string files[] = {
      Write("broken.ofx", "OFXHEADER:100\n<OFX><STMTTRN><TRNAMT>x</STMTTRN><FOO>&bar;</OFX>\n"),
      Write("fine.ofx", Ofx(Transaction("<TRNAMT>1.00"))),
      Write("garbled.ofx", "<OFX>\x01\x02<<>></OFX>"),
      Fixture("ofx2.ofx"),
  };
  std::vector<std::string> before;
  for (const std::string& f : files) {
    std::ifstream in(f, std::ios::binary);
    // The bytes are taken before the read, so the last loop can tell whether reading changed the
    // file.
    before.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // The result is not looked at: some of these files are refused and some are read, and both
    // must stay quiet.
    Read r = ReadFile(f);
  }
  // Text still held in the stdout buffer has to reach the output file now. Flushed after the next
  // line, it would go to the real stdout and the file would look empty.
  fflush(stdout);
  dup2(saved_out, 1);
  dup2(saved_err, 2);
  close(sink);
  close(saved_out);
  close(saved_err);
  unsetenv("TMPDIR");
  EXPECT_EQ(fs::file_size(output), 0u);
  // Holds for refused and accepted files alike, since all four were read with the same temporary
  // folder.
  EXPECT_TRUE(fs::is_empty(tmp));
  for (std::size_t i = 0; i < before.size(); ++i) {
    std::ifstream in(files[i], std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), before[i]) << files[i];
  }
}

}  // namespace
}  // namespace radid
