// What descriptions, kind values and status values say, and the header names of CSV files.

#include "statement/bank_words.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "statement/csv_columns.h"

namespace radid {
namespace {

using K = StatementLineKind;

// A debit's text gives a kind and, for checks, the number as written, leading zeros included.
// Single words don't decide it: CHECK with nothing after it is a check with an empty number, but
// CHECK CARD is not a check, ATM FEE is neither cash nor kFee, and the ATM inside BATMAN doesn't
// count.
TEST(BankWordsTest, WhatADebitsDescriptionSays) {
  const struct {
    const char* description;
    K kind;
    const char* number;
  } cases[] = {
      {"CHECK 104", K::kCheck, "104"},
      {"Check Paid #558", K::kCheck, "558"},
      {"CHK 1043", K::kCheck, "1043"},
      {"CHK1043", K::kCheck, "1043"},
      {"Cheque 000104", K::kCheck, "000104"},
      {"Check No. 77", K::kCheck, "77"},
      {"CHECK", K::kCheck, ""},
      {"Check Paid", K::kCheck, ""},
      {"CHECK DEPOSIT REFUND", K::kOther, ""},
      {"ATM FEE", K::kOther, ""},
      {"ATM SURCHARGE MAIN ST", K::kOther, ""},
      {"CHECK 12345678", K::kOther, ""},  // a document number, no check number
      {"CHECK CARD PURCHASE 1234 GROCER", K::kOther, ""},
      {"CHECKCARD 1103 COFFEE", K::kOther, ""},
      {"PAYMENT 104", K::kOther, ""},
      {"MONTHLY SERVICE FEE", K::kFee, ""},
      {"Service Charge", K::kFee, ""},
      {"ACCOUNT MAINTENANCE FEE", K::kFee, ""},
      {"Kontoführungsgebühr", K::kFee, ""},
      {"FRAIS DE TENUE DE COMPTE", K::kFee, ""},
      {"Comisión de mantenimiento", K::kFee, ""},
      {"COMISSAO MANUTENCAO CONTA", K::kFee, ""},
      {"Comissão Manutenção de Conta", K::kFee, ""},
      {"DESPESAS MANUTENCAO CONTA", K::kFee, ""},
      {"COFFEE HOUSE", K::kOther, ""},
      {"ATM WITHDRAWAL MAIN ST", K::kCash, ""},
      {"Geldautomat Hauptstr.", K::kCash, ""},
      {"BARGELDBEZUG POSTOMAT", K::kCash, ""},
      {"Bancomat Bezug", K::kCash, ""},
      {"RETRAIT DAB", K::kCash, ""},
      {"Reintegro cajero", K::kCash, ""},
      {"CASH", K::kCash, ""},
      {"CASH APP*JOHN", K::kOther, ""},
      {"BATMAN TOYS", K::kOther, ""},
  };
  for (const auto& c : cases) {
    const DescribedKind described = KindOfDebitDescription(c.description);
    EXPECT_EQ(described.kind, c.kind) << c.description;
    EXPECT_EQ(described.check_number, c.number) << c.description;
  }
  // Interest has its own yes-or-no function; no debit row above expects kInterest.
  EXPECT_TRUE(DescribesInterest("Interest paid"));
  EXPECT_TRUE(DescribesInterest("Habenzinsen"));
  EXPECT_FALSE(DescribesInterest("Payroll"));
}

TEST(BankWordsTest, CheckNumbersAndDocumentNumbers) {
  // The limit is on value, not length: 999999 passes and 1000000 gives an empty string, yet
  // 000000001043 passes with its zeros kept. Blanks around the number and a leading # are dropped,
  // while one letter, as in 12a, refuses the whole text. An empty result means no check number; 0
  // still is one.
  const std::map<std::string, std::string> cases = {{"1043", "1043"},
                                                    {" #1043 ", "1043"},
                                                    {"0123", "0123"},
                                                    {"000000001043", "000000001043"},
                                                    {"999999", "999999"},
                                                    {"1000000", ""},
                                                    {"98765432101", ""},
                                                    {"ACH", ""},
                                                    {"", ""},
                                                    {"12a", ""},
                                                    {"0", "0"}};
  for (const auto& [text, number] : cases) EXPECT_EQ(CheckNumberText(text), number) << text;
}

TEST(BankWordsTest, KindAndStatusValues) {
  // A value can settle the sign, the kind, both or neither: debit gives -1 and kOther, ATM gives 0
  // and kCash, FEE gives -1 and kFee, POS gives 0 and kOther. A sign of 0 means the value doesn't
  // tell debit from credit.
  const struct {
    const char* value;
    int sign;
    K kind;
  } kinds[] = {
      {"debit", -1, K::kOther},  {"DEBIT", -1, K::kOther},       {"Credit", 1, K::kOther},
      {"DR", -1, K::kOther},     {"cr", 1, K::kOther},           {"D", -1, K::kOther},
      {"C", 1, K::kOther},       {"S", -1, K::kOther},           {"H", 1, K::kOther},
      {"Soll", -1, K::kOther},   {"Haben", 1, K::kOther},        {"withdrawal", -1, K::kOther},
      {"Deposit", 1, K::kOther}, {"Af", -1, K::kOther},          {"Bij", 1, K::kOther},
      {"Débit", -1, K::kOther},  {"Crédit", 1, K::kOther},       {"CHECK", -1, K::kCheck},
      {"FEE", -1, K::kFee},      {"SRVCHG", -1, K::kFee},        {"ATM", 0, K::kCash},
      {"INT", 0, K::kInterest},  {"POS", 0, K::kOther},          {"Payment", 0, K::kOther},
      {"", 0, K::kOther},        {"CARD_PAYMENT", 0, K::kOther},
  };
  for (const auto& c : kinds) {
    const KindValue value = KindOfValue(c.value);
    EXPECT_EQ(value.sign, c.sign) << c.value;
    EXPECT_EQ(value.kind, c.kind) << c.value;
  }
  EXPECT_EQ(StatusOfValue("PENDING").status, StatementLineStatus::kPending);
  EXPECT_EQ(StatusOfValue("Umsatz vorgemerkt").status, StatementLineStatus::kPending);
  EXPECT_EQ(StatusOfValue("Posted").status, StatementLineStatus::kTransaction);
  EXPECT_EQ(StatusOfValue("COMPLETED").status, StatementLineStatus::kTransaction);
  // An empty status counts as posted, so a blank value doesn't keep a line from being a
  // transaction.
  EXPECT_EQ(StatusOfValue("").status, StatementLineStatus::kTransaction);
  // A declined line shares the status of an unreadable one; the problem text tells why, with the
  // bank's word in lower case.
  const StatusValue declined = StatusOfValue("DECLINED");
  EXPECT_EQ(declined.status, StatementLineStatus::kUnreadable);
  EXPECT_EQ(declined.problem, "not posted (declined)");
}

// Case, underscores, blanks, punctuation and a currency at the end make no difference: Check_No,
// Check No. and check # are one column, as are Amount (EUR) and AMOUNT [USD]. An accented letter
// matches in UTF-8 or as the single byte 0xE4, and Libelle matches without its accent. A pair is a
// name of its own: Soll/Haben is kKind, but Soll alone is kDebit.
TEST(CsvColumnsTest, HeaderNamesAreComparedWithoutTheirDress) {
  const struct {
    const char* cell;
    // kCount stands for no column at all, as with an empty cell or Valeur.
    CsvColumn column;
  } cases[] = {
      {"CheckNumber", CsvColumn::kCheck},
      {"Check_No", CsvColumn::kCheck},
      {"Check No.", CsvColumn::kCheck},
      {"check #", CsvColumn::kCheck},
      {"Amount (EUR)", CsvColumn::kAmount},
      {"AMOUNT [USD]", CsvColumn::kAmount},
      {"Betrag in CHF", CsvColumn::kAmount},
      {"Saldo EUR", CsvColumn::kBalance},
      {"Running Balance", CsvColumn::kBalance},
      {"RunningBalance", CsvColumn::kBalance},
      {"running_balance", CsvColumn::kBalance},
      {"Completed Date", CsvColumn::kPostingDate},
      {" Buchungstag ", CsvColumn::kPostingDate},
      {"Empf\xc3\xa4nger", CsvColumn::kPayee},
      {"Empf\xe4nger", CsvColumn::kPayee},
      {"DEBIT/CREDIT", CsvColumn::kKind},
      {"CR/DR", CsvColumn::kKind},
      {"Soll/Haben", CsvColumn::kKind},
      {"Soll", CsvColumn::kDebit},
      {"Haben", CsvColumn::kCredit},
      {"Debit", CsvColumn::kDebit},
      {"Débit", CsvColumn::kDebit},
      {"Libellé", CsvColumn::kDescription},
      {"Libelle", CsvColumn::kDescription},
      {"Af Bij", CsvColumn::kKind},
      {"Descrição", CsvColumn::kDescription},
      {"Transaction ID", CsvColumn::kId},
      {"TransactionID", CsvColumn::kId},
      // A value date is a date of the last resort, after the transaction's own.
      {"Value Date", CsvColumn::kTransactionDate},
      {"Valuta", CsvColumn::kTransactionDate},
      {"Valeur", CsvColumn::kCount},
      {"", CsvColumn::kCount},
  };
  for (const auto& c : cases) EXPECT_EQ(ColumnOfHeader(c.cell), c.column) << c.cell;
}

// Two table names that reduce to one key but mean different columns would leave a header with that
// key ambiguous.
TEST(CsvColumnsTest, NoNameMeansTwoColumns) {
  std::map<std::string, CsvColumn> seen;
  for (const CsvColumnName& known : CsvColumnNames()) {
    const std::string key = ColumnKey(known.name);
    // A name made up only of what ColumnKey strips would get an empty key, no different from that
    // of a blank name.
    EXPECT_FALSE(key.empty()) << known.name;
    // emplace keeps the first entry when the key is already there, so at->second is then the
    // earlier name's column; a repeated key passes as long as both columns are equal.
    const auto [at, inserted] = seen.emplace(key, known.column);
    EXPECT_TRUE(inserted || at->second == known.column) << known.name;
  }
}

}  // namespace
}  // namespace radid
