// The human-style techniques. Each finds the first instance of its pattern that changes the board, applies
// it and reports true; the grade loop then starts again from the easiest technique.
#include "tools/levelgen/grader.h"

#include <bit>
#include <vector>

#include "tools/levelgen/solver.h"
#include "tools/levelgen/units.h"

namespace levelgen {
namespace {

constexpr uint16_t kAll = 0x1FF;

uint16_t bit_of(int digit) { return static_cast<uint16_t>(1U << (digit - 1)); }
int digit_of(uint16_t single_bit) { return std::countr_zero(single_bit) + 1; }
bool is_single(uint16_t m) { return m != 0 && (m & (m - 1)) == 0; }

// All 9-bit masks with exactly k bits, for k = 0..9, in ascending order.
struct Combos {
  std::array<std::vector<uint16_t>, 10> by_size;
  Combos() {
    for (unsigned m = 0; m < 512; ++m)
      by_size[static_cast<size_t>(std::popcount(m))].push_back(static_cast<uint16_t>(m));
  }
};
const Combos& combos() {
  static const Combos c;
  return c;
}

// The cells of `board` holding candidate `digit`.
CellSet digit_cells(const CandidateBoard& board, int digit) {
  CellSet s;
  const uint16_t b = bit_of(digit);
  for (int c = 0; c < 81; ++c) {
    if (board.candidates(c) & b) s.add(c);
  }
  return s;
}

bool eliminate_digit(CandidateBoard& board, CellSet cells, int digit) {
  bool changed = false;
  cells.for_each([&](int c) { changed |= board.eliminate(c, bit_of(digit)); });
  return changed;
}

// ---- Singles ----

bool hidden_single(CandidateBoard& board) {
  // Boxes first, then rows and columns: the order a person scans in.
  static constexpr int kOrder[27] = {18, 19, 20, 21, 22, 23, 24, 25, 26, 0,  1,  2,  3, 4,
                                     5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17};
  const auto& cells = Units::cells();
  for (int u : kOrder) {
    uint16_t once = 0;
    uint16_t twice = 0;
    for (uint8_t c : cells[u]) {
      const uint16_t m = board.candidates(c);
      twice |= once & m;
      once |= m;
    }
    const uint16_t uniq = once & static_cast<uint16_t>(~twice);
    if (uniq == 0) continue;
    const uint16_t b = uniq & static_cast<uint16_t>(-uniq);
    for (uint8_t c : cells[u]) {
      if (board.candidates(c) & b) {
        board.place(c, digit_of(b));
        return true;
      }
    }
  }
  return false;
}

bool naked_single(CandidateBoard& board) {
  for (int c = 0; c < 81; ++c) {
    if (board.value(c) == 0 && is_single(board.candidates(c))) {
      board.place(c, digit_of(board.candidates(c)));
      return true;
    }
  }
  return false;
}

// ---- Intersections ----

bool locked_candidates(CandidateBoard& board) {
  const auto& cells = Units::cells();
  const auto& unit_set = Units::unit_set();
  // Pointing: a digit confined to one row or column of a box leaves the rest of that line.
  for (int b = 0; b < 9; ++b) {
    const int u = 18 + b;
    for (int d = 1; d <= 9; ++d) {
      const uint16_t pos = board.positions(u, d);
      if (std::popcount(pos) < 2) continue;
      for (int k = 0; k < 3; ++k) {
        const uint16_t row_mask = static_cast<uint16_t>(0x7U << (3 * k));
        const uint16_t col_mask = static_cast<uint16_t>(0x49U << k);
        if ((pos & ~row_mask) == 0) {
          const int line = Units::row(cells[u][3 * k]);
          if (eliminate_digit(board, unit_set[line] & ~unit_set[u], d)) return true;
        }
        if ((pos & ~col_mask) == 0) {
          const int line = 9 + Units::col(cells[u][k]);
          if (eliminate_digit(board, unit_set[line] & ~unit_set[u], d)) return true;
        }
      }
    }
  }
  // Claiming: a digit confined to one box within a row or column leaves the rest of that box.
  for (int u = 0; u < 18; ++u) {
    for (int d = 1; d <= 9; ++d) {
      const uint16_t pos = board.positions(u, d);
      if (std::popcount(pos) < 2) continue;
      for (int k = 0; k < 3; ++k) {
        if ((pos & ~static_cast<uint16_t>(0x7U << (3 * k))) == 0) {
          const int box = 18 + Units::box(cells[u][3 * k]);
          if (eliminate_digit(board, unit_set[box] & ~unit_set[u], d)) return true;
        }
      }
    }
  }
  return false;
}

// ---- Subsets ----

// k open cells of a unit whose candidates together are exactly k digits: those digits leave the other cells.
bool naked_subset(CandidateBoard& board, int k) {
  const auto& cells = Units::cells();
  for (int u = 0; u < 27; ++u) {
    uint16_t open = 0;
    for (int i = 0; i < 9; ++i) {
      const int n = std::popcount(board.candidates(cells[u][i]));
      if (n >= 2 && n <= k) open |= static_cast<uint16_t>(1U << i);
    }
    if (std::popcount(open) < k) continue;
    for (uint16_t combo : combos().by_size[static_cast<size_t>(k)]) {
      if ((combo & ~open) != 0) continue;
      uint16_t digits = 0;
      for (int i = 0; i < 9; ++i) {
        if (combo & (1U << i)) digits |= board.candidates(cells[u][i]);
      }
      if (std::popcount(digits) != k) continue;
      bool changed = false;
      for (int i = 0; i < 9; ++i) {
        if ((combo & (1U << i)) == 0) changed |= board.eliminate(cells[u][i], digits);
      }
      if (changed) return true;
    }
  }
  return false;
}

// k digits of a unit that together fit only in k cells: those cells lose every other candidate.
bool hidden_subset(CandidateBoard& board, int k) {
  const auto& cells = Units::cells();
  for (int u = 0; u < 27; ++u) {
    uint16_t pos[9];
    uint16_t usable = 0;
    for (int d = 1; d <= 9; ++d) {
      pos[d - 1] = board.positions(u, d);
      const int n = std::popcount(pos[d - 1]);
      if (n >= 2 && n <= k) usable |= bit_of(d);
    }
    if (std::popcount(usable) < k) continue;
    for (uint16_t combo : combos().by_size[static_cast<size_t>(k)]) {
      if ((combo & ~usable) != 0) continue;
      uint16_t where = 0;
      for (int d = 1; d <= 9; ++d) {
        if (combo & bit_of(d)) where |= pos[d - 1];
      }
      if (std::popcount(where) != k) continue;
      bool changed = false;
      for (int i = 0; i < 9; ++i) {
        if (where & (1U << i)) changed |= board.eliminate(cells[u][i], static_cast<uint16_t>(kAll & ~combo));
      }
      if (changed) return true;
    }
  }
  return false;
}

// ---- Fish ----

// n base lines (rows, or columns) whose candidates of a digit lie in n cover lines: the digit leaves the
// cover lines outside the base lines. X-Wing n = 2, Swordfish 3, Jellyfish 4.
bool fish(CandidateBoard& board, int n) {
  const auto& cells = Units::cells();
  for (int d = 1; d <= 9; ++d) {
    for (int orient = 0; orient < 2; ++orient) {
      const int base_unit = orient == 0 ? 0 : 9;   // rows, or columns
      const int cover_unit = orient == 0 ? 9 : 0;  // columns, or rows
      uint16_t pos[9];
      uint16_t usable = 0;
      for (int i = 0; i < 9; ++i) {
        pos[i] = board.positions(base_unit + i, d);
        const int c = std::popcount(pos[i]);
        if (c >= 2 && c <= n) usable |= static_cast<uint16_t>(1U << i);
      }
      if (std::popcount(usable) < n) continue;
      for (uint16_t combo : combos().by_size[static_cast<size_t>(n)]) {
        if ((combo & ~usable) != 0) continue;
        uint16_t cover = 0;
        for (int i = 0; i < 9; ++i) {
          if (combo & (1U << i)) cover |= pos[i];
        }
        if (std::popcount(cover) != n) continue;
        bool changed = false;
        for (int j = 0; j < 9; ++j) {
          if ((cover & (1U << j)) == 0) continue;
          // Cell i of cover line j lies on base line i.
          for (int i = 0; i < 9; ++i) {
            if ((combo & (1U << i)) == 0) changed |= board.eliminate(cells[cover_unit + j][i], bit_of(d));
          }
        }
        if (changed) return true;
      }
    }
  }
  return false;
}

// ---- Wings ----

bool xy_wing(CandidateBoard& board) {
  const auto& peers = Units::peers();
  const auto& peer_set = Units::peer_set();
  for (int p = 0; p < 81; ++p) {
    const uint16_t pc = board.candidates(p);
    if (std::popcount(pc) != 2) continue;
    for (uint8_t q : peers[p]) {
      const uint16_t qc = board.candidates(q);
      if (std::popcount(qc) != 2 || std::popcount(static_cast<uint16_t>(qc & pc)) != 1) continue;
      const uint16_t c = qc & static_cast<uint16_t>(~pc);
      const uint16_t want = static_cast<uint16_t>((pc & ~qc) | c);
      for (uint8_t r : peers[p]) {
        if (r == q || board.candidates(r) != want) continue;
        if (eliminate_digit(board, peer_set[q] & peer_set[r], digit_of(c))) return true;
      }
    }
  }
  return false;
}

bool xyz_wing(CandidateBoard& board) {
  const auto& peers = Units::peers();
  const auto& peer_set = Units::peer_set();
  for (int p = 0; p < 81; ++p) {
    const uint16_t pc = board.candidates(p);
    if (std::popcount(pc) != 3) continue;
    for (uint8_t q : peers[p]) {
      const uint16_t qc = board.candidates(q);
      if (std::popcount(qc) != 2 || (qc & ~pc) != 0) continue;
      for (uint8_t r : peers[p]) {
        const uint16_t rc = board.candidates(r);
        if (r <= q || std::popcount(rc) != 2 || (rc & ~pc) != 0 || rc == qc) continue;
        const uint16_t z = qc & rc;  // two different pairs out of the pivot's three digits share one
        if (eliminate_digit(board, peer_set[p] & peer_set[q] & peer_set[r], digit_of(z))) return true;
      }
    }
  }
  return false;
}

// ---- Colouring ----

bool simple_colouring(CandidateBoard& board) {
  const auto& cells = Units::cells();
  const auto& peer_set = Units::peer_set();
  for (int d = 1; d <= 9; ++d) {
    const CellSet with_d = digit_cells(board, d);
    // Conjugate partners: the other cell of each unit where d has exactly two places.
    std::array<std::array<int8_t, 3>, 81> partner;
    for (auto& p : partner) p = {-1, -1, -1};
    bool any = false;
    for (int u = 0; u < 27; ++u) {
      const uint16_t pos = board.positions(u, d);
      if (std::popcount(pos) != 2) continue;
      const int a = cells[u][std::countr_zero(pos)];
      const int b = cells[u][15 - std::countl_zero(pos)];
      partner[a][u / 9] = static_cast<int8_t>(b);
      partner[b][u / 9] = static_cast<int8_t>(a);
      any = true;
    }
    if (!any) continue;
    CellSet done;
    for (int start = 0; start < 81; ++start) {
      if (done.has(start) || (partner[start][0] < 0 && partner[start][1] < 0 && partner[start][2] < 0))
        continue;
      CellSet colour[2];
      int stack[81];
      int colour_of[81];
      int sn = 0;
      stack[sn++] = start;
      colour_of[start] = 0;
      colour[0].add(start);
      done.add(start);
      while (sn > 0) {
        const int c = stack[--sn];
        for (int8_t o : partner[c]) {
          if (o < 0 || done.has(o)) continue;
          done.add(o);
          colour_of[o] = 1 - colour_of[c];
          colour[colour_of[o]].add(o);
          stack[sn++] = o;
        }
      }
      // Wrap: two cells of one colour see each other, so that colour is false everywhere.
      for (int k = 0; k < 2; ++k) {
        bool clash = false;
        colour[k].for_each([&](int c) { clash |= !(peer_set[c] & colour[k]).empty(); });
        if (clash && eliminate_digit(board, colour[k], d)) return true;
      }
      // Trap: a cell outside the cluster that sees both colours cannot hold d.
      CellSet seen[2];
      for (int k = 0; k < 2; ++k) colour[k].for_each([&](int c) { seen[k] |= peer_set[c]; });
      const CellSet targets = seen[0] & seen[1] & with_d & ~(colour[0] | colour[1]);
      if (eliminate_digit(board, targets, d)) return true;
    }
  }
  return false;
}

// ---- Chains ----

enum class ChainKind { X, XY, Alternating };

// Alternating inference chains as a breadth-first search over candidates (node = cell * 9 + digit - 1).
// Starting from "s is false", a strong link (the only other place of a digit in a unit, or the other
// candidate of a two-candidate cell) makes a candidate true, and a weak link (same digit in a peer, or
// another candidate of the same cell) makes one false. Every candidate t reached as true gives "s or t";
// a candidate that sees both is removed. Reaching a contradiction proves s. The first (shortest) chain with
// an effect is applied.
class ChainSearch {
 public:
  ChainSearch(CandidateBoard& board, ChainKind kind) : board_(board), kind_(kind) {
    for (int d = 1; d <= 9; ++d) with_[d - 1] = digit_cells(board, d);
    for (int c = 0; c < 81; ++c) {
      if (std::popcount(board.candidates(c)) == 2) bivalue_.add(c);
    }
  }

