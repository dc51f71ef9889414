// A picture-puzzle event's JSON form.
#include "sudoku/puzzle/puzzle_config.h"

#include <array>
#include <nlohmann/json.hpp>
#include <string_view>

#include "core/data/json_reader.h"

namespace Marvolt::Sudoku::Puzzle {
namespace {
using Core::Data::JsonReader;

// Fills an event from its JSON object, using the position of each name in kMembers to pick the
// case and so the field. Names and enum values must keep the same order. Cells are handed on to
// PuzzleCell::Read one at a time, in file order, which gives each its index.
enum Member : std::size_t { kVersion, kCode, kTitle, kSpriteUri, kDateBegin, kDateEnd, kCells, kMemberCount };
constexpr std::array<std::string_view, kMemberCount> kMembers = {"version",   "code",    "title", "spriteUri",
                                                                 "dateBegin", "dateEnd", "cells"};
}  // namespace

void PuzzleConfig::Read(const nlohmann::ordered_json& object, const engine::TimeZone& zone) {
  JsonReader::Members(object, kMembers, [&](std::size_t member, const JsonReader::Value& value) {
    switch (member) {
      case kVersion:
        version = JsonReader::Int(value);
        break;
      case kCode:
        code = JsonReader::String(value);
        break;
      case kTitle:
        // The localization record reads itself; it takes the plain JSON type.
        title = nlohmann::json(value).get<Core::Localization::TextLocalization>();
        break;
      case kSpriteUri:
        spriteUri = JsonReader::String(value);
        break;
      case kDateBegin:
        dateBegin = JsonReader::DateTime(value, zone);
        break;
      case kDateEnd:
        dateEnd = JsonReader::DateTime(value, zone);
        break;
      case kCells:
        // Reading into a filled event replaces its cells; without this the new ones would be
        // appended and the count would exceed 25.
        cells.clear();
        JsonReader::Elements(value, [this](std::size_t, const JsonReader::Value& element) {
          // The cell joins the list before it is read, so an exception leaves a partly read last
          // cell behind.
          cells.emplace_back().Read(element);
        });
        break;
      default:
        break;
    }
  });
}

}  // namespace Marvolt::Sudoku::Puzzle
