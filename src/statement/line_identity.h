#pragma once
// What makes a statement line the same line when its file is read again.

#include <string>
#include <string_view>

#include "statement/statement.h"

namespace radid {

// A text made fit for an identity: printable ASCII without blanks, commas, quotes, `%` or
// `:` as itself, every other byte as %XX.
std::string IdentityPart(std::string_view text);

// Gives every line that has no identity, or one an earlier line of the file already has,
// its fingerprint: `fp:` and its date, amount, check number and a hash of its description,
// then the count of equal lines before it in the file (two equal lines stay two lines).
void FingerprintLines(Statement& statement);

}  // namespace radid
