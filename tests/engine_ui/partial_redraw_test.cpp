// Frames that repaint only what changed, on the real headless renderer: what they leave on the canvas
// must be exactly what a whole frame paints, and a frame in which nothing changed is not drawn.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/platform/display.h"
#include "engine/platform/headless_host.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_mask_2d.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/tweens.h"
#include "engine/ui/ui_factory.h"
#include "engine/ui/ui_system.h"
#include "support/test_engine.h"

namespace {

using engine::Color;

void Place(engine::RectTransform* rt, float x, float y, float w, float h) {
  rt->SetAnchors({0, 0}, {0, 0});
  rt->SetPivot({0, 0});
  rt->SetSizeDelta({w, h});
  rt->SetAnchoredPosition({x, y});
}

// A root canvas whose units are drawable pixels.
engine::GameObject* PixelCanvas(engine::Scene& scene) {
  engine::GameObject* canvas = scene.CreateObject("Canvas");
  engine::RectTransform::Of(canvas);
  canvas->AddComponent<engine::Canvas>();
  canvas->AddComponent<engine::CanvasScaler>()->SetUiScaleMode(
      engine::CanvasScaler::ScaleMode::ConstantPixelSize);
  return canvas;
}

class PartialRedrawTest : public ::testing::Test {
 protected:
  PartialRedrawTest() {
    engine.scene().Build([&] {
      engine::GameObject* canvas = PixelCanvas(engine.scene());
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

// A fading dialog's dim, card and button folded into what is under them paint what they filled over
// it paint, but for the rounding of edges and pictures, and the frames that repaint a part stay exact.
TEST_F(PartialRedrawTest, UnderAFoldedDimAndCardPixelsAreThoseOfTheFillsOverThemAndPartsRepaintExactly) {
  engine::DecodedPicture decoded{40, 30, std::vector<uint32_t>(40 * 30)};
  for (std::size_t i = 0; i < decoded.argb.size(); ++i)
    decoded.argb[i] = static_cast<uint32_t>(i * 2654435761u) | 0xFF000000u;
  engine::Texture texture = host->renderer().CreatePicture(decoded);
  engine::RectMask2D* mask = nullptr;
  engine::CanvasGroup* group = nullptr;
  engine::Image* dim = nullptr;
  engine.scene().Build([&] {
    engine::GameObject* canvas = clock->gameObject()->parent();
    // Drawn 1:1, shrunk and enlarged; partly under the card's band.
    for (auto [x, w, h] :
         {std::tuple{150.f, 40.f, 30.f}, std::tuple{192.f, 20.f, 15.f}, std::tuple{150.5f, 60.f, 45.f}}) {
      engine::Image* picture = engine::UiFactory::CreateImage(canvas, "Picture", Color::RGBA8(255, 255, 255));
      picture->SetTexture(texture);
      Place(picture->rectTransform(), x, x > 150 && w > 40 ? 60 : 20, w, h);
    }
    engine::GameObject* view = canvas->CreateChild("View");
    engine::RectTransform::Of(view)->Stretch();
    mask = view->AddComponent<engine::RectMask2D>();
    group = view->AddComponent<engine::CanvasGroup>();
    group->SetAlpha(0.6f);
    engine::Tweens::Fade(group, 0.6f, 1e6);  // a fade so slow that the view stays at 0.6
    dim = engine::UiFactory::CreateImage(view, "Dim", Color{0, 0, 0, 0.5f});
    dim->rectTransform()->Stretch();
    Place(
        engine::UiFactory::CreateRoundedRect(view, "Card", Color::RGBA8(255, 255, 255), 10)->rectTransform(),
        20, 10, 200, 110);
    // A button on the card, over a picture's edge: folded after the card.
    Place(
        engine::UiFactory::CreateRoundedRect(view, "Button", Color::RGBA8(210, 220, 240), 6)->rectTransform(),
        40, 60, 150, 40);
  });
  engine.Step();
  const std::vector<uint32_t> filled = WholeFrame();  // under a mask the dim and the card are filled over it
  mask->SetEnabled(false);
  const std::vector<uint32_t> folded = WholeFrame();
  ASSERT_EQ(folded.size(), filled.size());
  int differing = 0;
  for (std::size_t i = 0; i < folded.size(); ++i) {
    for (int shift : {0, 8, 16}) {
      const int a = static_cast<int>((folded[i] >> shift) & 0xFF),
                b = static_cast<int>((filled[i] >> shift) & 0xFF);
      const std::size_t x = i % 240, y = i / 240;
      ASSERT_LE(std::abs(a - b), 2) << "pixel " << x << "," << y;
      // SDL's blitter rounds a picture apart from the pixel loops.
      const bool inPicture = x >= 150 && x < 212 && y >= 20 && y < 105;
      differing += a != b && !inPicture;
    }
  }
  EXPECT_LT(differing, static_cast<int>(folded.size()) / 20) << "only edges round apart";
  EXPECT_GT(differing, 0) << "the dim and the card were folded";
  EXPECT_EQ(folded[239 * 240 + 239], filled[239 * 240 + 239]) << "an opaque fill comes out exactly";

  clock->rectTransform()->SetAnchoredPosition({40, 50});  // a part under the fading card changes
  engine.Step();
  std::vector<uint32_t> partial = Pixels();
  EXPECT_EQ(partial, WholeFrame());

  engine::Tweens::Kill(group);
  group->SetAlpha(1);  // shown whole: only the dim is folded, and a part repaints exactly
  engine.Step();
  clock->SetText("00:08");
  engine.Step();
  partial = Pixels();
  EXPECT_EQ(partial, WholeFrame());
  dim->SetColor({0, 0, 0, 0.3f});
  engine.Step();
  partial = Pixels();
  EXPECT_EQ(partial, WholeFrame());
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

// A cell and the score above the board change in one frame: each is repainted, not the board between.
TEST_F(PartialRedrawTest, TwoChangesFarApartRepaintTheirPartsNotTheRectangleAroundBoth) {
  engine::Image* badge = nullptr;
  engine.scene().Build([&] {
    badge = engine::UiFactory::CreateImage(card->gameObject()->parent(), "Badge", Color::RGBA8(230, 120, 20));
    Place(badge->rectTransform(), 190, 200, 30, 30);
  });
  for (int i = 0; i < 3; ++i) engine.Step();
  std::vector<std::optional<engine::Rect>> regions;
  display().OnDraw.Add([&](engine::Renderer&) { regions.push_back(display().DrawingRegion()); });
  long long frames = display().FramesDrawn();
  card->SetColor(Color::RGBA8(200, 40, 40));
  badge->SetColor(Color::RGBA8(20, 20, 20));
  engine.Step();
  EXPECT_EQ(display().FramesDrawn(), frames + 1);
  ASSERT_EQ(regions.size(), 2u);
  float painted = 0;
  for (const auto& region : regions) {
    ASSERT_TRUE(region);
    painted += region->w * region->h;
  }
  EXPECT_LT(painted, 2 * (124 * 64 + 34 * 34)) << "about the two rectangles and their margins";
  std::vector<uint32_t> partial = Pixels();
  EXPECT_EQ(partial, WholeFrame());
}

TEST_F(PartialRedrawTest, ALayoutPassThatMovesNothingDrawsNoFrame) {
  long long frames = display().FramesDrawn();
  engine::UiSystem::Of(engine.runtime()).MarkLayoutDirty();
  engine.Step();
  EXPECT_EQ(display().FramesDrawn(), frames);
  EXPECT_FALSE(engine.runtime().RedrawRequested());
}

// A panel under its own canvas group, off and never painted: a dialog before it first shows.
class HiddenPanelTest : public PartialRedrawTest {
 protected:
  HiddenPanelTest() {
    engine.scene().Build([&] {
      panel = engine::UiFactory::CreateRect(card->gameObject()->parent(), "Panel")->gameObject();
      Place(engine::RectTransform::Of(panel), 130, 130, 100, 100);
      group = panel->AddComponent<engine::CanvasGroup>();
      group->SetAlpha(0);
      box = engine::UiFactory::CreateRoundedRect(panel, "Box", Color::RGBA8(30, 140, 90), 10);
      box->rectTransform()->Stretch();
      label = engine::UiFactory::CreateText(panel, "Label", "Pick", 24, Color::RGBA8(250, 250, 250));
      label->SetWrap(false);
      Place(label->rectTransform(), 10, 30, 80, 40);
      panel->SetActive(false);
    });
    for (int i = 0; i < 3; ++i) engine.Step();
    display().OnDraw.Add([this](engine::Renderer&) { regions.push_back(display().DrawingRegion()); });
  }

  // Whether every frame since the last call repainted a part inside the panel's rectangle (and the
  // pixel of margin that snapping may touch).
  ::testing::AssertionResult RepaintedOnlyThePanel() {
    engine::Rect area = engine::RectTransform::Of(panel)->ScreenRect();
    engine::Rect allowed{area.x - 2, area.y - 2, area.w + 4, area.h + 4};
    auto drawn = std::exchange(regions, {});
    if (drawn.empty()) return ::testing::AssertionFailure() << "no frame drawn";
    for (const auto& region : drawn) {
      if (!region) return ::testing::AssertionFailure() << "a whole frame";
      if (!allowed.Contains(*region))
        return ::testing::AssertionFailure() << "repainted " << region->x << "," << region->y << " "
                                             << region->w << "x" << region->h;
    }
    return ::testing::AssertionSuccess();
  }

  engine::GameObject* panel = nullptr;
  engine::CanvasGroup* group = nullptr;
  engine::Image* box = nullptr;
  engine::Text* label = nullptr;
  std::vector<std::optional<engine::Rect>> regions;
};

TEST_F(HiddenPanelTest, EnabledFullyTransparentItDrawsNoFrameAndItsFirstVisibleFrameRepaintsOnlyItsArea) {
  long long frames = display().FramesDrawn();
  panel->SetActive(true);  // laid out for the first time in this frame
  engine.Step();
  EXPECT_EQ(display().FramesDrawn(), frames);
  EXPECT_FALSE(engine.runtime().RedrawRequested());
  ASSERT_TRUE(box->rectTransform()->HasLayout());

  regions.clear();
  group->SetAlpha(0.5f);
  engine.Step();
  EXPECT_TRUE(RepaintedOnlyThePanel());
  EXPECT_FALSE(box->paintedBounds().Empty());
  std::vector<uint32_t> half = Pixels();
  EXPECT_EQ(half, WholeFrame());

  regions.clear();
  group->SetAlpha(1);
  engine.Step();
  EXPECT_TRUE(RepaintedOnlyThePanel());
  std::vector<uint32_t> shown = Pixels();
  EXPECT_EQ(shown, WholeFrame());
}

// Changes while nothing of the panel shows draw nothing; showing it again leaves no pixel of where
// it was, whether it had been painted before or not.
TEST_F(HiddenPanelTest, WhatChangesWhileItCannotShowDrawsNothingAndShowsRightOnceVisible) {
  struct Change {
    const char* what;
    bool paintedBefore;
    std::function<void()> make;
  } changes[] = {
      {"moved, never painted", false, [&] { engine::RectTransform::Of(panel)->SetAnchoredPosition({20, 150}); }},
      {"moved after fading out", true, [&] { engine::RectTransform::Of(panel)->SetAnchoredPosition({110, 20}); }},
      {"recoloured and retitled", true,
       [&] {
         box->SetColor(Color::RGBA8(200, 60, 40));
         label->SetText("Chosen");
       }},
      {"its label turned off", true, [&] { label->gameObject()->SetActive(false); }},
      {"closed and opened again", true,
       [&] {
         panel->SetActive(false);
         panel->SetActive(true);
       }},
  };
  panel->SetActive(true);
  engine.Step();
  for (auto& change : changes) {
    SCOPED_TRACE(change.what);
    if (change.paintedBefore) {
      group->SetAlpha(1);
      engine.Step();
      group->SetAlpha(0);
      engine.Step();
      ASSERT_EQ(Pixels(), WholeFrame()) << "faded out";
    }
    regions.clear();
    long long frames = display().FramesDrawn();
    change.make();
    engine.Step();
    EXPECT_EQ(display().FramesDrawn(), frames);
    EXPECT_FALSE(engine.runtime().RedrawRequested());

    group->SetAlpha(1);
    engine.Step();
    engine.Step();
    std::vector<uint32_t> shown = Pixels();
    EXPECT_EQ(shown, WholeFrame());
    group->SetAlpha(0);
    engine.Step();
  }
}

// A view enabled at alpha 0 and then faded in: no paint reaches its texts before the fade starts,
// yet they are rendered between frames, so that the fade's first frame renders no text.
TEST_F(HiddenPanelTest, TheTextsOfAViewEnabledForAFadeArePreparedBeforeItsFirstVisibleFrame) {
  panel->SetActive(true);
  engine::Tweens::Fade(group, 1, 0.5);
  engine.Step(0);
  engine.runtime().RunIdle();
  host->renderer().ResetStats();
  engine.Step();
  ASSERT_GT(group->alpha(), 0);
  EXPECT_FALSE(label->paintedBounds().Empty());
  EXPECT_EQ(host->renderer().stats().textCacheMisses, 0);
}

// A panel shown at once rather than faded (a win panel) is not found by the fades' preparation; one
// asked for ahead has its texts rendered between frames all the same, as they read then.
TEST_F(HiddenPanelTest, ThePanelOfAViewPreparedAheadRendersNoTextWhenItShows) {
  panel->SetActive(true);
  engine.Step();
  label->SetText("00:07");
  engine::UiSystem::Of(engine.runtime()).PrepareAhead(panel);
  engine.Step();
  engine.runtime().RunIdle();
  host->renderer().ResetStats();
  group->SetAlpha(1);
  engine.Step();
  EXPECT_FALSE(label->paintedBounds().Empty());
  EXPECT_EQ(host->renderer().stats().textCacheMisses, 0);
}

}  // namespace

// The first frame knows nothing yet of where graphics reach: those an opaque cover plainly hides are
// left out all the same, a text that might run out from under it is not, the covered texts are
// rendered between frames, and what was left out shows as a whole frame paints it once the cover goes.
TEST(FirstFrameTest, WhatAnOpaqueCoverPlainlyHidesIsLeftOutAndShowsOnceUncovered) {
  testing_support::TestEngine engine;
  engine::HeadlessHost host(engine.runtime(), engine::HeadlessOptions{.width = 240, .height = 240});
  engine::Image *under = nullptr, *cover = nullptr;
  engine::Text *digit = nullptr, *nearEdge = nullptr;
  engine.scene().Build([&] {
    engine::GameObject* canvas = PixelCanvas(engine.scene());
    under = engine::UiFactory::CreateRoundedRect(canvas, "Under", Color::RGBA8(47, 107, 234), 8);
    Place(under->rectTransform(), 40, 40, 100, 60);
    digit = engine::UiFactory::CreateText(canvas, "Digit", "5", 20, Color::RGBA8(20, 30, 60));
    Place(digit->rectTransform(), 60, 50, 30, 30);
    nearEdge = engine::UiFactory::CreateText(canvas, "NearEdge", "7", 20, Color::RGBA8(20, 30, 60));
    Place(nearEdge->rectTransform(), 170, 140, 60, 30);
    cover = engine::UiFactory::CreateImage(canvas, "Cover", Color::RGBA8(240, 244, 250));
    Place(cover->rectTransform(), 0, 0, 240, 180);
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

// A screen under an opaque one: its cells and labels were never painted.
class ScreenUnderTest : public ::testing::Test {
 protected:
  ScreenUnderTest() {
    engine.scene().Build([&] {
      engine::GameObject* canvas = PixelCanvas(engine.scene());
      engine::GameObject* under = canvas->CreateChild("Under");
      engine::RectTransform::Of(under)->Stretch();
      engine::UiFactory::CreateImage(under, "Background", Color::RGBA8(250, 240, 230))
          ->rectTransform()
          ->Stretch();
      for (int i = 0; i < 30; ++i) {
        const float x = 10.f + 40 * (i % 6), y = 10.f + 40 * (i / 6);
        Place(engine::UiFactory::CreateImage(under, "Cell", Color::RGBA8(230, 230, 250))->rectTransform(), x,
              y, 30, 30);
        underLabel =
            engine::UiFactory::CreateText(under, "Label", std::to_string(i), 14, Color::RGBA8(20, 30, 60));
        Place(underLabel->rectTransform(), x, y, 30, 20);
      }
      engine::GameObject* screen = canvas->CreateChild("Top");
      engine::RectTransform::Of(screen)->Stretch();
      topGroup = screen->AddComponent<engine::CanvasGroup>();
      top = engine::UiFactory::CreateImage(screen, "Background", Color::RGBA8(240, 244, 250));
      top->rectTransform()->Stretch();
      clock = engine::UiFactory::CreateText(screen, "Clock", "00:07", 28, Color::RGBA8(20, 30, 60));
      Place(clock->rectTransform(), 40, 120, 120, 40);
      // A dialog about to fade in: shown transparent.
      dialog = canvas->CreateChild("Dialog");
      engine::RectTransform::Of(dialog)->Stretch();
      dialog->AddComponent<engine::CanvasGroup>()->SetAlpha(0);
      Place(engine::UiFactory::CreateRoundedRect(dialog, "Card", Color::RGBA8(255, 255, 255), 8)
                ->rectTransform(),
            20, 20, 200, 150);
      dialog->SetActive(false);
    });
    engine.Step();
  }

  engine::Display& display() { return engine.runtime().Service<engine::Display>(); }
  engine::UiSystem& ui() { return engine::UiSystem::Of(engine.runtime()); }
  // Steps a frame after the change and returns the objects its paint looked at; its pixels must be
  // a whole frame's.
  std::size_t Repaint(const std::function<void()>& change) {
    change();
    engine.Step();
    const std::size_t painted = ui().ObjectsPainted();
    std::vector<uint32_t> partial = host.renderer().ReadPixels();
    display().DrawFrame();
    EXPECT_EQ(partial, host.renderer().ReadPixels());
    engine.Step();
    return painted;
  }

  testing_support::TestEngine engine;
  engine::HeadlessHost host{engine.runtime(), engine::HeadlessOptions{.width = 240, .height = 240}};
  engine::Text *underLabel = nullptr, *clock = nullptr;
  engine::Image* top = nullptr;
  engine::CanvasGroup* topGroup = nullptr;
  engine::GameObject* dialog = nullptr;
};

// The screen under is looked at in one frame and then left out of the frames after it, until
// something in it changes or the screen over it stops hiding it.
TEST_F(ScreenUnderTest, ItIsLeftOutUntilItChangesOrShows) {
  const std::size_t all = ui().ObjectsPainted();
  // Each frame repaints the whole drawable: nothing in the screen under is too far to reach.
  auto recolour = [&](
                      Color c, const std::function<void()>& also = [] {}) {
    return Repaint([&] {
      top->SetColor(c);
      also();
    });
  };
  const Color paper = Color::RGBA8(240, 244, 250), grey = Color::RGBA8(230, 230, 230);
  const std::size_t leftOut = recolour(grey);
  EXPECT_LT(leftOut, all / 2) << "the screen under is left out";
  EXPECT_EQ(recolour(paper), leftOut);
  EXPECT_EQ(recolour(grey, [&] { underLabel->SetText("changed"); }), leftOut + 2)
      << "what changes under is looked at: the label and its screen";
  EXPECT_EQ(recolour(paper), leftOut);
  // The screen over it turns translucent: what was left out shows, in that very frame.
  EXPECT_EQ(recolour(Color{0.9f, 0.9f, 0.9f, 0.5f}), all);
  EXPECT_EQ(recolour(Color{0.9f, 0.9f, 0.9f, 0.6f}), all);
  recolour(paper);
  EXPECT_EQ(recolour(grey), leftOut);
  EXPECT_EQ(Repaint([&] { topGroup->SetAlpha(0.5f); }), all);
}

// After a layout pass (a dialog shown transparent, about to fade in) a frame that repaints a part
// does not paint what was never painted outside it, which would leave it bounds the frame cannot
// repaint and ask for a whole frame after it.
TEST_F(ScreenUnderTest, APartAfterALayoutPassAsksForNoWholeFrame) {
  const long long passes = ui().LayoutPasses(), frames = display().FramesDrawn();
  dialog->SetActive(true);
  clock->SetText("00:08");
  engine.Step();
  EXPECT_EQ(ui().LayoutPasses(), passes + 1);
  EXPECT_EQ(display().FramesDrawn(), frames + 1);
  std::vector<uint32_t> partial = host.renderer().ReadPixels();
  engine.Step();
  EXPECT_EQ(display().FramesDrawn(), frames + 1) << "nothing is left to draw";
  display().DrawFrame();
  EXPECT_EQ(partial, host.renderer().ReadPixels());
}
