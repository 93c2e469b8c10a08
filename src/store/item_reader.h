#pragma once
// Reads the comma-separated items of a data file. An item ends at a comma or at the end of
// a line (CR LF, LF CR, LF alone or CR alone). A quoted item yields the characters between
// the quotes, commas included, and skips whatever follows the closing quote up to the next
// comma or line end; a quote left open ends at the line end. An unquoted item yields the
// characters up to the next comma or line end, leading blanks skipped; the last item of
// an entry (ReadLastText) runs to the line end instead, so an amount's thousands separator
// is part of it.
//
// A file is read a window at a time, so a file of any size costs no more memory than one
// window; the reader knows where in the file each byte is.

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

#include "store/kept_lines.h"

namespace radid {

class ItemReader {
 public:
  // Texts longer than this are cut while reading: no field of the program is near it, and
  // a hostile file with a line of megabytes then costs no more than its reading.
  static constexpr std::size_t kMaxItem = 255;
  static constexpr std::size_t kWindow = 1 << 16;

  explicit ItemReader(std::string bytes);
  // Reads an open file from its start, through a descriptor of its own that the reader
  // holds (see Rest). A null file gives an empty reader.
  static ItemReader FromFile(std::FILE* file);

  // True when nothing but blanks, line ends and DOS end-of-file marks (26) is left, so
  // a final line end or a trailing blank line adds no entry.
  bool AtEnd() const { return pos_ >= content_end_ || pos_ >= size_; }

  // The next item as text. At the end nothing is read: false, and *out is unchanged. An
  // item that follows a comma is always there, even if empty.
  bool ReadText(std::string* out);
  // The same for the item that ends an entry's line: unquoted, it is the rest of the line,
  // commas included ("1,234.56" needs no quotes).
  bool ReadLastText(std::string* out);
  // True while the last item read ended at a comma: the line goes on.
  bool WithinLine() const { return after_comma_; }
  // The next item as a whole number: a decimal number, rounded to the nearest integer.
  // False, and *out unchanged, at the end, for an item with no digits and for a value
  // outside the 32-bit range; the item is consumed all the same.
  bool ReadNumber(std::int32_t* out);

  // At the start of a line, passes over the lines that hold nothing but blanks.
  void SkipBlankLines();

  // Where the reading is, as an offset in the data.
  std::uint64_t Offset() const { return pos_; }
  // Within a line (the last item ended at a comma): passes over the rest of it and its
  // line end.
  void SkipRestOfLine();
  // The bytes from `from` up to where the reading is, at most `limit` of them; false when
  // there are more (then *out is not changed).
  bool BytesSince(std::uint64_t from, std::size_t limit, std::string* out);
  // Goes back to an offset at the start of a line that was read before.
  void Rewind(std::uint64_t to);

  // What is left from here on, as lines kept in the file (for a reader of a file), with
  // the number of those lines that hold an item. Empty when only filler is left.
  KeptLines Rest();

 private:
  std::string_view From(std::uint64_t at);
  int ByteAt(std::uint64_t at) { return at < size_ ? static_cast<unsigned char>(From(at)[0]) : -1; }
  std::uint64_t Find(std::uint64_t at, std::string_view set, bool in_set);
  std::uint64_t FindContentEnd();
  void SkipLineEnd();
  void SkipToDelimiter();
  std::string TakeUntil(std::string_view stops);
  bool Read(std::string* out, std::string_view unquoted_stops);

  std::shared_ptr<const HeldFile> file_;  // null for bytes in memory
  std::string window_;                    // the bytes from window_start_ on
  std::uint64_t window_start_ = 0;
  std::uint64_t size_ = 0;
  std::uint64_t pos_ = 0;
  std::uint64_t content_end_ = 0;  // one past the last byte that is not trailing filler
  bool after_comma_ = false;       // the last item ended at a comma
};

// The value of a number item, as ReadNumber takes it: false when the text holds no digit
// or the value does not fit in 32 bits.
bool ParseNumberItem(std::string_view text, std::int32_t* out);

}  // namespace radid
