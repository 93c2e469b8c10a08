#pragma once
// The one table of key names the tests, the fuzz targets, the soak and the benchmarks use:
// each named key as the program reads it (platform/keyboard.h), as tmux's send-keys names
// it and as an xterm sends it, and the key scripts written with those names.

#include <string>
#include <string_view>
#include <vector>

#include "platform/keyboard.h"

namespace radid::testing {

struct NamedKey {
  std::string_view name;  // <name> in a key script
  platform::Key key;      // as the program reads it
  std::string_view tmux;  // the key's name for tmux send-keys
  // The bytes an xterm-256color terminal sends for it, the cursor keys in normal mode (radid
  // decodes keys itself and never turns on keypad mode).
  std::string_view xterm;
};

// F1..F10, Ctrl+F1..F4 (C-F1..C-F4), Up, Down, Left, Right, PgUp, PgDn, Home, End, Ins,
// Del: the extended keys, in this order, which the byte form of the program fuzz target
// numbers from 0x80 (tests/fuzz/fuzz_support.h). Then Enter, BS (Backspace), Esc, lt
// (the character '<') and C-c (Ctrl+C).
const std::vector<NamedKey>& NamedKeys();

// The named entry of a key, or nullptr.
const NamedKey* FindNamedKey(const platform::Key& key);

// Parses a key script: plain characters stand for themselves, <Name> for a named key of
// NamedKeys(), <ScanN> for the extended key of any scan code N, <0xHH> for the character of
// that byte. A '<' with no '>' after it is itself; an unknown name yields no key.
std::vector<platform::Key> ParseKeys(std::string_view script);

// The script form of one key, for messages: "1", "<Enter>", "<F3>", "<Scan104>", "<0x07>".
// ParseKeys reads it back as the same key.
std::string KeyScript(const platform::Key& key);
std::string KeyScript(const std::vector<platform::Key>& keys);

}  // namespace radid::testing
