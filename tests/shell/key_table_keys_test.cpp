// The key table holds every key the program takes: a key it lacks does nothing of its own on
// the main screen, each of its keys does something, and the tests' key names reach them all.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "screen/key_table.h"
#include "support/key_names.h"
#include "support/scenario.h"

namespace radid {
namespace {

// A key the table lacks does nothing of its own on the main screen and in its windows: a
// character does what a letter does (a digit typed before it is forgotten), an extended key
// nothing at all. Each key of the table (but F11, which acts only after a statement import)
// does something else: it acts as a letter in none of these places or as no key in none.
class KeysOutsideTheTable : public testing::Scenario {
 protected:
  // The screen, its colours, the chirps and the cursor after the keys of a place, the given
  // keys and a digit.
  std::string After(const std::string& place, const std::vector<platform::Key>& keys) {
    ResetState();  // the typed digits of the run before
    Open(3, 2, 2);
    hw_.keys.Clear();
    hw_.keys.Push(testing::ParseKeys(place));
    hw_.keys.Push(keys);
    hw_.keys.Push(platform::Key(1, '2'));
    RunQueued();
    return Screen() + Colours() + std::to_string(Chirps()) + " " + std::to_string(Row()) + "," +
           std::to_string(Col());
  }
};

TEST_F(KeysOutsideTheTable, DoNothingOfTheirOwn) {
  const std::vector<std::string> places = {"1",     "<Left>1", "<F2>1", "<F4>",
                                           "<F7>1", "<F8>",    "<F9>"};
  auto in_table = [](KeyCode code) {
    return std::any_of(kKeyTable.begin(), kKeyTable.end(),
                       [code](const KeyInfo& k) { return k.code == code; });
  };
  std::vector<platform::Key> characters, extended;
  for (int c = 0; c < 256; ++c) {
    const char ch = static_cast<char>(c);
    const bool lower_case = c >= 'a' && c <= 'z';
    if (!in_table(Character(ch)) &&
        !(lower_case && in_table(Character(static_cast<char>(c - 32))))) {
      characters.push_back(platform::Key(1, ch));
    }
    if (!in_table(Extended(c))) extended.push_back(platform::ExtendedKey(c));
  }
  std::set<std::string> unlike_letter, unlike_nothing;
  for (const std::string& place : places) {
    const std::string letter = After(place, {platform::Key(1, 'x')});
    const std::string nothing = After(place, {});
    for (const platform::Key& key : characters) {
      EXPECT_TRUE(After(place, {key}) == letter) << testing::KeyScript(key) << " after " << place;
    }
    for (const platform::Key& key : extended) {
      EXPECT_TRUE(After(place, {key}) == nothing) << testing::KeyScript(key) << " after " << place;
    }
    for (const KeyInfo& k : kKeyTable) {
      const std::string after = After(place, {KeyFor(k.code)});
      if (after != letter) unlike_letter.insert(std::string(k.name));
      if (after != nothing) unlike_nothing.insert(std::string(k.name));
    }
  }
  for (const KeyInfo& k : kKeyTable) {
    if (k.name == "F11") continue;
    EXPECT_TRUE(unlike_letter.count(std::string(k.name))) << k.name << " acts as a letter";
    EXPECT_TRUE(unlike_nothing.count(std::string(k.name))) << k.name << " acts as no key";
  }
}

// Every extended key of the table has a name in key scripts (so the e2e driver and the fuzz
// targets can send it), and every key named there is one the table holds, but '<', which
// a script cannot write otherwise.
TEST(KeyTableNames, EveryExtendedKeyHasAScriptNameAndEveryNameIsAKey) {
  for (const KeyInfo& k : kKeyTable) {
    if (k.code.extended) {
      EXPECT_NE(testing::FindNamedKey(KeyFor(k.code)), nullptr) << k.name;
    }
  }
  for (const testing::NamedKey& named : testing::NamedKeys()) {
    if (named.name == "lt") continue;
    EXPECT_TRUE(std::any_of(kKeyTable.begin(), kKeyTable.end(), [&](const KeyInfo& k) {
      return KeyFor(k.code) == named.key;
    })) << named.name;
  }
}

}  // namespace
}  // namespace radid
