// Rectangles from anchors, pivot and scale; the canvas scaler; layout groups; when the layout runs.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "engine/ui/content_size_fitter.h"
#include "engine/ui/grid_layout_group.h"
#include "engine/ui/horizontal_layout_group.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/text.h"
#include "engine/ui/vertical_layout_group.h"
#include "ui_fixture.h"

namespace ui_test {
namespace {

using engine::Rect;
using engine::RectTransform;
using engine::Vector2;

// Builds small trees of rectangles on the fixture's canvas, runs the layout and compares the
// resulting screen rectangles with numbers worked out by hand. Tests that need only geometry call
// UpdateLayout, while those about when work happens use Step, which also paints if something
// changed. The latter read the layout pass and frame counters first and check how far a change
// moves them, so pending work has to be stepped through before the first reading.
class LayoutTest : public UiTest {};

// Counts the layout passes that reach its object.
class CountingController final : public engine::Component, public engine::ILayoutController {
 public:
  // Only the horizontal half counts, so a pass that runs both halves adds one.
  void SetLayoutHorizontal() override { ++passes; }
  void SetLayoutVertical() override {}
  int passes = 0;
};

struct PlacementCase {
  const char* name;
  Vector2 anchorMin, anchorMax, pivot, position, sizeDelta;
  Rect expected;  // in the 400 x 200 parent at (100, 50)
};

TEST_F(LayoutTest, AnchorsPivotAndPositionPlaceTheRectangleWithYDown) {
  // The size is the anchors' span of the parent plus sizeDelta, and the pivot lies at the anchor
  // plus the position. For the bottom-right case the pivot is at (500 - 5, 250 - 5) = (495, 245),
  // and taking off the full 60 x 20 gives (435, 225). For the right half the span is 0.5 * 400 =
  // 200 wide and the whole 200 high.
  const PlacementCase cases[] = {
      {"centred fixed size",
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {0, 0},
       {100, 40},
       {250, 130, 100, 40}},
      {"top-left corner, moved down-right", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {50, 30}, {110, 70, 50, 30}},
      {"bottom-right corner, pivot bottom-right",
       {1, 1},
       {1, 1},
       {1, 1},
       {-5, -5},
       {60, 20},
       {435, 225, 60, 20}},
      {"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -10}, {110, 55, 380, 190}},
      {"top strip, pivot at top", {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 30}, {100, 50, 400, 30}},
      {"right half, offset by pivot", {0.5f, 0}, {1, 1}, {0, 0.5f}, {0, 0}, {0, 0}, {300, 50, 200, 200}},
  };
  RectTransform* parent = Box("Parent", 100, 50, 400, 200);
  RectTransform* child = Box("Child", 0, 0, 1, 1, parent->gameObject());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // One child serves all cases, so each sets all four properties and nothing carries over from
    // the case before.
    child->SetAnchors(c.anchorMin, c.anchorMax);
    child->SetPivot(c.pivot);
    child->SetAnchoredPosition(c.position);
    child->SetSizeDelta(c.sizeDelta);
    ui().UpdateLayout();
    ExpectRect(child->ScreenRect(), c.expected);
  }
}

TEST_F(LayoutTest, OffsetsAndStretchKeepTheirMarginsWhenTheScreenIsResized) {
  Resize(1000, 2000);
  RectTransform* panel = RectTransform::Of(canvasObject->CreateChild("Panel"));
  // The margins are left, top, right, bottom: 1000 - 10 - 30 = 960 wide and 2000 - 20 - 40 = 1940
  // high. offsetMax is measured from the far corner, so inward margins come out negative.
  panel->Stretch(10, 20, 30, 40);
  ui().UpdateLayout();
  ExpectRect(panel->ScreenRect(), {10, 20, 960, 1940});
  EXPECT_EQ(panel->offsetMin(), (Vector2{10, 20}));
  EXPECT_EQ(panel->offsetMax(), (Vector2{-30, -40}));

  Resize(1600, 900);
  Step();
  // The same margins on the new screen: 1600 - 40 = 1560 and 900 - 60 = 840.
  ExpectRect(panel->ScreenRect(), {10, 20, 1560, 840});
}

TEST_F(LayoutTest, LocalScaleScalesAroundThePivotAndReachesTheChildren) {
  RectTransform* parent = Box("Parent", 100, 100, 200, 100);
  parent->SetPivot({0.5f, 0.5f});
  parent->SetAnchoredPosition({200, 150});  // pivot at (200, 150)
  parent->SetLocalScale({2, 2, 1});
  RectTransform* child = Box("Child", 10, 10, 20, 20, parent->gameObject());
  ui().UpdateLayout();
  // 200 x 100 doubled around (200, 150) reaches from (0, 50). The child's offset of 10 doubles as
  // well, which puts it at (0 + 20, 50 + 20) with its 20 x 20 shown as 40 x 40.
  ExpectRect(parent->ScreenRect(), {0, 50, 400, 200});
  ExpectRect(child->ScreenRect(), {20, 70, 40, 40});
  EXPECT_EQ(child->LossyScale(), (Vector2{2, 2}));

  Vector2 local;
  // The point lies (20, 20) screen pixels from the child's corner; divided by the scale of 2 that
  // is 10 local units.
  ASSERT_TRUE(child->ScreenPointToLocalPoint({40, 90}, &local));
  EXPECT_NEAR(local.x, 10, 1e-4);  // pivot top-left: the point is half way across
  EXPECT_NEAR(local.y, 10, 1e-4);
}

struct ScalerCase {
  Vector2 screen;
  float match;
  float factor;
};

TEST_F(LayoutTest, CanvasScalerBlendsWidthAndHeightRatiosInLogSpace) {
  // The reference is 1080 x 1920, and the factor is the width ratio to the power (1 - match) times
  // the height ratio to the power match. At 1920 x 1080 and match 0.5 the ratios 1.7778 and 0.5625
  // cancel to 1, where a plain average would give about 1.17. At 540 x 1920 the result is the
  // square root of 0.5.
  const ScalerCase cases[] = {
      {{1080, 1920}, 0, 1},       {{1080, 1920}, 1, 1},         {{2160, 3840}, 0.3f, 2},
      {{1920, 1080}, 0, 1.7778f}, {{1920, 1080}, 1, 0.5625f},   {{1920, 1080}, 0.5f, 1},
      {{1080, 2340}, 0, 1},       {{540, 1920}, 0.5f, 0.7071f},
  };
  scaler->SetUiScaleMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.screen.x << "x" << c.screen.y << " match " << c.match);
    scaler->SetMatchWidthOrHeight(c.match);
    EXPECT_NEAR(scaler->ScaleFactorFor(c.screen), c.factor, 1e-3);
  }
  // The canvas's rectangle is the screen in units.
  scaler->SetMatchWidthOrHeight(1);
  // Matching the height gives a factor of 1080 / 1920 = 0.5625, so the canvas is always 1920 units
  // high here and about 3413 wide.
  Resize(1920, 1080);
  ui().UpdateLayout();
  EXPECT_NEAR(canvas->rectTransform()->size().x, 1920 / 0.5625f, 0.01);
  EXPECT_NEAR(canvas->rectTransform()->size().y, 1920, 0.01);
}

