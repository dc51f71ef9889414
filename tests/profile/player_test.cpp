// The profile's defaults, derived properties, change events, saved-game slots and the rank rule.
#include <gtest/gtest.h>

#include <map>

#include "engine/core/exception.h"
#include "profile_fixtures.h"

namespace {

using namespace profile_fixtures;
using Marvolt::Sudoku::Profile::RankConfig;

TEST(PlayerTest, ANewProfileHasTheDefaults) {
  Player p;
  EXPECT_EQ(p.Hints, 3);
  // The nine switches are checked together, so a failure here does not tell which one is off.
  for (bool setting :
       {p.IsHighlightDuplicate, p.IsHighlightIdenticalNumbers, p.IsAutoRemoveNotes, p.IsHideUsedNumberButtons,
        p.IsAutoCheckMistakes, p.IsHighlightRowAndColumn, p.IsSound, p.IsHaptics, p.IsScreenLock}) {
    EXPECT_TRUE(setting);
  }
  EXPECT_FALSE(p.IsDifficulty());
  EXPECT_FALSE(p.IsPause());
  EXPECT_EQ(p.Rank, Ranks::Beginner);
  // Regular as the default type means that Mode() follows ModeRegular until a test sets GameType.
  EXPECT_EQ(p.GameType, GameTypes::Regular);
  EXPECT_TRUE(p.Modes.empty());
  EXPECT_EQ(p.OutTime, engine::DateTime::MinValue());
  EXPECT_EQ(p.GameRegular, nullptr);
  EXPECT_EQ(p.GameRateTryDate, std::nullopt);
  EXPECT_EQ(p.Pts(), 0);
  EXPECT_EQ(p.Wins(), 0);
}

TEST(PlayerTest, ModeFollowsTheGameTypeAndAnUnknownTypeIsAnError) {
  Player p;
  // Three different difficulties, so reading the wrong field for a type cannot pass by chance.
  p.ModeRegular = GameModes::Hard;
  p.ModeDaily = GameModes::Expert;
  p.ModePuzzle = GameModes::Zorva;
  const std::pair<GameTypes, GameModes> cases[] = {{GameTypes::Regular, GameModes::Hard},
                                                   {GameTypes::DailyTask, GameModes::Expert},
                                                   {GameTypes::PuzzleCell, GameModes::Zorva}};
  for (auto [type, mode] : cases) {
    p.GameType = type;
    EXPECT_EQ(p.Mode(), mode);
  }
  // No game type has the value 7. The error text is the bare number, so the value that caused it
  // can be read from the message.
  p.GameType = static_cast<GameTypes>(7);
  try {
    p.Mode();
    FAIL() << "no error";
  } catch (const engine::Exception& e) {
    EXPECT_STREQ(e.what(), "7");
  }
}

TEST(PlayerTest, ModeCurrAndModeNextCreateRecordsOnFirstUseAndKeepThemInPlace) {
  Player p;
  // The profile starts without records, and the call itself appends the one for the current
  // difficulty. The returned reference points into the profile, so changes through it are kept.
  Mode& easy = p.ModeCurr();
  ASSERT_EQ(p.Modes.size(), 1u);
  EXPECT_EQ(easy.Type, GameModes::Easy);
  // Level numbers start at 0, so -1 can stand for no level yet.
  EXPECT_EQ(easy.Level, -1);
  EXPECT_EQ(easy.LevelByTask, -1);
  EXPECT_EQ(easy.Wins, 0);
  EXPECT_EQ(easy.TimeBest, engine::TimeSpan::Zero());

  // Fetching the next difficulty also creates its record, which takes the list from one entry to
  // two.
  Mode* medium = p.ModeNext();
  ASSERT_NE(medium, nullptr);
  EXPECT_EQ(medium->Type, GameModes::Medium);
  ASSERT_EQ(p.Modes.size(), 2u);
  // Records already handed out stay valid while others are appended.
  for (int i = 0; i < 20; ++i) p.ModeGet(static_cast<GameModes>(10 + i));
  // Addresses are compared, not contents. With 22 records in the list, storage that moved its
  // elements while growing would have left both the reference and the pointer dangling.
  EXPECT_EQ(&p.ModeCurr(), &easy);
  EXPECT_EQ(&p.ModeGet(GameModes::Medium), medium);

  const std::pair<GameModes, std::optional<GameModes>> next[] = {{GameModes::Easy, GameModes::Medium},
                                                                 {GameModes::Medium, GameModes::Hard},
                                                                 {GameModes::Hard, GameModes::Expert},
                                                                 {GameModes::Expert, GameModes::Zorva},
                                                                 {GameModes::Zorva, std::nullopt}};
  for (auto [mode, expected] : next) {
    // Changing ModeRegular is enough to move ModeNext, because the game type is still Regular.
    p.ModeRegular = mode;
    Mode* record = p.ModeNext();
    // The last difficulty has no successor and yields a null pointer. It is mapped to nullopt
    // here, so that a null record is compared and not dereferenced.
    EXPECT_EQ(record ? std::optional(record->Type) : std::nullopt, expected);
  }
}

TEST(PlayerTest, ModeNextOfADifficultyOutsideTheFiveIsAnError) {
  Player p;
  p.ModeRegular = static_cast<GameModes>(5);
  try {
    p.ModeNext();
    FAIL() << "no error";
  } catch (const engine::Exception& e) {
    EXPECT_STREQ(e.what(), "Marvolt.Sudoku.Profile.Mode");
  }
  // The message came from ModeCurr, which fetched the record.
  ASSERT_EQ(p.Modes.size(), 1u);
  // The failed call is not without effect: the record for value 5 was appended before the
  // exception and stays in the profile.
  EXPECT_EQ(p.Modes[0]->Type, static_cast<GameModes>(5));
}

TEST(PlayerTest, PointsWinsAndLastLoadedComeFromTheRecords) {
  Player p;
  // The first ModeGet creates the record and the next one returns the same record, so points and
  // wins land together.
  p.ModeGet(GameModes::Easy).PtsTotal = 1200;
  p.ModeGet(GameModes::Easy).Wins = 3;
  p.ModeGet(GameModes::Zorva).PtsTotal = 800;
  p.ModeGet(GameModes::Zorva).Wins = 2;
  // Pts() and Wins() add up over the records: 1200 + 800 and 3 + 2.
  EXPECT_EQ(p.Pts(), 2000);
  EXPECT_EQ(p.Wins(), 5);

  p.ModeRegular = GameModes::Zorva;
  EXPECT_EQ(p.LastLoaded(), -1);
  p.SetLastLoaded(41);
  // SetLastLoaded writes to the record of the current mode only, so Easy keeps its -1.
  EXPECT_EQ(p.ModeGet(GameModes::Zorva).Level, 41);
  EXPECT_EQ(p.ModeGet(GameModes::Easy).Level, -1);
}

TEST(PlayerTest, SettersRaiseTheirEventOnlyOnAChangeAfterStoringTheValue) {
  Player p;
  std::vector<std::string> raised;
  p.OnIsDifficulty.Add([&](bool value) {
    // The getter is asked while the event runs. If the event were raised before the value is
    // stored, the two would differ and " early" would be added, which breaks the comparison at the
    // end.
    raised.push_back(std::string("difficulty ") + (value ? "on" : "off") +
                     (p.IsDifficulty() == value ? "" : " early"));
  });
  // This event passes no value, so a handler has to read IsPause() and relies on it being up to
  // date.
  p.OnIsPauseChanged.Add([&] { raised.push_back(std::string("pause ") + (p.IsPause() ? "on" : "off")); });

  // Both switches are already off in a new profile, so setting them to false changes nothing and
  // must stay silent.
  p.SetIsDifficulty(false);
  p.SetIsPause(false);
  EXPECT_TRUE(raised.empty());
  p.SetIsDifficulty(true);
  p.SetIsDifficulty(true);
  p.SetIsPause(true);
  p.SetIsPause(true);
  p.SetIsPause(false);
  p.SetIsDifficulty(false);
  // Six calls give four entries, since the two repeated ones raise nothing. The shared list also
  // fixes the order between the two events.
  EXPECT_EQ(raised, (std::vector<std::string>{"difficulty on", "pause on", "pause off", "difficulty off"}));
  EXPECT_FALSE(p._isPause);
}

TEST(PlayerTest, TheDailySlotIsTheGameUnderTheCurrentDate) {
  Player p;
  // Reading without a date gives a null pointer, while storing without one is an error, as there
  // would be no key to store under.
  EXPECT_EQ(p.GameDailyCurr(), nullptr);
  try {
    p.SetGameDailyCurr(std::make_unique<DataGame>());
    FAIL() << "no error";
  } catch (const engine::Exception& e) {
    EXPECT_STREQ(e.what(), "TaskDateCurr date is NULL");
  }
  // The rejected game must not have been added under some default date.
  EXPECT_TRUE(p.GamesDaily.empty());

  p.TaskDateCurr = Day(2024, 5, 2);
  EXPECT_EQ(p.GameDailyCurr(), nullptr);
  // A game saved for another day must not be returned for the current one.
  p.GamesDaily[Day(2024, 5, 1)] = std::make_unique<DataGame>();
  EXPECT_EQ(p.GameDailyCurr(), nullptr);
  auto game = std::make_unique<DataGame>();
  // The address is noted before ownership moves into the profile. It serves for comparison only
  // and is not dereferenced.
  DataGame* stored = game.get();
  p.SetGameDailyCurr(std::move(game));
  EXPECT_EQ(p.GameDailyCurr(), stored);
  p.SetGameDailyCurr(std::make_unique<DataGame>());
  // The replacement is created while the profile still owns the old game, so both exist at once
  // and cannot share an address.
  EXPECT_NE(p.GameDailyCurr(), stored);
  // One entry for 1 May and one for 2 May: the second store replaced the game instead of adding
  // another.
  EXPECT_EQ(p.GamesDaily.size(), 2u);
  // A local date-time of the same day and time is the same key.
  p.TaskDateCurr = LocalTime(2024, 5, 1);
  EXPECT_EQ(p.GameDailyCurr(), p.GamesDaily.at(Day(2024, 5, 1)).get());
}

TEST(PlayerTest, ThePuzzleCodeIsTheKeyBeforeItsLastUnderscore) {
  // The search runs from the end, so "a_b_12" gives "a_b" and not "a". An underscore in first
  // place leaves an empty code, which is still a value, whereas an empty or missing key gives
  // none.
  const std::pair<std::optional<std::string>, std::optional<std::string>> cases[] = {
      {"2024spring_7", "2024spring"},
      {"a_b_12", "a_b"},
      {"_3", ""},
      {"", std::nullopt},
      {std::nullopt, std::nullopt}};
  for (const auto& [key, code] : cases) {
    Player p;
    p.GamePuzzleCellKeyCurr = key;
    EXPECT_EQ(p.GamePuzzleCodeCurr(), code) << key.value_or("(none)");
  }
  Player p;
  // A key that has text but no underscore is malformed and raises an error, unlike the empty key
  // above.
  p.GamePuzzleCellKeyCurr = "spring7";
  try {
    p.GamePuzzleCodeCurr();
    FAIL() << "no error";
  } catch (const engine::Exception& e) {
    EXPECT_STREQ(e.what(), "Not found _ in 'spring7' GamePuzzleCellKeyCurr");
  }
}

TEST(PlayerTest, ThePuzzleSlotNeedsAKey) {
  // A missing key and an empty one are treated alike: reading finds nothing and storing throws.
  for (std::optional<std::string> key : {std::optional<std::string>(), std::optional<std::string>("")}) {
    Player p;
    p.GamePuzzleCellKeyCurr = key;
    EXPECT_EQ(p.GamePuzzleCellCurr(), nullptr);
    try {
      p.SetGamePuzzleCellCurr(std::make_unique<DataGame>());
      FAIL() << "no error";
    } catch (const engine::Exception& e) {
      EXPECT_STREQ(e.what(), "GamePuzzleCellKeyCurr date is NULL");
    }
    EXPECT_TRUE(p.GamesPuzzleCell.empty());
  }
  Player p;
  p.GamePuzzleCellKeyCurr = "2024spring_7";
  // This key begins with the whole current key, so a lookup by prefix would wrongly find it.
  p.GamesPuzzleCell["2024spring_70"] = std::make_unique<DataGame>();
  EXPECT_EQ(p.GamePuzzleCellCurr(), nullptr);
  p.SetGamePuzzleCellCurr(std::make_unique<DataGame>());
  EXPECT_EQ(p.GamePuzzleCellCurr(), p.GamesPuzzleCell.at("2024spring_7").get());
}

TEST(PlayerTest, RankTableAndItsHelpers) {
  // The order is part of the contract: highest rank first, with the required wins and the mode
  // they count in. The points are not in this table and come from RankPtsBegin.
  EXPECT_EQ(Player::RankConfigList(), (std::vector<RankConfig>{{Ranks::Zorva, GameModes::Zorva, 100},
                                                               {Ranks::GrandMaster, GameModes::Zorva, 50},
                                                               {Ranks::Master, GameModes::Expert, 40},
                                                               {Ranks::Expert, GameModes::Expert, 30},
                                                               {Ranks::Professional, GameModes::Hard, 20},
                                                               {Ranks::Experienced, GameModes::Medium, 10},
                                                               {Ranks::Advanced, GameModes::Medium, 5},
                                                               {Ranks::Beginner, GameModes::Easy, 0}}));
  // Ranks are given as plain ints, so values outside the named range can be tried too.
  struct Case {
    int rank;
    Ranks next;
    int ptsBegin;
  };
  // The top rank leads to itself, since 7 and 8 both give Zorva, while -1, 0 and 9 give Beginner.
  // The points belong to the rank passed in, not to the next one: Advanced has the value 2 and
  // begins at 5000.
  const Case cases[] = {
      {-1, Ranks::Beginner, 0},      {0, Ranks::Beginner, 0},         {1, Ranks::Advanced, 0},
      {2, Ranks::Experienced, 5000}, {3, Ranks::Professional, 10000}, {4, Ranks::Expert, 20000},
      {5, Ranks::Master, 40000},     {6, Ranks::GrandMaster, 70000},  {7, Ranks::Zorva, 100000},
      {8, Ranks::Zorva, 150000},     {9, Ranks::Beginner, 0}};
  for (const auto& c : cases) {
    EXPECT_EQ(Player::RankNext(static_cast<Ranks>(c.rank)), c.next) << c.rank;
    EXPECT_EQ(Player::RankPtsBegin(static_cast<Ranks>(c.rank)), c.ptsBegin) << c.rank;
  }
  EXPECT_EQ(ToString(Ranks::GrandMaster), "GrandMaster");
  EXPECT_EQ(ToString(Ranks::_unknown), "_unknown");
  // A value without a name is printed as its number.
  EXPECT_EQ(ToString(static_cast<Ranks>(12)), "12");
}

// The input of one promotion check and its result. An empty reached means that the rank stays as
// it is.
struct RankCase {
  const char* name;
  Ranks rank;
  int pts;
  std::map<GameModes, int> wins;
  std::optional<Ranks> reached;
  friend void PrintTo(const RankCase& c, std::ostream* os) { *os << c.name; }
};

class RankRuleTest : public testing::TestWithParam<RankCase> {};

TEST_P(RankRuleTest, LandsOnTheHighestQualifyingRankInOneStep) {
  const auto& c = GetParam();
  Player p;
  p.Rank = c.rank;
  // The rule uses the points of the whole profile, so they can sit in the Easy record while the
  // wins are counted in other modes.
  p.ModeGet(GameModes::Easy).PtsTotal = c.pts;
  for (auto [mode, wins] : c.wins) p.ModeGet(mode).Wins = wins;
  auto reached = p.RankReached();
  EXPECT_EQ(reached, c.reached);
  EXPECT_EQ(p.Rank, c.rank);  // the rule's caller sets the rank
  if (reached) {
    // Applies the result as a caller would and asks again. Had the rule climbed just one rank at a
    // time, the second call would still find a higher one.
    p.Rank = *reached;
    EXPECT_EQ(p.RankReached(), std::nullopt) << "a second rank event";
  }
}

// A rank needs both its points and its wins. 45000 points cover Expert's 40000, but 29 wins miss
// its 30, so the check falls to Professional with 20000 points and 20 Hard wins. 149999 points
// miss Zorva's 150000 by one, and 100 Zorva wins then satisfy GrandMaster's 50. A rank already
// held is not lowered, even at 0 points.
INSTANTIATE_TEST_SUITE_P(
    Table, RankRuleTest,
    testing::Values(
        RankCase{"AdvancedAtExactlyTheThresholds",
                 Ranks::Beginner,
                 5000,
                 {{GameModes::Medium, 5}},
                 Ranks::Advanced},
        RankCase{"OneMediumWinShort", Ranks::Beginner, 5000, {{GameModes::Medium, 4}}, std::nullopt},
        RankCase{"OnePointShort", Ranks::Beginner, 4999, {{GameModes::Medium, 100}}, std::nullopt},
        RankCase{"ExpertRowNeedsThirtyExpertWins",
                 Ranks::Beginner,
                 45000,
                 {{GameModes::Hard, 20}, {GameModes::Expert, 29}},
                 Ranks::Professional},
        RankCase{"StraightToZorva", Ranks::Beginner, 150000, {{GameModes::Zorva, 100}}, Ranks::Zorva},
        RankCase{"ZorvaWinsWithoutThePointsGiveGrandMaster",
                 Ranks::Master,
                 149999,
                 {{GameModes::Zorva, 100}},
                 Ranks::GrandMaster},
        RankCase{"UnknownBecomesBeginner", Ranks::_unknown, 0, {}, Ranks::Beginner},
        RankCase{"NeverLoweredAfterAReset", Ranks::Professional, 0, {}, std::nullopt},
        RankCase{"NothingAboveZorva", Ranks::Zorva, 1000000, {{GameModes::Zorva, 1000}}, std::nullopt}),
    [](const testing::TestParamInfo<RankCase>& info) { return std::string(info.param.name); });

TEST(RankRuleTest, LooksUpWinsOnlyForRowsWhosePointsAreReached) {
  Player p;
  // 12000 points cover Experienced at 10000 and Advanced at 5000, but not Professional at 20000.
  // Without a Medium win neither qualifies, and the profile stays Beginner.
  p.ModeGet(GameModes::Easy).PtsTotal = 12000;
  EXPECT_EQ(p.RankReached(), std::nullopt);
  // Experienced and Advanced were checked for Medium wins; rows above them stopped at the points.
  ASSERT_EQ(p.Modes.size(), 2u);
  // ModeGet creates missing records, so looking up wins leaves a trace. Easy came from the setup
  // and Medium from the rule. A Hard, Expert or Zorva record would show that wins were read before
  // the points were compared.
  EXPECT_EQ(p.Modes[1]->Type, GameModes::Medium);
}

}  // namespace
