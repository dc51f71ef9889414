/*
 * Shows and hides the notice through its canvas group, which also holds the shown state; Awake
 * hides it and hooks the close button, so nothing appears until Show is called.
 */
#include "sudoku/ui/no_internet_view.h"

#include "engine/ui/button.h"
#include "sudoku/ui/instant_panel.h"

namespace Marvolt::Sudoku::UI {

bool NoInternetView::IsShown() const { return InstantPanel::IsShown(_canvasGroup.Get()); }

void NoInternetView::Show() {
  InstantPanel::SetShown(_canvasGroup.Get(), true);
  InstantPanel::Play();
}

void NoInternetView::OnClose() {
  InstantPanel::SetShown(_canvasGroup.Get(), false);
  InstantPanel::Play();
}

void NoInternetView::Awake() {
  InstantPanel::SetShown(_canvasGroup.Get(), false);
  if (auto* b = _closeButton.Get()) b->onClick.Add(this, &NoInternetView::OnClose);
}

}  // namespace Marvolt::Sudoku::UI
