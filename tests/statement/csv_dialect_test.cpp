// CSV statements as banks of several countries write them: the column names, signs, kinds,
// statuses and ending balances read from small files written for these tests.

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "statement/statement.h"

namespace radid {
namespace {

using K = StatementLineKind;
using S = StatementLineStatus;

std::string Fixture(const std::string& name) {
  return std::string(RADID_SOURCE_DIR) + "/tests/statement/fixtures/" + name;
}

// Date, amount, check number, kind, status of a line.
using Seen = std::tuple<std::string, std::int64_t, std::string, K, S>;

struct Dialect {
  const char* file;
  std::vector<Seen> lines;
  std::optional<std::int64_t> ending_balance;
  std::string first_description;
  std::vector<std::string> notices;
};

TEST(CsvDialectTest, EachBanksFileIsReadAsMeant) {
  const Dialect dialects[] = {
      {"de_soll_haben.csv",  // Windows-1252, unsigned amounts with S/H, newest first
       {{"2026-11-30", 150000, "", K::kOther, S::kTransaction},
        {"2026-11-30", -450, "", K::kFee, S::kTransaction},
        {"2026-11-09", -6000, "", K::kCash, S::kTransaction},
        {"2026-11-02", -8983, "", K::kOther, S::kTransaction}},
       234567,
       "Gehalt November",
       {}},
      {"fr_banque.csv",  // a BOM, day first told by decimal commas, blanks grouping
       {{"2026-11-02", -12500, "0001043", K::kCheck, S::kTransaction},
        {"2026-11-05", 150000, "", K::kOther, S::kTransaction},
        {"2026-11-09", -6000, "", K::kCash, S::kTransaction},
        {"2026-11-30", -450, "", K::kFee, S::kTransaction}},
       231050,
       "CHEQUE 0001043",
       {}},
      {"ch_postfinance.csv",  // "Gutschrift in CHF", "Lastschrift in CHF", "Saldo in CHF"
       {{"2026-11-02", -4520, "", K::kOther, S::kTransaction},
        {"2026-11-25", 520000, "", K::kOther, S::kTransaction},
        {"2026-11-30", -500, "", K::kFee, S::kTransaction}},
       614980,
       "KAUF/DIENSTLEISTUNG VOM 01.11.2026 MIGROS",
       {}},
      {"ch_buchungstext.csv",  // the kind column's text alone describes; 1'500.00
       {{"2026-11-02", -6000, "", K::kCash, S::kTransaction},
        {"2026-11-05", 150000, "", K::kOther, S::kTransaction},
        {"2026-11-30", -500, "", K::kFee, S::kTransaction}},
       343500,
       "Bancomat Bezug Zürich HB",
       {}},
      {"uk_cr_dr_marks.csv",  // every amount and balance marked CR or DR, day first
       {{"2026-11-02", -2000, "", K::kCash, S::kTransaction},
        {"2026-11-15", 150000, "", K::kOther, S::kTransaction},
        {"2026-11-30", -500, "", K::kFee, S::kTransaction}},
       247500,
       "CASH WITHDRAWAL HIGH ST",
       {}},
      {"us_details_and_description.csv",  // "Details" (DEBIT, CHECK) beside "Description"
       {{"2026-11-30", -1200, "", K::kFee, S::kTransaction},
        {"2026-11-20", -2000, "", K::kCash, S::kTransaction},
        {"2026-11-10", 25000, "", K::kOther, S::kTransaction},
        {"2026-11-05", -31667, "103", K::kCheck, S::kTransaction},
        {"2026-11-03", -1549, "", K::kOther, S::kTransaction},
        {"2026-11-02", 150000, "", K::kOther, S::kTransaction}},
       231084,
       "MONTHLY SERVICE FEE",
       {}},
      {"us_pages.csv",  // the month named first; the header again on a second page
       {{"2026-11-02", -12500, "1043", K::kCheck, S::kTransaction},
        {"2026-11-05", 150000, "", K::kOther, S::kTransaction},
        {"", 0, "", K::kOther, S::kUnreadable},
        {"2026-11-07", -2000, "", K::kCash, S::kTransaction}},
       std::nullopt,
       "CHECK 1043",
       {}},
      {"us_no_header.csv",  // no header row: date, amount, *, check number, description
       {{"2026-11-02", -12500, "1043", K::kCheck, S::kTransaction},
        {"2026-11-03", -2000, "", K::kCash, S::kTransaction},
        {"2026-11-05", 150000, "", K::kOther, S::kTransaction},
        {"2026-11-30", -1000, "", K::kFee, S::kTransaction}},
       std::nullopt,
       "CHECK # 1043",
       {}},
      {"de_buchungstext.csv",  // the Buchungstext tells cash and checks the texts do not
       {{"2026-11-04", -2000, "", K::kCash, S::kTransaction},
        {"2026-11-05", -1250, "", K::kCheck, S::kTransaction},
        {"2026-11-06", -8983, "", K::kOther, S::kTransaction},
        {"2026-11-30", -490, "", K::kFee, S::kTransaction}},
       std::nullopt,
       "GA 12345 Marienplatz",
       {}},
      {"fr_debit_euros.csv",  // "Débit euros", "Crédit euros": a currency spelt out
       {{"2026-11-02", -6000, "", K::kCash, S::kTransaction},
        {"2026-11-05", 125000, "", K::kOther, S::kTransaction}},
       std::nullopt,
       "RETRAIT DAB 01/11 PARIS",
       {}},
      {"fr_montant_operation.csv",  // "Montant de l'opération", "Date de l'opération"
       {{"2026-11-02", -420, "", K::kOther, S::kTransaction},
        {"2026-11-30", -250, "", K::kFee, S::kTransaction}},
       std::nullopt,
       "CARTE X1234",
       {}},
      {"it_data_registrazione.csv",  // "Data Registrazione" before "Data Valuta"
       {{"2026-11-02", -5000, "", K::kCash, S::kTransaction},
        {"2026-11-05", 150000, "", K::kOther, S::kTransaction}},
       std::nullopt,
       "PRELIEVO BANCOMAT",
       {}},
      {"value_date_only.csv",  // no date but the value date: still a date to each line
       {{"2026-11-03", -2000, "", K::kCash, S::kTransaction}},
       std::nullopt,
       "ATM",
       {}},
      {"es_banco.csv",
       {{"2026-11-02", -8983, "", K::kOther, S::kTransaction},
        {"2026-11-09", -6000, "", K::kCash, S::kTransaction},
        {"2026-11-25", 150000, "", K::kOther, S::kTransaction},
        {"2026-11-30", -450, "", K::kFee, S::kTransaction}},
       234567,
       "Recibo luz",
       {}},
      {"nl_af_bij.csv",  // "Af Bij" signs "Bedrag (EUR)"; the payee is the description
       {{"2026-11-02", -4520, "", K::kOther, S::kTransaction},
        {"2026-11-25", 150000, "", K::kOther, S::kTransaction}},
       std::nullopt,
       "Albert Heijn",
       {}},
      {"pt_banco.csv",
       {{"2026-11-02", -6000, "", K::kCash, S::kTransaction},
        {"2026-11-05", 25000, "", K::kOther, S::kTransaction}},
       119000,
       "Levantamento Multibanco",
       {}},
      {"us_kind.csv",  // unsigned amounts with a "Transaction Type" of debit or credit
       {{"2026-11-02", -31667, "", K::kCheck, S::kTransaction},
        {"2026-11-05", 150000, "", K::kOther, S::kTransaction},
        {"2026-11-09", -7500, "558", K::kCheck, S::kTransaction},
        {"2026-11-12", -4210, "", K::kOther, S::kTransaction},
        {"2026-11-30", -1200, "", K::kFee, S::kTransaction}},
       std::nullopt,
       "CHECK",
       {}},
      {"us_crdr.csv",  // "CheckNumber", "CR/DR", "RunningBalance"; a document number
       {{"2026-11-02", -12500, "1043", K::kCheck, S::kTransaction},
        {"2026-11-03", -2000, "1044", K::kCheck, S::kTransaction},
        {"2026-11-04", -3000, "", K::kOther, S::kTransaction},
        {"2026-11-05", 10000, "", K::kOther, S::kTransaction}},
       92500,
       "CHECK 1043",
       {}},
      {"card_app.csv",  // "Completed Date", "State": pending; four decimals
       {{"2026-11-02", -350, "", K::kOther, S::kTransaction},
        {"2026-11-03", -2000, "", K::kCash, S::kTransaction},
        {"2026-11-04", -1234, "", K::kOther, S::kPending},
        {"2026-11-05", 33, "", K::kOther, S::kTransaction}},
       7683,
       "Coffee Shop",
       {}},
      {"trailer.csv",  // a total and an end mark after the transactions
       {{"2026-11-02", -1000, "", K::kOther, S::kTransaction},
        {"2026-11-03", -1000, "", K::kOther, S::kTransaction},
        {"", 0, "", K::kOther, S::kUnreadable},
        {"", 0, "", K::kOther, S::kUnreadable}},
       std::nullopt,
       "Shop",
       {}},
  };
  for (const Dialect& d : dialects) {
    Statement statement;
    std::string error;
    ASSERT_TRUE(ReadStatement(Fixture(d.file), statement, error)) << d.file << ": " << error;
    std::vector<Seen> seen;
    for (const StatementLine& l : statement.lines) {
      seen.emplace_back(l.date, l.cents, l.check_number, l.kind, l.status);
    }
    EXPECT_EQ(seen, d.lines) << d.file;
    EXPECT_EQ(statement.ending_balance, d.ending_balance) << d.file;
    ASSERT_FALSE(statement.lines.empty()) << d.file;
    EXPECT_EQ(statement.lines.front().description, d.first_description) << d.file;
    EXPECT_EQ(statement.notices, d.notices) << d.file;
  }
}

}  // namespace
}  // namespace radid
