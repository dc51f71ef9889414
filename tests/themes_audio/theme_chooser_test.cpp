// The theme chooser as a player meets it, headless: opened from the theme button, a theme picked by
// tapping its tile, closed by the close icon or by tapping the dimmed screen; the card's width per
// orientation.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/platform/headless_host.h"
#include "engine/platform/prefs.h"
#include "engine/services/localization_package.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/script.h"
#include "engine/ui/script_runner.h"
#include "scene/theme_chooser_scene.h"
#include "support/test_engine.h"

namespace themes_audio {
namespace {

// Before any test runs: SDL may only ever find its dummy drivers.
const bool kDummyDrivers = [] {
  // Runs while the program's globals are initialised. The last argument, 1, replaces a value
  // already in the environment, so a driver set on the developer's machine does not win.
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  // The value has no use of its own; it lets a global constant be initialised by this call.
  return true;
}();

class ThemeChooserTest : public ::testing::Test {
 protected:
  // Creates the host with the wanted screen size before building the scene. Assigning to `host`
  // constructs the new one while the old one still exists, so a test that opens several sizes
  // resets it in between.
  void Open(int width, int height) {
    host = std::make_unique<engine::HeadlessHost>(engine.runtime(),
                                                  engine::HeadlessOptions{.width = width, .height = height});
    scene::BuildThemeDemoScene(engine.scene());
  }
  // Runs the script's lines and returns every failure, one per line.
  std::string Run(const std::string& lines) {
    engine::ScriptOptions options;
    // Silences the runner's own reporting; failures are collected from the runner below.
    options.report = [](const std::string&) {};
    engine::ScriptRunner runner(engine.runtime(), options);
    runner.Run(engine::Script::Parse(lines, "chooser"));
    std::string failures;
    // With no failures the result stays empty, which is why the tests compare it with "".
    for (const auto& f : runner.failures()) failures += f + "\n";
    return failures;
  }
  ~ThemeChooserTest() override {
    // Clears the scene while the host still exists. Left to the members' own destruction, the host
    // would go first and the scene would outlive it.
    engine.scene().Clear(false);
    host.reset();
  }

  testing_support::TestEngine engine;
  std::unique_ptr<engine::HeadlessHost> host;
};

TEST_F(ThemeChooserTest, APlayerOpensTheChooserPicksSageAndClosesIt) {
  Open(1080, 1920);
  // The tiles keep their own theme's colour whatever is picked: after Sage, the Paper tile is
  // still #FFFFFF, while the card has gone from #FFFFFF to #FFFDF7.
  EXPECT_EQ(Run("expect ThemeChooser alpha 0\n"
                "expect Canvas/Background color #F4F6FA\n"
                "click ThemeButton\n"
                "expect ThemeChooser alpha 1\n"
                "expect Themes/Paper isOn true\n"
                "expect Paper/Check visible true\n"
                "expect Sage/Check visible false\n"
                "expect Card color #FFFFFF\n"
                "click Themes/Sage\n"
                "expect Themes/Sage isOn true\n"
                "expect Themes/Paper isOn false\n"
                "expect Sage/Check visible true\n"
                "expect Paper/Check visible false\n"
                "expect Card color #FFFDF7\n"
                "expect Card/Title color #2E3B2F\n"
                "expect Canvas/Background color #EEF1E6\n"
                "expect Canvas/Board color #4A5A47\n"
                "expect Board/Box_4/40 color #FFFDF7\n"
                "expect Themes/Paper color #FFFFFF\n"
                "expect Themes/Night color #262C3A\n"
                "click _closeButton\n"
                "expect ThemeChooser alpha 0\n"),
            "");
  // Paper is 0, Night 1 and Sage 2; a result of -1 would mean that nothing was stored.
  EXPECT_EQ(engine::Prefs::GetInt("SelectedTheme", -1), 2);
}

TEST_F(ThemeChooserTest, TappingTheDimAroundTheCardClosesTheChooser) {
  Open(1080, 1920);
  // The tap lands near a corner of the 1080 x 1920 screen, off the card. The last line checks that
  // closing this way keeps the picked theme.
  EXPECT_EQ(Run("click ThemeButton\n"
                "click Themes/Night\n"
                "tap 40 1880\n"
                "expect ThemeChooser alpha 0\n"
                "expect Canvas/Background color #12161F\n"),
            "");
}

TEST_F(ThemeChooserTest, ItsTextsFollowTheInterfaceLanguage) {
  Open(1080, 1920);
  EXPECT_EQ(Run("expect Card/Title text Theme\n"
                "expect Night/Label text Night\n"),
            "");
  // The language changes while the scene is live and nothing is rebuilt, so the existing labels
  // must update themselves.
  engine::LocalizationPackage::Instance().SetCurrentLanguage("German");
  EXPECT_EQ(Run("expect Card/Title text Design\n"
                "expect Paper/Label text Papier\n"
                "expect Night/Label text Nacht\n"
                "expect Sage/Label text Salbei\n"),
            "");
}

TEST_F(ThemeChooserTest, TheCardIs900UnitsWideInPortraitAnd1000InLandscape) {
  // Each orientation appears with two aspect ratios, so a width that depended on the exact size
  // instead of the orientation would fail.
  const struct {
    int width, height;
    float card;
  } cases[] = {{1080, 1920, 900}, {1920, 1080, 1000}, {1080, 2340, 900}, {2048, 1536, 1000}};
  for (const auto& c : cases) {
    Open(c.width, c.height);
    engine.Step();
    auto* card = engine.scene().FindByPathSuffix("ThemeChooser/Card");
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(engine::RectTransform::Of(card)->sizeDelta().x, c.card) << c.width << " x " << c.height;
    // Each pass must leave an empty scene and no host for the next Open().
    engine.scene().Clear(false);
    engine.Step();
    host.reset();
  }
}

}  // namespace
}  // namespace themes_audio
