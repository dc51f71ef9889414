// A saved game or level file is outside input: a record whose cells hold values other than digits
// (a solution of 100000, a shown digit of -3) never reaches the board, where a hint would index the
// nine notes with it. The board keeps the game it had.
#include <gtest/gtest.h>

#include "board/board_fixture.h"
#include "engine/core/exception.h"

namespace {

using board_test::BoardTest;

TEST_F(BoardTest, ARecordWithCellsOutsideTheDigitsIsRefusedAndTheBoardStays) {
  LoadLevel();
  const int open = OpenCell();
  ASSERT_GE(open, 0);
  const auto before = record();
  struct Case {
    const char* name;
    int num, andNum;
  } cases[] = {{"solution beyond nine", 0, 100000}, {"no solution", 0, 0}, {"negative digit", -3, 4},
               {"digit beyond nine", 10, 4}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto hostile = before;
    hostile.blocks[static_cast<std::size_t>(open)].num = c.num;
    hostile.blocks[static_cast<std::size_t>(open)].andNum = c.andNum;
    EXPECT_THROW(board->LoadGame(hostile, false), engine::ArgumentException);
    EXPECT_EQ(record().blocks, before.blocks) << "the saved game is untouched";
    EXPECT_EQ(cell(open).andNum, before.blocks[static_cast<std::size_t>(open)].andNum);
    EXPECT_EQ(cell(open).num, before.blocks[static_cast<std::size_t>(open)].num);
  }
  // The game goes on: a hint fills the cell with its real solution.
  Select(open);
  board->GetHint();
  EXPECT_EQ(cell(open).num, before.blocks[static_cast<std::size_t>(open)].andNum);
}

}  // namespace
