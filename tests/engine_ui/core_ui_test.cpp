// The UI core of the game library: orientation from the screen ratio, its events and the scaler, the
// per-orientation layout components, the safe area and the fading view. These need the game library;
// the suite is compiled when the test program links it (its headers are then on the include path).
#include <gtest/gtest.h>


#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "core/audio_core.h"
#include "core/ui/panel_enabler.h"
#include "core/ui/panel_mover.h"
#include "core/ui/panel_scaler.h"
#include "core/ui/panel_sizer.h"
#include "core/ui/safe_area_helper.h"
#include "core/ui/ui_core.h"
#include "core/ui/view.h"
#include "engine/audio/audio.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "scene/gallery_scene.h"
#include "ui_fixture.h"

namespace ui_test {
namespace {

using Marvolt::Core::UI::UICore;
using Orientations = UICore::Orientations;

class CoreUiTest : public UiTest {
 protected:
  // A UI core on the canvas (whose scaler it drives), built at the given screen size.
  void Build(float w, float h, bool canChange = true) {
    // The size has to be in place before NotifyResized, which tells the display to take up the new
    // one.
    renderer.size = {w, h};
    display().NotifyResized();
    scaler->SetUiScaleMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    // A match of 0.5 is a value the core does not choose in these tests, so a later 0 or 1 proves
    // that the core has driven the scaler.
    scaler->SetMatchWidthOrHeight(0.5f);
    engine.scene().Build([&] {
      core = canvasObject->AddComponent<UICore>();
      core->canChangeOrientation = canChange;
      // Both events go into one list, so a test can check their order as well as their number.
      core->OnRatioChange.Add([this](float r) { events.push_back("ratio " + std::to_string(r)); });
      core->OnOrientationChange.Add([this] { events.push_back("orientation"); });
      panel = Box("Panel", 0, 0, 100, 100);
      auto* mover = panel->gameObject()->AddComponent<Marvolt::Core::UI::PanelMover>();
      // The vertical anchors span the full width and the size adds 0 to it, so on a 1080 wide
      // screen the panel is 1080 by 300, placed 50 from the top.
      mover->_verticalOrientationPosition = {{0, 50}, {0, 0}, {1, 0}, {0.5f, 0}};
      mover->_horizontalOrientationPosition = {{20, 0}, {0, 0}, {0, 1}, {0, 0.5f}};
      auto* sizer = panel->gameObject()->AddComponent<Marvolt::Core::UI::PanelSizer>();
      sizer->_verticalOrientationSize = {0, 300};
      sizer->_horizontalOrientationSize = {400, 0};
      auto* scale = panel->gameObject()->AddComponent<Marvolt::Core::UI::PanelScaler>();
      // Only the horizontal scale is set. Back in the vertical orientation the test expects the
      // scale to return to 1.
      scale->_horizontalOrientationScale = {0.5f, 0.5f, 1};
      portraitOnly = Box("PortraitOnly", 0, 0, 10, 10)->gameObject();
      auto* enabler = portraitOnly->AddComponent<Marvolt::Core::UI::PanelEnabler>();
      // Only the horizontal side is switched off, so the object is active in portrait and hidden
      // in landscape.
      enabler->_horizontalEnabled = false;
    });
  }
  void Rotate(float w, float h) {
    renderer.size = {w, h};
    display().NotifyResized();
  }
  float Match() const { return scaler->matchWidthOrHeight(); }

