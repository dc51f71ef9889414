// The locking rule of a difficulty button.
#include "sudoku/ui/new_game_mode_button.h"

#include "common/localization.h"
#include "engine/core/game_object.h"
#include "engine/text/composite_format.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "sudoku/game_manager.h"
#include "sudoku/profile/mode.h"
#include "sudoku/ui/main_ui.h"

namespace Marvolt::Sudoku::UI {

// Locks a difficulty button until the mode just below it has enough wins, unless all modes are
// enabled globally, and applies the result to the button, hint and lock icon together. The wins
// are read only during Init, so it has to run again after they change.
void NewGameModeButton::Init() {
  auto setLocked = [this](bool locked) {
    locked_ = locked;
    if (auto* b = _btn.Get()) b->SetInteractable(!locked);
    if (auto* h = _hint.Get()) h->gameObject()->SetActive(locked);
    if (auto* l = _lock.Get()) l->SetActive(locked);
  };
  if (_mode == Profile::GameModes::Easy) {
    setLocked(false);
    return;
  }
  // Relies on GameModes being numbered consecutively from easier to harder.
  const auto previous = static_cast<Profile::GameModes>(static_cast<int>(_mode) - 1);
  const Profile::Mode& m = GameManager::Player().ModeGet(previous);
  setLocked(!(m.Completed >= Profile::Mode::c_winsForNextMode || GameManager::IsAllGameModesEnabled));
  std::string name = MainUI::instance ? MainUI::instance->ModeLocalized(previous, false) : Profile::ToString(previous);
  if (auto* h = _hint.Get()) {
    // With 5 wins needed and 3 reached, the hint names 2. Once enough are reached the number is
    // zero or less, but the hint is hidden by then.
    h->SetText(engine::Format(Common::Localization::Translate(_hintPhrase),
                                  Profile::Mode::c_winsForNextMode - m.Completed,
                              Common::Localization::Lower(name)));
  }
}

}  // namespace Marvolt::Sudoku::UI
