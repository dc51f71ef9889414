// Game records: the level file form and its rejections, the shipped level files, continuation, the saved
// form inside the profile, and undo snapshots.
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>

#include "engine/core/exception.h"
#include "profile_fixtures.h"
#include "sudoku/data/level_file.h"
#include "sudoku/data/state.h"
#include "support/test_engine.h"

namespace {

using namespace profile_fixtures;
using Marvolt::Sudoku::Data::LevelFile;
using Marvolt::Sudoku::Data::State;
using Json = nlohmann::json;
using testing_support::TestEngine;

// A level file as the generator writes it: the puzzle of the fixtures, level 4 of Hard.
Json LevelJson() {
  // The counters start at zero and the mistake limit at 3, as for a game not yet played. There is
  // no "time" key, so the case that needs one adds it itself.
  Json level = {{"Mode", 2},      {"Level", 4}, {"errors", 0},
                {"errorsMax", 3}, {"pts", 0},   {"isCompleted", false}};
  Json blocks = Json::array();
  // The cells come from the same Board() that the parsed game is compared with, so the JSON and
  // the expected blocks cannot drift apart.
  for (const DataBlock& b : Board()) {
    blocks.push_back(
        {{"num", b.num},
         {"canEdit", b.canEdit},
         {"andNum", b.andNum},
         {"hintNum", Json::array({false, false, false, false, false, false, false, false, false})}});
  }
  level["blocks"] = blocks;
  return level;
}

// One variation of a valid level: edit changes the JSON in place before it is parsed, and check
// inspects the resulting game.
struct LevelCase {
  const char* name;
  std::function<void(Json&)> edit;
  std::function<void(const DataGame&)> check;
  // GoogleTest finds PrintTo by argument lookup and uses it for the parameter in its output.
  // Without it the struct would be shown as raw bytes.
  friend void PrintTo(const LevelCase& c, std::ostream* os) { *os << c.name; }
};

class LevelFormTest : public testing::TestWithParam<LevelCase> {};

TEST_P(LevelFormTest, AbsentKeysKeepConstructionValuesAndTimeIsNeverRead) {
  Json level = LevelJson();
  GetParam().edit(level);
  // The edited JSON is turned back into text, so the case runs through the whole parser. The
  // second argument is the name the parser uses in its error messages.
  DataGame game = LevelFile::Parse(level.dump(), "Hard/Level_4");
  GetParam().check(game);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LevelFormTest,
    testing::Values(LevelCase{"AsGenerated", [](Json&) {},
                              [](const DataGame& g) {
                                EXPECT_EQ(g.Mode, GameModes::Hard);
                                EXPECT_EQ(g.Level, 4);
                                EXPECT_EQ(g.blocks, Board());
                                EXPECT_EQ(g.time, engine::TimeSpan::Zero());
                                // A fresh level has no played time, so it is not offered for
                                // continuation.
                                EXPECT_FALSE(g.IsCanContinue());
                              }},
                    LevelCase{"WithoutErrorsMax", [](Json& j) { j.erase("errorsMax"); },
                              [](const DataGame& g) { EXPECT_EQ(g.errorsMax, 3); }},
                    LevelCase{"ErrorsMaxFive", [](Json& j) { j["errorsMax"] = 5; },
                              [](const DataGame& g) { EXPECT_EQ(g.errorsMax, 5); }},
                    LevelCase{"TimeIgnored", [](Json& j) { j["time"] = "00:10:00"; },
                              [](const DataGame& g) { EXPECT_EQ(g.time, engine::TimeSpan::Zero()); }},
                    LevelCase{"OnlyBlocks",
                              [](Json& j) {
                                // The cells are copied out first because the next assignment
                                // replaces the whole object, including the array they live in.
                                Json blocks = j["blocks"];
                                j = {{"blocks", blocks}};
                              },
                              [](const DataGame& g) {
                                // The level file said Hard, level 4. With those keys gone the game
                                // shows the values it was constructed with: Easy, level 0 and a
                                // limit of 3.
                                EXPECT_EQ(g.Mode, GameModes::Easy);
                                EXPECT_EQ(g.Level, 0);
                                EXPECT_EQ(g.errorsMax, 3);
                                EXPECT_EQ(g.blocks.size(), 81u);
                              }},
                    LevelCase{"CellWithoutKeys", [](Json& j) { j["blocks"][5] = Json::object(); },
                              [](const DataGame& g) { EXPECT_EQ(g.blocks[5], DataBlock()); }},
                    LevelCase{"CellWithTwelveNotes",
                              [](Json& j) {
                                j["blocks"][0]["hintNum"] = Json::array();
                                // Even positions are true. The parser keeps positions 0 to 8 and
                                // drops 9 to 11, so the ninth note is true. Too many notes are
                                // accepted, while too few are rejected by the cases below.
                                for (int k = 0; k < 12; ++k) j["blocks"][0]["hintNum"].push_back(k % 2 == 0);
                              },
                              [](const DataGame& g) {
                                EXPECT_EQ(g.blocks[0].hintNum,
                                          (std::array<bool, 9>{true, false, true, false, true, false, true,
                                                               false, true}));
                              }},
                    LevelCase{"ShortBoardKeptAsItIs", [](Json& j) { j["blocks"].erase(80); },
                              [](const DataGame& g) { EXPECT_EQ(g.blocks.size(), 80u); }},
                    LevelCase{"UnknownKeysAndCaseVariantsIgnored",
                              [](Json& j) {
                                // Keys are matched with their exact case, so "LEVEL" is just
                                // another unknown key and the level stays 4.
                                j["Comment"] = "x";
                                j["LEVEL"] = 9;
                              },
                              [](const DataGame& g) { EXPECT_EQ(g.Level, 4); }}),
    [](const testing::TestParamInfo<LevelCase>& info) { return std::string(info.param.name); });

// One input that must be refused. The text comes from a function called in the test body, and
// reason is a fragment that has to appear in the error message.
struct RejectCase {
  const char* name;
  std::function<std::string()> text;
  const char* reason;
  friend void PrintTo(const RejectCase& c, std::ostream* os) { *os << c.name; }
};

class LevelRejectTest : public testing::TestWithParam<RejectCase> {};

TEST_P(LevelRejectTest, AnInvalidLevelFileIsRejectedNamingTheLevel) {
  try {
    LevelFile::Parse(GetParam().text(), "Expert/Level_8");
    // Reached only when Parse returns normally. An exception of another type passes the handler
    // below and fails the test as well.
    FAIL() << "accepted";
  } catch (const engine::FormatException& e) {
    std::string message = e.what();
    // The name is looked for with its quotes, so the message must mention this level and not
    // merely contain similar text.
    EXPECT_NE(message.find("'Expert/Level_8'"), std::string::npos) << message;
    EXPECT_NE(message.find(GetParam().reason), std::string::npos) << message;
  }
}

// Turns an edit into a text producer for RejectCase. The edit is captured by value, because the
// returned function is called long after this parameter is gone. Each call starts from a new
// LevelJson(), so cases cannot affect one another.
std::function<std::string()> Edited(std::function<void(Json&)> edit) {
  return [edit] {
    Json level = LevelJson();
    edit(level);
    return level.dump();
  };
}

// The cases fall into three groups: wrong counts, text that is not a JSON object, and values of
// the wrong type or range. Adding a cell gives 81 + 1 = 82, erasing one note leaves 8, and a cut
// at 500 characters leaves the block array open. The level 1e10 exceeds 2147483647, the largest
// 32-bit int. For faults inside a cell, the reason carries its path, such as blocks[2].hintNum[8].
INSTANTIATE_TEST_SUITE_P(
    Cases, LevelRejectTest,
    testing::Values(
        RejectCase{"EightyTwoCells", Edited([](Json& j) { j["blocks"].push_back(j["blocks"][0]); }),
                   "82 cells"},
        RejectCase{"EightNotes", Edited([](Json& j) { j["blocks"][40]["hintNum"].erase(0); }),
                   "8 notes in blocks[40]"},
        RejectCase{"Truncated", [] { return LevelJson().dump().substr(0, 500); }, "does not parse"},
        RejectCase{"Empty", [] { return std::string(); }, "does not parse"},
        RejectCase{"Null", [] { return std::string("null"); }, "not a game record"},
        RejectCase{"Array", [] { return std::string("[]"); }, "not a game record"},
        RejectCase{"LevelAsText", Edited([](Json& j) { j["Level"] = "4"; }), "Level"},
        RejectCase{"LevelTooLarge", Edited([](Json& j) { j["Level"] = 1e10; }), "Level"},
        RejectCase{"BlocksNotAnArray", Edited([](Json& j) { j["blocks"] = 81; }), "blocks"},
        RejectCase{"CellNotAnObject", Edited([](Json& j) { j["blocks"][3] = 7; }), "blocks[3]"},
        RejectCase{"NoteNotABoolean", Edited([](Json& j) { j["blocks"][2]["hintNum"][8] = 1; }),
                   "blocks[2].hintNum[8]"},
        RejectCase{"CanEditNotABoolean", Edited([](Json& j) { j["blocks"][2]["canEdit"] = nullptr; }),
                   "blocks[2].canEdit"}),
    [](const testing::TestParamInfo<RejectCase>& info) { return std::string(info.param.name); });

TEST(LevelFileTest, ResourceNamesAreTheFolderAndTheDecimalNumber) {
  // The number is written without padding: 0, 9, 37 and 100 keep their own width.
  EXPECT_EQ(LevelFile::ResourceName(GameModes::Easy, 0), "Easy/Level_0");
  EXPECT_EQ(LevelFile::ResourceName(GameModes::Medium, 9), "Medium/Level_9");
  EXPECT_EQ(LevelFile::ResourceName(GameModes::Hard, 37), "Hard/Level_37");
  EXPECT_EQ(LevelFile::ResourceName(GameModes::Expert, 100), "Expert/Level_100");
  EXPECT_EQ(LevelFile::ResourceName(GameModes::Zorva, 5), "Zorva/Level_5");
}

// Each row, column and box of the solution holds 1 to 9 once.
bool IsCompleteSolution(const std::vector<DataBlock>& blocks) {
  // Units 0 to 8 are rows, 9 to 17 columns and 18 to 26 boxes. The caller must pass at least 81
  // cells, as indices run up to 80.
  for (int unit = 0; unit < 27; ++unit) {
    int seen = 0;
    for (int k = 0; k < 9; ++k) {
      // For boxes, unit - 18 is the box number: dividing by 3 gives its band of rows, the
      // remainder its band of columns. Unit 22 is box 4, and with k = 5 this is row 3 + 1 = 4,
      // column 3 + 2 = 5, so index 4 * 9 + 5 = 41.
      int i = unit < 9    ? unit * 9 + k
              : unit < 18 ? k * 9 + (unit - 9)
                          : ((unit - 18) / 3 * 3 + k / 3) * 9 + (unit - 18) % 3 * 3 + k % 3;
      // Each digit sets the bit of its own value, so the order within the unit does not matter.
      seen |= 1 << blocks[i].andNum;
    }
    // 0x3FE has exactly bits 1 to 9 set. A repeated digit leaves another digit's bit clear, and a
    // 0 sets bit 0, so both give a different mask.
    if (seen != 0x3FE) return false;
  }
  return true;
}

TEST(LevelFileTest, ShippedLevelsReadAsFreshGames) {
  TestEngine engine;
  for (GameModes mode : {GameModes::Easy, GameModes::Zorva}) {
    SCOPED_TRACE(ToString(mode));
    DataGame game = LevelFile::Load(mode, 0);
    // Must stop the test on failure, because IsCompleteSolution indexes the cells without checking
    // the size.
    ASSERT_EQ(game.blocks.size(), 81u);
    EXPECT_TRUE(IsCompleteSolution(game.blocks));
    for (const DataBlock& b : game.blocks) {
      // A fixed cell shows its solution digit from the start, and an editable one starts at 0.
      EXPECT_EQ(b.num, b.canEdit ? 0 : b.andNum);
      EXPECT_EQ(b.hintNum, (std::array<bool, 9>{}));
    }
    // Mode and level are read from the file's contents, so this also ties them to the folder and
    // number it was loaded by.
    EXPECT_EQ(game.Mode, mode);
    EXPECT_EQ(game.Level, 0);
    EXPECT_EQ(game.time, engine::TimeSpan::Zero());
    EXPECT_EQ(game.errors, 0);
    EXPECT_FALSE(game.isCompleted);
  }
}

TEST(LevelFileTest, AMissingLevelIsAnArgumentErrorNamingIt) {
  TestEngine engine;
  try {
    LevelFile::Load(GameModes::Hard, 999999);
    FAIL() << "loaded";
  } catch (const engine::ArgumentException& e) {
    // The message carries the resource name built from mode and number, in quotes, which tells a
    // missing file from a malformed one.
    EXPECT_NE(std::string(e.what()).find("'Hard/Level_999999' does not exist"), std::string::npos)
        << e.what();
  }
}

TEST(DataGameTest, OnlyAnUnfinishedGameWithPlayedTimeCanContinue) {
  struct Case {
    engine::TimeSpan time;
    bool isCompleted;
    bool canContinue;
  };
  // A single tick is enough, zero and negative times are not, and completion overrides any played
  // time.
  const Case cases[] = {{engine::TimeSpan::Zero(), false, false},
                        {engine::TimeSpan(0, 0, 1), false, true},
                        {engine::TimeSpan::FromTicks(1), false, true},
                        {engine::TimeSpan(0, 0, 1), true, false},
                        {engine::TimeSpan(0, 0, -1), false, false}};
  for (const auto& c : cases) {
    DataGame game;
    game.time = c.time;
    game.isCompleted = c.isCompleted;
    EXPECT_EQ(game.IsCanContinue(), c.canContinue) << c.time.ToString() << " completed " << c.isCompleted;
  }
}

TEST(DataGameTest, ARecordSurvivesTheProfileWithEveryCellNoteAndCounter) {
  Player player;
  player.GameRegular = RunningGame();
  // Four different nonzero parts, so a part lost or swapped in the saved form would change the
  // value.
  player.GameRegular->time = engine::TimeSpan(1, 2, 3, 4);
  // Differs from the default of 3, so a limit that was not saved would come back as 3 and be
  // noticed.
  player.GameRegular->errorsMax = 5;
  // Marks twelve cells, 0, 7, 14 up to 77, with note i % 9. These run 0, 7, 5, 3, 1, 8, 6, 4, 2,
  // 0, 7, 5, so every one of the nine note positions is used at least once.
  for (int i = 0; i < 81; i += 7) player.GameRegular->blocks[i].hintNum[i % 9] = true;
  player.TaskDateCurr = Day(2024, 5, 2);
  // The date has to be set first: this setter stores the game under TaskDateCurr and throws
  // without one.
  player.SetGameDailyCurr(RunningGame());
  player.GamePuzzleCellKeyCurr = "2024spring_7";
  // Likewise depends on the key assigned just before it.
  player.SetGamePuzzleCellCurr(RunningGame());

  // Writing and reading get the same Berlin() argument, so the current date and the daily game's
  // key have to match again after the round trip for the lookups below to succeed.
  auto back = Player::FromJson(player.ToJson(Berlin()), Berlin());
  // Covers both a failed read and a missing regular game before either is dereferenced.
  ASSERT_TRUE(back && back->GameRegular);
  // Compares the records themselves. Comparing the pointers would fail, as the profile read back
  // owns its own games.
  EXPECT_EQ(*back->GameRegular, *player.GameRegular);
  EXPECT_EQ(back->GameRegular->time, engine::TimeSpan(1, 2, 3, 4));
  ASSERT_NE(back->GameDailyCurr(), nullptr);
  EXPECT_EQ(*back->GameDailyCurr(), *player.GameDailyCurr());
  ASSERT_NE(back->GamePuzzleCellCurr(), nullptr);
  EXPECT_EQ(*back->GamePuzzleCellCurr(), *player.GamePuzzleCellCurr());
}

TEST(DataGameTest, TheSavedFormWritesTheEightMembersInOrder) {
  Player player;
  player.GameRegular =
      Game(GameModes::Expert, 3, engine::TimeSpan(0, 0, 59), 2, 4, 70, true, {Cell(7, true, 7)});
  std::string saved = player.ToJson(Berlin());
  // The expected text is one unbroken piece, so it fixes the names, the order and the lack of
  // spaces together. It ends with the comma after the record, so further members of the profile
  // follow.
  EXPECT_NE(
      saved.find(R"("GameRegular":{"Mode":3,"Level":3,"time":"00:00:59","errors":2,"errorsMax":4,"pts":70,)"
                 R"("isCompleted":true,"blocks":[{"num":7,"canEdit":true,"andNum":7,)"
                 R"("hintNum":[false,false,false,false,false,false,false,false,false]}]},)"),
      std::string::npos)
      << saved;
}

TEST(StateTest, AddBlockStateKeepsASnapshotOfTheNotes) {
  State state;
  std::array<bool, 9> notes{true, false, false, false, false, false, false, false, true};
  state.AddBlockState(40, 0, notes);
  // The caller's array is reused for the next entry. If the state kept a reference instead of a
  // copy, the first snapshot would now change with it.
  notes.fill(false);
  notes[4] = true;
  state.AddBlockState(41, 5, notes);
  // Overwrites the array once more after the second entry, so the last snapshot is tested for
  // independence as well.
  notes.fill(true);
  ASSERT_EQ(state.blockStates.size(), 2u);
  EXPECT_EQ(state.blockStates[0].index, 40);
  EXPECT_EQ(state.blockStates[0].value, 0);
  EXPECT_EQ(state.blockStates[0].hintValue,
            (std::array<bool, 9>{true, false, false, false, false, false, false, false, true}));
  EXPECT_EQ(state.blockStates[1].index, 41);
  EXPECT_EQ(state.blockStates[1].value, 5);
  EXPECT_EQ(state.blockStates[1].hintValue,
            (std::array<bool, 9>{false, false, false, false, true, false, false, false, false}));

  // One note short of nine. The call has to throw before it appends, which the unchanged size of 2
  // confirms.
  const bool few[8] = {};
  EXPECT_THROW(state.AddBlockState(0, 0, few), engine::ArgumentException);
  EXPECT_EQ(state.blockStates.size(), 2u);
}

}  // namespace
