// What the canvas paints: hierarchy order, canvas order, alpha through canvas groups, shapes and fills,
// and best-fit text sizes.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_mask_2d.h"
#include "engine/ui/text.h"
#include "engine/ui/tweens.h"
#include "ui_fixture.h"

namespace ui_test {
namespace {

using Kind = DrawCall::Kind;

class PaintTest : public UiTest {
 protected:
  // Paints a frame and returns its calls.
  const std::vector<DrawCall>& Paint() {
    display().DrawFrame();
    return renderer.calls;
  }
};

TEST_F(PaintTest, GraphicsPaintInHierarchyOrderAndCanvasesBySortingOrder) {
  engine::Image* a = ImageBox("A", 0, 0, 10, 10);
  ImageBox("A1", 0, 0, 5, 5, a->gameObject())->SetColor({1, 0, 0, 1});
  ImageBox("B", 20, 0, 10, 10)->SetColor({0, 1, 0, 1});
  engine::GameObject* top = nullptr;
  engine.scene().Build([&] {
    top = engine.scene().CreateObject("Top");
    engine::RectTransform::Of(top);
    top->AddComponent<engine::Canvas>()->SetSortingOrder(5);
  });
  ImageBox("T", 40, 0, 10, 10, top)->SetColor({0, 0, 1, 1});
  // Created first, painted last: its sorting order is higher.
  engine::GameObject* under = nullptr;
  engine.scene().Build([&] {
    under = engine.scene().CreateObject("Under");
    engine::RectTransform::Of(under);
    under->AddComponent<engine::Canvas>()->SetSortingOrder(-5);
  });
  ImageBox("U", 60, 0, 10, 10, under);

  const auto& calls = Paint();
  ASSERT_EQ(calls.size(), 5u);
  EXPECT_EQ(calls[0].rect.x, 60);  // Under
  EXPECT_EQ(calls[1].rect.w, 10);  // A
  EXPECT_EQ(calls[2].rect.w, 5);   // A1 after its parent
  EXPECT_EQ(calls[3].rect.x, 20);  // B
  EXPECT_EQ(calls[4].rect.x, 40);  // Top
}

TEST_F(PaintTest, CanvasGroupAlphaMultipliesDownTheTreeAndHidesAtZero) {
  engine::Image* panel = ImageBox("Panel", 0, 0, 100, 100);
  panel->SetColor({1, 1, 1, 0.5f});
  engine::Image* child = ImageBox("Child", 0, 0, 10, 10, panel->gameObject());
  auto* outer = panel->gameObject()->AddComponent<engine::CanvasGroup>();
  auto* inner = child->gameObject()->AddComponent<engine::CanvasGroup>();
  outer->SetAlpha(0.5f);
  inner->SetAlpha(0.5f);
  auto calls = Paint();
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_FLOAT_EQ(calls[0].color.a, 0.25f);  // its own 0.5 x the group's 0.5
  EXPECT_FLOAT_EQ(calls[1].color.a, 0.25f);
  EXPECT_FLOAT_EQ(child->EffectiveAlpha(), 0.25f);

  inner->SetIgnoreParentGroups(true);
  EXPECT_FLOAT_EQ(Paint()[1].color.a, 0.5f);
  outer->SetAlpha(0);
  ASSERT_EQ(Paint().size(), 1u) << "only the group that ignores its parents still shows";
  EXPECT_FLOAT_EQ(Paint()[0].color.a, 0.5f);
  inner->SetIgnoreParentGroups(false);
  EXPECT_TRUE(Paint().empty()) << "nothing under a transparent group paints";
  outer->SetAlpha(1);
  child->gameObject()->SetActive(false);
  EXPECT_EQ(Paint().size(), 1u);
}

TEST_F(PaintTest, ShapesAndFillsReachTheRenderer) {
  engine::Image* ring = ImageBox("Ring", 0, 0, 100, 50);
  ring->SetRing(8);
  ring->SetType(engine::Image::Type::Filled);
  ring->SetFillAmount(0.65f);
  engine::Image* bar = ImageBox("Bar", 0, 100, 200, 20);
  bar->SetRoundedRect(10);
  bar->SetType(engine::Image::Type::Filled);
  bar->SetFillMethod(engine::Image::FillMethod::Horizontal);
  bar->SetFillAmount(0.25f);
  engine::Image* outline = ImageBox("Outline", 0, 200, 50, 50);
  outline->SetRoundedRect(10);
  outline->SetOutlineThickness(4);
  engine::Image* empty = ImageBox("Empty", 0, 300, 50, 50);
  empty->SetType(engine::Image::Type::Filled);
  empty->SetFillAmount(0);

  const auto& calls = Paint();
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_EQ(calls[0].kind, Kind::FillCircle);
  ExpectRect(calls[0].rect, {25, 0, 50, 50});  // the circle fits the shorter side, centred
  EXPECT_FLOAT_EQ(calls[0].fill, 0.65f);
  EXPECT_EQ(calls[1].kind, Kind::FillRoundedRect);
  ExpectRect(calls[1].clip, {0, 100, 50, 20});  // a quarter from the left
  EXPECT_EQ(calls[2].kind, Kind::StrokeRoundedRect);
}

TEST_F(PaintTest, WhatALaterOpaqueRectangleHidesIsNotPaintedAgain) {
  ImageBox("Under", 10, 10, 50, 50)->SetColor({1, 0, 0, 1});
  engine::Image* cover = ImageBox("Cover", 0, 0, 500, 500);
  ImageBox("Beside", 600, 0, 50, 50);
  auto colours = [&] {
    std::vector<std::string> painted;
    for (const DrawCall& c : Paint()) painted.push_back(c.color == engine::Color{1, 0, 0, 1} ? "red" : "other");
    return painted;
  };
  EXPECT_EQ(colours(), (std::vector<std::string>{"other", "other"})) << "hidden already before its first paint";
  EXPECT_EQ(colours(), (std::vector<std::string>{"other", "other"}));
  cover->SetColor({1, 1, 1, 0.5f});
  EXPECT_EQ(colours(), (std::vector<std::string>{"red", "other", "other"})) << "a translucent cover hides nothing";
  cover->SetColor({1, 1, 1, 1});
  cover->SetRoundedRect(20);
  EXPECT_EQ(colours(), (std::vector<std::string>{"red", "other", "other"})) << "rounded corners show what is under";
}

TEST_F(PaintTest, WhatLaterOpaqueRectanglesLeaveShowingIsPaintedUnderItsOwnClips) {
  struct Case {
    const char* what;
    std::vector<engine::Rect> covers;
    std::vector<engine::Rect> clips;  // of the second paint of what is under; none: painted whole
  };
  const engine::Rect whole{0, 0, renderer.size.x, renderer.size.y};
  const Case cases[] = {
      {"a band across the bottom", {{0, 300, 1000, 800}}, {{0, 0, 1000, 300}}},
      {"a band across the top, wider", {{-10, -10, 1100, 610}}, {{0, 600, 1000, 400}}},
      {"a band down the right", {{700, 0, 300, 1000}}, {{0, 0, 700, 1000}}},
      {"a band across the middle", {{0, 300, 1000, 400}}, {{0, 0, 1000, 300}, {0, 700, 1000, 300}}},
      {"two cards with a gap", {{0, 0, 490, 1000}, {510, 0, 490, 1000}}, {{490, 0, 20, 1000}}},
      {"a frame around a hole", {{0, 0, 1000, 100}, {0, 900, 1000, 100}, {0, 100, 100, 800}, {900, 100, 100, 800}},
       {{100, 100, 800, 800}}},
      {"cards that hide it all", {{0, 0, 1000, 500}, {0, 500, 1000, 500}}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine::Image* under = ImageBox("Under", 0, 0, 1000, 1000);
    under->SetColor({1, 0, 0, 1});
    std::vector<engine::Image*> covers;
    for (const engine::Rect& r : c.covers) covers.push_back(ImageBox("Cover", r.x, r.y, r.w, r.h));
    auto underClips = [&] {
      std::vector<engine::Rect> clips;
      for (const DrawCall& call : Paint()) {
        if (call.color == engine::Color{1, 0, 0, 1}) clips.push_back(call.clip);
      }
      return clips;
    };
    // A picture stays inside its rectangle: its first paint is cut up as well as any later one.
    for (const char* paint : {"first", "second"}) {
      SCOPED_TRACE(paint);
      auto clips = underClips();
      ASSERT_EQ(clips.size(), c.clips.size());
      for (std::size_t i = 0; i < clips.size(); ++i) ExpectRect(clips[i], c.clips[i]);
    }
    for (engine::Image* cover : covers) cover->SetColor({1, 1, 1, 0.9f});
    auto clips = underClips();
    ASSERT_EQ(clips.size(), 1u) << "translucent covers hide nothing";
    ExpectRect(clips[0], whole);
    engine.scene().Destroy(under->gameObject());
    for (engine::Image* cover : covers) engine.scene().Destroy(cover->gameObject());
    engine.Step();
  }
}

// A fading dialog: its dim and its card are folded into what is under them, and the card's paint then
// leaves out the band between its corners, whose colour the draws under it took.
TEST_F(PaintTest, AFadingDialogsDimAndCardAreFoldedIntoWhatIsUnderThem) {
  renderer.foldsShades = true;
  ImageBox("Under", 10, 10, 50, 50)->SetColor({1, 0, 0, 1});
  engine::GameObject* view = Box("View", 0, 0, 1000, 2000)->gameObject();
  auto* group = view->AddComponent<engine::CanvasGroup>();
  engine::Image* dim = ImageBox("Dim", 0, 0, 1000, 2000, view);
  engine::Image* card = ImageBox("Card", 100, 100, 800, 800, view);
  card->SetRoundedRect(36);
  auto kinds = [&] {
    std::vector<Kind> painted;
    for (const DrawCall& c : Paint()) painted.push_back(c.kind);
    return painted;
  };
  // A fade so slow that the view stays at 0.4.
  auto fade = [&] {
    engine::Tweens::Kill(group);
    group->SetAlpha(0.4f);
    engine::Tweens::Fade(group, 0.4f, 1e6);
  };
  dim->SetColor({0, 0, 0, 0.5f});
  fade();
  const std::vector<Kind> folded{Kind::FillRect, Kind::Shade, Kind::Cover, Kind::FillRoundedRect,
                                 Kind::FillRoundedRect};
  EXPECT_EQ(kinds(), folded);
  const auto& calls = renderer.calls;
  ExpectRect(calls[1].rect, {0, 0, 1000, 2000});
  EXPECT_FLOAT_EQ(calls[1].color.a, 0.2f) << "the dim's alpha times the fading view's";
  ExpectRect(calls[2].rect, {100, 137, 800, 726});  // between the corners, a pixel in
  EXPECT_FLOAT_EQ(calls[2].color.a, 0.4f);
  ExpectRect(calls[3].clip, {100, 100, 800, 37});
  ExpectRect(calls[4].clip, {100, 863, 800, 37});
  EXPECT_EQ(kinds(), folded) << "and again in the next whole frame";

  const std::vector<Kind> plain{Kind::FillRect, Kind::FillRect, Kind::FillRoundedRect};
  // A dim the renderer cannot take as such is a translucent fill of the fading view like the card.
  const std::vector<Kind> dimCovered{Kind::FillRect, Kind::Cover, Kind::Cover, Kind::FillRoundedRect,
                                     Kind::FillRoundedRect};
  struct Case {
    const char* what;
    std::function<void()> change;
    std::vector<Kind> expected;
  } cases[] = {
      {"a backend that cannot fold", [&] { renderer.foldsShades = false; }, plain},
      {"a grey dim",
       [&] {
         dim->SetColor({0.1f, 0.1f, 0.1f, 0.5f});
       },
       dimCovered},
      {"a dim short of the bottom edge",
       [&] {
         dim->rectTransform()->SetSizeDelta({1000, 1990});
       },
       // Its paint is left the pixel snapped out around its rectangle.
       {Kind::FillRect, Kind::Cover, Kind::FillRect, Kind::Cover, Kind::FillRoundedRect,
        Kind::FillRoundedRect}},
      {"a translucent card in a view shown whole",
       [&] {
         engine::Tweens::Kill(group);
         group->SetAlpha(1);
         card->SetColor({1, 1, 1, 0.5f});
       },
       {Kind::FillRect, Kind::Shade, Kind::FillRoundedRect}},
      {"a view at 0.4 that no tween fades",
       [&] { engine::Tweens::Kill(group); },
       {Kind::FillRect, Kind::Shade, Kind::FillRoundedRect}},
      {"an opaque dim in a view shown whole",
       [&] {
         engine::Tweens::Kill(group);
         group->SetAlpha(1);
         dim->SetColor({0, 0, 0, 1});
       },
       // The dim hides what is under it, and the card's band hides the dim: it is painted around it.
       {Kind::FillRect, Kind::FillRect, Kind::FillRect, Kind::FillRect, Kind::FillRoundedRect}},
      {"a card too small to be worth it",
       [&] {
         card->rectTransform()->SetSizeDelta({150, 150});
       },
       {Kind::FillRect, Kind::Shade, Kind::FillRoundedRect}},
      {"under a mask", [&] { view->AddComponent<engine::RectMask2D>(); }, plain},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    renderer.foldsShades = true;
    dim->SetColor({0, 0, 0, 0.5f});
    dim->rectTransform()->SetSizeDelta({1000, 2000});
    card->SetColor({1, 1, 1, 1});
    card->rectTransform()->SetSizeDelta({800, 800});
    fade();
    c.change();
    EXPECT_EQ(kinds(), c.expected);
  }

  // A button on the card is folded too, after it: the draws under both take the card's colour, then
  // the button's, and the button paints nothing of its own.
  view->GetComponent<engine::RectMask2D>()->SetEnabled(false);  // the last case's
  fade();
  ImageBox("Button", 200, 300, 600, 100, view)->SetColor({0.9f, 0.9f, 0.9f, 1});
  EXPECT_EQ(kinds(), (std::vector<Kind>{Kind::FillRect, Kind::Shade, Kind::Cover, Kind::FillRoundedRect,
                                        Kind::FillRoundedRect, Kind::Cover}));
  ExpectRect(calls[2].rect, {100, 137, 800, 726});
  ExpectRect(calls[5].rect, {200, 300, 600, 100});
  EXPECT_FLOAT_EQ(calls[5].color.a, 0.4f);
}

TEST_F(PaintTest, ARoundedCardFoldsTheBandBetweenItsCornersThatHoldsMore) {
  renderer.foldsShades = true;
  engine::GameObject* view = Box("View", 0, 0, 1000, 2000)->gameObject();
  auto* group = view->AddComponent<engine::CanvasGroup>();
  group->SetAlpha(0.4f);
  engine::Tweens::Fade(group, 0.4f, 1e6);
  // Wide, the band spans its height whole and leaves the short strips at its sides; tall, its width.
  struct Case {
    const char* what;
    engine::Rect card, band, firstStrip, secondStrip;
  } cases[] = {
      {"wide", {100, 100, 800, 300}, {137, 100, 726, 300}, {100, 100, 37, 300}, {863, 100, 37, 300}},
      {"tall", {100, 100, 300, 800}, {100, 137, 300, 726}, {100, 100, 300, 37}, {100, 863, 300, 37}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine::Image* card = ImageBox(c.what, c.card.x, c.card.y, c.card.w, c.card.h, view);
    card->SetRoundedRect(36);
    const std::vector<DrawCall> calls = Paint();
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].kind, Kind::Cover);
    ExpectRect(calls[0].rect, c.band);
    ExpectRect(calls[1].clip, c.firstStrip);
    ExpectRect(calls[2].clip, c.secondStrip);
    card->gameObject()->SetActive(false);
  }
}

TEST_F(PaintTest, BestFitPicksTheLargestWholeSizeThatFits) {
  // The fake font: a character is half the size wide, a line 1.2 sizes high.
  struct Case {
    std::string text;
    bool wrap;
    float expected;
  };
  const Case cases[] = {
      {"0123456789", false, 40},           // 10 x 20 = 200 wide at 40
      {std::string(20, 'x'), false, 20},   // the width limits
      {std::string(200, 'x'), false, 10},  // nothing fits: the minimum
      {std::string(40, 'x'), true, 20},    // two lines of 20 at 20; at 21 it takes three lines
  };
  engine::Text* text = Box("Label", 0, 0, 200, 50)->gameObject()->AddComponent<engine::Text>();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.size());
    text->SetText(c.text);
    text->SetWrap(c.wrap);
    text->SetBestFit(true, 10, 40);
    const DrawCall* call = nullptr;
    for (auto& d : Paint()) call = d.kind == Kind::Text ? &d : call;
    ASSERT_NE(call, nullptr);
    EXPECT_EQ(call->size, c.expected);
    EXPECT_EQ(text->ResolvedFontSize(), c.expected);
  }
}

