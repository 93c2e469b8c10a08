#include "recon/balance.h"

#include <gtest/gtest.h>

#include <string>

#include "store/state.h"

namespace radid {
namespace {

TEST(BalanceCents, ReadsEveryFormABalanceIsHeldIn) {
  const struct {
    std::string text;
    std::int64_t cents;
  } cases[] = {
      {"", 0},
      {"      .05", 5},
      {"   123.45", 12345},
      {"12,345.67", 1234567},
      {"<    15.00>", -1500},
      {"<12,345.67>", -1234567},
      {"123,456.78", 12345678},
      {"1,234,567.89", 123456789},
      {"<22,299,997.77>", -2229999777},
      {"12.5", 1250},         // a hand-edited file
      {"   -40.00 ", -4000},  // likewise, with a sign
      {"abc", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(BalanceCents(c.text), c.cents) << '"' << c.text << '"';
}

// The other-charges cell shows nine characters of a wider balance; storing those nine
// untouched gives the whole balance back, anything else replaces it.
TEST(WidePreviousBalance, UntouchedCellGivesTheWholeBalanceBack) {
  ResetState();
  state.PreviousBalance = "<    15.00>";
  RememberWidePreviousBalance();
  EXPECT_EQ(WidePreviousBalanceCell(), "<    15.0") << "what the cell shows of it";
  state.PreviousBalance = "<    15.0";  // the cell, stored on leaving it
  RestoreWidePreviousBalance();
  EXPECT_EQ(state.PreviousBalance, "<    15.00>");
}

TEST(WidePreviousBalance, TypedValueReplacesIt) {
  ResetState();
  state.PreviousBalance = "<    15.00>";
  RememberWidePreviousBalance();
  EXPECT_EQ(WidePreviousBalanceCell(), "<    15.0") << "what the cell shows of it";
  state.PreviousBalance = "    20.00";
  RestoreWidePreviousBalance();
  EXPECT_EQ(state.PreviousBalance, "    20.00");
  // Forgotten for good: the same nine characters later are no longer the wide balance.
  state.PreviousBalance = "<    15.0";
  RestoreWidePreviousBalance();
  EXPECT_EQ(state.PreviousBalance, "<    15.0");
}

TEST(WidePreviousBalance, NineCharacterBalanceIsNotRemembered) {
  ResetState();
  state.PreviousBalance = "    15.00";
  RememberWidePreviousBalance();
  EXPECT_TRUE(state.WidePreviousBalance.empty());
}

}  // namespace
}  // namespace radid
