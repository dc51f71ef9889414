// The calendar's drawing, navigation and the paths from a day button into a game.
#include "sudoku/tasks/task_calendar_view.h"

#include <algorithm>
#include <utility>

#include "common/language_switch.h"
#include "common/localization.h"
#include "components/text_case.h"
#include "core/backend/offline_msg.h"
#include "core/backend/sprite_loader.h"
#include "core/ui/ui_core.h"
#include "engine/core/clock.h"
#include "engine/core/debug.h"
#include "engine/core/exception.h"
#include "engine/core/game_object.h"
#include "engine/platform/reachability.h"
#include "engine/text/composite_format.h"
#include "engine/text/culture.h"
#include "engine/ui/button.h"
#include "engine/ui/grid_layout_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "sudoku/backend/tasks_config_downloader.h"
#include "sudoku/board/sudoku_manager.h"
#include "sudoku/data/data_game.h"
#include "sudoku/game_manager.h"
#include "sudoku/tasks/day.h"
#include "sudoku/tasks/task_restart_view.h"
#include "sudoku/tasks/tasks_config_extention.h"
#include "sudoku/ui/home_view.h"
#include "sudoku/ui/main_ui.h"
#include "sudoku/ui/theme_manager.h"

namespace Marvolt::Sudoku::Tasks {
namespace {

using Orientations = Core::UI::UICore::Orientations;

// The parts' sizes in units: the cup with its title and texts, the weekday row with the 7 x 6 grid.
constexpr engine::Vector2 kCupPanel{1000, 620};
constexpr engine::Vector2 kGridPanel{1000, 940};
// The height is the cup's 620 plus the grid's 940 and a gap of 20; the wide form needs 1000 + 1000
// across and the taller part's 940 down.
constexpr engine::Vector2 kTallSize{1000, 1580};
constexpr engine::Vector2 kWideSize{2000, 940};

// Compares calendar days only, so a time of day in either value does not matter.
bool ContainsDate(const std::vector<engine::DateTime>& dates, const engine::DateTime& d) {
  return std::any_of(dates.begin(), dates.end(),
                     [&](const engine::DateTime& t) { return t.Date() == d.Date(); });
}

engine::DateTime FirstOfMonth(const engine::DateTime& d) { return engine::DateTime(d.Year(), d.Month(), 1); }

// Expects the first day of a month: 1 February 2024 becomes 1 March, then 29 February.
engine::DateTime LastOfMonth(const engine::DateTime& first) { return first.AddMonths(1).AddDays(-1); }

// Monday 0 ... Sunday 6.
int WeekdayIndex(const engine::DateTime& d) { return (static_cast<int>(d.DayOfWeek()) + 6) % 7; }

}  // namespace

// Loads on first use and keeps the result. A failure is not remembered, so the next call tries the
// downloader again. The reference is to the member itself and shows a later SetConfig; callers
// that need one configuration throughout must copy the pointer.
const std::shared_ptr<TasksConfig>& TaskCalendarView::Config() {
  if (!_config) {
    auto* downloader = GameManager::instance ? GameManager::instance->TasksConfigDownloader() : nullptr;
    if (downloader) _config = downloader->FromFile();
    if (!_config) throw engine::Exception("Init TaskCalendarView error");
  }
  return _config;
}

engine::DateTime TaskCalendarView::CurrMonth() {
  // The clock is read only while no month is set, so the shown month does not move when a new one
  // begins.
  if (!_currMonth) _currMonth = FirstOfMonth(engine::Clock::Today());
  return *_currMonth;
}

const std::vector<Day*>& TaskCalendarView::Days() {
  if (_daysCollected) return _days;
  // Set before the search, so that a second call cannot subscribe to the same buttons again.
  // Children without a Day are passed over.
  _daysCollected = true;
  if (auto* grid = _calendar.Get()) {
    engine::GameObject* object = grid->gameObject();
    for (std::size_t i = 0; i < object->ChildCount(); ++i) {
      if (auto* day = object->Child(i)->GetComponent<Day>()) {
        day->OnClick.Add(this, &TaskCalendarView::OnDayClick);
        _days.push_back(day);
      }
    }
  }
  return _days;
}

std::string TaskCalendarView::MonthTitle(const engine::DateTime& month) {
  const engine::Culture culture = UI::HomeView::Culture();
  return TextCase::UpperFirst(month.ToString("MMMM yyyy", culture), culture);
}

void TaskCalendarView::Init(std::optional<engine::DateTime> dt) {
  if (auto* offline = _noInternet.Get()) offline->Hide();
  if (dt) {
    SetCurrMonth(FirstOfMonth(*dt));
    UpdateNavButtons();
  }
  UpdateByCurrMonth();
  // Must follow the redraw, because UpdateCup decides there what shownCup_ is. The placeholder
  // means that the month is not configured, no loader exists, or the picture is still awaited.
  if (!engine::Reachability::IsReachable() && shownCup_ == _cupUnknownSprite) {
    if (auto* offline = _noInternet.Get()) {
      engine::Weak<TaskCalendarView> self(this);
      // The retry passes no date and so keeps the month on screen; the weak reference makes it do
      // nothing once the view is gone.
      offline->Show([self] {
        if (auto* view = self.Get()) view->Init(std::nullopt);
      });
    }
  }
}

void TaskCalendarView::UpdateByCurrMonth() {
  // CurrMonth comes first because it fills _currMonth, without which IsCupWon below answers false.
  const engine::DateTime first = CurrMonth();
  if (auto* title = _monthTitle.Get()) title->SetText(MonthTitle(first));
  const engine::DateTime last = LastOfMonth(first);
  UpdateCup();

  auto& player = GameManager::Player();
  const bool won = IsCupWon();
  if (auto* cup = _cupImage.Get()) cup->SetColor(won ? engine::Color{1, 1, 1, 1} : _cupDisableColor);
  if (auto* description = _descriptionText.Get()) description->SetActive(!won);
  if (auto* progress = _progressText.Get()) {
    int solved = 0;
    // Walks the month's days rather than TasksDone, so a date listed twice counts once and other
    // months do not count. The day number of the last date is also the month's length.
    for (int d = 1; d <= last.Day(); ++d) solved += ContainsDate(player.TasksDone, first.AddDays(d - 1));
    progress->SetText(
        won ? Common::Localization::Translate(std::string("calendar_cup_won"))
            : engine::Format(Common::Localization::Translate(std::string("calendar_month_progress")),
                             {solved, last.Day()}));
  }
  // The first label stands for the whole row: without it no weekday name is set.
  if (_weekdays[0].Get()) {
    const engine::Culture culture = UI::HomeView::Culture();
    for (int i = 0; i < 7; ++i) {
      // The culture counts from Sunday as 0, the row from Monday: i = 0 asks for day 1, i = 6 for
      // day 0.
      if (auto* label = _weekdays[static_cast<std::size_t>(i)].Get())
        label->SetText(TextCase::UpperFirst(culture.AbbreviatedDayName((i + 1) % 7), culture));
    }
  }

  const auto& days = Days();
  engine::DateTime cursor = first;
  bool placed = false;
  for (std::size_t index = 0; index < days.size(); ++index) {
    Day* day = days[index];
    const int column = static_cast<int>(index % 7);
    if (!placed) {
      // Cells stay hidden until the column matches the weekday of the first. 1 May 2024 is a
      // Wednesday, so cells 0 and 1 are hidden and cell 2 gets the 1st. The match falls within the
      // first seven cells.
      if (column == WeekdayIndex(cursor)) {
        placed = true;
        day->SetIsVisible(true);
        day->SetDT(cursor);
        cursor = cursor.AddDays(1);
      } else {
        day->SetIsVisible(false);
      }
      continue;
    }
    // Past the month's end the remaining cells are hidden. In May 2024 cell 32 holds the 31st and
    // cells 33 to 41 are hidden. The longest case, 31 days starting on a Sunday, needs 6 + 31 = 37
    // of the 42 cells.
    if (cursor.Month() != first.Month() || cursor.Year() != first.Year()) {
      day->SetIsVisible(false);
    } else {
      day->SetIsVisible(true);
      day->SetDT(cursor);
    }
    cursor = cursor.AddDays(1);
  }
}

bool TaskCalendarView::IsCupWon() const {
  // Being const, it cannot choose a month as CurrMonth does, so it reports no cup until one is
  // set.
  if (!_currMonth) return false;
  return ContainsDate(GameManager::Player().TaskMonthCups, LastOfMonth(*_currMonth));
}

void TaskCalendarView::ShowCup(const Core::Backend::Sprite& sprite) {
  // Remembered even without an image, since Init compares it with the placeholder to decide on the
  // offline message.
  shownCup_ = sprite;
  if (auto* image = _cupImage.Get()) {
    image->SetTexture(sprite.texture());
    image->SetEnabled(sprite.Valid());
  }
}

void TaskCalendarView::UpdateCup() {
  MonthConfig* month = TasksConfigExtention::GetMonth(*Config(), CurrMonth());
  if (!month) {
    ShowCup(_cupUnknownSprite);
    return;
  }
  // A picture loaded earlier, by this view or the cup dialog, is kept in the configuration and
  // needs no new request.
  if (month->Cup) {
    ShowCup(month->Cup);
    return;
  }
  auto* loader = GameManager::instance ? GameManager::instance->SpriteLoader() : nullptr;
  if (!loader) {
    ShowCup(_cupUnknownSprite);
    return;
  }
  // The configuration is kept alive with the request: a download may replace it meanwhile.
  std::shared_ptr<TasksConfig> config = _config;
  // The request may outlast the view, so the callback holds it weakly and checks before drawing.
  engine::Weak<TaskCalendarView> self(this);
  const engine::DateTime shown = CurrMonth();
  // A cup found locally arrives inside Get; the placeholder shows only while one is awaited, so
  // that its texture is not made for nothing.
  auto delivered = std::make_shared<bool>(false);
  // The callback shares the flag by pointer because it can run after this method has returned. The
  // raw month pointer points into the configuration's list and stays valid through the captured
  // config.
  loader->Get(month->cupUri, month->version,
              [self, config, month, shown, delivered](const Core::Backend::Sprite& sprite) {
                *delivered = true;
                // Stored before the view is checked, so the picture is kept for later even if the
                // player has moved on.
                month->Cup = sprite;
                auto* view = self.Get();
                // A late picture is drawn only if the same configuration and the same month are
                // still shown; otherwise it would replace another month's cup.
                if (view && view->_config == config && view->CurrMonth() == shown) view->ShowCup(sprite);
              });
  if (!*delivered) ShowCup(_cupUnknownSprite);
}

void TaskCalendarView::UpdateNavButtons() {
  // On February 2023 the previous month equals _dtBegin and the button stays; on January 2023 it
  // would be December 2022, so the button is hidden.
  if (auto* prev = _monthPrevButton.Get())
    prev->gameObject()->SetActive(CurrMonth().AddMonths(-1) >= _dtBegin);
  if (auto* next = _monthNextButton.Get()) next->gameObject()->SetActive(true);
}

void TaskCalendarView::OnMonthPrev() {
  // No limit is checked here; UpdateNavButtons keeps it by hiding the button at the earliest
  // month.
  SetCurrMonth(CurrMonth().AddMonths(-1));
  UpdateByCurrMonth();
  UpdateNavButtons();
}

void TaskCalendarView::OnMonthNext() {
  SetCurrMonth(CurrMonth().AddMonths(1));
  UpdateByCurrMonth();
  UpdateNavButtons();
}

void TaskCalendarView::OnDayClick(Day* day) { OpenTask(day->DT()); }

// Takes one of three ways: a solved day asks about a replay, a day with a saved game continues it,
// and any other starts from its level. Only the last two close the home screen.
void TaskCalendarView::OpenTask(const engine::DateTime& dt) {
  auto& player = GameManager::Player();
  player.TaskDateCurr = dt;
  engine::Debug::Log(engine::Format("(Daily) Start {0:yyyy-MMM-dd} task game", dt));
  if (ContainsDate(player.TasksDone, dt)) {
    // Returns with the home screen still open; TaskRestartView calls OpenGame itself if the answer
    // is yes.
    if (_taskRestartView) _taskRestartView->Show(dt);
    return;
  }
  auto saved = player.GamesDaily.find(dt);
  // An entry whose pointer is null counts as no saved game and goes to OpenGame.
  if (saved != player.GamesDaily.end() && saved->second) {
    // Looked up before anything changes, so that a day dropped by a newer configuration leaves the
    // current game type as it was.
    const DayConfig& day = DayOf(dt);
    player.GameType = Profile::GameTypes::DailyTask;
    // The mode must be chosen before the next line, which writes the level into the record of that
    // mode.
    player.ModeDaily = day.ModeGet(player.IsDifficulty());
    player.ModeGet(player.ModeDaily).LevelByTask = day.level;
    if (auto* board = Board::SudokuManager::intance) board->LoadGame(*saved->second, false);
  } else {
    OpenGame(dt);
  }
  // An exception from DayOf skips this line, so the home screen stays open when the day is not
  // configured.
  if (auto* ui = UI::MainUI::instance; ui && ui->_homeView) ui->_homeView->OnClose();
}

// The reference points into the live configuration and ends with it, so a caller that may cause a
// replacement has to copy the day.
const DayConfig& TaskCalendarView::DayOf(const engine::DateTime& dt) {
  const DayConfig* day = TasksConfigExtention::GetDay(*Config(), dt);
  if (!day) throw engine::Exception(engine::Format("Not found day config for {0}", dt.Date()));
  return *day;
}

void TaskCalendarView::OpenGame(const engine::DateTime& dt) {
  // A copy: the board may replace the configuration while it loads.
  const DayConfig chosen = DayOf(dt);
  auto& player = GameManager::Player();
  // An entry already present is left as it is; otherwise an empty game is put under the date
  // before the board is asked to load.
  if (!player.GamesDaily.contains(dt)) player.GamesDaily.emplace(dt, std::make_unique<Data::DataGame>());
  if (auto* board = Board::SudokuManager::intance) board->Load_ByTask(dt, chosen);
}

void TaskCalendarView::ApplyOrientation() {
  auto* core = Core::UI::UICore::curr;
  auto* layout = _layout.Get();
  auto* cup = _cupPanel.Get();
  auto* grid = _gridPanel.Get();
  // All parts are needed, so an incomplete scene keeps its own placement.
  if (!core || !layout || !cup || !grid) return;
  auto place = [](engine::RectTransform* rect, engine::Vector2 at, engine::Vector2 size,
                  engine::Vector2 position) {
    // Anchors and pivot share one point, so position zero lays that point of the part on the same
    // point of its parent. With {1, 0.5} the grid's right edge meets the layout's right edge,
    // centred in height.
    rect->SetAnchors(at, at);
    rect->SetPivot(at);
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(position);
  };
  switch (core->Orientation()) {
    case Orientations::Horizontal:
      // Side by side in the middle: the cup on the left, the month on the right.
      place(layout, {0.5f, 0.5f}, {kWideSize.x, kWideSize.y}, {0, 0});
      place(cup, {0, 0.5f}, {kCupPanel.x, kCupPanel.y}, {0, 0});
      place(grid, {1, 0.5f}, {kGridPanel.x, kGridPanel.y}, {0, 0});
      break;
    case Orientations::Vertical:
      // Stacked from the top: the cup, then the month.
      place(layout, {0.5f, 0}, {kTallSize.x, kTallSize.y}, {0, 0});
      place(cup, {0.5f, 0}, {kCupPanel.x, kCupPanel.y}, {0, 0});
      place(grid, {0.5f, 1}, {kGridPanel.x, kGridPanel.y}, {0, 0});
      break;
    case Orientations::_unknown:
      break;
  }
  // A turn changes the size the layout needs. No real area measures -1, so the next FitLayout
  // computes the scale anew even if the room is the same.
  fittedFor_ = {-1, -1};
}

void TaskCalendarView::FitLayout() {
  auto* layout = _layout.Get();
  if (!layout) return;
  auto* area = engine::RectTransform::Of(gameObject());
  // Before the first layout pass there is no size to fit; LateUpdate comes back to it.
  if (!area->HasLayout()) return;
  const engine::Vector2 room = area->size();
  if (room.x == fittedFor_.x && room.y == fittedFor_.y) return;
  fittedFor_ = room;
  // Short or narrow windows shrink the whole calendar rather than cut it; wide ones let it grow a little.
  const engine::Vector2 need = layout->sizeDelta();
  float scale = 1;
  // The tighter direction decides. The tall layout of 1000 x 1580 in a room of 800 x 1580 gives
  // min(0.8, 1) = 0.8; the wide one of 2000 x 940 in 3000 x 1880 gives 1.5, cut to 1.4.
  if (need.x > 0 && need.y > 0) scale = std::clamp(std::min(room.x / need.x, room.y / need.y), 0.1f, 1.4f);
  layout->SetLocalScale({scale, scale, 1});
}

void TaskCalendarView::SizeCells() {
  auto* grid = _calendar.Get();
  if (!grid) return;
  auto* rt = engine::RectTransform::Of(grid->gameObject());
  if (!rt->HasLayout()) return;
  const engine::Vector2 size = rt->size();
  // Rejects a zero width before the division below, and skips sizes already handled, so the log
  // line appears only when the size changes.
  if (size.x <= 0 || size.y <= 0 || (size.x == sizedFor_.x && size.y == sizedFor_.y)) return;
  sizedFor_ = size;
  const float ratio = size.y / size.x;
  engine::Debug::Log("rt.rect.height/rt.rect.width: " + std::to_string(ratio));
  // The limit is close to 6/7, the shape of six rows by seven columns. At 1000 x 800 the ratio is
  // 0.8 and the height decides: 800 / 6 = 133.3, and seven columns take 933. At 1000 x 940 the
  // width decides: 1000 / 7 = 142.9, and six rows take 857.
  const float side = ratio < 0.86f ? size.y / 6 : size.x / 7;
  const engine::Vector2 spacing = grid->spacing();
  // The spacing comes out of the cell, so that cell and gap together make one side.
  grid->SetCellSize({side - spacing.x, side - spacing.y});
}

void TaskCalendarView::Awake() {
  if (auto* b = _monthNextButton.Get()) b->onClick.Add(this, &TaskCalendarView::OnMonthNext);
  if (auto* b = _monthPrevButton.Get()) b->onClick.Add(this, &TaskCalendarView::OnMonthPrev);
  if (auto* core = Core::UI::UICore::curr)
    core->OnOrientationChange.Add(this, &TaskCalendarView::ApplyOrientation);
  if (auto* language = Common::LanguageSwitch::instance)
    language->OnChange.Add(this, &TaskCalendarView::RedrawIfShown);
  wired_ = true;
  // The event reports later changes, so the present orientation is applied by hand.
  ApplyOrientation();
}

void TaskCalendarView::Start() {
  if (auto* themes = UI::ThemeManager::intance) {
    themes->OnThemeChanged.Add(this, &TaskCalendarView::OnThemeChanged);
    // Kept apart from wired_, because the theme manager may be absent and Start runs later than
    // Awake.
    themeWired_ = true;
  }
  SizeCells();
  // Needed here because Init without a date does not touch the buttons.
  UpdateNavButtons();
  const auto& months = Config()->months;
  if (!months.empty()) {
    const MonthConfig& latest = months.back();
    // Relies on months being in ascending order. A shown month after the latest configured one
    // stops Start before anything is drawn; an empty list passes this check.
    if (CurrMonth() > engine::DateTime(latest.year, latest.month, 1)) {
      throw engine::Exception(
          engine::Format("Daily config doesn't contain data for {0:MMM-yyyyy} and further", CurrMonth()));
    }
  }
  Init(std::nullopt);
}

// Sizes are polled here each frame; both methods return early while theirs is unchanged.
void TaskCalendarView::LateUpdate() {
  FitLayout();
  SizeCells();
}

void TaskCalendarView::OnThemeChanged(const UI::Theme&) { RedrawIfShown(); }

// Colours, month and weekday names follow the theme and the interface language.
void TaskCalendarView::RedrawIfShown() {
  if (gameObject()->activeInHierarchy()) UpdateByCurrMonth();
}

void TaskCalendarView::OnDestroy() {
  // Each source is looked up again, as it may have been destroyed before this view.
  if (wired_) {
    if (auto* b = _monthNextButton.Get()) b->onClick.Remove(this, &TaskCalendarView::OnMonthNext);
    if (auto* b = _monthPrevButton.Get()) b->onClick.Remove(this, &TaskCalendarView::OnMonthPrev);
    if (auto* core = Core::UI::UICore::curr)
      core->OnOrientationChange.Remove(this, &TaskCalendarView::ApplyOrientation);
    if (auto* language = Common::LanguageSwitch::instance)
      language->OnChange.Remove(this, &TaskCalendarView::RedrawIfShown);
  }
  if (themeWired_) {
    if (auto* themes = UI::ThemeManager::intance)
      themes->OnThemeChanged.Remove(this, &TaskCalendarView::OnThemeChanged);
  }
}

}  // namespace Marvolt::Sudoku::Tasks