// The first frame of a view's fade in paints nothing of it; its texts are laid out and rendered after
// that frame, so that the first frame that shows them has that work done.
TEST_F(PaintTest, AViewAboutToFadeInHasItsTextsPreparedBetweenFrames) {
  auto text = [&](const std::string& name, const std::string& content, engine::GameObject* parent) {
    auto* t = Box(name, 0, 0, 200, 50, parent)->gameObject()->AddComponent<engine::Text>();
    t->SetText(content);
    t->SetWrap(false);
    t->SetBestFit(true, 10, 40);
    return t;
  };
  engine::RectTransform* view = Box("View", 0, 0, 1000, 1000);
  auto* group = view->gameObject()->AddComponent<engine::CanvasGroup>();
  group->SetAlpha(0);
  text("Title", std::string(20, 'x'), view->gameObject());
  text("Off", "inactive", view->gameObject())->gameObject()->SetActive(false);
  engine::RectTransform* idle = Box("Idle", 0, 0, 1000, 1000);
  idle->gameObject()->AddComponent<engine::CanvasGroup>()->SetAlpha(0);
  text("Never", "a hidden view nobody shows", idle->gameObject());
  Step();
  runtime().RunIdle();
  EXPECT_TRUE(renderer.prepared.empty()) << "hidden views are left alone until one starts to show";

  engine::Tweens::Fade(group, 1, 1000);  // so slow that its first frames show nothing
  Step();
  runtime().RunIdle();
  ASSERT_EQ(renderer.prepared.size(), 1u);
  EXPECT_EQ(renderer.prepared[0].text, std::string(20, 'x'));
  EXPECT_EQ(renderer.prepared[0].size, 20) << "at the best fit it will be drawn at";
  if (const DrawCall* faint = renderer.FindText(std::string(20, 'x'))) {
    EXPECT_LT(faint->color.a, 0.5f / 255) << "nothing of it shows yet";
  }
  runtime().RequestRedraw();
  Step();
  runtime().RunIdle();
  EXPECT_EQ(renderer.prepared.size(), 1u) << "once while it stays hidden";

  engine::Tweens::Kill(group);
  group->SetAlpha(1);
  int measuresBefore = renderer.measures;
  Step();
  const DrawCall* drawn = renderer.FindText(std::string(20, 'x'));
  ASSERT_NE(drawn, nullptr);
  EXPECT_EQ(drawn->size, 20);
  EXPECT_EQ(drawn->rect, renderer.prepared[0].rect);
  EXPECT_EQ(renderer.measures, measuresBefore) << "its best fit was found ahead";
}

