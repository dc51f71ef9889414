// Every text of the screens fits its place in every language, in portrait and in landscape: the home
// screen, a game with its pause card, and the dialogs (laid out even while hidden).
#include <set>
#include <string>
#include <vector>

#include "common/language_switch.h"
#include "engine/services/localization_package.h"
#include "engine/ui/text.h"
#include "game_screen_fixture.h"
#include "sudoku/ui/new_game_view.h"

namespace game_screen_test {
namespace {

struct Layout {
  const char* language;
  int width;
  int height;
};

class TextFitTest : public GameScreenTest, public ::testing::WithParamInterface<Layout> {
 protected:
  TextFitTest() : GameScreenTest(GetParam().width, GetParam().height) {}

  // Adds the texts that do not fit, one line each, to `found`.
  void Collect(std::set<std::string>& found) {
    engine.Step();
    std::vector<engine::Text*> texts;
    for (std::size_t i = 0; i < engine.scene().RootCount(); ++i) {
      engine.scene().Root(i)->GetComponentsInChildren<engine::Text>(texts);
    }
    for (engine::Text* t : texts) {
      if (t->face() == engine::FontFace::Icons || !t->Overflows()) continue;
      found.insert(t->gameObject()->Path() + " \"" + t->text() + "\"");
    }
  }
};

TEST_P(TextFitTest, NoTextOverflowsItsRect) {
  Marvolt::Common::LanguageSwitch::instance->OnLanguage(true, GetParam().language);
  std::set<std::string> found;
  Collect(found);
  StartFirstGame();
  Collect(found);
  ui->PauseGame();
  Collect(found);
  ui->ResumeGame();
  Press("Header/Return");
  // A second new game opens the chooser.
  Press("HomeTab/Column/NewGame");
  engine.Run(0.6);
  Collect(found);
  std::string report;
  for (const auto& line : found) report += "\n  " + line;
  EXPECT_TRUE(found.empty()) << found.size() << " texts overflow:" << report;
}

std::vector<Layout> Layouts() {
  std::vector<Layout> all;
  for (const char* language : Marvolt::Common::LanguageSwitch::Languages()) {
    all.push_back({language, 1080, 1920});
    all.push_back({language, 1920, 1080});
  }
  return all;
}

INSTANTIATE_TEST_SUITE_P(Languages, TextFitTest, ::testing::ValuesIn(Layouts()), [](const auto& info) {
  return std::string(info.param.language) + (info.param.width > info.param.height ? "Landscape" : "Portrait");
});

}  // namespace
}  // namespace game_screen_test