  bool run() {
    for (int c = 0; c < 81; ++c) {
      const uint16_t cand = board_.candidates(c);
      if (cand == 0 || (kind_ == ChainKind::XY && !bivalue_.has(c))) continue;
      for (uint16_t m = cand; m != 0; m &= m - 1) {
        if (from(c, digit_of(m & static_cast<uint16_t>(-m)))) return true;
      }
    }
    return false;
  }

 private:
  static int node(int cell, int digit) { return cell * 9 + digit - 1; }

  bool node_allowed(int cell) const { return kind_ != ChainKind::XY || bivalue_.has(cell); }

  // The strong partners of (cell, digit): true when (cell, digit) is false.
  template <typename F>
  void strong(int cell, int digit, F&& f) const {
    if (kind_ != ChainKind::XY) {
      for (uint8_t u : Units::units_of()[cell]) {
        const CellSet others = Units::unit_set()[u] & with_[digit - 1];
        if (others.size() == 2) {
          CellSet o = others;
          o.remove(cell);
          f(o.first(), digit);
        }
      }
    }
    if (kind_ != ChainKind::X && bivalue_.has(cell)) {
      const uint16_t other = board_.candidates(cell) & static_cast<uint16_t>(~bit_of(digit));
      f(cell, digit_of(other));
    }
  }

