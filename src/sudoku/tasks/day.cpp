// A day button's looks follow the profile: not done, started (a saved game), done (star, black number).
#include "sudoku/tasks/day.h"

#include <algorithm>
#include <string>

#include "engine/core/clock.h"
#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "sudoku/board/board_theme.h"
#include "sudoku/game_manager.h"

namespace Marvolt::Sudoku::Tasks {

// Draws a calendar day from the player's profile and reports a press through OnClick. SetDT sets
// number, pressability, star, background and today's mark in one go. SetIsVisible hides the star
// and sets the button's pressability to its argument, so when a day is shown again it has to run
// before SetDT, or a solved day loses its star and a future day becomes pressable.
void Day::SetDT(const engine::DateTime& d) {
  _dt = d;
  auto& player = GameManager::Player();
  const auto& theme = Board::BoardTheme();
  if (auto* title = _title.Get()) title->SetText(std::to_string(d.Day()));
  if (auto* button = _button.Get()) button->SetInteractable(d <= engine::Clock::Now());
  const auto& done = player.TasksDone;
  // Compares calendar days, so the time of day stored with a solved task does not matter.
  SetIsDone(
      std::any_of(done.begin(), done.end(), [&](const engine::DateTime& t) { return t.Date() == d.Date(); }));
  if (auto* bg = _bg.Get()) bg->SetColor(player.GamesDaily.contains(d) ? ColorStarted() : theme.lightColor);
  if (auto* mark = _todayMark.Get()) mark->SetActive(d.Date() == engine::Clock::Today());
}

engine::Color Day::ColorStarted() const {
  // Asked for at each call, so without a fixed colour the result follows a theme change.
  return _colorStarted.value_or(Board::BoardTheme().boxSelectedColor);
}

void Day::SetIsVisible(bool v) {
  visible_ = v;
  if (auto* bg = _bg.Get()) bg->SetEnabled(v);
  if (auto* title = _title.Get()) title->gameObject()->SetActive(v);
  if (auto* button = _button.Get()) button->SetInteractable(v);
  if (auto* star = _star.Get()) star->SetActive(false);
  // The mark is only switched off here; turning it on needs the date and is left to SetDT.
  if (auto* mark = _todayMark.Get(); mark && !v) mark->SetActive(false);
}

void Day::SetIsDone(bool v) {
  if (auto* star = _star.Get()) star->SetActive(v);
  if (auto* title = _title.Get())
    title->SetColor(v ? engine::Color{0, 0, 0, 1} : Board::BoardTheme().textColor);
}

void Day::Awake() {
  if (auto* button = _button.Get()) {
    button->onClick.Add(this, &Day::Click);
    wired_ = true;
  }
}

void Day::OnDestroy() {
  if (auto* button = _button.Get(); button && wired_) button->onClick.Remove(this, &Day::Click);
  wired_ = false;
}

void Day::Click() { OnClick.Invoke(this); }

}  // namespace Marvolt::Sudoku::Tasks
