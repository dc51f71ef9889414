// The statistics of one difficulty, with the reset that clears them (unlocked difficulties, level
// progress and the rank stay).
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "sudoku/profile/game_modes.h"

namespace engine {
class Button;
}

namespace Marvolt::Sudoku::Profile {
class Mode;
}

namespace Marvolt::Sudoku::UI {

class StatisticParameter;

class StatisticModeSlide : public engine::Component {
 public:
  // Scene values.
  Profile::GameModes _mode = Profile::GameModes::Easy;
  StatisticParameter *_ptsTotal = nullptr, *_gamesStarted = nullptr, *_gamesWins = nullptr,
                     *_winRatio = nullptr, *_winsWoErrors = nullptr, *_timeBest = nullptr,
                     *_timeAvg = nullptr, *_ptsBest = nullptr, *_ptsAvg = nullptr,
                     *_winsSeriesCurr = nullptr, *_winsSeriesBest = nullptr;
  engine::Weak<engine::Button> _resetButton;

  // The texts the slide shows for a record.
  static std::string WinRatioText(const Profile::Mode& mode);
  static std::string TimeAvgText(const Profile::Mode& mode);
  static std::string PtsAvgText(const Profile::Mode& mode);

  // Fills the eleven values from the profile's record of _mode.
  void Init();
  // Clears the record's statistics at once, saves the profile and shows the cleared values.
  void OnReset();

  void Awake() override;
  void OnDestroy() override;

 private:
  engine::Event<>::Token resetToken_ = 0;
};

}  // namespace Marvolt::Sudoku::UI
