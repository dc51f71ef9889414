// Shared by the profile tests: the golden files, the profile that full_profile.json describes, a game
// board built from two grids, and readable output for the text types.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

#include "engine/platform/file_system.h"
#include "engine/text/date_time.h"
#include "engine/text/time_span.h"
#include "engine/text/time_zone.h"
#include "sudoku/data/data_game.h"
#include "sudoku/profile/player.h"

namespace engine {
// These printers stand in the namespace of their types because GoogleTest looks them up by
// argument type. In another namespace they would not be found for a failure message.
inline void PrintTo(const TimeSpan& value, std::ostream* os) { *os << value.ToString(); }
inline void PrintTo(const DateTime& value, std::ostream* os) {
  // Indexed by the number of the kind, so the names must keep the order of DateTimeKind: 0, 1, 2.
  static const char* const kKinds[] = {"Unspecified", "Utc", "Local"};
  *os << value.ToIsoString(TimeZone::Utc()) << " (" << kKinds[static_cast<int>(value.Kind())] << ")";
}
}  // namespace engine

namespace profile_fixtures {

using Marvolt::Sudoku::Data::DataBlock;
using Marvolt::Sudoku::Data::DataGame;
using Marvolt::Sudoku::Profile::GameModes;
using Marvolt::Sudoku::Profile::GameTypes;
using Marvolt::Sudoku::Profile::Mode;
using Marvolt::Sudoku::Profile::Player;
using Marvolt::Sudoku::Profile::Ranks;

// ZORVA_TESTS_DIR must expand to a string naming the directory that holds profile/golden. The
// slash after it is added here.
inline std::string GoldenPath(const std::string& name) {
  return std::string(ZORVA_TESTS_DIR) + "/profile/golden/" + name;
}
inline std::string Golden(const std::string& name) {
  return engine::FileSystem::ReadAllText(GoldenPath(name));
}

// The zone is looked up on the first call and kept in a static, so the reference stays valid for
// the tests that hold it or use it as a default argument.
inline const engine::TimeZone& Berlin() {
  static const engine::TimeZone zone = engine::TimeZone::FromId("Europe/Berlin");
  return zone;
}

// A calendar day as the daily calendar builds it: no kind, so no offset in the file.
inline engine::DateTime Day(int year, int month, int day) { return engine::DateTime(year, month, day); }
// Holds the wall-clock time and the Local kind but no offset. The offset is worked out from the
// zone given on saving: 1 July 2026 at 10:00 becomes +02:00 in Berlin.
inline engine::DateTime LocalTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                                  int millisecond = 0) {
  return engine::DateTime(year, month, day, hour, minute, second, millisecond, engine::DateTimeKind::Local);
}

// A classic puzzle: its solution and its givens (0 = open).
inline constexpr const char* kSolution =
    "534678912672195348198342567859761423426853791713924856961537284287419635345286179";
// Read row by row like the solution, so the index is row * 9 + column. Index 2 is open here, and
// its solution is 4.
inline constexpr const char* kGivens =
    "530070000600195000098000060800060003400803001700020006060000280000419005000080079";

// Both strings need at least 81 digits, as the loop does not look at their length. Index 0 is a
// given: num 5, andNum 5, not editable. Index 2 is open: num 0, andNum 4, editable. Whether the
// givens agree with the solution is not checked.
inline std::vector<DataBlock> Board(const char* solution = kSolution, const char* givens = kGivens) {
  std::vector<DataBlock> blocks(81);
  for (int i = 0; i < 81; ++i) {
    blocks[i].andNum = solution[i] - '0';
    blocks[i].canEdit = givens[i] == '0';
    blocks[i].num = givens[i] - '0';
  }
  return blocks;
}

// With notes left out, all nine are off. The tests use it for short hand-made boards that need not
// have 81 cells.
inline DataBlock Cell(int num, bool canEdit, int andNum, std::array<bool, 9> notes = {}) {
  DataBlock block;
  block.num = num;
  block.canEdit = canEdit;
  block.andNum = andNum;
  block.hintNum = notes;
  return block;
}

// Errors, errorsMax and pts are neighbouring ints, so swapped arguments would still compile. The
// blocks are taken by value and moved into the game.
inline std::unique_ptr<DataGame> Game(GameModes mode, int level, engine::TimeSpan time, int errors,
                                      int errorsMax, int pts, bool isCompleted,
                                      std::vector<DataBlock> blocks) {
  auto game = std::make_unique<DataGame>();
  game->Mode = mode;
  game->Level = level;
  game->time = time;
  game->errors = errors;
  game->errorsMax = errorsMax;
  game->pts = pts;
  game->isCompleted = isCompleted;
  game->blocks = std::move(blocks);
  return game;
}

