// Pointer routing: what receives a press through canvas groups, clicks, drags and the widgets that
// react to them (buttons, toggles and groups, sliders).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_mask_2d.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "engine/ui/toggle_group.h"
#include "ui_fixture.h"

namespace ui_test {
namespace {

// Records every pointer event it receives, in order, as "Name:Event".
class Recorder : public engine::Component,
                 public engine::IPointerDownHandler,
                 public engine::IPointerUpHandler,
                 public engine::IPointerClickHandler,
                 public engine::IBeginDragHandler,
                 public engine::IDragHandler,
                 public engine::IEndDragHandler {
 public:
  // The log belongs to the fixture and is only pointed to, so it has to outlive the component.
  // Several recorders can share it, which puts their events in one order.
  explicit Recorder(std::vector<std::string>* log) : log_(log) {}
  void OnPointerDown(engine::PointerEventData&) override { Log("down"); }
  void OnPointerUp(engine::PointerEventData&) override { Log("up"); }
  void OnPointerClick(engine::PointerEventData&) override { Log("click"); }
  void OnBeginDrag(engine::PointerEventData&) override { Log("begin"); }
  void OnDrag(engine::PointerEventData&) override { Log("drag"); }
  void OnEndDrag(engine::PointerEventData&) override { Log("end"); }

 private:
  void Log(const char* what) { log_->push_back(name() + ":" + what); }
  std::vector<std::string>* log_;
};

// Only clicks.
class ClickOnly : public engine::Component, public engine::IPointerClickHandler {
 public:
  explicit ClickOnly(std::vector<std::string>* log) : log_(log) {}
  void OnPointerClick(engine::PointerEventData&) override { log_->push_back(name() + ":click"); }

