// The ranks screen, its sentences and bars, the ladder rows, and the promotion with its dialog.
#include "common/language_switch.h"
#include "engine/services/analytics.h"
#include "engine/services/localization_package.h"
#include "engine/text/culture.h"
#include "engine/text/composite_format.h"
#include "engine/ui/graphic.h"
#include "progress_fixture.h"
#include "sudoku/ui/rank_item.h"

namespace progress_test {
namespace {

using Marvolt::Sudoku::UI::RankItem;
using Marvolt::Sudoku::UI::RanksView;

// Sets a rank, points and wins in the profile, lets the ranks screen or the header work from them,
// and compares the resulting texts, bars, log lines and analytics events. The screen computes its
// content when it is shown, so profile changes must come before the opening. Promotion is
// separate: it happens in the header's RankUpdate, and showing the screen leaves the rank alone.
class RanksTest : public ProgressTest {
 protected:
  void OpenRanks() {
    Press("Header/Rank");
    engine.Step();
  }
  // Recorded events add up over time, so a test that counts them clears the record first. Events
  // sent to other services under the same name are left out.
  int Events(const std::string& name) {
    int n = 0;
    for (const auto& r : engine::Analytics::Recorded())
      n += r.service == engine::Analytics::Service::AppAnalytics && r.name == name;
    return n;
  }
};

TEST_F(RanksTest, BeginnerHalfWayToAdvanced) {
  // Beginner runs from 0 to 5000 points, so 2500 / 5000 gives the half-full bar and "50.00%". No
  // medium game is won yet, hence 0 of 5.
  mode(GameModes::Easy).PtsTotal = 2500;
  OpenRanks();
  EXPECT_TRUE(ranks().IsShown());
  EXPECT_EQ(Text(ranks()._userRank), "Beginner");
  EXPECT_EQ(Text(ranks()._userScore), "(2500)");
  EXPECT_FLOAT_EQ(Value(ranks()._nextRank_Slider), 0.5f);
  EXPECT_EQ(Text(ranks()._nextRank_Percent), "50.00%");
  EXPECT_EQ(Text(ranks()._nextRank_Min), "0");
  EXPECT_EQ(Text(ranks()._nextRank_Max), "5000");
  EXPECT_EQ(Text(ranks()._scoreToNextRank), "Score 5000 points");
  EXPECT_EQ(Text(ranks()._nextMode_ModelLabel), "Medium games");
  EXPECT_EQ(Text(ranks()._nextMode_Max), "5");
  EXPECT_EQ(Text(ranks()._winLevelsToNextRank), "Win 5 medium games");
  EXPECT_EQ(Text(ranks()._nextMode_Percent), "0.00%");
  ranks().OnClose();
  EXPECT_FALSE(ranks().IsShown());
}

TEST_F(RanksTest, BarsStopAtFullAndTheTopRankIsFull) {
  struct Case {
    Ranks rank;
    int pts;
    int winsAtNextMode;
    float ptsBar, winsBar;
    const char* ptsText;
    const char* winsText;
  } cases[] = {
      // Past the next threshold in points but short of the wins: the lower rank stays, the bar is full.
      {Ranks::Experienced, 25000, 12, 1.0f, 0.6f, "100.00%", "60.00%"},
      // More wins than needed.
      {Ranks::Advanced, 7500, 14, 0.5f, 1.0f, "50.00%", "100.00%"},
      // The top rank needs nothing more; after a reset its points may even be below its threshold.
      {Ranks::Zorva, 1000, 0, 1.0f, 0.0f, "100.00%", "0.00%"},
  };
  // The points bar measures the way inside the current rank's own range, not from zero: Advanced
  // with 7500 gives (7500 - 5000) / (10000 - 5000) = 0.5. Experienced with 25000 gives 15000 /
  // 10000 = 1.5, cut to 1.
  for (const auto& c : cases) {
    // Removes the wins and points of the case before; otherwise the 12 hard wins of the first case
    // would still be in the profile.
    player().Modes.clear();
    player().Rank = c.rank;
    mode(GameModes::Easy).PtsTotal = c.pts;
    // Wins count in the mode that the next rank asks for, not the current one: Experienced looks
    // at Professional, so 12 of 20 hard games give 0.6.
    const auto next = RanksView::RankConfigOf(Marvolt::Sudoku::Profile::Player::RankNext(c.rank));
    mode(next.mode).Wins = c.winsAtNextMode;
    ranks().Show();
    EXPECT_FLOAT_EQ(Value(ranks()._nextRank_Slider), c.ptsBar) << static_cast<int>(c.rank);
    EXPECT_FLOAT_EQ(Value(ranks()._nextMode_Slider), c.winsBar) << static_cast<int>(c.rank);
    EXPECT_EQ(Text(ranks()._nextRank_Percent), c.ptsText) << static_cast<int>(c.rank);
    EXPECT_EQ(Text(ranks()._nextMode_Percent), c.winsText) << static_cast<int>(c.rank);
  }
  // Showing the screen with 1000 points, far below the top threshold of 150000, must not demote
  // the player.
  EXPECT_EQ(player().Rank, Ranks::Zorva);
}

TEST_F(RanksTest, LadderRows) {
  player().Rank = Ranks::Professional;
  OpenRanks();
  // The order must match the expected table below, from the lowest rank to the highest, because
  // both are read with the same index.
  const RankItem* rows[] = {ranks()._rankBeginner, ranks()._rankAdvanced, ranks()._rankExperienced,
                            ranks()._rankProfessional, ranks()._rankExpert, ranks()._rankMaster,
                            ranks()._rankGrandMaster, ranks()._rankZorva};
  // A row ends where the next one begins. The last has no successor and repeats its own threshold,
  // 150000, as its end.
  struct Row {
    const char* begin;
    const char* end;
    const char* wins;
    const char* mode;
  } expected[] = {{"0", "5000", "0", "easy games"},           {"5000", "10000", "5", "medium games"},
                  {"10000", "20000", "10", "medium games"},   {"20000", "40000", "20", "hard games"},
                  {"40000", "70000", "30", "expert games"},   {"70000", "100000", "40", "expert games"},
                  {"100000", "150000", "50", "zorva games"}, {"150000", "150000", "100", "zorva games"}};
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(Text(rows[i]->_scoreBegin), expected[i].begin) << i;
    EXPECT_EQ(Text(rows[i]->_scoreEnd), expected[i].end) << i;
    EXPECT_EQ(Text(rows[i]->_modeWins), expected[i].wins) << i;
    EXPECT_EQ(Text(rows[i]->_mode), expected[i].mode) << i;
    // Index 3 is Professional, the player's rank; its row alone has the background switched on.
    EXPECT_EQ(rows[i]->_bg->enabled(), i == 3) << i;
  }
}

TEST_F(RanksTest, SentencesFollowNewNumbersAndTheLanguage) {
  player().Rank = Ranks::Advanced;
  OpenRanks();
  EXPECT_EQ(Text(ranks()._scoreToNextRank), "Score 10000 points");
  EXPECT_EQ(Text(ranks()._winLevelsToNextRank), "Win 10 medium games");
  ranks().OnClose();

  // Wins in between: the next opening carries the new rank's numbers.
  player().Rank = Ranks::Experienced;
  OpenRanks();
  EXPECT_EQ(Text(ranks()._scoreToNextRank), "Score 20000 points");
  EXPECT_EQ(Text(ranks()._winLevelsToNextRank), "Win 20 hard games");

  // A language change while the screen is open writes the sentences in the new language.
  auto& package = engine::LocalizationPackage::Instance();
  auto* language = Marvolt::Common::LanguageSwitch::instance;
  ASSERT_NE(language, nullptr);
  language->OnLanguage(true, "German");
  engine.Step();
  // Expected texts are built from the package's own German phrases, so a reworded translation does
  // not break the test.
  const auto german = [&](const char* phrase) { return *package.FindTranslation(phrase, "German"); };
  // The plural stands in the middle of the sentence and is lowercased by German rules before it is
  // inserted.
  const std::string hardPlural = engine::Culture::FromName("de-DE").ToLower(german("mode_hard_plural"));
  EXPECT_EQ(Text(ranks()._scoreToNextRank), engine::Format(german("ranks_score_to_next"), "20000"));
  EXPECT_EQ(Text(ranks()._winLevelsToNextRank), engine::Format(german("ranks_wins_to_next"), "20", hardPlural));
  // Guards against both sides falling back to English, which the comparisons above would not
  // notice.
  EXPECT_NE(Text(ranks()._winLevelsToNextRank), "Win 20 hard games");
  EXPECT_EQ(Text(ranks()._userRank), german("rank_experienced"));
}

TEST_F(RanksTest, PromotionStraightToTheHighestRankGivesOneDialogAndOneEvent) {
  engine::Analytics::ClearRecorded();
  // Master needs 70000 points and 40 expert wins, so 75000 and 45 reach it, while GrandMaster's
  // 100000 points are out of reach. The medium and hard wins meet the demands of the ranks in
  // between.
  mode(GameModes::Easy).PtsTotal = 75000;
  mode(GameModes::Medium).Wins = 10;
  mode(GameModes::Hard).Wins = 20;
  mode(GameModes::Expert).Wins = 45;
  testing_support::LogRecorder log;
  ui->_header->RankUpdate();
  EXPECT_EQ(player().Rank, Ranks::Master);
  EXPECT_EQ(Events("Master"), 1);
  for (const char* lower : {"Advanced", "Experienced", "Professional", "Expert", "GrandMaster", "Zorva"}) {
    EXPECT_EQ(Events(lower), 0) << lower;
  }
  EXPECT_EQ(log.Count(engine::LogType::Log, "Rank: Beginner --> Master"), 1);
  // The shorter text also matches the line counted above, so a total of one proves that no step
  // through a lower rank was logged.
  EXPECT_EQ(log.Count(engine::LogType::Log, "Rank: "), 1);
  EXPECT_TRUE(rankGot().IsShown());
  EXPECT_EQ(Text(rankGot()._rank), "Master");
  EXPECT_EQ(Text(rankGot()._score), "75000");
  EXPECT_EQ(Text(ui->_header->_rankLabel), "Master");

  // Closing the dialog; a second check promotes nothing and shows nothing.
  Press("RankGotView/Card/Close");
  EXPECT_FALSE(rankGot().IsShown());
  ui->_header->RankUpdate();
  EXPECT_FALSE(rankGot().IsShown());
  EXPECT_EQ(Events("Master"), 1);
}

}  // namespace
}  // namespace progress_test
