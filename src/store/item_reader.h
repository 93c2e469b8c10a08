#pragma once
// Reads the comma-separated items of a data file, one after another regardless of line
// breaks. An item ends at a comma or at the end of a line (CR LF, LF alone or CR alone).
// A quoted item yields the characters between the quotes, commas included, and skips
// whatever follows the closing quote up to the next comma or line end; a quote left
// open ends at the line end. An unquoted item yields the characters up to the next comma
// or line end, leading blanks skipped.

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

namespace radid {

class ItemReader {
 public:
  // Texts longer than this are cut while reading: no field of the program is near it, and
  // a hostile file with a line of megabytes then costs no more than its reading.
  static constexpr std::size_t kMaxItem = 255;
  // A data file is read up to this size; anything beyond is not looked at.
  static constexpr std::size_t kMaxFile = 64u << 20;

  explicit ItemReader(std::string bytes);
  // Reads the whole of an open file (up to kMaxFile); a read error ends the data there.
  // A null file gives an empty reader.
  static ItemReader FromFile(std::FILE* file);

  // True when nothing but blanks, line ends and DOS end-of-file marks (26) is left, so
  // a final line end or a trailing blank line adds no entry.
  bool AtEnd() const { return pos_ >= content_end_; }

  // The next item as text. At the end nothing is read: false, and *out is unchanged. An
  // item that follows a comma is always there, even if empty.
  bool ReadText(std::string* out);
  // The next item as a whole number: a decimal number, rounded to the nearest integer.
  // False, and *out unchanged, at the end, for an item with no digits and for a value
  // outside the 32-bit range; the item is consumed all the same.
  bool ReadNumber(std::int32_t* out);

 private:
  void SkipLineEnd();
  void SkipToDelimiter();
  std::string TakeUntil(const char* stops);

  std::string bytes_;
  std::size_t pos_ = 0;
  std::size_t content_end_ = 0;  // one past the last byte that is not trailing filler
  bool after_comma_ = false;     // the last item ended at a comma
};

// The value of a number item, as ReadNumber takes it: false when the text holds no digit
// or the value does not fit in 32 bits.
bool ParseNumberItem(std::string_view text, std::int32_t* out);

}  // namespace radid
