/*
 * Looks a key up among the named keys for its xterm bytes; other plain keys pass unchanged,
 * extended ones give nothing.
 */
#include "terminal_keys.h"

#include "support/key_names.h"

namespace radid::bench {

std::string TerminalBytes(const platform::Key& key) {
  if (const testing::NamedKey* named = testing::FindNamedKey(key)) {
    return std::string(named->xterm);
  }
  return platform::IsExtended(key) ? std::string() : key;
}

}  // namespace radid::bench
