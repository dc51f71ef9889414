// The seventeen colour slots of a theme, in the order of the Theme record.
#pragma once

namespace Marvolt::Sudoku::UI {

enum class ThemeColor {
  Dark = 0,
  Light = 1,
  Background = 2,
  Text = 3,
  TextNotes = 4,
  ActiveButton = 5,
  BasicButton = 6,
  Board = 7,
  BoardLines = 8,
  DefaultNumber = 9,
  RightNumber = 10,
  WrongNumber = 11,
  HintNumber = 12,
  BoxNormal = 13,
  BoxSelected = 14,
  BoxHighlight = 15,
  BoxWithWrongNumber = 16,
};

inline constexpr int c_themeColorCount = 17;

}  // namespace Marvolt::Sudoku::UI
