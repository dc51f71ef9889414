// The swipe pager on its own: page values, one-finger swipes, the animation's frames and the circles.
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "components/swipe_ui.h"
#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scrollbar.h"
#include "engine/ui/ui_factory.h"
#include "tutorial_fixture.h"

namespace tutorial_test {
namespace {

// Tests the pager with bare pages, a scrollbar and optional circles in place of the whole tutorial
// overlay. Build must come first, since it creates the bar and pager that the tests then use.
// Touches enter through the input queue and take effect when a frame is stepped; the pager answers
// by moving the bar, changing its current page or raising OnEnd, which the fixture counts. Tests
// that care about timing inject the events themselves, and the others use the shared Swipe helper.
class SwipeUITest : public ::testing::Test {
 protected:
  SwipeUITest() { host = std::make_unique<engine::HeadlessHost>(engine.runtime(), engine::HeadlessOptions{}); }
  ~SwipeUITest() override {
    // The scene goes first, while the host still exists. The engine is declared before the host,
    // so it is destroyed last.
    engine.scene().Clear(false);
    host.reset();
  }
  void Build(int pages, int circles = 0) {
    engine.scene().Build([&] {
      engine::GameObject* canvas = engine::UiFactory::CreateCanvas(engine.scene(), "Canvas")->gameObject();
      bar = engine::UiFactory::CreateScrollbar(canvas, "Bar", false, {});
      // Out of the way of the swipes, which would otherwise press its track.
      engine::RectTransform::Of(bar->gameObject())->Place({0, 0}, {100, 10});
      engine::GameObject* pager = engine::UiFactory::CreateRect(canvas, "Pager")->gameObject();
      // The pages are made before the pager component is added, because it counts its children
      // when it awakes.
      for (int i = 0; i < pages; ++i) engine::UiFactory::CreateRect(pager, "Page_" + std::to_string(i));
      swipe = pager->AddComponent<SwipeUI>();
      swipe->scrollBar = bar;
      swipe->circleContents.clear();
      for (int i = 0; i < circles; ++i)
        swipe->circleContents.push_back(engine::UiFactory::CreateImage(canvas, "Circle", {0.5f, 0.5f, 0.5f, 1}));
      swipe->OnEnd.Add([this] { ++ends; });
    });
    engine.Step();
  }
  // Turns to a page without an animation and lets the frame settle.
  void At(int page) {
    swipe->SetScrollBarValue(page);
    engine.Step();
  }

