// The statistics tab.
#include "sudoku/ui/statistics_view.h"

#include <string>

#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/toggle.h"
#include "sudoku/game_manager.h"
#include "sudoku/ui/statistic_mode_slide.h"

namespace Marvolt::Sudoku::UI {

// Refreshes the difficulty slides and shows one at a time. Init fills the slides and, on its first
// call, opens one through OnTab, which the toggle handlers hooked in Awake also call. A GameModes
// value is used directly as the index into both Tabs and Slides, so the order of the two lists
// must stay matched to the enum.
std::array<engine::Weak<engine::Toggle>*, 5> StatisticsView::Tabs() {
  return {&_easyTab, &_mediumTab, &_hardTab, &_expertTab, &_zorvaTab};
}

std::array<StatisticModeSlide*, 5> StatisticsView::Slides() const {
  return {_easyStat, _mediumStat, _hardStat, _expertStat, _zorvaStat};
}

void StatisticsView::Init() {
  for (StatisticModeSlide* slide : Slides()) {
    if (slide) slide->Init();
  }
  if (isTabChosen_) return;
  isTabChosen_ = true;
  const auto mode = GameManager::Player().ModeRegular;
  const auto index = static_cast<std::size_t>(mode);
  // The flag is already set here, so a mode outside 0..4 leaves the tabs as they are and later
  // calls do not try again.
  if (index >= 5) return;
  // Set silently so that the slide is opened once, by the direct call below, and not also by the
  // handler.
  if (auto* tab = Tabs()[index]->Get()) tab->SetIsOnWithoutNotify(true);
  OnTab(true, mode);
}

void StatisticsView::OnTab(bool isOn, Profile::GameModes type) {
  if (!isOn) return;
  const auto slides = Slides();
  const auto tabs = Tabs();
  for (std::size_t i = 0; i < slides.size(); ++i) {
    const bool active = i == static_cast<std::size_t>(type);
    if (slides[i]) slides[i]->gameObject()->SetActive(active);
    // Silent as well, since a notifying change would call back into OnTab from inside this loop.
    if (auto* tab = tabs[i]->Get()) tab->SetIsOnWithoutNotify(active);
  }
  // A new slide starts at its top.
  if (auto* views = _views.Get()) views->SetVerticalNormalizedPosition(1);
  engine::Debug::Log("Statistics show: " + Profile::ToString(type));
}

void StatisticsView::Awake() {
  const auto tabs = Tabs();
  for (std::size_t i = 0; i < tabs.size(); ++i) {
    if (auto* tab = tabs[i]->Get()) {
      const auto mode = static_cast<Profile::GameModes>(i);
      tokens_[i] = tab->onValueChanged.Add([this, mode](bool on) { OnTab(on, mode); });
    }
  }
}

void StatisticsView::OnDestroy() {
  const auto tabs = Tabs();
  for (std::size_t i = 0; i < tabs.size(); ++i) {
    if (auto* tab = tabs[i]->Get(); tab && tokens_[i]) tab->onValueChanged.Remove(tokens_[i]);
  }
}

}  // namespace Marvolt::Sudoku::UI