TEST_F(LayoutTest, GridFillsRowsByConstraintCountThenOneColumn) {
  RectTransform* gridRect = Box("Grid", 0, 0, 1000, 10);
  auto* grid = gridRect->gameObject()->AddComponent<engine::GridLayoutGroup>();
  grid->SetCellSize({100, 50});
  grid->SetSpacing({10, 20});
  // The order is left, right, top, bottom, which puts the first cell at (5, 7).
  grid->SetPadding({5, 0, 7, 0});
  grid->SetConstraint(engine::GridLayoutGroup::Constraint::FixedColumnCount);
  grid->SetConstraintCount(3);
  gridRect->gameObject()->AddComponent<engine::ContentSizeFitter>()->SetVerticalFit(
      engine::ContentSizeFitter::FitMode::PreferredSize);
  std::vector<RectTransform*> cells;
  for (int i = 0; i < 5; ++i)
    cells.push_back(Box("Cell" + std::to_string(i), 0, 0, 1, 1, gridRect->gameObject()));
  // An inactive child takes no cell.
  Box("Hidden", 0, 0, 1, 1, gridRect->gameObject())->gameObject()->SetActive(false);

  ui().UpdateLayout();
  // Columns are 100 + 10 = 110 apart and rows 50 + 20 = 70 apart; the fourth cell wraps to the
  // second row.
  const Vector2 threeColumns[] = {{5, 7}, {115, 7}, {225, 7}, {5, 77}, {115, 77}};
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    ExpectRect(cells[i]->ScreenRect(), {threeColumns[i].x, threeColumns[i].y, 100, 50});
  }
  // Five cells in three columns make two rows, with one gap between them and none after the last.
  // The fitter replaces the height of 10 the box was made with.
  EXPECT_NEAR(gridRect->size().y, 7 + 50 + 20 + 50, 0.01);

  // Changing the count on a grid already laid out has to move the cells and refit the height.
  grid->SetConstraintCount(1);
  ui().UpdateLayout();
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    ExpectRect(cells[i]->ScreenRect(), {5, 7 + 70.f * i, 100, 50});
  }
  EXPECT_NEAR(gridRect->size().y, 7 + 5 * 50 + 4 * 20, 0.01);
}

