// JSON from outside that nests a hundred thousand levels: every reader refuses it with its own error
// instead of recursing until the stack runs out, and documents at the limit still read.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/exception.h"
#include "engine/platform/file_system.h"
#include "engine/platform/json_depth.h"
#include "engine/platform/prefs.h"
#include "engine/platform/settings.h"
#include "engine/services/localization_package.h"
#include "engine/services/remote_config.h"
#include "engine/text/time_zone.h"
#include "support/test_engine.h"
#include "sudoku/data/level_file.h"
#include "sudoku/profile/player.h"
#include "sudoku/puzzle/puzzle_list_config.h"
#include "sudoku/tasks/tasks_config.h"

namespace {

using testing_support::LogRecorder;
using testing_support::TestEngine;

// {"<member>": [[[ ... ]]]} nested `depth` levels below the member.
std::string Nested(const std::string& member, int depth) {
  std::string text = "{\"";
  text += member;
  text += "\":";
  // The brackets go in as two runs, so building the text needs no recursion of its own. The outer
  // object adds a level: a depth of 2 gives {"x":[[]]}, which is three levels deep.
  text.append(static_cast<std::size_t>(depth), '[');
  text.append(static_cast<std::size_t>(depth), ']');
  text += '}';
  return text;
}

// Measure reports the greatest depth reached, not the depth at the end, so the balanced "[]" gives
// 1. An escaped quote stays inside its string: if it closed the string, the two brackets after it
// would raise the fifth case from 1 to 3. Closers without an opener do not take the count below
// zero, so "]]][[" still gives 2.
TEST(JsonDepthTest, CountsOnlyTheStructureOutsideStringsAndComments) {
  struct Case {
    const char* text;
    int depth;
  } cases[] = {
      {"", 0},
      {"7", 0},
      {"[]", 1},
      {"{\"a\":[{\"b\":[]}]}", 4},
      {"[\"[[[[\\\"[[\"]", 1},
      {"[// [[[[\n1]", 1},
      {"[/* {{{{ */ 1]", 1},
      {"]]][[", 2},
  };
  for (const auto& c : cases) EXPECT_EQ(engine::JsonDepth::Measure(c.text), c.depth) << c.text;
  // The limit is inclusive. With the surrounding object, kMaxDepth - 1 arrays make exactly
  // kMaxDepth levels and pass; one more array throws.
  EXPECT_NO_THROW(engine::JsonDepth::Check(Nested("x", engine::JsonDepth::kMaxDepth - 1)));
  EXPECT_THROW(engine::JsonDepth::Check(Nested("x", engine::JsonDepth::kMaxDepth)), engine::FormatException);
}

TEST(JsonDepthTest, EveryDocumentReaderRefusesADeepDocument) {
  TestEngine engine;
  const engine::TimeZone utc = engine::TimeZone::Utc();
  const int deep = 100000;
  struct Case {
    const char* reader;
    std::function<void()> read;
  } cases[] = {
      {"profile", [&] { Marvolt::Sudoku::Profile::Player::FromJson(Nested("Modes", deep), utc); }},
      {"level file", [&] { Marvolt::Sudoku::Data::LevelFile::Parse(Nested("Mode", deep), "Easy/Level_0"); }},
      {"daily configuration", [&] { Marvolt::Sudoku::Tasks::TasksConfig::FromJson(Nested("months", deep)); }},
      {"puzzle configuration",
       [&] { Marvolt::Sudoku::Puzzle::PuzzleListConfig::FromJson(Nested("puzzles", deep), utc); }},
      {"remote parameters", [&] { engine::RemoteConfig::ParseValues(Nested("DailyConfigURL", deep)); }},
  };
  // A reader that recursed once per level could exhaust the stack and end the whole test process,
  // not just fail its own case.
  for (const auto& c : cases) {
    try {
      c.read();
      // ADD_FAILURE records the failure without throwing, so the loop still goes on to the
      // remaining readers.
      ADD_FAILURE() << c.reader << " read a document nested " << deep << " levels";
    } catch (const engine::FormatException& e) {
      // The exception type alone would not show why the document was refused; the word in the
      // message ties the refusal to its depth.
      EXPECT_NE(std::string(e.what()).find("nest"), std::string::npos) << c.reader << ": " << e.what();
    }
  }
}

// These lookups do not pass the error on to the caller: they answer with the caller's default or
// nullopt, and the refusal shows only in the log.
TEST(JsonDepthTest, ADeepPreferenceSettingsOrPhraseFileIsIgnoredWithAnError) {
  TestEngine engine;
  auto assets = engine.dataDir() + "/assets";
  std::filesystem::create_directories(assets + "/phrases");
  // Only assetsPath changes in this copy of the settings, so the phrase file written below is
  // looked up under the test's data folder and not among the real assets.
  auto settings = engine::Application::Settings();
  settings.assetsPath = assets;
  engine::Application::Configure(settings);
  const std::string deep = Nested("SelectedTheme", 100000);
  engine::FileSystem::WriteAllText(engine::Prefs::FilePath(), deep);
  engine::FileSystem::WriteAllText(engine::Settings::FilePath(), deep);
  engine::FileSystem::WriteAllText(assets + "/phrases/en-US.json", deep);

  // The recorder has to exist before the first lookup, because reading the files is what logs the
  // errors; one per file makes 3.
  LogRecorder log;
  EXPECT_EQ(engine::Prefs::GetInt("SelectedTheme", 7), 7);
  EXPECT_EQ(engine::Settings::Get("SelectedTheme", "none"), "none");
  EXPECT_EQ(engine::LocalizationPackage::Instance().FindTranslation("toast_quit", "English"), std::nullopt);
  EXPECT_EQ(log.Count(engine::LogType::Error, "nested deeper"), 3);
}

}  // namespace
