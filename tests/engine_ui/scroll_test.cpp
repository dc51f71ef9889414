// Scroll views: clipping, dragging with inertia, the edges (elastic and clamped), normalized
// positions with the scroll bar, and the wheel.
#include <gtest/gtest.h>

#include <limits>

#include "engine/ui/layout_element.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/scrollbar.h"
#include "engine/ui/ui_factory.h"
#include "ui_fixture.h"

namespace ui_test {
namespace {

using engine::ScrollRect;

// A 400 x 500 view at (100, 100) over a list of 20 rows of 100 units (376 wide beside the bar).
class ScrollTest : public UiTest {
 protected:
  ScrollTest() {
    view = engine::UiFactory::CreateScrollView(canvasObject, "Scroll", {}, 0);
    auto* rect = engine::RectTransform::Of(view.scroll->gameObject());
    rect->SetAnchors({0, 0}, {0, 0});
    rect->SetPivot({0, 0});
    rect->SetSizeDelta({400, 500});
    rect->SetAnchoredPosition({100, 100});
    for (int i = 0; i < 20; ++i) {
      engine::Image* row = ImageBox("Row" + std::to_string(i), 0, 0, 1, 1, view.content->gameObject());
      row->gameObject()->AddComponent<engine::LayoutElement>()->SetPreferredHeight(100);
      rows.push_back(row);
    }
    Step();
  }
  float ContentY() const { return view.content->anchoredPosition().y; }
  bool Idle() { return runtime().SecondsUntilDue() == std::numeric_limits<double>::infinity(); }

