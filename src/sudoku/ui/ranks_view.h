// The ranks screen: the player's rank and points, the progress toward the next rank in points and in
// wins at the difficulty it asks for, and the ladder of the eight ranks.
#pragma once

#include <array>
#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "sudoku/profile/game_modes.h"
#include "sudoku/profile/rank_config.h"
#include "sudoku/profile/ranks.h"

namespace engine {
class Button;
class CanvasGroup;
class Slider;
class Text;
}  // namespace engine

namespace Marvolt::Sudoku::UI {

class RankItem;

class RanksView : public engine::Component {
 public:
  // Scene values.
  engine::Weak<engine::Text> _userRank, _userScore;
  engine::Weak<engine::Slider> _nextRank_Slider;
  engine::Weak<engine::Text> _nextRank_Min, _nextRank_Max, _nextRank_Percent;
  // Sentence labels; their texts are the templates of these phrases, read in the current language.
  engine::Weak<engine::Text> _scoreToNextRank, _winLevelsToNextRank;
  std::string _scoreToNextRankPhrase = "ranks_score_to_next";
  std::string _winLevelsToNextRankPhrase = "ranks_wins_to_next";
  engine::Weak<engine::Text> _nextMode_ModelLabel;
  engine::Weak<engine::Slider> _nextMode_Slider;
  engine::Weak<engine::Text> _nextMode_Max, _nextMode_Percent;
  RankItem *_rankBeginner = nullptr, *_rankAdvanced = nullptr, *_rankExperienced = nullptr,
           *_rankProfessional = nullptr, *_rankExpert = nullptr, *_rankMaster = nullptr,
           *_rankGrandMaster = nullptr, *_rankZorva = nullptr;
  engine::Weak<engine::Button> _closeButton;
  engine::Weak<engine::CanvasGroup> _canvasGroup;

  // The rank table's row of a rank; a rank outside the table gives a row without conditions.
  static Profile::RankConfig RankConfigOf(Profile::Ranks rank);
  // The plural difficulty name in the current language, lower-cased by its rules.
  static std::string ModeNameInSentence(Profile::GameModes mode);
  // "{0:N2}%" of a bar value.
  static std::string PercentText(float barValue);

  // Fills and shows the screen with the click cue.
  void Show();
  void OnClose();
  bool IsShown() const;

  void Awake() override;
  void OnDestroy() override;

 private:
  void Fill();
  void OnLanguageChanged();
  std::array<RankItem*, 8> Rows() const;

  bool languageHooked_ = false;
};

}  // namespace Marvolt::Sudoku::UI
