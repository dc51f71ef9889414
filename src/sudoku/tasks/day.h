// One button of the calendar's month grid: its date, the started and solved looks, today's ring.
#pragma once

#include <optional>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/render/geometry.h"
#include "engine/text/date_time.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace Marvolt::Sudoku::Tasks {

class Day : public engine::Component {
 public:
  // Scene values.
  engine::Weak<engine::Image> _bg;
  engine::Weak<engine::GameObject> _star;
  engine::Weak<engine::Text> _title;
  engine::Weak<engine::Button> _button;
  // Shown on today's button only.
  engine::Weak<engine::GameObject> _todayMark;
  // Background of a day whose game is in progress; unset: the current theme's selected-cell colour.
  std::optional<engine::Color> _colorStarted;
  engine::Color ColorStarted() const;

  // Raised with this day when its button is pressed.
  engine::Event<Day*> OnClick;

  const engine::DateTime& DT() const { return _dt; }
  // Redraws the button for the date: its number, pressable up to now, solved, started, today.
  void SetDT(const engine::DateTime& d);
  // Background, number and button follow v; the star is hidden either way.
  void SetIsVisible(bool v);
  // The star and a black number when v, else the theme's text colour.
  void SetIsDone(bool v);
  bool IsVisible() const { return visible_; }

  void Awake() override;
  void OnDestroy() override;

 private:
  void Click();

  engine::DateTime _dt;
  bool visible_ = true;
  bool wired_ = false;
};

}  // namespace Marvolt::Sudoku::Tasks