  // The weak partners of (cell, digit): false when (cell, digit) is true.
  template <typename F>
  void weak(int cell, int digit, F&& f) const {
    CellSet peers = Units::peer_set()[cell] & with_[digit - 1];
    if (kind_ == ChainKind::XY) peers &= bivalue_;
    peers.for_each([&](int p) { f(p, digit); });
    if (kind_ == ChainKind::Alternating) {
      for (uint16_t m = board_.candidates(cell) & static_cast<uint16_t>(~bit_of(digit)); m != 0; m &= m - 1) {
        f(cell, digit_of(m & static_cast<uint16_t>(-m)));
      }
    }
  }

  // Removes the candidates that see both s and t (at least one of which is true).
  bool eliminate_between(int sc, int sd, int tc, int td) {
    const auto& peer_set = Units::peer_set();
    if (sd == td) return eliminate_digit(board_, peer_set[sc] & peer_set[tc] & with_[sd - 1], sd);
    if (sc == tc) {
      return board_.eliminate(sc, static_cast<uint16_t>(board_.candidates(sc) & ~(bit_of(sd) | bit_of(td))));
    }
    if (!peer_set[sc].has(tc)) return false;
    const bool a = board_.eliminate(sc, bit_of(td));
    const bool b = board_.eliminate(tc, bit_of(sd));
    return a || b;
  }

