// The settings screen.
#include "sudoku/ui/setting_view.h"

#include "common/language_switch.h"
#include "core/audio_core.h"
#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/platform/screen.h"
#include "engine/services/localization_package.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "sudoku/game_manager.h"
#include "sudoku/ui/education.h"
#include "sudoku/ui/home_tab.h"
#include "sudoku/ui/home_view.h"
#include "sudoku/ui/main_ui.h"
#include "sudoku/ui/setting_language_view.h"

namespace Marvolt::Sudoku::UI {
namespace {

// Fetched anew at each use, so no reference to the player is held between calls.
Profile::Player& ThePlayer() { return GameManager::Player(); }

// Shows the value; a changed value runs the toggle's handler as a player's tap would.
void Put(const engine::Weak<engine::Toggle>& toggle, bool value) {
  if (auto* t = toggle.Get()) t->SetIsOn(value);
}

}  // namespace

SettingView::SettingView() {
  // Raising the event must never find it without a handler.
  OnIsHideUsedNumberButtonsChange.Add(engine::Event<>::Handler([] {}));
}

// The origin is stored because OnClose decides by it whether to resume the game or refresh the
// home tab.
void SettingView::Show(bool fromGame) {
  isFromGame = fromGame;
  if (fromGame) {
    if (auto* ui = MainUI::instance) ui->PauseGame();
  }
  View::Show();  // the cue, alpha 1 with input blocked, then Init
}

// Once Start has hooked the handlers, a toggle that differs from the player's value runs its
// handler here. If IsSound is true while the toggle is off, OnSound(true) writes the same true
// back, initialises the audio and plays the click. A handler added for a toggle must therefore
// tolerate being run by a refresh as well as by a tap.
void SettingView::Init() {
  engine::Debug::Log("(SettingView::Init)");
  auto& player = ThePlayer();
  Put(_isDifficultyToggle, player.IsDifficulty());
  Put(_soundToggle, player.IsSound);
  Put(_vibrationToggle, player.IsHaptics);
  Put(_lockScreenToggle, player.IsScreenLock);
  Put(_duplicateToggle, player.IsHighlightDuplicate);
  Put(_identicalNumToggle, player.IsHighlightIdenticalNumbers);
  Put(_rowAndColumnToggle, player.IsHighlightRowAndColumn);
  Put(_autoToggle, player.IsAutoRemoveNotes);
  Put(_hideUsedNumberButtonsToggle, player.IsHideUsedNumberButtons);
  Put(_autoCheckMistakesToggle, player.IsAutoCheckMistakes);
  UpdateTexts();
}

void SettingView::OnClose() {
  View::OnClose();
  // The language chooser opens on top of this screen, so it is closed along with it, but only if
  // it is visible.
  if (_languageView && _languageView->IsVisible()) _languageView->OnClose();
  auto* ui = MainUI::instance;
  if (isFromGame) {
    engine::Debug::Log("SETTINGS --> GAME!");
    if (ui) ui->ResumeGame();
  } else {
    engine::Debug::Log("SETTINGS --> MENU!");
    // The home tab shows the harder-puzzles switch, which this screen may have changed.
    if (ui && ui->_homeView && ui->_homeView->_home) ui->_homeView->_home->Init();
  }
}

void SettingView::OnEducation() {
  engine::Debug::Log("(SettingView::OnEducation)");
  if (auto* education = _education.Get()) education->Show();
}

void SettingView::OnLanguage() {
  if (_languageView) _languageView->Show();
}

// Shows the language's own name for itself, or its plain identifier when the package has no entry
// for it. Also the handler for a language change, so the label follows a pick made in the chooser.
void SettingView::UpdateTexts() {
  if (auto* name = _languageName.Get()) {
    auto& package = engine::LocalizationPackage::Instance();
    const auto* language = package.FindLanguage(package.CurrentLanguage());
    name->SetText(language ? language->nativeName : package.CurrentLanguage());
  }
}

// Goes through the player's setter, unlike the other toggles, which write a field directly.
void SettingView::OnIsDifficulty(bool isOn) { ThePlayer().SetIsDifficulty(isOn); }

// The flag is written first, so the audio's Init and the click after it run with the new value in
// place.
void SettingView::OnSound(bool isOn) {
  ThePlayer().IsSound = isOn;
  auto* audio = Core::AudioCore::instance;
  if (audio) audio->Init();
  engine::Debug::Log(std::string("Game.Audio.Init();") + (isOn ? "True" : "False"));
  Click();
}

void SettingView::OnVibration(bool isOn) {
  ThePlayer().IsHaptics = isOn;
  Click();
}

void SettingView::OnLockScreen(bool isOn) {
  ThePlayer().IsScreenLock = isOn;
  // On keeps the screen awake for good; off hands the timeout back to the system's setting.
  engine::Screen::SetSleepTimeout(isOn ? engine::Screen::SleepTimeout::NeverSleep
                                       : engine::Screen::SleepTimeout::SystemSetting);
  Click();
}

// These four only store the choice, with no click and no event, so whoever uses the flags has to
// read them from the player.
void SettingView::OnDuplicate(bool isOn) { ThePlayer().IsHighlightDuplicate = isOn; }
void SettingView::OnIdenticalNum(bool isOn) { ThePlayer().IsHighlightIdenticalNumbers = isOn; }
void SettingView::OnRowAndColumn(bool isOn) { ThePlayer().IsHighlightRowAndColumn = isOn; }
void SettingView::OnAuto(bool isOn) { ThePlayer().IsAutoRemoveNotes = isOn; }

// The value is stored before the event is raised. The event carries no argument, so a listener has
// to read the player and must find the new state there.
void SettingView::OnHideUsedNumberButtons(bool isOn) {
  ThePlayer().IsHideUsedNumberButtons = isOn;
  OnIsHideUsedNumberButtonsChange.Invoke();
  Click();
}

// Follows the same order as the handler above: store, notify, then click.
void SettingView::OnAutoCheckMistakes(bool isOn) {
  ThePlayer().IsAutoCheckMistakes = isOn;
  OnIsAutoCheckMistakesChange.Invoke();
  Click();
}

void SettingView::Click() {
  if (auto* audio = Core::AudioCore::instance) audio->Play(Core::AudioCore::AudioType::ButtonClick);
}

void SettingView::Awake() {
  View::Awake();
  if (auto* row = _lockScreenOption.Get()) row->SetActive(true);
  if (auto* b = _educationButton.Get()) {
    educationToken_ = b->onClick.Add([this] { OnEducation(); });
    // The button is hidden when no tutorial object is assigned, as a tap would then do nothing.
    b->gameObject()->SetActive(_education.Get() != nullptr);
  }
  if (auto* b = _languageButton.Get()) languageToken_ = b->onClick.Add([this] { OnLanguage(); });
}

// The toggles are hooked here and not in Awake, so a value put into them before Start runs none of
// these handlers. Each row of the table ties one toggle to its member function; a new setting
// needs a row here and a line in Init.
void SettingView::Start() {
  using Handler = void (SettingView::*)(bool);
  const std::pair<engine::Weak<engine::Toggle>*, Handler> list[] = {
      {&_isDifficultyToggle, &SettingView::OnIsDifficulty},
      {&_soundToggle, &SettingView::OnSound},
      {&_vibrationToggle, &SettingView::OnVibration},
      {&_lockScreenToggle, &SettingView::OnLockScreen},
      {&_duplicateToggle, &SettingView::OnDuplicate},
      {&_identicalNumToggle, &SettingView::OnIdenticalNum},
      {&_rowAndColumnToggle, &SettingView::OnRowAndColumn},
      {&_autoToggle, &SettingView::OnAuto},
      {&_hideUsedNumberButtonsToggle, &SettingView::OnHideUsedNumberButtons},
      {&_autoCheckMistakesToggle, &SettingView::OnAutoCheckMistakes},
  };
  for (const auto& [toggle, handler] : list) {
    auto* t = toggle->Get();
    if (!t) continue;
    // A plain copy, because a lambda cannot capture a structured binding before C++20.
    const Handler h = handler;
    // The weak pointer is stored next to its token, so OnDestroy can find the toggle again and
    // skip one that is already gone.
    handlers_.emplace_back(*toggle, t->onValueChanged.Add([this, h](bool on) { (this->*h)(on); }));
  }
  if (auto* language = Common::LanguageSwitch::instance) {
    // Only later changes raise this event, which is why UpdateTexts is also called once at the end
    // to fill the label.
    language->OnChange.Add(this, &SettingView::UpdateTexts);
    languageHooked_ = true;
  }
  UpdateTexts();
}

// Takes back what Awake and Start hooked, since these handlers hold a plain pointer to this view.
// Tokens and the flag limit this to handlers that were really added, and the base class follows
// last.
void SettingView::OnDestroy() {
  for (auto& [toggle, token] : handlers_) {
    if (auto* t = toggle.Get()) t->onValueChanged.Remove(token);
  }
  handlers_.clear();
  if (auto* b = _educationButton.Get(); b && educationToken_) b->onClick.Remove(educationToken_);
  if (auto* b = _languageButton.Get(); b && languageToken_) b->onClick.Remove(languageToken_);
  if (auto* language = Common::LanguageSwitch::instance; language && languageHooked_) {
    language->OnChange.Remove(this, &SettingView::UpdateTexts);
  }
  View::OnDestroy();
}

}  // namespace Marvolt::Sudoku::UI
