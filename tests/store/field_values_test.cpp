// Fields of the data files read by value: the forms people write by hand, and the forms
// radid writes itself, which must read back as exactly the same text.

#include "store/field_values.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <string>
#include <vector>

#include "recon/amount_text.h"

namespace radid {
namespace {

// One text as found in a file and what reading it must give. In rows with a problem the held text
// is only a filler and is not compared.
struct ValueCase {
  const char* written;
  Unshowable problem;
  const char* held;  // the text held, when the value can be shown
};

// The reader is passed as a function pointer, so check numbers, item amounts and balances share
// one loop.
void ExpectValues(FieldValue (*read)(std::string_view), const ValueCase* begin,
                  const ValueCase* end) {
  for (const ValueCase* c = begin; c != end; ++c) {
    const FieldValue v = read(c->written);
    EXPECT_EQ(v.problem, c->problem) << '"' << c->written << '"';
    if (c->problem == Unshowable::kNone) {
      EXPECT_EQ(v.text, c->held) << '"' << c->written << '"';
    }
  }
}

TEST(FieldValues, CheckNumbersWrittenByHand) {
  // The result is four wide and right-aligned, with spaces inside the number dropped. Leading
  // zeros go only as far as the width demands: "01041" becomes "1041", but "0046" keeps both. Five
  // digits that do not start with a zero are over the limit, while an empty or blank text is no
  // error and stays as it is.
  const ValueCase cases[] = {
      {" 1046", Unshowable::kNone, "1046"},
      {"1042", Unshowable::kNone, "1042"},
      {"46", Unshowable::kNone, "  46"},
      {"  7 ", Unshowable::kNone, "   7"},
      {"1 041", Unshowable::kNone, "1041"},
      {"01041", Unshowable::kNone, "1041"},
      {"0046", Unshowable::kNone, "0046"},
      {"   0", Unshowable::kNone, "   0"},
      {"", Unshowable::kNone, ""},
      {"    ", Unshowable::kNone, "    "},
      {"10000", Unshowable::kNumberOverLimit, ""},
      {"12345678", Unshowable::kNumberOverLimit, ""},
      {"#104", Unshowable::kNotANumber, ""},
      {"104a", Unshowable::kNotANumber, ""},
      {"-5", Unshowable::kNotANumber, ""},
      {"10.5", Unshowable::kNotANumber, ""},
  };
  ExpectValues(CheckNumberValue, std::begin(cases), std::end(cases));
}

TEST(FieldValues, AmountsWrittenByHand) {
  // Amounts come out nine wide with two decimals and no zero before the point, so "0.05" is held
  // as ".05" with six spaces in front. Commas are accepted only where they mark off thousands, and
  // at most two decimals are allowed. A well-formed amount above 99,999.99 is reported as over the
  // limit, not as a wrong number.
  const ValueCase cases[] = {
      {"20", Unshowable::kNone, "    20.00"},
      {"1.00", Unshowable::kNone, "     1.00"},
      {"1,234.56", Unshowable::kNone, " 1,234.56"},
      {"    25.00", Unshowable::kNone, "    25.00"},
      {"12.5", Unshowable::kNone, "    12.50"},
      {".5", Unshowable::kNone, "      .50"},
      {"12.", Unshowable::kNone, "    12.00"},
      {"0.05", Unshowable::kNone, "      .05"},
      {"0", Unshowable::kNone, "      .00"},
      {"1 234.56", Unshowable::kNone, " 1,234.56"},
      {"1234567", Unshowable::kAmountOverLimit, ""},
      {"99999.99", Unshowable::kNone, "99,999.99"},
      {"99,999.99", Unshowable::kNone, "99,999.99"},
      {"100000.00", Unshowable::kAmountOverLimit, ""},
      {"123456789012", Unshowable::kAmountOverLimit, ""},
      {"12.345", Unshowable::kNotANumber, ""},
      {"1,23", Unshowable::kNotANumber, ""},
      {"12,34.56", Unshowable::kNotANumber, ""},
      {"1234,56", Unshowable::kNotANumber, ""},
      {",123", Unshowable::kNotANumber, ""},
      {"1.2.3", Unshowable::kNotANumber, ""},
      {".", Unshowable::kNotANumber, ""},
      {"$45", Unshowable::kNotANumber, ""},
      {"-5.00", Unshowable::kNotANumber, ""},
      {"abc", Unshowable::kNotANumber, ""},
      {"", Unshowable::kNone, ""},
      {"         ", Unshowable::kNone, "         "},
  };
  ExpectValues(ItemAmountValue, std::begin(cases), std::end(cases));
}

TEST(FieldValues, BalancesWrittenByHand) {
  // Unlike item amounts, balances may be negative, written with a minus sign or in angle brackets,
  // and are held in brackets either way: "-20" becomes "<    20.00>". Thirteen digits before the
  // point still fit and fourteen do not.
  const ValueCase cases[] = {
      {"1,234.56", Unshowable::kNone, " 1,234.56"},
      {"-20", Unshowable::kNone, "<    20.00>"},
      {"<15.00>", Unshowable::kNone, "<    15.00>"},
      {"123456.78", Unshowable::kNone, "123,456.78"},
      {"-1,000,000", Unshowable::kNone, "<1,000,000.00>"},
      {"9999999999999.99", Unshowable::kNone, "9,999,999,999,999.99"},
      {"99999999999999", Unshowable::kBalanceOverLimit, ""},
      {"12,50", Unshowable::kNotANumber, ""},
      {"x", Unshowable::kNotANumber, ""},
      {"<>", Unshowable::kNotANumber, ""},
      {"", Unshowable::kNone, ""},
  };
  ExpectValues(BalanceValue, std::begin(cases), std::end(cases));
}

// Every amount radid writes (the summary's and the typed forms, FormatAmount) reads back as
// the very same text: a file radid wrote saves again byte for byte.
TEST(FieldValues, FormsRadidWritesReadBackUnchanged) {
  std::vector<std::int64_t> cents;
  // Covers every amount from .00 to 19.99, where the padding and the missing zero before the point
  // matter most.
  for (std::int64_t c = 0; c < 2000; ++c) cents.push_back(c);
  // Grows about sevenfold each time (1, 10, 73, 514 and so on), so amounts of every length up to a
  // thousand million are reached in a few steps.
  for (std::int64_t c = 1; c < 100'000'000'000; c = c * 7 + 3) cents.push_back(c);
  // The pairs sit on either side of a change: 99,999.99 is the largest item amount, and after
  // 999,999.99 the text needs a second comma.
  for (std::int64_t c : {9'999'999LL, 10'000'000LL, 99'999'999LL, 100'000'000LL})
    cents.push_back(c);
  for (std::int64_t c : cents) {
    for (std::int64_t value : {c, -c}) {
      const std::string written = FormatAmount(std::to_string(value));
      // Two separate routes to the text, from a number and from typed digits, have to agree;
      // otherwise the same amount could be saved in two forms.
      EXPECT_EQ(CentsText(value), written) << value;
      const FieldValue balance = BalanceValue(written);
      EXPECT_EQ(balance.problem, Unshowable::kNone) << written;
      EXPECT_EQ(balance.text, written) << value;
      // Items have no negative form and end at 99,999.99, so other values are tried as balances
      // only.
      if (value < 0 || value > 9'999'999) continue;
      const FieldValue item = ItemAmountValue(written);
      EXPECT_EQ(item.problem, Unshowable::kNone) << written;
      EXPECT_EQ(item.text, written) << value;
    }
  }
  // The check numbers typing can leave: digits right-aligned, a zero in front kept.
  for (const char* number :
       {"   0", "  00", "  01", "  09", "  12", " 100", " 999", "1234", "9999", "    "}) {
    // All of these are four wide already, so reading must change nothing: "  01" may not turn into
    // "   1", and four spaces stay four spaces.
    const FieldValue v = CheckNumberValue(number);
    EXPECT_EQ(v.problem, Unshowable::kNone) << number;
    EXPECT_EQ(v.text, number);
  }
}

}  // namespace
}  // namespace radid
