// The terminal key decoder under arbitrary bytes. Every key it gives is one a PC keyboard
// could deliver: one character other than NUL, or NUL and a scan code of the enhanced
// keyboard (1 to 165). How the bytes are cut into
// reads does not change the keys, and after a timeout nothing is held back. The bytes are
// also fed as reads cut at 0x1e with the wait running out between them.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_support.h"
#include "platform/key_decoder.h"
#include "support/key_names.h"

namespace {

using radid::platform::Key;

bool PcScanCode(int s) { return s >= 1 && s <= 165; }

void RequireKnown(const std::vector<Key>& keys, const char* how) {
  for (const Key& k : keys) {
    const bool ok = (k.size() == 1 && k[0] != '\0') ||
                    (radid::platform::IsExtended(k) && PcScanCode(radid::platform::ScanCode(k)));
    if (!ok) {
      std::string bytes;
      for (unsigned char c : k) bytes += " " + std::to_string(c);
      radid::fuzz::Fail(how, "a key no PC keyboard delivers:" + bytes);
    }
  }
}

void RequireSettled(const radid::platform::KeyDecoder& decoder, const char* how) {
  if (decoder.Pending()) radid::fuzz::Fail(how, "bytes are still held after the timeout");
}

std::string Names(const std::vector<Key>& keys) { return radid::testing::KeyScript(keys); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using radid::platform::KeyDecoder;
  const std::string_view input(reinterpret_cast<const char*>(data), size);

  std::vector<Key> whole;
  KeyDecoder one_read;
  one_read.Feed(input, whole);
  one_read.Timeout(whole);
  RequireKnown(whole, "one read");
  RequireSettled(one_read, "one read");

  std::vector<Key> bytewise;
  KeyDecoder byte_reads;
  for (char c : input) byte_reads.Feed(std::string_view(&c, 1), bytewise);
  byte_reads.Timeout(bytewise);
  if (bytewise != whole) {
    radid::fuzz::Fail("a read a byte",
                      "keys " + Names(bytewise) + " differ from one read's " + Names(whole));
  }

  std::vector<Key> timed;
  KeyDecoder waits;
  std::string_view rest = input;
  for (;;) {
    const std::size_t cut = rest.find(radid::fuzz::kSeparator);
    waits.Feed(rest.substr(0, cut), timed);
    waits.Timeout(timed);
    RequireSettled(waits, "reads with waits");
    if (cut == std::string_view::npos) break;
    rest.remove_prefix(cut + 1);
  }
  RequireKnown(timed, "reads with waits");
  return 0;
}
