// One colour theme: the record of its seventeen colours, and the reader of the themes the app ships
// (assets/themes/themes.json).
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/geometry.h"
#include "sudoku/ui/theme_color.h"

namespace Marvolt::Sudoku::UI {

class Theme {
 public:
  engine::Color darkColor;
  engine::Color lightColor;
  engine::Color bgColor;
  engine::Color textColor;
  engine::Color textNotesColor;
  engine::Color activeButtonColor;
  engine::Color basicButtonColor;
  engine::Color boardColor;
  engine::Color boardLinesColor;
  engine::Color defultNumColor;
  engine::Color rightNumColor;
  engine::Color wrongNumColor;
  engine::Color hintNumColor;
  engine::Color boxNormalColor;
  engine::Color boxSelectedColor;
  engine::Color boxHighlight;
  engine::Color boxWithWrongNum;

  // The field behind the slot; a value outside 0..16 throws NotImplementedException.
  engine::Color GetColor(ThemeColor color) const;
  engine::Color& Slot(ThemeColor color);

  // The field names in slot order, as the theme file spells them.
  static const std::array<std::string_view, c_themeColorCount>& SlotNames();
};

// A theme as the chooser lists it.
struct ThemeEntry {
  std::string name;    // "Paper"
  std::string phrase;  // the localized name's phrase, "theme_paper"
  Theme theme;
};

// Reads {"themes": [{"name", "phrase", and one "#RRGGBB" or "#RRGGBBAA" text per slot name}, ...]}.
// Throws FormatException naming the theme and the member for anything missing or malformed.
std::vector<ThemeEntry> ReadThemes(std::string_view json);
// The app's themes: Application::assetsPath() + "/themes/themes.json". Throws IOException when the
// file cannot be read, FormatException as ReadThemes. Main thread.
std::vector<ThemeEntry> LoadThemes();
std::string ThemesFilePath();

}  // namespace Marvolt::Sudoku::UI
