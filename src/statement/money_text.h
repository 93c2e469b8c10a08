#pragma once
// Amounts as banks and users write them, read into signed cents: `1234.56`, `1,234.56`,
// `1.234,56`, `1 234,56`, `-12.50`, `(12.50)`, `12.50-`, `20.00 DR`, `$12.50`, `12,50 €`,
// `USD 12.50`.

#include <cstdint>
#include <optional>
#include <string_view>

namespace radid {

// The character a file puts between whole units and cents.
enum class DecimalMark { kPoint, kComma };

// The largest amount read from a statement or given on the command line: 999,999,999,999.99.
inline constexpr std::int64_t kMaxMoneyCents = 99'999'999'999'999;

// One amount with the given decimal mark. The other mark, a blank, a no-break space or an
// apostrophe may group the whole units by three; one sign (`-`, `+`, a minus sign, brackets
// around, `-`, `CR` or `DR` after) and one currency (a sign such as $ € £ ¥, or a code of
// three capital letters) may stand before or after the digits. More than two decimals are taken
// only when the extra ones are zeros. False for anything else, and beyond kMaxMoneyCents.
bool ParseAmountText(std::string_view text, DecimalMark mark, std::int64_t& cents);

// As ParseAmountText, telling apart an amount with fractions of a cent (`12.3456`: the
// cents are then those of the amount cut after two decimals) from a text that is none.
enum class AmountReading { kExact, kFractionsOfCent, kNotAnAmount };
AmountReading ReadAmountText(std::string_view text, DecimalMark mark, std::int64_t& cents);

// The decimal mark an amount text shows beyond doubt (`1,234.56`, `12,50`, `1.234.567`),
// none when it shows none (`12`, `1,234`).
std::optional<DecimalMark> EvidentDecimalMark(std::string_view text);

}  // namespace radid
