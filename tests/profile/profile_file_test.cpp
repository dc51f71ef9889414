// The profile file: exact text of a written profile against hand-written golden files, the reading
// rules (any order, unknown members, missing members, Json.NET's conversions), local date-times, the
// fall-back to a new profile, and the whole-file save through the game core.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "core/game_core.h"
#include "engine/core/clock.h"
#include "engine/core/exception.h"
#include "profile_fixtures.h"
#include "support/test_engine.h"

namespace {

using namespace profile_fixtures;
using testing_support::LogRecorder;
using testing_support::TestEngine;

// The zone is passed in by the tests, so the offsets in the expected texts do not depend on the
// machine that runs them.
std::string Saved(const Player& player, const engine::TimeZone& zone = Berlin()) {
  return player.ToJson(zone);
}

// ADD_FAILURE marks the test as failed but does not stop it, and a null pointer is still returned.
// Callers that use the result therefore follow with ASSERT_TRUE before they touch it.
std::unique_ptr<Player> Read(const std::string& text, const engine::TimeZone& zone = Berlin()) {
  auto player = Player::FromJson(text, zone);
  if (!player) ADD_FAILURE() << "no profile read from " << text;
  return player;
}

// Whole strings are compared, so a change of member order, spacing or number format fails here
// even if the values stay the same.
TEST(ProfileFileTest, AWrittenProfileEqualsTheGoldenFilesCharacterForCharacter) {
  EXPECT_EQ(Saved(Player()), Golden("new_profile.json"));
  EXPECT_EQ(Saved(*FullProfile()), Golden("full_profile.json"));
}

TEST(ProfileFileTest, GoldenFilesReadAndWrittenAgainAreUnchanged) {
  // The third name is the text expected when profile_shuffled.json is read and saved. Running it
  // through once more shows that one pass already reaches a stable form.
  for (const char* name : {"new_profile.json", "full_profile.json", "profile_shuffled_saved.json"}) {
    SCOPED_TRACE(name);
    std::string golden = Golden(name);
    auto player = Read(golden);
    ASSERT_TRUE(player);
    EXPECT_EQ(Saved(*player), golden);
  }
}

TEST(ProfileFileTest, ReadingTheFullGoldenRestoresValuesAndDateKinds) {
  auto player = Read(Golden("full_profile.json"));
  ASSERT_TRUE(player);
  auto expected = FullProfile();
  EXPECT_EQ(player->OutTime, expected->OutTime);
  // The kind is checked beside the value because it decides the text: a Local time is written with
  // an offset, an Unspecified one without.
  EXPECT_EQ(player->OutTime.Kind(), engine::DateTimeKind::Local);
  EXPECT_EQ(player->GameRateTryDate, expected->GameRateTryDate);
  ASSERT_TRUE(player->TaskDateCurr);
  EXPECT_EQ(player->TaskDateCurr->Kind(), engine::DateTimeKind::Unspecified);
  ASSERT_EQ(player->TasksDone.size(), 3u);
  // TasksDone mixes kinds on purpose. Entries 0 and 1 are plain days and entry 2 is a Local time,
  // so the kind has to be restored entry by entry and not for the list as a whole.
  EXPECT_EQ(player->TasksDone[0].Kind(), engine::DateTimeKind::Unspecified);
  EXPECT_EQ(player->TasksDone[2].Kind(), engine::DateTimeKind::Local);
  ASSERT_TRUE(player->GameRegular);
  // Both sides are dereferenced to compare the games by value. Comparing the pointers would fail,
  // as the two profiles own separate objects.
  EXPECT_EQ(*player->GameRegular, *expected->GameRegular);
  ASSERT_EQ(player->Modes.size(), 2u);
  // The five arguments are days, hours, minutes, seconds and milliseconds, so this is 4 min 31.25
  // s. Index 0 is Easy and index 1 is Hard because FullProfile asks for the modes in that order.
  EXPECT_EQ(player->Modes[0]->TimeBest, engine::TimeSpan(0, 0, 4, 31, 250));
  EXPECT_EQ(player->Modes[1]->Type, GameModes::Hard);
  ASSERT_NE(player->GameDailyCurr(), nullptr);
  // TaskDateCurr is 2 May 2024, and the game stored under that day has level 37. The other daily
  // game is a default one, so picking the wrong entry would show here.
  EXPECT_EQ(player->GameDailyCurr()->Level, 37);
  ASSERT_NE(player->GamePuzzleCellCurr(), nullptr);
  // The current key is "2024spring_7", whose game is completed, while the game under
  // "2024spring_12" is not. The flag thus tells which of the two was found.
  EXPECT_TRUE(player->GamePuzzleCellCurr()->isCompleted);
  EXPECT_EQ(player->SpriteCache, expected->SpriteCache);
  EXPECT_TRUE(player->IsPause());
  // The total equals PtsTotal of the Easy mode, as the Hard mode in the fixture is given no
  // points.
  EXPECT_EQ(player->Pts(), 10450);
}

TEST(ProfileFileTest, MembersInAnyOrderUnknownOnesDroppedMissingOnesKeepTheirDefaults) {
  auto player = Read(Golden("profile_shuffled.json"));
  ASSERT_TRUE(player);
  EXPECT_EQ(Saved(*player), Golden("profile_shuffled_saved.json"));
  // "IsPause" and "Pts" name properties, which are not members of the file.
  EXPECT_FALSE(player->IsPause());
  EXPECT_EQ(player->Pts(), 300);
  // Json.NET falls back to a name that differs only in case.
  EXPECT_EQ(player->Hints, 7);
  EXPECT_TRUE(player->IsEducated);
  // A mode starts with level -1, which is also what the Zorva conversion case below is saved with
  // when its text gives no level.
  EXPECT_EQ(player->Modes.at(0)->Level, -1);
  EXPECT_TRUE(player->IsSound);
}

// One member read from a small profile and the text it is saved as.
struct ConversionCase {
  const char* input;
  // A fragment is searched for in the whole saved text, since the other members are written too.
  // The comma at the end of most fragments pins the end of the value: without it "Hints":7 would
  // also match 70.
  const char* savedFragment;
  // GoogleTest finds this friend through the argument's type and uses it to show the parameter.
  // Without it a failure would print the bytes of the struct.
  friend void PrintTo(const ConversionCase& c, std::ostream* os) { *os << c.input; }
};

class ProfileConversionTest : public testing::TestWithParam<ConversionCase> {};

TEST_P(ProfileConversionTest, ReadsAsJsonNetDoesAndSavesInTheCanonicalForm) {
  auto player = Read(GetParam().input);
  ASSERT_TRUE(player);
  EXPECT_NE(Saved(*player).find(GetParam().savedFragment), std::string::npos)
      << Saved(*player) << "\n lacks " << GetParam().savedFragment;
}

// Some traces. " +7 " loses its blanks and sign and becomes 7. Rank names match in any case, and
// "8" is read as a number. "1.02:03:04.5" is 1 day, 2 h, 3 min and 4.5 s, saved with seven
// decimals, while whole seconds are saved with none. Map keys sort as text, so "a_10" precedes
// "a_9". Of the three daily entries two name 1 May, and the later one, with level 4, replaces the
// null. A note list of one entry is padded to nine, and the tenth entry of the other is cut.
INSTANTIATE_TEST_SUITE_P(
    Members, ProfileConversionTest,
    testing::Values(
        ConversionCase{R"({"Hints":" +7 "})", R"("Hints":7,)"},
        ConversionCase{R"({"Hints":-2147483648})", R"("Hints":-2147483648,)"},
        ConversionCase{R"({"IsSound":"False"})", R"("IsSound":false,)"},
        ConversionCase{R"({"IsSound":0})", R"("IsSound":false,)"},
        ConversionCase{R"({"Rank":"Master"})", R"("Rank":6,)"},
        ConversionCase{R"({"Rank":"grandmaster"})", R"("Rank":7,)"},
        ConversionCase{R"({"Rank":"8"})", R"("Rank":8,)"},
        // A number outside the enumeration is kept as it is.
        ConversionCase{R"({"GameType":7})", R"("GameType":7,)"},
        ConversionCase{R"({"Rank":0})", R"("Rank":0,)"},
        ConversionCase{R"({"GameLastTime":"1.02:03:04.5"})", R"("GameLastTime":"1.02:03:04.5000000",)"},
        ConversionCase{R"({"GameLastTime":"-00:00:01"})", R"("GameLastTime":"-00:00:01",)"},
        ConversionCase{R"({"GameRateTryDate":""})", R"("GameRateTryDate":null,)"},
        ConversionCase{R"({"TaskDateCurr":"2024-05-01T10:20:30.25Z"})",
                       R"("TaskDateCurr":"2024-05-01T10:20:30.25Z",)"},
        ConversionCase{R"({"GamePuzzleCellKeyCurr":null})", R"("GamePuzzleCellKeyCurr":null,)"},
        ConversionCase{R"({"GamesPuzzleDone":["a",null,5]})", R"("GamesPuzzleDone":["a","","5"],)"},
        // Comments are allowed, as Json.NET allows them.
        ConversionCase{"{/* saved */ \"Hints\": 4 // stock\n}", R"("Hints":4,)"},
        // Map entries: kept sorted, an entry may hold no game, equal dates are one key.
        ConversionCase{R"({"GamesPuzzleCell":{"b_1":null,"a_9":null,"a_10":null}})",
                       R"("GamesPuzzleCell":{"a_10":null,"a_9":null,"b_1":null},)"},
        ConversionCase{
            R"({"GamesDaily":{"2024-05-02":null,"2024-05-01":null,"2024-05-01T00:00:00":{"Level":4}}})",
            R"("GamesDaily":{"2024-05-01T00:00:00":{"Mode":0,"Level":4,"time":"00:00:00","errors":0,)"
            R"("errorsMax":3,"pts":0,"isCompleted":false,"blocks":[]},"2024-05-02T00:00:00":null},)"},
        // Notes are always nine: extra ones dropped, missing ones off.
        ConversionCase{
            R"({"GameRegular":{"blocks":[{"hintNum":[true]},{"hintNum":[false,false,false,false,false,false,false,false,true,true]}]}})",
            R"("blocks":[{"num":0,"canEdit":true,"andNum":1,"hintNum":[true,false,false,false,false,false,false,false,false]},)"
            R"({"num":0,"canEdit":true,"andNum":1,"hintNum":[false,false,false,false,false,false,false,false,true]}]})"},
        // Null records carry nothing and are dropped.
        ConversionCase{R"({"Modes":[null,{"Type":"Zorva","TimeWins":"00:01:00"}]})",
                       R"("Modes":[{"Type":4,"Level":-1,"LevelByTask":-1,"Started":0,)"},
        ConversionCase{R"({"SpriteCache":[null,{"uri":"u","extra":1}]})",
                       R"("SpriteCache":[{"uri":"u","version":0}]})"}));

// Local date-times are read back into the device's zone; the text names the offset of that zone.
struct LocalTimeCase {
  const char* zone;
  const char* stored;
  // The date-time as it should stand in memory, already converted to the zone of the case.
  engine::DateTime expected;
  engine::DateTimeKind kind;
  const char* saved;
  friend void PrintTo(const LocalTimeCase& c, std::ostream* os) { *os << c.stored << " in " << c.zone; }
};

class ProfileLocalTimeTest : public testing::TestWithParam<LocalTimeCase> {};

TEST_P(ProfileLocalTimeTest, OffsetsAreReadIntoTheZoneOfTheDevice) {
  const auto& c = GetParam();
  engine::TimeZone zone = engine::TimeZone::FromId(c.zone);
  // The zone of the case is used for reading here and for saving below, so both directions are
  // tested against the same device setting.
  auto player = Read(std::string(R"({"OutTime":")") + c.stored + "\"}", zone);
  ASSERT_TRUE(player);
  EXPECT_EQ(player->OutTime, c.expected);
  EXPECT_EQ(player->OutTime.Kind(), c.kind);
  EXPECT_NE(Saved(*player, zone).find(std::string(R"("OutTime":")") + c.saved + "\""), std::string::npos)
      << Saved(*player, zone);
}

// In Kolkata, 23:05:09.5 at +01:00 is 22:05:09.5 UTC, and adding 5:30 gives 03:35:09.5 on the next
// day. Berlin appears in winter and in summer to cover both offsets, +01:00 and +02:00. A text
// ending in Z stays Utc and is not moved to New York time. The earliest date has no offset and
// must pass unconverted: taking 5:30 off it would fall before the range of the type.
INSTANTIATE_TEST_SUITE_P(
    Zones, ProfileLocalTimeTest,
    testing::Values(LocalTimeCase{"Europe/Berlin", "2026-12-22T23:05:09.5+01:00",
                                  LocalTime(2026, 12, 22, 23, 5, 9, 500), engine::DateTimeKind::Local,
                                  "2026-12-22T23:05:09.5+01:00"},
                    LocalTimeCase{"Asia/Kolkata", "2026-12-22T23:05:09.5+01:00",
                                  LocalTime(2026, 12, 23, 3, 35, 9, 500), engine::DateTimeKind::Local,
                                  "2026-12-23T03:35:09.5+05:30"},
                    LocalTimeCase{"Europe/Berlin", "2026-07-01T10:00:00+02:00", LocalTime(2026, 7, 1, 10),
                                  engine::DateTimeKind::Local, "2026-07-01T10:00:00+02:00"},
                    LocalTimeCase{"America/New_York", "2026-07-01T10:00:00Z",
                                  engine::DateTime(2026, 7, 1, 10, 0, 0, engine::DateTimeKind::Utc),
                                  engine::DateTimeKind::Utc, "2026-07-01T10:00:00Z"},
                    LocalTimeCase{"Asia/Kolkata", "0001-01-01T00:00:00", engine::DateTime::MinValue(),
                                  engine::DateTimeKind::Unspecified, "0001-01-01T00:00:00"}));

// What the profile loader makes of the file on disk: a new profile unless it reads, and a logged
// exception only when reading or parsing failed.
struct LoadCase {
  // Becomes part of the test's name through the function at the end of the instantiation, so it
  // has to be unique and made of letters, digits or underscores.
  const char* name;
  std::optional<std::string> content;  // none: no file
  bool loggedException;
  // A new profile has 3 hints. Several damaged texts hold "Hints":5 ahead of the damage, so a
  // result of 3 shows that the values read before the failure were thrown away with the rest.
  int hints;  // of the profile that results
  friend void PrintTo(const LoadCase& c, std::ostream* os) { *os << c.name; }
};

class ProfileLoadTest : public testing::TestWithParam<LoadCase> {};

TEST_P(ProfileLoadTest, DamagedEmptyOrMissingFilesGiveANewProfile) {
  const auto& c = GetParam();
  TestEngine engine;
  LogRecorder log;
  std::string path = engine.dataDir() + "/profile.json";
  // With no content the file is not created at all, which keeps "Missing" distinct from "Empty".
  if (c.content) engine::FileSystem::WriteAllText(path, *c.content);
  auto player = Player::Load(path, Berlin());
  ASSERT_TRUE(player);
  EXPECT_EQ(player->Hints, c.hints);
  EXPECT_EQ(log.Count(engine::LogType::Exception, "FormatException"), c.loggedException ? 1 : 0);
  // Loading never writes the file.
  EXPECT_EQ(engine::FileSystem::TryReadAllText(path), c.content);
}

// Empty, blank and "null" texts hold no profile and are accepted quietly, whereas wrong syntax or
// a wrong value is logged once. 3000000000 is above 2147483647, the largest 32-bit int. A leading
// byte order mark is skipped, and a malformed byte inside a string does not make the file
// unreadable.
INSTANTIATE_TEST_SUITE_P(
    Files, ProfileLoadTest,
    testing::Values(LoadCase{"Missing", std::nullopt, false, 3}, LoadCase{"Empty", "", false, 3},
                    LoadCase{"Blank", " \r\n\t", false, 3}, LoadCase{"Null", "null", false, 3},
                    LoadCase{"Cut", R"({"Hints":5,"Modes":[{"Wins")", true, 3},
                    LoadCase{"TrailingText", R"({"Hints":5} x)", true, 3},
                    LoadCase{"Array", "[1,2]", true, 3}, LoadCase{"Text", R"("profile")", true, 3},
                    LoadCase{"IntFromWord", R"({"Hints":"five"})", true, 3},
                    LoadCase{"IntFromFraction", R"({"Hints":5.5})", true, 3},
                    LoadCase{"IntTooLarge", R"({"Hints":3000000000})", true, 3},
                    LoadCase{"NullForInt", R"({"Hints":null})", true, 3},
                    LoadCase{"BadDate", R"({"Hints":5,"OutTime":"yesterday"})", true, 3},
                    LoadCase{"BadDateKey", R"({"GamesDaily":{"someday":null}})", true, 3},
                    LoadCase{"BadTimeSpan", R"({"GameRegular":{"time":"7 minutes"}})", true, 3},
                    LoadCase{"ModeNotAnObject", R"({"Modes":[5]})", true, 3},
                    LoadCase{"UnknownRankName", R"({"Rank":"Champion"})", true, 3},
                    LoadCase{"Valid", R"({"Hints":5})", false, 5},
                    LoadCase{"ByteOrderMark", "\xEF\xBB\xBF{\"Hints\":6}", false, 6},
                    LoadCase{"MalformedUtf8InAText", "{\"Hints\":8,\"GamesPuzzleDone\":[\"\xFF\"]}", false,
                             8}),
    [](const testing::TestParamInfo<LoadCase>& info) { return std::string(info.param.name); });

TEST(ProfileFileTest, AFailureNamesThePathOfTheValue) {
  try {
    Player::FromJson(R"({"Modes":[{"Type":1},{"Wins":"many"}]})", Berlin());
    FAIL() << "no error";
  } catch (const engine::FormatException& e) {
    // Indexes in the path count from zero, so the second mode is Modes[1]. The first mode is well
    // formed, which shows that the index follows the failing entry.
    EXPECT_NE(std::string(e.what()).find("Modes[1].Wins"), std::string::npos) << e.what();
  }
}

// Texts are escaped as Json.NET escapes them and read back unchanged.
TEST(ProfileFileTest, TextsAreEscapedAsJsonNetEscapesThem) {
  struct Case {
    // A std::string and not a char pointer, because one text contains a zero byte. That text is
    // built with an explicit length of 3, as it would otherwise end before the zero.
    std::string text;
    std::string json;
  };
  // The slash, the characters <>&' and the byte 7F stay as they are, and so do accented letters,
  // the euro sign and the emoji. Control characters and the three line separators U+0085, U+2028
  // and U+2029 are escaped, although the last three are valid UTF-8.
  const Case cases[] = {
      {"plain", R"("plain")"},
      {"a\"b\\c/d", R"("a\"b\\c/d")"},
      {"\n\r\t\b\f", R"("\n\r\t\b\f")"},
      {std::string("\x01\x1f\x00", 3), R"("\u0001\u001f\u0000")"},
      {"\x7f<>&'", "\"\x7f<>&'\""},
      {"caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80", "\"caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80\""},
      {"\xC2\x85|\xE2\x80\xA8|\xE2\x80\xA9", R"("\u0085|\u2028|\u2029")"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.json);
    Player player;
    player.GamePuzzleCellKeyCurr = c.text;
    std::string saved = Saved(player);
    EXPECT_NE(saved.find("\"GamePuzzleCellKeyCurr\":" + c.json + ","), std::string::npos) << saved;
    auto back = Read(saved);
    ASSERT_TRUE(back);
    // Comparing the text read back catches an escape that looks right in the file but decodes to
    // something else.
    EXPECT_EQ(back->GamePuzzleCellKeyCurr, c.text);
  }
}

TEST(ProfileFileTest, MalformedUtf8IsWrittenAsReplacementCharactersSoTheFileStillReads) {
  Player player;
  player.GamesPuzzleCell["bad\xFF_1"] = nullptr;
  // The first text is a lead byte without its follower and becomes one replacement character. The
  // second ends in two bytes of a three-byte sequence and gets two, one for each stray byte.
  player.GamesPuzzleDone = {"\xC3", "ok\xE2\x82"};
  std::string saved = Saved(player);
  EXPECT_NE(saved.find("\"GamesPuzzleCell\":{\"bad\xEF\xBF\xBD_1\":null}"), std::string::npos) << saved;
  EXPECT_NE(saved.find("\"GamesPuzzleDone\":[\"\xEF\xBF\xBD\",\"ok\xEF\xBF\xBD\xEF\xBF\xBD\"]"),
            std::string::npos)
      << saved;
  EXPECT_TRUE(Read(saved));
}

// Hands the core a player that the test can reach directly. The player is a member of the
// component, so the pointer returned by User() is valid for as long as the component lives.
class SavingCore : public Marvolt::Core::GameCore {
 public:
  Marvolt::Core::Data::User* User() override { return &player; }
  Player player;
};

TEST(ProfileFileTest, TheGameCoreSavesTheWholeProfileAndTheLoaderReadsItBack) {
  TestEngine engine;
  // The zone is set before Now() is called because OutTime is taken as local time. Later calls
  // that name no zone, such as Load(path) and ToJson(), also have to agree with the Berlin text.
  engine.runtime().clock().SetZone(Berlin());
  auto* core = engine.scene().CreateObject("GameManager")->AddComponent<SavingCore>();
  core->player.OutTime = engine::Clock::Now();
  core->player.GameRegular = RunningGame();
  core->UserSave(true);

  const std::string path = Marvolt::Core::GameCore::FilePath_Profile();
  std::string written = engine::FileSystem::ReadAllText(path);
  EXPECT_EQ(written, core->player.ToJson(Berlin()));
  EXPECT_NE(written.find(R"("OutTime":"2026-12-22T13:00:00+01:00")"), std::string::npos);
  auto loaded = Player::Load(path);
  EXPECT_EQ(loaded->ToJson(), written);
  EXPECT_EQ(loaded->OutTime, core->player.OutTime);

  // Saving again replaces the file whole; beside it stays only the spare it was written through.
  core->player.Hints = 0;
  core->UserSave(false);
  EXPECT_EQ(engine::FileSystem::ReadAllText(path), core->player.ToJson(Berlin()));
  // A set, because directory_iterator gives its entries in no fixed order. Comparing the complete
  // set also reveals any stray file left by saving.
  std::set<std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(engine.dataDir())) {
    files.insert(entry.path().filename().string());
  }
  EXPECT_EQ(files, (std::set<std::string>{"profile.json", "profile.json.spare"}));
  EXPECT_EQ(engine::FileSystem::ReadAllText(path + ".spare"), written) << "the spare holds the previous save";
}

}  // namespace
