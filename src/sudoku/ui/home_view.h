// The home screen: a container of three tabs (home, calendar, statistics) with its tab bar. Opening it
// pauses the game.
#pragma once

#include <array>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"

namespace engine {
class Culture;
class GameObject;
class Toggle;
}  // namespace engine

namespace Marvolt::Sudoku::Tasks {
class TaskCalendarView;
}

namespace Marvolt::Sudoku::UI {

class HomeTab;
class StatisticsView;

class HomeView : public engine::Component {
 public:
  enum class Tabs { Home = 0, Calendar = 1, Stat = 2 };

  // Scene values: the tab toggles and the tab contents, in Tabs order.
  std::array<engine::Weak<engine::Toggle>, 3> _toggles;
  std::array<engine::Weak<engine::GameObject>, 3> _contents;
  HomeTab* _home = nullptr;
  Tasks::TaskCalendarView* _taskCalendar = nullptr;

  // The formatting culture of the interface language: its first culture code with a region ("de-DE"),
  // "en-US" (after an error) for a language without one. Read again after a language change.
  static engine::Culture Culture();
  StatisticsView* _stat = nullptr;

  void Show(Tabs tab);
  void OnTab(bool isOn, Tabs tab);
  Tabs CurrentTab() const { return current_; }

  bool IsShow() const;
  void SetIsShow(bool value);
  void OnClose() { SetIsShow(false); }

  void Awake() override;
  void OnDestroy() override;

 private:
  Tabs current_ = Tabs::Home;
  std::array<engine::Event<bool>::Token, 3> tokens_{};
};

}  // namespace Marvolt::Sudoku::UI