  struct Item {
    int16_t cell;
    int8_t digit;
    bool on;
  };

  bool from(int sc, int sd) {
    ++epoch_;
    std::vector<Item>& queue = queue_;
    queue.clear();
    const int s = node(sc, sd);
    mark_[0][s] = epoch_;
    queue.push_back({static_cast<int16_t>(sc), static_cast<int8_t>(sd), false});
    for (size_t head = 0; head < queue.size(); ++head) {
      const Item it = queue[head];
      bool proved = false;
      bool done = false;
      auto reach = [&](int c, int d, bool on) {
        if (done || !node_allowed(c)) return;
        const int n = node(c, d);
        if (mark_[on ? 1 : 0][n] == epoch_) return;
        if (mark_[on ? 0 : 1][n] == epoch_) {
          proved = true;  // the same candidate both true and false: s cannot be false
          done = true;
          return;
        }
        mark_[on ? 1 : 0][n] = epoch_;
        if (on && eliminate_between(sc, sd, c, d)) {
          done = true;
          return;
        }
        queue.push_back({static_cast<int16_t>(c), static_cast<int8_t>(d), on});
      };
      if (it.on) {
        weak(it.cell, it.digit, [&](int c, int d) { reach(c, d, false); });
      } else {
        strong(it.cell, it.digit, [&](int c, int d) { reach(c, d, true); });
      }
      if (proved) {
        board_.place(sc, sd);
        return true;
      }
      if (done) return true;
    }
    return false;
  }

