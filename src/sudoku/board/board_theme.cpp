// Theme lookup for the board.
#include "sudoku/board/board_theme.h"

#include "sudoku/ui/theme_manager.h"

namespace Marvolt::Sudoku::Board {

// Chooses the board's colours. BoardTheme looks the theme up anew on each call, so callers get the
// current one after a switch, and otherwise returns the FallbackTheme object, which is filled once
// on first use and lives for the rest of the run.
const UI::Theme& FallbackTheme() {
  static const UI::Theme theme = [] {
    UI::Theme t;
    auto c = [](const char* hex) { return engine::Color::FromHex(hex); };
    t.darkColor = c("#1F2A44");
    t.lightColor = c("#FFFFFF");
    t.bgColor = c("#F4F6FA");
    t.textColor = c("#1F2A44");
    t.textNotesColor = c("#4F5C78");
    t.activeButtonColor = c("#2F6BEA");
    t.basicButtonColor = c("#E6EBF5");
    t.boardColor = c("#34405E");
    t.boardLinesColor = c("#C9D2E3");
    t.defultNumColor = c("#1F2A44");
    t.rightNumColor = c("#1F4FBF");
    t.wrongNumColor = c("#B8261F");
    t.hintNumColor = c("#4F5C78");
    t.boxNormalColor = c("#FFFFFF");
    t.boxSelectedColor = c("#D3E2FF");
    t.boxHighlight = c("#EAF0FB");
    t.boxWithWrongNum = c("#FCE4E2");
    return t;
  }();
  return theme;
}

const UI::Theme& BoardTheme() {
  auto* manager = UI::ThemeManager::intance;
  // The empty check keeps CurrentTheme from choosing out of an empty list.
  if (manager && !manager->themes.empty()) return manager->CurrentTheme();
  return FallbackTheme();
}

}  // namespace Marvolt::Sudoku::Board
