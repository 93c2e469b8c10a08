#pragma once
// The values of the fields a data file holds, read as a person writes them by hand: a check
// number as its digits, an amount or a balance as a decimal number ("20", "1.00",
// "1,234.56"), each turned into the form radid holds and writes. A form radid wrote itself
// reads back as exactly the same text.

#include <cstdint>
#include <string>
#include <string_view>

namespace radid {

// Why a value cannot be shown; its line is then kept as it was read (store/held_lines.h).
enum class Unshowable {
  kNone,
  kNotANumber,        // no number, a number with more than two decimals, a sign on an item
  kNumberOverLimit,   // a check number over 9999
  kAmountOverLimit,   // an amount over 99,999.99
  kBalanceOverLimit,  // a balance beyond what radid adds up
};

struct FieldValue {
  Unshowable problem = Unshowable::kNone;
  std::string text;  // the value in the held form; meaningless when problem is set
};

// Digits, blanks anywhere ignored, right-aligned in four characters: " 1041" and "1 041"
// give "1041", "46" gives "  46", "0046" stays "0046". A text of blanks only (or none)
// stays as it is.
FieldValue CheckNumberValue(std::string_view item);
// A decimal number with an optional point and up to two decimals, thousands separators
// allowed where they group by three, blanks ignored, no point meaning whole units: the
// 9-character amount text ("20" gives "    20.00", "1,234.56" gives " 1,234.56"). A text of
// blanks only (or none) stays as it is.
FieldValue ItemAmountValue(std::string_view item);
// An amount as ItemAmountValue reads it, negative when bracketed "<...>" or with "-" in
// front, of any width: the form the summary writes ("<    20.00>", "123,456.78").
FieldValue BalanceValue(std::string_view item);

// The amount text of a number of cents, as the summary writes it: 9 characters up to
// 99,999.99 ("      .05", " 1,234.56"), wider beyond ("123,456.78"), "<...>" when negative.
std::string CentsText(std::int64_t cents);
// The amount text of a run of digits whose last two are the cents: up to seven of them
// right-justified in the 9-character form (a separator for six or seven, ".05" for one),
// more grouped by thousands at their full width ("123,456.78").
std::string DigitsAmountText(std::string_view digits);

}  // namespace radid
