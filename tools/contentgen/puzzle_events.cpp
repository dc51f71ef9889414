// The events and cells of the shipped picture-puzzle configuration.
#include "tools/contentgen/puzzle_events.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <utility>

#include "tools/contentgen/daily_calendar.h"

namespace contentgen {
namespace {

using JsonValue = nlohmann::ordered_json;

struct Event {
  const char* code;
  const char* picture;  // built-in picture name
  const char* dateBegin;
  const char* dateEnd;
  std::array<std::pair<const char*, const char*>, 9> title;  // locale, text
};

// The culture names the interface offers, English first (the fallback entry).
constexpr std::array<Event, 1> kEvents = {{
    {"winter_lights_2026",
     "Puzzles/winter_lights_2026",
     "2026-12-14T00:00:00",
     "2027-01-17T23:59:59",
     {{{"en-US", "Winter Lights"},
       {"ru-RU", "Зимние огни"},
       {"de-DE", "Winterlichter"},
       {"es-ES", "Luces de invierno"},
       {"fr-FR", "Lumières d'hiver"},
       {"it-IT", "Luci d'inverno"},
       {"pt-BR", "Luzes de inverno"},
       {"tr-TR", "Kış Işıkları"},
       {"vi-VN", "Ánh đèn mùa đông"}}}},
}};

// Cell levels are spread through each folder like the daily ones, from another starting point.
constexpr int kStride = 61;
constexpr int kOffset = 40;

JsonValue Color(int r, int g, int b, int a) { return JsonValue{{"r", r}, {"g", g}, {"b", b}, {"a", a}}; }

}  // namespace

int PuzzleEvents::ModeOf(int cell, bool difficult) {
  int ring = std::max(std::abs(cell / 5 - 2), std::abs(cell % 5 - 2));  // 2 outer, 1 inner, 0 centre
  int mode = 2 - ring;
  return difficult ? mode + 2 : mode;
}

std::string PuzzleEvents::Json() {
  std::array<int, 5> used{};
  auto nextLevel = [&](int mode) {
    return (kOffset + used[mode]++ * kStride) % DailyCalendar::kLevelsPerMode;
  };
  JsonValue puzzles = JsonValue::array();
  for (const Event& event : kEvents) {
    JsonValue locs = JsonValue::array();
    for (const auto& [locale, text] : event.title) locs.push_back({{"text", text}, {"locale", locale}});
    JsonValue cells = JsonValue::array();
    for (int cell = 0; cell < 25; ++cell) {
      int mode = ModeOf(cell, false), hard = ModeOf(cell, true);
      cells.push_back({{"gameMode", mode},
                       {"gameLevel", nextLevel(mode)},
                       {"gameMode_Difficult", hard},
                       {"gameLevel_Difficult", nextLevel(hard)}});
    }
    puzzles.push_back({{"version", 1},
                       {"code", event.code},
                       {"title", {{"locs", locs}}},
                       {"spriteUri", event.picture},
                       {"dateBegin", event.dateBegin},
                       {"dateEnd", event.dateEnd},
                       {"cells", cells}});
  }
  JsonValue root;
  root["colorEasy"] = Color(0, 255, 0, 255);
  root["colorMedium"] = Color(255, 235, 4, 255);
  root["colorHard"] = Color(255, 0, 0, 255);
  root["colorExpert"] = Color(0, 0, 255, 255);
  root["colorZorva"] = Color(0, 255, 255, 255);
  root["puzzles"] = std::move(puzzles);
  return root.dump();
}

}  // namespace contentgen
