// Bitboard search. A state holds, per digit, the set of open cells where that digit may still go (81 bits
// each); placing a digit is ten word operations. Each round finds every naked single (a cell in exactly one
// digit's set, counted bit-sliced over the nine sets) and every hidden single (a unit where a digit has one
// place), places them all, and detects a contradiction when an open cell or a unit runs out of room.
#include "tools/levelgen/solver.h"

#include <array>
#include <bit>

#include "tools/levelgen/units.h"

namespace levelgen {
namespace {

struct State {
  std::array<CellSet, 9> pos;  // open cells where digit d + 1 may go
  CellSet open;
  std::array<uint32_t, 9> placed_units;  // units (27 bits) where digit d + 1 is already placed
  std::array<uint32_t, 9> dirty_units;   // units where digit d + 1 lost a place since the last look
  std::array<uint8_t, 81> value;
};

const std::array<uint32_t, 81>& unit_bits() {
  static const std::array<uint32_t, 81> bits = [] {
    std::array<uint32_t, 81> b{};
    for (int c = 0; c < 81; ++c) {
      for (uint8_t u : Units::units_of()[c]) b[c] |= 1U << u;
    }
    return b;
  }();
  return bits;
}

// Places digit index d (0..8) in cell c; false when c cannot take it.
inline bool place(State& s, int c, int d) {
  if (!s.pos[d].has(c)) return false;
  s.value[c] = static_cast<uint8_t>(d + 1);
  s.open.remove(c);
  const uint32_t units = unit_bits()[c];
  for (int k = 0; k < 9; ++k) {
    // Branch-free: only digits that could go in c lose a place, in c's three units.
    const uint32_t had = static_cast<uint32_t>(s.pos[k].has(c));
    s.dirty_units[k] |= units & (0U - had);
    s.pos[k].remove(c);
  }
  s.pos[d] &= ~Units::peer_set()[c];
  s.dirty_units[d] = (1U << 27) - 1;
  s.placed_units[d] |= units;
  return true;
}

// Singles to a fixed point. False on a contradiction.
bool propagate(State& s) {
  const auto& unit_set = Units::unit_set();
  while (!s.open.empty()) {
    CellSet once, twice;
    for (const CellSet& p : s.pos) {
      twice |= once & p;
      once |= p;
    }
    if (!(s.open & ~once).empty()) return false;  // an open cell without candidates
    bool progress = false;
    const CellSet naked = once & ~twice;
    if (!naked.empty()) {
      progress = true;
      bool ok = true;
      naked.for_each([&](int c) {
        if (!ok || !s.open.has(c)) {
          ok = ok && s.value[c] != 0;
          return;
        }
        int d = 0;
        while (!s.pos[d].has(c)) {
          if (++d == 9) break;
        }
        ok = d < 9 && place(s, c, d);
      });
      if (!ok) return false;
      continue;  // recount before looking for hidden singles
    }
    for (int d = 0; d < 9; ++d) {
      uint32_t units = s.dirty_units[d] & ~s.placed_units[d];
      s.dirty_units[d] = 0;
      for (; units != 0; units &= units - 1) {
        const int u = std::countr_zero(units);
        if ((s.placed_units[d] >> u) & 1U) continue;  // placed by a single of this round
        const CellSet x = s.pos[d] & unit_set[u];
        if (x.empty()) return false;  // the digit has no place left in this unit
        if (x.size() == 1) {
          if (!place(s, x.first(), d)) return false;
          progress = true;
        }
      }
    }
    if (!progress) break;
  }
  return true;
}

class Search {
 public:
  Search(int limit, Grid* first, Random* random) : limit_(limit), first_(first), random_(random) {}

  int run(const Grid& puzzle) {
    State s;
    s.open = ~CellSet();
    for (auto& p : s.pos) p = s.open;
    s.placed_units.fill(0);
    s.dirty_units.fill((1U << 27) - 1);
    s.value.fill(0);
    for (int c = 0; c < 81; ++c) {
      if (puzzle[c] > 9) return 0;
      if (puzzle[c] != 0 && !place(s, c, puzzle[c] - 1)) return 0;
    }
    if (propagate(s)) dfs(s);
    return found_;
  }

 private:
  // Returns true when the search should stop (limit reached).
  bool dfs(const State& s) {
    if (s.open.empty()) {
      if (found_ == 0 && first_ != nullptr) *first_ = s.value;
      return ++found_ >= limit_;
    }
    // Branch on a cell with two candidates when there is one, else on the cell with the fewest.
    CellSet once, twice, thrice;
    for (const CellSet& p : s.pos) {
      thrice |= twice & p;
      twice |= once & p;
      once |= p;
    }
    int cell = -1;
    const CellSet pairs = twice & ~thrice & s.open;
    if (!pairs.empty()) {
      cell = pairs.first();
    } else {
      int best_n = 10;
      s.open.for_each([&](int c) {
        int n = 0;
        for (const CellSet& p : s.pos) n += p.has(c) ? 1 : 0;
        if (n < best_n) {
          best_n = n;
          cell = c;
        }
      });
    }
    int digits[9];
    int nd = 0;
    for (int d = 0; d < 9; ++d) {
      if (s.pos[d].has(cell)) digits[nd++] = d;
    }
    if (random_ != nullptr) random_->shuffle(digits, static_cast<size_t>(nd));
    for (int i = 0; i < nd; ++i) {
      State t = s;
      if (place(t, cell, digits[i]) && propagate(t) && dfs(t)) return true;
    }
    return false;
  }

  int limit_;
  Grid* first_;
  Random* random_;
  int found_ = 0;
};

}  // namespace

int Solver::count_solutions(const Grid& puzzle, int limit, Grid* first) {
  Search search(limit < 1 ? 1 : limit, first, nullptr);
  return search.run(puzzle);
}

bool Solver::has_unique_solution(const Grid& puzzle, Grid* solution) {
  return count_solutions(puzzle, 2, solution) == 1;
}

bool Solver::solve(const Grid& puzzle, Grid& solution) { return count_solutions(puzzle, 1, &solution) == 1; }

Grid Solver::random_solution(Random& random) {
  Grid start{};
  Grid out{};
  // The first row is a random permutation, which makes the search start from a shuffled grid cheaply.
  uint8_t row[9] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
  random.shuffle(row);
  for (int i = 0; i < 9; ++i) start[i] = row[i];
  Search search(1, &out, &random);
  search.run(start);
  return out;
}

}  // namespace levelgen
