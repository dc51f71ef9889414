// The profile of the one local player: settings, hint stock, rank, statistics per difficulty, the saved
// games of the three game types and the progress in daily challenges and picture puzzles. Stored as
// "/profile.json" (Player's members in declaration order, then User's). Main thread only.
#pragma once

#include <exception>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/data/user.h"
#include "engine/core/event.h"
#include "engine/text/date_time.h"
#include "engine/text/time_span.h"
#include "engine/text/time_zone.h"
#include "sudoku/data/data_game.h"
#include "sudoku/profile/game_modes.h"
#include "sudoku/profile/game_types.h"
#include "sudoku/profile/mode.h"
#include "sudoku/profile/rank_config.h"
#include "sudoku/profile/ranks.h"

namespace Marvolt::Sudoku::Profile {

class Player : public Core::Data::User {
 public:
  Player() = default;
  ~Player() override = default;

  // Stored fields, in file order. Read and write _isDifficulty and _isPause through their properties.
  bool _isDifficulty = false;
  Ranks Rank = Ranks::Beginner;
  bool _isPause = false;
  bool IsEducated = false;
  // Local time of the last departure; MinValue: never.
  engine::DateTime OutTime = engine::DateTime::MinValue();
  engine::TimeSpan GameLastTime;
  bool GameIsRated = false;
  std::optional<engine::DateTime> GameRateTryDate;
  int Hints = 3;
  bool IsHighlightDuplicate = true;
  bool IsHighlightIdenticalNumbers = true;
  bool IsAutoRemoveNotes = true;
  bool IsHideUsedNumberButtons = true;
  bool IsAutoCheckMistakes = true;
  bool IsHighlightRowAndColumn = true;
  GameTypes GameType = GameTypes::Regular;
  // In order of first use. Records stay where they are while others are added.
  std::vector<std::unique_ptr<Profile::Mode>> Modes;
  GameModes ModeRegular = GameModes::Easy;
  GameModes ModeDaily = GameModes::Easy;
  GameModes ModePuzzle = GameModes::Easy;
  std::unique_ptr<Data::DataGame> GameRegular;
  std::vector<engine::DateTime> TasksDone;
  // The last day of each month whose cup was won.
  std::vector<engine::DateTime> TaskMonthCups;
  std::optional<engine::DateTime> TaskDateCurr;
  // Entries may hold no game (null in the file).
  std::map<engine::DateTime, std::unique_ptr<Data::DataGame>> GamesDaily;
  std::vector<std::string> GamesPuzzleDone;
  std::vector<std::string> GamesPuzzleCellDone;
  // Keyed by puzzle code, "_" and the cell index, in ordinal text order.
  std::map<std::string, std::unique_ptr<Data::DataGame>> GamesPuzzleCell;
  std::optional<std::string> GamePuzzleCellKeyCurr;

  // Raised after IsDifficulty changed, with the new value.
  engine::Event<bool> OnIsDifficulty;
  // Raised after IsPause changed.
  engine::Event<> OnIsPauseChanged;

  static constexpr int c_rank_Advanced = 5000;
  static constexpr int c_rank_Experienced = 10000;
  static constexpr int c_rank_Professional = 20000;
  static constexpr int c_rank_Expert = 40000;
  static constexpr int c_rank_Master = 70000;
  static constexpr int c_rank_GrandMaster = 100000;
  static constexpr int c_rank_Zorva = 150000;
  static constexpr int c_pts_NumberCorrect = 10;
  static constexpr int c_pts_NumberIncorrect = -20;
  static constexpr int c_pts_HintUse = -30;
  static constexpr int c_pts_WinLevel = 100;

  // None of these saves the profile; the caller decides when to call GameCore::UserSave.
  bool IsDifficulty() const { return _isDifficulty; }
  // A different value is stored, then OnIsDifficulty is raised; the same value does nothing.
  void SetIsDifficulty(bool value);
  bool IsPause() const { return _isPause; }
  // A different value is stored, then OnIsPauseChanged is raised; the same value does nothing.
  void SetIsPause(bool value);

