// The statistics record's object in the profile file.
#include "sudoku/profile/mode.h"

#include <array>
#include <nlohmann/json.hpp>
#include <string_view>

#include "core/data/json_reader.h"
#include "core/data/json_writer.h"

namespace Marvolt::Sudoku::Profile {

using Core::Data::JsonReader;

namespace {
// Positions in kMembers, shared by WriteJson and FromJson. kLevel through kPtsGameBest must stay
// contiguous and in the order of both ints arrays, since both index them with the position minus
// kLevel.
enum Member : std::size_t {
  kType,
  kLevel,
  kLevelByTask,
  kStarted,
  kCompleted,
  kWins,
  kWinsSeries_Curr,
  kWinsSeries_Best,
  kWinsWoErrors,
  kPtsTotal,
  kPtsGameBest,
  kTimeBest,
  kTimeTotal,
  kTimeWins,
  kIsTryNextModeAsked,
  kMemberCount
};
// Indexed by Member, so the order must match it exactly: two swapped names still compile, but
// exchange two statistics in the file.
constexpr std::array<std::string_view, kMemberCount> kMembers = {
    "Type",        "Level",           "LevelByTask",     "Started",      "Completed",
    "Wins",        "WinsSeries_Curr", "WinsSeries_Best", "WinsWoErrors", "PtsTotal",
    "PtsGameBest", "TimeBest",        "TimeTotal",       "TimeWins",     "IsTryNextModeAsked"};
}  // namespace

void Mode::WriteJson(Core::Data::JsonWriter& out) const {
  out.BeginObject();
  out.Key(kMembers[kType]);
  out.Int(static_cast<int>(Type));
  const int ints[] = {Level,           LevelByTask,     Started,      Completed, Wins,
                      WinsSeries_Curr, WinsSeries_Best, WinsWoErrors, PtsTotal,  PtsGameBest};
  // Ten plain counters share one loop: kLevel is 1 and kPtsGameBest is 10, so the index runs from
  // ints[0] (Level) to ints[9] (PtsGameBest).
  for (std::size_t k = kLevel; k <= kPtsGameBest; ++k) {
    out.Key(kMembers[k]);
    out.Int(ints[k - kLevel]);
  }
  out.Key(kMembers[kTimeBest]);
  out.TimeSpan(TimeBest);
  out.Key(kMembers[kTimeTotal]);
  out.TimeSpan(TimeTotal);
  out.Key(kMembers[kTimeWins]);
  out.TimeSpan(TimeWins);
  out.Key(kMembers[kIsTryNextModeAsked]);
  out.Bool(IsTryNextModeAsked);
  out.EndObject();
}

std::unique_ptr<Mode> Mode::FromJson(const nlohmann::ordered_json& object) {
  auto mode = std::make_unique<Mode>();
  // Pointers into the new record, in the same order as the values in WriteJson. "Wins" is member 5
  // and so lands in ints[4].
  int* ints[] = {&mode->Level,    &mode->LevelByTask,     &mode->Started,         &mode->Completed,
                 &mode->Wins,     &mode->WinsSeries_Curr, &mode->WinsSeries_Best, &mode->WinsWoErrors,
                 &mode->PtsTotal, &mode->PtsGameBest};
  JsonReader::Members(object, kMembers, [&](std::size_t member, const JsonReader::Value& v) {
    // Type has to be handled before the counters: kType is 0, and the unsigned member - kLevel
    // would wrap around to a huge index.
    if (member == kType) {
      mode->Type = static_cast<GameModes>(JsonReader::Enum(v, kGameModesNames));
    } else if (member <= kPtsGameBest) {
      *ints[member - kLevel] = JsonReader::Int(v);
    } else if (member == kTimeBest) {
      mode->TimeBest = JsonReader::TimeSpan(v);
    } else if (member == kTimeTotal) {
      mode->TimeTotal = JsonReader::TimeSpan(v);
    } else if (member == kTimeWins) {
      mode->TimeWins = JsonReader::TimeSpan(v);
    } else if (member == kIsTryNextModeAsked) {
      mode->IsTryNextModeAsked = JsonReader::Bool(v);
    }
  });
  // A conversion that throws leaves before this point and the unique_ptr frees the record, so a
  // caller never receives a half-read one.
  return mode;
}

}  // namespace Marvolt::Sudoku::Profile