  engine::UiFactory::ScrollView view;
  std::vector<engine::Image*> rows;
};

TEST_F(ScrollTest, TheViewportClipsPaintAndPointerToItself) {
  EXPECT_NEAR(view.content->size().y, 2000, 0.01);
  // The viewport leaves 24 units on the right for the scroll bar.
  engine::Rect viewport = view.viewport->ScreenRect();
  ExpectRect(viewport, {100, 100, 376, 500});
  int rowCalls = 0;
  for (const DrawCall& call : renderer.calls) {
    if (call.kind != DrawCall::Kind::FillRect || call.rect.w != 376 || call.rect.h != 100) continue;
    ++rowCalls;
    ExpectRect(call.clip, viewport);
  }
  EXPECT_EQ(rowCalls, 19) << "each row under the viewport's clip but the last, below the drawable";
  // Row 6 lies at 700..800, below the viewport: the pointer there misses it.
  ExpectRect(rows[6]->rectTransform()->ScreenRect(), {100, 700, 376, 100});
  EXPECT_EQ(ui().RaycastTop({300, 750}), nullptr);
  EXPECT_EQ(ui().RaycastTop({300, 550}), rows[4]);
}

TEST_F(ScrollTest, AFlingKeepsMovingAndSlowsDownUntilItStops) {
  Drag(300, 550, 300, 350, 4);  // the first move passes the threshold and starts the drag
  // 150 units dragged, and the release frame already moved on with the fling.
  float released = ContentY();
  EXPECT_LT(released, -150);
  EXPECT_GT(released, -200);
  EXPECT_LT(view.scroll->velocity().y, -500);
  EXPECT_FALSE(Idle()) << "the loop keeps running while the content moves";

  float previousSpeed = -view.scroll->velocity().y;
  float previousY = released;
  for (int i = 0; i < 30; ++i) {
    Step();
    EXPECT_LT(ContentY(), previousY);
    float speed = -view.scroll->velocity().y;
    EXPECT_LT(speed, previousSpeed);
    previousSpeed = speed;
    previousY = ContentY();
  }
  engine.Run(10);
  EXPECT_EQ(view.scroll->velocity().y, 0);
  EXPECT_GE(ContentY(), -1500) << "the content never leaves its bounds";
  EXPECT_TRUE(Idle());
}

TEST_F(ScrollTest, AFingerThatRestsBeforeLiftingDoesNotFling) {
  Down(300, 550);
  for (float y : {500.f, 450.f, 400.f}) Move(300, y);
  ASSERT_LT(view.scroll->velocity().y, -300);
  // No frames run while the finger rests: the release comes in one frame half a second later.
  engine::PointerEvent up;
  up.type = engine::PointerEvent::Type::Up;
  up.position = {300, 400};
  up.pointerId = 1;
  engine::Input::InjectPointer(up);
  engine.Step(0.5);
  EXPECT_GT(view.scroll->velocity().y, -20);
}

TEST_F(ScrollTest, PullingPastTheTopStretchesElasticallyAndSpringsBack) {
  Down(300, 200);
  for (float y : {250.f, 300.f, 350.f, 400.f}) Move(300, y);
  float stretched = ContentY();
  EXPECT_GT(stretched, 30);
  EXPECT_LT(stretched, 150) << "the content follows the finger less than one to one";
  Up(300, 400);
  engine.Run(1.0);
  EXPECT_NEAR(ContentY(), 0, 0.5);
  engine.Run(1.0);
  EXPECT_TRUE(Idle());
}

TEST_F(ScrollTest, AClampedViewNeverLeavesItsBounds) {
  view.scroll->SetMovementType(ScrollRect::MovementType::Clamped);
  Drag(300, 200, 300, 600, 4);
  EXPECT_EQ(ContentY(), 0);
  Drag(300, 580, 300, 100, 2);
  engine.Run(5);
  EXPECT_GE(ContentY(), -1500);
  view.scroll->SetVerticalNormalizedPosition(0);
  Step();
  EXPECT_NEAR(ContentY(), -1500, 0.01);
}

TEST_F(ScrollTest, NormalizedPositionAndScrollbarFollowEachOther) {
  EXPECT_NEAR(view.scroll->verticalNormalizedPosition(), 1, 1e-4) << "1 shows the top";
  ASSERT_TRUE(view.verticalBar->gameObject()->activeSelf());
  EXPECT_NEAR(view.verticalBar->size(), 500.f / 2000, 1e-4);

  view.scroll->SetVerticalNormalizedPosition(0);
  Step();
  EXPECT_NEAR(ContentY(), -1500, 0.01);
  EXPECT_NEAR(view.verticalBar->value(), 0, 1e-4);

  view.verticalBar->SetValue(0.5f);
  Step();
  EXPECT_NEAR(ContentY(), -750, 0.01);
  EXPECT_NEAR(view.scroll->verticalNormalizedPosition(), 0.5f, 1e-4);
}

TEST_F(ScrollTest, DraggingTheScrollbarHandleOrPressingItsTrackScrollsTheView) {
  // The bar runs from y 112 to 588 at x 482..494; its handle is a quarter of it, at the top.
  ExpectRect(view.verticalBar->handleRect()->ScreenRect(), {482, 112, 12, 119});
  Drag(488, 150, 488, 328.5f, 4);
  EXPECT_NEAR(view.verticalBar->value(), 0.5f, 1e-3);
  EXPECT_NEAR(ContentY(), -750, 0.5);

  view.verticalBar->SetValue(1);
  Step();
  Click(488, 500);  // below the handle: one page down
  EXPECT_NEAR(view.verticalBar->value(), 1 - 1.f / 3, 1e-3);
  EXPECT_NEAR(ContentY(), -500, 0.5);
}

TEST_F(ScrollTest, AShortListHidesTheAutoHidingScrollbar) {
  for (std::size_t i = 3; i < rows.size(); ++i) rows[i]->gameObject()->SetActive(false);
  Step();
  Step();
  EXPECT_FALSE(view.verticalBar->gameObject()->activeSelf());
}

TEST_F(ScrollTest, EachWheelStepTowardsTheUserScrollsDownBySensitivity) {
  view.scroll->SetScrollSensitivity(60);
  engine::PointerEvent wheel;
  wheel.type = engine::PointerEvent::Type::Wheel;
  wheel.position = {300, 300};
  wheel.wheelY = -2;
  engine::Input::InjectPointer(wheel);
  Step();
  EXPECT_NEAR(ContentY(), -120, 0.01);
}

}  // namespace
}  // namespace ui_test
