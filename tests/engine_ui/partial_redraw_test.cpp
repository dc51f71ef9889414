// Frames that repaint only what changed, on the real headless renderer: what they leave on the canvas
// must be exactly what a whole frame paints, and a frame in which nothing changed is not drawn.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/display.h"
#include "engine/platform/headless_host.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "engine/ui/ui_system.h"
#include "support/test_engine.h"

namespace {

using engine::Color;

class PartialRedrawTest : public ::testing::Test {
 protected:
  PartialRedrawTest() {
    engine.scene().Build([&] {
      engine::GameObject* canvas = engine.scene().CreateObject("Canvas");
      engine::RectTransform::Of(canvas);
      canvas->AddComponent<engine::Canvas>();
      canvas->AddComponent<engine::CanvasScaler>()->SetUiScaleMode(
          engine::CanvasScaler::ScaleMode::ConstantPixelSize);
      engine::UiFactory::CreateImage(canvas, "Background", Color::RGBA8(240, 244, 250))
          ->rectTransform()
          ->Stretch();
      card = engine::UiFactory::CreateRoundedRect(canvas, "Card", Color::RGBA8(47, 107, 234), 12);
      Place(card->rectTransform(), 20, 20, 120, 60);
      clock = engine::UiFactory::CreateText(canvas, "Clock", "00:07", 28, Color::RGBA8(20, 30, 60));
      clock->SetWrap(false);
      Place(clock->rectTransform(), 40, 120, 120, 40);
      engine::UiFactory::CreateText(canvas, "Title", "Sudoku", 32, Color::RGBA8(20, 30, 60));
    });
    for (int i = 0; i < 3; ++i) engine.Step();
  }

  static void Place(engine::RectTransform* rt, float x, float y, float w, float h) {
    rt->SetAnchors({0, 0}, {0, 0});
    rt->SetPivot({0, 0});
    rt->SetSizeDelta({w, h});
    rt->SetAnchoredPosition({x, y});
  }

  engine::Display& display() { return engine.runtime().Service<engine::Display>(); }
  std::vector<uint32_t> Pixels() { return host->renderer().ReadPixels(); }
  // What a whole frame paints now.
  std::vector<uint32_t> WholeFrame() {
    display().DrawFrame();
    return Pixels();
  }

  testing_support::TestEngine engine;
  std::unique_ptr<engine::HeadlessHost> host =
      std::make_unique<engine::HeadlessHost>(engine.runtime(), engine::HeadlessOptions{.width = 240, .height = 240});
  engine::Image* card = nullptr;
  engine::Text* clock = nullptr;
};

TEST_F(PartialRedrawTest, ALabelThatChangesRepaintsOnlyItsPartAndLeavesAWholeFramesPixels) {
  host->renderer().ResetStats();
  display().DrawFrame();
  long long wholeCalls = host->renderer().stats().drawCalls;

  host->renderer().ResetStats();
  long long frames = display().FramesDrawn();
  clock->SetText("00:08");
  engine.Step();
  EXPECT_EQ(display().FramesDrawn(), frames + 1);
  EXPECT_LT(host->renderer().stats().drawCalls, wholeCalls);
  std::vector<uint32_t> partial = Pixels();
  EXPECT_EQ(partial, WholeFrame());
}

TEST_F(PartialRedrawTest, AColourChangeAndAMoveLeaveAWholeFramesPixels) {
  card->SetColor(Color::RGBA8(200, 40, 40));
  engine.Step();
  std::vector<uint32_t> recoloured = Pixels();
  EXPECT_EQ(recoloured, WholeFrame());

  card->rectTransform()->SetAnchoredPosition({90, 150});
  engine.Step();
  std::vector<uint32_t> moved = Pixels();
  EXPECT_EQ(moved, WholeFrame());
}

TEST_F(PartialRedrawTest, TextThatGrowsPastItsRectangleIsRepaintedWhole) {
  clock->SetText("00:08 and a long tail past the edge of its box");
  engine.Step();
  engine.Step();
  std::vector<uint32_t> grown = Pixels();
  EXPECT_EQ(grown, WholeFrame());
  clock->SetText("00:09");
  engine.Step();
  engine.Step();
  std::vector<uint32_t> shrunk = Pixels();
  EXPECT_EQ(shrunk, WholeFrame());
}

TEST_F(PartialRedrawTest, WhatChangesInAPartLeftAloneForFramesIsStillRepainted) {
  // A panel whose subtree the painter learns to leave out while only the clock changes.
  engine::GameObject* panel = nullptr;
  engine::Image* badge = nullptr;
  engine::Image* dot = nullptr;
  engine.scene().Build([&] {
    panel = engine::UiFactory::CreateRect(card->gameObject()->parent(), "Panel")->gameObject();
    Place(engine::RectTransform::Of(panel), 20, 170, 200, 60);
    engine::GameObject* row = engine::UiFactory::CreateRect(panel, "Row")->gameObject();
    engine::RectTransform::Of(row)->Stretch();
    dot = engine::UiFactory::CreateImage(row, "Dot", Color::RGBA8(20, 160, 90));
    Place(dot->rectTransform(), 10, 10, 30, 30);
    badge = engine::UiFactory::CreateImage(row, "Badge", Color::RGBA8(230, 120, 20));
    Place(badge->rectTransform(), 120, 10, 40, 40);
    badge->gameObject()->SetActive(false);
    // Off without a layout pass when it comes on: only its own repaint tells the painter.
    badge->SetEnabled(false);
    badge->gameObject()->SetActive(true);
  });
  for (int i = 0; i < 3; ++i) engine.Step();
  for (const char* time : {"00:08", "00:09"}) {
    clock->SetText(time);
    engine.Step();
  }
  ASSERT_EQ(Pixels(), WholeFrame());

  struct Change {
    const char* what;
    std::function<void()> make;
  } changes[] = {
      {"enabled", [&] { badge->SetEnabled(true); }},
      {"shown", [&] {
         badge->gameObject()->SetActive(false);
         badge->gameObject()->SetActive(true);
       }},
      {"recoloured deep inside", [&] { dot->SetColor(Color::RGBA8(90, 20, 160)); }},
      {"with the clock", [&] { badge->SetColor(Color::RGBA8(20, 20, 20)); clock->SetText("00:10"); }},
      {"hidden", [&] { badge->gameObject()->SetActive(false); }},
  };
  int second = 10;
  for (auto& change : changes) {
    clock->SetText("00:" + std::to_string(++second));  // a frame elsewhere first
    engine.Step();
    change.make();
    engine.Step();
    std::vector<uint32_t> partial = Pixels();
    EXPECT_EQ(partial, WholeFrame()) << change.what;
  }
}

TEST_F(PartialRedrawTest, ALayoutPassThatMovesNothingDrawsNoFrame) {
  long long frames = display().FramesDrawn();
  engine::UiSystem::Of(engine.runtime()).MarkLayoutDirty();
  engine.Step();
  EXPECT_EQ(display().FramesDrawn(), frames);
  EXPECT_FALSE(engine.runtime().RedrawRequested());
}

}  // namespace

