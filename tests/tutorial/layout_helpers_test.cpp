// The layout helpers and holders: the resizer's blend, the canvas match, edge placement and the one
// game master.
#include <gtest/gtest.h>

#include "components/auto_resizer.h"
#include "components/canvas_helper.h"
#include "components/game_master.h"
#include "components/position_layout.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "support/test_engine.h"

namespace tutorial_test {
namespace {

using Orientations = Marvolt::Core::UI::UICore::Orientations;

// Checks the layout helpers by setting their public fields and calling their calculation directly,
// with no scene or frames, and then the single game master inside a running engine. The
// calculation tests are tables: each row gets or shares a configured helper, and its name or input
// is printed on failure. This helper builds one end of a resize range, with the same scale on x
// and y and z left at 1.
AutoResizer::ResizeData Data(float ratio, float scale) { return {ratio, {scale, scale, 1}}; }

TEST(AutoResizerScale, BlendsWithinItsOrientationOnly) {
  struct Case {
    const char* name;
    AutoResizer::ResizeData min, max;
    float ratio;
    Orientations current;
    float expected;
  };
  // A row's scale is the blend between min and max by ratio: at 0.6 between 0.5 and 0.7 it is
  // halfway, so 0.8 + 0.5 * 0.4 = 1.0. Outside the range the nearer end holds. Equal ratios leave
  // no span to divide by, and the min scale is expected on either side. In the unknown orientation
  // a blend at 0.5 would give 0.8, so 1.0 shows that the resizer stays neutral.
  const Case cases[] = {
      {"equal ratios below", Data(0.5f, 0.8f), Data(0.5f, 1.2f), 0.3f, Orientations::Vertical, 0.8f},
      {"equal ratios above", Data(0.5f, 0.8f), Data(0.5f, 1.2f), 0.9f, Orientations::Vertical, 0.8f},
      {"equal ratios on", Data(0.5f, 0.8f), Data(0.5f, 1.2f), 0.5f, Orientations::Vertical, 0.8f},
      {"halfway", Data(0.5f, 0.8f), Data(0.7f, 1.2f), 0.6f, Orientations::Vertical, 1.0f},
      {"below range", Data(0.5f, 0.8f), Data(0.7f, 1.2f), 0.1f, Orientations::Vertical, 0.8f},
      {"above range", Data(0.5f, 0.8f), Data(0.7f, 1.2f), 2.0f, Orientations::Vertical, 1.2f},
      {"other orientation", Data(0.5f, 0.8f), Data(0.7f, 1.2f), 0.6f, Orientations::Horizontal, 1.0f},
      {"unknown orientation", Data(0.5f, 0.8f), Data(0.7f, 1.2f), 0.5f, Orientations::_unknown, 1.0f},
  };
  for (const Case& c : cases) {
    AutoResizer resizer;
    // The resizer is always vertical; only the orientation passed to ScaleFor varies between rows.
    resizer._orientation = Orientations::Vertical;
    resizer._minScale = c.min;
    resizer._maxScale = c.max;
    const engine::Vector3 s = resizer.ScaleFor(c.ratio, c.current);
    EXPECT_NEAR(s.x, c.expected, 1e-5f) << c.name;
    EXPECT_NEAR(s.y, c.expected, 1e-5f) << c.name;
    EXPECT_FLOAT_EQ(s.z, 1.f) << c.name;
  }
}

TEST(CanvasHelperMatch, ClampsOutsideAndBlendsInside) {
  CanvasHelper helper;
  helper.minAspect = 0.5f;
  helper.maxAspect = 1.5f;
  helper.minMatch = 0.2f;
  helper.maxMatch = 0.8f;
  struct Case {
    float aspect, match;
  };
  // At 1.25 the aspect is 0.75 of the way from 0.5 to 1.5, so the match is 0.2 + 0.75 * 0.6 =
  // 0.65. Both ends are listed, with values beyond them that must give the same result.
  const Case cases[] = {{0.1f, 0.2f}, {0.5f, 0.2f}, {1.0f, 0.5f}, {1.25f, 0.65f}, {1.5f, 0.8f}, {3.f, 0.8f}};
  for (const Case& c : cases) EXPECT_NEAR(helper.MatchFor(c.aspect), c.match, 1e-5f) << c.aspect;
}

TEST(PositionLayoutPlacement, AppliesPaddingsThenLimits) {
  struct Case {
    const char* name;
    // A plain function pointer is enough because the lambdas in the table capture nothing.
    void (*setup)(PositionLayout&);
    engine::Vector2 expected;
  };
  const engine::Vector2 start{10, 20};
  // Positions count from the parent's centre, so its edges lie at -200 and 200 across and at -300
  // and 300 up. Left padding 30 gives -200 + 30 = -170, and top padding 100 gives 300 - 100 = 200.
  // An axis with no setting keeps its start value.
  const engine::Vector2 parent{400, 600};
  const Case cases[] = {
      {"nothing on", [](PositionLayout&) {}, {10, 20}},
      {"left", [](PositionLayout& p) { p.paddingLeft = true; p.paddingLeftValue = 30; }, {-170, 20}},
      {"right wins over left",
       [](PositionLayout& p) {
         p.paddingLeft = true; p.paddingLeftValue = 30;
         // With both sides on, the result is 200 - 50 = 150, as if left were off.
         p.paddingRight = true; p.paddingRightValue = 50;
       },
       {150, 20}},
      {"top", [](PositionLayout& p) { p.paddingTop = true; p.paddingTopValue = 100; }, {10, 200}},
      {"bottom wins over top",
       [](PositionLayout& p) {
         p.paddingTop = true; p.paddingTopValue = 100;
         // Bottom replaces top in the same way: -300 + 40 = -260.
         p.paddingBottom = true; p.paddingBottomValue = 40;
       },
       {10, -260}},
      {"min left raises", [](PositionLayout& p) { p.minLeft = true; p.minLeftValue = 60; }, {60, 20}},
      {"max right lowers", [](PositionLayout& p) { p.maxRight = true; p.maxRightValue = -5; }, {-5, 20}},
      {"min bottom raises", [](PositionLayout& p) { p.minBottom = true; p.minBottomValue = 25; }, {10, 25}},
      {"max top lowers", [](PositionLayout& p) { p.maxTop = true; p.maxTopValue = 0; }, {10, 0}},
      {"limit after padding",
       [](PositionLayout& p) {
         p.paddingLeft = true; p.paddingLeftValue = 30;
         // Padding first puts x at -170, then the minimum raises it to -100. In the opposite order
         // the padding would overwrite the limit.
         p.minLeft = true; p.minLeftValue = -100;
       },
       {-100, 20}},
  };
  for (const Case& c : cases) {
    // A new layout for each row keeps one row's switches from leaking into the next.
    PositionLayout layout;
    c.setup(layout);
    const engine::Vector2 p = layout.PositionFor(start, parent);
    EXPECT_FLOAT_EQ(p.x, c.expected.x) << c.name;
    EXPECT_FLOAT_EQ(p.y, c.expected.y) << c.name;
  }
}

TEST(GameMasterInstance, ALaterCopyDestroysItsOwnObject) {
  testing_support::TestEngine engine;
  engine::Scene& scene = engine.scene();
  engine::GameObject* first = scene.CreateObject("Master");
  GameMaster* master = first->AddComponent<GameMaster>();
  // The instance is read only after a frame has run with the component in place.
  engine.Step();
  ASSERT_EQ(GameMaster::instance, master);
  // A scene load keeps the first one.
  scene.Clear(true);
  engine.Step();
  ASSERT_EQ(GameMaster::instance, master);
  // The different name lets Find tell the two objects apart below.
  engine::GameObject* second = scene.CreateObject("Master (copy)");
  second->AddComponent<GameMaster>();
  // The frame gives the copy time to notice the existing instance and have its object removed.
  engine.Step();
  EXPECT_EQ(GameMaster::instance, master);
  EXPECT_EQ(scene.Find("Master (copy)"), nullptr);
  EXPECT_NE(scene.Find("Master"), nullptr);
}

}  // namespace
}  // namespace tutorial_test
