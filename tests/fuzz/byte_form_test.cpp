// The byte form of the program fuzz target's keys and the key scripts of its messages:
// every key survives both, and the seed writer numbers the named keys as the key-name
// table does, so that the committed corpus means the keys its scripts say.

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "support/key_names.h"

namespace radid {
namespace {

std::vector<platform::Key> EveryKey() {
  std::vector<platform::Key> keys;
  for (int c = 0; c <= 255; ++c) keys.push_back(platform::Key(1, static_cast<char>(c)));
  for (int s = 0; s <= 255; ++s) keys.push_back(platform::ExtendedKey(s));
  return keys;
}

TEST(ByteForm, EveryKeyComesBackFromItsBytesAndFromItsScript) {
  for (const platform::Key& key : EveryKey()) {
    const std::string script = testing::KeyScript(key);
    EXPECT_EQ(fuzz::DecodeKeys(fuzz::EncodeKey(key)), std::vector<platform::Key>{key}) << script;
    EXPECT_EQ(testing::ParseKeys(script), std::vector<platform::Key>{key}) << script;
  }
}

TEST(ByteForm, TheSeedWriterNumbersTheNamedKeysAsTheTableDoes) {
  std::ifstream in(std::string(RADID_SOURCE_DIR) + "/tests/fuzz/make_seeds.py");
  std::stringstream text;
  text << in.rdbuf();
  std::smatch list;
  const std::string source = text.str();
  ASSERT_TRUE(std::regex_search(source, list, std::regex(R"(NAMED = \[([^\]]*)\])")));
  std::vector<std::string> seeds;
  const std::string names = list[1].str();
  const std::regex quoted("\"([^\"]*)\"");
  for (auto it = std::sregex_iterator(names.begin(), names.end(), quoted);
       it != std::sregex_iterator(); ++it) {
    seeds.push_back((*it)[1].str());
  }
  std::vector<std::string> table;
  for (const platform::Key& key : fuzz::ByteFormKeys()) {
    table.emplace_back(testing::FindNamedKey(key)->name);
  }
  EXPECT_EQ(seeds, table);
}

}  // namespace
}  // namespace radid
