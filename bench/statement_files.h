#pragma once
// Bank statements for the benchmarks, written as banks write them: OFX 1.02 (SGML with its
// header) and CSV with a header row and a running balance.
//
// The first lines clear the registers of fixtures.h (kFull): checks 101.. of 1.00, 2.00,
// ..., then ATM withdrawals and deposits of 1.00, 2.00, ...; the lines after those are
// other debits and credits (a check number from 1001 on every third), dated through
// November 2026.

#include <string>

#include "fixtures.h"

namespace radid::bench {

// Writes `lines` statement lines to `path`; false when the file cannot be written.
bool WriteOfxStatement(const std::string& path, int lines, Registers cleared = kFull);
bool WriteCsvStatement(const std::string& path, int lines, Registers cleared = kFull);

}  // namespace radid::bench
