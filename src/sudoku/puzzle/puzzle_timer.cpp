// The countdown's text and its once-a-second refresh.
#include "sudoku/puzzle/puzzle_timer.h"

#include <limits>

#include "common/localization.h"
#include "engine/core/clock.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/text/composite_format.h"
#include "engine/ui/text.h"

namespace Marvolt::Sudoku::Puzzle {

void PuzzleTimer::Init(const engine::DateTime& endTime) {
  end = endTime;
  Refresh();
}

std::string PuzzleTimer::Text(engine::TimeSpan remaining, const std::string& dayShort,
                              const std::string& hourShort) {
  // From a whole day on: a countdown reading 00:00:00 with a day left would say the event is over.
  if (remaining >= engine::TimeSpan::FromDays(1)) {
    return engine::Format("{0:N0}{1} {2:N0}{3}", {remaining.Days(), dayShort, remaining.Hours(), hourShort});
  }
  return engine::Format("{0:hh\\:mm\\:ss}", {remaining});
}

void PuzzleTimer::Refresh() {
  auto* label = _label.Get();
  if (end == engine::DateTime::MinValue()) {
    if (label) label->SetText(c_none);
    return;
  }
  const engine::TimeSpan remaining = end - engine::Clock::Now();
  // The end itself still belongs to the event, as its window includes it.
  if (remaining >= engine::TimeSpan::Zero()) {
    if (label) {
      label->SetText(Text(remaining, Common::Localization::Translate(_dayShortPhrase),
                          Common::Localization::Translate(_hourShortPhrase)));
    }
    return;
  }
  OnTimeUp.Invoke();
  if (auto* shown = _label.Get()) shown->SetText(c_none);
}

double PuzzleTimer::SecondsToNextChange() const {
  if (end == engine::DateTime::MinValue() || !IsActiveAndEnabled())
    return std::numeric_limits<double>::infinity();
  const int64_t ticks = (end - engine::Clock::Now()).Ticks();
  if (ticks < 0) return std::numeric_limits<double>::infinity();
  // Days and hours change on the hour, the clock every second.
  const int64_t unit = ticks >= engine::TimeSpan::TicksPerDay ? engine::TimeSpan::TicksPerHour
                                                              : engine::TimeSpan::TicksPerSecond;
  const int64_t intoUnit = ticks % unit;
  // Just past the boundary, so that the frame sees the new value.
  return static_cast<double>(intoUnit == 0 ? unit : intoUnit) / engine::TimeSpan::TicksPerSecond + 0.001;
}

void PuzzleTimer::Awake() {
  if (engine::Scene* s = scene(); s && s->runtime()) {
    wakeSource_ = s->runtime()->AddWakeSource([this] { return SecondsToNextChange(); });
  }
}

void PuzzleTimer::Start() {
  if (auto* label = _label.Get(); label && end == engine::DateTime::MinValue()) label->SetText(c_none);
}

void PuzzleTimer::Update() { Refresh(); }

void PuzzleTimer::OnDestroy() {
  if (wakeSource_) {
    if (engine::Scene* s = scene(); s && s->runtime()) s->runtime()->RemoveWakeSource(wakeSource_);
    wakeSource_ = 0;
  }
}

}  // namespace Marvolt::Sudoku::Puzzle
