// The fixed geometry of the 9x9 board: rows, columns, boxes, peers and the 180-degree partner of a cell.
// Cell index = row * 9 + column; box of a cell = (row / 3) * 3 + column / 3.
#pragma once

#include <array>
#include <cstdint>

#include "tools/levelgen/cell_set.h"

namespace levelgen {

struct Units {
  static constexpr int kCells = 81;
  // Units 0..8 are rows, 9..17 columns, 18..26 boxes.
  static constexpr int kUnits = 27;

  static constexpr int row(int cell) { return cell / 9; }
  static constexpr int col(int cell) { return cell % 9; }
  static constexpr int box(int cell) { return (cell / 27) * 3 + (cell % 9) / 3; }
  static constexpr int partner(int cell) { return 80 - cell; }  // the cell under 180-degree rotation

  // The nine cells of unit u, in ascending order.
  static const std::array<std::array<uint8_t, 9>, kUnits>& cells();
  // The three units (row, column, box) of a cell.
  static const std::array<std::array<uint8_t, 3>, kCells>& units_of();
  // The twenty peers of a cell, in ascending order.
  static const std::array<std::array<uint8_t, 20>, kCells>& peers();
  // The peers of a cell as a set (the cell itself excluded).
  static const std::array<CellSet, kCells>& peer_set();
  // The cells of a unit as a set.
  static const std::array<CellSet, kUnits>& unit_set();
};

}  // namespace levelgen
