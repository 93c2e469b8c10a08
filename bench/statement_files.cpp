/*
 * Generates a fixed list of bank transactions and writes it out as an OFX or a CSV file. Both
 * writers take the same list from Lines, so a given count and set of registers describes the same
 * transactions in either format. Each adds up the signed cents from a zero opening balance: OFX
 * reports only the final sum, CSV the sum after every line. Nothing is random, so repeated runs
 * write the same files.
 */
#include "statement_files.h"

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace radid::bench {
namespace {

struct Line {
  std::string date;  // YYYYMMDD
  // Negative for money leaving the account.
  std::int64_t cents = 0;
  // Empty when the line is not a check; OFX then omits CHECKNUM and CSV leaves the field empty.
  std::string check_number;
  std::string type;  // OFX TRNTYPE
  std::string name;
};

// The sign is printed apart from the digits because whole units alone would lose it: -5 cents
// gives -5 / 100 = 0, yet must read -0.05.
std::string Amount(std::int64_t cents) {
  char text[32];
  std::snprintf(text, sizeof text, "%s%lld.%02lld", cents < 0 ? "-" : "",
                static_cast<long long>((cents < 0 ? -cents : cents) / 100),
                static_cast<long long>((cents < 0 ? -cents : cents) % 100));
  return text;
}

std::vector<Line> Lines(int count, Registers cleared) {
  std::vector<Line> lines;
  const auto date = [](int i) {
    return "202611" + std::string(i % 30 < 9 ? "0" : "") + std::to_string(i % 30 + 1);
  };
  // A count below the sum of the cleared registers cuts the list short, deposits first.
  for (int i = 0; static_cast<int>(lines.size()) < count; ++i) {
    Line l;
    l.date = date(i);
    if (i < cleared.checks) {
      l = {l.date, -(i + 1) * 100LL, std::to_string(101 + i), "CHECK",
           "Check " + std::to_string(101 + i)};
    } else if (i < cleared.checks + cleared.atm) {
      l = {l.date, -(i - cleared.checks + 1) * 100LL, "", "ATM", "ATM withdrawal"};
    } else if (i < cleared.checks + cleared.atm + cleared.deposits) {
      l = {l.date, (i - cleared.checks - cleared.atm + 1) * 100LL, "", "DEP", "Deposit"};
    } else if (i % 3 == 0) {
      // The remainder varies the amounts: i = 300 gives -(1234 + 300), or -15.34, with check
      // number 1301.
      l = {l.date, -(1234LL + i % 977), std::to_string(1001 + i), "CHECK",
           "Check " + std::to_string(1001 + i)};
    } else if (i % 3 == 1) {
      l = {l.date, -(567LL + i % 313), "", "POS", "Card payment, shop " + std::to_string(i % 50)};
    } else {
      l = {l.date, 4321LL + i % 541, "", "CREDIT", "Transfer \"savings\""};
    }
    lines.push_back(l);
  }
  return lines;
}

}  // namespace

bool WriteOfxStatement(const std::string& path, int count, Registers cleared) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << "OFXHEADER:100\r\nDATA:OFXSGML\r\nVERSION:102\r\nSECURITY:NONE\r\nENCODING:USASCII\r\n"
         "CHARSET:1252\r\nCOMPRESSION:NONE\r\nOLDFILEUID:NONE\r\nNEWFILEUID:NONE\r\n\r\n"
         "<OFX>\r\n<SIGNONMSGSRSV1><SONRS><STATUS><CODE>0<SEVERITY>INFO</STATUS>"
         "<DTSERVER>20261201120000<LANGUAGE>ENG</SONRS></SIGNONMSGSRSV1>\r\n"
         "<BANKMSGSRSV1><STMTTRNRS><TRNUID>1<STATUS><CODE>0<SEVERITY>INFO</STATUS>\r\n"
         "<STMTRS><CURDEF>USD<BANKACCTFROM><BANKID>123456789<ACCTID>00012345"
         "<ACCTTYPE>CHECKING</BANKACCTFROM>\r\n<BANKTRANLIST><DTSTART>20261101<DTEND>20261130\r\n";
  std::int64_t balance = 0;
  int id = 0;
  for (const Line& l : Lines(count, cleared)) {
    balance += l.cents;
    out << "<STMTTRN>\r\n<TRNTYPE>" << l.type << "\r\n<DTPOSTED>" << l.date << "\r\n<TRNAMT>"
        << Amount(l.cents) << "\r\n<FITID>" << ++id << "\r\n";
    if (!l.check_number.empty()) out << "<CHECKNUM>" << l.check_number << "\r\n";
    out << "<NAME>" << l.name << "\r\n</STMTTRN>\r\n";
  }
  out << "</BANKTRANLIST>\r\n<LEDGERBAL><BALAMT>" << Amount(balance)
      << "<DTASOF>20261130</LEDGERBAL>\r\n</STMTRS></STMTTRNRS></BANKMSGSRSV1>\r\n</OFX>\r\n";
  // Flushing first brings out errors in buffered writes; a failed open also ends here as false.
  return static_cast<bool>(out.flush());
}

bool WriteCsvStatement(const std::string& path, int count, Registers cleared) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << "Date,Description,Amount,Check Number,Balance\r\n";
  std::int64_t balance = 0;
  for (const Line& l : Lines(count, cleared)) {
    balance += l.cents;
    std::string name;
    // Quotes inside a quoted CSV field are doubled, as the savings transfer needs; the comma in
    // card payments needs the quoting itself.
    for (char c : l.name) name += c == '"' ? std::string("\"\"") : std::string(1, c);
    // 20261105 becomes 11/05/2026.
    out << l.date.substr(4, 2) << '/' << l.date.substr(6, 2) << '/' << l.date.substr(0, 4) << ",\""
        << name << "\"," << Amount(l.cents) << ',' << l.check_number << ',' << Amount(balance)
        << "\r\n";
  }
  return static_cast<bool>(out.flush());
}

}  // namespace radid::bench
