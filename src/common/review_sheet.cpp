// The review sheet.
#include "common/review_sheet.h"

#include "engine/services/in_app_review.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "sudoku/ui/instant_panel.h"

namespace Marvolt::Common {

using Sudoku::UI::InstantPanel;

void ReviewSheet::Awake() {
  InstantPanel::SetShown(_canvasGroup.Get(), false);
  for (int i = 0; i < 5; ++i) {
    // The index is captured by value, so each handler keeps its own: button 0 chooses 1 star,
    // button 4 chooses 5.
    if (auto* b = _starButtons[static_cast<std::size_t>(i)].Get())
      b->onClick.Add([this, i] { Choose(i + 1); });
  }
  if (auto* b = _submitButton.Get()) b->onClick.Add(this, &ReviewSheet::Submit);
  if (auto* b = _notNowButton.Get()) b->onClick.Add(this, &ReviewSheet::NotNow);
  // The presenter can be called after the sheet is gone; the weak reference notices that, and the
  // flow is answered with 0 instead of waiting forever.
  engine::Weak<ReviewSheet> self(this);
  engine::InAppReview::Instance().SetPresenter([self](std::function<void(int)> done) {
    if (self) {
      self->Present(std::move(done));
    } else {
      done(0);
    }
  });
}

void ReviewSheet::OnDestroy() {
  // Cleared before Finish, so a flow started from within the answer is not presented on a sheet
  // being destroyed.
  engine::InAppReview::Instance().SetPresenter(nullptr);
  Finish(0);
}

bool ReviewSheet::IsShown() const { return InstantPanel::IsShown(_canvasGroup.Get()); }

void ReviewSheet::Present(std::function<void(int)> done) {
  // A sheet still open answers its flow as dismissed before it serves the new one.
  Finish(0);
  done_ = std::move(done);
  // Wipes the stars of the previous showing and disables Submit until one is chosen.
  Choose(0);
  InstantPanel::SetShown(_canvasGroup.Get(), true);
}

void ReviewSheet::Choose(int stars) {
  stars_ = stars;
  for (int i = 0; i < 5; ++i) {
    // With stars = 3, indices 0 to 2 get _starOn and 3 and 4 get _starOff.
    if (auto* t = _stars[static_cast<std::size_t>(i)].Get()) t->SetColor(i < stars ? _starOn : _starOff);
  }
  if (auto* b = _submitButton.Get()) b->SetInteractable(stars > 0);
}

void ReviewSheet::Submit() {
  if (stars_ > 0) Finish(stars_);
}

void ReviewSheet::NotNow() { Finish(0); }

void ReviewSheet::Finish(int stars) {
  InstantPanel::SetShown(_canvasGroup.Get(), false);
  if (!done_) return;
  // The callback is moved out and the member cleared before the call. If the answer leads to
  // another Present, the new callback is then kept, and the old one cannot be answered twice.
  auto done = std::move(done_);
  done_ = nullptr;
  done(stars);
}

}  // namespace Marvolt::Common
