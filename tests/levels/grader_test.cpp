// The grader: each technique on a prepared candidate pattern (it makes exactly the deduction of its name),
// soundness of every step on generated puzzles, and grades of well-known puzzles.
#include "tools/levelgen/grader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <vector>

#include "tools/levelgen/generator.h"
#include "tools/levelgen/solver.h"

namespace {

using namespace levelgen;

uint16_t digits(std::initializer_list<int> ds) {
  uint16_t m = 0;
  for (int d : ds) m |= static_cast<uint16_t>(1U << (d - 1));
  return m;
}

int cell(int row, int col) { return row * 9 + col; }

// A board with every candidate open, then `digit` removed from the given cells.
CandidateBoard without(int digit, std::initializer_list<int> cells) {
  CandidateBoard b;
  for (int c : cells) b.eliminate(c, digits({digit}));
  return b;
}

// Which cells lost `digit` between two boards.
std::vector<int> lost(const CandidateBoard& before, const CandidateBoard& after, int digit) {
  std::vector<int> v;
  for (int c = 0; c < 81; ++c) {
    if (before.has(c, digit) && !after.has(c, digit)) v.push_back(c);
  }
  return v;
}

TEST(Technique, Singles) {
  CandidateBoard b;
  for (int c = 1; c < 9; ++c) b.eliminate(c, digits({4}));  // 4 fits only cell 0 of box 0 and row 0
  ASSERT_TRUE(Grader::apply(Technique::HiddenSingle, b));
  EXPECT_EQ(b.value(0), 4);
  EXPECT_FALSE(b.has(9, 4));  // the peers of cell 0 lost the 4
  EXPECT_FALSE(b.has(72, 4));
  EXPECT_TRUE(b.has(40, 4));
  CandidateBoard n;
  n.set_candidates(40, digits({7}));
  ASSERT_TRUE(Grader::apply(Technique::NakedSingle, n));
  EXPECT_EQ(n.value(40), 7);
  EXPECT_FALSE(n.has(41, 7));
  EXPECT_FALSE(Grader::apply(Technique::NakedSingle, n));
}

TEST(Technique, LockedCandidatesPointingAndClaiming) {
  // Pointing: in box 0 the 7 lies only in row 0, so the rest of row 0 loses it.
  CandidateBoard b = without(7, {cell(1, 0), cell(1, 1), cell(1, 2), cell(2, 0), cell(2, 1), cell(2, 2)});
  CandidateBoard before = b;
  ASSERT_TRUE(Grader::apply(Technique::LockedCandidates, b));
  EXPECT_EQ(lost(before, b, 7), (std::vector<int>{3, 4, 5, 6, 7, 8}));
  // Claiming: in row 0 the 7 lies only in box 0, so the rest of box 0 loses it.
  CandidateBoard c = without(7, {3, 4, 5, 6, 7, 8});
  before = c;
  ASSERT_TRUE(Grader::apply(Technique::LockedCandidates, c));
  EXPECT_EQ(lost(before, c, 7), (std::vector<int>{9, 10, 11, 18, 19, 20}));
}

TEST(Technique, NakedAndHiddenPairs) {
  CandidateBoard b;
  b.set_candidates(0, digits({1, 2}));
  b.set_candidates(5, digits({1, 2}));
  CandidateBoard before = b;
  ASSERT_TRUE(Grader::apply(Technique::NakedPair, b));
  EXPECT_EQ(lost(before, b, 1), (std::vector<int>{1, 2, 3, 4, 6, 7, 8}));
  EXPECT_EQ(lost(before, b, 2), (std::vector<int>{1, 2, 3, 4, 6, 7, 8}));

  CandidateBoard h = without(3, {1, 2, 3, 4, 6, 7, 8});
  for (int c : {1, 2, 3, 4, 6, 7, 8}) h.eliminate(c, digits({4}));
  ASSERT_TRUE(Grader::apply(Technique::HiddenPair, h));
  EXPECT_EQ(h.candidates(0), digits({3, 4}));
  EXPECT_EQ(h.candidates(5), digits({3, 4}));
}

TEST(Technique, NakedTripleWithoutAnyPair) {
  CandidateBoard b;
  b.set_candidates(cell(4, 0), digits({1, 2}));
  b.set_candidates(cell(4, 4), digits({2, 3}));
  b.set_candidates(cell(4, 8), digits({1, 3}));
  EXPECT_FALSE(Grader::apply(Technique::NakedPair, b));
  CandidateBoard before = b;
  ASSERT_TRUE(Grader::apply(Technique::NakedTriple, b));
  for (int d : {1, 2, 3}) EXPECT_EQ(lost(before, b, d).size(), 6U) << d;
}

TEST(Technique, XWingAndSwordfish) {
  // 5 in rows 1 and 4 only in columns 2 and 7: the columns lose 5 elsewhere.
  std::vector<int> off;
  for (int col = 0; col < 9; ++col) {
    if (col == 2 || col == 7) continue;
    off.push_back(cell(1, col));
    off.push_back(cell(4, col));
  }
  CandidateBoard b;
  for (int c : off) b.eliminate(c, digits({5}));
  CandidateBoard before = b;
  ASSERT_TRUE(Grader::apply(Technique::XWing, b));
  std::vector<int> expect;
  for (int c : {2, 7}) {
    for (int row = 0; row < 9; ++row) {
      if (row != 1 && row != 4) expect.push_back(cell(row, c));
    }
  }
  std::sort(expect.begin(), expect.end());
  EXPECT_EQ(lost(before, b, 5), expect);

  // 6 in rows 0, 3, 6 only in columns {1,4}, {4,7}, {1,7}: a Swordfish but no X-Wing.
  CandidateBoard s;
  const int keep[3][2] = {{1, 4}, {4, 7}, {1, 7}};
  const int rows[3] = {0, 3, 6};
  for (int i = 0; i < 3; ++i) {
    for (int col = 0; col < 9; ++col) {
      if (col != keep[i][0] && col != keep[i][1]) s.eliminate(cell(rows[i], col), digits({6}));
    }
  }
  EXPECT_FALSE(Grader::apply(Technique::XWing, s));
  before = s;
  ASSERT_TRUE(Grader::apply(Technique::Swordfish, s));
  EXPECT_EQ(lost(before, s, 6).size(), 18U);  // three columns, six other rows each
  for (int c : lost(before, s, 6)) EXPECT_TRUE(c % 9 == 1 || c % 9 == 4 || c % 9 == 7);
}

TEST(Technique, XYWingAndXYZWing) {
  CandidateBoard b;
  b.set_candidates(cell(0, 0), digits({1, 2}));  // pivot
  b.set_candidates(cell(0, 4), digits({1, 3}));  // pincer in the row
  b.set_candidates(cell(3, 0), digits({2, 3}));  // pincer in the column
  CandidateBoard before = b;
  ASSERT_TRUE(Grader::apply(Technique::XYWing, b));
  EXPECT_EQ(lost(before, b, 3), (std::vector<int>{cell(3, 4)}));

  CandidateBoard z;
  z.set_candidates(cell(0, 0), digits({1, 2, 3}));  // pivot
  z.set_candidates(cell(0, 1), digits({1, 3}));     // pincer in the box and row
  z.set_candidates(cell(3, 0), digits({2, 3}));     // pincer in the column
  before = z;
  ASSERT_TRUE(Grader::apply(Technique::XYZWing, z));
  EXPECT_EQ(lost(before, z, 3), (std::vector<int>{cell(1, 0), cell(2, 0)}));
}

TEST(Technique, SimpleColouringTrap) {
  // 4 is conjugate along r0c0-r0c8 (row 0), r0c8-r8c8 (column 8) and r8c8-r8c0 (row 8). r0c0 and r8c0 have
  // opposite colours, so the rest of column 0 cannot hold 4.
  std::vector<int> off;
  for (int col = 1; col < 8; ++col) {
    off.push_back(cell(0, col));
    off.push_back(cell(8, col));
  }
  for (int row = 1; row < 8; ++row) off.push_back(cell(row, 8));
  CandidateBoard b;
  for (int c : off) b.eliminate(c, digits({4}));
  CandidateBoard before = b;
  ASSERT_TRUE(Grader::apply(Technique::SimpleColouring, b));
  std::vector<int> expect;
  for (int row = 1; row < 8; ++row) expect.push_back(cell(row, 0));
  EXPECT_EQ(lost(before, b, 4), expect);
}

// Every step of every technique keeps the solution possible, on puzzles of all five difficulties.
TEST(Grader, EveryStepIsSound) {
  for (Difficulty d : kAllDifficulties) {
    for (uint64_t seed = 1; seed <= 6; ++seed) {
      const auto p = Generator::generate(d, Random::derive(99, static_cast<uint64_t>(d), seed));
      ASSERT_TRUE(p);
      Grader::Options o;
      o.solution = &p->solution;
      int steps = 0;
      o.on_step = [&](Technique t, const CandidateBoard& b) {
        ++steps;
        ASSERT_TRUE(b.allows(p->solution)) << technique_name(t) << " broke the solution";
      };
      const Grade g = Grader::grade(p->givens, o);
      EXPECT_TRUE(g.solved);
      EXPECT_EQ(g.steps(), steps);
      EXPECT_TRUE(Grader::meets(g, d)) << difficulty_name(d);
    }
  }
}

TEST(Grader, KnownPuzzles) {
  struct Case {
    const char* puzzle;
    Difficulty difficulty;
  };
  const Case cases[] = {
      // Easter Monster and AI Escargot: beyond every named technique.
      {"1.......2.9.4...5...6...7...5.9.3.......7.......85..4.7.....6...3...9.8...2.....1",
       Difficulty::Zorva},
      {"1....7.9..3..2...8..96..5....53..9...1..8...26....4...3......1..4......7..7...3..",
       Difficulty::Zorva},
  };
  for (const Case& c : cases) {
    const auto g = parse_grid(c.puzzle);
    ASSERT_TRUE(g);
    const Grade grade = Grader::grade(*g);
    EXPECT_TRUE(grade.solved) << c.puzzle;
    EXPECT_EQ(grade.difficulty(), c.difficulty) << c.puzzle;
    // Capped below Zorva the grader stops instead of guessing.
    const Grade capped = Grader::grade(*g, Difficulty::Expert);
    EXPECT_FALSE(capped.solved);
    EXPECT_TRUE(capped.capped);
  }
}

TEST(Grader, ASolvedGridNeedsNoStepAndAClashIsNotSolved) {
  Grid solution{};
  Random r(5);
  solution = Solver::random_solution(r);
  const Grade g = Grader::grade(solution);
  EXPECT_TRUE(g.solved);
  EXPECT_EQ(g.steps(), 0);
  Grid clash{};
  clash[0] = 3;
  clash[1] = 3;
  EXPECT_FALSE(Grader::grade(clash).solved);
}

}  // namespace