TEST_F(LayoutTest, GridAlignsItsBlockAndStartsFromTheChosenCorner) {
  RectTransform* gridRect = Box("Grid", 0, 0, 400, 300);
  auto* grid = gridRect->gameObject()->AddComponent<engine::GridLayoutGroup>();
  grid->SetCellSize({100, 100});
  grid->SetConstraint(engine::GridLayoutGroup::Constraint::FixedColumnCount);
  grid->SetConstraintCount(2);
  grid->SetChildAlignment(engine::TextAnchor::MiddleCenter);
  grid->SetStartCorner(engine::GridLayoutGroup::Corner::UpperRight);
  std::vector<RectTransform*> cells;
  for (int i = 0; i < 3; ++i)
    cells.push_back(Box("Cell" + std::to_string(i), 0, 0, 1, 1, gridRect->gameObject()));
  ui().UpdateLayout();
  // A 200 x 200 block centred in 400 x 300; the first cell at the right.
  ExpectRect(cells[0]->ScreenRect(), {200, 50, 100, 100});
  // Cells run leftwards from the right edge of the block, and the third starts the next row at the
  // right again. The block's corner is at ((400 - 200) / 2, (300 - 200) / 2) = (100, 50); the
  // half-empty last row is not centred on its own.
  ExpectRect(cells[1]->ScreenRect(), {100, 50, 100, 100});
  ExpectRect(cells[2]->ScreenRect(), {200, 150, 100, 100});
}

TEST_F(LayoutTest, HorizontalGroupSharesSpareWidthByFlexibleSizeAndAlignsOnTheOtherAxis) {
  RectTransform* rowRect = Box("Row", 0, 0, 620, 100);
  auto* row = rowRect->gameObject()->AddComponent<engine::HorizontalLayoutGroup>();
  row->SetPadding({10, 10, 0, 0});
  row->SetSpacing(20);
  // With both expansions off, only the flexible sizes share the spare width, so Fixed keeps its
  // 100, and each child keeps its preferred height.
  row->SetChildForceExpandWidth(false);
  row->SetChildForceExpandHeight(false);
  row->SetChildAlignment(engine::TextAnchor::MiddleLeft);
  auto element = [&](const char* name, float preferredWidth, float flexible, float preferredHeight) {
    RectTransform* rt = Box(name, 0, 0, 1, 1, rowRect->gameObject());
    auto* e = rt->gameObject()->AddComponent<engine::LayoutElement>();
    e->SetPreferredWidth(preferredWidth);
    e->SetFlexibleWidth(flexible);
    e->SetPreferredHeight(preferredHeight);
    return rt;
  };
  RectTransform* fixed = element("Fixed", 100, 0, 40);
  RectTransform* one = element("One", 100, 1, 100);
  RectTransform* two = element("Two", 100, 2, 60);
  RectTransform* ignored = element("Ignored", 500, 5, 500);
  // Its 500 preferred and 5 flexible would change every share if they counted; it must also keep
  // the box it was made with.
  ignored->gameObject()->GetComponent<engine::LayoutElement>()->SetIgnoreLayout(true);
  ui().UpdateLayout();
  // 600 - 2 * 20 gaps = 560 for children: 300 preferred, 260 spare shared 1 : 2.
  ExpectRect(fixed->ScreenRect(), {10, 30, 100, 40});
  // One starts at 10 + 100 + 20 = 130 and gets a third of the spare 260. Two follows after another
  // gap and gets two thirds. Across the row, heights of 40 and 60 are centred in 100, giving y of
  // 30 and 20.
  ExpectRect(one->ScreenRect(), {130, 0, 100 + 260.f / 3, 100});
  ExpectRect(two->ScreenRect(), {130 + 100 + 260.f / 3 + 20, 20, 100 + 520.f / 3, 60});
  ExpectRect(ignored->ScreenRect(), {0, 0, 1, 1});
  // The preferred width is the sum without any flexible share, so it stays 360 though the row is
  // 620 wide.
  EXPECT_NEAR(row->preferredWidth(), 10 + 300 + 40 + 10, 0.01);
}

