#pragma once
// The dates of CSV statements: ISO (2026-11-02, 2026/11/02), YYYYMMDD, D.M.YYYY, M/D/YYYY
// or D/M/YYYY (also with `-`), and D Mon YYYY (02 Nov 2026, 2-Nov-26); a two-digit year is
// of this century; a time after the date is ignored.

#include <optional>
#include <string>
#include <string_view>

namespace radid {

// Which comes first in a date such as 03/04/2026; a file writes all its dates one way.
enum class DayMonthOrder { kMonthFirst, kDayFirst };

// The order a date shows beyond doubt (13/04/2026 is day first), none when it shows none.
std::optional<DayMonthOrder> EvidentDayMonthOrder(std::string_view text);

// The date as YYYY-MM-DD, or empty when the text is not a date.
std::string CsvDate(std::string_view text, DayMonthOrder order);

}  // namespace radid
