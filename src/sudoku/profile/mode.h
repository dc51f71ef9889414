// Statistics and position of one difficulty; the profile keeps one per difficulty, created on first use.
#pragma once

#include <memory>
#include <nlohmann/json_fwd.hpp>

#include "engine/text/time_span.h"
#include "sudoku/profile/game_modes.h"

namespace Marvolt::Core::Data {
class JsonWriter;
}

namespace Marvolt::Sudoku::Profile {

class Mode {
 public:
  Mode() = default;
  explicit Mode(GameModes type) : Type(type) {}

  GameModes Type = GameModes::Easy;
  // -1 before the first regular game of this difficulty.
  int Level = -1;
  // -1 when no daily challenge is being played at this difficulty.
  int LevelByTask = -1;
  int Started = 0;
  int Completed = 0;
  int Wins = 0;
  int WinsSeries_Curr = 0;
  int WinsSeries_Best = 0;
  int WinsWoErrors = 0;
  int PtsTotal = 0;
  int PtsGameBest = 0;
  // Zero: no win yet.
  engine::TimeSpan TimeBest;
  engine::TimeSpan TimeTotal;
  engine::TimeSpan TimeWins;
  bool IsTryNextModeAsked = false;

  // Completed games at one difficulty that unlock the next one.
  static constexpr int c_winsForNextMode = 1;

  // The record's object in the profile file.
  void WriteJson(Core::Data::JsonWriter& out) const;
  // Members missing from the object keep the values above. Throws FormatException for a value that does
  // not convert.
  static std::unique_ptr<Mode> FromJson(const nlohmann::ordered_json& object);
};

}  // namespace Marvolt::Sudoku::Profile
