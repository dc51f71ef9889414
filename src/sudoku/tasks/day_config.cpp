// A day's challenge: its JSON form and the difficulty step-up.
#include "sudoku/tasks/day_config.h"

#include <array>
#include <nlohmann/json.hpp>
#include <string_view>

#include "core/data/json_reader.h"
#include "engine/core/debug.h"
#include "engine/text/composite_format.h"

namespace Marvolt::Sudoku::Tasks {
namespace {
using Core::Data::JsonReader;
using Profile::GameModes;

// Reads a day's challenge from JSON and raises its mode for the harder-puzzles setting. The
// enumerators are positions in kMembers, and Read's switch receives such a position, so both lists
// must keep the same order and grow together. ModeGet computes its answer without changing the
// stored mode.
enum Member : std::size_t { kDay, kMode, kLevel, kMemberCount };
constexpr std::array<std::string_view, kMemberCount> kMembers = {"day", "mode", "level"};
}  // namespace

GameModes DayConfig::ModeGet(bool isDifficulty) const {
  if (!isDifficulty) return mode;
  // The step is two modes up, capped at the top: Easy becomes Hard, Medium becomes Expert, and
  // Hard, Expert and Zorva all give Zorva.
  switch (mode) {
    case GameModes::Easy:
      return GameModes::Hard;
    case GameModes::Medium:
      return GameModes::Expert;
    case GameModes::Hard:
    case GameModes::Expert:
    case GameModes::Zorva:
      return GameModes::Zorva;
  }
  engine::Debug::LogError(engine::Format("Mode up not implemented for '{0}'", Profile::ToString(mode)));
  return mode;
}

void DayConfig::Read(const nlohmann::ordered_json& object) {
  JsonReader::Members(object, kMembers, [this](std::size_t member, const JsonReader::Value& value) {
    switch (member) {
      case kDay:
        day = JsonReader::Int(value);
        break;
      case kMode:
        mode = static_cast<GameModes>(JsonReader::Enum(value, Profile::kGameModesNames));
        break;
      case kLevel:
        level = JsonReader::Int(value);
        break;
      default:
        break;
    }
  });
}

}  // namespace Marvolt::Sudoku::Tasks
