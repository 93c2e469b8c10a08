/*
 * Builds weighted groups of keys and draws from them repeatably: Next picks a group by weight,
 * then a key within it.
 */
#include "support/random_keys.h"

#include <utility>

#include "support/key_names.h"

namespace radid::testing {

KeyGroup Group(int weight, std::string_view script) { return {weight, ParseKeys(script)}; }

KeyGroup AnyCharacter(int weight) {
  KeyGroup g{weight, {}};
  for (int c = 1; c <= 255; ++c) g.keys.push_back(platform::Key(1, static_cast<char>(c)));
  return g;
}

KeyGroup AnyExtendedKey(int weight) {
  KeyGroup g{weight, {}};
  for (int s = 0; s <= 255; ++s) g.keys.push_back(platform::ExtendedKey(s));
  return g;
}

RandomKeys::RandomKeys(std::vector<KeyGroup> groups, std::uint64_t seed)
    : groups_(std::move(groups)), random_(seed) {
  // The weights must add up to at least 1, because Below takes a remainder by this total.
  for (const KeyGroup& g : groups_) total_ += g.weight;
}

platform::Key RandomKeys::Next() {
  int r = random_.Below(total_);
  for (const KeyGroup& g : groups_) {
    // With weights 3 and 5, r = 4 becomes 1 after the first group and -4 after the second, which
    // is chosen.
    if ((r -= g.weight) >= 0) continue;
    // A group with one key or none uses no second random number.
    if (g.keys.size() <= 1) return g.keys.empty() ? platform::Key{} : g.keys.front();
    return g.keys[static_cast<std::size_t>(random_.Below(static_cast<int>(g.keys.size())))];
  }
  return {};
}

}  // namespace radid::testing