TEST_F(LayoutTest, VerticalGroupSizesWrappedTextToItsHeightAtTheGivenWidth) {
  RectTransform* columnRect = Box("Column", 0, 0, 200, 10);
  auto* column = columnRect->gameObject()->AddComponent<engine::VerticalLayoutGroup>();
  column->SetSpacing(10);
  column->SetChildForceExpandHeight(false);
  columnRect->gameObject()->AddComponent<engine::ContentSizeFitter>()->SetVerticalFit(
      engine::ContentSizeFitter::FitMode::PreferredSize);
  RectTransform* labelRect = Box("Label", 0, 0, 1, 1, columnRect->gameObject());
  auto* label = labelRect->gameObject()->AddComponent<engine::Text>();
  label->SetFontSize(20);                // 10 px per character: 20 per line of 200
  label->SetText(std::string(50, 'x'));  // 3 lines of 24 px
  RectTransform* tail = Box("Tail", 0, 0, 1, 30, columnRect->gameObject());
  tail->gameObject()->AddComponent<engine::LayoutElement>()->SetPreferredHeight(30);
  ui().UpdateLayout();
  // The label's height is known only once the column has given it its width, so widths have to be
  // settled before heights. 50 characters at 20 per line make 3 lines, 3 * 20 * 1.2 = 72; the tail
  // follows at 72 + 10 = 82, and the column ends at 82 + 30 = 112.
  ExpectRect(labelRect->ScreenRect(), {0, 0, 200, 72});
  ExpectRect(tail->ScreenRect(), {0, 82, 200, 30});
  EXPECT_NEAR(columnRect->size().y, 112, 0.01);
}

TEST_F(LayoutTest, LayoutAndDrawingRunOnlyWhenSomethingChanged) {
  RectTransform* box = ImageBox("Box", 0, 0, 10, 10)->rectTransform();
  // Uses up the layout and painting that the setup left pending, so the counters below start from
  // rest.
  Step();
  long long passes = ui().LayoutPasses();
  int frames = renderer.frames;
  for (int i = 0; i < 5; ++i) Step();
  EXPECT_EQ(ui().LayoutPasses(), passes);
  EXPECT_EQ(renderer.frames, frames);
  // An idle UI schedules nothing, so the runtime has no time at which it must wake.
  EXPECT_EQ(runtime().SecondsUntilDue(), std::numeric_limits<double>::infinity());

  box->SetAnchoredPosition({5, 5});
  // A move costs exactly one pass and one frame.
  Step();
  EXPECT_EQ(ui().LayoutPasses(), passes + 1);
  EXPECT_EQ(renderer.frames, frames + 1);

  // A colour change repaints without a layout.
  box->gameObject()->GetComponent<engine::Image>()->SetColor({1, 0, 0, 1});
  Step();
  EXPECT_EQ(ui().LayoutPasses(), passes + 1);
  EXPECT_EQ(renderer.frames, frames + 2);
  // Setting the same value again changes nothing.
  box->SetAnchoredPosition({5, 5});
  Step();
  EXPECT_EQ(renderer.frames, frames + 2);
}

