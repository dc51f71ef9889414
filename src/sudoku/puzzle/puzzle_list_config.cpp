// The picture-puzzle configuration's root: reading, validation and cell colours.
#include "sudoku/puzzle/puzzle_list_config.h"

#include <array>
#include <nlohmann/json.hpp>
#include <string>

#include "core/data/json_reader.h"
#include "engine/core/clock.h"
#include "engine/core/exception.h"

namespace Marvolt::Sudoku::Puzzle {
namespace {
using Core::Data::JsonReader;

// Builds the configuration from JSON, checks it on request and gives each difficulty its colour.
// FromJson dispatches root members by their position in kMembers, which must match this enum, and
// passes colours to ReadColor and events to PuzzleConfig::Read. Reading checks only that values
// convert; the rules across events are left to Validate, a separate call. Colours stay in 8-bit
// channels until CellColor converts them for drawing.
enum Member : std::size_t {
  kColorEasy,
  kColorMedium,
  kColorHard,
  kColorExpert,
  kColorZorva,
  kPuzzles,
  kMemberCount
};
constexpr std::array<std::string_view, kMemberCount> kMembers = {"colorEasy",   "colorMedium", "colorHard",
                                                                 "colorExpert", "colorZorva",  "puzzles"};
constexpr std::array<std::string_view, 4> kChannels = {"r", "g", "b", "a"};

uint8_t Channel(const JsonReader::Value& value) {
  int number = JsonReader::Int(value);
  // Checked before the cast, which would otherwise wrap: 256 would become 0 and -1 would become
  // 255.
  if (number < 0 || number > 255) {
    throw engine::FormatException("value " + std::to_string(number) + " is too large or small for a Byte");
  }
  return static_cast<uint8_t>(number);
}

// Channels that are missing keep the colour's value.
void ReadColor(const JsonReader::Value& object, Color32& color) {
  JsonReader::Members(object, kChannels, [&](std::size_t channel, const JsonReader::Value& value) {
    // Same order as kChannels, so position 2 is "b". Reading {"r": 10} over the default medium
    // colour 255, 235, 4, 255 gives 10, 235, 4, 255.
    uint8_t* channels[] = {&color.r, &color.g, &color.b, &color.a};
    *channels[channel] = Channel(value);
  });
}

engine::Color ToColor(const Color32& c) { return engine::Color::RGBA8(c.r, c.g, c.b, c.a); }

}  // namespace

engine::Color PuzzleListConfig::CellColor(Profile::GameModes gameMode) const {
  switch (gameMode) {
    case Profile::GameModes::Easy:
      return ToColor(colorEasy);
    case Profile::GameModes::Medium:
      return ToColor(colorMedium);
    case Profile::GameModes::Hard:
      return ToColor(colorHard);
    case Profile::GameModes::Expert:
      return ToColor(colorExpert);
    case Profile::GameModes::Zorva:
      return ToColor(colorZorva);
  }
  // Reached by a number outside the enum's listed values, which a cast can produce.
  throw engine::ArgumentException(Profile::ToString(gameMode));
}

std::shared_ptr<PuzzleListConfig> PuzzleListConfig::FromJson(std::string_view text) {
  return FromJson(text, engine::Clock::Zone());
}

std::shared_ptr<PuzzleListConfig> PuzzleListConfig::FromJson(std::string_view text,
                                                             const engine::TimeZone& zone) {
  JsonReader::Value root = JsonReader::Parse(text);
  // Differs from an empty object, which yields a configuration with the default colours and no
  // events.
  if (root.is_null()) return nullptr;
  // Held locally until everything is read, so an exception leaves the caller without a half-filled
  // configuration.
  auto config = std::make_shared<PuzzleListConfig>();
  JsonReader::Members(root, kMembers, [&](std::size_t member, const JsonReader::Value& value) {
    switch (member) {
      case kColorEasy:
        ReadColor(value, config->colorEasy);
        break;
      case kColorMedium:
        ReadColor(value, config->colorMedium);
        break;
      case kColorHard:
        ReadColor(value, config->colorHard);
        break;
      case kColorExpert:
        ReadColor(value, config->colorExpert);
        break;
      case kColorZorva:
        ReadColor(value, config->colorZorva);
        break;
      case kPuzzles:
        // If the member appears twice, the later list replaces the earlier one.
        config->puzzles.clear();
        JsonReader::Elements(value, [&](std::size_t, const JsonReader::Value& element) {
          config->puzzles.emplace_back().Read(element, zone);
        });
        break;
      default:
        break;
    }
  });
  return config;
}

// Stops at the first broken rule, going through the events in list order, so one message may hide
// further errors.
void PuzzleListConfig::Validate() const {
  for (std::size_t i = 0; i < puzzles.size(); ++i) {
    const PuzzleConfig& puzzle = puzzles[i];
    std::string where = "puzzles[" + std::to_string(i) + "]";
    // Tested before the comparison below, because every string starts with an empty one and the
    // message would then blame the wrong rule.
    if (puzzle.code.empty()) throw engine::FormatException(where + ".code is empty");
    for (std::size_t j = 0; j < puzzles.size(); ++j) {
      // Each ordered pair is tried, so the shorter code is found wherever it stands: "sea" is
      // rejected beside "seaside" when i is at "sea", though not when i is at "seaside". Equal
      // codes fail at the first of them.
      if (j != i && puzzles[j].code.starts_with(puzzle.code)) {
        throw engine::FormatException(where + ".code '" + puzzle.code +
                                      "' is the same as or the beginning of '" + puzzles[j].code + "'");
      }
    }
    if (puzzle.cells.size() != static_cast<std::size_t>(PuzzleConfig::c_cellsCount)) {
      throw engine::FormatException(where + ".cells: " + std::to_string(puzzle.cells.size()) +
                                    " cells instead of " + std::to_string(PuzzleConfig::c_cellsCount));
    }
    if (puzzle.title.locs.empty()) throw engine::FormatException(where + ".title has no text");
  }
}

}  // namespace Marvolt::Sudoku::Puzzle
