// Loading the game scene again through the fader: the screen fades out, the scene is rebuilt, the
// fade comes back; the template layer stays one and the same, and nothing piles up over reloads
// (the sanitizer build checks that nothing leaks).
#include <gtest/gtest.h>

#include <memory>

#include "components/c_utils.h"
#include "engine/audio/audio_source.h"
#include "engine/platform/headless_host.h"
#include "engine/platform/reachability.h"
#include "engine/ui/animator.h"
#include "engine/ui/canvas_group.h"
#include "scene/game_scene.h"
#include "sudoku/ui/main_ui.h"
#include "template_layer_fixture.h"

namespace template_layer_test {
namespace {

using Marvolt::Sudoku::UI::MainUI;

// Runs the real game scene under a headless host and loads it again, with and without the fader.
// The fixture registers the scene under index 0, loads it and steps a few frames so that its
// objects have started. The tests then compare two lifetimes: the main screen must be a new object
// after each load, while the game master, fader, music, sound and dialog controller must keep
// their addresses. Animator states and the fader's image show how far a fade has come.
class SceneReloadTest : public TemplateLayerTest {
 protected:
  SceneReloadTest() {
    // With the network out of reach the fader's start sends no report request.
    engine::Reachability::Override(false);
    engine::HeadlessOptions options;
    options.width = 1080;
    options.height = 1920;
    host = std::make_unique<engine::HeadlessHost>(engine.runtime(), options);
    engine.runtime().RegisterScene(0, scene::BuildGameScene);
    engine.runtime().LoadSceneNow(0);
    engine.StepFrames(3, 1.0 / 60);
  }
  ~SceneReloadTest() override {
    // The order matters: the scene goes while the host still exists, and the host goes while the
    // runtime it was given, which belongs to the base fixture, is still alive.
    engine.scene().Clear(false);
    host.reset();
    engine::Reachability::Override(std::nullopt);
  }

  engine::Image& FaderImage() { return *ScreenFader::instance->image; }
  engine::Animator& FaderAnimator() { return *ScreenFader::instance->animator; }