TEST_F(LayoutTest, DeactivatingAChildOfAGroupMovesTheOthersUp) {
  RectTransform* columnRect = Box("Column", 0, 0, 100, 300);
  auto* column = columnRect->gameObject()->AddComponent<engine::VerticalLayoutGroup>();
  // Without expansion the children keep their 50 and stack from the top, so B starts at 50 rather
  // than further down the 300 high column.
  column->SetChildForceExpandHeight(false);
  RectTransform* a = Box("A", 0, 0, 1, 1, columnRect->gameObject());
  RectTransform* b = Box("B", 0, 0, 1, 1, columnRect->gameObject());
  for (auto* r : {a, b}) r->gameObject()->AddComponent<engine::LayoutElement>()->SetPreferredHeight(50);
  ui().UpdateLayout();
  EXPECT_NEAR(b->ScreenRect().y, 50, 0.01);
  a->gameObject()->SetActive(false);
  Step();
  EXPECT_NEAR(b->ScreenRect().y, 0, 0.01);
}

// A cell's notes hidden as a digit is entered: what no group arranges goes without a layout pass, and is
// laid out again when it comes back, with what changed meanwhile.
TEST_F(LayoutTest, HidingWhatNoGroupArrangesRunsNoLayoutPassAndShowingItLaysItOut) {
  // A plain rectangle with no group or fitter, so nothing above the notes depends on their size or
  // on whether they show.
  RectTransform* cell = Box("Cell", 0, 0, 90, 90);
  RectTransform* notes = Box("Notes", 0, 0, 90, 90, cell->gameObject());
  auto* grid = notes->gameObject()->AddComponent<engine::GridLayoutGroup>();
  grid->SetCellSize({30, 30});
  grid->SetConstraint(engine::GridLayoutGroup::Constraint::FixedColumnCount);
  grid->SetConstraintCount(3);
  std::vector<RectTransform*> note;
  for (int i = 0; i < 9; ++i)
    note.push_back(ImageBox("Note", 0, 0, 1, 1, notes->gameObject())->rectTransform());
  Step();
  // Index 4 is the middle of three columns and three rows, so its x equals one cell width: 30
  // here, 20 after the change below.
  ASSERT_NEAR(note[4]->ScreenRect().x, 30, 0.01);
  long long passes = ui().LayoutPasses();
  int frames = renderer.frames;

  notes->gameObject()->SetActive(false);
  Step();
  EXPECT_EQ(ui().LayoutPasses(), passes) << "nothing arranges the notes";
  EXPECT_EQ(renderer.frames, frames + 1) << "but they are painted away";

  grid->SetCellSize({20, 20});  // changed while hidden
  Step();
  // The step before this ran with the notes hidden; the new cell size must survive it and take
  // effect now.
  notes->gameObject()->SetActive(true);
  Step();
  // Only a lower bound, since what matters here is that the notes were laid out again and not in
  // how many passes.
  EXPECT_GT(ui().LayoutPasses(), passes);
  EXPECT_NEAR(note[4]->ScreenRect().x, 20, 0.01);

  passes = ui().LayoutPasses();
  grid->SetEnabled(false);  // the group alone goes: what it sized may change
  Step();
  EXPECT_EQ(ui().LayoutPasses(), passes + 1);
}

