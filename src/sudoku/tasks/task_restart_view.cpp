// The replay question's answers.
#include "sudoku/tasks/task_restart_view.h"

#include <algorithm>

#include "engine/ui/button.h"
#include "sudoku/game_manager.h"
#include "sudoku/tasks/task_calendar_view.h"
#include "sudoku/ui/instant_panel.h"

namespace Marvolt::Sudoku::Tasks {

using UI::InstantPanel;

void TaskRestartView::Show(const engine::DateTime& date) {
  dt = date;
  InstantPanel::SetShown(_canvasGroup.Get(), true);
  InstantPanel::Play();
}

void TaskRestartView::OnYes() {
  // Checked before the day loses its solved mark, so a missing challenge takes nothing away.
  if (_calendar) _calendar->DayOf(dt);
  auto& done = GameManager::Player().TasksDone;
  done.erase(std::remove_if(done.begin(), done.end(),
                            [&](const engine::DateTime& t) { return t.Date() == dt.Date(); }),
             done.end());
  // Closed first: should the level fail to load, the question does not stay over the calendar.
  OnClose();
  if (_calendar) _calendar->OpenGame(dt);
}

void TaskRestartView::OnClose() {
  InstantPanel::SetShown(_canvasGroup.Get(), false);
  InstantPanel::Play();
}

bool TaskRestartView::IsShown() const { return InstantPanel::IsShown(_canvasGroup.Get()); }

void TaskRestartView::Awake() {
  if (auto* b = _yesButton.Get()) b->onClick.Add(this, &TaskRestartView::OnYes);
  if (auto* b = _closeButton.Get()) b->onClick.Add(this, &TaskRestartView::OnClose);
  wired_ = true;
}

void TaskRestartView::OnDestroy() {
  if (!wired_) return;
  if (auto* b = _yesButton.Get()) b->onClick.Remove(this, &TaskRestartView::OnYes);
  if (auto* b = _closeButton.Get()) b->onClick.Remove(this, &TaskRestartView::OnClose);
}

}  // namespace Marvolt::Sudoku::Tasks
