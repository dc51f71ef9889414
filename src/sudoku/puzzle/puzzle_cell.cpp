// A picture-puzzle cell's JSON form.
#include "sudoku/puzzle/puzzle_cell.h"

#include <array>
#include <nlohmann/json.hpp>
#include <string_view>

#include "core/data/json_reader.h"

namespace Marvolt::Sudoku::Puzzle {
namespace {
using Core::Data::JsonReader;
using Profile::GameModes;

// Fills a cell from its JSON object: the reader passes back a member's position in kMembers, the
// switch compares it with the Member values, and the matching field is assigned. The names must
// therefore stay in the order of the enum, or values land in the wrong fields.
enum Member : std::size_t { kGameMode, kGameLevel, kGameModeDifficult, kGameLevelDifficult, kMemberCount };
constexpr std::array<std::string_view, kMemberCount> kMembers = {"gameMode", "gameLevel",
                                                                 "gameMode_Difficult", "gameLevel_Difficult"};
}  // namespace

void PuzzleCell::Read(const nlohmann::ordered_json& object) {
  JsonReader::Members(object, kMembers, [this](std::size_t member, const JsonReader::Value& value) {
    switch (member) {
      case kGameMode:
        // The number obtained from the name table is cast straight to the enum, so the table and
        // GameModes have to agree on numbering.
        gameMode = static_cast<GameModes>(JsonReader::Enum(value, Profile::kGameModesNames));
        break;
      case kGameLevel:
        gameLevel = JsonReader::Int(value);
        break;
      case kGameModeDifficult:
        gameMode_Difficult = static_cast<GameModes>(JsonReader::Enum(value, Profile::kGameModesNames));
        break;
      case kGameLevelDifficult:
        gameLevel_Difficult = JsonReader::Int(value);
        break;
      default:
        break;
    }
  });
}

}  // namespace Marvolt::Sudoku::Puzzle
