// The whole game scene on a fresh profile, with the progress screens' components at hand.
#pragma once

#include <string>

#include "engine/core/scene.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "game_screen/game_screen_fixture.h"
#include "sudoku/profile/mode.h"
#include "sudoku/ui/rank_got_view.h"
#include "sudoku/ui/ranks_view.h"
#include "sudoku/ui/statistic_mode_slide.h"
#include "sudoku/ui/statistic_parameter.h"
#include "sudoku/ui/statistics_view.h"

namespace progress_test {

using Marvolt::Sudoku::Profile::GameModes;
using Marvolt::Sudoku::Profile::Mode;
using Marvolt::Sudoku::Profile::Ranks;

// Gives the rank and statistics tests a running game scene and short ways to the views they read.
// A test writes records straight into the profile, opens a screen through the scene and compares
// its label texts and bar values. Views and records come back by reference, so a write acts on the
// live object.
class ProgressTest : public game_screen_test::GameScreenTest {
 protected:
  explicit ProgressTest(int width = 1080, int height = 1920) : GameScreenTest(width, height) {}

  Marvolt::Sudoku::UI::RanksView& ranks() { return *ui->_ranksView; }
  Marvolt::Sudoku::UI::RankGotView& rankGot() { return *ui->_rankGotView; }
  Marvolt::Sudoku::UI::StatisticsView& statistics() { return *ui->_homeView->_stat; }
  Mode& mode(GameModes m) { return player().ModeGet(m); }

  // A tap on a toggle, as its click handler does it.
  void Flip(const std::string& path) {
    engine::GameObject* o = Find(path);
    // A fatal assertion returns from Flip alone; the calling test runs on.
    ASSERT_NE(o, nullptr);
    auto* toggle = o->GetComponent<engine::Toggle>();
    ASSERT_NE(toggle, nullptr) << path;
    toggle->SetIsOn(!toggle->isOn());
    engine.Step();
  }
  static std::string Text(const engine::Weak<engine::Text>& label) { return label ? label->text() : "<none>"; }
  // A missing bar gives -1, which no test here expects, so the comparison fails without a crash.
  static float Value(const engine::Weak<engine::Slider>& bar) { return bar ? bar->value() : -1.0f; }
};

}  // namespace progress_test