  UICore* core = nullptr;
  engine::RectTransform* panel = nullptr;
  engine::GameObject* portraitOnly = nullptr;
  std::vector<std::string> events;
};

TEST_F(CoreUiTest, TheRatioDecidesTheOrientationWithOneThreshold) {
  struct Case {
    float w, h;
    float ratio;
    Orientations orientation;
    float match;
  };
  // The threshold lies between the close pair of cases: 1320 / 1000 = 1.32 is still vertical,
  // while 2048 / 1536 = 1.333 is horizontal. A height of 0 yields the largest float instead of a
  // division by zero, and counts as horizontal.
  const Case cases[] = {
      {1080, 2340, 1080.f / 2340, Orientations::Vertical, 0},
      {2048, 1536, 2048.f / 1536, Orientations::Horizontal, 1},
      {1320, 1000, 1.32f, Orientations::Vertical, 0},
      {1000, 0, std::numeric_limits<float>::max(), Orientations::Horizontal, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
    events.clear();
    Build(c.w, c.h);
    Step();
    EXPECT_EQ(core->CurrentRatio(), c.ratio);
    EXPECT_EQ(core->Orientation(), c.orientation);
    EXPECT_EQ(Match(), c.match);
    // This is longer than the core's check interval of about a second, so a late orientation event
    // would have had time to show up.
    Step(1.5);
    EXPECT_EQ(std::count(events.begin(), events.end(), "orientation"), 0)
        << "the first orientation raises nothing";
    // The canvas outlives the round, so the old core must be gone before the next Build adds
    // another to the same object. Otherwise two cores would drive one scaler and write to one
    // list. The Step below finishes the removal.
    engine.scene().Destroy(core);
    engine.scene().DestroyImmediate(panel->gameObject());
    engine.scene().DestroyImmediate(portraitOnly);
    Step();
  }
}

TEST_F(CoreUiTest, ARotationIsReportedAsARatioChangeFirstAndAsAnOrientationChangeOneCheckLater) {
  Build(1080, 1920);
  Step();
  Step(1.5);
  ASSERT_EQ(core->Orientation(), Orientations::Vertical);
  ExpectRect(panel->ScreenRect(), {0, 50, 1080, 300});
  EXPECT_TRUE(portraitOnly->activeSelf());
  events.clear();

  Rotate(1920, 1080);
  // A step of 1.1 seconds lets one check run. The first check after the rotation reports the new
  // ratio only, and the second reports the orientation, which is why the test steps twice.
  Step(1.1);
  EXPECT_EQ(events, (std::vector<std::string>{"ratio " + std::to_string(1920.f / 1080)}));
  EXPECT_EQ(Match(), 0) << "the orientation has not changed yet";
  Step(1.1);
  EXPECT_EQ(events.size(), 2u);
  EXPECT_EQ(events.back(), "orientation");
  EXPECT_EQ(core->Orientation(), Orientations::Horizontal);
  EXPECT_EQ(Match(), 1) << "the core's own scaler update runs on the change";

  // The layout components follow: moved, resized, scaled, hidden.
  Step();
  // The horizontal anchors span the height at the left edge, and the size of 400 is now the width.
  EXPECT_EQ(panel->anchorMax(), (engine::Vector2{0, 1}));
  EXPECT_EQ(panel->sizeDelta(), (engine::Vector2{400, 0}));
  EXPECT_EQ(panel->localScale(), (engine::Vector3{0.5f, 0.5f, 1}));
  EXPECT_FALSE(portraitOnly->activeSelf());

  // Rotating back covers the other direction, where PortraitOnly has to be reactivated while it is
  // inactive and the scale must be restored.
  Rotate(1080, 1920);
  Step(1.1);
  Step(1.1);
  EXPECT_TRUE(portraitOnly->activeSelf()) << "a hidden widget still hears the change";
  EXPECT_EQ(panel->localScale(), (engine::Vector3{1, 1, 1}));
}

TEST_F(CoreUiTest, WithoutOrientationChangesTheSceneLayoutStaysAndTheScalerMatchesTheHeight) {
  Build(1080, 1920, false);
  Step();
  Step(2.5);
  // With changes forbidden the orientation is never decided, even after the rotation below. The
  // panel therefore keeps the 100 by 100 it was built with, although its layout components hold
  // other sizes.
  EXPECT_EQ(core->Orientation(), Orientations::_unknown);
  EXPECT_EQ(Match(), 1);
  EXPECT_EQ(panel->sizeDelta(), (engine::Vector2{100, 100}));
  Rotate(1920, 1080);
  Step(1.1);
  Step(1.1);
  EXPECT_EQ(core->Orientation(), Orientations::_unknown);
  EXPECT_EQ(std::count(events.begin(), events.end(), "orientation"), 0);
}

TEST_F(CoreUiTest, TheCoreWakesTheLoopOnlyWhileItsNextCheckCanFindAChange) {
  Build(1080, 1920);
  Step();
  Step(0.2);
  EXPECT_TRUE(std::isinf(runtime().SecondsUntilDue())) << "a still screen needs no check";

  // Sleeps as the main loop does: frames while something is due at once, then to the next wake.
  auto sleep = [this] {
    while (runtime().SecondsUntilDue() == 0) Step();
    double due = runtime().SecondsUntilDue();
    if (!std::isinf(due)) Step(due + 0.01);
    return due;
  };
  Rotate(1920, 1080);
  EXPECT_LE(sleep(), 1.0) << "a resize is seen at the next check";
  EXPECT_EQ(events.back(), "ratio " + std::to_string(1920.f / 1080));
  // The first sleep ended in the ratio check, so this wait is the gap to the following one. A
  // value near 0 would mean that the core polls instead of sleeping.
  EXPECT_GT(sleep(), 0.5) << "the orientation follows one check later";
  EXPECT_EQ(events.back(), "orientation");
  EXPECT_TRUE(std::isinf(sleep()));
}

TEST_F(CoreUiTest, TheSafeAreaSetsTheAnchorsOnceAtStart) {
  // The safe area is set before the helper starts, because the helper reads it once.
  display().SetSafeArea(engine::Rect{0, 96, 1080, 1760});
  Build(1080, 1920);
  engine::RectTransform* safe = Box("Safe", 0, 0, 1, 1);
  safe->gameObject()->AddComponent<Marvolt::Core::UI::SafeAreaHelper>();
  Step();
  EXPECT_EQ(safe->anchorMin(), (engine::Vector2{0, 96.f / 1920}));
  // Anchors are fractions of the screen: the area ends at 96 + 1760 = 1856 of 1920, and its full
  // width gives 1 across.
  EXPECT_EQ(safe->anchorMax(), (engine::Vector2{1, 1856.f / 1920}));
  display().SetSafeArea(std::nullopt);
  Step();
  EXPECT_EQ(safe->anchorMin(), (engine::Vector2{0, 96.f / 1920})) << "later changes are not followed";
}

// Records which OnClose ran.
class TestView : public Marvolt::Core::UI::View {
 public:
  int inits = 0, closes = 0;
  void Init() override { ++inits; }
  void OnClose() override {
    ++closes;
    // The base call is what starts the fade-out, so an override that dropped it would leave the
    // view open.
    View::OnClose();
  }
};

TEST_F(CoreUiTest, AViewIsVisibleOnlyOnceItsFadeInIsCompleteAndNotWhileItFadesOut) {
  TestView* view = nullptr;
  engine::Button* close = nullptr;
  engine::CanvasGroup* group = nullptr;
  engine.scene().Build([&] {
    engine::GameObject* object = Box("View", 0, 0, 500, 500)->gameObject();
    group = object->AddComponent<engine::CanvasGroup>();
    close = ImageBox("Close", 0, 0, 50, 50, object)->gameObject()->AddComponent<engine::Button>();
    view = object->AddComponent<TestView>();
    view->_canvasGroup = group;
    view->_closeButton = close;
    Marvolt::Core::AddAudioCore(engine.scene().CreateObject("Audio"));
  });
  // The play counts below are totals, so cues from the setup are cleared first.
  engine::Audio::ClearPlayed();
  EXPECT_EQ(group->alpha(), 0) << "a view starts transparent";
  // The object is switched off so that the next check proves Show activates it again.
  view->gameObject()->SetActive(false);

  view->Show();
  EXPECT_TRUE(view->gameObject()->activeSelf());
  EXPECT_TRUE(group->blocksRaycasts());
  EXPECT_EQ(view->inits, 1) << "Init runs at once";
  EXPECT_EQ(engine::Audio::PlayCount("button_click", true), 1) << "showing plays the click cue";
  Step(0.25);
  EXPECT_GT(group->alpha(), 0);
  EXPECT_LT(group->alpha(), 1);
  EXPECT_FALSE(view->IsVisible());
  // That makes 0.55 seconds since Show, enough for the fade-in to finish. At 0.25 seconds it was
  // still under way.
  Step(0.3);
  EXPECT_EQ(group->alpha(), 1);
  EXPECT_TRUE(view->IsVisible());

  Click(25, 25);  // the close button calls the most derived OnClose
  EXPECT_EQ(view->closes, 1);
  EXPECT_EQ(engine::Audio::PlayCount("button_click", true), 2);
  // Input is let through as soon as closing begins, before the fade has run, so a fading view
  // cannot catch further clicks.
  EXPECT_FALSE(group->blocksRaycasts());
  Step(0.1);
  EXPECT_FALSE(view->IsVisible());
  Step(0.5);
  EXPECT_EQ(group->alpha(), 0);
  EXPECT_TRUE(view->gameObject()->activeSelf()) << "a closed view stays active";
}

TEST(GalleryScene, SettlesAndThenSleeps) {
  testing_support::TestEngine engine;
  FakeRenderer renderer;
  auto& display = engine.runtime().Service<engine::Display>();
  display.Attach(engine.runtime(), &renderer, 96);
  engine.scene().Build([&] { scene::BuildGalleryScene(engine.scene()); });
  engine.Run(1.5);
  // The counts are taken after the scene has settled. Layout and frames during the first 1.5
  // seconds are allowed, and only growth after that is an error.
  long long passes = engine::UiSystem::Of(engine.runtime()).LayoutPasses();
  int frames = renderer.frames;
  engine.Step(0.1);
  EXPECT_TRUE(std::isinf(engine.runtime().SecondsUntilDue())) << "nothing in the gallery animates on its own";
  // Three more seconds must add neither a layout pass nor a rendered frame, which is stricter than
  // having no wake planned.
  engine.Run(3);
  EXPECT_EQ(engine::UiSystem::Of(engine.runtime()).LayoutPasses(), passes);
  EXPECT_EQ(renderer.frames, frames);
  engine.scene().Clear(false);
  // The renderer is declared after the engine and so is destroyed first. Detaching it here keeps
  // the display from holding a pointer to a dead object.
  display.Detach(&renderer);
}

}  // namespace
}  // namespace ui_test
