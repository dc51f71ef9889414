// Text form and simple checks of a Grid.
#include "tools/levelgen/grid.h"

#include "tools/levelgen/units.h"

namespace levelgen {

// Whitespace is skipped before the count test, so a newline after the 81st cell passes, while an
// 82nd symbol fails before it can be written past the array.
std::optional<Grid> parse_grid(std::string_view text) {
  Grid g{};
  size_t n = 0;
  for (char ch : text) {
    if (ch == ' ' || ch == '\n' || ch == '\r' || ch == '\t') continue;
    if (n == 81) return std::nullopt;
    if (ch >= '1' && ch <= '9') {
      g[n++] = static_cast<uint8_t>(ch - '0');
    } else if (ch == '0' || ch == '.') {
      g[n++] = 0;
    } else {
      return std::nullopt;
    }
  }
  if (n != 81) return std::nullopt;
  return g;
}

std::string format_grid(const Grid& grid, char empty) {
  std::string s(81, empty);
  for (int i = 0; i < 81; ++i) {
    if (grid[i] != 0) s[i] = static_cast<char>('0' + grid[i]);
  }
  return s;
}

int count_givens(const Grid& grid) {
  int n = 0;
  for (uint8_t v : grid) n += v != 0 ? 1 : 0;
  return n;
}

// Compares only filled against empty, not the digits themselves; the centre cell 40 is its own
// partner.
bool is_rotation_symmetric(const Grid& grid) {
  for (int i = 0; i < 81; ++i) {
    if ((grid[i] != 0) != (grid[Units::partner(i)] != 0)) return false;
  }
  return true;
}

bool is_valid_solution(const Grid& solution) {
  for (const auto& unit : Units::cells()) {
    unsigned seen = 0;
    for (uint8_t c : unit) {
      const uint8_t v = solution[c];
      if (v < 1 || v > 9) return false;
      seen |= 1U << v;
    }
    // Bits 1 to 9 together make 0x3FE. A repeated digit sets its bit again and leaves another bit
    // clear, so nine cells pass only with nine different digits.
    if (seen != 0x3FEU) return false;
  }
  return true;
}

// Empty cells are skipped, so an empty puzzle agrees with any solution.
bool agrees_with(const Grid& puzzle, const Grid& solution) {
  for (int i = 0; i < 81; ++i) {
    if (puzzle[i] != 0 && puzzle[i] != solution[i]) return false;
  }
  return true;
}

}  // namespace levelgen
