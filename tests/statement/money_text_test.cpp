/*
 * Feeds small texts to the readers of amounts, dates and descriptions and checks the cents, the
 * ISO date or the cleaned text they give. Amounts and dates run from tables, one call a row, with
 * the row's text printed when it fails. The functions that tell the decimal mark or the day and
 * month order from a text are tested next to the readers that take these as arguments. The tests
 * share no state and can run in any order.
 */
#include "statement/money_text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

#include "statement/csv_date.h"
#include "statement/statement.h"
#include "statement/statement_text.h"

namespace radid {
namespace {

// A row of either amount table. An absent value means the parser must return false, which keeps a
// refused text apart from a real zero such as "-0.00".
struct MoneyCase {
  const char* text;
  std::optional<std::int64_t> cents;  // none: not an amount
};

TEST(ParseMoneyTest, CommandLineAmounts) {
  // A sign is given once: "-12.50 DR" and "-(12)" are refused. Commas part groups of three, so
  // "1,234,567.89" is 123456789 cents and "1234,567" is nothing. Decimals past the second must be
  // zeros: "12.500" is 1250. The largest amount read is 999999999999.99; one cent more is refused.
  const MoneyCase cases[] = {
      {"1234.56", 123456},
      {"1,234.56", 123456},
      {"-12.50", -1250},
      {"(12.50)", -1250},
      {"12.50-", -1250},
      {"+7", 700},
      {"0", 0},
      {"-0.00", 0},
      {".5", 50},
      {"12.5", 1250},
      {"12.500", 1250},
      {"$1,234.56", 123456},
      {"-$12.50", -1250},
      {"$-12.50", -1250},
      {"($12.50)", -1250},
      {"USD 12.50", 1250},
      {"12.50 USD", 1250},
      {"US$12", 1200},
      {"1,234,567.89", 123456789},
      {" 42 ", 4200},
      {"1 234.56", 123456},
      {"1'234.56", 123456},
      {"\xe2\x88\x92"
       "3.10",
       -310},
      {"999999999999.99", 99'999'999'999'999},
      {"", std::nullopt},
      {"-", std::nullopt},
      {"()", std::nullopt},
      {"12.", std::nullopt},
      {"12,50", std::nullopt},
      {"1,23", std::nullopt},
      {"1234,567", std::nullopt},
      {"1,2345", std::nullopt},
      {"12.345", std::nullopt},
      {"12.50x", std::nullopt},
      {"1e3", std::nullopt},
      {"nan", std::nullopt},
      {"inf", std::nullopt},
      {"--12", std::nullopt},
      {"-(12)", std::nullopt},
      {"$$12", std::nullopt},
      {"USDX 12", std::nullopt},
      {"1,234 567.00", std::nullopt},
      {"1000000000000.00", std::nullopt},
      {"99999999999999999999999", std::nullopt},
      {"12.5.0", std::nullopt},
      {"0x10", std::nullopt},
      // A credit or debit mark after the digits, as some banks write every amount.
      {"20.00 DR", -2000},
      {"250.00 CR", 25000},
      {"1,500.00cr", 150000},
      {"12.50Dr", -1250},
      {"$9.99 DR", -999},
      {"-12.50 DR", std::nullopt},
      {"12.50 DR CR", std::nullopt},
      {"12.50 XR", std::nullopt},
      {"DR", std::nullopt},
      {"12.50xDR", std::nullopt},
  };
  for (const MoneyCase& c : cases) {
    // Not 0, so a parser that returns true without storing anything fails on the rows that expect
    // 0.
    std::int64_t cents = -999;
    const bool read = ParseMoney(c.text, cents);
    EXPECT_EQ(read, c.cents.has_value()) << c.text;
    if (read && c.cents) {
      EXPECT_EQ(cents, *c.cents) << c.text;
    }
  }
}

TEST(ParseAmountTextTest, DecimalComma) {
  // Here the point groups, so "12.50" is refused for want of three digits after it. Literals are
  // split after "\xa0" because a hex escape would swallow the digits that follow.
  const MoneyCase cases[] = {
      {"12,50", 1250},
      {"1.234,56", 123456},
      {"1 234,56", 123456},
      {"1\xc2\xa0"
       "234,56",
       123456},
      {"-125,00", -12500},
      {"1.500,00 \xe2\x82\xac", 150000},
      {"\xe2\x82\xac 3,5", 350},
      {"12,50-", -1250},
      {"(0,37)", -37},
      {"12.50", std::nullopt},
      {"1,234.56", std::nullopt},
      {"1.23", std::nullopt},
      {"1.234,56 CR", 123456},
      {"12,50 DR", -1250},
  };
  for (const MoneyCase& c : cases) {
    std::int64_t cents = -999;
    const bool read = ParseAmountText(c.text, DecimalMark::kComma, cents);
    EXPECT_EQ(read, c.cents.has_value()) << c.text;
    if (read && c.cents) {
      EXPECT_EQ(cents, *c.cents) << c.text;
    }
  }
}

// With two different marks the last is the decimal one; a mark seen twice can only group, so
// "1.234.567" shows a comma. "1,234" may be a thousand or a fraction and shows nothing.
TEST(EvidentDecimalMarkTest, OnlyWhatTheTextShows) {
  EXPECT_EQ(EvidentDecimalMark("1,234.56"), DecimalMark::kPoint);
  EXPECT_EQ(EvidentDecimalMark("1.234,56"), DecimalMark::kComma);
  EXPECT_EQ(EvidentDecimalMark("-12,5"), DecimalMark::kComma);
  EXPECT_EQ(EvidentDecimalMark("(12.50)"), DecimalMark::kPoint);
  EXPECT_EQ(EvidentDecimalMark("1.234.567"), DecimalMark::kComma);
  EXPECT_EQ(EvidentDecimalMark("1,234,567"), DecimalMark::kPoint);
  EXPECT_EQ(EvidentDecimalMark("1,234"), std::nullopt);
  EXPECT_EQ(EvidentDecimalMark("1234"), std::nullopt);
  EXPECT_EQ(EvidentDecimalMark(""), std::nullopt);
}

struct DateCase {
  const char* text;
  DayMonthOrder order;
  const char* iso;  // empty: not a date
};

TEST(CsvDateTest, FormatsBanksWrite) {
  constexpr auto kMD = DayMonthOrder::kMonthFirst;
  constexpr auto kDM = DayMonthOrder::kDayFirst;
  // The order argument settles only open cases: "11/02/2026" is 2 November or 11 February, but
  // "02.11.2026" is day first even under kMD. "13/02/2026" read month first is refused, not
  // swapped.
  const DateCase cases[] = {
      {"2026-11-02", kMD, "2026-11-02"},
      {"2026/11/2", kMD, "2026-11-02"},
      {"2026-11-02 10:15:00", kMD, "2026-11-02"},
      {"2026-11-02T10:15:00Z", kMD, "2026-11-02"},
      {"20261102", kMD, "2026-11-02"},
      {"02.11.2026", kMD, "2026-11-02"},
      {"2.11.26", kDM, "2026-11-02"},
      {"11/02/2026", kMD, "2026-11-02"},
      {"11/02/2026", kDM, "2026-02-11"},
      {"11-2-2026", kMD, "2026-11-02"},
      {"11/02/26", kMD, "2026-11-02"},
      {"02 Nov 2026", kMD, "2026-11-02"},
      {"2-nov-26", kMD, "2026-11-02"},
      {"02 November 2026", kMD, "2026-11-02"},
      {" 11/02/2026 ", kMD, "2026-11-02"},
      {"2/29/2028", kMD, "2028-02-29"},
      {"2/29/2026", kMD, ""},
      {"2026-02-30", kMD, ""},
      {"13/02/2026", kMD, ""},
      {"2026-13-01", kMD, ""},
      {"11/02/2026/1", kMD, ""},
      {"11/02-2026", kMD, ""},
      {"Nov", kMD, ""},
      {"02 Nov", kMD, ""},
      {"02 Noz 2026", kMD, ""},
      {"1899-12-31", kMD, ""},
      {"Total", kMD, ""},
      {"11/02/2026 10:00", kMD, "2026-11-02"},
      {"2026110", kMD, ""},
      {"0/1/2026", kMD, ""},
      {"Nov 2, 2026", kDM, "2026-11-02"},
      {"November 02, 2026", kMD, "2026-11-02"},
      {"Nov 2 2026", kMD, "2026-11-02"},
      {"Feb 30, 2026", kMD, ""},
      {"Nov 2, 26", kMD, ""},
      {"Noz 2, 2026", kMD, ""},
      {"Nov 2,2026", kMD, ""},
  };
  for (const DateCase& c : cases) EXPECT_EQ(CsvDate(c.text, c.order), c.iso) << c.text;
  // A number past 12 can only be a day; 02 and 03 fit both places.
  EXPECT_EQ(EvidentDayMonthOrder("13/02/2026"), DayMonthOrder::kDayFirst);
  EXPECT_EQ(EvidentDayMonthOrder("02/13/2026"), DayMonthOrder::kMonthFirst);
  EXPECT_EQ(EvidentDayMonthOrder("02/03/2026"), std::nullopt);
  EXPECT_EQ(EvidentDayMonthOrder("02.13.2026"), std::nullopt);  // dots are always day first
}

TEST(CleanTextTest, FitForTheScreen) {
  EXPECT_EQ(CleanText("  Payroll\t ACME \r\n Inc. "), "Payroll ACME Inc.");
  // Only the escape byte goes, which is enough to stop a terminal from obeying the sequence.
  EXPECT_EQ(CleanText("\x1b[2Jcleared"), "[2Jcleared");
  EXPECT_EQ(CleanText("Caf\xc3\xa9"), "Caf\xc3\xa9");                // UTF-8 kept
  EXPECT_EQ(CleanText("Caf\xe9 \x80"), "Caf\xc3\xa9 \xe2\x82\xac");  // Windows-1252 read
  EXPECT_EQ(CleanText("a\xc2\x85"
                      "b"),
            "a b");  // a C1 control
  EXPECT_EQ(QuoteForMessage("12,5x"), "\"12,5x\"");
  // Newline, escape and the invalid byte each become one question mark, so the message stays on
  // one line.
  EXPECT_EQ(QuoteForMessage("a\nb\x1b\xff"), "\"a?b??\"");
  EXPECT_EQ(QuoteForMessage(std::string(50, 'x')), "\"" + std::string(40, 'x') + "...\"");
}

// One question mark stands for a whole character: the three bytes of the euro sign give one, two
// separate malformed bytes give two.
TEST(StatementText, Utf8ToPc) {
  EXPECT_EQ(Utf8ToPc("Caf\xC3\xA9 M\xC3\xBCller"), "Caf\x82 M\x81ller");
  EXPECT_EQ(Utf8ToPc("\xE2\x82\xAC 5"), "? 5");  // no euro sign in the PC set
  EXPECT_EQ(Utf8ToPc("a\tb\x01"), "a?b?");       // control characters
  EXPECT_EQ(Utf8ToPc("\xFF\xC3"), "??");         // malformed
}

}  // namespace
}  // namespace radid
