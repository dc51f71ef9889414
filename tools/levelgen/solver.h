// The fast exact solver: candidate bitmasks, naked and hidden singles propagated to a fixed point, and
// depth-first search on the cell with the fewest candidates. It counts solutions up to a limit (2 proves
// uniqueness) and makes random complete grids for the generator.
#pragma once

#include <cstdint>

#include "tools/levelgen/grid.h"
#include "tools/levelgen/random.h"

namespace levelgen {

class Solver {
 public:
  // The number of solutions of `puzzle`, counting no further than `limit` (>= 1). When `first` is given and
  // a solution exists, the first one found is written there. A puzzle whose givens clash has 0 solutions.
  // Thread-safe: the solver keeps no state between calls.
  static int count_solutions(const Grid& puzzle, int limit = 2, Grid* first = nullptr);

  // True when the puzzle has exactly one solution; writes it to `solution` when given.
  static bool has_unique_solution(const Grid& puzzle, Grid* solution = nullptr);

  // Some solution of the puzzle (the first the search finds), or false when there is none.
  static bool solve(const Grid& puzzle, Grid& solution);

  // A uniformly shuffled complete valid grid drawn from `random`.
  static Grid random_solution(Random& random);
};

}  // namespace levelgen
