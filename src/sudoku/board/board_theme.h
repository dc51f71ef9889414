// The colours the board draws with: the theme manager's current theme, or the light theme when no
// manager (or no theme) exists yet, so the board is usable before the theme screen is built.
#pragma once

#include "sudoku/ui/theme.h"

namespace Marvolt::Sudoku::Board {

const UI::Theme& BoardTheme();
// The light theme's colours, as shipped.
const UI::Theme& FallbackTheme();

}  // namespace Marvolt::Sudoku::Board
