// A year block's cups: month names, pictures and won looks from the daily configuration and the profile.
#include "sudoku/tasks/cups_year.h"

#include <algorithm>
#include <memory>

#include "common/language_switch.h"
#include "core/backend/offline_msg.h"
#include "core/backend/sprite_loader.h"
#include "engine/core/game_object.h"
#include "engine/text/composite_format.h"
#include "engine/ui/text.h"
#include "sudoku/game_manager.h"
#include "sudoku/tasks/cup.h"
#include "sudoku/tasks/fame_hall.h"
#include "sudoku/tasks/task_calendar_view.h"
#include "sudoku/ui/theme_manager.h"

namespace Marvolt::Sudoku::Tasks {
namespace {

// Draws a year's cups in two passes: first all twelve months get a name and an unwon look without
// a picture, then the configured months of that year are drawn over them with picture and won
// state. Dates are normalised to the month's last day, such as 29 February 2024, and that value is
// both the cup's identity and the key looked for among the won cups. Presses on the cups are
// relayed through the block's own OnClick.
engine::DateTime LastDay(int year, int month) {
  return engine::DateTime(year, month, engine::DateTime::DaysInMonth(year, month));
}

}  // namespace

const std::vector<Cup*>& CupsYear::Cups() {
  if (_cupsCollected) return _cups;
  // Collecting happens once; a second round would add the click handler again and report each
  // press twice.
  _cupsCollected = true;
  gameObject()->GetComponentsInChildren<Cup>(_cups, true);
  for (Cup* cup : _cups) cup->OnClick.Add(this, &CupsYear::OnCupClick);
  return _cups;
}

void CupsYear::Init() {
  const auto& cups = Cups();
  // Runs on the first Init and again after a language change, which clears the flag so that the
  // next Init writes the names anew.
  if (!_isPreInited) {
    for (std::size_t i = 0; i < cups.size() && i < 12; ++i) {
      cups[i]->Init(LastDay(_year, static_cast<int>(i) + 1), {}, false);
    }
    _isPreInited = true;
  }

  TaskCalendarView* calendar = _hall ? _hall->_calendar : nullptr;
  if (calendar) {
    std::shared_ptr<TasksConfig> config = calendar->Config();
    const auto& won = GameManager::Player().TaskMonthCups;
    auto* loader = GameManager::instance ? GameManager::instance->SpriteLoader() : nullptr;
    for (MonthConfig& month : config->months) {
      if (month.year != _year || month.month < 1 || month.month > 12) continue;
      // Child order is the month order: January is index 0, December index 11.
      const std::size_t index = static_cast<std::size_t>(month.month - 1);
      if (index >= cups.size()) continue;
      const engine::DateTime last = LastDay(month.year, month.month);
      // Only the calendar day counts: a cup stored as 31 March 2024 14:00 still matches the last
      // day of March.
      const bool isGot =
          std::any_of(won.begin(), won.end(), [&](const engine::DateTime& d) { return d.Date() == last; });
      Cup* cup = cups[index];
      cup->Init(last, month.Cup, isGot);
      if (month.Cup || !loader) continue;
      engine::Weak<Cup> target(cup);
      // This raw pointer stays valid because the callback also captures config, which owns the
      // months.
      MonthConfig* entry = &month;
      loader->Get(std::make_shared<Core::Backend::SpriteLoader::DownloadTask>(
          month.cupUri, month.version, _hall ? _hall->_noInternet.Get() : nullptr,
          [target, config, entry, last](const Core::Backend::Sprite& sprite) {
            entry->Cup = sprite;
            // The date check keeps a late picture off a cup that has since been given another
            // month.
            if (auto* shown = target.Get(); shown && shown->DT == last) shown->SetPicture(sprite);
          }));
    }
  }

  if (auto* caption = _captionText.Get()) {
    caption->SetText(engine::Format("{0}", {_year}));
    // Init runs at every opening of the hall, but the caption may enter the theme's list only
    // once.
    if (!_captionThemed) {
      _captionThemed = true;
      if (auto* themes = UI::ThemeManager::intance) themes->ContrastElements.emplace_back(caption);
    }
  }
}

void CupsYear::OnCupClick(Cup* cup) { OnClick.Invoke(cup); }

void CupsYear::Awake() {
  if (auto* language = Common::LanguageSwitch::instance) {
    language->OnChange.Add(this, &CupsYear::OnLanguageChange);
    wired_ = true;
  }
}

void CupsYear::OnDestroy() {
  if (wired_) {
    if (auto* language = Common::LanguageSwitch::instance)
      language->OnChange.Remove(this, &CupsYear::OnLanguageChange);
  }
}

}  // namespace Marvolt::Sudoku::Tasks
