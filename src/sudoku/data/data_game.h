// A whole sudoku game: difficulty and level, clock, mistakes, points and the 81 cells in row-major
// order (cell index = row * 9 + column). The same record is a level file (see LevelFile) and a saved
// game inside the profile, whose JSON form is written and read here.
#pragma once

#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <vector>

#include "engine/text/time_span.h"
#include "sudoku/data/data_block.h"
#include "sudoku/profile/game_modes.h"

namespace Marvolt::Core::Data {
class JsonWriter;
}

namespace Marvolt::Sudoku::Data {

class DataGame {
 public:
  static constexpr int c_blocksCount = 81;

  Profile::GameModes Mode = Profile::GameModes::Easy;
  // Level files are numbered from 0.
  int Level = 0;
  // Play time so far, advanced by whole seconds.
  engine::TimeSpan time;
  int errors = 0;
  // The game is lost when errors reaches it.
  int errorsMax = 3;
  // Never below 0.
  int pts = 0;
  bool isCompleted = false;
  std::vector<DataBlock> blocks;

  // A game worth continuing: not completed and played for more than zero seconds.
  bool IsCanContinue() const { return !isCompleted && time > engine::TimeSpan::Zero(); }

  // The saved-game object inside the profile: the eight fields in declaration order, Mode as its
  // number, time in the time-span form.
  void WriteJson(Core::Data::JsonWriter& out) const;
  // Reads the saved-game object; null gives none. Members missing keep the construction values, and a
  // cell's notes are taken as nine (extra ones dropped, missing ones off). Throws FormatException for a
  // value that does not convert.
  static std::unique_ptr<DataGame> FromJson(const nlohmann::ordered_json& value);

  friend bool operator==(const DataGame&, const DataGame&) = default;
};

}  // namespace Marvolt::Sudoku::Data
