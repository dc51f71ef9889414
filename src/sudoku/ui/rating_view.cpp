// The rating screen.
#include "sudoku/ui/rating_view.h"

#include <functional>
#include <string>

#include "core/audio_core.h"
#include "engine/services/leaderboards.h"
#include "engine/text/composite_format.h"
#include "engine/ui/button.h"
#include "sudoku/ui/instant_panel.h"
#include "sudoku/ui/main_ui.h"
#include "sudoku/ui/rating_mode_button.h"

namespace Marvolt::Sudoku::UI {

// The order is a contract: Start pairs entry i with handler i, and tokens_ uses the same index. A
// new button needs its place in all three.
std::array<RatingModeButton*, 6> RatingView::Buttons() const {
  return {_overallButton, _easyButton, _mediumButton, _hardButton, _expertButton, _zorvaButton};
}

// The flag is remembered so that OnClose resumes only a game this window paused.
void RatingView::ShowWindow(bool isWithPause) {
  Show();
  _isWithPause = isWithPause;
  if (isWithPause) {
    if (auto* ui = MainUI::instance) ui->PauseGame();
  }
}

void RatingView::Init() {
  for (RatingModeButton* button : Buttons()) {
    if (button) button->Init();
  }
}

void RatingView::OnClose() {
  View::OnClose();
  if (_isWithPause) {
    if (auto* ui = MainUI::instance) ui->ResumeGame();
  }
}

// Resumes even when the window was opened without a pause, a case OnClose leaves out.
void RatingView::OnSelect() {
  OnClose();
  if (auto* ui = MainUI::instance) ui->ResumeGame();
  InstantPanel::Play();
}

// The same field both orders the board and is the one listed as included. The highest values come
// first, limited to c_entries.
void RatingView::OpenBoard(const std::string& field) {
  engine::Leaderboards::OverlayOptions options;
  options.orderBy = field;
  options.order = "DESC";
  options.limit = c_entries;
  options.withMe = false;
  options.includeFields = {field};
  engine::Leaderboards::Instance().OpenOverlay(options);
}

void RatingView::OnOverall() { OpenBoard(c_scoreField); }

void RatingView::ShowDifficultyLeaderboard(Profile::GameModes mode) {
  // The field name is "score" followed directly by the mode's name, so changing what ToString
  // returns would point the button at another field.
  OpenBoard(engine::Format("score{0}", Profile::ToString(mode)));
}

void RatingView::Start() {
  const std::array<std::function<void()>, 6> handlers = {
      [this] { OnOverall(); }, [this] { OnEasy(); },   [this] { OnMedium(); },
      [this] { OnHard(); },    [this] { OnExpert(); }, [this] { OnZorva(); }};
  const auto buttons = Buttons();
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    if (auto* b = buttons[i] ? buttons[i]->Button() : nullptr) tokens_[i] = b->onClick.Add(handlers[i]);
  }
}

// An empty token marks a button that was not hooked in Start. The base class is torn down last.
void RatingView::OnDestroy() {
  const auto buttons = Buttons();
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    if (auto* b = buttons[i] ? buttons[i]->Button() : nullptr; b && tokens_[i]) b->onClick.Remove(tokens_[i]);
  }
  View::OnDestroy();
}

}  // namespace Marvolt::Sudoku::UI
