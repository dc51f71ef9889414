// The game screen's top bar: which buttons it shows in a game and on the home screen, their actions,
// and the rank badge with the promotion to new ranks.
#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "sudoku/profile/game_modes.h"
#include "sudoku/profile/ranks.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

namespace Marvolt::Sudoku::UI {

class SettingView;

class Header : public engine::Component {
 public:
  enum class Modes { Default = 0, InGame = 1 };

  // Scene values.
  engine::Weak<engine::Button> _rankObject, _returnButton, _solveButton, _pauseButton, _ratingButton,
      _fameHallButton, _settingButton, _skinButton;
  engine::Weak<engine::Text> _rankLabel;
  // The settings screen the settings button opens.
  engine::Weak<SettingView> _settingView;
  // The difficulty title in the middle, shown only in a game.
  engine::Weak<engine::GameObject> _inGameTitle;
  Modes _mode = Modes::Default;

  Modes Mode() const { return _mode; }
  void SetMode(Modes mode);

  void OnReturn();
  void OnSetting();
  void OnPause();
  void OnSkin();
  void OnSolve();
  void OnFameHall();
  void OnRank();
  void OnRating();

  void UpdateRankLabel();
  void RankUpdate();
  void RankCheck(Profile::Ranks rank, Profile::GameModes mode, int modeWins, int pts);

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void SetInGame() { SetMode(Modes::InGame); }
  bool boardHooked_ = false;
};

}  // namespace Marvolt::Sudoku::UI
