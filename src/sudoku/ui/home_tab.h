// The home tab: continue the saved regular game, start a new one, and the harder-puzzles switch.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/text/date_time.h"

namespace engine {
class Button;
class Text;
class Toggle;
}  // namespace engine

namespace Marvolt::Sudoku::Puzzle {
class PuzzleController;
}

namespace Marvolt::Sudoku::UI {

class HomeTab : public engine::Component {
 public:
  // Scene values.
  engine::Weak<engine::Button> _continueButton, _newGameButton;
  // The second line of the continue button: the saved game's difficulty and time.
  engine::Weak<engine::Text> _continueDetails;
  engine::Weak<engine::Toggle> _difficultySwitchToggle;
  // The daily challenge: today's date and the button's title.
  engine::Weak<engine::Button> _dailyTaskButton;
  engine::Weak<engine::Text> _dailyTaskLabel, _dailyTaskPlayButtonTitle;
  std::string _phraseDone = "home_daily_done";
  std::string _phraseContinue = "home_daily_continue";
  std::string _phrasePlay = "home_daily_play";
  // The current picture-puzzle event's block.
  Puzzle::PuzzleController* _puzzleController = nullptr;

  // The day the daily button refers to: today, at midnight.
  engine::DateTime taskDtNext;
  bool IsDailyTaskDone() const;

  void Init();
  void InitDaily();
  void OnDailyTask();
  void OnContinue();
  void OnNewGame();
  void OnDifficultySwitch(bool isOn) { OnDifficulty(isOn); }
  void OnDifficulty(bool isDiff);
  void OnIsDifficulty(bool value);

  void Awake() override;
  void OnDestroy() override;

 private:
  engine::Event<bool>::Token switchToken_ = 0;
};

}  // namespace Marvolt::Sudoku::UI
