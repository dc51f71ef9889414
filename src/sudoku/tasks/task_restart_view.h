// The replay question for a day already solved: yes starts the challenge afresh, and the day counts
// as not solved until it is solved again.
#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/text/date_time.h"

namespace engine {
class Button;
class CanvasGroup;
}  // namespace engine

namespace Marvolt::Sudoku::Tasks {

class TaskCalendarView;

class TaskRestartView : public engine::Component {
 public:
  // Scene values.
  engine::Weak<engine::Button> _yesButton, _closeButton;
  engine::Weak<engine::CanvasGroup> _canvasGroup;
  TaskCalendarView* _calendar = nullptr;

  // The date being asked about.
  engine::DateTime dt;

  void Show(const engine::DateTime& date);
  void OnYes();
  void OnClose();
  bool IsShown() const;

  void Awake() override;
  void OnDestroy() override;

 private:
  bool wired_ = false;
};

}  // namespace Marvolt::Sudoku::Tasks
