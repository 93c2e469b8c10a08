/*
 * Gathers held lines into one run of bytes with a tally per reason, and gives the wording for each
 * reason.
 */
#include "store/held_lines.h"

namespace radid {

std::string HeldLines::WithLineEnd(std::string_view line) {
  // A lone CR or LF at the end is enough; an empty line becomes just CR LF.
  const bool ended = !line.empty() && (line.back() == '\n' || line.back() == '\r');
  std::string text(line);
  if (!ended) text += "\r\n";
  return text;
}

bool HeldLines::Hold(std::string_view line, Unshowable why) {
  const std::string text = WithLineEnd(line);
  // Tested before anything changes, added line end included: with nothing held yet, an unended
  // 65,535-byte line makes 65,537 and is refused.
  if (bytes.size() + text.size() > kMaxBytes) return false;
  bytes += text;
  Count(why);
  return true;
}

std::uint64_t HeldLines::Total() const {
  std::uint64_t n = 0;
  for (std::uint64_t c : counts) n += c;
  return n;
}

const char* UnshowableReason(Unshowable why) {
  switch (why) {
    case Unshowable::kNone:
      return "";
    case Unshowable::kNotANumber:
      return "not a number";
    case Unshowable::kNumberOverLimit:
      return "check number over 9999";
    case Unshowable::kAmountOverLimit:
      return "amount over 99,999.99";
    case Unshowable::kBalanceOverLimit:
      return "balance too large";
  }
  return "";
}

}  // namespace radid
