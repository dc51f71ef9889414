// Puzzle generation by symmetric removal.
#include "tools/levelgen/generator.h"

#include "tools/levelgen/solver.h"
#include "tools/levelgen/units.h"

namespace levelgen {
namespace {

// The 41 symmetric removal units: cell i with 80 - i for i < 40, and the centre alone.
struct Pairs {
  uint8_t first[41];
  Pairs() {
    for (int i = 0; i < 41; ++i) first[i] = static_cast<uint8_t>(i);
  }
};

int remove_pair(Grid& g, int cell) {
  g[cell] = 0;
  if (cell == 40) return 1;
  g[Units::partner(cell)] = 0;
  return 2;
}

void restore_pair(Grid& g, const Grid& solution, int cell) {
  g[cell] = solution[cell];
  g[Units::partner(cell)] = solution[Units::partner(cell)];
}

// Easy to Hard: remove pairs while the difficulty's own techniques still solve the puzzle (which proves it
// unique), down to a random target clue count, and stop at the first state that fits the difficulty.
std::optional<GeneratedPuzzle> attempt_logical(Difficulty difficulty, Random& random) {
  const DifficultyRule& rule = difficulty_rule(difficulty);
  GeneratedPuzzle out;
  out.solution = Solver::random_solution(random);
  Grid puzzle = out.solution;
  Pairs pairs;
  random.shuffle(pairs.first);
  const int target = random.between(rule.min_clues, rule.max_clues);
  int clues = 81;
  Grader::Options options;
  options.max = Grader::last_of_tier(difficulty);
  options.solution = &out.solution;
  for (uint8_t cell : pairs.first) {
    const int k = cell == 40 ? 1 : 2;
    if (clues - k < rule.min_clues) continue;
    remove_pair(puzzle, cell);
    const Grade g = Grader::grade(puzzle, options);
    if (!g.solved) {
      restore_pair(puzzle, out.solution, cell);
      continue;
    }
    clues -= k;
    if (clues <= target && clues <= rule.max_clues && Grader::meets(g, difficulty)) {
      out.givens = puzzle;
      out.grade = g;
      return out;
    }
  }
  return std::nullopt;
}

// Hard: puzzles that need an X-Wing or a triple or quad but no wing, fish or chain are rare among both
// random and minimal puzzles. A minimal puzzle that needs more than Hard is the best start: giving back one
// symmetric pair of its removed givens often removes the need for the harder step but not for the Hard one.
std::optional<GeneratedPuzzle> attempt_add_back(Difficulty difficulty, Random& random) {
  const DifficultyRule& rule = difficulty_rule(difficulty);
  GeneratedPuzzle out;
  out.solution = Solver::random_solution(random);
  const Grid minimal = Generator::minimise(out.solution, random);
  Grader::Options options;
  options.max = Grader::last_of_tier(difficulty);
  options.solution = &out.solution;
  const Grade g = Grader::grade(minimal, options);
  const int clues = count_givens(minimal);
  if (g.solved) {
    if (!Grader::meets(g, difficulty) || clues < rule.min_clues || clues > rule.max_clues)
      return std::nullopt;
    out.givens = minimal;
    out.grade = g;
    return out;
  }
  Pairs pairs;
  random.shuffle(pairs.first);
  for (uint8_t cell : pairs.first) {
    if (minimal[cell] != 0) continue;
    Grid puzzle = minimal;
    restore_pair(puzzle, out.solution, cell);
    const int n = count_givens(puzzle);
    if (n < rule.min_clues || n > rule.max_clues) continue;
    const Grade h = Grader::grade(puzzle, options);
    if (Grader::meets(h, difficulty)) {
      out.givens = puzzle;
      out.grade = h;
      return out;
    }
  }
  return std::nullopt;
}

// Expert and Zorva: minimal puzzles, kept when the full grade fits.
std::optional<GeneratedPuzzle> attempt_minimal(Difficulty difficulty, Random& random) {
  const DifficultyRule& rule = difficulty_rule(difficulty);
  GeneratedPuzzle out;
  out.solution = Solver::random_solution(random);
  out.givens = Generator::minimise(out.solution, random);
  const int clues = count_givens(out.givens);
  if (clues < rule.min_clues || clues > rule.max_clues) return std::nullopt;
  Grader::Options options;
  options.max = Grader::last_of_tier(difficulty);
  options.solution = &out.solution;
  out.grade = Grader::grade(out.givens, options);
  if (!Grader::meets(out.grade, difficulty)) return std::nullopt;
  return out;
}

}  // namespace

Grid Generator::minimise(Grid puzzle, Random& random) {
  Grid solution{};
  if (!Solver::has_unique_solution(puzzle, &solution)) return puzzle;
  Pairs pairs;
  random.shuffle(pairs.first);
  for (uint8_t cell : pairs.first) {
    if (puzzle[cell] == 0) continue;
    remove_pair(puzzle, cell);
    if (Solver::count_solutions(puzzle, 2) != 1) restore_pair(puzzle, solution, cell);
  }
  return puzzle;
}

bool Generator::is_pair_minimal(const Grid& puzzle) {
  for (int cell = 0; cell <= 40; ++cell) {
    if (puzzle[cell] == 0) continue;
    Grid g = puzzle;
    remove_pair(g, cell);
    if (Solver::count_solutions(g, 2) < 2) return false;
  }
  return true;
}

std::optional<GeneratedPuzzle> Generator::attempt(Difficulty difficulty, Random& random) {
  if (difficulty_rule(difficulty).minimal) return attempt_minimal(difficulty, random);
  if (difficulty == Difficulty::Hard) return attempt_add_back(difficulty, random);
  return attempt_logical(difficulty, random);
}

std::optional<GeneratedPuzzle> Generator::generate(Difficulty difficulty, uint64_t seed, int max_attempts) {
  Random random(seed);
  for (int i = 1; i <= max_attempts; ++i) {
    if (auto p = attempt(difficulty, random)) {
      p->attempts = i;
      return p;
    }
  }
  return std::nullopt;
}

}  // namespace levelgen
