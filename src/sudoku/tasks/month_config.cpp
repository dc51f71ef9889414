// A month of the daily configuration: its JSON form and text form.
#include "sudoku/tasks/month_config.h"

#include <array>
#include <nlohmann/json.hpp>
#include <string_view>

#include "core/data/json_reader.h"
#include "engine/text/composite_format.h"

namespace Marvolt::Sudoku::Tasks {
namespace {
using Core::Data::JsonReader;

// Turns one month entry of the JSON document into a MonthConfig and prints it as text for
// messages. Read hands each known member to a switch by its position in kMembers, so the
// enumerators and the names must stay in the same order. The days are read in turn by DayConfig.
enum Member : std::size_t { kVersion, kMonth, kYear, kCupUri, kDays, kMemberCount };
constexpr std::array<std::string_view, kMemberCount> kMembers = {"version", "month", "year", "cupUri",
                                                                 "days"};
}  // namespace

std::string MonthConfig::ToString() const {
  std::string text = engine::Format("{0}.{1}({2}) {3}", year, month, days.size(), cupUri);
  // The empty address has already left a space behind the bracket, so the words follow it
  // directly.
  if (cupUri.empty()) text += "no cupUri";
  return text;
}

void MonthConfig::Read(const nlohmann::ordered_json& object) {
  JsonReader::Members(object, kMembers, [this](std::size_t member, const JsonReader::Value& value) {
    switch (member) {
      case kVersion:
        version = JsonReader::Int(value);
        break;
      case kMonth:
        month = JsonReader::Int(value);
        break;
      case kYear:
        year = JsonReader::Int(value);
        break;
      case kCupUri:
        cupUri = JsonReader::String(value);
        break;
      case kDays:
        // Emptied first, so that reading into a used object replaces its days instead of adding to
        // them.
        days.clear();
        JsonReader::Elements(value, [this](std::size_t, const JsonReader::Value& element) {
          days.emplace_back().Read(element);
        });
        break;
      default:
        break;
    }
  });
}

}  // namespace Marvolt::Sudoku::Tasks
