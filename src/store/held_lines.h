#pragma once
// The lines of a data file whose values radid cannot show (store/field_values.h): kept as
// they were read, so that nothing of them is lost or changed, and written back by every
// save after the register's items.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "store/field_values.h"

namespace radid {

struct HeldLines {
  // What is held in memory. A file with more such lines keeps the rest of it, from the line
  // that would pass this, unread, as a full register keeps its tail (store/kept_lines.h).
  static constexpr std::size_t kMaxBytes = 64 * 1024;

  std::string bytes;  // the lines, each ended by its line end
  // How many lines for each reason (index: Unshowable), the checks file's first two lines
  // among them.
  std::array<std::uint64_t, 5> counts{};
  // The reading stopped at kMaxBytes: the lines kept unread past it were not looked at.
  bool rest_not_read = false;

  // Keeps the line (CR LF added when it has no line end). False, and nothing kept, when it
  // would pass kMaxBytes.
  bool Hold(std::string_view line, Unshowable why);
  // The line as it is kept: CR LF added when it has no line end.
  static std::string WithLineEnd(std::string_view line);
  void Count(Unshowable why) { ++counts[static_cast<std::size_t>(why)]; }
  std::uint64_t Total() const;
};

// The reason as the start-up notice gives it: "check number over 9999".
const char* UnshowableReason(Unshowable why);

}  // namespace radid
