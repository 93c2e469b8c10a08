#include "store/item_reader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <limits>
#include <utility>

#include "store/text_value.h"

namespace radid {
namespace {

bool IsFiller(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\x1a'; }
bool IsLineEnd(int c) { return c == '\r' || c == '\n'; }

}  // namespace

ItemReader::ItemReader(std::string bytes) : window_(std::move(bytes)) {
  size_ = window_.size();
  content_end_ = FindContentEnd();
}

ItemReader ItemReader::FromFile(std::FILE* file) {
  ItemReader reader{std::string()};
  if (file == nullptr) return reader;
  const int fd = ::fcntl(fileno(file), F_DUPFD_CLOEXEC, 0);
  struct stat st {};
  if (fd < 0) return reader;
  reader.file_ = std::make_shared<HeldFile>(fd);
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) return reader;  // reads as empty
  reader.size_ = static_cast<std::uint64_t>(st.st_size);
  reader.content_end_ = reader.FindContentEnd();
  return reader;
}

// The bytes from `at` on that the window holds, the window moved there first when needed.
// Empty at the end; a read error ends the data where it happened.
std::string_view ItemReader::From(std::uint64_t at) {
  if (at >= size_) return {};
  if (at < window_start_ || at >= window_start_ + window_.size()) {
    if (file_ == nullptr) return {};
    // Sized to what is read: a small file's window then costs only its own bytes.
    const std::size_t want = static_cast<std::size_t>(std::min<std::uint64_t>(kWindow, size_ - at));
    window_.resize(want);
    ssize_t got;
    do {
      got = ::pread(file_->fd(), window_.data(), want, static_cast<off_t>(at));
    } while (got < 0 && errno == EINTR);
    window_start_ = at;
    window_.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
    if (got <= 0) {
      size_ = at;
      return {};
    }
  }
  return std::string_view(window_).substr(static_cast<std::size_t>(at - window_start_));
}

// The first byte from `at` on that is (or, with in_set false, is not) one of `set`; the
// end of the data when there is none.
std::uint64_t ItemReader::Find(std::uint64_t at, std::string_view set, bool in_set) {
  for (;;) {
    const std::string_view here = From(at);
    if (here.empty()) return std::min(at, size_);
    const std::size_t i = in_set ? here.find_first_of(set) : here.find_first_not_of(set);
    if (i != std::string_view::npos) return at + i;
    at += here.size();
  }
}

// Looks back from the end of the data for the last byte that is not filler.
std::uint64_t ItemReader::FindContentEnd() {
  std::uint64_t end = size_;
  while (end > 0) {
    const std::uint64_t start = end > kWindow ? end - kWindow : 0;
    const std::string_view here = From(start);
    if (here.empty()) {
      end = std::min(start, size_);
      continue;
    }
    for (std::uint64_t i = std::min<std::uint64_t>(end, start + here.size()); i > start; --i) {
      if (!IsFiller(here[static_cast<std::size_t>(i - 1 - start)])) return i;
    }
    end = start;
  }
  return 0;
}

// A line end is CR LF, LF CR, LF or CR.
void ItemReader::SkipLineEnd() {
  const int c = ByteAt(pos_);
  if (!IsLineEnd(c)) return;
  ++pos_;
  const int d = ByteAt(pos_);
  if (IsLineEnd(d) && d != c) ++pos_;
}

// Consumes up to and including the next comma or line end.
void ItemReader::SkipToDelimiter() {
  pos_ = Find(pos_, ",\r\n", true);
  after_comma_ = ByteAt(pos_) == ',';
  if (after_comma_) {
    ++pos_;
  } else {
    SkipLineEnd();
  }
}

// Takes the characters up to the first of the stop bytes or the end (whole lines of
// megabytes are scanned, not copied: only kMaxItem bytes are kept).
std::string ItemReader::TakeUntil(std::string_view stops) {
  const std::uint64_t end = Find(pos_, stops, true);
  const std::size_t want = static_cast<std::size_t>(std::min<std::uint64_t>(end - pos_, kMaxItem));
  std::string text;
  while (text.size() < want) {
    const std::string_view here = From(pos_ + text.size());
    if (here.empty()) break;
    text.append(here.substr(0, want - text.size()));
  }
  pos_ = end;
  return text;
}

bool ItemReader::ReadText(std::string* out) { return Read(out, ",\r\n"); }

bool ItemReader::ReadLastText(std::string* out) { return Read(out, "\r\n"); }

bool ItemReader::Read(std::string* out, std::string_view unquoted_stops) {
  if (AtEnd() && !after_comma_) return false;
  pos_ = Find(pos_, " ", false);
  std::string text;
  if (ByteAt(pos_) == '"') {
    ++pos_;
    text = TakeUntil("\"\r\n");
    if (ByteAt(pos_) == '"') ++pos_;
  } else {
    text = TakeUntil(unquoted_stops);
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

void ItemReader::SkipBlankLines() {
  if (after_comma_) return;  // within a line
  for (;;) {
    const std::uint64_t first = Find(pos_, " \t", false);
    if (!IsLineEnd(ByteAt(first))) return;
    pos_ = first;
    SkipLineEnd();
  }
}

void ItemReader::SkipRestOfLine() {
  if (!after_comma_) return;
  pos_ = Find(pos_, "\r\n", true);
  SkipLineEnd();
  after_comma_ = false;
}

bool ItemReader::BytesSince(std::uint64_t from, std::size_t limit, std::string* out) {
  if (from > pos_ || pos_ - from > limit) return false;
  std::string bytes;
  while (from + bytes.size() < pos_) {
    const std::string_view here = From(from + bytes.size());
    if (here.empty()) break;
    bytes.append(here.substr(0, static_cast<std::size_t>(std::min<std::uint64_t>(
                                    here.size(), pos_ - from - bytes.size()))));
  }
  *out = std::move(bytes);
  return true;
}

void ItemReader::Rewind(std::uint64_t to) {
  pos_ = std::min(to, size_);
  after_comma_ = false;
}

KeptLines ItemReader::Rest() {
  KeptLines kept;
  if (AtEnd()) return kept;
  kept.file = file_;
  kept.from = pos_;
  kept.to = size_;
  bool in_item = false;
  for (std::uint64_t at = pos_; at < std::min(content_end_, size_);) {
    std::string_view here = From(at);
    if (here.empty()) break;
    here = here.substr(
        0, static_cast<std::size_t>(std::min<std::uint64_t>(here.size(), content_end_ - at)));
    for (const char c : here) {
      if (IsLineEnd(c)) {
        kept.items += in_item;
        in_item = false;
      } else if (c != ' ' && c != '\t') {
        in_item = true;
      }
    }
    at += here.size();
  }
  kept.items += in_item;
  kept.to = std::max(size_, kept.from);
  return kept;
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
