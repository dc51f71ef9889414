// The announcement of a won month cup, shown after the level-complete dialog.
#pragma once

#include "core/backend/sprite.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/text/date_time.h"

namespace engine {
class Button;
class CanvasGroup;
class Image;
class Text;
}  // namespace engine

namespace Marvolt::Sudoku::Tasks {

class TaskCalendarView;

class TaskCupGotView : public engine::Component {
 public:
  // Scene values.
  engine::Weak<engine::Text> _monthTitle;
  engine::Weak<engine::Image> _cupImage;
  engine::Weak<engine::Button> _closeButton;
  engine::Weak<engine::CanvasGroup> _canvasGroup;
  TaskCalendarView* _calendar = nullptr;

  // Title and cup of the month of `month`; a cup not loaded yet is asked of the picture loader.
  void Init(const engine::DateTime& month);
  void Show();
  void OnClose();
  bool IsShown() const;

  void Awake() override;
  void OnDestroy() override;

 private:
  void ShowCup(const Core::Backend::Sprite& sprite);

  bool wired_ = false;
  engine::DateTime month_;
};

}  // namespace Marvolt::Sudoku::Tasks
