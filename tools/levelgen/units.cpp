// Builds the geometry tables once; they are immutable afterwards.
#include "tools/levelgen/units.h"

namespace levelgen {
namespace {

// Derives the board's lookup tables from index arithmetic in one constexpr constructor, so they
// need no set-up call. The tables build on each other: cells gives unit_set, which with units_of
// gives peer_set, and scanning that gives peers. The accessors return references into the one
// constant object.
struct Tables {
  std::array<std::array<uint8_t, 9>, Units::kUnits> cells{};
  std::array<std::array<uint8_t, 3>, Units::kCells> units_of{};
  std::array<std::array<uint8_t, 20>, Units::kCells> peers{};
  std::array<CellSet, Units::kCells> peer_set{};
  std::array<CellSet, Units::kUnits> unit_set{};

  constexpr Tables() {
    for (int i = 0; i < 9; ++i) {
      for (int j = 0; j < 9; ++j) {
        cells[i][j] = static_cast<uint8_t>(i * 9 + j);      // row i
        cells[9 + i][j] = static_cast<uint8_t>(j * 9 + i);  // column i
        // For i = 4, j = 5 this is 27 + 3 + 9 + 2 = 41, row 4 and column 5, which Units::box maps
        // back to box 4.
        cells[18 + i][j] = static_cast<uint8_t>((i / 3) * 27 + (i % 3) * 3 + (j / 3) * 9 + j % 3);  // box i
      }
    }
    for (int u = 0; u < Units::kUnits; ++u) {
      for (int j = 0; j < 9; ++j) unit_set[u].add(cells[u][j]);
    }
    for (int c = 0; c < Units::kCells; ++c) {
      units_of[c] = {static_cast<uint8_t>(Units::row(c)), static_cast<uint8_t>(9 + Units::col(c)),
                     static_cast<uint8_t>(18 + Units::box(c))};
      CellSet s = unit_set[units_of[c][0]] | unit_set[units_of[c][1]] | unit_set[units_of[c][2]];
      // c lies in all three of its units, so it must be taken out here; 8 + 8 + 4 = 20 others
      // remain, just what peers[c] holds.
      s.remove(c);
      peer_set[c] = s;
      int n = 0;
      for (int p = 0; p < Units::kCells; ++p) {
        if (s.has(p)) peers[c][n++] = static_cast<uint8_t>(p);
      }
    }
  }
};

constexpr Tables kTables{};

}  // namespace

const std::array<std::array<uint8_t, 9>, Units::kUnits>& Units::cells() { return kTables.cells; }
const std::array<std::array<uint8_t, 3>, Units::kCells>& Units::units_of() { return kTables.units_of; }
const std::array<std::array<uint8_t, 20>, Units::kCells>& Units::peers() { return kTables.peers; }
const std::array<CellSet, Units::kCells>& Units::peer_set() { return kTables.peer_set; }
const std::array<CellSet, Units::kUnits>& Units::unit_set() { return kTables.unit_set; }

}  // namespace levelgen
