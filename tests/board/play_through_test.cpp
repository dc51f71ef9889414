// A shipped level played to the end as a player does: pressing cells and pad keys, then the profile on
// disk and the analytics events in order.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "board_fixture.h"
#include "core/game_core.h"

namespace board_test {
namespace {

TEST_F(BoardTest, EasyLevelZeroPlayedThroughThePadWinsAndIsSaved) {
  LoadLevel();
  auto* drag = engine.scene().FindByPathSuffix("NumberDrag");
  ASSERT_NE(drag, nullptr);
  const engine::Rect pad = engine::RectTransform::Of(drag)->ScreenRect();
  int entered = 0;
  for (int i = 0; i < 81; ++i) {
    if (!cell(i).canEdit) continue;
    // The game screen's clock is not part of the board: one second has passed before the last entry.
    if (entered > 0) record().time = engine::TimeSpan::FromSeconds(entered);
    Press(Centre(cell(i).gameObject()));
    ASSERT_TRUE(cell(i).selected) << i;
    const int d = cell(i).andNum;
    Press({pad.x + pad.w * (static_cast<float>(d) - 0.5f) / 9, pad.y + pad.h / 2});
    ASSERT_EQ(cell(i).num, d) << i;
    ++entered;
  }
  engine.Run(3.0, 0.05);

  std::ifstream in(Marvolt::Core::GameCore::FilePath_Profile());
  std::stringstream text;
  text << in.rdbuf();
  auto profile = nlohmann::json::parse(text.str());
  const auto& easy = profile["Modes"][0];
  EXPECT_EQ(easy["Wins"], 1);
  EXPECT_EQ(easy["Completed"], 1);
  EXPECT_EQ(easy["Started"], 1);
  EXPECT_EQ(easy["WinsWoErrors"], 1);
  EXPECT_EQ(easy["PtsTotal"], entered * 10 + 100);
  EXPECT_EQ(easy["PtsGameBest"], entered * 10 + 100);
  EXPECT_TRUE(profile["GameRegular"]["isCompleted"].get<bool>());
  EXPECT_EQ(profile["GameRegular"]["pts"], entered * 10 + 100);

  std::vector<std::string> expected = {"win_1", "Easy_0_win"};
  EXPECT_EQ(Events(), expected);
}

}  // namespace
}  // namespace board_test