  CandidateBoard& board_;
  ChainKind kind_;
  std::array<CellSet, 9> with_;
  CellSet bivalue_;
  int epoch_ = 0;
  std::array<std::array<int, 729>, 2> mark_{};
  std::vector<Item> queue_;
};

// ---- Forcing chains ----

// Naked and hidden singles to a fixed point. False when the board runs into a contradiction.
bool propagate_singles(CandidateBoard& board) {
  const auto& cells = Units::cells();
  for (bool changed = true; changed;) {
    changed = false;
    for (int c = 0; c < 81; ++c) {
      if (board.value(c) != 0) continue;
      const uint16_t m = board.candidates(c);
      if (m == 0) return false;
      if (is_single(m)) {
        board.place(c, digit_of(m));
        changed = true;
      }
    }
    for (int u = 0; u < 27; ++u) {
      uint16_t once = 0;
      uint16_t twice = 0;
      uint16_t placed = 0;
      for (uint8_t c : cells[u]) {
        const uint16_t m = board.candidates(c);
        twice |= once & m;
        once |= m;
        if (board.value(c) != 0) {
          const uint16_t b = bit_of(board.value(c));
          if (placed & b) return false;
          placed |= b;
        }
      }
      if ((once | placed) != kAll || (once & placed) != 0) return false;
      for (uint16_t uniq = once & static_cast<uint16_t>(~twice); uniq != 0; uniq &= uniq - 1) {
        const uint16_t b = uniq & static_cast<uint16_t>(-uniq);
        for (uint8_t c : cells[u]) {
          if (board.candidates(c) & b) {
            board.place(c, digit_of(b));
            changed = true;
            break;
          }
        }
      }
    }
  }
  return board.consistent();
}

// Forcing chains followed with singles: a candidate whose assumption leads to a contradiction is removed;
// otherwise a digit that every candidate of a cell (or every place of a digit in a unit) forces is placed.
bool forcing_chain(CandidateBoard& board) {
  for (int c = 0; c < 81; ++c) {
    for (uint16_t m = board.candidates(c); m != 0; m &= m - 1) {
      const uint16_t b = m & static_cast<uint16_t>(-m);
      CandidateBoard trial = board;
      trial.place(c, digit_of(b));
      if (!propagate_singles(trial)) {
        board.eliminate(c, b);
        return true;
      }
    }
  }
  // Every branch is consistent now; look for a placement common to all branches of a cell or a unit.
  auto common = [&](const CandidateBoard* branches, int n) {
    for (int c = 0; c < 81; ++c) {
      if (board.value(c) != 0) continue;
      const int v = branches[0].value(c);
      if (v == 0) continue;
      bool all = true;
      for (int i = 1; i < n && all; ++i) all = branches[i].value(c) == v;
      if (all) {
        board.place(c, v);
        return true;
      }
    }
    return false;
  };
  CandidateBoard branches[3];
  for (int c = 0; c < 81; ++c) {
    const uint16_t cand = board.candidates(c);
    const int n = std::popcount(cand);
    if (n < 2 || n > 3) continue;
    int i = 0;
    for (uint16_t m = cand; m != 0; m &= m - 1, ++i) {
      branches[i] = board;
      branches[i].place(c, digit_of(m & static_cast<uint16_t>(-m)));
      propagate_singles(branches[i]);
    }
    if (common(branches, n)) return true;
  }
  const auto& cells = Units::cells();
  for (int u = 0; u < 27; ++u) {
    for (int d = 1; d <= 9; ++d) {
      const uint16_t pos = board.positions(u, d);
      const int n = std::popcount(pos);
      if (n < 2 || n > 3) continue;
      int i = 0;
      for (uint16_t m = pos; m != 0; m &= m - 1, ++i) {
        branches[i] = board;
        branches[i].place(cells[u][std::countr_zero(m)], d);
        propagate_singles(branches[i]);
      }
      if (common(branches, n)) return true;
    }
  }
  return false;
}

// Trial and error: the person guesses in the cell with the fewest candidates and, after backtracking,
// keeps the right digit.
bool trial(CandidateBoard& board, const Grid* solution) {
  if (solution == nullptr) return false;
  int best = -1;
  int best_n = 10;
  for (int c = 0; c < 81; ++c) {
    const int n = std::popcount(board.candidates(c));
    if (board.value(c) == 0 && n < best_n) {
      best = c;
      best_n = n;
    }
  }
  if (best < 0 || !board.has(best, (*solution)[best])) return false;
  board.place(best, (*solution)[best]);
  return true;
}

}  // namespace

int Grade::tier_steps(Difficulty tier) const {
  int n = 0;
  for (int t = 0; t < kTechniqueCount; ++t) {
    if (technique_tier(static_cast<Technique>(t)) == tier) n += counts[static_cast<size_t>(t)];
  }
  return n;
}

int Grade::steps() const {
  int n = 0;
  for (int c : counts) n += c;
  return n;
}

int Grade::score() const {
  int n = 0;
  for (int t = 0; t < kTechniqueCount; ++t)
    n += counts[static_cast<size_t>(t)] * technique_weight(static_cast<Technique>(t));
  return n;
}

bool Grader::apply(Technique t, CandidateBoard& board, const Grid* solution) {
  switch (t) {
    case Technique::HiddenSingle:
      return hidden_single(board);
    case Technique::NakedSingle:
      return naked_single(board);
    case Technique::LockedCandidates:
      return locked_candidates(board);
    case Technique::NakedPair:
      return naked_subset(board, 2);
    case Technique::HiddenPair:
      return hidden_subset(board, 2);
    case Technique::XWing:
      return fish(board, 2);
    case Technique::NakedTriple:
      return naked_subset(board, 3);
    case Technique::HiddenTriple:
      return hidden_subset(board, 3);
    case Technique::NakedQuad:
      return naked_subset(board, 4);
    case Technique::HiddenQuad:
      return hidden_subset(board, 4);
    case Technique::XYWing:
      return xy_wing(board);
    case Technique::XYZWing:
      return xyz_wing(board);
    case Technique::Swordfish:
      return fish(board, 3);
    case Technique::Jellyfish:
      return fish(board, 4);
    case Technique::SimpleColouring:
      return simple_colouring(board);
    case Technique::XChain:
      return ChainSearch(board, ChainKind::X).run();
    case Technique::XYChain:
      return ChainSearch(board, ChainKind::XY).run();
    case Technique::AlternatingChain:
      return ChainSearch(board, ChainKind::Alternating).run();
    case Technique::ForcingChain:
      return forcing_chain(board);
    case Technique::Trial:
      return trial(board, solution);
  }
  return false;
}

Technique Grader::last_of_tier(Difficulty tier) {
  Technique last = Technique::HiddenSingle;
  for (int t = 0; t < kTechniqueCount; ++t) {
    if (technique_tier(static_cast<Technique>(t)) <= tier) last = static_cast<Technique>(t);
  }
  return last;
}

Grade Grader::grade(const Grid& givens, Difficulty cap) {
  Options options;
  options.max = last_of_tier(cap);
  return grade(givens, options);
}

Grade Grader::grade(const Grid& givens, const Options& options) {
  Grade g;
  CandidateBoard board = CandidateBoard::from_givens(givens);
  if (!board.consistent()) return g;
  Grid found{};
  const Grid* solution = options.solution;
  while (!board.solved()) {
    int applied = -1;
    for (int t = 0; t <= static_cast<int>(options.max); ++t) {
      if (t == static_cast<int>(Technique::Trial) && solution == nullptr) {
        if (!Solver::solve(givens, found)) return g;
        solution = &found;
      }
      if (apply(static_cast<Technique>(t), board, solution)) {
        applied = t;
        break;
      }
    }
    if (applied < 0) {
      g.capped = options.max < Technique::Trial;
      return g;
    }
    const auto t = static_cast<Technique>(applied);
    ++g.counts[static_cast<size_t>(applied)];
    if (t > g.hardest) g.hardest = t;
    if (options.on_step) options.on_step(t, board);
    if (!board.consistent()) return g;  // only a puzzle without a solution gets here
  }
  g.solved = true;
  return g;
}

bool Grader::meets(const Grade& grade, Difficulty difficulty) {
  if (!grade.solved || grade.difficulty() != difficulty) return false;
  return grade.tier_steps(difficulty) >= difficulty_rule(difficulty).min_tier_steps;
}

}  // namespace levelgen
