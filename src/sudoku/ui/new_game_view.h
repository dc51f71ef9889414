// The difficulty chooser: five difficulty buttons that unlock one after another, and a restart of the
// current game.
#pragma once

#include <array>

#include "core/ui/view.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "sudoku/profile/game_modes.h"

namespace engine {
class Button;
}

namespace Marvolt::Sudoku::UI {

class NewGameModeButton;

class NewGameView : public Core::UI::View {
 public:
  // Scene values: the restart button and one button per difficulty, in GameModes order.
  engine::Weak<engine::Button> _restartButton;
  std::array<NewGameModeButton*, 5> _modeButtons{};
  bool _isWithPause = true;

  // Raised when a difficulty or restart was chosen.
  engine::Event<> OnModeSelected;

  void ShowWindow(bool isWithPause);
  void OnClose() override;
  void OnSelect();
  void OnMode(Profile::GameModes mode);
  void OnRestart();

  void Awake() override;
};

}  // namespace Marvolt::Sudoku::UI
