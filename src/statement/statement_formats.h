#pragma once
// The readers of the two kinds of statement file, over the file's bytes as read.

#include <cstddef>
#include <string>
#include <string_view>

#include "statement/statement.h"

namespace radid {

// The most lines a statement may have: far beyond a month of any account, and a bound on
// the memory a hostile file can make the reader use.
inline constexpr std::size_t kMaxStatementLines = 100'000;

// True when the bytes are an OFX document (QFX and QBO are OFX): an OFX header, or an
// <OFX> element.
bool LooksLikeOfx(std::string_view bytes);

// Each fills the lines and the ending balance, or sets a one-line error.
bool ReadOfxStatement(std::string_view bytes, Statement& statement, std::string& error);
bool ReadCsvStatement(std::string_view bytes, Statement& statement, std::string& error);

// The time an OFX file may take to read, and whether libofx's copy goes to a private
// mount where one can be made (tests set the other way).
struct OfxParseLimits;
void SetOfxParseLimits(const OfxParseLimits& limits);

}  // namespace radid
