// The generator: determinism from the seed, the rules of each difficulty, minimality, and what "alike" means.
#include "tools/levelgen/generator.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "tools/levelgen/canonical.h"
#include "tools/levelgen/level_set.h"
#include "tools/levelgen/solver.h"

namespace {

using namespace levelgen;

// Puzzles generated from fixed seeds are checked with the solver, the grader and the canonical key
// rather than by the generator's word alone. Single puzzles come first, then minimising and the
// key, and last whole level sets, which need grades for order and keys for distinctness.
TEST(Generator, SameSeedSamePuzzle) {
  for (Difficulty d : kAllDifficulties) {
    const auto a = Generator::generate(d, 1234);
    const auto b = Generator::generate(d, 1234);
    const auto c = Generator::generate(d, 1235);
    ASSERT_TRUE(a && b && c);
    EXPECT_EQ(a->givens, b->givens) << difficulty_name(d);
    EXPECT_EQ(a->solution, b->solution);
    EXPECT_NE(a->givens, c->givens);
  }
}

TEST(Generator, EachDifficultyFollowsItsRules) {
  for (Difficulty d : kAllDifficulties) {
    for (uint64_t seed = 10; seed < 13; ++seed) {
      const auto p = Generator::generate(d, seed);
      ASSERT_TRUE(p);
      SCOPED_TRACE(std::string(difficulty_name(d)) + " seed " + std::to_string(seed));
      Grid s{};
      // Counting up to 2 is enough to tell a unique solution from several; the one found lands in
      // s for the comparison below.
      EXPECT_EQ(Solver::count_solutions(p->givens, 2, &s), 1);
      EXPECT_EQ(s, p->solution);
      EXPECT_TRUE(is_rotation_symmetric(p->givens));
      const DifficultyRule& rule = difficulty_rule(d);
      EXPECT_GE(count_givens(p->givens), rule.min_clues);
      EXPECT_LE(count_givens(p->givens), rule.max_clues);
      EXPECT_TRUE(Grader::meets(Grader::grade(p->givens), d));
      if (rule.minimal) {
        EXPECT_TRUE(Generator::is_pair_minimal(p->givens));
      }
    }
  }
}

TEST(Generator, MinimiseLeavesNoRemovablePair) {
  Random r(8);
  const Grid solution = Solver::random_solution(r);
  const Grid m = Generator::minimise(solution, r);
  EXPECT_TRUE(Solver::has_unique_solution(m));
  EXPECT_TRUE(Generator::is_pair_minimal(m));
  EXPECT_FALSE(Generator::is_pair_minimal(solution));
}

TEST(Canonical, AlikeUnderRelabellingAndBoardSymmetries) {
  const auto p = Generator::generate(Difficulty::Medium, 77);
  ASSERT_TRUE(p);
  const Grid& g = p->givens;
  Grid relabelled{}, turned{}, transposed{};
  for (int c = 0; c < 81; ++c) {
    // Digits are mirrored (1 becomes 9, 5 stays) while 0 remains an empty cell. Cell 1 moves to 79
    // in the half turn and to 9 in the transpose.
    relabelled[c] = g[c] == 0 ? 0 : static_cast<uint8_t>(10 - g[c]);
    turned[80 - c] = g[c];
    transposed[(c % 9) * 9 + c / 9] = g[c];
  }
  const std::string key = canonical_key(g);
  EXPECT_EQ(canonical_key(relabelled), key);
  EXPECT_EQ(canonical_key(turned), key);
  EXPECT_EQ(canonical_key(transposed), key);
  Grid other = g;
  // The first clue goes together with its opposite, so a symmetric grid stays symmetric and
  // differs only in having fewer clues.
  for (int c = 0; c < 81; ++c) {
    if (other[c] != 0) {
      other[c] = 0;
      other[80 - c] = 0;
      break;
    }
  }
  EXPECT_NE(canonical_key(other), key);
}

TEST(LevelSet, SmallSetIsDeterministicDistinctAndOrdered) {
  LevelSetOptions o;
  o.seed = 5;
  o.per_difficulty = 4;
  o.threads = 3;
  const auto a = LevelSet::generate(o);
  // The thread count must not affect the result, so the same options run on three threads and on
  // one.
  o.threads = 1;
  const auto b = LevelSet::generate(o);
  std::set<std::string> keys;
  for (int d = 0; d < kDifficultyCount; ++d) {
    ASSERT_EQ(a[d].size(), 4U);
    for (size_t i = 0; i < 4; ++i) {
      EXPECT_EQ(a[d][i].givens, b[d][i].givens);
      EXPECT_TRUE(Grader::meets(a[d][i].grade, static_cast<Difficulty>(d)));
      keys.insert(canonical_key(a[d][i].givens));
      if (i > 0) {
        EXPECT_LE(a[d][i - 1].grade.score(), a[d][i].grade.score());
      }
    }
  }
  // Four puzzles for each of five difficulties give 20 keys; two alike puzzles, even across
  // difficulties, would share one and leave fewer.
  EXPECT_EQ(keys.size(), 20U);
}

}  // namespace
