// The exact solver: solution counts (none, one, several), clashing givens, and random complete grids.
#include "tools/levelgen/solver.h"

#include <gtest/gtest.h>

#include "tools/levelgen/grid.h"
#include "tools/levelgen/random.h"

namespace {

using namespace levelgen;

// Tests the exact solver and the grid helpers on one hard puzzle with a known solution and on
// grids built by hand. A grid is 81 cells in row order with 0 for an open cell, so cell i lies in
// row i / 9 and column i % 9. Counting stops at the limit passed in, so a limit of 2 is enough to
// tell one solution from several.
constexpr const char* kEasterMonster =
    "1.......2.9.4...5...6...7...5.9.3.......7.......85..4.7.....6...3...9.8...2.....1";
constexpr const char* kEasterMonsterSolution =
    "174385962293467158586192734451923876928674315367851249719548623635219487842736591";

Grid grid(const char* s) {
  auto g = parse_grid(s);
  EXPECT_TRUE(g) << s;
  return g.value_or(Grid{});
}

TEST(Solver, FindsTheOneSolutionOfAVeryHardPuzzle) {
  Grid s{};
  EXPECT_EQ(Solver::count_solutions(grid(kEasterMonster), 2, &s), 1);
  EXPECT_EQ(format_grid(s), kEasterMonsterSolution);
  EXPECT_TRUE(Solver::has_unique_solution(grid(kEasterMonster)));
}

TEST(Solver, CountsUpToTheLimit) {
  Grid g = grid(kEasterMonster);
  g[0] = 0;
  g[80] = 0;  // removing givens of a minimal puzzle opens more solutions
  EXPECT_EQ(Solver::count_solutions(g, 2), 2);
  // The result is capped by the limit: the same grid gives 1 here and 2 above, so a count of 1
  // proves a single solution only when the limit is at least 2.
  EXPECT_EQ(Solver::count_solutions(g, 1), 1);
  EXPECT_GT(Solver::count_solutions(g, 50), 2);
  EXPECT_FALSE(Solver::has_unique_solution(g));
  EXPECT_EQ(Solver::count_solutions(Grid{}, 2), 2);  // the empty grid
}

TEST(Solver, ReportsNoSolution) {
  struct Case {
    const char* what;
    Grid puzzle;
  };
  Grid same_row = grid(kEasterMonster);
  same_row[1] = 1;  // a second 1 in row 0
  Grid same_box{};
  same_box[0] = 5;
  // Cell 10 is row 1, column 1: another row and column than cell 0, so only the box rule can catch
  // this clash.
  same_box[10] = 5;
  Grid no_room{};  // row 0 holds 1..8 and the only cell left sees a 9 in its column
  for (int i = 0; i < 8; ++i) no_room[i] = static_cast<uint8_t>(i + 1);
  // Cell 17 is row 1, column 8. No two givens clash, yet cell 8 has no digit left.
  no_room[17] = 9;
  Grid bad_digit{};
  bad_digit[3] = 12;
  Grid solved = grid(kEasterMonsterSolution);
  Grid wrong = solved;
  // Swapping the 1 and the 7 keeps row 0 and its first box right; only columns 0 and 1 break.
  std::swap(wrong[0], wrong[1]);
  for (const Case& c : {Case{"row clash", same_row}, Case{"box clash", same_box}, Case{"no room", no_room},
                        Case{"digit out of range", bad_digit}, Case{"filled wrongly", wrong}}) {
    Grid out{};
    EXPECT_EQ(Solver::count_solutions(c.puzzle, 2, &out), 0) << c.what;
    EXPECT_FALSE(Solver::solve(c.puzzle, out)) << c.what;
  }
  Grid out{};
  EXPECT_EQ(Solver::count_solutions(solved, 2, &out), 1);
  EXPECT_EQ(out, solved);
}

TEST(Solver, RandomSolutionsAreValidDistinctAndRepeatable) {
  Random a(42), b(42), c(43);
  const Grid ga = Solver::random_solution(a);
  EXPECT_TRUE(is_valid_solution(ga));
  EXPECT_EQ(ga, Solver::random_solution(b));
  EXPECT_NE(ga, Solver::random_solution(c));
  EXPECT_NE(ga, Solver::random_solution(a));
}

TEST(Grid, ParsesAndFormats) {
  EXPECT_FALSE(parse_grid("123"));
  EXPECT_FALSE(parse_grid(std::string(81, 'x')));
  EXPECT_FALSE(parse_grid(std::string(82, '.')));
  // Cell 1 is open in the puzzle, so this shows that 0 and a dot both read as open and that a dot
  // is written back.
  const auto g = parse_grid(std::string(kEasterMonster).replace(1, 1, "0"));
  ASSERT_TRUE(g);
  EXPECT_EQ(format_grid(*g), kEasterMonster);
  EXPECT_EQ(count_givens(*g), 21);
  Grid pair{};
  pair[3] = 1;
  // A half turn takes cell i to 80 - i, so 3 pairs with 77 and 40 with itself. The digits differ,
  // as only the pattern of filled cells counts.
  pair[77] = 2;
  pair[40] = 5;
  EXPECT_TRUE(is_rotation_symmetric(pair));
  pair[77] = 0;
  EXPECT_FALSE(is_rotation_symmetric(pair));
  EXPECT_TRUE(agrees_with(*g, grid(kEasterMonsterSolution)));
}

}  // namespace
