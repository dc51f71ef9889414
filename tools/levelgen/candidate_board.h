// The pencil-mark state a person works on: a value or a candidate mask (bit d-1 for digit d) per cell.
// Placing a digit removes it from the peers; techniques only ever remove candidates or place digits.
#pragma once

#include <array>
#include <cstdint>

#include "tools/levelgen/grid.h"

namespace levelgen {

class CandidateBoard {
 public:
  // Every cell open with all nine candidates.
  CandidateBoard();
  // The givens placed and their digits removed from the peers. A clash of givens shows as a board that
  // is not consistent().
  static CandidateBoard from_givens(const Grid& givens);

  int value(int cell) const { return value_[cell]; }
  uint16_t candidates(int cell) const { return cand_[cell]; }
  bool has(int cell, int digit) const { return ((cand_[cell] >> (digit - 1)) & 1U) != 0; }
  int unsolved() const { return unsolved_; }
  bool solved() const { return unsolved_ == 0; }

  // Puts `digit` in an open cell and removes it from the candidates of the peers.
  void place(int cell, int digit);
  // Removes the candidates in `mask` from an open cell; returns true when any was there.
  bool eliminate(int cell, uint16_t mask);
  // Replaces the candidates of an open cell (tests build technique patterns with it).
  void set_candidates(int cell, uint16_t mask) { cand_[cell] = mask; }

  // Cells of unit u holding candidate `digit`, as a 9-bit mask of positions within the unit.
  uint16_t positions(int unit, int digit) const;
  // True when no open cell has lost every candidate, no digit repeats in a unit and every digit not yet
  // placed in a unit still has a place there.
  bool consistent() const;
  // True when each placed value and each open cell's candidates allow `solution`.
  bool allows(const Grid& solution) const;
  Grid values() const;

 private:
  std::array<uint16_t, 81> cand_;
  std::array<uint8_t, 81> value_;
  int unsolved_;
};

}  // namespace levelgen
