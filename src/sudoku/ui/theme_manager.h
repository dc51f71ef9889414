// The theme service and its chooser screen: keeps the chosen theme in the preference store, paints the
// registered widgets with it and announces every change; the chooser's toggles pick the theme.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "sudoku/ui/theme.h"

namespace engine {
class Button;
class CanvasGroup;
class Graphic;
class Toggle;
}  // namespace engine

namespace Marvolt::Sudoku::UI {

class ThemeManager : public engine::Component {
 public:
  // Preference-store key of the chosen theme's index (an integer, default 0).
  static constexpr const char* c_selectedThemeKey = "SelectedTheme";

  // The manager of this run; set at construction.
  static ThemeManager* intance;

  ThemeManager();
  ~ThemeManager() override;

  // Raised with the new current theme after every repaint. Holds one empty handler from construction.
  engine::Event<const Theme&> OnThemeChanged;

  // Widgets painted by UpdateTheme, set in the scene; other screens may add theirs before calling it.
  // Entries whose widget is gone are skipped.
  std::vector<engine::Weak<engine::Graphic>> lightColorElements;
  std::vector<engine::Weak<engine::Graphic>> DarkColorElements;
  std::vector<engine::Weak<engine::Graphic>> BackgroundElements;
  std::vector<engine::Weak<engine::Graphic>> BoardElements;
  std::vector<engine::Weak<engine::Graphic>> BasicButtons;
  std::vector<engine::Weak<engine::Graphic>> ContrastElements;
  std::vector<engine::Weak<engine::Graphic>> TextElements;
  std::vector<engine::Weak<engine::Graphic>> TextNotes;
  engine::Weak<engine::Graphic> _boardContainer;

  // One toggle per theme, in theme order (in one toggle group, so that exactly one is on), and the themes.
  std::vector<engine::Weak<engine::Toggle>> themeToggles;
  std::vector<Theme> themes;
  engine::Weak<engine::Button> _closeButton;
  // The chooser's visibility; when unset, the canvas group on this object.
  engine::Weak<engine::CanvasGroup> _canvasGroup;

  // Links to the game screen, set by the scene: whether the home view is up, and the game's pause and
  // resume. Unset links count as "not on the home view" and "nothing to pause".
  std::function<bool()> isHomeActive;
  std::function<void()> pauseGame;
  std::function<void()> resumeGame;

  // themes[SelectedToggle()]. Throws InvalidOperationException when there are no themes.
  const Theme& CurrentTheme() const;
  // The index of the first toggle that is on (0 when none is), limited to the theme indexes.
  int SelectedToggle() const;

  // Paints every list with the current theme, raises OnThemeChanged and logs "THEME UPDATED!".
  void UpdateTheme();

  // Opens the chooser (the header's theme button): shown, blocking input, click cue, and the game
  // paused unless the home view is up.
  void Show();
  // Closes the chooser: hidden, input passing, click cue, and the game resumed unless the home view is up.
  void OnClose();
  bool IsShown() const;

  void Awake() override;
  // Colours each toggle with its theme's light colour, hooks the toggles, turns on the stored theme's
  // toggle and paints.
  void Start() override;
  void OnDestroy() override;

 private:
  void SetUpToggle();
  void OnToggle(int index, bool isOn);
  engine::CanvasGroup* Group();
  bool IsHomeActive() const { return isHomeActive && isHomeActive(); }
  static void PlayClick();

  struct Hook {
    engine::Weak<engine::Toggle> toggle;
    engine::Event<bool>::Token token;
  };
  std::vector<Hook> toggleHooks_;
  engine::Event<>::Token closeToken_ = 0;
};

}  // namespace Marvolt::Sudoku::UI
