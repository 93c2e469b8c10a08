/*
 * Finds which column of a statement a CSV header cell names, through one table and one way of
 * making names comparable. ColumnKey reduces both the table's names and the cell read from a file
 * to the same kind of key, so a difference in case, accents or punctuation does not matter.
 * NameRankOfHeader looks the key up and gives the name's position in the table, from which
 * ColumnOfHeader takes the column. That position is also a preference between names, so the order
 * of the table is part of the behaviour. The lookup map is derived from the table once and not
 * changed afterwards.
 */
#include "statement/csv_columns.h"

#include <array>
#include <unordered_map>

#include "statement/bank_words.h"
#include "statement/statement_text.h"

namespace radid {
namespace {

using C = CsvColumn;

// The position of an entry is the rank NameRankOfHeader returns, and a lower rank is preferred, so
// a new name belongs inside its column's group at the place its preference calls for.
// `Description` stands before `Details`, for example, and so wins over it. Names are written as
// banks print them, since ColumnKey is applied when the map is built. Two spellings may share a
// key, as `Debit` and `Débit` do; the earlier one then gives the rank, so entries with the same
// key must name the same column or the later one has no effect on the lookup.
constexpr CsvColumnName kNames[] = {
    // The day the bank booked the line, preferred to the day it was made.
    {"Posting Date", C::kPostingDate},
    {"Posted Date", C::kPostingDate},
    {"Post Date", C::kPostingDate},
    {"Date Posted", C::kPostingDate},
    {"Booking Date", C::kPostingDate},
    {"Booked At", C::kPostingDate},
    {"Completed Date", C::kPostingDate},
    {"Buchungstag", C::kPostingDate},
    {"Buchungsdatum", C::kPostingDate},
    {"Date de comptabilisation", C::kPostingDate},
    {"Date comptable", C::kPostingDate},
    {"Fecha contable", C::kPostingDate},
    {"Boekdatum", C::kPostingDate},
    {"Data contabile", C::kPostingDate},
    {"Data registrazione", C::kPostingDate},
    {"Data de lançamento", C::kPostingDate},
    {"Data lançamento", C::kPostingDate},
    {"Data do movimento", C::kPostingDate},
    {"Data movimento", C::kPostingDate},
    {"Date", C::kDate},
    {"Datum", C::kDate},
    {"Fecha", C::kDate},
    {"Data", C::kDate},
    {"Transaction Date", C::kTransactionDate},
    {"Trans Date", C::kTransactionDate},
    {"Started Date", C::kTransactionDate},
    {"Transaktionsdatum", C::kTransactionDate},
    {"Date opération", C::kTransactionDate},
    {"Date d'opération", C::kTransactionDate},
    {"Date de l'opération", C::kTransactionDate},
    {"Fecha operación", C::kTransactionDate},
    {"Fecha de operación", C::kTransactionDate},
    {"Transactiedatum", C::kTransactionDate},
    {"Data operazione", C::kTransactionDate},
    {"Data da transação", C::kTransactionDate},
    // The day the money was valued, when the file gives no other date.
    {"Value Date", C::kTransactionDate},
    {"Valuta", C::kTransactionDate},
    {"Wertstellung", C::kTransactionDate},
    {"Date de valeur", C::kTransactionDate},
    {"Date valeur", C::kTransactionDate},
    {"Fecha valor", C::kTransactionDate},
    {"Data valuta", C::kTransactionDate},
    {"Data valor", C::kTransactionDate},
    {"Valutadatum", C::kTransactionDate},

    {"Amount", C::kAmount},
    {"Transaction Amount", C::kAmount},
    {"Credit/Debit Amount", C::kAmount},
    {"Debit/Credit Amount", C::kAmount},
    {"Betrag", C::kAmount},
    {"Umsatz", C::kAmount},
    {"Montant", C::kAmount},
    {"Importe", C::kAmount},
    {"Bedrag", C::kAmount},
    {"Valor", C::kAmount},
    {"Montante", C::kAmount},
    {"Importo", C::kAmount},
    {"Montant opération", C::kAmount},
    {"Montant de l'opération", C::kAmount},
    {"Debit", C::kDebit},
    {"Debits", C::kDebit},
    {"Debit Amount", C::kDebit},
    {"Withdrawal", C::kDebit},
    {"Withdrawals", C::kDebit},
    {"Withdrawal Amount", C::kDebit},
    {"Paid Out", C::kDebit},
    {"Money Out", C::kDebit},
    {"Soll", C::kDebit},
    {"Belastung", C::kDebit},
    {"Lastschrift", C::kDebit},
    {"Débit", C::kDebit},
    {"Debet", C::kDebit},
    {"Cargo", C::kDebit},
    {"Cargos", C::kDebit},
    {"Débito", C::kDebit},
    {"Addebiti", C::kDebit},
    {"Uscite", C::kDebit},
    {"Credit", C::kCredit},
    {"Credits", C::kCredit},
    {"Credit Amount", C::kCredit},
    {"Deposit", C::kCredit},
    {"Deposits", C::kCredit},
    {"Deposit Amount", C::kCredit},
    {"Paid In", C::kCredit},
    {"Money In", C::kCredit},
    {"Haben", C::kCredit},
    {"Gutschrift", C::kCredit},
    {"Crédit", C::kCredit},
    {"Abono", C::kCredit},
    {"Abonos", C::kCredit},
    {"Crédito", C::kCredit},
    {"Accrediti", C::kCredit},
    {"Entrate", C::kCredit},

    {"Type", C::kKind},
    {"Transaction Type", C::kKind},
    {"Trans Type", C::kKind},
    {"Debit/Credit", C::kKind},
    {"Credit/Debit", C::kKind},
    {"Debit or Credit", C::kKind},
    {"CR/DR", C::kKind},
    {"DR/CR", C::kKind},
    {"D/C", C::kKind},
    {"C/D", C::kKind},
    {"Soll/Haben", C::kKind},
    {"S/H", C::kKind},
    {"Typ", C::kKind},
    {"Umsatzart", C::kKind},
    {"Buchungstext", C::kKind},
    {"Sens", C::kKind},
    {"Débit/Crédit", C::kKind},
    {"Type d'opération", C::kKind},
    {"Tipo", C::kKind},
    {"Tipo de movimiento", C::kKind},
    {"Cargo/Abono", C::kKind},
    {"Af Bij", C::kKind},
    {"Af/Bij", C::kKind},
    {"Tipo de transação", C::kKind},
    {"Débito/Crédito", C::kKind},

    {"Check", C::kCheck},
    {"Check Number", C::kCheck},
    {"Check No", C::kCheck},
    {"Check #", C::kCheck},
    {"Check Num", C::kCheck},
    {"Check or Slip #", C::kCheck},
    {"Chk", C::kCheck},
    {"Chk #", C::kCheck},
    {"Num", C::kCheck},
    {"Serial", C::kCheck},
    {"Serial Number", C::kCheck},
    {"Cheque", C::kCheck},
    {"Cheque Number", C::kCheck},
    {"Cheque No", C::kCheck},
    {"Scheck", C::kCheck},
    {"Schecknummer", C::kCheck},
    {"Chèque", C::kCheck},
    {"Numéro de chèque", C::kCheck},
    {"N° de chèque", C::kCheck},
    {"Número de cheque", C::kCheck},
    {"Chequenummer", C::kCheck},
    {"Número do cheque", C::kCheck},
    {"Assegno", C::kCheck},

    {"Description", C::kDescription},
    {"Transaction Description", C::kDescription},
    {"Details", C::kDescription},
    {"Transaction Details", C::kDescription},
    {"Verwendungszweck", C::kDescription},
    {"Beschreibung", C::kDescription},
    {"Avisierungstext", C::kDescription},
    {"Text", C::kDescription},
    {"Libellé", C::kDescription},
    {"Libellé opération", C::kDescription},
    {"Détail", C::kDescription},
    {"Détail de l'écriture", C::kDescription},
    {"Concepto", C::kDescription},
    {"Descripción", C::kDescription},
    {"Omschrijving", C::kDescription},
    {"Descrição", C::kDescription},
    {"Histórico", C::kDescription},
    {"Descrizione", C::kDescription},
    {"Payee", C::kPayee},
    {"Counterparty", C::kPayee},
    {"Merchant", C::kPayee},
    {"Empfänger", C::kPayee},
    {"Zahlungsempfänger", C::kPayee},
    {"Auftraggeber/Empfänger", C::kPayee},
    {"Auftraggeber / Begünstigter", C::kPayee},
    {"Begünstigter/Zahlungspflichtiger", C::kPayee},
    {"Beguenstigter/Zahlungspflichtiger", C::kPayee},
    {"Naam / Omschrijving", C::kPayee},
    {"Tegenpartij", C::kPayee},
    {"Bénéficiaire", C::kPayee},
    {"Beneficiario", C::kPayee},
    {"Beneficiário", C::kPayee},
    {"Name", C::kName},
    {"Naam", C::kName},
    {"Nom", C::kName},
    {"Nombre", C::kName},
    {"Nome", C::kName},
    {"Memo", C::kMemo},
    {"Narrative", C::kMemo},
    {"Notes", C::kMemo},
    {"Mededelingen", C::kMemo},
    {"Notiz", C::kMemo},

    {"Balance", C::kBalance},
    {"Running Balance", C::kBalance},
    {"Running Bal", C::kBalance},
    {"Balance Amount", C::kBalance},
    {"Ledger Balance", C::kBalance},
    {"Saldo", C::kBalance},
    {"Kontostand", C::kBalance},
    {"Saldo nach Buchung", C::kBalance},
    {"Solde", C::kBalance},
    {"Nieuw saldo", C::kBalance},

    {"Status", C::kStatus},
    {"State", C::kStatus},
    {"Info", C::kStatus},
    {"Statut", C::kStatus},
    {"Estado", C::kStatus},
    {"Stato", C::kStatus},

    {"Transaction ID", C::kId},
    {"Trans ID", C::kId},
    {"Id", C::kId},
    {"FITID", C::kId},
    {"Reference", C::kId},
    {"Reference Number", C::kId},
    {"Ref", C::kId},
    {"Transaction Reference", C::kId},
    {"Transaktions-ID", C::kId},
    {"Referenz", C::kId},
    {"Référence", C::kId},
    {"Referencia", C::kId},
    {"Referentie", C::kId},
    {"Referência", C::kId},
};

// Currencies a header may name after the column's name.
bool IsCurrency(std::string_view word) {
  // The caller passes a word from FoldedWords, so the codes are in lower case. Currency signs are
  // not listed: `€` is not a code, and ColumnKey takes it off with its brackets.
  for (std::string_view code : {"eur", "usd", "chf", "gbp", "cad", "aud", "nzd", "sek", "nok",
                                "dkk", "pln", "czk", "huf", "brl", "mxn", "jpy", "euro", "euros"}) {
    if (word == code) return true;
  }
  return false;
}

}  // namespace

// The index of an entry in this span is its rank in NameRankOfHeader. The view points to a
// constant table and stays valid for the whole run.
std::span<const CsvColumnName> CsvColumnNames() { return kNames; }

// Works in two steps, since a currency comes either in brackets or as a plain last word. The
// brackets must go before FoldedWords, which would drop them and leave their contents as a word of
// the name. `Betrag in CHF` has no brackets: it becomes `betrag`, `in`, `chf`, loses the last two
// and ends as `betrag`.
std::string ColumnKey(std::string_view cell) {
  std::string text = CleanText(cell);
  // A bracketed currency at the end: `(EUR)`, `[€]`, `($)`.
  if (!text.empty() && (text.back() == ')' || text.back() == ']')) {
    // Searches from the end for the opening bracket of the same shape, so only the last bracketed
    // part is considered.
    const std::size_t open = text.find_last_of(text.back() == ')' ? '(' : '[');
    // The limit of 7 counts bytes and both brackets: `(EUR)` takes 5, and so does `(€)`, whose
    // sign is three bytes long. A longer note such as `(optional)` takes 10 and stays part of the
    // key. What the brackets hold is not checked, so `Amount (net)` also becomes `amount`. With
    // open > 0, a cell that is nothing but `(EUR)` keeps its text instead of becoming empty.
    if (open != std::string::npos && open > 0 && text.size() - open <= 7) text.erase(open);
  }
  std::vector<std::string> words = FoldedWords(text);
  // At least one word must remain, so a column headed just `EUR` keeps the key `eur`, while `Saldo
  // EUR` becomes `saldo`.
  if (words.size() >= 2 && IsCurrency(words.back())) {
    words.pop_back();
    if (words.size() >= 2 && words.back() == "in") words.pop_back();
  }
  std::string key;
  // The words are joined without a blank, so where a bank splits a name makes no difference. A
  // cell without any word gives an empty key, which matches no name in the table.
  for (const std::string& word : words) key += word;
  return key;
}

int NameRankOfHeader(std::string_view cell) {
  // Built on the first call and reused by later ones; the language guarantees that a static local
  // is initialised once even when threads arrive together. Passing the table's names through
  // ColumnKey, as is done for the cell, is what makes the two comparable.
  static const std::unordered_map<std::string, int> by_key = [] {
    std::unordered_map<std::string, int> map;
    for (std::size_t i = 0; i < std::size(kNames); ++i) {
      // emplace leaves an existing key alone, so the first of two equal keys keeps its lower rank.
      // With operator[] and an assignment the last one would win and the order of preference would
      // be upset.
      map.emplace(ColumnKey(kNames[i].name), static_cast<int>(i));
    }
    return map;
  }();
  const auto found = by_key.find(ColumnKey(cell));
  return found == by_key.end() ? -1 : found->second;
}

CsvColumn ColumnOfHeader(std::string_view cell) {
  const int rank = NameRankOfHeader(cell);
  // The rank must be tested before it is used as an index, as -1 stands for an unknown name.
  return rank < 0 ? CsvColumn::kCount : kNames[rank].column;
}

// Gives the names as written in the table, not their keys, so spellings that differ only by an
// accent are both listed. kCount is no entry's column and gives an empty list. The views point to
// string literals and may be kept.
std::vector<std::string_view> NamesOf(CsvColumn column) {
  std::vector<std::string_view> names;
  for (const CsvColumnName& known : kNames) {
    if (known.column == column) names.push_back(known.name);
  }
  return names;
}

}  // namespace radid