// A change lays out the part of the tree it can move: every rectangle comes out where a pass of the
// whole tree puts it, and a panel apart from the change is not laid out again.
TEST_F(LayoutTest, AChangeLaysOutWhatItCanMoveAndEachRectangleLiesWhereAWholePassPutsIt) {
  // Side has no group, so its column and its panel are placed independently of each other. Inside
  // the column, a change deep down can travel upwards: a width in the row concerns the row, while
  // the label's height moves what follows it and resizes the column through the fitter.
  RectTransform* side = Box("Side", 50, 50, 300, 10);
  RectTransform* columnRect = Box("Column", 0, 0, 200, 10, side->gameObject());
  auto* column = columnRect->gameObject()->AddComponent<engine::VerticalLayoutGroup>();
  column->SetSpacing(10);
  column->SetChildForceExpandHeight(false);
  columnRect->gameObject()->AddComponent<engine::ContentSizeFitter>()->SetVerticalFit(
      engine::ContentSizeFitter::FitMode::PreferredSize);
  auto* label =
      Box("Label", 0, 0, 1, 1, columnRect->gameObject())->gameObject()->AddComponent<engine::Text>();
  label->SetFontSize(20);
  label->SetText("xx");
  RectTransform* rowRect = Box("Row", 0, 0, 1, 40, columnRect->gameObject());
  rowRect->gameObject()->AddComponent<engine::HorizontalLayoutGroup>();
  rowRect->gameObject()->AddComponent<engine::LayoutElement>()->SetPreferredHeight(40);
  auto* wide =
      Box("Wide", 0, 0, 1, 1, rowRect->gameObject())->gameObject()->AddComponent<engine::LayoutElement>();
  wide->SetPreferredWidth(50);
  Box("Other", 0, 0, 1, 1, rowRect->gameObject())
      ->gameObject()
      ->AddComponent<engine::LayoutElement>()
      ->SetPreferredWidth(30);
  RectTransform* tail = Box("Tail", 0, 0, 1, 1, columnRect->gameObject());
  tail->gameObject()->AddComponent<engine::LayoutElement>()->SetPreferredHeight(30);
  RectTransform* panel = Box("Panel", 10, 10, 100, 100, side->gameObject());
  Box("Inside", 5, 5, 20, 20, panel->gameObject())->SetAnchors({0, 0}, {1, 1});
  // Hidden at first so that showing it can be one of the changes.
  panel->gameObject()->SetActive(false);
  // Lies on the canvas outside Side, and none of the changes touches it, so its counter tells a
  // partial pass from a whole one.
  auto* apart = Box("Apart", 500, 500, 100, 100)->gameObject()->AddComponent<CountingController>();
  Step();

  // Copies the rectangles in a fixed order, so that two lists can be compared by index. The panel
  // and its child are in the list even while hidden.
  auto rects = [&] {
    std::vector<Rect> all;
    for (RectTransform* r :
         std::vector<RectTransform*>{side, columnRect, label->rectTransform(), rowRect,
                                     engine::RectTransform::Of(wide->gameObject()), tail, panel})
      all.push_back(r->ScreenRect());
    all.push_back(panel->gameObject()->Child(0)->GetComponent<RectTransform>()->ScreenRect());
    return all;
  };
  // The changes build on each other and must stay in this order: the label has to go before it can
  // come back, and the check after the loop relies on the last text and position set here.
  struct Change {
    const char* what;
    std::function<void()> apply;
  } changes[] = {
      {"a label that wraps to three lines", [&] { label->SetText(std::string(50, 'x')); }},
      {"a preferred width in a row", [&] { wide->SetPreferredWidth(120); }},
      {"a label going", [&] { label->gameObject()->SetActive(false); }},
      {"and coming back", [&] { label->gameObject()->SetActive(true); }},
      {"a panel shown", [&] { panel->gameObject()->SetActive(true); }},
      {"a panel resized",
       [&] {
         panel->SetSizeDelta({140, 60});
       }},
      {"the side moved and resized",
       [&] {
         // Two setters before a single step still have to cost one pass.
         side->SetAnchoredPosition({60, 40});
         side->SetSizeDelta({320, 10});
       }},
  };
  for (const Change& c : changes) {
    SCOPED_TRACE(c.what);
    // Read anew each round, because the ForceLayout of the round before raised both counters.
    const long long passes = ui().LayoutPasses();
    const int apartPasses = apart->passes;
    c.apply();
    Step();
    EXPECT_EQ(ui().LayoutPasses(), passes + 1);
    EXPECT_EQ(apart->passes, apartPasses) << "the panel apart is left alone";
    // Has to be copied before ForceLayout, which lays the same objects out again.
    const std::vector<Rect> incremental = rects();
    ui().ForceLayout();
    // Shows that the forced pass did reach the panel apart, so the second list really comes from
    // the whole tree.
    EXPECT_GT(apart->passes, apartPasses);
    const std::vector<Rect> whole = rects();
    for (std::size_t i = 0; i < whole.size(); ++i) ExpectRect(incremental[i], whole[i]);
  }
  // Side now lies at y 40. The label's 3 lines take 72, then come a gap of 10, the row's 40 and
  // another gap of 10, which puts the tail at 172. This guards against both passes agreeing on the
  // same wrong place.
  EXPECT_NEAR(tail->ScreenRect().y, 40 + 72 + 10 + 40 + 10, 0.01) << "the column stacked the wrapped label";
}

}  // namespace
}  // namespace ui_test
