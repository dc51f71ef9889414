// The picture-puzzle configuration's records: reading with the default colours, events and cells,
// the covered-cell colour, the event's text form, and the rules an event must keep.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/exception.h"
#include "engine/text/time_zone.h"
#include "sudoku/puzzle/puzzle_list_config.h"

namespace {

using engine::DateTime;
using engine::DateTimeKind;
using Marvolt::Sudoku::Profile::GameModes;
using Marvolt::Sudoku::Puzzle::Color32;
using Marvolt::Sudoku::Puzzle::PuzzleConfig;
using Marvolt::Sudoku::Puzzle::PuzzleListConfig;

using Json = nlohmann::ordered_json;

// Builds an event that passes Validate with the default of 25 cells; other counts serve the
// refusal cases. The numbers follow from the index: cell 3 has mode 3, level 3 and difficult level
// 103.
Json Event(const std::string& code, int cells = 25) {
  Json list = Json::array();
  for (int i = 0; i < cells; ++i) {
    Json cell = Json::object();
    cell["gameMode"] = i % 5;
    cell["gameLevel"] = i;
    cell["gameMode_Difficult"] = 4;
    cell["gameLevel_Difficult"] = 100 + i;
    list.push_back(cell);
  }
  Json event = Json::object();
  event["version"] = 7;
  event["code"] = code;
  Json en = Json::object(), ru = Json::object();
  en["text"] = "Spring";
  en["locale"] = "en-US";
  ru["text"] = "Весна";
  ru["locale"] = "ru-RU";
  // The order matters: English comes first and is therefore the text for a culture without an
  // entry.
  event["title"]["locs"] = Json::array({en, ru});
  event["spriteUri"] = "Puzzles/spring";
  event["dateBegin"] = "2024-05-01T00:00:00";
  event["dateEnd"] = "2024-05-31T23:59:59";
  event["cells"] = list;
  return event;
}

// Keeps the order of the events, which the cases with overlapping codes depend on.
std::string Document(const std::vector<Json>& events) {
  Json root = Json::object();
  root["puzzles"] = Json::array();
  for (const auto& event : events) root["puzzles"].push_back(event);
  return root.dump();
}

// A fixed zone keeps the expected dates independent of the machine's own.
const engine::TimeZone& Utc() {
  static const engine::TimeZone zone = engine::TimeZone::Utc();
  return zone;
}

TEST(PuzzleConfigTest, AFileWithoutColoursKeepsTheDefaultColours) {
  // Gives one channel of one colour, which shows that defaults are kept per channel as well as per
  // colour.
  auto config = PuzzleListConfig::FromJson(R"({"colorHard": {"g": 128}, "puzzles": []})", Utc());
  ASSERT_TRUE(config);
  EXPECT_EQ(config->colorEasy, (Color32{0, 255, 0, 255}));
  EXPECT_EQ(config->colorMedium, (Color32{255, 235, 4, 255}));
  EXPECT_EQ(config->colorHard, (Color32{255, 128, 0, 255})) << "a missing channel keeps its value";
  EXPECT_EQ(config->colorExpert, (Color32{0, 0, 255, 255}));
  EXPECT_EQ(config->colorZorva, (Color32{0, 255, 255, 255}));

  engine::Color medium = config->CellColor(GameModes::Medium);
  // Channels are bytes in the file and fractions in the engine's colour, so 235 becomes 235 / 255.
  EXPECT_FLOAT_EQ(medium.r, 1);
  EXPECT_FLOAT_EQ(medium.g, 235 / 255.f);
  EXPECT_FLOAT_EQ(medium.b, 4 / 255.f);
  EXPECT_FLOAT_EQ(medium.a, 1);
  EXPECT_EQ(config->CellColor(GameModes::Zorva), engine::Color::RGBA8(0, 255, 255, 255));
  EXPECT_EQ(config->CellColor(GameModes::Hard), engine::Color::RGBA8(255, 128, 0, 255));
  try {
    // A mode without a colour is refused with its number as the message, instead of getting some
    // default colour.
    config->CellColor(static_cast<GameModes>(9));
    ADD_FAILURE() << "no error";
  } catch (const engine::ArgumentException& e) {
    EXPECT_STREQ(e.what(), "9");
  }

  // The first two values lie just outside the byte range of 0 to 255; the third is a number where
  // an object belongs.
  for (const char* bad :
       {R"({"colorEasy": {"r": 256}})", R"({"colorEasy": {"a": -1}})", R"({"colorEasy": 5})"}) {
    EXPECT_THROW(PuzzleListConfig::FromJson(bad, Utc()), engine::FormatException) << bad;
  }
}

TEST(PuzzleConfigTest, ReadsEventsTitlesDatesAndCells) {
  // The second event is an empty object: reading accepts it with default values, and only Validate
  // would refuse it.
  auto config = PuzzleListConfig::FromJson(Document({Event("spring"), Json::object()}), Utc());
  ASSERT_TRUE(config);
  ASSERT_EQ(config->puzzles.size(), 2u);
  const PuzzleConfig& spring = config->puzzles[0];
  EXPECT_EQ(spring.version, 7);
  EXPECT_EQ(spring.code, "spring");
  EXPECT_EQ(spring.ToString(), "spring");
  EXPECT_EQ(spring.spriteUri, "Puzzles/spring");
  // Reading stores the address only; the picture itself is not loaded yet.
  EXPECT_FALSE(spring.sprite.Valid());
  EXPECT_EQ(spring.dateBegin, DateTime(2024, 5, 1));
  EXPECT_EQ(spring.dateBegin.Kind(), DateTimeKind::Unspecified) << "compared as it stands with local time";
  EXPECT_EQ(spring.dateEnd, DateTime(2024, 5, 31, 23, 59, 59));
  EXPECT_EQ(spring.title.Get("ru-RU"), "Весна");
  EXPECT_EQ(spring.title.Get("de-DE"), "Spring") << "no entry for the culture: the first";
  ASSERT_EQ(spring.cells.size(), 25u);
  EXPECT_EQ(spring.cells[3].gameMode, GameModes::Expert);
  EXPECT_EQ(spring.cells[3].gameLevel, 3);
  EXPECT_EQ(spring.cells[3].gameMode_Difficult, GameModes::Zorva);
  EXPECT_EQ(spring.cells[3].gameLevel_Difficult, 103);

  const PuzzleConfig& blank = config->puzzles[1];
  EXPECT_EQ(blank.ToString(), "");
  EXPECT_EQ(blank.dateBegin, DateTime::MinValue());
  EXPECT_TRUE(blank.cells.empty());
  EXPECT_GE(blank.cells.capacity(), 25u);

  // A date with an offset is the same moment in the device's zone.
  Json shifted = Event("shifted");
  // Midnight at +02:00 is 22:00 UTC on the day before, hence 30 April below.
  shifted["dateBegin"] = "2024-05-01T00:00:00+02:00";
  auto zoned = PuzzleListConfig::FromJson(Document({shifted}), Utc());
  EXPECT_EQ(zoned->puzzles[0].dateBegin, DateTime(2024, 4, 30, 22, 0, 0));

  for (const char* member : {"dateBegin", "cells", "title", "code"}) {
    Json bad = Event("bad");
    // Every member gets a value of a wrong type: an object for the code, a number for the others.
    bad[member] = member == std::string("code") ? Json::object() : Json(12);
    EXPECT_THROW(PuzzleListConfig::FromJson(Document({bad}), Utc()), engine::FormatException) << member;
  }
  // The error sits three levels down, so nested records must be checked as strictly as the event
  // itself.
  Json badTitle = Event("bad");
  badTitle["title"]["locs"][0]["text"] = 5;
  EXPECT_THROW(PuzzleListConfig::FromJson(Document({badTitle}), Utc()), engine::FormatException);
}

TEST(PuzzleConfigTest, EventsMustKeepTheRulesTheScreensRelyOn) {
  Json untitled = Event("untitled");
  untitled["title"]["locs"] = Json::array();
  struct Case {
    const char* name;
    std::string text;
    const char* problem;  // nullptr: accepted
  };
  // One code must not begin another, whichever comes first, and the message names the longer one
  // in both orders. Equal codes are reported separately as the same.
  const Case cases[] = {
      {"two good events", Document({Event("spring"), Event("summer")}), nullptr},
      {"no events", R"({"puzzles": []})", nullptr},
      {"24 cells", Document({Event("spring", 24)}), "24 cells instead of 25"},
      {"26 cells", Document({Event("spring", 26)}), "26 cells instead of 25"},
      {"a code that begins another", Document({Event("spring"), Event("spring_2")}),
       "beginning of 'spring_2'"},
      {"a code that another begins", Document({Event("spring_2"), Event("spring")}),
       "beginning of 'spring_2'"},
      {"a repeated code", Document({Event("spring"), Event("spring")}), "same as"},
      {"an empty code", Document({Event("")}), "code is empty"},
      {"no title", Document({untitled}), "title has no text"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto config = PuzzleListConfig::FromJson(c.text, Utc());
    // Even the bad documents must parse, since these rules belong to Validate and not to FromJson.
    ASSERT_TRUE(config);
    if (!c.problem) {
      EXPECT_NO_THROW(config->Validate());
      continue;
    }
    try {
      config->Validate();
      // Reached only when Validate did not throw, so a rule that is no longer enforced fails the
      // test.
      ADD_FAILURE() << "accepted";
    } catch (const engine::FormatException& e) {
      EXPECT_NE(std::string(e.what()).find(c.problem), std::string::npos) << e.what();
    }
  }
}

}  // namespace
