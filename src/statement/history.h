#pragma once
// History.csv in the data folder: what each confirmed quit took out of the files, so that
// it can be found later when it cleared, and so that a statement imported again does not
// use a line twice. CSV with a header (RFC 4180: commas, quotes and line ends inside a field
// are quoted), lines ended by CR LF, amounts as plain signed decimals (-12.50): a
// spreadsheet or hledger's CSV import reads it.
//
//   date,register,number,amount,previous balance,statement balance,statement file,bank
//   date,description,line identity
//   2026-12-01,check,1043,-12.50,1000.00,985.00,bank.csv,2026-11-20,CHECK 1043,fp-3e1c...
//   2026-12-01,service charge,,-2.50,1000.00,985.00,bank.csv,2026-11-30,MONTHLY FEE,fp-99a0...
//
// One row for each ticked item (bank date, description and identity empty for an item
// ticked by hand) and for each statement line that went into a charge; a charge typed by
// hand is a row of its own. So the previous balance plus the amounts of one
// reconciliation's rows is its statement balance. The first seven columns are those of
// the files earlier versions wrote; such a file is extended, its header brought up to date.
//
// Every text from outside (the statement file's name, the bank's descriptions and
// identities) is written without control characters, and a text that a spreadsheet would
// take for a formula (first character = + - @) gets a ' in front, which reading removes.

#include <cstdint>
#include <cstdio>
#include <string>

#include "statement/matching.h"
#include "store/safe_write.h"

namespace radid {

inline constexpr const char* kHistoryFileName = "History.csv";

// The date a reconciliation is recorded under: today's local date, or this one (YYYY-MM-DD)
// when set; the empty text goes back to today.
void SetReconciliationDate(std::string iso_date);
std::string ReconciliationDate();

// The header line, with its CR LF.
std::string HistoryHeader();
// The rows a confirmed quit appends: one for each ticked item of the registers, in
// register order (checks, ATM withdrawals, deposits), then for the charges (service
// charge, miscellaneous charge, automatic withdrawal). Expects the summary computed (the
// statement balance is that of this reconciliation).
std::string HistoryLines(const std::string& date, const std::string& statement_file);

struct HistoryUpdate {
  bool ok = true;        // false: History.csv is there but cannot be read (or is no file)
  std::string problem;   // then why: the system's reason, or what stands there ("is a FIFO")
  bool changed = false;  // there are lines to append
  FileContent file;      // its new content: the old one, streamed from the file, then the lines
};
// What History.csv becomes at this quit: its content as it is, the header first when it is
// new (or brought up to date when an earlier version wrote it), and the lines of
// HistoryLines. The statement file is the one imported in this run.
HistoryUpdate PrepareHistory();

// The identities of the statement lines History.csv at `path` records, each with the date
// it was reconciled on. Empty when there is no such file or it cannot be read; then
// `problem`, when given, says why the file could not be read (empty when there is none).
ReconciledLines ReadReconciledLines(const std::string& path, std::string* problem = nullptr);

// radid --history: History.csv of the folder on `out`, one block for each reconciliation,
// each line at most `width` characters (at least 40), descriptions cut with an ellipsis.
// `utf8`: the terminal shows UTF-8; else only ASCII is written. Returns the exit status: 0
// (also when there is no history yet, which it says), 1 when the file cannot be read, with
// one line on `err`. Control characters in the file are never written.
int PrintHistory(const std::string& folder, std::FILE* out, std::FILE* err, int width = 80,
                 bool utf8 = true);

// A field of the written form: quoted when it holds a comma, a quote or a line end, or
// starts or ends with a blank.
std::string CsvField(const std::string& text);
// A text from outside input as History.csv holds it: control characters out (see
// CleanText), and a ' in front of a text a spreadsheet would read as a formula.
std::string HistoryText(const std::string& text);
// Cents as a plain decimal: -1250 is "-12.50".
std::string PlainDecimal(std::int64_t cents);

}  // namespace radid
