#pragma once
// A linear pass over an OFX file before libofx sees any of it: it refuses what would make
// the parser read other files or spend more than a constant per byte (a document type
// declaration naming a file or declaring entities, marked sections, nesting deeper than
// OFX nests), finds the transactions, and cuts the file into slices of a few hundred
// transactions under the same header for libofx to read one after the other (its cost
// grows with the square of the transactions it is given at once).

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace radid {

// Deeper than any OFX statement nests, counting the elements whose end tags SGML leaves out.
inline constexpr std::size_t kMaxOfxNesting = 64;

// The transactions of one slice.
inline constexpr std::size_t kOfxSliceTransactions = 500;

struct OfxLayout {
  std::size_t transactions = 0;  // STMTTRN aggregates in the file
  std::size_t statements = 0;    // STMTRS and CCSTMTRS aggregates
  bool investment = false;       // an INVSTMTRS
  bool account_block = false;    // a BANKACCTFROM or CCACCTFROM
  // What libofx is given: each slice a whole OFX file, the header and everything around
  // the transactions with a run of the transactions inside.
  std::vector<std::string> slices;
};

// False with a one-line `error` for a file that must not reach libofx.
bool ScanOfx(std::string_view bytes, OfxLayout& layout, std::string& error);

}  // namespace radid