  // Sum of PtsTotal over Modes: the points that count for the rank.
  int Pts() const;
  // Sum of Wins over Modes.
  int Wins() const;
  // The difficulty of the current game type. Throws engine::Exception with the type's number for an
  // unknown GameType.
  GameModes Mode() const;
  // The first record of `mode`, appended (Level and LevelByTask -1) when there is none.
  Profile::Mode& ModeGet(GameModes mode);
  Profile::Mode& ModeCurr() { return ModeGet(Mode()); }
  // The record of the next harder difficulty (fetched or created); none for Zorva. Throws
  // engine::Exception for a difficulty outside the five.
  Profile::Mode* ModeNext();
  int LastLoaded() { return ModeCurr().Level; }
  void SetLastLoaded(int value) { ModeCurr().Level = value; }

  // The saved game under TaskDateCurr; none when TaskDateCurr is absent or has no entry.
  Data::DataGame* GameDailyCurr() const;
  // Stores (adds or replaces) the game under TaskDateCurr. Throws engine::Exception "TaskDateCurr date is
  // NULL" when TaskDateCurr is absent; the profile is then unchanged.
  void SetGameDailyCurr(std::unique_ptr<Data::DataGame> value);
  // The key's part before its last "_"; none when the key is empty or none. Throws engine::Exception when
  // the key holds no "_".
  std::optional<std::string> GamePuzzleCodeCurr() const;
  // The saved game under GamePuzzleCellKeyCurr; none when the key is empty, none, or has no entry.
  Data::DataGame* GamePuzzleCellCurr() const;
  // Stores (adds or replaces) the game under the key. Throws engine::Exception
  // "GamePuzzleCellKeyCurr date is NULL" when the key is empty or none.
  void SetGamePuzzleCellCurr(std::unique_ptr<Data::DataGame> value);

  // The rank table, highest first.
  static std::vector<RankConfig> RankConfigList();
  // The next higher rank; Zorva for Zorva; Beginner for anything outside Beginner..Zorva.
  static Ranks RankNext(Ranks rank);
  // The points at which `rank` begins; 0 for Beginner, _unknown and anything outside Advanced..Zorva.
  static int RankPtsBegin(Ranks rank);
  // The rank rule without its effects: walks RankConfigList() and returns the first row's rank that
  // qualifies (higher than Rank, Pts reached, enough wins at the row's difficulty), so skipped ranks lead
  // straight to the highest one; none when no row qualifies. Looking up wins fetches records with ModeGet,
  // which may append them. The caller sets Rank, saves, sends the rank's name and shows the dialog.
  std::optional<Ranks> RankReached();

  // Reads the profile text by the profile's reading rules. Returns none for an empty text or JSON null.
  // Throws engine::FormatException for a text that does not parse or a value that does not convert.
  static std::unique_ptr<Player> FromJson(std::string_view text, const engine::TimeZone& zone);
  // The profile of a run: the file read whole, or a new profile when the file is missing, empty, holds
  // null, or cannot be read or parsed (those failures are logged as exceptions). The file is not written;
  // the text of a file that does not parse is copied to DamagedCopyPath(path) first.
  // Date-times with an offset are read into local time of `zone`.
  static std::unique_ptr<Player> Load(const std::string& path, const engine::TimeZone& zone);
  // The same in the engine's time zone (engine::Clock::Zone()).
  static std::unique_ptr<Player> Load(const std::string& path);
  // Load in two halves, so that the reading and parsing may run on a worker thread: Read touches
  // nothing of the engine and logs nothing, Settle (main thread) logs and keeps what Load would.
  struct Reading {
    std::unique_ptr<Player> player;
    std::optional<std::string> text;  // the file's, while it did not parse
    std::exception_ptr failure;
  };
  static Reading Read(const std::string& path, const engine::TimeZone& zone);
  static std::unique_ptr<Player> Settle(const std::string& path, Reading reading);
  // Where Load keeps an unreadable profile: the path followed by ".damaged".
  static std::string DamagedCopyPath(const std::string& path);

 protected:
  void WriteMembers(Core::Data::JsonWriter& out) const override;
  std::size_t JsonSizeHint() const override;
};

}  // namespace Marvolt::Sudoku::Profile
