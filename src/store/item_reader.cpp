#include "store/item_reader.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "store/text_value.h"

namespace radid {
namespace {

bool IsFiller(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\x1a'; }

}  // namespace

ItemReader::ItemReader(std::string bytes) : bytes_(std::move(bytes)) {
  content_end_ = bytes_.size();
  while (content_end_ > 0 && IsFiller(bytes_[content_end_ - 1])) --content_end_;
}

ItemReader ItemReader::FromFile(std::FILE* file) {
  std::string bytes;
  if (file != nullptr) {
    char buf[65536];
    while (bytes.size() < kMaxFile) {
      const std::size_t want = std::min(sizeof buf, kMaxFile - bytes.size());
      const std::size_t got = std::fread(buf, 1, want, file);
      bytes.append(buf, got);
      if (got < want) break;  // end of file, or a read error (a folder reads as empty)
    }
  }
  return ItemReader(std::move(bytes));
}

void ItemReader::SkipLineEnd() {
  if (pos_ < bytes_.size() && bytes_[pos_] == '\r') ++pos_;
  if (pos_ < bytes_.size() && bytes_[pos_] == '\n') ++pos_;
}

// Consumes up to and including the next comma or line end.
void ItemReader::SkipToDelimiter() {
  pos_ = std::min(bytes_.find_first_of(",\r\n", pos_), bytes_.size());
  after_comma_ = pos_ < bytes_.size() && bytes_[pos_] == ',';
  if (after_comma_) {
    ++pos_;
  } else {
    SkipLineEnd();
  }
}

// Takes the characters up to the first of the stop bytes or the end (whole lines of
// megabytes are scanned, not copied: only kMaxItem bytes are kept).
std::string ItemReader::TakeUntil(const char* stops) {
  const std::size_t end = std::min(bytes_.find_first_of(stops, pos_), bytes_.size());
  std::string text = bytes_.substr(pos_, std::min(end - pos_, kMaxItem));
  pos_ = end;
  return text;
}

bool ItemReader::ReadText(std::string* out) {
  if (AtEnd() && !after_comma_) return false;
  pos_ = std::min(bytes_.find_first_not_of(' ', pos_), bytes_.size());
  std::string text;
  if (pos_ < bytes_.size() && bytes_[pos_] == '"') {
    ++pos_;
    text = TakeUntil("\"\r\n");
    if (pos_ < bytes_.size() && bytes_[pos_] == '"') ++pos_;
  } else {
    text = TakeUntil(",\r\n");
  }
  SkipToDelimiter();
  *out = std::move(text);
  return true;
}

bool ItemReader::ReadNumber(std::int32_t* out) {
  std::string text;
  if (!ReadText(&text)) return false;
  return ParseNumberItem(text, out);
}

bool ParseNumberItem(std::string_view text, std::int32_t* out) {
  constexpr std::int64_t kLimit = std::int64_t{1} << 32;  // beyond any 32-bit value
  const DecimalDigits d = ScanDecimal(text);
  if (d.whole.empty() && d.fraction.empty()) return false;
  std::int64_t whole = 0;
  for (char c : d.whole) whole = std::min(whole * 10 + (c - '0'), kLimit);
  // Nearest integer, an exact half to the even neighbour.
  const int first = d.fraction.empty() ? 0 : d.fraction[0] - '0';
  const bool rest_nonzero =
      d.fraction.size() > 1 && d.fraction.find_first_not_of('0', 1) != std::string::npos;
  if (first > 5 || (first == 5 && (rest_nonzero || whole % 2 == 1))) ++whole;
  const std::int64_t value = d.negative ? -whole : whole;
  if (value < std::numeric_limits<std::int32_t>::min() ||
      value > std::numeric_limits<std::int32_t>::max()) {
    return false;
  }
  *out = static_cast<std::int32_t>(value);
  return true;
}

}  // namespace radid