// The regular game of full_profile.json: a correct entry, notes, a wrong entry, a cell with every note.
inline std::unique_ptr<DataGame> RunningGame() {
  auto blocks = Board();
  // Cells 2, 3, 11 and 78 are all open in kGivens. Cell 2 gets its solution, 4. Cell 11, in the
  // second row, gets 9 where the solution is 2, which fits the one error counted below.
  blocks[2].num = 4;
  blocks[3].hintNum[4] = blocks[3].hintNum[5] = true;
  blocks[11].num = 9;
  blocks[78].hintNum.fill(true);
  return Game(GameModes::Easy, 12, engine::TimeSpan(0, 7, 42), 1, 4, 230, false, std::move(blocks));
}

// The profile that golden/full_profile.json holds, built field by field.
inline std::unique_ptr<Player> FullProfile() {
  // The values mirror the golden file, so a change to one has to be made in the other as well.
  auto p = std::make_unique<Player>();
  p->_isDifficulty = true;
  p->Rank = Ranks::Experienced;
  p->_isPause = true;
  p->IsEducated = true;
  p->OutTime = LocalTime(2026, 12, 22, 23, 5, 9, 500);
  p->GameLastTime = engine::TimeSpan(0, 7, 42);
  p->GameIsRated = false;
  p->GameRateTryDate = LocalTime(2026, 7, 1, 10);
  p->Hints = 12;
  p->IsHighlightDuplicate = false;
  p->IsHighlightIdenticalNumbers = true;
  p->IsAutoRemoveNotes = false;
  p->IsHideUsedNumberButtons = true;
  p->IsAutoCheckMistakes = false;
  p->IsHighlightRowAndColumn = true;
  p->GameType = GameTypes::DailyTask;

  // Easy is asked for before Hard because modes are stored in the order they are first requested,
  // and the tests read them by index.
  Mode& easy = p->ModeGet(GameModes::Easy);
  easy.Level = 12;
  easy.Started = 15;
  easy.Completed = 13;
  easy.Wins = 13;
  easy.WinsSeries_Curr = 4;
  easy.WinsSeries_Best = 9;
  easy.WinsWoErrors = 7;
  easy.PtsTotal = 10450;
  easy.PtsGameBest = 980;
  easy.TimeBest = engine::TimeSpan(0, 0, 4, 31, 250);
  easy.TimeTotal = engine::TimeSpan(1, 2, 3, 4);
  easy.TimeWins = engine::TimeSpan(23, 59, 59);
  easy.IsTryNextModeAsked = true;
  Mode& hard = p->ModeGet(GameModes::Hard);
  hard.LevelByTask = 37;
  hard.Started = 1;
  hard.TimeTotal = engine::TimeSpan(0, 12, 0);

  p->ModeRegular = GameModes::Easy;
  p->ModeDaily = GameModes::Hard;
  p->ModePuzzle = GameModes::Zorva;
  p->GameRegular = RunningGame();
  p->TasksDone = {Day(2024, 4, 30), Day(2024, 5, 1), LocalTime(2026, 12, 21)};
  p->TaskMonthCups = {Day(2024, 4, 30)};
  p->TaskDateCurr = Day(2024, 5, 2);
  // The key is the same day as TaskDateCurr, which makes this the current daily game.
  p->GamesDaily[Day(2024, 5, 2)] = Game(
      GameModes::Hard, 37, engine::TimeSpan(1, 2, 3, 4), 2, 3, 0, false,
      {Cell(5, false, 5), Cell(0, true, 8, {true, false, true, false, false, false, false, true, false})});
  p->GamesDaily[LocalTime(2026, 12, 22)] = std::make_unique<DataGame>();
  p->GamesPuzzleDone = {"2023winter"};
  p->GamesPuzzleCellDone = {"2024spring_0", "2024spring_3"};
  p->GamesPuzzleCell["2024spring_7"] = Game(GameModes::Zorva, 9, engine::TimeSpan(), 0, 3, 0, true, {});
  // Added after "2024spring_7" but written before it, since keys are sorted as text and "1" comes
  // before "7".
  p->GamesPuzzleCell["2024spring_12"] =
      Game(GameModes::Zorva, 5, engine::TimeSpan(0, 0, 1), 0, 3, 10, false, {Cell(1, true, 1)});
  // Must match a key of GamesPuzzleCell, or the profile would have no current puzzle cell for the
  // tests to look at.
  p->GamePuzzleCellKeyCurr = "2024spring_7";

  p->IsSound = false;
  p->IsHaptics = true;
  p->IsScreenLock = false;
  // The accented letter and the quotation marks put both raw UTF-8 and escaping into the golden
  // text.
  p->SpriteCache = {{"https://example.org/puzzles/caf\xC3\xA9 \"1\".png", 3},
                    {"https://example.org/puzzles/2024spring.png", 1}};
  return p;
}

}  // namespace profile_fixtures
