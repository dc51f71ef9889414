// Every shipped level file (assets/resources/<Difficulty>/Level_N.json): the exact level file form, its
// content rules, one solution, 180-degree symmetric givens, minimality at Expert and Zorva, no two levels
// alike, and a sample re-graded to its folder's difficulty.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <unordered_map>
#include <vector>

#include "tools/levelgen/canonical.h"
#include "tools/levelgen/generator.h"
#include "tools/levelgen/grader.h"
#include "tools/levelgen/level_file.h"
#include "tools/levelgen/solver.h"

namespace {

using namespace levelgen;
namespace fs = std::filesystem;

struct Shipped {
  Difficulty mode;
  int level;
  std::string text;
  std::optional<LevelRecord> record;  // the library reader's view, checked against folder and number
  std::string error;
};

std::string slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Reads the files once for all tests; the level numbers must run 0, 1, 2, ... with no gap.
const std::vector<Shipped>& shipped() {
  static const std::vector<Shipped> all = [] {
    std::vector<Shipped> v;
    const fs::path root = fs::path(ZORVA_ASSETS_DIR) / "resources";
    for (Difficulty d : kAllDifficulties) {
      const fs::path folder = root / std::string(difficulty_name(d));
      int files = 0;
      for (const auto& e : fs::directory_iterator(folder)) files += e.path().extension() == ".json" ? 1 : 0;
      for (int level = 0; level < files; ++level) {
        const fs::path p = LevelFile::path(root, d, level);
        EXPECT_TRUE(fs::exists(p)) << p << " missing: level numbers must run from 0 without gaps";
        Shipped s{d, level, slurp(p), std::nullopt, {}};
        s.record = LevelFile::parse(s.text, &s.error, d, level);
        v.push_back(std::move(s));
      }
    }
    return v;
  }();
  return all;
}

std::string name_of(const Shipped& s) {
  return std::string(difficulty_name(s.mode)) + "/Level_" + std::to_string(s.level);
}

// One test, so the files are read once per run (the sanitizer build in CI runs it too).
TEST(ShippedLevels, EveryLevelFollowsTheRules) {
  std::array<std::vector<const Shipped*>, kDifficultyCount> by;
  std::unordered_map<std::string, std::string> seen;
  for (const Shipped& s : shipped()) {
    SCOPED_TRACE(name_of(s));
    by[static_cast<size_t>(s.mode)].push_back(&s);
    // Form and content rules (keys in order, 81 blocks of nine false notes, given cells canEdit false with
    // num == andNum, open cells canEdit true with num 0, errors 0, errorsMax 3, pts 0, isCompleted false,
    // Mode and Level equal to folder and number, no time) as the reader checks them ...
    const auto& r = s.record;
    ASSERT_TRUE(r) << s.error;
    // ... and byte for byte: compact, ordered, exactly what the writer makes of the content.
    ASSERT_EQ(s.text, LevelFile::serialize(s.mode, s.level, r->givens, r->solution));
    ASSERT_EQ(s.text.find("\"time\""), std::string::npos);
    // andNum is a complete valid solution, the only one, and agrees with the givens.
    EXPECT_TRUE(is_valid_solution(r->solution));
    EXPECT_TRUE(agrees_with(r->givens, r->solution));
    Grid found{};
    ASSERT_EQ(Solver::count_solutions(r->givens, 2, &found), 1);
    EXPECT_EQ(found, r->solution);
    EXPECT_TRUE(is_rotation_symmetric(r->givens));
    const DifficultyRule& rule = difficulty_rule(s.mode);
    const int clues = count_givens(r->givens);
    EXPECT_GE(clues, rule.min_clues);
    EXPECT_LE(clues, rule.max_clues);
    if (rule.minimal) {
      EXPECT_TRUE(Generator::is_pair_minimal(r->givens)) << "a symmetric pair of givens can go";
    }
    const auto [it, fresh] = seen.emplace(canonical_key(r->givens), name_of(s));
    EXPECT_TRUE(fresh) << "the same puzzle as " << it->second;
  }
  for (Difficulty d : kAllDifficulties)
    EXPECT_GE(by[static_cast<size_t>(d)].size(), 300U) << difficulty_name(d);

  // Ten levels per difficulty, spread over the whole range of level numbers, graded again from scratch.
  for (const auto& v : by) {
    ASSERT_FALSE(v.empty());
    for (size_t i = 0; i < 10; ++i) {
      const Shipped& s = *v[(i * (v.size() - 1)) / 9];
      Grader::Options o;
      o.solution = &s.record->solution;
      const Grade g = Grader::grade(s.record->givens, o);
      EXPECT_TRUE(Grader::meets(g, s.mode))
          << name_of(s) << " grades " << difficulty_name(g.difficulty()) << " (" << technique_name(g.hardest)
          << ", " << g.tier_steps(s.mode) << " steps)";
    }
  }
}

}  // namespace
