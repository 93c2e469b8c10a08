/*
 * Builds the text under which a statement line is looked up among the lines already reconciled, so
 * any change to the format, the hash or the numbering makes recorded lines look new.
 */
#include "statement/line_identity.h"

#include <cstdint>
#include <map>
#include <set>

namespace radid {
namespace {

// FNV-1a, 64 bits: the description in the fingerprint, kept short and free of its bytes.
std::uint64_t Hash(std::string_view text) {
  std::uint64_t hash = 0xcbf29ce484222325ull;
  for (unsigned char c : text) {
    hash ^= c;
    hash *= 0x100000001b3ull;
  }
  return hash;
}

std::string Hex(std::uint64_t value) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string text(16, '0');
  // Fills from the right, so small values keep their leading zeros: 255 gives fourteen zeros, then
  // ff.
  for (int i = 15; i >= 0; --i, value >>= 4)
    text[static_cast<std::size_t>(i)] = kDigits[value & 15];
  return text;
}

}  // namespace

std::string IdentityPart(std::string_view text) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string out;
  // Unsigned, so that bytes from 0x80 up give a valid digit index: 0xC3 becomes %C3.
  for (unsigned char c : text) {
    if (c > 0x20 && c < 0x7f && c != ',' && c != '"' && c != '%' && c != ':' && c != '\'') {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += kDigits[c >> 4];
      out += kDigits[c & 15];
    }
  }
  return out;
}

void FingerprintLines(Statement& statement) {
  std::set<std::string> taken;
  std::map<std::string, int> equal_before;
  for (StatementLine& line : statement.lines) {
    // The insert also claims the identity; a repeat fails it and falls through to a fingerprint.
    if (!line.identity.empty() && taken.insert(line.identity).second) continue;
    std::string print = "fp:" + (line.date.empty() ? std::string("-") : line.date) + ":" +
                        std::to_string(line.cents) + ":" +
                        (line.check_number.empty() ? std::string("-") : line.check_number) + ":" +
                        Hex(Hash(line.description));
    // Two equal lines end in :0 and :1, so file order matters; lines that kept their own identity
    // are not counted.
    const int before = equal_before[print]++;
    line.identity = print + ":" + std::to_string(before);
    taken.insert(line.identity);
  }
}

}  // namespace radid
