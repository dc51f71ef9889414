// The settings screen: ten on/off options kept in the player profile, the language chooser's entry, the
// tutorial replay and the close button. Opened from a game it pauses the game and closing resumes it;
// opened from the home screen closing refreshes the home tab. The options live in the in-memory profile
// and reach the profile file with its next save.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "core/ui/view.h"
#include "engine/core/event.h"
#include "engine/core/object.h"

namespace engine {
class Button;
class GameObject;
class Text;
class Toggle;
}  // namespace engine

namespace Marvolt::Sudoku::UI {

class Education;
class SettingLanguageView;

class SettingView : public Core::UI::View {
 public:
  // Scene values: the option toggles.
  engine::Weak<engine::Toggle> _isDifficultyToggle, _soundToggle, _vibrationToggle, _lockScreenToggle,
      _duplicateToggle, _identicalNumToggle, _rowAndColumnToggle, _autoToggle, _hideUsedNumberButtonsToggle,
      _autoCheckMistakesToggle;
  // The row of the lock-screen toggle; made visible at creation.
  engine::Weak<engine::GameObject> _lockScreenOption;
  engine::Weak<engine::Button> _educationButton;
  // The tutorial the button replays; without one the button is hidden.
  engine::Weak<Education> _education;
  // A sign-in panel that nothing on this screen drives.
  engine::Weak<engine::GameObject> _authPanel;
  engine::Weak<engine::Button> _authYesButton, _authCloseButton;
  // The row that opens the language chooser, the chooser itself, and the row's current-language text.
  engine::Weak<engine::Button> _languageButton;
  SettingLanguageView* _languageView = nullptr;
  engine::Weak<engine::Text> _languageName;

  // Whether the screen was last opened from a running game.
  bool isFromGame = false;

  // The game screen follows these two at once; the others are read when next needed.
  engine::Event<> OnIsAutoCheckMistakesChange;
  engine::Event<> OnIsHideUsedNumberButtonsChange;

  SettingView();

  // The header's settings button: fromGame is true when the header is in its in-game mode.
  void Show(bool fromGame);
  // Puts every toggle in the state of its profile field; a toggle that changes runs its handler.
  void Init() override;
  void OnClose() override;
  void OnEducation();
  void OnLanguage();
  // Re-reads the phrase texts and the current language's name.
  void UpdateTexts();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  using View::Show;

  void OnIsDifficulty(bool isOn);
  void OnSound(bool isOn);
  void OnVibration(bool isOn);
  void OnLockScreen(bool isOn);
  void OnDuplicate(bool isOn);
  void OnIdenticalNum(bool isOn);
  void OnRowAndColumn(bool isOn);
  void OnAuto(bool isOn);
  void OnHideUsedNumberButtons(bool isOn);
  void OnAutoCheckMistakes(bool isOn);
  void Click();

  // The toggle and its handler token, for detaching at destruction.
  std::vector<std::pair<engine::Weak<engine::Toggle>, engine::Event<bool>::Token>> handlers_;
  engine::Event<>::Token educationToken_ = 0;
  engine::Event<>::Token languageToken_ = 0;
  bool languageHooked_ = false;
};

}  // namespace Marvolt::Sudoku::UI
