#include "store/field.h"

#include <gtest/gtest.h>

#include "store/state.h"
#include "store/text_value.h"

namespace radid {
namespace {

TEST(Field, StartsAsNulBytesAndPadsOrCutsOnAssignment) {
  Field<4> f;
  EXPECT_TRUE(f.Unassigned());
  EXPECT_EQ(f.Text(), std::string(4, '\0'));
  f = "12345";
  EXPECT_EQ(f.Text(), "1234");
  f = "12";
  EXPECT_EQ(f.Text(), "12  ");
  f = "";
  EXPECT_EQ(f.Text(), "    ");
  EXPECT_FALSE(f.Unassigned());
}

TEST(TextValue, ReadsTheNumberInFront) {
  struct Case {
    const char* text;
    double value;
  } cases[] = {
      {" 100", 100},      {"1,234.56", 1}, {"", 0},        {"<    15.00>", 0},
      {"   12.50", 12.5}, {"-5", -5},      {"1 2 3", 123}, {"abc", 0},
      {"  .05", 0.05},    {"12x3", 12},    {"   ", 0},     {"+7", 7},
  };
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(TextValue(c.text), c.value) << c.text;
}

TEST(Positions, EntryIndexAndScreenPositionAgree) {
  for (int k = 0; k < kCheckCapacity; ++k) {
    const CheckPosition p = CheckPositionOf(k);
    EXPECT_EQ(CheckIndexAt(p.page_top, p.row, p.right_half ? 44 : 25), k);
  }
  EXPECT_EQ(CheckIndexAt(40, 10, 39), 66);
  EXPECT_EQ(CheckIndexAt(0, 4, 18), 0);
}

}  // namespace
}  // namespace radid
