// One cup of the hall of fame (a month's cup in a year block) or one award (a completed picture).
#pragma once

#include "core/backend/sprite.h"
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/render/geometry.h"
#include "engine/text/date_time.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace Marvolt::Sudoku::Tasks {

class Cup : public engine::Component {
 public:
  // Scene values.
  engine::Weak<engine::Image> _image;
  engine::Weak<engine::Text> _title;
  engine::Weak<engine::Button> _button;
  // The look of a cup not won yet (the calendar's).
  engine::Color _disableColor = engine::Color{0.55f, 0.6f, 0.7f, 0.35f};

  // The last day of the month the cup stands for.
  engine::DateTime DT;
  engine::Event<Cup*> OnClick;

  // The month's name in the interface culture as the title, the picture, white when won.
  void Init(const engine::DateTime& dt, const Core::Backend::Sprite& cup, bool isGot);
  void SetPicture(const Core::Backend::Sprite& picture);

  void Awake() override;
  void OnDestroy() override;

 private:
  void OnButton();
  bool wired_ = false;
};

}  // namespace Marvolt::Sudoku::Tasks
