// The game screen's controller: the info labels and the clock, the four action buttons, pause and
// resume, and the localized names of difficulties and ranks the other screens show.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "core/ui/ui_core.h"
#include "engine/core/object.h"
#include "sudoku/profile/game_modes.h"
#include "sudoku/profile/ranks.h"

namespace engine {
class AudioClip;
class Button;
class Text;
}  // namespace engine

namespace Marvolt::Sudoku::Data {
class DataGame;
}
namespace Marvolt::Sudoku::Board {
class SudokuManager;
}

namespace Marvolt::Sudoku::UI {

class Header;
class HomeView;
class LevelCompleteView;
class LoseView;
class NewGameView;
class NextModeView;
class PauseGameView;
class RankGotView;
class RanksView;
class RatingView;
class ThemeManager;

class MainUI : public Core::UI::UICore {
 public:
  static MainUI* instance;

  MainUI();
  ~MainUI() override;

  // Scene values.
  Board::SudokuManager* _sudokuManager = nullptr;
  Header* _header = nullptr;
  engine::Weak<engine::Text> _timeLabel, _modeLabel, _errorsLabel, _ptsLabel;
  std::string _errorsPhrase = "game_errors";
  std::string _ptsPhrase = "game_score";
  std::array<std::string, 5> _modes = {"mode_easy", "mode_medium", "mode_hard", "mode_expert", "mode_zorva"};
  std::array<std::string, 5> _modesPlural = {"mode_easy_plural", "mode_medium_plural", "mode_hard_plural",
                                             "mode_expert_plural", "mode_zorva_plural"};
  std::array<std::string, 8> _ranks = {"rank_beginner", "rank_advanced", "rank_experienced",
                                       "rank_professional", "rank_expert", "rank_master",
                                       "rank_grandmaster", "rank_zorva"};
  engine::Weak<engine::Button> _undoButton, _eraseButton, _pencilButton, _hintButton;
  HomeView* _homeView = nullptr;
  PauseGameView* _pauseView = nullptr;
  ThemeManager* _themeView = nullptr;
  NewGameView* _newGameView = nullptr;
  LoseView* _loseView = nullptr;
  LevelCompleteView* _levelCompleteView = nullptr;
  NextModeView* _nextModeView = nullptr;
  RatingView* _rating = nullptr;
  RanksView* _ranksView = nullptr;
  RankGotView* _rankGotView = nullptr;
  std::shared_ptr<engine::AudioClip> _audio_Undo;
  std::shared_ptr<engine::AudioClip> _audio_Erase;
  // Seconds since start of the next clock tick.
  double _timeCheck = 0;

  // The label texts; `word` is the translated prefix, empty when it has no translation.
  static std::string TimeText(const Data::DataGame* game);
  static std::string ErrorsText(const std::string& word, const Data::DataGame* game);
  static std::string ScoreText(const std::string& word, bool isAutoCheckMistakes, const Data::DataGame* game);

  void OnAction_Undo();
  void OnAction_Erase();
  void OnAction_Pencil();
  void OnAction_Hint();
  void PlaySound(const std::shared_ptr<engine::AudioClip>& clip);

  void UpdateTimeUI();
  void UpdateModeUI();
  void UpdateErrors();
  void UpdatePts();
  void UpdateLabels();
  void PtsAdd(int pts);
  void Setting_OnIsAutoCheckMistakesChange();

  void PauseGame();
  void ResumeGame();
  void ReturnToPuzzle();

  // Throws std::invalid_argument "Unknown {0} mode" for a value outside the enumeration.
  std::string ModeLocalized(Profile::GameModes mode, bool isPlural) const;
  std::string ModeLocalizedCurr(bool isPlural) const;
  // Empty for an unknown rank.
  std::string RankLocalized(Profile::Ranks rank) const;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void Subscribe();
  void Unsubscribe();
  bool subscribed_ = false;
};

}  // namespace Marvolt::Sudoku::UI
