// What the register cells show is kept in the session (store/shown_cells.h): a text typed
// and not committed, or drawn where the registers hold something else, is what the keys
// after it take, and what a window gives back when it closes.

#include "store/shown_cells.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/keyboard.h"
#include "store/state.h"
#include "support/scenario.h"

namespace radid {
namespace {

using testing::CheckNumber;
using testing::Scenario;

class ShownCellsTest : public Scenario {
 protected:
  // Three checks 101..103; " 77" typed into the second check's number and left with Up,
  // which moves without committing: the cell shows it, the register does not hold it.
  void LeaveATypedNumber() {
    Open(3);
    Put(5, 20, platform::scan::kF1);
    Press("77<Up>");
    ASSERT_EQ(Row(), 4);
    ASSERT_EQ(Cell(5, 20), "  77");
    ASSERT_EQ(state.checks.entries[1].number.Text(), CheckNumber(102));
  }
};

TEST_F(ShownCellsTest, TheSessionKnowsATypedNumberTheRegisterDoesNotHold) {
  LeaveATypedNumber();
  EXPECT_EQ(ShownText(5, 20), "  77");
  EXPECT_EQ(ShownText(4, 20), CheckNumber(101)) << "a cell drawn from its register";
  EXPECT_EQ(ShownText(5, 25), Cell(5, 25));
}

TEST_F(ShownCellsTest, BackspaceTakesBackFromWhatTheCellShowsNotFromTheRegister) {
  LeaveATypedNumber();
  Press("<Down><BS>");
  ASSERT_EQ(Row(), 5);
  EXPECT_EQ(Cell(5, 20), "   7") << "the last digit of 77 went, not the 2 of 102";
  EXPECT_TRUE(IsCursorAt(5, 20));
  EXPECT_EQ(state.checks.entries[1].number.Text(), CheckNumber(102)) << "nothing committed yet";
  Press("<Enter>");
  EXPECT_EQ(state.checks.entries[1].number.Text(), "   7");
  EXPECT_EQ(Chirps(), 0);
}

TEST_F(ShownCellsTest, AWindowGivesBackATypedNumberItCovered) {
  for (const char* window : {"<F9>", "<F8>", "<F7>"}) {
    SCOPED_TRACE(window);
    LeaveATypedNumber();
    const std::string under = Screen();
    Press(window);
    ASSERT_NE(Screen(), under) << "the window is drawn over the registers";
    Press("<Esc>");
    EXPECT_EQ(Cell(5, 20), "  77") << "the number typed and not committed is back";
    EXPECT_EQ(ShownText(5, 20), "  77");
    EXPECT_EQ(state.checks.entries[1].number.Text(), CheckNumber(102));
    // Esc began check entry: the cursor went to the next-check slot, the rest is as it was.
    for (int row = 4; row <= 23; ++row) {
      if (row == 4 || row == 7) continue;  // the old and the new cursor cell's rows
      EXPECT_EQ(Text(row, 17, 63), under.substr(static_cast<std::size_t>((row - 1) * 81 + 16), 63))
          << "row " << row;
    }
  }
}

TEST_F(ShownCellsTest, ACheckPageRedrawnShowsTheRegisterAgain) {
  LeaveATypedNumber();
  Press("<Home>");
  EXPECT_EQ(Cell(5, 20), CheckNumber(102)) << "the page drawn from the register";
  EXPECT_EQ(ShownText(5, 20), CheckNumber(102));
  EXPECT_EQ(state.checks.entries[1].number.Text(), CheckNumber(102));
}

}  // namespace
}  // namespace radid
