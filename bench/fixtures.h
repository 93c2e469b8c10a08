#pragma once
// Data folders for the benchmarks: registers of a chosen size written as the program
// writes them, in a fresh temporary folder.

#include <string>

namespace radid::bench {

struct Registers {
  int checks = 0;
  int atm = 0;
  int deposits = 0;
};

inline constexpr Registers kEmpty{0, 0, 0};
inline constexpr Registers kFull{200, 20, 20};

// A fresh folder under the temporary directory; empty text when none could be made.
std::string MakeTempDir(const std::string& tag);
// Removes the folder and everything in it.
void RemoveDir(const std::string& dir);

// Writes Checks.dta, Atm.dta, Dep.dta and Radid.cfg into dir: checks numbered from 101
// with amounts 1.00, 2.00, ..., and ATM withdrawals and deposits of 1.00, 2.00, ...
void WriteDataFiles(const std::string& dir, Registers r);

}  // namespace radid::bench