  testing_support::TestEngine engine;
  std::unique_ptr<engine::HeadlessHost> host;
  engine::Scrollbar* bar = nullptr;
  SwipeUI* swipe = nullptr;
  int ends = 0;
};

TEST_F(SwipeUITest, PageValuesSpreadEvenlyOverTheBar) {
  Build(5);
  EXPECT_EQ(swipe->maxPage, 5);
  // Five pages have four gaps, so neighbouring pages are 1 / 4 apart and the last sits at 1.
  EXPECT_FLOAT_EQ(swipe->valueDistance, 0.25f);
  ASSERT_EQ(swipe->scrollPageValues.size(), 5u);
  for (int i = 0; i < 5; ++i) EXPECT_FLOAT_EQ(swipe->scrollPageValues[static_cast<std::size_t>(i)], 0.25f * i);
  EXPECT_EQ(swipe->currentPage, 0);
  EXPECT_FLOAT_EQ(bar->value(), 0.f);
}

// One swipe from a given page. The x values are pointer positions, so a fall from fromX to toX is
// a left swipe, which goes forward. The expected value is the bar's after any animation has ended.
struct SwipeCase {
  const char* name;
  int pages;
  int startPage;
  float fromX, toX;
  int expectedPage;
  float expectedValue;
  int expectedEnds;
};

void PrintTo(const SwipeCase& c, std::ostream* os) { *os << c.name; }

class SwipeCases : public SwipeUITest, public ::testing::WithParamInterface<SwipeCase> {};

TEST_P(SwipeCases, TurnsSnapsOrEnds) {
  const SwipeCase& c = GetParam();
  Build(c.pages);
  At(c.startPage);
  // A finger that has dragged the view a little before the swipe is judged.
  bar->SetValue(c.startPage == c.pages - 1 ? bar->value() - 0.05f : bar->value() + 0.05f);
  Swipe(engine, c.fromX, c.toX);
  engine.Run(0.5);
  EXPECT_EQ(swipe->currentPage, c.expectedPage);
  EXPECT_NEAR(bar->value(), c.expectedValue, 1e-4f);
  EXPECT_EQ(ends, c.expectedEnds);
  EXPECT_FALSE(swipe->isSwipeMode);
}

// A swipe counts from 50 pixels on: 500 to 451 is 49 and snaps back, 500 to 450 turns. Each case
// starts with the bar 0.05 off its page. A short swipe brings 0.55 back to 0.5, but a swipe past
// either end starts no animation, so the bar keeps the offset: 0.95 on the last page and 0.05 on
// the first.
INSTANTIATE_TEST_SUITE_P(
    Swipes, SwipeCases,
    ::testing::Values(SwipeCase{"ShortSwipeSnapsBack", 3, 1, 500, 470, 1, 0.5f, 0},
                      SwipeCase{"JustUnderTheDistanceSnapsBack", 3, 1, 500, 451, 1, 0.5f, 0},
                      SwipeCase{"TheDistanceItselfTurns", 3, 1, 500, 450, 2, 1.f, 0},
                      SwipeCase{"LeftSwipeGoesForward", 3, 0, 800, 200, 1, 0.5f, 0},
                      SwipeCase{"RightSwipeGoesBack", 3, 2, 200, 800, 1, 0.5f, 0},
                      SwipeCase{"LeftSwipeOnLastPageEndsAndStays", 3, 2, 800, 200, 2, 0.95f, 1},
                      SwipeCase{"RightSwipeOnFirstPageDoesNothing", 4, 0, 200, 800, 0, 0.05f, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SwipeUITest, AnimationLastsSwipeTimeAndReleasesAFrameLater) {
  Build(3);
  // With frames of 0.1 seconds the animation takes exactly two, so each can be checked.
  swipe->swipeTime = 0.2f;
  engine::PointerEvent down;
  down.type = engine::PointerEvent::Type::Down;
  down.position = {800, 900};
  engine::Input::InjectPointer(down);
  // The press needs its own frame, so that the pager sees it before the release.
  engine.Step(0.1);
  engine::PointerEvent up = down;
  up.type = engine::PointerEvent::Type::Up;
  up.position = {200, 900};
  engine::Input::InjectPointer(up);
  engine.Step(0.1);  // the swipe is judged; the animation starts next frame
  EXPECT_TRUE(swipe->isSwipeMode);
  EXPECT_FLOAT_EQ(bar->value(), 0.f);
  engine.Step(0.1);
  // One of two frames has passed, so the bar is halfway from 0 to the next page at 0.5.
  EXPECT_NEAR(bar->value(), 0.25f, 1e-5f);
  engine.Step(0.1);
  EXPECT_NEAR(bar->value(), 0.5f, 1e-5f);
  // The bar has arrived, yet the pager stays locked until the next frame.
  EXPECT_TRUE(swipe->isSwipeMode);
  engine.Step(0.1);
  EXPECT_FALSE(swipe->isSwipeMode);
  EXPECT_NEAR(bar->value(), 0.5f, 1e-5f);
}

TEST_F(SwipeUITest, SwipesDuringTheAnimationAreIgnored) {
  // With four pages a second turn would be possible, so ending on page 1 shows that the second
  // swipe was dropped, not stopped at the end.
  Build(4);
  Swipe(engine, 800, 200);
  ASSERT_TRUE(swipe->isSwipeMode);
  Swipe(engine, 800, 200);
  engine.Run(0.5);
  EXPECT_EQ(swipe->currentPage, 1);
}

TEST_F(SwipeUITest, ASecondFingerCancelsTheSwipe) {
  Build(3);
  engine::PointerEvent a;
  a.type = engine::PointerEvent::Type::Down;
  a.position = {800, 900};
  engine::PointerEvent b = a;
  // A different id makes this a second finger, pressed in the same frame and at the same place as
  // the first.
  b.pointerId = 1;
  engine::Input::InjectPointer(a);
  engine::Input::InjectPointer(b);
  engine.Step();
  a.type = engine::PointerEvent::Type::Up;
  // The first finger travels 700 pixels left, which alone would turn the page.
  a.position = {100, 900};
  engine::Input::InjectPointer(a);
  engine.Step();
  b.type = engine::PointerEvent::Type::Up;
  // The second finger lifts where it went down; its release must not complete the swipe either.
  engine::Input::InjectPointer(b);
  engine.Step();
  engine.Run(0.5);
  EXPECT_EQ(swipe->currentPage, 0);
  EXPECT_FLOAT_EQ(bar->value(), 0.f);
}

TEST_F(SwipeUITest, CirclesMarkThePageInView) {
  Build(3, 3);
  struct Case {
    float value;
    int marked;  // -1: none
  };
  // Three pages sit at 0, 0.5 and 1, so the mark changes halfway between them, at 0.25 and 0.75.
  // The values 0.24 and 0.26 test the two sides of the first border.
  const Case cases[] = {{0.f, 0}, {0.24f, 0}, {0.26f, 1}, {0.5f, 1}, {0.74f, 1}, {0.76f, 2}, {1.f, 2}};
  for (const Case& c : cases) {
    bar->SetValue(c.value);
    // The circles follow the bar when a frame runs, not when the value is set.
    engine.Step();
    for (int i = 0; i < 3; ++i) {
      auto* circle = swipe->circleContents[static_cast<std::size_t>(i)].Get();
      const bool marked = i == c.marked;
      EXPECT_FLOAT_EQ(circle->rectTransform()->localScale().x, marked ? 1.6f : 1.f) << c.value << " circle " << i;
      // The circles are created with red at 0.5, so both 0 and 1 show that the pager has
      // recoloured them.
      EXPECT_EQ(circle->color().r, marked ? 0.f : 1.f) << c.value << " circle " << i;
    }
  }
}

}  // namespace
}  // namespace tutorial_test
