#pragma once
// Texts taken from a bank's file: descriptions made fit for the screen, values quoted in
// one-line messages, and dates.

#include <cstddef>
#include <string>
#include <string_view>

namespace radid {

// A description or a number as the screen can show it: valid UTF-8 (a text that is not is
// read as Windows-1252, which is what such bank files are), control characters turned into
// blanks, runs of blanks made one, no blank at either end.
std::string CleanText(std::string_view text);

// The text as UTF-8: as it is when it is valid UTF-8, else read as Windows-1252.
std::string TextAsUtf8(std::string_view text);

// `text` in double quotes for a one-line message: at most 40 bytes of it (then "..."),
// control characters and bytes that are not UTF-8 shown as '?'.
std::string QuoteForMessage(std::string_view text);

// Any text for a terminal: valid UTF-8 kept, control characters (C0, DEL and C1 such as
// U+009B) and bytes that are not UTF-8 shown as '?'; with `utf8` false, every character
// beyond ASCII too (a terminal that does not read UTF-8 could take its bytes for controls).
std::string TerminalText(std::string_view text, bool utf8);

// A UTF-8 text in the PC character set, one byte a character: characters the PC set does
// not have, control characters and malformed bytes become '?'.
std::string Utf8ToPc(const std::string& text);

// The characters of a UTF-8 text (each byte that is not UTF-8 counts as one).
std::size_t CodePoints(std::string_view text);
// The first `n` characters of a UTF-8 text.
std::string FirstCodePoints(std::string_view text, std::size_t n);

// The date YYYY-MM-DD of a year, month and day, empty when they make no date (2026-02-30)
// or the year is outside 1900..9999.
std::string IsoDate(int year, int month, int day);

}  // namespace radid
