// A fresh engine with a fake renderer attached, a root canvas at a constant scale of one pixel per
// unit, and helpers that act like a player: press, release, click and drag at drawable pixels.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/platform/display.h"
#include "engine/platform/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "fake_renderer.h"
#include "support/test_engine.h"

namespace ui_test {

class UiTest : public ::testing::Test {
 protected:
  UiTest() {
    renderer.size = {1000, 2000};
    display().Attach(runtime(), &renderer, 96);
    engine.scene().Build([&] {
      canvasObject = engine.scene().CreateObject("Canvas");
      engine::RectTransform::Of(canvasObject);
      canvas = canvasObject->AddComponent<engine::Canvas>();
      scaler = canvasObject->AddComponent<engine::CanvasScaler>();
      scaler->SetUiScaleMode(engine::CanvasScaler::ScaleMode::ConstantPixelSize);
    });
  }
  ~UiTest() override { display().Detach(&renderer); }

  engine::Runtime& runtime() { return engine.runtime(); }
  engine::Display& display() { return runtime().Service<engine::Display>(); }
  engine::UiSystem& ui() { return engine::UiSystem::Of(runtime()); }
  void Step(double seconds = 1.0 / 60) { engine.Step(seconds); }
  void Resize(float w, float h) {
    renderer.size = {w, h};
    display().NotifyResized();
  }

  // An object under parent (the canvas when null) with a RectTransform at a fixed place: top-left
  // anchored, pivot top-left, so the rectangle is exactly (x, y, w, h) inside the parent.
  engine::RectTransform* Box(const std::string& name, float x, float y, float w, float h,
                             engine::GameObject* parent = nullptr) {
    engine::GameObject* o = (parent ? parent : canvasObject)->CreateChild(name);
    auto* rt = engine::RectTransform::Of(o);
    rt->SetAnchors({0, 0}, {0, 0});
    rt->SetPivot({0, 0});
    rt->SetSizeDelta({w, h});
    rt->SetAnchoredPosition({x, y});
    return rt;
  }
  engine::Image* ImageBox(const std::string& name, float x, float y, float w, float h,
                          engine::GameObject* parent = nullptr) {
    return Box(name, x, y, w, h, parent)->gameObject()->AddComponent<engine::Image>();
  }

  void Pointer(engine::PointerEvent::Type type, float x, float y, int id = 1) {
    engine::PointerEvent e;
    e.type = type;
    e.position = {x, y};
    e.pointerId = id;
    engine::Input::InjectPointer(e);
    Step();
  }
  void Down(float x, float y) { Pointer(engine::PointerEvent::Type::Down, x, y); }
  void Move(float x, float y) { Pointer(engine::PointerEvent::Type::Move, x, y); }
  void Up(float x, float y) { Pointer(engine::PointerEvent::Type::Up, x, y); }
  void Click(float x, float y) {
    Down(x, y);
    Up(x, y);
  }
  // Down, `steps` moves in equal parts (one per frame), up at the end.
  void Drag(float x1, float y1, float x2, float y2, int steps = 10) {
    Down(x1, y1);
    for (int i = 1; i <= steps; ++i) {
      float t = static_cast<float>(i) / static_cast<float>(steps);
      Move(x1 + (x2 - x1) * t, y1 + (y2 - y1) * t);
    }
    Up(x2, y2);
  }

  testing_support::TestEngine engine;
  FakeRenderer renderer;
  engine::GameObject* canvasObject = nullptr;
  engine::Canvas* canvas = nullptr;
  engine::CanvasScaler* scaler = nullptr;
};

inline void ExpectRect(const engine::Rect& actual, const engine::Rect& expected, float tolerance = 0.01f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.w, expected.w, tolerance);
  EXPECT_NEAR(actual.h, expected.h, tolerance);
}

}  // namespace ui_test
