// The next-difficulty offer.
#include "sudoku/ui/next_mode_view.h"

#include <exception>
#include <string>

#include "common/localization.h"
#include "core/audio_core.h"
#include "engine/core/debug.h"
#include "engine/services/localization_package.h"
#include "engine/text/composite_format.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "sudoku/board/sudoku_manager.h"
#include "sudoku/game_manager.h"
#include "sudoku/profile/mode.h"
#include "sudoku/ui/instant_panel.h"
#include "sudoku/ui/main_ui.h"

namespace Marvolt::Sudoku::UI {
namespace {

// The phrase's translation in the current language formatted with the arguments, else the English
// sentence; a translation that does not format is logged and replaced by the English one too.
template <class... Args>
std::string Sentence(const std::string& phrase, const char* english, const Args&... args) {
  // Both a missing translation and one that fails to format end at the English line below. With
  // the argument "hard", the pattern "Try {0} sudoku" gives "Try hard sudoku". The English pattern
  // is formatted outside the try, so its placeholders must match the arguments.
  auto& package = engine::LocalizationPackage::Instance();
  if (auto translation = package.FindTranslation(phrase, package.CurrentLanguage())) {
    try {
      return engine::Format(*translation, args...);
    } catch (const std::exception& error) {
      engine::Debug::LogException(error);
    }
  }
  return engine::Format(english, args...);
}

}  // namespace

bool NextModeView::IsShown() const { return InstantPanel::IsShown(_canvasGroup.Get()); }

// Without MainUI the offer stays hidden, since the difficulty names come from it. Nothing is
// paused here, although OnClose resumes the game.
void NextModeView::Show() {
  auto& player = GameManager::Player();
  auto* ui = MainUI::instance;
  if (!ui) return;
  const Profile::GameModes curr = player.ModeCurr().Type;
  // Follows the constant: 1 win takes the singular difficulty name, 2 or more the plural.
  const bool plural = Profile::Mode::c_winsForNextMode > 1;
  const auto lower = [ui](Profile::GameModes mode, bool isPlural) {
    return Common::Localization::Lower(ui->ModeLocalized(mode, isPlural));
  };
  if (auto* t = _title.Get()) {
    t->SetText(Sentence(_phrase_title, "You solve {0} {1} sudoku", Profile::Mode::c_winsForNextMode,
                        lower(curr, plural)));
  }
  // With no next difficulty the label keeps the text it had.
  if (Profile::Mode* next = player.ModeNext(); next && _nextModeTitle.Get()) {
    _nextModeTitle->SetText(Sentence(_phrase_try, "Try {0} sudoku", lower(next->Type, false)));
  }
  if (auto* t = _continueTitle.Get())
    t->SetText(Sentence(_phrase_continue, "Continue {0} sudoku", lower(curr, false)));
  InstantPanel::SetShown(_canvasGroup.Get(), true);
  InstantPanel::Play();
}

// With no next difficulty no board is loaded, but the offer still closes and play resumes.
void NextModeView::OnNextMode() {
  if (Profile::Mode* next = GameManager::Player().ModeNext()) {
    if (auto* board = Board::SudokuManager::intance) board->Load_RegularNew(next->Type);
  }
  OnClose();
}

// Loads by ModeRegular, while the texts in Show name the difficulty of ModeCurr.
void NextModeView::OnContinue() {
  if (auto* board = Board::SudokuManager::intance) board->Load_RegularNew(GameManager::Player().ModeRegular);
  OnClose();
}

void NextModeView::OnClose() {
  InstantPanel::SetShown(_canvasGroup.Get(), false);
  InstantPanel::Play();
  if (MainUI::instance) MainUI::instance->ResumeGame();
}

// Hides the panel directly instead of through OnClose, which would also play the cue and resume
// the game.
void NextModeView::Awake() {
  InstantPanel::SetShown(_canvasGroup.Get(), false);
  if (auto* b = _nextModeButton.Get()) b->onClick.Add(this, &NextModeView::OnNextMode);
  if (auto* b = _continueButton.Get()) b->onClick.Add(this, &NextModeView::OnContinue);
}

}  // namespace Marvolt::Sudoku::UI
