// The profile's properties, the rank table and rule, and the profile file.
#include "sudoku/profile/player.h"

#include <array>
#include <optional>
#include <nlohmann/json.hpp>

#include "core/data/json_reader.h"
#include "core/data/json_writer.h"
#include "engine/core/clock.h"
#include "engine/core/debug.h"
#include "engine/core/exception.h"
#include "engine/core/guard.h"
#include "engine/platform/file_system.h"

namespace Marvolt::Sudoku::Profile {

using Core::Data::JsonReader;
using Core::Data::JsonWriter;
using Data::DataGame;

// The field is assigned before the event, so a handler that calls IsDifficulty() already sees the
// new value. The early return also ends the recursion when a handler sets the same value again.
void Player::SetIsDifficulty(bool value) {
  if (_isDifficulty == value) return;
  _isDifficulty = value;
  OnIsDifficulty.Invoke(value);
}

// OnIsPauseChanged carries no argument, so handlers have to ask IsPause(); that is why the field
// is assigned first.
void Player::SetIsPause(bool value) {
  if (_isPause == value) return;
  _isPause = value;
  OnIsPauseChanged.Invoke();
}

// Computed from the records at each call, so there is no stored total to keep in step. Should
// Modes hold two records of one type, both count here, while ModeGet finds only the first.
int Player::Pts() const {
  int sum = 0;
  for (const auto& mode : Modes) sum += mode->PtsTotal;
  return sum;
}

int Player::Wins() const {
  int sum = 0;
  for (const auto& mode : Modes) sum += mode->Wins;
  return sum;
}

// Each game type remembers its own difficulty, so changing GameType also changes what ModeCurr,
// ModeNext, LastLoaded and SetLastLoaded work on.
GameModes Player::Mode() const {
  switch (GameType) {
    case GameTypes::Regular:
      return ModeRegular;
    case GameTypes::DailyTask:
      return ModeDaily;
    case GameTypes::PuzzleCell:
      return ModePuzzle;
  }
  throw engine::Exception(std::to_string(static_cast<int>(GameType)));
}

// Modes owns the records through pointers, so a returned reference survives later appends. It dies
// only with its record, for example when Modes is cleared.
Profile::Mode& Player::ModeGet(GameModes mode) {
  for (const auto& record : Modes) {
    if (record->Type == mode) return *record;
  }
  Modes.push_back(std::make_unique<Profile::Mode>(mode));
  return *Modes.back();
}

// Starts from Mode(), so the answer depends on the current game type: with GameType Regular and
// ModeRegular Hard it is the Expert record. Asking may append that record, which then goes into
// the file at the next save.
Profile::Mode* Player::ModeNext() {
  switch (Mode()) {
    case GameModes::Easy:
      return &ModeGet(GameModes::Medium);
    case GameModes::Medium:
      return &ModeGet(GameModes::Hard);
    case GameModes::Hard:
      return &ModeGet(GameModes::Expert);
    case GameModes::Expert:
      return &ModeGet(GameModes::Zorva);
    case GameModes::Zorva:
      // Callers must check for null: there is nothing harder to offer after this difficulty.
      return nullptr;
  }
  // The message is the record's text form, which for this record is its type name.
  ModeCurr();
  throw engine::Exception("Marvolt.Sudoku.Profile.Mode");
}

// The lookup needs an equal DateTime, time of day included. The map keeps ownership; the pointer
// becomes invalid once SetGameDailyCurr replaces that entry. Null can also mean an entry that
// holds no game.
DataGame* Player::GameDailyCurr() const {
  if (!TaskDateCurr) return nullptr;
  auto it = GamesDaily.find(*TaskDateCurr);
  return it == GamesDaily.end() ? nullptr : it->second.get();
}

void Player::SetGameDailyCurr(std::unique_ptr<DataGame> value) {
  if (!TaskDateCurr) throw engine::Exception("TaskDateCurr date is NULL");
  // Replacing an entry destroys the previous game of that date. A null value is accepted and
  // leaves an entry without a game.
  GamesDaily.insert_or_assign(*TaskDateCurr, std::move(value));
}

std::optional<std::string> Player::GamePuzzleCodeCurr() const {
  if (!GamePuzzleCellKeyCurr || GamePuzzleCellKeyCurr->empty()) return std::nullopt;
  const std::string& key = *GamePuzzleCellKeyCurr;
  // Searches from the end because a puzzle code may itself contain "_": "old_mill_12" gives
  // "old_mill", where a search from the start would give "old".
  auto underscore = key.rfind('_');
  if (underscore == std::string::npos)
    throw engine::Exception("Not found _ in '" + key + "' GamePuzzleCellKeyCurr");
  return key.substr(0, underscore);
}

DataGame* Player::GamePuzzleCellCurr() const {
  // An empty key counts as no current cell, the same as an absent one; GamePuzzleCodeCurr and
  // SetGamePuzzleCellCurr follow the same rule.
  if (!GamePuzzleCellKeyCurr || GamePuzzleCellKeyCurr->empty()) return nullptr;
  auto it = GamesPuzzleCell.find(*GamePuzzleCellKeyCurr);
  return it == GamesPuzzleCell.end() ? nullptr : it->second.get();
}

void Player::SetGamePuzzleCellCurr(std::unique_ptr<DataGame> value) {
  if (!GamePuzzleCellKeyCurr || GamePuzzleCellKeyCurr->empty()) {
    throw engine::Exception("GamePuzzleCellKeyCurr date is NULL");
  }
  // The key is used whole, cell index included, so each cell of a puzzle keeps its own game. An
  // earlier game of the same cell is destroyed.
  GamesPuzzleCell.insert_or_assign(*GamePuzzleCellKeyCurr, std::move(value));
}

// Each row names a rank, the difficulty whose wins count and how many are needed; the points come
// from RankPtsBegin. RankReached takes the first row that fits, so the highest-first order is part
// of the rule.
std::vector<RankConfig> Player::RankConfigList() {
  return {
      {Ranks::Zorva, GameModes::Zorva, 100},      {Ranks::GrandMaster, GameModes::Zorva, 50},
      {Ranks::Master, GameModes::Expert, 40},     {Ranks::Expert, GameModes::Expert, 30},
      {Ranks::Professional, GameModes::Hard, 20}, {Ranks::Experienced, GameModes::Medium, 10},
      {Ranks::Advanced, GameModes::Medium, 5},    {Ranks::Beginner, GameModes::Easy, 0},
  };
}

Ranks Player::RankNext(Ranks rank) {
  int value = static_cast<int>(rank);
  // Checked on the number, since a value outside the range must not be stepped up by one below.
  if (value < static_cast<int>(Ranks::Beginner) || value > static_cast<int>(Ranks::Zorva))
    return Ranks::Beginner;
  // The top rank maps to itself; adding one would leave the enumeration.
  if (rank == Ranks::Zorva) return Ranks::Zorva;
  return static_cast<Ranks>(value + 1);
}

// These thresholds are only half of the rank rule; RankReached also asks for the wins listed in
// RankConfigList.
int Player::RankPtsBegin(Ranks rank) {
  switch (rank) {
    case Ranks::Advanced:
      return c_rank_Advanced;
    case Ranks::Experienced:
      return c_rank_Experienced;
    case Ranks::Professional:
      return c_rank_Professional;
    case Ranks::Expert:
      return c_rank_Expert;
    case Ranks::Master:
      return c_rank_Master;
    case Ranks::GrandMaster:
      return c_rank_GrandMaster;
    case Ranks::Zorva:
      return c_rank_Zorva;
    default:
      return 0;
  }
}

std::optional<Ranks> Player::RankReached() {
  // Taken once before the loop. Records that ModeGet appends during the walk start with zero
  // points, so the sum stays correct.
  const int pts = Pts();
  for (const RankConfig& row : RankConfigList()) {
    // For a Beginner with 12000 points and 10 Medium wins, the rows down to Professional (20000)
    // fail on points, and Experienced (10000 points, 10 wins) is returned, skipping Advanced. The
    // order of the tests matters: ModeGet may append a record, so it runs only once rank and
    // points already fit and the row asks for wins.
    if (Rank < row.rank && pts >= RankPtsBegin(row.rank) &&
        (row.modeWins == 0 || ModeGet(row.mode).Wins >= row.modeWins)) {
      return row.rank;
    }
  }
  // Also the result when points suffice but wins do not, so the rank has to be tested again after
  // later wins.
  return std::nullopt;
}

// ---- The profile file ----

namespace {

// Positions in kPlayerMembers and the case labels in FromJson. kPlayerMemberCount must stay last:
// it sizes the table and is the number at which User's members begin.
enum Member : std::size_t {
  k_isDifficulty,
  kRank,
  k_isPause,
  kIsEducated,
  kOutTime,
  kGameLastTime,
  kGameIsRated,
  kGameRateTryDate,
  kHints,
  kIsHighlightDuplicate,
  kIsHighlightIdenticalNumbers,
  kIsAutoRemoveNotes,
  kIsHideUsedNumberButtons,
  kIsAutoCheckMistakes,
  kIsHighlightRowAndColumn,
  kGameType,
  kModes,
  kModeRegular,
  kModeDaily,
  kModePuzzle,
  kGameRegular,
  kTasksDone,
  kTaskMonthCups,
  kTaskDateCurr,
  kGamesDaily,
  kGamesPuzzleDone,
  kGamesPuzzleCellDone,
  kGamesPuzzleCell,
  kGamePuzzleCellKeyCurr,
  kPlayerMemberCount
};

// Must follow Member's order. WriteMembers spells the same names out itself, so a renamed or added
// member has to be changed in both places, or the value is written under a name that is not read
// back.
constexpr std::array<std::string_view, kPlayerMemberCount> kPlayerMembers = {
    "_isDifficulty",
    "Rank",
    "_isPause",
    "IsEducated",
    "OutTime",
    "GameLastTime",
    "GameIsRated",
    "GameRateTryDate",
    "Hints",
    "IsHighlightDuplicate",
    "IsHighlightIdenticalNumbers",
    "IsAutoRemoveNotes",
    "IsHideUsedNumberButtons",
    "IsAutoCheckMistakes",
    "IsHighlightRowAndColumn",
    "GameType",
    "Modes",
    "ModeRegular",
    "ModeDaily",
    "ModePuzzle",
    "GameRegular",
    "TasksDone",
    "TaskMonthCups",
    "TaskDateCurr",
    "GamesDaily",
    "GamesPuzzleDone",
    "GamesPuzzleCellDone",
    "GamesPuzzleCell",
    "GamePuzzleCellKeyCurr",
};

void WriteDates(JsonWriter& out, const std::vector<engine::DateTime>& dates) {
  out.BeginArray();
  for (engine::DateTime date : dates) out.DateTime(date);
  out.EndArray();
}

void WriteTexts(JsonWriter& out, const std::vector<std::string>& texts) {
  out.BeginArray();
  for (const std::string& text : texts) out.String(text);
  out.EndArray();
}

// An absent game becomes an explicit null, so a key whose value has been started always gets one
// and map entries without a game survive a save.
void WriteGame(JsonWriter& out, const DataGame* game) {
  if (game) {
    game->WriteJson(out);
  } else {
    out.Null();
  }
}

// Builds a fresh list, so the assignment in FromJson replaces the old dates instead of adding to
// them.
std::vector<engine::DateTime> ReadDates(const JsonReader::Value& value, const engine::TimeZone& zone) {
  std::vector<engine::DateTime> dates;
  JsonReader::Elements(value, [&](std::size_t, const JsonReader::Value& v) {
    dates.push_back(JsonReader::DateTime(v, zone));
  });
  return dates;
}

std::vector<std::string> ReadTexts(const JsonReader::Value& value) {
  std::vector<std::string> texts;
  JsonReader::Elements(
      value, [&](std::size_t, const JsonReader::Value& v) { texts.push_back(JsonReader::String(v)); });
  return texts;
}

}  // namespace

// Writes members only, without the enclosing object. Names and values must alternate strictly, and
// the sequence here is the order in the file.
void Player::WriteMembers(JsonWriter& out) const {
  out.Key("_isDifficulty");
  out.Bool(_isDifficulty);
  out.Key("Rank");
  // Enumerations are stored as numbers, here and for GameType and the modes. Renumbering one would
  // change the meaning of profiles already saved.
  out.Int(static_cast<int>(Rank));
  out.Key("_isPause");
  out.Bool(_isPause);
  out.Key("IsEducated");
  out.Bool(IsEducated);
  out.Key("OutTime");
  out.DateTime(OutTime);
  out.Key("GameLastTime");
  out.TimeSpan(GameLastTime);
  out.Key("GameIsRated");
  out.Bool(GameIsRated);
  out.Key("GameRateTryDate");
  out.OptionalDateTime(GameRateTryDate);
  out.Key("Hints");
  out.Int(Hints);
  out.Key("IsHighlightDuplicate");
  out.Bool(IsHighlightDuplicate);
  out.Key("IsHighlightIdenticalNumbers");
  out.Bool(IsHighlightIdenticalNumbers);
  out.Key("IsAutoRemoveNotes");
  out.Bool(IsAutoRemoveNotes);
  out.Key("IsHideUsedNumberButtons");
  out.Bool(IsHideUsedNumberButtons);
  out.Key("IsAutoCheckMistakes");
  out.Bool(IsAutoCheckMistakes);
  out.Key("IsHighlightRowAndColumn");
  out.Bool(IsHighlightRowAndColumn);
  out.Key("GameType");
  out.Int(static_cast<int>(GameType));
  out.Key("Modes");
  out.BeginArray();
  // Dereferences each record without a test, so Modes must never hold a null pointer.
  for (const auto& mode : Modes) mode->WriteJson(out);
  out.EndArray();
  out.Key("ModeRegular");
  out.Int(static_cast<int>(ModeRegular));
  out.Key("ModeDaily");
  out.Int(static_cast<int>(ModeDaily));
  out.Key("ModePuzzle");
  out.Int(static_cast<int>(ModePuzzle));
  out.Key("GameRegular");
  WriteGame(out, GameRegular.get());
  out.Key("TasksDone");
  WriteDates(out, TasksDone);
  out.Key("TaskMonthCups");
  WriteDates(out, TaskMonthCups);
  out.Key("TaskDateCurr");
  out.OptionalDateTime(TaskDateCurr);
  out.Key("GamesDaily");
  out.BeginObject();
  // One buffer serves all the date keys. AppendIsoString adds to the text, so it is cleared for
  // each entry; otherwise the second key would begin with the first.
  std::string key;
  for (const auto& [date, game] : GamesDaily) {
    key.clear();
    date.AppendIsoString(key, out.Zone());
    out.Key(key);
    WriteGame(out, game.get());
  }
  out.EndObject();
  out.Key("GamesPuzzleDone");
  WriteTexts(out, GamesPuzzleDone);
  out.Key("GamesPuzzleCellDone");
  WriteTexts(out, GamesPuzzleCellDone);
  out.Key("GamesPuzzleCell");
  out.BeginObject();
  for (const auto& [cell, game] : GamesPuzzleCell) {
    out.Key(cell);
    WriteGame(out, game.get());
  }
  out.EndObject();
  out.Key("GamePuzzleCellKeyCurr");
  out.OptionalString(GamePuzzleCellKeyCurr);
  // Comes last so that User's members follow Player's within the same object.
  User::WriteMembers(out);
}

// Sums rough sizes per part rather than measuring the output. A game of 81 blocks counts as 160 +
// 81 * 104 = 8584 characters, an absent one as the 4 of "null".
std::size_t Player::JsonSizeHint() const {
  // A cell takes about 100 characters, a date about 24.
  auto gameSize = [](const DataGame* game) { return game ? 160 + game->blocks.size() * 104 : 4; };
  // The fixed 1024 stands for the plain fields, so five difficulties and no dates give 1024 + 5 *
  // 360 = 2824 before any games.
  std::size_t size = 1024 + Modes.size() * 360 + (TasksDone.size() + TaskMonthCups.size()) * 24;
  if (GameRegular) size += gameSize(GameRegular.get());
  for (const auto& [date, game] : GamesDaily) size += 32 + gameSize(game.get());
  for (const auto& [key, game] : GamesPuzzleCell) size += key.size() + 4 + gameSize(game.get());
  for (const auto& text : GamesPuzzleDone) size += text.size() + 4;
  for (const auto& text : GamesPuzzleCellDone) size += text.size() + 4;
  return size + User::JsonSizeHint();
}

std::unique_ptr<Player> Player::FromJson(std::string_view text, const engine::TimeZone& zone) {
  JsonReader::Value root;
  // Parsing has its own try block so that the message tells broken JSON apart from a value that
  // does not convert.
  try {
    root = JsonReader::Parse(text);
  } catch (const engine::FormatException& e) {
    throw engine::FormatException(std::string("The profile does not parse: ") + e.what());
  }
  // Not an error: Settle turns the missing player into a new profile.
  if (root.is_null()) return nullptr;
  if (!root.is_object()) {
    throw engine::FormatException(std::string("The profile holds a JSON ") + JsonReader::TypeName(root) +
                                  ", not an object");
  }
  // Player's names and User's are matched together, as one object's members.
  std::vector<std::string_view> names(kPlayerMembers.begin(), kPlayerMembers.end());
  // User's names must be appended after Player's, because the default branch below finds their
  // position by subtracting kPlayerMemberCount.
  auto userNames = UserMemberNames();
  names.insert(names.end(), userNames.begin(), userNames.end());

  // Starts from the defaults in the class, which stay in force for members the file does not have.
  // If reading throws, this partly filled player is destroyed and never returned.
  auto player = std::make_unique<Player>();
  Player& p = *player;
  auto readMode = [](const JsonReader::Value& v) {
    return static_cast<GameModes>(JsonReader::Enum(v, kGameModesNames));
  };
  try {
    JsonReader::Members(root, names, [&](std::size_t member, const JsonReader::Value& v) {
      switch (member) {
        case k_isDifficulty:
          // The field is set directly, as is _isPause below, so loading raises no events.
          p._isDifficulty = JsonReader::Bool(v);
          break;
        case kRank:
          p.Rank = static_cast<Ranks>(JsonReader::Enum(v, kRanksNames));
          break;
        case k_isPause:
          p._isPause = JsonReader::Bool(v);
          break;
        case kIsEducated:
          p.IsEducated = JsonReader::Bool(v);
          break;
        case kOutTime:
          p.OutTime = JsonReader::DateTime(v, zone);
          break;
        case kGameLastTime:
          p.GameLastTime = JsonReader::TimeSpan(v);
          break;
        case kGameIsRated:
          p.GameIsRated = JsonReader::Bool(v);
          break;
        case kGameRateTryDate:
          p.GameRateTryDate = JsonReader::OptionalDateTime(v, zone);
          break;
        case kHints:
          p.Hints = JsonReader::Int(v);
          break;
        case kIsHighlightDuplicate:
          p.IsHighlightDuplicate = JsonReader::Bool(v);
          break;
        case kIsHighlightIdenticalNumbers:
          p.IsHighlightIdenticalNumbers = JsonReader::Bool(v);
          break;
        case kIsAutoRemoveNotes:
          p.IsAutoRemoveNotes = JsonReader::Bool(v);
          break;
        case kIsHideUsedNumberButtons:
          p.IsHideUsedNumberButtons = JsonReader::Bool(v);
          break;
        case kIsAutoCheckMistakes:
          p.IsAutoCheckMistakes = JsonReader::Bool(v);
          break;
        case kIsHighlightRowAndColumn:
          p.IsHighlightRowAndColumn = JsonReader::Bool(v);
          break;
        case kGameType:
          p.GameType = static_cast<GameTypes>(JsonReader::Enum(v, kGameTypesNames));
          break;
        case kModes:
          // Emptied first, so that the list holds just the records of this value.
          p.Modes.clear();
          JsonReader::Elements(v, [&](std::size_t, const JsonReader::Value& element) {
            // A null element is dropped here because Pts, Wins, ModeGet and WriteMembers all
            // dereference each record.
            if (!element.is_null()) p.Modes.push_back(Profile::Mode::FromJson(element));
          });
          break;
        case kModeRegular:
          p.ModeRegular = readMode(v);
          break;
        case kModeDaily:
          p.ModeDaily = readMode(v);
          break;
        case kModePuzzle:
          p.ModePuzzle = readMode(v);
          break;
        case kGameRegular:
          // WriteGame stores an absent game as null, so null arrives here as well as objects; the
          // same holds for both maps of games.
          p.GameRegular = DataGame::FromJson(v);
          break;
        case kTasksDone:
          p.TasksDone = ReadDates(v, zone);
          break;
        case kTaskMonthCups:
          p.TaskMonthCups = ReadDates(v, zone);
          break;
        case kTaskDateCurr:
          p.TaskDateCurr = JsonReader::OptionalDateTime(v, zone);
          break;
        case kGamesDaily:
          p.GamesDaily.clear();
          JsonReader::Entries(v, [&](const std::string& key, const JsonReader::Value& game) {
            // If two key texts convert to equal dates, the later entry replaces the earlier one.
            p.GamesDaily.insert_or_assign(JsonReader::DateTimeKey(key, zone), DataGame::FromJson(game));
          });
          break;
        case kGamesPuzzleDone:
          p.GamesPuzzleDone = ReadTexts(v);
          break;
        case kGamesPuzzleCellDone:
          p.GamesPuzzleCellDone = ReadTexts(v);
          break;
        case kGamesPuzzleCell:
          p.GamesPuzzleCell.clear();
          JsonReader::Entries(v, [&](const std::string& key, const JsonReader::Value& game) {
            // The cell key is taken as it stands. Its "_" is not checked on loading;
            // GamePuzzleCodeCurr does that once the key is current.
            p.GamesPuzzleCell.insert_or_assign(key, DataGame::FromJson(game));
          });
          break;
        case kGamePuzzleCellKeyCurr:
          p.GamePuzzleCellKeyCurr = JsonReader::OptionalString(v);
          break;
        default:
          // Turns the joint position into one within UserMemberNames(): the first name after
          // Player's gives 0, the next one 1.
          p.ReadUserMember(member - kPlayerMemberCount, v);
          break;
      }
    });
  } catch (const engine::FormatException& e) {
    // Wraps conversion failures from nested records and games too, so one bad value rejects the
    // whole profile instead of leaving a mixture of read and default values.
    throw engine::FormatException(std::string("The profile cannot be read: ") + e.what());
  }
  return player;
}

std::unique_ptr<Player> Player::Load(const std::string& path, const engine::TimeZone& zone) {
  return Settle(path, Read(path, zone));
}

// Every exception is caught and carried in the result, so a failure on a worker thread reaches
// Settle instead of ending that thread. A missing file is no failure: text and player are then
// both absent.
Player::Reading Player::Read(const std::string& path, const engine::TimeZone& zone) {
  Reading reading;
  try {
    reading.text = engine::FileSystem::TryReadAllText(path);
    if (reading.text) reading.player = FromJson(*reading.text, zone);
    // Reached only when FromJson did not throw. Text that is still present therefore means that
    // the file was read but could not be used, which is the sign Settle looks for.
    reading.text.reset();
  } catch (...) {
    reading.player.reset();
    reading.failure = std::current_exception();
  }
  return reading;
}

// Takes the reading by value, so the caller moves it in and the player's ownership passes through
// to the result.
std::unique_ptr<Player> Player::Settle(const std::string& path, Reading reading) {
  if (reading.failure) {
    engine::Debug::LogException(reading.failure);
    // The next save replaces the file with a new profile: the unreadable one is kept beside it, so
    // that the player's progress can still be recovered by hand.
    if (reading.text) {
      engine::Guard([&] { engine::FileSystem::WriteAllText(DamagedCopyPath(path), *reading.text); });
    }
  }
  // A missing file, an empty or null profile and a failed reading all end here with a new player,
  // so callers never get null.
  return reading.player ? std::move(reading.player) : std::make_unique<Player>();
}

// The name is fixed, so every damaged profile from one path goes to the same copy: "/profile.json"
// gives "/profile.json.damaged".
std::string Player::DamagedCopyPath(const std::string& path) { return path + ".damaged"; }

std::unique_ptr<Player> Player::Load(const std::string& path) { return Load(path, engine::Clock::Zone()); }

}  // namespace Marvolt::Sudoku::Profile