TEST_F(PaintTest, BestFitFindsTheLargestFittingSizeOfAFontThatDoesNotScaleEvenly) {
  // Hinting-like steps: widths jump at some sizes, so a guess from one measurement can be off.
  renderer.charWidthAt = [](float size) { return std::round(size * 0.47f) + (size > 24 ? 2.f : 0.f); };
  engine::Text* text = Box("Label", 0, 0, 230, 60)->gameObject()->AddComponent<engine::Text>();
  auto fits = [&](const std::string& s, bool wrap, int size) {
    engine::TextStyle style;
    style.size = static_cast<float>(size);
    engine::Vector2 m = renderer.MeasureText(s, style, wrap ? 230.f : std::numeric_limits<float>::infinity());
    return m.x <= 230.5f && m.y <= 60.5f;
  };
  for (bool wrap : {false, true}) {
    for (int length : {1, 5, 9, 10, 11, 14, 17, 23, 31, 60, 400}) {
      const std::string s(static_cast<std::size_t>(length), 'x');
      int expected = 12;
      for (int size = 40; size >= 12; --size) {
        if (fits(s, wrap, size)) {
          expected = size;
          break;
        }
      }
      text->SetText(s);
      text->SetWrap(wrap);
      text->SetBestFit(true, 12, 40);
      renderer.measures = 0;
      Paint();
      EXPECT_EQ(text->ResolvedFontSize(), expected) << length << (wrap ? " wrapped" : "");
      EXPECT_LE(renderer.measures, 7) << length << (wrap ? " wrapped" : "");
    }
  }
}

}  // namespace
}  // namespace ui_test
