// Tweens on the fake clock: a canvas group's fade, easing, delay, completion, kills, unscaled time,
// the wake source, and the position shake.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/time.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/tween_runner.h"
#include "engine/ui/tweens.h"
#include "ui_fixture.h"

namespace ui_test {
namespace {

using engine::Ease;
using engine::Tweens;

// Drives tweens by stepping a fake clock by hand and comparing the values they write with values
// worked out from the elapsed time. The fixture makes one canvas group and runs a frame, so a test
// counts its time from after that frame. A test starts a tween through Tweens, advances it with
// Step and reads the target or the variable its setter writes. Completion callbacks, the count of
// active tweens and the runtime's next due time show whether a tween has ended.
class TweenTest : public UiTest {
 protected:
  TweenTest() {
    group = Box("Panel", 0, 0, 100, 100)->gameObject()->AddComponent<engine::CanvasGroup>();
    Step();
  }
  // Infinity means the runtime has nothing due; a running tween must make this false, or the loop
  // could sleep in mid-animation.
  bool Idle() { return runtime().SecondsUntilDue() == std::numeric_limits<double>::infinity(); }
  engine::CanvasGroup* group = nullptr;
};

TEST_F(TweenTest, ACanvasGroupFadesOverItsDurationAndKeepsTheLoopAwakeMeanwhile) {
  group->SetAlpha(0);
  int completed = 0;
  Tweens::Fade(group, 1, 0.5).SetEase(Ease::Linear).OnComplete([&] { ++completed; });
  EXPECT_FALSE(Idle());
  // The running totals are 0.1, 0.25 and 0.5 s, which are 0.2, 0.5 and 1 of the half-second fade.
  const double steps[] = {0.1, 0.15, 0.25};
  const float expected[] = {0.2f, 0.5f, 1.0f};
  for (int i = 0; i < 3; ++i) {
    Step(steps[i]);
    EXPECT_NEAR(group->alpha(), expected[i], 1e-4) << "after step " << i;
  }
  EXPECT_EQ(completed, 1);
  Step(0.5);
  EXPECT_EQ(completed, 1);
  EXPECT_TRUE(Idle()) << "nothing left to animate";
  EXPECT_FALSE(Tweens::IsTweening(group));
}

TEST_F(TweenTest, EasingShapesTheProgress) {
  struct Case {
    Ease ease;
    float atQuarter;
  };
  // At a quarter of the time OutQuad gives 1 - 0.5625 = 0.4375 and InOutSine about 0.146.
  const Case cases[] = {
      {Ease::Linear, 0.25f},
      {Ease::OutQuad, 1 - 0.75f * 0.75f},
      {Ease::InQuad, 0.0625f},
      {Ease::InOutSine, static_cast<float>((1 - std::cos(M_PI * 0.25)) / 2)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.ease));
    float value = -1;
    Tweens::Float(0, 1, 1.0, [&](float v) { value = v; }).SetEase(c.ease);
    Step(0.25);
    EXPECT_NEAR(value, c.atQuarter, 1e-4);
    EXPECT_NEAR(engine::Evaluate(c.ease, 0), 0, 1e-6);
    EXPECT_NEAR(engine::Evaluate(c.ease, 1), 1, 1e-6);
    // The setter refers to this round's local value and the tween still has 0.75 s to run, so it
    // must go before the next round steps.
    Tweens::KillAll();
  }
}

TEST_F(TweenTest, ADelayedTweenReadsItsStartValueWhenItStarts) {
  group->SetAlpha(1);
  Tweens::Fade(group, 0, 1.0).SetEase(Ease::Linear).SetDelay(0.5);
  Step(0.25);
  EXPECT_EQ(group->alpha(), 1);
  group->SetAlpha(0.5f);  // changed during the delay
  Step(0.25);             // starts now
  // Half of a fade from 0.5 to 0 gives 0.25; a start value read at creation would have given 0.5.
  Step(0.5);
  EXPECT_NEAR(group->alpha(), 0.25f, 1e-4);
}

TEST_F(TweenTest, ATweenMadeDuringAFrameStartsCountingFromTheNextOne) {
  float value = 0;
  struct Starter : engine::Component {
    float* value = nullptr;
    bool done = false;
    void Update() override {
      if (done) return;
      done = true;
      // The setter copies the pointer, so it does not depend on the component; the done flag keeps
      // later updates from starting more tweens.
      Tweens::Float(0, 1, 1.0, [v = value](float x) { *v = x; }).SetEase(Ease::Linear);
    }
  };
  canvasObject->AddComponent<Starter>()->value = &value;
  Step(0.5);  // Start and Update run: the tween is made and does not count this frame
  EXPECT_EQ(value, 0);
  Step(0.5);
  EXPECT_NEAR(value, 0.5f, 1e-4);
}

TEST_F(TweenTest, KillingByTargetStopsOrCompletesItsTweens) {
  engine::CanvasGroup* other = Box("Other", 0, 0, 1, 1)->gameObject()->AddComponent<engine::CanvasGroup>();
  group->SetAlpha(0);
  other->SetAlpha(0);
  int completed = 0;
  Tweens::Fade(group, 1, 1).OnComplete([&] { ++completed; });
  Tweens::Fade(other, 1, 1).OnComplete([&] { ++completed; });
  Step(0.1);
  // No ease is set here, so the value is recorded instead of computed.
  float partial = group->alpha();
  EXPECT_EQ(Tweens::Kill(group), 1);
  Step(0.5);
  EXPECT_EQ(group->alpha(), partial) << "killed where it was";
  EXPECT_EQ(completed, 0);
  EXPECT_TRUE(Tweens::IsTweening(other));

  // With true, the end value and the callback arrive inside the call, before another frame runs.
  EXPECT_EQ(Tweens::Kill(other, true), 1);
  EXPECT_EQ(other->alpha(), 1) << "completed on kill";
  EXPECT_EQ(completed, 1);
  Step(1);
  EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, ATweenEndsWithItsTargetObject) {
  group->SetAlpha(0);
  Tweens::Fade(group, 1, 1);
  // The group is gone after this call, so the check below asks the runner and not the group.
  engine.scene().DestroyImmediate(group->gameObject());
  Step(0.5);
  EXPECT_EQ(engine::TweenRunner::Of(runtime()).ActiveCount(), 0u);
}

TEST_F(TweenTest, UnscaledTweensRunWhileTheGameIsPaused) {
  float scaled = 0, unscaled = 0;
  Tweens::Float(0, 1, 1, [&](float v) { scaled = v; }).SetEase(Ease::Linear);
  Tweens::Float(0, 1, 1, [&](float v) { unscaled = v; }).SetEase(Ease::Linear).SetUpdate(true);
  engine::Time::SetTimeScale(0);
  Step(0.5);
  EXPECT_EQ(scaled, 0);
  EXPECT_NEAR(unscaled, 0.5f, 1e-4);
  engine::Time::SetTimeScale(1);
}

TEST_F(TweenTest, YoyoLoopsGoBackAndForth) {
  float value = 0;
  // Two legs of one second each: the steps below reach 0.75 s, 1.25 s and 2.25 s, the last past
  // the end at 2 s.
  Tweens::Float(0, 1, 1, [&](float v) { value = v; })
      .SetEase(Ease::Linear)
      .SetLoops(2, engine::Tween::LoopType::Yoyo);
  Step(0.75);
  EXPECT_NEAR(value, 0.75f, 1e-4);
  Step(0.5);
  EXPECT_NEAR(value, 0.75f, 1e-4);  // 1.25 s: a quarter of the way back
  Step(1);
  EXPECT_NEAR(value, 0, 1e-4);
  EXPECT_TRUE(Idle());
}

TEST_F(TweenTest, AShakeStaysWithinItsStrengthAndEndsWhereItStarted) {
  struct Case {
    bool fadeOut;
    bool snapping;
  };
  for (Case c : {Case{true, false}, Case{false, true}}) {
    SCOPED_TRACE(c.fadeOut);
    engine::RectTransform* rect = group->gameObject()->GetComponent<engine::RectTransform>();
    rect->SetAnchoredPosition({40, 60});
    Tweens::ShakeAnchorPos(rect, 0.5, {20, 10}, 10, 90, c.snapping, c.fadeOut);
    // Distances in units of the strength on each axis: every leg of the path ends on that ellipse
    // (or inside it, fading out).
    float maxDx = 0, maxDy = 0, maxReach = 0, lateReach = 0;
    bool moved = false;
    for (int i = 0; i < 30; ++i) {
      Step(1.0 / 60);
      engine::Vector2 p = rect->anchoredPosition();
      float dx = std::abs(p.x - 40), dy = std::abs(p.y - 60);
      // An offset of (12, 8) gives hypot(0.6, 0.8) = 1, exactly on the ellipse.
      float reach = std::hypot(dx / 20, dy / 10);
      maxDx = std::max(maxDx, dx);
      maxDy = std::max(maxDy, dy);
      maxReach = std::max(maxReach, reach);
      // Frames 24 to 29 cover roughly the last 0.08 s of the half second.
      if (i >= 24) lateReach = std::max(lateReach, reach);
      moved = moved || p.x != 40 || p.y != 60;
      if (c.snapping) {
        EXPECT_EQ(p.x, std::round(p.x));
        EXPECT_EQ(p.y, std::round(p.y));
      }
    }
    // Thirty frames add up to 0.5 s only within rounding; this step takes the shake surely past
    // its end.
    Step(0.1);
    EXPECT_TRUE(moved);
    EXPECT_LE(maxDx, 20.5f);
    EXPECT_LE(maxDy, 10.5f);
    EXPECT_GT(maxReach, 0.8f);
    if (c.fadeOut) {
      EXPECT_LT(lateReach, 0.5f) << "the last moves are smaller";
    }
    // Compared without a tolerance: the end must restore the start position itself.
    EXPECT_EQ(rect->anchoredPosition(), (engine::Vector2{40, 60}));
    EXPECT_FALSE(Tweens::IsTweening(rect));
  }
}

}  // namespace
}  // namespace ui_test
