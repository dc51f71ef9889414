// The cup dialog's title and picture.
#include "sudoku/tasks/task_cup_got_view.h"

#include <memory>

#include "core/backend/sprite_loader.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "sudoku/game_manager.h"
#include "sudoku/tasks/task_calendar_view.h"
#include "sudoku/tasks/tasks_config_extention.h"
#include "sudoku/ui/instant_panel.h"

namespace Marvolt::Sudoku::Tasks {

using UI::InstantPanel;

// Fills, shows and hides the dialog for a won month's cup. Init sets the title and looks for the
// picture in the calendar's configuration, asking the sprite loader when the month has none yet;
// Show then makes the dialog visible. The loaded picture is stored in the shared configuration
// entry, which the callback keeps alive, so the calendar can use it too. month_ records the month
// last asked for, and a late picture for another month is stored but not drawn.
void TaskCupGotView::Init(const engine::DateTime& month) {
  month_ = month;
  if (auto* title = _monthTitle.Get()) title->SetText(TaskCalendarView::MonthTitle(month));
  // Clears the previous month's cup, which would otherwise stay under the new title while the
  // picture loads or when none is found.
  ShowCup({});
  if (!_calendar) return;
  std::shared_ptr<TasksConfig> config = _calendar->Config();
  MonthConfig* entry = TasksConfigExtention::GetMonth(*config, month);
  if (!entry) return;
  if (entry->Cup) {
    ShowCup(entry->Cup);
    return;
  }
  auto* loader = GameManager::instance ? GameManager::instance->SpriteLoader() : nullptr;
  if (!loader) return;
  engine::Weak<TaskCupGotView> self(this);
  loader->Get(entry->cupUri, entry->version,
              [self, config, entry, month](const Core::Backend::Sprite& sprite) {
                entry->Cup = sprite;
                if (auto* view = self.Get(); view && view->month_ == month) view->ShowCup(sprite);
              });
}

void TaskCupGotView::ShowCup(const Core::Backend::Sprite& sprite) {
  if (auto* image = _cupImage.Get()) {
    image->SetTexture(sprite.texture());
    image->SetEnabled(sprite.Valid());
  }
}

void TaskCupGotView::Show() {
  InstantPanel::SetShown(_canvasGroup.Get(), true);
  InstantPanel::Play();
}

void TaskCupGotView::OnClose() {
  InstantPanel::SetShown(_canvasGroup.Get(), false);
  InstantPanel::Play();
}

bool TaskCupGotView::IsShown() const { return InstantPanel::IsShown(_canvasGroup.Get()); }

void TaskCupGotView::Awake() {
  if (auto* b = _closeButton.Get()) {
    b->onClick.Add(this, &TaskCupGotView::OnClose);
    wired_ = true;
  }
}

void TaskCupGotView::OnDestroy() {
  // The handler is removed only if Awake added it.
  if (auto* b = _closeButton.Get(); b && wired_) b->onClick.Remove(this, &TaskCupGotView::OnClose);
}

}  // namespace Marvolt::Sudoku::Tasks
