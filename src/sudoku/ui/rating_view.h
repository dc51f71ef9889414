// The rating screen: opens the leaderboard service's board overall or for one difficulty. Opened from a
// game it pauses the game, and closing resumes it.
#pragma once

#include <array>

#include "core/ui/view.h"
#include "engine/core/event.h"
#include "sudoku/profile/game_modes.h"

namespace Marvolt::Sudoku::UI {

class RatingModeButton;

class RatingView : public Core::UI::View {
 public:
  // Scene values.
  RatingModeButton *_overallButton = nullptr, *_easyButton = nullptr, *_mediumButton = nullptr,
                   *_hardButton = nullptr, *_expertButton = nullptr, *_zorvaButton = nullptr;
  bool _isWithPause = true;

  // Fields of the players' boards on the service.
  static constexpr const char* c_scoreField = "score";
  static constexpr int c_entries = 10;

  void ShowWindow(bool isWithPause);
  // Initialises the six buttons; called when the screen shows.
  void Init() override;
  void OnClose() override;
  void OnSelect();

  void OnOverall();
  void OnEasy() { ShowDifficultyLeaderboard(Profile::GameModes::Easy); }
  void OnMedium() { ShowDifficultyLeaderboard(Profile::GameModes::Medium); }
  void OnHard() { ShowDifficultyLeaderboard(Profile::GameModes::Hard); }
  void OnExpert() { ShowDifficultyLeaderboard(Profile::GameModes::Expert); }
  void OnZorva() { ShowDifficultyLeaderboard(Profile::GameModes::Zorva); }
  void ShowDifficultyLeaderboard(Profile::GameModes mode);

  void Start() override;
  void OnDestroy() override;

 private:
  std::array<RatingModeButton*, 6> Buttons() const;
  static void OpenBoard(const std::string& field);

  std::array<engine::Event<>::Token, 6> tokens_{};
};

}  // namespace Marvolt::Sudoku::UI
