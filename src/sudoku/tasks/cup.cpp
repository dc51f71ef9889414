// A cup's month name, picture and won look.
#include "sudoku/tasks/cup.h"

#include "components/text_case.h"
#include "engine/text/culture.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "sudoku/ui/home_view.h"

namespace Marvolt::Sudoku::Tasks {

// Shows one cup and passes its button press on through OnClick, with the cup itself as the
// argument. Init sets date, picture, title and tint together, while SetPicture changes the picture
// alone, so a late download leaves the won look untouched. Unset scene references are skipped.
void Cup::Init(const engine::DateTime& dt, const Core::Backend::Sprite& cup, bool isGot) {
  DT = dt;
  SetPicture(cup);
  if (auto* title = _title.Get()) {
    const engine::Culture culture = UI::HomeView::Culture();
    title->SetText(TextCase::UpperFirst(dt.ToString("MMMM", culture), culture));
  }
  if (auto* image = _image.Get()) image->SetColor(isGot ? engine::Color{1, 1, 1, 1} : _disableColor);
}

void Cup::SetPicture(const Core::Backend::Sprite& picture) {
  if (auto* image = _image.Get()) {
    image->SetTexture(picture.texture());
    image->SetEnabled(picture.Valid());
  }
}

void Cup::OnButton() { OnClick.Invoke(this); }

void Cup::Awake() {
  if (auto* b = _button.Get()) {
    b->onClick.Add(this, &Cup::OnButton);
    wired_ = true;
  }
}

void Cup::OnDestroy() {
  // wired_ limits the removal to a handler that Awake really added.
  if (auto* b = _button.Get(); b && wired_) b->onClick.Remove(this, &Cup::OnButton);
}

}  // namespace Marvolt::Sudoku::Tasks
