#pragma once
// The key streams whose cost per key is measured on the headless machine: what a user
// does in a session, written as key scripts (see testing::ParseKeys).

#include <string>
#include <vector>

#include "fixtures.h"

namespace radid::bench {

struct KeyStream {
  std::string name;   // short name, used on the command line
  std::string title;  // what the stream does, for the table
  Registers start;    // the registers the program starts with
  std::string script;
  // Checks the state the stream should leave; the empty text when it did, else what is off
  // (then the stream did not measure what its title says).
  std::string (*check)();
};

const std::vector<KeyStream>& KeyStreams();
const KeyStream* FindKeyStream(const std::string& name);

}  // namespace radid::bench
