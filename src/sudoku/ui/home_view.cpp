// The home screen's tabs and visibility.
#include "sudoku/ui/home_view.h"

#include <optional>
#include <string>

#include "common/ads.h"
#include "core/audio_core.h"
#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/services/localization_package.h"
#include "engine/text/culture.h"
#include "engine/ui/toggle.h"
#include "sudoku/game_manager.h"
#include "sudoku/ui/header.h"
#include "sudoku/ui/home_tab.h"
#include "sudoku/ui/main_ui.h"
#include "sudoku/tasks/task_calendar_view.h"
#include "sudoku/ui/statistics_view.h"

namespace Marvolt::Sudoku::UI {
namespace {

// Switches the home screen between tabs that share one index: the numeric value of a Tabs entry
// selects its toggle, its content object and its event token. Show opens the screen on a tab, and
// OnTab does the switch, called either from Show or from the toggle handlers that Awake adds.
// Toggles are set without notification here, so one switch does not trigger another. Culture
// stands apart from the tabs and depends only on the localization package.
const char* TabName(HomeView::Tabs tab) {
  switch (tab) {
    case HomeView::Tabs::Home: return "Home";
    case HomeView::Tabs::Calendar: return "Calendar";
    case HomeView::Tabs::Stat: return "Stat";
  }
  return "?";
}

}  // namespace

// The home tab is initialized whichever tab opens, and OnTab does it again for Tabs::Home, so
// HomeTab::Init has to tolerate repeated calls.
void HomeView::Show(Tabs tab) {
  if (auto* ui = MainUI::instance; ui && ui->_header) ui->_header->SetMode(Header::Modes::Default);
  if (_home) _home->Init();
  engine::Debug::Log(std::string("(HomeView::Show) ") + TabName(tab));
  if (auto* toggle = _toggles[static_cast<std::size_t>(tab)].Get()) toggle->SetIsOnWithoutNotify(true);
  // The contents are switched before the screen turns active, so the previous tab is not the one
  // that appears.
  OnTab(true, tab);
  SetIsShow(true);
  if (auto* audio = Core::AudioCore::instance) audio->Play(Core::AudioCore::AudioType::ButtonClick);
  GameManager::Player().SetIsPause(true);
}

void HomeView::OnTab(bool isOn, Tabs tab) {
  // A toggle being switched off reports here too; only the one switched on drives the change.
  if (!isOn) return;
  engine::Debug::Log(std::string("(HomeView::OnTab) ") + TabName(tab));
  current_ = tab;
  for (std::size_t i = 0; i < _toggles.size(); ++i) {
    const bool active = i == static_cast<std::size_t>(tab);
    if (auto* toggle = _toggles[i].Get()) toggle->SetIsOnWithoutNotify(active);
    if (auto* content = _contents[i].Get()) content->SetActive(active);
  }
  if (tab == Tabs::Home && _home) _home->Init();
  if (tab == Tabs::Calendar && _taskCalendar) _taskCalendar->Init(std::nullopt);
  if (tab == Tabs::Stat && _stat) _stat->Init();
}

engine::Culture HomeView::Culture() {
  // Cached per language: a language change empties it.
  static thread_local std::string cachedLanguage;
  static thread_local std::optional<engine::Culture> cached;
  auto& package = engine::LocalizationPackage::Instance();
  const std::string& language = package.CurrentLanguage();
  if (cached && cachedLanguage == language) return *cached;
  std::string code = engine::LocalizationPackage::FormattingCulture(package.CurrentCultures());
  engine::Debug::Log("[HomeView::Culture.get] " + code);
  // The fallback is cached under the language below, so this error is logged once per language
  // change on a thread, not on each call.
  if (code.empty()) {
    engine::Debug::LogError("The language '" + language + "' is not supported: no culture with a region");
    code = "en-US";
  }
  cached = engine::Culture::TryFromName(code).value_or(engine::Culture::FromName("en-US"));
  cachedLanguage = language;
  return *cached;
}

bool HomeView::IsShow() const { return gameObject()->activeSelf(); }

void HomeView::SetIsShow(bool value) {
  gameObject()->SetActive(value);
  // Hiding the screen does not bring the banner back; that is up to other code.
  if (value && Common::Ads::instance) Common::Ads::instance->Banner_Hide();
}

void HomeView::Awake() {
  for (std::size_t i = 0; i < _toggles.size(); ++i) {
    if (auto* toggle = _toggles[i].Get()) {
      const Tabs tab = static_cast<Tabs>(i);
      tokens_[i] = toggle->onValueChanged.Add([this, tab](bool on) {
        // A tab cannot be switched off by tapping it again.
        if (!on && current_ == tab) {
          if (auto* t = _toggles[static_cast<std::size_t>(tab)].Get()) t->SetIsOnWithoutNotify(true);
          return;
        }
        OnTab(on, tab);
      });
    }
  }
}

void HomeView::OnDestroy() {
  for (std::size_t i = 0; i < _toggles.size(); ++i) {
    // A token still at zero means Awake added no handler for this toggle.
    if (auto* toggle = _toggles[i].Get(); toggle && tokens_[i]) toggle->onValueChanged.Remove(tokens_[i]);
  }
}

}  // namespace Marvolt::Sudoku::UI
