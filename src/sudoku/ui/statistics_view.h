// The home screen's statistics tab: five difficulty tabs over one slide per difficulty.
#pragma once

#include <array>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "sudoku/profile/game_modes.h"

namespace engine {
class ScrollRect;
class Toggle;
}  // namespace engine

namespace Marvolt::Sudoku::UI {

class StatisticModeSlide;

class StatisticsView : public engine::Component {
 public:
  // Scene values.
  engine::Weak<engine::Toggle> _easyTab, _mediumTab, _hardTab, _expertTab, _zorvaTab;
  engine::Weak<engine::ScrollRect> _views;
  StatisticModeSlide *_easyStat = nullptr, *_mediumStat = nullptr, *_hardStat = nullptr,
                     *_expertStat = nullptr, *_zorvaStat = nullptr;

  // Refreshes the five slides; the first call opens the slide of the difficulty last played.
  void Init();
  // Nothing when isOn is false; otherwise only the slide of `type` is shown.
  void OnTab(bool isOn, Profile::GameModes type);

  void Awake() override;
  void OnDestroy() override;

 private:
  std::array<engine::Weak<engine::Toggle>*, 5> Tabs();
  std::array<StatisticModeSlide*, 5> Slides() const;

  std::array<engine::Event<bool>::Token, 5> tokens_{};
  bool isTabChosen_ = false;
};

}  // namespace Marvolt::Sudoku::UI
