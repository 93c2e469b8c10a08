// The layout table: each column kind answers for its column, and the queries agree with
// the screen the registers are drawn on.

#include "store/layout.h"

#include <gtest/gtest.h>

#include <optional>

namespace radid {
namespace {

using namespace layout;

// Each row pairs a column with the answers expected of it, and the first loop puts that column's
// number through every query. The second loop does the same for positions that belong to no field.
TEST(Layout, EachColumnKindAnswersTheQueries) {
  const struct {
    Column column;
    std::optional<Register> reg;
    // The fields amount and takes_amount differ only for kChargeValue, which accepts an amount but
    // belongs to no register, so IsAmountColumn is true there and IsRegisterAmountColumn false.
    bool mark, number, amount, right, takes_amount;
  } cases[] = {
      {kCheckMark, kChecks, true, false, false, false, false},
      {kCheckNumber, kChecks, false, true, false, false, false},
      {kCheckAmount, kChecks, false, false, true, false, true},
      {kRightCheckMark, kChecks, true, false, false, true, false},
      {kRightCheckNumber, kChecks, false, true, false, true, false},
      {kRightCheckAmount, kChecks, false, false, true, true, true},
      {kAtmAmount, kAtm, false, false, true, false, true},
      {kAtmMark, kAtm, true, false, false, false, false},
      {kDepositAmount, kDeposits, false, false, true, false, true},
      {kDepositMark, kDeposits, true, false, false, false, false},
      {kChargeValue, std::nullopt, false, false, false, false, true},
  };
  for (const auto& c : cases) {
    const int col = c.column.col;
    EXPECT_EQ(ColumnAt(col), c.column) << col;
    EXPECT_EQ(RegisterAt(col), c.reg) << col;
    // An empty reg compares unequal to kChecks, so the charge row expects false here without a
    // case of its own.
    EXPECT_EQ(IsCheckColumn(col), c.reg == kChecks) << col;
    EXPECT_EQ(IsMarkColumn(col), c.mark) << col;
    EXPECT_EQ(IsNumberColumn(col), c.number) << col;
    EXPECT_EQ(IsRegisterAmountColumn(col), c.amount) << col;
    EXPECT_EQ(IsAmountColumn(col), c.takes_amount) << col;
    EXPECT_EQ(IsRightHalf(col), c.right) << col;
    // The charge value has neither flag set, so it falls through to 9, the width of the register
    // amounts.
    EXPECT_EQ(FieldWidthAt(col), c.mark ? 1 : (c.number ? 4 : 9)) << col;
  }
  // Off every field the width is still 1, not 0.
  for (int col : {0, 1, 19, 21, 24, 26, 45, 57, 70, 80}) {
    EXPECT_EQ(RegisterAt(col), std::nullopt) << col;
    EXPECT_EQ(FieldWidthAt(col), 1) << col;
    EXPECT_FALSE(IsAmountColumn(col) || IsMarkColumn(col) || IsNumberColumn(col)) << col;
  }
}

TEST(Layout, TheHalvesOfACheckPageMirrorEachOther) {
  const Column left[] = {kCheckMark, kCheckNumber, kCheckAmount};
  const Column right[] = {kRightCheckMark, kRightCheckNumber, kRightCheckAmount};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(right[i].col - left[i].col, kHalfOffset);
    EXPECT_EQ(LeftHalfOf(right[i].col), left[i].col);
    // A column already in the left half comes back unchanged, so callers need not test the half
    // first.
    EXPECT_EQ(LeftHalfOf(left[i].col), left[i].col);
    EXPECT_EQ(RightHalfOf(left[i].col), right[i].col);
    EXPECT_EQ(CheckColumn(left[i].field, false), left[i].col);
    EXPECT_EQ(CheckColumn(left[i].field, true), right[i].col);
  }
  // The fields of a half sit side by side with one blank column between them, and the
  // right half's amount ends inside the check area.
  EXPECT_EQ(kCheckNumber.col, kCheckMark.col + kCheckMark.width + 1);
  EXPECT_EQ(kCheckAmount.col, kCheckNumber.col + kCheckNumber.width + 1);
  // kCheckAreaEnd is exclusive: it equals the first column after the right amount.
  EXPECT_EQ(kRightCheckAmount.col + kRightCheckAmount.width, kCheckAreaEnd);
  // ATM and deposit columns have no mirror, so both conversions return them as they are.
  EXPECT_EQ(LeftHalfOf(kAtmAmount.col), kAtmAmount.col);
  EXPECT_EQ(RightHalfOf(kDepositMark.col), kDepositMark.col);
}

TEST(Layout, PageTops) {
  EXPECT_EQ(kRowsPerHalf, 20);
  EXPECT_EQ(kChecksPerPage, 40);
  EXPECT_EQ(kLastPageTop, 160);
  for (int top : {0, 40, 80, 120, 160}) EXPECT_TRUE(IsPageTop(top)) << top;
  // Being a multiple of 40 is not enough: -40 and 200 are refused for lying outside 0 to 160,
  // while 1, 7 and 39 fall inside a page.
  for (int top : {-40, 1, 39, 200, 7}) EXPECT_FALSE(IsPageTop(top)) << top;
}

}  // namespace
}  // namespace radid
