// One difficulty's statistics.
#include "sudoku/ui/statistic_mode_slide.h"

#include <cmath>

#include "engine/core/debug.h"
#include "engine/text/composite_format.h"
#include "engine/ui/button.h"
#include "sudoku/game_manager.h"
#include "sudoku/profile/mode.h"
#include "sudoku/ui/statistic_parameter.h"

namespace Marvolt::Sudoku::UI {
namespace {

// Turns one difficulty's profile record into displayed texts and clears that record on request.
// Init reads the record through GameManager and passes each value through Put, which skips a
// parameter that is not set. The reset button, hooked in Awake, runs OnReset, which zeroes the
// same record, saves it and calls Init again to repaint.
void Put(StatisticParameter* parameter, const std::string& text) {
  if (parameter) parameter->SetValue(text);
}

}  // namespace

// Three wins in 8 started games give 37.50%, and one in 20 gives 05.00%. A record without games or
// wins returns early, which also keeps zero out of the divisor.
std::string StatisticModeSlide::WinRatioText(const Profile::Mode& mode) {
  if (mode.Started == 0 || mode.Wins == 0) return "0%";
  const float ratio = static_cast<float>(mode.Wins) / static_cast<float>(mode.Started) * 100.0f;
  return engine::Format("{0:00.00}%", ratio);
}

std::string StatisticModeSlide::TimeAvgText(const Profile::Mode& mode) {
  // Zero wins must leave here, before the division below. 100 seconds over 3 wins show as
  // 00:00:33, as the format has no fraction.
  if (mode.Wins == 0 || mode.TimeWins == engine::TimeSpan::Zero()) return "00:00:00";
  // A span divided by a count rounds to the nearest tick.
  const auto average =
      engine::TimeSpan::FromTicks(std::llround(static_cast<double>(mode.TimeWins.Ticks()) / mode.Wins));
  return average.ToString("hh\\:mm\\:ss");
}

// Divides by started games, not wins, so games that were not won lower the average: 900 points
// over 4 started games give 225.
std::string StatisticModeSlide::PtsAvgText(const Profile::Mode& mode) {
  if (mode.Started == 0) return "0";
  return std::to_string(mode.PtsTotal / mode.Started);
}

void StatisticModeSlide::Init() {
  const Profile::Mode& mode = GameManager::Player().ModeGet(_mode);
  Put(_ptsTotal, std::to_string(mode.PtsTotal));
  Put(_gamesStarted, std::to_string(mode.Started));
  Put(_gamesWins, std::to_string(mode.Wins));
  Put(_winRatio, WinRatioText(mode));
  Put(_winsWoErrors, std::to_string(mode.WinsWoErrors));
  Put(_timeBest, mode.TimeBest.ToString());
  Put(_timeAvg, TimeAvgText(mode));
  Put(_ptsBest, std::to_string(mode.PtsGameBest));
  Put(_ptsAvg, PtsAvgText(mode));
  Put(_winsSeriesCurr, std::to_string(mode.WinsSeries_Curr));
  Put(_winsSeriesBest, std::to_string(mode.WinsSeries_Best));
}

void StatisticModeSlide::OnReset() {
  engine::Debug::Log("Statistics reset: " + Profile::ToString(_mode));
  Profile::Mode& mode = GameManager::Player().ModeGet(_mode);
  mode.Started = 0;
  mode.Wins = 0;
  mode.WinsWoErrors = 0;
  mode.PtsTotal = 0;
  mode.PtsGameBest = 0;
  mode.WinsSeries_Curr = 0;
  mode.WinsSeries_Best = 0;
  mode.TimeBest = engine::TimeSpan::Zero();
  mode.TimeTotal = engine::TimeSpan::Zero();
  mode.TimeWins = engine::TimeSpan::Zero();
  // Saving comes after the last field is cleared, so the save sees the whole reset; without a
  // manager only the in-memory record changes.
  if (auto* game = GameManager::instance) game->UserSave(true);
  Init();
}

void StatisticModeSlide::Awake() {
  if (auto* button = _resetButton.Get()) resetToken_ = button->onClick.Add([this] { OnReset(); });
}

void StatisticModeSlide::OnDestroy() {
  if (auto* button = _resetButton.Get(); button && resetToken_) button->onClick.Remove(resetToken_);
}

}  // namespace Marvolt::Sudoku::UI