  std::unique_ptr<engine::HeadlessHost> host;
};

TEST_F(SceneReloadTest, TheGameSceneCarriesOneTemplateLayerThatIsInertUntilCalled) {
  EXPECT_EQ(RootsNamed("GameMaster"), 1);
  // The ASSERTs stop the test here, since the lines below dereference these instances.
  ASSERT_NE(GameMaster::instance, nullptr);
  EXPECT_EQ(GameMaster::instance->gameObject()->name(), "GameMaster");
  EXPECT_TRUE(GameMaster::instance->gameObject()->KeepsOnLoad());
  ASSERT_NE(DialogController::instance, nullptr);
  ASSERT_NE(ScreenFader::instance, nullptr);
  ASSERT_NE(Music::instance, nullptr);
  ASSERT_NE(Sound::instance, nullptr);
  EXPECT_FALSE(DialogController::instance->IsDialogShowing());
  EXPECT_FALSE(OverlayOn());
  EXPECT_FALSE(FaderImage().enabled()) << "nothing covers the game";
  EXPECT_FALSE(Music::instance->audioSource->isPlaying());
}

TEST_F(SceneReloadTest, LoadSceneWithTheFaderFadesOutReloadsAndFadesIn) {
  GameMaster* master = GameMaster::instance;
  ScreenFader* fader = ScreenFader::instance;
  Music* music = Music::instance;
  Sound* sound = Sound::instance;
  DialogController* dialogs = DialogController::instance;
  // The count with the scene at rest is the measure for every round: one object left behind by a
  // reload would raise it.
  const std::size_t roots = engine.scene().RootCount();

  for (int reload = 0; reload < 3; ++reload) {
    // Taken anew in each round, since every load makes another main screen. A weak reference is
    // surer than comparing pointers, because a new object may get the address of the old one.
    engine::Weak<MainUI> oldScreen(MainUI::instance);
    ASSERT_TRUE(oldScreen);
    // A dialog open at the load goes with the scene, and so does the dim.
    dialogs->ShowDialog(DialogType::Ok, DialogShow::DONT_SHOW_IF_OTHERS_SHOWING);
    engine.Step();
    ASSERT_TRUE(OverlayOn());

    CUtils::LoadScene(0, true);
    EXPECT_TRUE(FaderImage().enabled()) << "the fade covers the screen at once";
    // The steps follow the fade from the call on: at 0.3 seconds the screen is still fading out
    // over the old scene, at 0.4 the new scene is loaded and fading in, and at 0.9 the fader is
    // idle with its image off.
    engine.Run(0.3);
    EXPECT_TRUE(oldScreen) << "not loaded before the fade out ends";
    EXPECT_TRUE(FaderAnimator().IsInState("ScreenFader_Out"));
    engine.Run(0.1);
    EXPECT_FALSE(oldScreen) << "reload " << reload;
    ASSERT_NE(MainUI::instance, nullptr);
    EXPECT_TRUE(FaderAnimator().IsInState("ScreenFader_In"));
    EXPECT_TRUE(FaderImage().enabled());
    EXPECT_FALSE(OverlayOn());
    EXPECT_FALSE(dialogs->IsDialogShowing());
    engine.Run(0.5);
    EXPECT_FALSE(FaderImage().enabled()) << "reload " << reload;
    EXPECT_TRUE(FaderAnimator().IsInState("Idle"));
    EXPECT_FLOAT_EQ(FaderImage().gameObject()->GetComponent<engine::CanvasGroup>()->alpha(), 0);

    EXPECT_EQ(engine.scene().RootCount(), roots) << "reload " << reload;
    EXPECT_EQ(RootsNamed("GameMaster"), 1);
    // Equal addresses show that the layer was carried over the load, not built again.
    EXPECT_EQ(GameMaster::instance, master);
    EXPECT_EQ(ScreenFader::instance, fader);
    EXPECT_EQ(Music::instance, music);
    EXPECT_EQ(Sound::instance, sound);
    EXPECT_EQ(DialogController::instance, dialogs);
  }
  // The stack still works after the loads.
  dialogs->ShowDialog(DialogType::YesNo, DialogShow::DONT_SHOW_IF_OTHERS_SHOWING);
  EXPECT_TRUE(dialogs->IsDialogShowing(DialogType::YesNo));
  EXPECT_TRUE(OverlayOn());
}

TEST_F(SceneReloadTest, WithoutTheFaderTheSceneLoadsAtTheEndOfTheFrame) {
  engine::Weak<MainUI> oldScreen(MainUI::instance);
  CUtils::LoadScene(0, false);
  EXPECT_FALSE(FaderImage().enabled());
  // One frame is enough here, against the 0.3 to 0.4 seconds that the fade out takes, and the
  // fader stays idle throughout.
  engine.Step();
  EXPECT_FALSE(oldScreen);
  EXPECT_NE(MainUI::instance, nullptr);
  EXPECT_FALSE(FaderImage().enabled());
  EXPECT_TRUE(FaderAnimator().IsInState("Idle"));
}

// Building a scene again can bring a second game master while the first lives on. The newcomer has
// to go without its parts replacing any of the static instances, or other code would be left with
// references into a destroyed copy.
TEST_F(SceneReloadTest, ALaterGameMasterCopyRemovesItselfAndClaimsNothing) {
  GameMaster* master = GameMaster::instance;
  ScreenFader* fader = ScreenFader::instance;
  Music* music = Music::instance;
  Sound* sound = Sound::instance;
  DialogController* dialogs = DialogController::instance;
  engine.scene().Instantiate(scene::BuildGameMaster);
  // The extra copy is counted only after a frame, which gives its removal time to take effect.
  engine.Step();
  EXPECT_EQ(RootsNamed("GameMaster"), 1);
  EXPECT_EQ(GameMaster::instance, master);
  EXPECT_EQ(ScreenFader::instance, fader);
  EXPECT_EQ(Music::instance, music);
  EXPECT_EQ(Sound::instance, sound);
  EXPECT_EQ(DialogController::instance, dialogs);
}

}  // namespace
}  // namespace template_layer_test
