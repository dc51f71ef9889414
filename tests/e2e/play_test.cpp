// The game binary end to end, driven by scripts as a player would tap: a first game with a pause and a
// return home, a lost game, a won game that opens the next difficulty, and a setting that changes how
// the board is drawn.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "support/game_process.h"

namespace {

// Runs the script on a fresh profile at 1080 x 1920; fails the test on any unmet expectation.
void Play(const std::string& name, const std::string& script) {
  const auto dir = testing_support::TempDir(name);
  std::ofstream(dir / "play.script") << script;
  const auto [status, out] = testing_support::RunGame(
      "--headless --size 1080x1920 --data-dir " + (dir / "data").string() + " --script " +
      (dir / "play.script").string() + " --screenshot-dir " + dir.string());
  EXPECT_EQ(status, 0) << out;
  EXPECT_EQ(out.find("expect "), std::string::npos) << out;
  EXPECT_EQ(out.find("click "), std::string::npos) << out;
  std::filesystem::remove_all(dir);
}

// The script path of a cell: its box and its two-digit index, row by row.
std::string Cell(int index) {
  const int box = (index / 27) * 3 + (index % 9) / 3;
  std::string path = "Box_" + std::to_string(box) + "/";
  if (index < 10) path += "0";
  path += std::to_string(index);
  return path;
}

struct Answer {
  int cell;
  int digit;
};

// The open cells of the first Easy level with their answers.
std::vector<Answer> FirstEasyAnswers() {
  std::ifstream in(std::string(ZORVA_ASSETS_DIR) + "/resources/Easy/Level_0.json");
  const auto level = nlohmann::json::parse(in);
  std::vector<Answer> answers;
  for (int i = 0; i < 81; ++i) {
    const auto& block = level["blocks"][static_cast<std::size_t>(i)];
    if (block["canEdit"].get<bool>()) answers.push_back({i, block["andNum"].get<int>()});
  }
  return answers;
}

const char* const kFirstGame = R"(wait 0.5
expect Header/Rank/Label text Beginner
click HomeTab/Column/NewGame
wait 1.5
click Education/Card/Skip
wait 0.3
expect Header/Mode text Easy
expect Game/Info/Errors text Errors: 0/3
)";

TEST(GameScript, FirstGamePauseReturnHomeAndContinue) {
  const Answer first = FirstEasyAnswers().front();
  const int wrong = first.digit % 9 + 1;
  std::string script = kFirstGame;
  script += "click " + Cell(first.cell) + "\nkey " + std::to_string(wrong) + "\nwait 0.2\n";
  script += R"(expect Game/Info/Errors text Errors: 1/3
click Header/Pause
wait 0.5
expect Game/PauseView/Card/Title text Paused
tap 200 300
wait 1.2
expect Game/PauseView active false
click Header/Return
wait 0.6
expect HomeTab/Column/Continue active true
click HomeTab/Column/Continue
wait 1.0
expect Header/Mode text Easy
expect Game/Info/Errors text Errors: 1/3
)";
  Play("first-game", script);
}

TEST(GameScript, ALostGameOffersRestart) {
  const Answer first = FirstEasyAnswers().front();
  std::string script = kFirstGame;
  script += "click " + Cell(first.cell) + "\n";
  for (int n = 0, digit = 1; n < 3; ++digit) {
    if (digit == first.digit) continue;
    script += "key " + std::to_string(digit) + "\nwait 0.2\n";
    ++n;
  }
  script += R"(wait 0.8
expect LoseView visible true
click LoseView/Card/Restart
wait 1.0
expect LoseView visible false
expect Game/Info/Errors text Errors: 0/3
)";
  Play("lost-game", script);
}

TEST(GameScript, AnEasyWinUnlocksMedium) {
  std::string script = kFirstGame;
  for (const Answer& a : FirstEasyAnswers()) {
    script += "click " + Cell(a.cell) + "\nkey " + std::to_string(a.digit) + "\n";
  }
  script += R"(wait 3
expect LevelCompleteView visible true
click LevelCompleteView/Card/HomeButton
wait 1.0
click HomeTab/Column/NewGame
wait 1.0
expect NewGameView/Card/mode_medium interactable true
expect NewGameView/Card/mode_hard interactable false
click NewGameView/Card/mode_medium
wait 1.5
expect Header/Mode text Medium
)";
  Play("easy-win", script);
}

TEST(GameScript, TurningOffRowAndColumnHighlightRedrawsTheBoard) {
  // Cell 0 is a given 3 of the first level; cells 5 (same row) and 36 (same column) are its peers
  // outside its box, cell 41 is no peer and holds no 3.
  std::string script = kFirstGame;
  script += R"(click Box_0/00
wait 0.2
expect Box_1/05 color #EAF0FB
expect Box_3/36 color #EAF0FB
expect Box_4/41 color #FFFFFF
click Header/Settings
wait 0.6
click SettingView/Card/Scroll/Viewport/Content/RowAndColumn
wait 0.2
click SettingView/Card/Close
wait 0.6
click Box_0/00
wait 0.2
expect Box_1/05 color #FFFFFF
expect Box_3/36 color #FFFFFF
)";
  Play("row-column", script);
}

}  // namespace
