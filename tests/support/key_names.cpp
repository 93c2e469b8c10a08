/*
 * Translates between key scripts and the keys the program reads, both ways, through one table of
 * named keys. ParseKeys turns text into keys and KeyScript turns keys back into text; both look
 * names up in NamedKeys(), so an entry added there works in each direction. Keys without a name
 * are written by scan code or by byte value.
 */
#include "support/key_names.h"

#include <cstdio>
#include <cstdlib>

namespace radid::testing {

namespace {

using platform::ExtendedKey;
using platform::Key;
namespace scan = platform::scan;

std::vector<NamedKey> MakeTable() {
  std::vector<NamedKey> t = {
      {"F1", ExtendedKey(scan::kF1), "F1", "\x1bOP"},
      {"F2", ExtendedKey(scan::kF2), "F2", "\x1bOQ"},
      {"F3", ExtendedKey(scan::kF3), "F3", "\x1bOR"},
      {"F4", ExtendedKey(scan::kF4), "F4", "\x1bOS"},
      {"F5", ExtendedKey(scan::kF5), "F5", "\x1b[15~"},
      {"F6", ExtendedKey(scan::kF6), "F6", "\x1b[17~"},
      {"F7", ExtendedKey(scan::kF7), "F7", "\x1b[18~"},
      {"F8", ExtendedKey(scan::kF8), "F8", "\x1b[19~"},
      {"F9", ExtendedKey(scan::kF9), "F9", "\x1b[20~"},
      {"F10", ExtendedKey(scan::kF10), "F10", "\x1b[21~"},
      {"C-F1", ExtendedKey(scan::kCtrlF1), "C-F1", "\x1b[1;5P"},
      {"C-F2", ExtendedKey(scan::kCtrlF2), "C-F2", "\x1b[1;5Q"},
      {"C-F3", ExtendedKey(scan::kCtrlF3), "C-F3", "\x1b[1;5R"},
      {"C-F4", ExtendedKey(scan::kCtrlF4), "C-F4", "\x1b[1;5S"},
      {"Up", ExtendedKey(scan::kUp), "Up", "\x1b[A"},
      {"Down", ExtendedKey(scan::kDown), "Down", "\x1b[B"},
      {"Left", ExtendedKey(scan::kLeft), "Left", "\x1b[D"},
      {"Right", ExtendedKey(scan::kRight), "Right", "\x1b[C"},
      {"PgUp", ExtendedKey(scan::kPgUp), "PPage", "\x1b[5~"},
      {"PgDn", ExtendedKey(scan::kPgDn), "NPage", "\x1b[6~"},
      {"Home", ExtendedKey(scan::kHome), "Home", "\x1b[H"},
      {"End", ExtendedKey(scan::kEnd), "End", "\x1b[F"},
      {"Ins", ExtendedKey(scan::kInsert), "IC", "\x1b[2~"},
      {"Del", ExtendedKey(scan::kDelete), "DC", "\x1b[3~"},
      // Last of the extended keys: the fuzz corpus numbers them in this order.
      {"F11", ExtendedKey(scan::kF11), "F11", "\x1b[23~"},
      {"Enter", Key(1, '\r'), "Enter", "\r"},
      {"BS", Key(1, '\b'), "BSpace", "\x7f"},
      {"Esc", Key(1, '\x1b'), "Escape", "\x1b"},
      {"lt", Key(1, '<'), "<", "<"},
      {"C-c", Key(1, '\x03'), "C-c", "\x03"},
  };
  return t;
}

}  // namespace

const std::vector<NamedKey>& NamedKeys() {
  // Built on the first call and never changed afterwards, so the pointers FindNamedKey returns
  // stay valid.
  static const std::vector<NamedKey> table = MakeTable();
  return table;
}

const NamedKey* FindNamedKey(const platform::Key& key) {
  for (const NamedKey& k : NamedKeys()) {
    if (k.key == key) return &k;
  }
  return nullptr;
}

std::vector<platform::Key> ParseKeys(std::string_view script) {
  std::vector<Key> keys;
  for (std::size_t i = 0; i < script.size(); ++i) {
    // Only a '<' starts a search for '>'; npos covers both an ordinary character and a '<' that is
    // never closed, and either is pushed as itself.
    const std::size_t end = script[i] == '<' ? script.find('>', i) : std::string_view::npos;
    if (end == std::string_view::npos) {
      keys.push_back(Key(1, script[i]));
      continue;
    }
    const std::string name(script.substr(i + 1, end - i - 1));
    // The loop's ++i then steps past the '>'. In "a<Up>b", i is 1 and end is 4, the name is the
    // two characters from 2, and reading resumes at 'b'.
    i = end;
    // The size test leaves a bare "<Scan>" to the table lookup, where it matches nothing and
    // yields no key.
    if (name.rfind("Scan", 0) == 0 && name.size() > 4) {
      keys.push_back(ExtendedKey(std::atoi(name.c_str() + 4)));
    } else if (name.rfind("0x", 0) == 0 && name.size() > 2) {
      // Base 16 from after the "0x": "0x07" gives the character 7.
      keys.push_back(Key(1, static_cast<char>(std::strtol(name.c_str() + 2, nullptr, 16))));
    } else {
      for (const NamedKey& k : NamedKeys()) {
        // The match is exact, case included, so "<up>" adds no key.
        if (k.name == name) keys.push_back(k.key);
      }
    }
  }
  return keys;
}

std::string KeyScript(const platform::Key& key) {
  // Names come first, so the character '<' is written as "<lt>"; written plainly it could open a
  // name when the script is read back.
  if (const NamedKey* named = FindNamedKey(key)) return "<" + std::string(named->name) + ">";
  if (platform::IsExtended(key)) return "<Scan" + std::to_string(platform::ScanCode(key)) + ">";
  // An empty key, or a longer one that is not extended, has no script form; ParseKeys finds no
  // such name and drops it.
  if (key.size() != 1) return "<?>";
  // Where char is signed, a byte such as 0xe9 would be negative and print as ffffffe9.
  const unsigned char c = static_cast<unsigned char>(key[0]);
  if (c >= 32 && c < 127) return key;
  // "<0x07>" takes six characters and the terminating NUL, so eight bytes are enough.
  char hex[8];
  std::snprintf(hex, sizeof hex, "<0x%02x>", c);
  return hex;
}

std::string KeyScript(const std::vector<platform::Key>& keys) {
  std::string out;
  for (const Key& k : keys) out += KeyScript(k);
  return out;
}

}  // namespace radid::testing
