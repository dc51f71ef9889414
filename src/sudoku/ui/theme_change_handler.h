// Keeps a few graphics in one colour of the current theme; waits for the theme manager when it is
// enabled before the manager exists.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "sudoku/ui/theme_color.h"

namespace engine {
class Graphic;
}

namespace Marvolt::Sudoku::UI {

class Theme;
class ThemeManager;

class ThemeChangeHandler : public engine::Component {
 public:
  // Scene values.
  ThemeColor _targetColor = ThemeColor::Text;
  std::vector<engine::Weak<engine::Graphic>> _targetGraphics;

  // Sets every target graphic to the theme's colour of _targetColor.
  void ChangeTheme(const Theme& theme);

  // Follows the manager's theme from now on (after waiting for the manager, checking once per frame).
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Follow(ThemeManager& manager);
  engine::Routine WaitForManager();

  engine::Weak<ThemeManager> followed_;
};

}  // namespace Marvolt::Sudoku::UI
