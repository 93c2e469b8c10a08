#pragma once
// The one random-key generator of the randomised tests and the soak: keys drawn from
// weighted groups written as key scripts (support/key_names.h), from a generator that
// gives the same sequence for a seed on every machine. The program fuzz target reads its
// keys through the same key-name table (tests/fuzz/fuzz_support.h), so a soak session is
// one of its inputs.

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/keyboard.h"

namespace radid::testing {

// xorshift64*: fast, and the same sequence for a seed everywhere.
class Random {
 public:
  explicit Random(std::uint64_t seed) : s_(seed * 0x9E3779B97F4A7C15ull + 1) {}
  std::uint64_t Next() {
    s_ ^= s_ >> 12;
    s_ ^= s_ << 25;
    s_ ^= s_ >> 27;
    return s_ * 0x2545F4914F6CDD1Dull;
  }
  // 0 .. n-1.
  int Below(int n) { return static_cast<int>((Next() >> 33) % static_cast<std::uint64_t>(n)); }

 private:
  std::uint64_t s_;
};

// Keys drawn together: the group by its weight, then one of its keys, each as likely.
struct KeyGroup {
  int weight = 0;
  std::vector<platform::Key> keys;
};

// The keys of a key script ("<Up><Down>", "0123456789") as one group.
KeyGroup Group(int weight, std::string_view script);
// Every one-character key but NUL (1..255); every extended key (scan codes 0..255).
KeyGroup AnyCharacter(int weight);
KeyGroup AnyExtendedKey(int weight);

class RandomKeys {
 public:
  RandomKeys(std::vector<KeyGroup> groups, std::uint64_t seed);

  platform::Key Next();
  // The same generator, for a harness's other random choices (register sizes), so that
  // one seed gives the whole run.
  Random& random() { return random_; }

 private:
  std::vector<KeyGroup> groups_;
  int total_ = 0;
  Random random_;
};

}  // namespace radid::testing
