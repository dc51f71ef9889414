// A puzzle or a solution as 81 digits in cell order (0 = empty), and its 81-character text form.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace levelgen {

using Grid = std::array<uint8_t, 81>;

// Parses 81 characters: '1'..'9' a digit, '0' or '.' an empty cell. Whitespace is skipped. Returns nothing
// for any other character or a count other than 81.
std::optional<Grid> parse_grid(std::string_view text);

// The 81-character form with '.' for empty cells (or `empty` if given).
std::string format_grid(const Grid& grid, char empty = '.');

// Number of non-empty cells.
int count_givens(const Grid& grid);

// True when the givens are symmetric under 180-degree rotation (cell i given exactly when 80 - i is).
bool is_rotation_symmetric(const Grid& grid);

// True when `solution` is a complete valid sudoku (every unit holds 1..9 once).
bool is_valid_solution(const Grid& solution);

// True when every given of `puzzle` equals the digit of `solution` in the same cell.
bool agrees_with(const Grid& puzzle, const Grid& solution);

}  // namespace levelgen