// The first frame knows nothing yet of where graphics reach: those an opaque cover plainly hides are
// left out all the same, a text that might run out from under it is not, the covered texts are
// rendered between frames, and what was left out shows as a whole frame paints it once the cover goes.
TEST(FirstFrameTest, WhatAnOpaqueCoverPlainlyHidesIsLeftOutAndShowsOnceUncovered) {
  testing_support::TestEngine engine;
  engine::HeadlessHost host(engine.runtime(), engine::HeadlessOptions{.width = 240, .height = 240});
  auto place = [](engine::Graphic* g, float x, float y, float w, float h) {
    engine::RectTransform* rt = g->rectTransform();
    rt->SetAnchors({0, 0}, {0, 0});
    rt->SetPivot({0, 0});
    rt->SetSizeDelta({w, h});
    rt->SetAnchoredPosition({x, y});
  };
  engine::Image *under = nullptr, *cover = nullptr;
  engine::Text *digit = nullptr, *nearEdge = nullptr;
  engine.scene().Build([&] {
    engine::GameObject* canvas = engine.scene().CreateObject("Canvas");
    engine::RectTransform::Of(canvas);
    canvas->AddComponent<engine::Canvas>();
    canvas->AddComponent<engine::CanvasScaler>()->SetUiScaleMode(engine::CanvasScaler::ScaleMode::ConstantPixelSize);
    under = engine::UiFactory::CreateRoundedRect(canvas, "Under", Color::RGBA8(47, 107, 234), 8);
    place(under, 40, 40, 100, 60);
    digit = engine::UiFactory::CreateText(canvas, "Digit", "5", 20, Color::RGBA8(20, 30, 60));
    place(digit, 60, 50, 30, 30);
    nearEdge = engine::UiFactory::CreateText(canvas, "NearEdge", "7", 20, Color::RGBA8(20, 30, 60));
    place(nearEdge, 170, 140, 60, 30);
    cover = engine::UiFactory::CreateImage(canvas, "Cover", Color::RGBA8(240, 244, 250));
    place(cover, 0, 0, 240, 180);
  });
  engine.Step();
  EXPECT_TRUE(under->paintedBounds().Empty());
  EXPECT_TRUE(digit->paintedBounds().Empty());
  EXPECT_FALSE(nearEdge->paintedBounds().Empty()) << "it could reach past the cover's edge";
  // Between frames the covered text is rendered ahead, so that uncovering it renders nothing new.
  engine.runtime().RunIdle();

  host.renderer().ResetStats();
  cover->gameObject()->SetActive(false);
  engine.Step();
  engine.Step();
  EXPECT_EQ(host.renderer().stats().textCacheMisses, 0);
  std::vector<uint32_t> uncovered = host.renderer().ReadPixels();
  engine.runtime().Service<engine::Display>().DrawFrame();
  EXPECT_EQ(uncovered, host.renderer().ReadPixels());
  EXPECT_FALSE(under->paintedBounds().Empty());
  EXPECT_FALSE(digit->paintedBounds().Empty());
}
