/*
 * Checks the conversions between typed digits, amount text and cents. FormatAmount turns digits
 * into a right-aligned amount of at least nine characters, AmountDigits takes a nine-character
 * amount back to seven digits, and AmountCents yields the number. Most checks are tables of input
 * and expected output; a loop also formats numbers and reads them back.
 */
#include "recon/amount_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace radid {
namespace {

// Texts in the tables below write a blank as '_', so that widths can be read.
std::string B(std::string t) {
  std::replace(t.begin(), t.end(), '_', ' ');
  return t;
}

struct Conversion {
  const char* in;
  const char* out;
};

// The last two digits are the cents, so a lone 5 gives .05. A blank field keeps blank cents while
// a typed 0 gives .00, which tells an empty field from zero.
TEST(FormatAmountTest, DigitFieldsAsTyped) {
  const Conversion cases[] = {
      {"_______", "______.__"}, {"______0", "______.00"}, {"_____00", "______.00"},
      {"______5", "______.05"}, {"_____05", "______.05"}, {"_____12", "______.12"},
      {"____123", "_____1.23"}, {"___1234", "____12.34"}, {"__12345", "___123.45"},
      {"_123456", "_1,234.56"}, {"1234567", "12,345.67"},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatAmount(B(c.in)), B(c.out)) << c.in;
}

TEST(FormatAmountTest, SignedNumbersOfTheSummary) {
  // Brackets are added outside the nine characters, so -5 comes out eleven wide.
  const Conversion cases[] = {
      {"_0", "______.00"},         {"_12345", "___123.45"},  {"_1234567", "12,345.67"},
      {"-5", "<______.05>"},       {"-1234", "<____12.34>"}, {"-12345", "<___123.45>"},
      {"-1234567", "<12,345.67>"}, {"", "______.__"},        {"99", "______.99"},
      {"100000", "_1,000.00"},     {"9999999", "99,999.99"},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatAmount(B(c.in)), B(c.out)) << c.in;
}

TEST(FormatAmountTest, WiderValuesKeepEveryDigit) {
  // The width follows the value, not the input: 00001234 loses its zeros and fits nine characters,
  // while 12345678 needs ten.
  const Conversion cases[] = {
      {"10000000", "100,000.00"},     {"12345678", "123,456.78"},
      {"123456789", "1,234,567.89"},  {"2147483647", "21,474,836.47"},
      {"-12345678", "<123,456.78>"},  {"-123456789", "<1,234,567.89>"},
      {"_00012345678", "123,456.78"}, {"00001234", "____12.34"},
      {"-000000005", "<______.05>"},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatAmount(B(c.in)), B(c.out)) << c.in;
}

// The third and seventh characters go even where the third is a blank instead of a comma, so
// ___123.45 becomes __12345, still seven wide.
TEST(AmountDigitsTest, DropsSeparatorAndPointOfNineCharactersOnly) {
  const Conversion cases[] = {
      {"12,345.67", "1234567"},
      {"___123.45", "__12345"},
      {"______.05", "_____05"},
      {"______.__", "_______"},
      {"12345678", "12345678"},
      {"1234567890", "1234567890"},
      {"", ""},
      {"<___12.34>", "<___12.34>"},
  };
  for (const auto& c : cases) EXPECT_EQ(AmountDigits(B(c.in)), B(c.out)) << c.in;
}

// A bracketed amount reads as 0 here, and eleven nines stop at 2147483647, the largest 32-bit
// value, instead of wrapping.
TEST(AmountCentsTest, ReadsTheCentsOfAnAmountText) {
  const struct {
    const char* in;
    std::int32_t cents;
  } cases[] = {
      {"___123.45", 12345},   {"______.05", 5}, {"______.__", 0},
      {"_________", 0},       {"", 0},          {"<___123.45>", 0},
      {"12,345.67", 1234567}, {"_____05", 5},   {"99999999999", 2147483647},
  };
  for (const auto& c : cases) EXPECT_EQ(AmountCents(B(c.in)), c.cents) << c.in;
  EXPECT_EQ(AmountCents(std::string(9, '\0')), 0) << "a field never assigned";
}

TEST(AmountCentsTest, ReadsBackEveryFormattedValueOfUpToSevenDigits) {
  // Steps through each value up to 2000, then every 997th; 9999999 is the largest that still fits
  // nine characters.
  for (std::int32_t v = 0; v <= 9999999; v += v < 2000 ? 1 : 997) {
    const std::string s = FormatAmount(std::to_string(v));
    ASSERT_EQ(s.size(), 9u) << v;
    ASSERT_EQ(AmountCents(s), v) << s;
    ASSERT_EQ(AmountCents(FormatAmount(PadDigits(std::to_string(v)))), v);
  }
}

TEST(PadDigitsTest, PadsToSevenAndLeavesLongerTexts) {
  const Conversion cases[] = {
      {"", "_______"},        {"5", "______5"},         {"123456", "_123456"},
      {"1234567", "1234567"}, {"12345678", "12345678"},
  };
  for (const auto& c : cases) EXPECT_EQ(PadDigits(B(c.in)), B(c.out)) << c.in;
}

}  // namespace
}  // namespace radid
