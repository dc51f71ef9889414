// Canonical form for duplicate detection.
#include "tools/levelgen/canonical.h"

namespace levelgen {

// Reduces a puzzle to a comparable key by renaming its digits under each board symmetry. New names
// are handed out in reading order, so 7, 0, 3, 7 becomes 1, 0, 2, 1.
Grid relabel_digits(const Grid& givens) {
  uint8_t map[10] = {};
  uint8_t next = 1;
  Grid out{};
  for (int i = 0; i < 81; ++i) {
    const uint8_t v = givens[i];
    if (v == 0) continue;
    if (map[v] == 0) map[v] = next++;
    out[i] = map[v];
  }
  return out;
}

std::string canonical_key(const Grid& givens) {
  std::string best;
  for (int t = 0; t < 8; ++t) {
    Grid g{};
    for (int r = 0; r < 9; ++r) {
      for (int c = 0; c < 9; ++c) {
        int rr = r;
        int cc = c;
        if (t & 1) cc = 8 - cc;        // mirror
        if (t & 2) rr = 8 - rr;        // flip
        if (t & 4) std::swap(rr, cc);  // transpose
        g[r * 9 + c] = givens[rr * 9 + cc];
      }
    }
    // Renaming must follow the board move, since first appearance depends on the reading order.
    std::string s = format_grid(relabel_digits(g), '0');
    if (best.empty() || s < best) best = std::move(s);
  }
  return best;
}

}  // namespace levelgen
