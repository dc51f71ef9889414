// The calendar tab of the home screen: one month of daily challenges as a grid of day buttons, the
// month's cup (won or not), navigation between months, and the start, continuation or replay of a day.
// Holds the one live daily configuration.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/backend/sprite.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/render/geometry.h"
#include "engine/text/date_time.h"
#include "sudoku/tasks/tasks_config.h"

namespace engine {
class Button;
class GameObject;
class GridLayoutGroup;
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace Marvolt::Core::Backend {
class OfflineMsg;
}
namespace Marvolt::Sudoku::UI {
class Theme;
}

namespace Marvolt::Sudoku::Tasks {

class Day;
class TaskRestartView;

class TaskCalendarView : public engine::Component {
 public:
  // Scene values.
  engine::Weak<engine::Text> _monthTitle;
  engine::Weak<engine::Image> _cupImage;
  Core::Backend::Sprite _cupUnknownSprite;
  engine::Color _cupDisableColor = engine::Color{0.55f, 0.6f, 0.7f, 0.35f};
  // Visible while the month's cup is not won.
  engine::Weak<engine::GameObject> _descriptionText;
  // The month's solved days ("12 of 31 days solved"), or the won cup; optional.
  engine::Weak<engine::Text> _progressText;
  engine::Weak<engine::Button> _monthPrevButton, _monthNextButton;
  engine::Weak<engine::GridLayoutGroup> _calendar;
  // Short weekday names over the grid, Monday first; optional.
  std::array<engine::Weak<engine::Text>, 7> _weekdays;
  engine::Weak<Core::Backend::OfflineMsg> _noInternet;
  // The tab's content and its two parts: side by side in landscape (centred), stacked in portrait
  // (from the top); scaled down when the tab is smaller.
  engine::Weak<engine::RectTransform> _layout, _cupPanel, _gridPanel;
  TaskRestartView* _taskRestartView = nullptr;

  // Earliest month reachable by navigation.
  const engine::DateTime _dtBegin = engine::DateTime(2023, 1, 1);

  // The live configuration: on first read the daily downloader's best local copy. Throws
  // engine::Exception "Init TaskCalendarView error" when there is none.
  const std::shared_ptr<TasksConfig>& Config();
  void SetConfig(std::shared_ptr<TasksConfig> config) { _config = std::move(config); }

  // The first day of the shown month; the current month until navigation or Init with a date.
  engine::DateTime CurrMonth();
  void SetCurrMonth(const engine::DateTime& month) { _currMonth = month; }
  // The 42 day buttons of the grid (6 rows of 7), collected once, each wired to OpenTask.
  const std::vector<Day*>& Days();

  // Shows dt's month when given, else keeps the shown one; redraws; offers a retry when offline while
  // the cup picture is missing.
  void Init(std::optional<engine::DateTime> dt);
  // Starts, continues or offers to replay the challenge of dt.
  void OpenTask(const engine::DateTime& dt);
  // Starts the challenge of dt from its level file.
  void OpenGame(const engine::DateTime& dt);
  // The configured challenge of dt. Throws engine::Exception "Not found day config for {0}" when the
  // configuration has none.
  const DayConfig& DayOf(const engine::DateTime& dt);
  void OnMonthPrev();
  void OnMonthNext();
  void UpdateByCurrMonth();
  void UpdateCup();
  void UpdateNavButtons();
  // The shown month is won: TaskMonthCups holds its last day.
  bool IsCupWon() const;
  // "MMMM yyyy" in the interface culture, first letter in upper case.
  static std::string MonthTitle(const engine::DateTime& month);

  void Awake() override;
  void Start() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  void ApplyOrientation();
  void SizeCells();
  void FitLayout();
  void ShowCup(const Core::Backend::Sprite& sprite);
  void OnDayClick(Day* day);
  void OnThemeChanged(const UI::Theme& theme);
  void RedrawIfShown();

  std::shared_ptr<TasksConfig> _config;
  std::vector<Day*> _days;
  bool _daysCollected = false;
  std::optional<engine::DateTime> _currMonth;
  Core::Backend::Sprite shownCup_;
  engine::Vector2 sizedFor_{-1, -1};
  engine::Vector2 fittedFor_{-1, -1};
  bool wired_ = false;
  bool themeWired_ = false;
};

}  // namespace Marvolt::Sudoku::Tasks
