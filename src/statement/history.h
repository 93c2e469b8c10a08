#pragma once
// History.csv in the data folder: every item a confirmed quit removes because it was
// ticked, one line each, so that it can be found later when it cleared. CSV with a header
// (RFC 4180: commas, quotes and line ends inside a field are quoted), lines ended by CR LF,
// amounts as plain signed decimals (-12.50): a spreadsheet or hledger's CSV import reads it.
//
//   date,register,number,amount,previous balance,statement balance,statement file
//   2026-12-01,check,1043,-12.50,1000.00,987.50,bank.csv

#include <cstdint>
#include <cstdio>
#include <string>

#include "store/safe_write.h"

namespace radid {

inline constexpr const char* kHistoryFileName = "History.csv";

// The date a reconciliation is recorded under: today's local date, or this one (YYYY-MM-DD)
// when set; the empty text goes back to today.
void SetReconciliationDate(std::string iso_date);
std::string ReconciliationDate();

// The header line, with its CR LF.
std::string HistoryHeader();
// One line for each ticked item of the registers, in register order (checks, ATM
// withdrawals, deposits): the lines a confirmed quit appends. Expects the summary computed
// (the statement balance is that of this reconciliation).
std::string HistoryLines(const std::string& date, const std::string& statement_file);

struct HistoryUpdate {
  bool ok = true;        // false: History.csv is there but cannot be read (or is no file)
  std::string problem;   // then why: the system's reason, or what stands there ("is a FIFO")
  bool changed = false;  // there are lines to append
  FileContent file;      // its new content: the old one, streamed from the file, then the lines
};
// What History.csv becomes at this quit: its content as it is, the header first when it is
// new, and the lines of HistoryLines. The statement file is the one imported in this run.
HistoryUpdate PrepareHistory();

// radid --history: History.csv of the folder as a table on `out`. Returns the exit status:
// 0 (also when there is no history yet, which it says), 1 when the file cannot be read,
// with one line on `err`.
int PrintHistory(const std::string& folder, std::FILE* out, std::FILE* err);

// A field of the written form: quoted when it holds a comma, a quote or a line end.
std::string CsvField(const std::string& text);
// Cents as a plain decimal: -1250 is "-12.50".
std::string PlainDecimal(std::int64_t cents);

}  // namespace radid
