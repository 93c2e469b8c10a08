/*
 * Turns raw bytes from a bank's file into text that can be shown, measured or cut, and builds
 * checked dates. Cleaning first settles the encoding of the whole text, then walks it one
 * character at a time. Quoting, terminal output, counting and cutting take the bytes as they come
 * and step over a malformed one singly, so they agree on where characters begin. The conversion to
 * the PC character set decodes code points with its own reader. No state is kept between calls.
 */
#include "statement/statement_text.h"

#include <array>
#include <cstdint>

#include "platform/cp437.h"

namespace radid {
namespace {

// The length of the UTF-8 sequence at `text[i]`, or 0 when the bytes there are not one
// (a stray continuation byte, an overlong form, a surrogate, past U+10FFFF, cut short).
std::size_t Utf8SequenceAt(std::string_view text, std::size_t i) {
  // The caller must pass `i` below the size, since the lead byte is read unchecked.
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char lead = byte(i);
  if (lead < 0x80) return 1;
  std::size_t n = 0;
  // These bounds apply to the second byte only. Raising `low` after e0 or f0 shuts out overlong
  // forms, lowering `high` after ed shuts out surrogates, and 8f after f4 stops at U+10FFFF.
  unsigned char low = 0x80, high = 0xbf;
  // Leads c0 and c1 could only begin overlong forms of ASCII, so the range starts at c2.
  if (lead >= 0xc2 && lead <= 0xdf) {
    n = 2;
  } else if (lead >= 0xe0 && lead <= 0xef) {
    n = 3;
    if (lead == 0xe0) low = 0xa0;
    if (lead == 0xed) high = 0x9f;
  } else if (lead >= 0xf0 && lead <= 0xf4) {
    n = 4;
    if (lead == 0xf0) low = 0x90;
    if (lead == 0xf4) high = 0x8f;
  } else {
    return 0;
  }
  if (i + n > text.size()) return 0;
  if (byte(i + 1) < low || byte(i + 1) > high) return 0;
  for (std::size_t k = 2; k < n; ++k) {
    if (byte(i + k) < 0x80 || byte(i + k) > 0xbf) return 0;
  }
  return n;
}

bool IsUtf8(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t n = Utf8SequenceAt(text, i);
    if (n == 0) return false;
    i += n;
  }
  return true;
}

// Writes at most three bytes, which covers the 16-bit codes passed here: 0x20ac becomes e2 82 ac.
void AppendUtf8(std::string& out, std::uint32_t code) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xc0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3f));
  } else {
    out += static_cast<char>(0xe0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3f));
    out += static_cast<char>(0x80 | (code & 0x3f));
  }
}

// Windows-1252 bytes 0x80..0x9f; the five it leaves undefined become U+FFFD.
constexpr std::array<std::uint16_t, 32> kWindows1252High = {
    0x20ac, 0xfffd, 0x201a, 0x0192, 0x201e, 0x2026, 0x2020, 0x2021, 0x02c6, 0x2030, 0x0160,
    0x2039, 0x0152, 0xfffd, 0x017d, 0xfffd, 0xfffd, 0x2018, 0x2019, 0x201c, 0x201d, 0x2022,
    0x2013, 0x2014, 0x02dc, 0x2122, 0x0161, 0x203a, 0x0153, 0xfffd, 0x017e, 0x0178};

// Bytes from a0 up have the same number in Unicode, so only 80 to 9f need the table: e9 is simply
// U+00E9.
std::string FromWindows1252(std::string_view text) {
  std::string out;
  out.reserve(text.size() * 2);
  for (char c : text) {
    const auto b = static_cast<unsigned char>(c);
    if (b < 0x80)
      out += c;
    else if (b < 0xa0)
      AppendUtf8(out, kWindows1252High[b - 0x80]);
    else
      AppendUtf8(out, b);
  }
  return out;
}

// U+0080..U+009F, the C1 controls, as UTF-8.
bool IsC1Control(std::string_view text, std::size_t i, std::size_t n) {
  // The length test comes first so that the second byte is read only when it exists.
  return n == 2 && static_cast<unsigned char>(text[i]) == 0xc2 &&
         static_cast<unsigned char>(text[i + 1]) < 0xa0;
}

// One UTF-8 character from text at i: its code point, or -1 for a malformed sequence.
std::int32_t NextCodePoint(const std::string& text, std::size_t& i) {
  const auto b = static_cast<unsigned char>(text[i++]);
  if (b < 0x80) return b;
  const int extra = b >= 0xF0 && b < 0xF8 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : -1;
  if (extra < 0) return -1;
  // The mask keeps the payload bits of the lead: c3 a9 gives 3, then 3 * 64 + 0x29 = 0xe9.
  std::int32_t cp = b & (0x3F >> extra);
  for (int k = 0; k < extra; ++k) {
    // The offending byte is not consumed, so the next call starts on it and an ASCII letter after
    // a cut sequence survives.
    if (i >= text.size() || (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) return -1;
    cp = (cp << 6) | (static_cast<unsigned char>(text[i++]) & 0x3F);
  }
  return cp;
}

}  // namespace

