// Candidate bookkeeping for the grader.
#include "tools/levelgen/candidate_board.h"

#include "tools/levelgen/units.h"

namespace levelgen {

// Keeps the values, candidate masks and open-cell count in step as digits are placed. place
// updates all three while eliminate only narrows a mask, so a contradiction is not stopped there
// but left for consistent to find.
CandidateBoard::CandidateBoard() : unsolved_(81) {
  cand_.fill(0x1FF);
  value_.fill(0);
}

CandidateBoard CandidateBoard::from_givens(const Grid& givens) {
  CandidateBoard b;
  for (int c = 0; c < 81; ++c) {
    // Anything outside 1 to 9 leaves the cell open.
    if (givens[c] >= 1 && givens[c] <= 9) b.place(c, givens[c]);
  }
  return b;
}

void CandidateBoard::place(int cell, int digit) {
  const uint16_t bit = static_cast<uint16_t>(1U << (digit - 1));
  // Counting down only for an open cell keeps the total right if a cell is placed twice.
  if (value_[cell] == 0) --unsolved_;
  value_[cell] = static_cast<uint8_t>(digit);
  // The empty mask keeps a filled cell out of the result of positions.
  cand_[cell] = 0;
  for (uint8_t p : Units::peers()[cell]) cand_[p] &= static_cast<uint16_t>(~bit);
}

bool CandidateBoard::eliminate(int cell, uint16_t mask) {
  if ((cand_[cell] & mask) == 0) return false;
  cand_[cell] &= static_cast<uint16_t>(~mask);
  return true;
}

uint16_t CandidateBoard::positions(int unit, int digit) const {
  const uint16_t bit = static_cast<uint16_t>(1U << (digit - 1));
  uint16_t m = 0;
  const auto& cells = Units::cells()[unit];
  for (int i = 0; i < 9; ++i) {
    // A digit possible at indices 0 and 4 of the unit gives 0x11.
    if (cand_[cells[i]] & bit) m |= static_cast<uint16_t>(1U << i);
  }
  return m;
}

bool CandidateBoard::consistent() const {
  for (int c = 0; c < 81; ++c) {
    if (value_[c] == 0 && cand_[c] == 0) return false;
  }
  for (const auto& unit : Units::cells()) {
    uint16_t placed = 0;
    uint16_t open = 0;
    for (uint8_t c : unit) {
      if (value_[c] != 0) {
        const uint16_t bit = static_cast<uint16_t>(1U << (value_[c] - 1));
        if (placed & bit) return false;
        placed |= bit;
      } else {
        open |= cand_[c];
      }
    }
    // A digit neither placed nor a candidate anywhere in the unit has no cell left.
    if ((placed | open) != 0x1FF) return false;
  }
  return true;
}

bool CandidateBoard::allows(const Grid& solution) const {
  for (int c = 0; c < 81; ++c) {
    if (value_[c] != 0 ? value_[c] != solution[c] : !has(c, solution[c])) return false;
  }
  return true;
}

Grid CandidateBoard::values() const {
  Grid g{};
  for (int c = 0; c < 81; ++c) g[c] = value_[c];
  return g;
}

}  // namespace levelgen
