// The animator: states that play tracks, transitions on triggers, bools and state ends, the state
// queries, and the wake it asks for.
#include "engine/ui/animator.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/ui/canvas_group.h"
#include "ui_fixture.h"

namespace ui_test {
namespace {

using engine::Animator;

// A screen fader: Idle (clear) -> fade_out -> ScreenFader_Out (to opaque) -> fade_in -> ScreenFader_In
// (to clear) -> Idle when done; and a panel with show / hide on a bool.
class AnimatorTest : public UiTest {
 protected:
  // Play reports its entry through OnStateEntered, so the list is cleared afterwards and the tests
  // see only the transitions they cause. The last Step settles the first frame, which lets a test
  // begin with nothing due.
  AnimatorTest() {
    engine::GameObject* fader = Box("Fader", 0, 0, 100, 100)->gameObject();
    group = fader->AddComponent<engine::CanvasGroup>();
    group->SetAlpha(0);
    animator = fader->AddComponent<Animator>();
    animator->AddState({"Idle", 0, false, {}});
    // Without a start value the track begins at the alpha the group has when the state is entered.
    // ScreenFader_In below names its start, so it begins at 1 whatever the alpha was.
    animator->AddState({"ScreenFader_Out", 0.5, false, {Animator::Track::Alpha(group, std::nullopt, 1)}});
    animator->AddState({"ScreenFader_In", 0.5, false, {Animator::Track::Alpha(group, 1.f, 0)}});
    // An empty source state lets the transition fire from whichever state is current. The final
    // flag, set only on the way from ScreenFader_In to Idle, makes a transition wait for the end
    // of its source state.
    animator->AddTransition({"", "ScreenFader_Out", "fade_out", {}, false});
    animator->AddTransition({"", "ScreenFader_In", "fade_in", {}, false});
    animator->AddTransition({"ScreenFader_In", "Idle", "", {}, true});
    animator->OnStateEntered.Add([this](const std::string& s) { entered.push_back(s); });
    animator->Play("Idle");
    entered.clear();
    Step();
  }
  // This asks whether the whole runtime has no wake planned. It is unrelated to the animator state
  // that is also called Idle.
  bool Idle() { return runtime().SecondsUntilDue() == std::numeric_limits<double>::infinity(); }

  engine::CanvasGroup* group = nullptr;
  Animator* animator = nullptr;
  std::vector<std::string> entered;
};

TEST_F(AnimatorTest, ATriggerStartsAStateThatPlaysItsTrackOverItsDuration) {
  EXPECT_TRUE(animator->IsInState("Idle"));
  EXPECT_TRUE(Idle());
  animator->SetTrigger("fade_out");
  EXPECT_FALSE(Idle()) << "a set trigger asks for a frame";
  // The step that takes the trigger also counts in full towards the new state: 0.25 of 0.5 seconds
  // gives a normalized time of 0.5 and an alpha halfway from 0 to 1.
  Step(0.25);
  EXPECT_TRUE(animator->IsInState("ScreenFader_Out"));
  EXPECT_FALSE(animator->IsTriggerSet("fade_out")) << "the transition used the trigger";
  EXPECT_NEAR(group->alpha(), 0.5f, 1e-4);
  EXPECT_NEAR(animator->NormalizedTime(), 0.5, 1e-6);
  Step(0.25);
  EXPECT_NEAR(group->alpha(), 1, 1e-4);
  EXPECT_GE(animator->NormalizedTime(), 1);
  Step();
  EXPECT_TRUE(Idle()) << "a finished state without a way out needs no frames";
  EXPECT_EQ(entered, (std::vector<std::string>{"ScreenFader_Out"}));
}

TEST_F(AnimatorTest, AStateWithAnExitOnItsEndMovesOnWhenItsTimeIsOver) {
  animator->SetTrigger("fade_in");
  Step(0.3);
  EXPECT_TRUE(animator->IsInState("ScreenFader_In"));
  EXPECT_FALSE(Idle());
  // The two steps add up to 0.6 seconds, past the 0.5 second duration, so the exit to Idle is due.
  // Alpha must then be exactly 0, which shows that the track reached its end value before the
  // state was left.
  Step(0.3);
  Step();
  EXPECT_TRUE(animator->IsInState("Idle"));
  EXPECT_EQ(group->alpha(), 0);
  EXPECT_EQ(entered, (std::vector<std::string>{"ScreenFader_In", "Idle"}));
}

TEST_F(AnimatorTest, BoolParametersDriveTransitionsBetweenTwoStates) {
  engine::RectTransform* rect = group->gameObject()->GetComponent<engine::RectTransform>();
  animator->AddState(
      {"show", 0.2, false, {Animator::Track::Scale(rect, engine::Vector3{0.5f, 0.5f, 1}, {1, 1, 1})}});
  animator->AddState({"hide", 0.2, false, {Animator::Track::Scale(rect, std::nullopt, {0, 0, 1})}});
  animator->AddTransition({"", "show", "", {{"show", true}}, false});
  // Leaving needs the bool to be false, so show and hide cannot both have their conditions met by
  // the same value.
  animator->AddTransition({"show", "hide", "", {{"show", false}}, false});
  animator->SetBool("show", true);
  Step(0.1);
  EXPECT_TRUE(animator->IsInState("show"));
  // Halfway through the 0.2 seconds the scale is 0.5 + 0.5 * 0.5 = 0.75.
  EXPECT_NEAR(rect->localScale().x, 0.75f, 1e-4);
  // This brings the time in show to 0.3 seconds, past its end, while the condition for entering it
  // still holds.
  Step(0.2);
  EXPECT_TRUE(animator->IsInState("show")) << "a bool that stays true does not restart its state";
  EXPECT_EQ(rect->localScale().x, 1);
  animator->SetBool("show", false);
  Step(0.1);
  EXPECT_TRUE(animator->IsInState("hide"));
  // The hide track has no start value, so it runs from the current scale of 1 towards 0 and stands
  // at 0.5 after half its time.
  EXPECT_NEAR(rect->localScale().x, 0.5f, 1e-4);
}

TEST_F(AnimatorTest, EnablingEntersTheDefaultState) {
  animator->AddState({"GameOver", 1, false, {}});
  animator->SetDefaultState("GameOver");
  // The animator is already enabled and in Idle, and naming a default state is not what this test
  // relies on to move it. Switching it off and on is what enters the default.
  animator->SetEnabled(false);
  animator->SetEnabled(true);
  EXPECT_TRUE(animator->IsInState("GameOver"));
  EXPECT_EQ(entered.back(), "GameOver");
}

}  // namespace
}  // namespace ui_test
