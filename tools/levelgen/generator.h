// Makes graded puzzles: a random solution, givens removed in 180-degree pairs while the puzzle stays unique
// (and, below Expert, while the grader can solve it with the difficulty's techniques), then kept only when
// the grade fits the difficulty. Deterministic: the same seed gives the same puzzle on every machine.
#pragma once

#include <cstdint>
#include <optional>

#include "tools/levelgen/difficulty.h"
#include "tools/levelgen/grader.h"
#include "tools/levelgen/grid.h"
#include "tools/levelgen/random.h"

namespace levelgen {

struct GeneratedPuzzle {
  Grid givens{};
  Grid solution{};
  Grade grade;
  int attempts = 0;  // tries it took, this one included
};

class Generator {
 public:
  // A puzzle of `difficulty` drawn from the stream of `seed`; tries up to `max_attempts` times.
  // Thread-safe.
  static std::optional<GeneratedPuzzle> generate(Difficulty difficulty, uint64_t seed,
                                                 int max_attempts = 1 << 22);

  // One try from `random`: a fitting puzzle, or nothing.
  static std::optional<GeneratedPuzzle> attempt(Difficulty difficulty, Random& random);

  // Removes symmetric pairs of givens from `puzzle`, in random order, while it keeps exactly one solution.
  // Afterwards no pair can go (removing givens never removes solutions, so one pass is enough).
  static Grid minimise(Grid puzzle, Random& random);

  // True when removing any 180-degree pair of givens (or the centre alone) gives more than one solution.
  static bool is_pair_minimal(const Grid& puzzle);
};

}  // namespace levelgen