// The choice is made for the text as a whole: one malformed byte anywhere makes every byte count
// as Windows-1252.
std::string TextAsUtf8(std::string_view text) {
  return IsUtf8(text) ? std::string(text) : FromWindows1252(text);
}

std::string CleanText(std::string_view text) {
  const std::string utf8 = TextAsUtf8(text);
  std::string out;
  out.reserve(utf8.size());
  bool blank_pending = false;
  for (std::size_t i = 0; i < utf8.size();) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    if (lead > 0x20 && lead < 0x7f) {  // the common case, printable ASCII
      if (blank_pending) out += ' ';
      blank_pending = false;
      out += static_cast<char>(lead);
      ++i;
      continue;
    }
    // The text is valid UTF-8 by now, so `n` is at least 1 and the loop always advances.
    const std::size_t n = Utf8SequenceAt(utf8, i);
    const bool blank = lead <= 0x20 || lead == 0x7f || IsC1Control(utf8, i, n) ||
                       (n == 2 && lead == 0xc2 && static_cast<unsigned char>(utf8[i + 1]) == 0xa0);
    if (blank) {
      // A blank is only remembered, and written when a visible character follows. Leading blanks
      // find `out` empty and trailing ones are never written, so "  A   B " becomes "A B".
      blank_pending = !out.empty();
    } else {
      if (blank_pending) out += ' ';
      blank_pending = false;
      out.append(utf8, i, n);
    }
    i += n;
  }
  return out;
}

std::string QuoteForMessage(std::string_view text) {
  constexpr std::size_t kMaxBytes = 40;
  std::string out = "\"";
  std::size_t i = 0;
  for (std::size_t taken = 0; i < text.size() && taken < kMaxBytes;) {
    const std::size_t n = Utf8SequenceAt(text, i);
    const auto lead = static_cast<unsigned char>(text[i]);
    if (n == 0 || lead < 0x20 || lead == 0x7f || IsC1Control(text, i, n)) {
      out += '?';
      i += n == 0 ? 1 : n;
    } else {
      out.append(text, i, n);
      i += n;
    }
    // Counts the bytes written after the opening quote, not those read: a two-byte C1 control adds
    // one '?'.
    taken = out.size() - 1;
  }
  if (i < text.size()) out += "...";
  out += '"';
  return out;
}

std::string TerminalText(std::string_view text, bool utf8) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t n = Utf8SequenceAt(text, i);
    const auto lead = static_cast<unsigned char>(text[i]);
    // A valid sequence is replaced as a unit, so with `utf8` false a two-byte letter gives one
    // '?', not two.
    if (n == 0 || lead < 0x20 || lead == 0x7f || IsC1Control(text, i, n) || (n > 1 && !utf8)) {
      out += '?';
      i += n == 0 ? 1 : n;
    } else {
      out.append(text, i, n);
      i += n;
    }
  }
  return out;
}

std::size_t CodePoints(std::string_view text) {
  std::size_t count = 0;
  for (std::size_t i = 0; i < text.size(); ++count) {
    const std::size_t n = Utf8SequenceAt(text, i);
    i += n == 0 ? 1 : n;
  }
  return count;
}

// Cuts only between characters; an `n` past the end returns the whole text.
std::string FirstCodePoints(std::string_view text, std::size_t n) {
  std::size_t i = 0;
  for (std::size_t count = 0; i < text.size() && count < n; ++count) {
    const std::size_t len = Utf8SequenceAt(text, i);
    i += len == 0 ? 1 : len;
  }
  return std::string(text.substr(0, i));
}

std::string IsoDate(int year, int month, int day) {
  static constexpr std::array<int, 12> kDays = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (year < 1900 || year > 9999 || month < 1 || month > 12 || day < 1) return {};
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  // The table allows 29 days in February, so other years are refused here: 1900 is no leap year,
  // 2000 is. The month was checked above, before it serves as an index.
  if (day > kDays[month - 1] || (month == 2 && day == 29 && !leap)) return {};
  std::string text = "0000-00-00";
  // Fills the year from its last digit back; the range check guarantees four digits.
  for (int i = 3; i >= 0; --i, year /= 10) text[i] = static_cast<char>('0' + year % 10);
  text[5] = static_cast<char>('0' + month / 10);
  text[6] = static_cast<char>('0' + month % 10);
  text[8] = static_cast<char>('0' + day / 10);
  text[9] = static_cast<char>('0' + day % 10);
  return text;
}

std::string Utf8ToPc(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size();) {
    const std::int32_t cp = NextCodePoint(text, i);
    if (cp >= 32 && cp < 127) {
      out += static_cast<char>(cp);
    } else {
      // Malformed input (-1) and code 0 skip the lookup, and a result of 0 also ends as '?'.
      const std::uint8_t pc = cp > 0 ? platform::UnicodeToCp437(static_cast<char32_t>(cp)) : 0;
      out += pc != 0 ? static_cast<char>(pc) : '?';
    }
  }
  return out;
}

}  // namespace radid