 private:
  std::vector<std::string>* log_;
};

class EventTest : public UiTest {
 protected:
  // Returns the name of the graphic a press at this point would hit, or an empty string if there
  // is none. Layout is updated first because tests move and resize objects just before asking, and
  // the hit test needs their current rectangles.
  std::string Top(float x, float y) {
    ui().UpdateLayout();
    engine::Graphic* g = ui().RaycastTop({x, y});
    return g ? g->name() : "";
  }
  std::vector<std::string> log;
};

TEST_F(EventTest, TheTopmostReceivingGraphicIsHitThroughCanvasGroupsAndMasks) {
  ImageBox("Back", 0, 0, 400, 400);
  engine::Image* front = ImageBox("Front", 100, 100, 200, 200);
  engine::Image* label = ImageBox("Label", 50, 50, 50, 50, front->gameObject());  // at (150, 150)

  EXPECT_EQ(Top(50, 50), "Back");
  EXPECT_EQ(Top(120, 120), "Front");
  EXPECT_EQ(Top(160, 160), "Label");  // a child paints after its parent
  EXPECT_EQ(Top(500, 500), "");

  // With its raycast target off, Label is still painted on top but the pointer passes through to
  // Front.
  label->SetRaycastTarget(false);
  EXPECT_EQ(Top(160, 160), "Front");

  auto* group = front->gameObject()->AddComponent<engine::CanvasGroup>();
  group->SetAlpha(0);
  EXPECT_EQ(Top(120, 120), "Front") << "an invisible group still blocks while it blocks raycasts";
  group->SetBlocksRaycasts(false);
  EXPECT_EQ(Top(120, 120), "Back");
  // Label becomes a target again, so that the group on its parent is the only reason left for
  // missing it.
  label->SetRaycastTarget(true);
  EXPECT_EQ(Top(160, 160), "Back") << "the group lets its whole subtree through";
  auto* inner = label->gameObject()->AddComponent<engine::CanvasGroup>();
  inner->SetIgnoreParentGroups(true);
  EXPECT_EQ(Top(160, 160), "Label") << "a group below that ignores its parents blocks again";
  inner->SetIgnoreParentGroups(false);
  EXPECT_EQ(Top(160, 160), "Back");

  // Blocking is restored so that the misses below come from the inactive object and the disabled
  // graphic, not from the group.
  group->SetBlocksRaycasts(true);
  front->gameObject()->SetActive(false);
  EXPECT_EQ(Top(120, 120), "Back");
  front->gameObject()->SetActive(true);
  front->SetEnabled(false);
  EXPECT_EQ(Top(120, 120), "Back") << "a disabled graphic is not hit";
  // Disabling only the Front graphic leaves its child hittable, since the object itself is still
  // active.
  EXPECT_EQ(Top(160, 160), "Label");

  // A mask clips the pointer as it clips the paint: the part of Label outside Front misses.
  front->SetEnabled(true);
  front->rectTransform()->SetSizeDelta({60, 60});  // Front covers 100..160; Label 150..200
  front->gameObject()->AddComponent<engine::RectMask2D>();
  EXPECT_EQ(Top(155, 155), "Label");
  // The point lies inside Label, which spans 150 to 200, but outside the mask, which ends at 160,
  // so the hit falls to Back.
  EXPECT_EQ(Top(170, 170), "Back");
}

TEST_F(EventTest, HigherSortingOrderCanvasesAreHitFirst) {
  ImageBox("Under", 0, 0, 100, 100);
  engine::GameObject* overlay = nullptr;
  engine.scene().Build([&] {
    overlay = engine.scene().CreateObject("Overlay");
    // The overlay is a second root with its own canvas, so the two images are compared by canvas
    // sorting order and not by their place in one tree.
    engine::RectTransform::Of(overlay);
    overlay->AddComponent<engine::Canvas>()->SetSortingOrder(10);
  });
  ImageBox("Over", 0, 0, 100, 100, overlay);
  EXPECT_EQ(Top(50, 50), "Over");
  // The overlay was created last, yet at -1 it loses to the fixture's canvas. Order of creation
  // does not outrank the sorting order.
  overlay->GetComponent<engine::Canvas>()->SetSortingOrder(-1);
  EXPECT_EQ(Top(50, 50), "Under");
}

TEST_F(EventTest, AClickNeedsPressAndReleaseOnTheSameHandler) {
  ImageBox("A", 0, 0, 100, 100)->gameObject()->AddComponent<Recorder>(&log);
  ImageBox("B", 200, 0, 100, 100)->gameObject()->AddComponent<Recorder>(&log);
  Click(50, 50);
  EXPECT_EQ(log, (std::vector<std::string>{"A:down", "A:up", "A:click"}));

  log.clear();
  // The move below covers 200 pixels and would otherwise begin a drag, which would hide the rule
  // under test.
  engine::EventSystem::Current().SetPixelDragThreshold(1000);  // moving across is not a drag here
  Down(50, 50);
  Move(250, 50);
  Up(250, 50);
  // The release goes to A, which took the press, although the pointer is over B by then. B gets
  // nothing, and no click is raised.
  EXPECT_EQ(log, (std::vector<std::string>{"A:down", "A:up"}));
}

TEST_F(EventTest, EventsBubbleToTheNearestAncestorWithAHandler) {
  engine::Image* row = ImageBox("Row", 0, 0, 300, 100);
  row->gameObject()->AddComponent<ClickOnly>(&log);
  // Icon has no handler of its own. The press at (20, 20) hits it and is passed up to Row.
  ImageBox("Icon", 10, 10, 50, 50, row->gameObject());
  Click(20, 20);
  EXPECT_EQ(log, (std::vector<std::string>{"Row:click"}));
}

TEST_F(EventTest, ADragBeginsPastTheThresholdAndTakesTheMoveFromTheButtonUnderIt) {
  engine::Image* list = ImageBox("List", 0, 0, 400, 400);
  list->gameObject()->AddComponent<Recorder>(&log);
  engine::Image* item = ImageBox("Item", 0, 0, 400, 100, list->gameObject());
  auto* button = item->gameObject()->AddComponent<engine::Button>();
  int clicks = 0;
  button->onClick.Add([&] { ++clicks; });

  // Within the threshold: a click on the button, no drag.
  Down(50, 50);
  // The move is 5 across and 2 down, about 5.4 pixels, which stays under the drag threshold.
  Move(55, 52);
  Up(55, 52);
  EXPECT_EQ(clicks, 1);
  // The message reads the first entry only when the check fails, and then the log is not empty.
  EXPECT_TRUE(log.empty()) << log.front();

  // Past the threshold: the list drags, the button is released without a click.
  Drag(50, 50, 50, 250, 4);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(log, (std::vector<std::string>{"List:begin", "List:drag", "List:drag", "List:drag", "List:drag",
                                           "List:end"}));
  // Losing the press to a drag must also clear the pressed state, or the button would stay tinted
  // after the release.
  EXPECT_FALSE(button->IsPressed());
}

TEST_F(EventTest, ButtonsClickOnlyWhenInteractableAndTintTheirTarget) {
  engine::Image* image = ImageBox("Button", 0, 0, 200, 100);
  auto* button = image->gameObject()->AddComponent<engine::Button>();
  // The three colours differ, so the tint alone tells which state the button is in.
  engine::ColorBlock colors;
  colors.normalColor = {1, 1, 1, 1};
  colors.pressedColor = {0.5f, 0.5f, 0.5f, 1};
  colors.disabledColor = {1, 1, 1, 0.25f};
  button->SetColors(colors);
  int clicks = 0;
  button->onClick.Add([&] { ++clicks; });

  Down(10, 10);
  EXPECT_EQ(image->tint(), colors.pressedColor) << "presses tint at once";
  Up(10, 10);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(image->tint(), colors.normalColor);

  button->SetInteractable(false);
  // The tint changes as soon as the flag does, with no frame in between.
  EXPECT_EQ(image->tint(), colors.disabledColor);
  Click(10, 10);
  EXPECT_EQ(clicks, 1);

  // A non-interactable group above disables it too, and tells it so.
  button->SetInteractable(true);
  // The group sits on the canvas, an ancestor of the button. The button's own flag stays true, so
  // IsInteractable has to combine it with the groups above.
  auto* group = canvasObject->AddComponent<engine::CanvasGroup>();
  group->SetInteractable(false);
  EXPECT_FALSE(button->IsInteractable());
  EXPECT_EQ(image->tint(), colors.disabledColor);
  Click(10, 10);
  EXPECT_EQ(clicks, 1);
  group->SetInteractable(true);
  Click(10, 10);
  EXPECT_EQ(clicks, 2);
}

TEST_F(EventTest, ToggleGroupsKeepOneOnAndMayForbidSwitchingTheLastOneOff) {
  struct Case {
    bool allowSwitchOff;
    // Whether the second toggle is still on after it is clicked while on: it stays on when
    // switching off is forbidden and goes off when it is allowed.
    bool secondAfterClickingIt;
  };
  for (Case c : {Case{false, true}, Case{true, false}}) {
    SCOPED_TRACE(c.allowSwitchOff);
    engine::GameObject* groupObject = canvasObject->CreateChild("Group");
    auto* group = groupObject->AddComponent<engine::ToggleGroup>();
    group->SetAllowSwitchOff(c.allowSwitchOff);
    std::vector<engine::Toggle*> toggles;
    std::vector<std::string> changes;
    for (int i = 0; i < 3; ++i) {
      engine::Image* box = ImageBox("T" + std::to_string(i), 100.f * i, 0, 100, 100, groupObject);
      auto* t = box->gameObject()->AddComponent<engine::Toggle>();
      t->SetGroup(group);
      t->onValueChanged.Add(
          [&changes, i](bool on) { changes.push_back(std::to_string(i) + (on ? "+" : "-")); });
      toggles.push_back(t);
    }
    toggles[0]->SetIsOn(true);
    Click(150, 50);  // the second toggle
    // The toggle that loses its place reports going off before the new one reports going on, so a
    // listener does not hear of two being on at once.
    EXPECT_EQ(changes, (std::vector<std::string>{"0+", "0-", "1+"}));
    EXPECT_FALSE(toggles[0]->isOn());
    EXPECT_TRUE(toggles[1]->isOn());
    changes.clear();
    Click(150, 50);  // the one that is on
    EXPECT_EQ(toggles[1]->isOn(), c.secondAfterClickingIt);
    EXPECT_EQ(group->ActiveToggles().size(), c.secondAfterClickingIt ? 1u : 0u);
    // The group is removed within the round, or its toggles would still lie under the clicks of
    // the next one.
    engine.scene().DestroyImmediate(groupObject);
  }
}

TEST_F(EventTest, ToggleShowsItsCheckMarkOnlyWhileOn) {
  engine::Image* box = ImageBox("Toggle", 0, 0, 100, 100);
  engine::Image* check = ImageBox("Check", 10, 10, 80, 80, box->gameObject());
  auto* toggle = box->gameObject()->AddComponent<engine::Toggle>();
  toggle->SetGraphic(check);
  // Assigning the graphic applies the current state at once, so a toggle that is off hides its
  // mark without waiting for a change.
  EXPECT_EQ(check->tint().a, 0);
  Click(50, 50);
  EXPECT_TRUE(toggle->isOn());
  EXPECT_EQ(check->tint().a, 1);
  // Skipping the notification must not skip the visual update.
  toggle->SetIsOnWithoutNotify(false);
  EXPECT_EQ(check->tint().a, 0);
}

TEST_F(EventTest, SliderFollowsPressAndDragAlongItsAreaAndRoundsWholeNumbers) {
  engine::Image* track = ImageBox("Slider", 100, 0, 500, 40);
  auto* slider = track->gameObject()->AddComponent<engine::Slider>();
  engine::RectTransform* area = Box("Area", 0, 0, 1, 1, track->gameObject());
  // The area fills the track, so values map to screen positions from 100 to 600.
  area->Stretch();
  engine::RectTransform* handle = Box("Handle", 0, 0, 20, 40, area->gameObject());
  handle->SetSizeDelta({20, 0});
  // With the pivot in the middle, the centre of the handle marks the value, which is what the
  // position check below measures.
  handle->SetPivot({0.5f, 0.5f});
  slider->SetHandleRect(handle);
  slider->SetMinValue(0);
  slider->SetMaxValue(10);
  std::vector<float> values;
  slider->onValueChanged.Add([&](float v) { values.push_back(v); });

  Click(350, 20);  // the middle
  // The position gives (350 - 100) / 500 = 0.5, and half of the range from 0 to 10 is 5.
  EXPECT_NEAR(slider->value(), 5, 1e-4);
  Step();
  EXPECT_NEAR(handle->ScreenRect().x + handle->ScreenRect().w / 2, 350, 0.01)
      << "the handle follows the value";

  slider->SetWholeNumbers(true);
  values.clear();
  // The press at 560 is at 0.92 of the track, so its raw value of 9.2 has to be rounded to 9.
  Drag(560, 20, 900, 20, 3);  // off the end clamps at the maximum
  EXPECT_EQ(slider->value(), 10);
  EXPECT_EQ(values.back(), 10);
  for (float v : values) EXPECT_EQ(v, std::round(v));
  // Values set from code are clamped like those from the pointer, so -3 becomes the minimum of 0.
  slider->SetValue(-3);
  EXPECT_EQ(slider->value(), 0);
}

}  // namespace
}  // namespace ui_test

namespace ui_test {
namespace {

TEST_F(EventTest, AnErrorInAClickHandlerIsLoggedAndTheGameGoesOn) {
  // The recorder has to exist before the clicks so that it catches what they log.
  testing_support::LogRecorder errors;
  auto* image = ImageBox("Failing", 0, 0, 200, 100);
  auto* button = image->gameObject()->AddComponent<engine::Button>();
  int clicks = 0;
  button->onClick.Add([&] {
    // Counting before the throw records that the handler was reached, whatever happens to the
    // exception.
    ++clicks;
    throw engine::InvalidOperationException("click handler failed");
  });
  // The second round shows that the exception left neither the button nor the pointer stuck in a
  // pressed state.
  for (int round = 0; round < 2; ++round) {
    Down(50, 50);
    Up(50, 50);
  }
  Step();
  EXPECT_EQ(clicks, 2) << "the second click is still delivered";
  // The logged text is the exception type, a colon and its message, and it appears once per click.
  EXPECT_EQ(errors.Count(engine::LogType::Exception, "InvalidOperationException: click handler failed"), 2);
}

}  // namespace
}  // namespace ui_test
