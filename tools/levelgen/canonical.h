// When two puzzles are alike: the same givens after relabelling the digits, also after turning or
// mirroring the board (the eight symmetries of the square, which keep the 180-degree symmetry).
#pragma once

#include <string>

#include "tools/levelgen/grid.h"

namespace levelgen {

// The smallest 81-character form over the eight board symmetries, each with its digits renamed 1, 2, 3, ...
// in order of first appearance. Two puzzles are alike exactly when their keys are equal.
std::string canonical_key(const Grid& givens);

// The same puzzle with its digits renamed in order of first appearance only (no board symmetry).
Grid relabel_digits(const Grid& givens);

}  // namespace levelgen
