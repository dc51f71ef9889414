// The hall of fame: a dialog of two tabs, the month cups by year (newest year first) and one award per
// completed picture puzzle.
#pragma once

#include <map>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"

namespace engine {
class Button;
class CanvasGroup;
class GameObject;
class ScrollRect;
class Toggle;
}  // namespace engine

namespace Marvolt::Core::Backend {
class OfflineMsg;
}

namespace Marvolt::Sudoku::Tasks {

class Cup;
class CupsYear;
class TaskCalendarView;

class FameHall : public engine::Component {
 public:
  static FameHall* instance;

  // Scene values.
  engine::Weak<engine::Toggle> _cupsToggle, _awardsToggle;
  engine::Weak<engine::ScrollRect> _cups, _awards;
  engine::Weak<engine::GameObject> _cupsYearPlacement;
  // Builds one year block (a CupsYear with twelve Cup children) under the placement.
  engine::Template _cupsYearTemplate;
  // The awards' content and the template of one award (a Cup) built under it.
  engine::Weak<engine::GameObject> _awardsContent;
  engine::Template _awardTemplate;
  // Shown on the awards tab while there is no award; optional.
  engine::Weak<engine::GameObject> _awardsEmpty;
  engine::Weak<Core::Backend::OfflineMsg> _noInternet;
  engine::Weak<engine::Button> _closeButton;
  engine::Weak<engine::CanvasGroup> _canvasGroup;
  TaskCalendarView* _calendar = nullptr;

  FameHall();
  ~FameHall() override;

  void Show();
  void Init();
  void Init_Awards();
  void OnToggle_Tab(bool isOn);
  void OnCupClick(Cup* cup);
  void OnClose();
  bool IsShown() const;
  // The year blocks by year.
  const std::map<int, CupsYear*>& CupsYearInstances() const { return _cupsYearInstances; }

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  std::map<int, CupsYear*> _cupsYearInstances;
  bool wired_ = false;
  engine::Event<bool>::Token cupsToken_ = 0, awardsToken_ = 0;
};

}  // namespace Marvolt::Sudoku::Tasks
