// The widget gallery, card by card. Cards are placed by column with per-orientation data for the
// orientation components (PanelMover / PanelSizer), so a rotation re-flows the page.
#include "scene/gallery_scene.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "core/ui/panel_mover.h"
#include "core/ui/panel_sizer.h"
#include "core/ui/safe_area_helper.h"
#include "core/ui/ui_core.h"
#include "engine/core/game_object.h"
#include "engine/platform/display.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/grid_layout_group.h"
#include "engine/ui/horizontal_layout_group.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/rect_mask_2d.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/toggle_group.h"
#include "engine/ui/ui_factory.h"
#include "engine/ui/vertical_layout_group.h"
#include "sudoku/ui/theme.h"

namespace scene {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Image;
using engine::RectTransform;
using engine::Text;
using engine::TextAlign;
using engine::UiFactory;
using engine::Vector2;

// The Paper theme, as the app ships it.
struct Paper {
  // The colours come from the first theme in the list, so LoadThemes() must return at least one.
  // The list is a temporary that lives until the delegated constructor has finished, and the
  // members are colour values, so nothing here points into it afterwards.
  Paper() : Paper(Marvolt::Sudoku::UI::LoadThemes().front().theme) {}
  // The initialisers stand in the order in which the members are declared below. C++ initialises
  // in declaration order whatever is written here, so a new colour goes into the same place in
  // both lists.
  explicit Paper(const Marvolt::Sudoku::UI::Theme& t)
      : light(t.lightColor), bg(t.bgColor), text(t.textColor), notes(t.textNotesColor),
        accent(t.activeButtonColor), basic(t.basicButtonColor), board(t.boardColor), lines(t.boardLinesColor),
        right(t.rightNumColor), wrong(t.wrongNumColor), selected(t.boxSelectedColor), highlight(t.boxHighlight),
        wrongBox(t.boxWithWrongNum) {}

  Color light, bg, text, notes, accent, basic, board, lines, right, wrong, selected, highlight, wrongBox;

  // Maps the theme onto the roles that the UiFactory widgets ask for. The light colour serves
  // twice, as the surface and as the ink on the accent, so a caption on an accent button matches
  // the cards.
  UiFactory::Palette palette() const {
    UiFactory::Palette p;
    p.surface = light;
    p.text = text;
    p.mutedText = notes;
    p.accent = accent;
    p.onAccent = light;
    p.control = basic;
    return p;
  }
};

// The gap between neighbouring cards. Half of it lies on either side of a card, which is why Place
// offsets by kGutter / 2 and narrows by a whole kGutter.
constexpr float kGutter = 24;
constexpr float kCardPadding = 28;
constexpr float kTitleHeight = 44;
constexpr float kHeaderHeight = 150;
// A card's height around its body: padding, title, gap, padding.
constexpr float kCardChrome = kCardPadding + kTitleHeight + 16 + kCardPadding;

// One card as data. Both arrays are indexed by orientation, 0 for portrait and 1 for landscape,
// like kColumns. The builder receives the empty body object and fills it; the heights are fixed
// numbers, so they have to agree with what the builder puts in.
struct Card {
  std::string name;
  std::string title;
  float body[2];  // body height: portrait, landscape
  int span[2];    // columns: portrait, landscape
  std::function<void(GameObject* body)> build;
};

// Indexed by the same orientation number as Card::body and Card::span.
constexpr int kColumns[2] = {2, 3};

// Shortest-column placement; fills `data` and `size` for one orientation, returns the page height.
float Place(const std::vector<Card>& cards, int orientation,
            std::vector<Marvolt::Core::UI::RectTransformData>& data, std::vector<Vector2>& size) {
  // The columns start at 8, which becomes the margin above the first row. In portrait the Buttons
  // card is 256 + 116 = 372 high, so its column moves from 8 to 8 + 372 + 24 = 404, while the
  // RoundButtons card takes the other column from 8 to 300. Toggles therefore goes under
  // RoundButtons, at 300.
  int n = kColumns[orientation];
  std::vector<float> heights(static_cast<std::size_t>(n), 8);
  for (const Card& card : cards) {
    // A span wider than the page is cut to the column count; otherwise the search below would not
    // run once and the card would keep the 1e9 start value as its top.
    int span = std::min(card.span[orientation], n);
    int best = 0;
    float bestTop = 1e9f;
    for (int c = 0; c + span <= n; ++c) {
      // A card over several columns can start no higher than the lowest bottom among them. In
      // portrait Languages spans columns that end at 1716 and 1676, so it starts at 1716.
      float top = *std::max_element(heights.begin() + c, heights.begin() + c + span);
      // A column has to be more than half a unit higher up to win over one further left, so ties
      // and rounding noise go to the leftmost place.
      if (top < bestTop - 0.5f) {
        bestTop = top;
        best = c;
      }
    }
    float h = card.body[orientation] + kCardChrome;
    // The spanned columns continue from one common bottom, so space left under a shorter one stays
    // empty and no later card is placed there.
    for (int c = best; c < best + span; ++c) heights[static_cast<std::size_t>(c)] = bestTop + h + kGutter;
    // The horizontal anchors are fractions of the page width, so the cards follow the width
    // without a new placement. The middle one of three columns runs from 1/3 to 2/3.
    float x0 = static_cast<float>(best) / static_cast<float>(n),
          x1 = static_cast<float>(best + span) / static_cast<float>(n);
    // The card hangs from the page's top at its column's share of the width, moved in by half a
    // gutter. Entry i of both lists belongs to card i, so each pass adds exactly one to each.
    data.push_back({{kGutter / 2, bestTop}, {x0, 0}, {x1, 0}, {0, 0}});
    // The width is relative to the anchors: minus 24 leaves 12 free on either side of the card.
    // The height is absolute.
    size.push_back({-kGutter, h});
  }
  // The gutter after the last card is still included, which gives the page its bottom margin. With
  // the present cards the result is 2324 in portrait and 1584 in landscape.
  return *std::max_element(heights.begin(), heights.end());
}

// The new object covers its parent until the caller anchors it otherwise or a layout group places
// it.
GameObject* Child(GameObject* parent, const std::string& name) {
  GameObject* o = parent->CreateChild(name);
  RectTransform::Of(o)->Stretch();
  return o;
}

// Adds a new LayoutElement at each call, so call it once per object. A negative width, the
// default, leaves the preferred width unset.
engine::LayoutElement* Prefer(GameObject* o, float height, float width = -1) {
  auto* e = o->AddComponent<engine::LayoutElement>();
  e->SetPreferredHeight(height);
  if (width >= 0) e->SetPreferredWidth(width);
  return e;
}

// Lives only as long as BuildGalleryScene runs, while its widgets stay in the scene. The card
// builders may capture this because they are called during Build; handlers that run later, on a
// tap or a slider move, must hold weak references to the widgets and not the Gallery.
class Gallery {
 public:
  // palette_ is computed from paper_, which works because paper_ is declared before it.
  explicit Gallery(engine::Scene& scene) : scene_(scene), palette_(paper_.palette()) {}

  void Build() {
    engine::Display::Current().clearColor = paper_.bg;
    engine::Canvas* canvas = UiFactory::CreateCanvas(scene_, "Gallery");
    GameObject* root = canvas->gameObject();
    // The UI core drives the scaler (width in portrait, height in landscape) and the page's re-flow.
    root->AddComponent<Marvolt::Core::UI::UICore>();
    // The first child, so everything added later is drawn over it. It belongs to the canvas and
    // not to the safe area, so the colour also reaches the screen's edges.
    UiFactory::CreateImage(root, "Background", paper_.bg)->SetRaycastTarget(false);
    GameObject* safe = Child(root, "SafeArea");
    safe->AddComponent<Marvolt::Core::UI::SafeAreaHelper>();
    // The header comes first because it creates status_. OnClick copies that pointer when a card
    // is built, and a card built earlier would get an empty reference, so its taps would show
    // nothing.
    BuildHeader(safe);
    BuildPage(safe);
  }

 private:
  void BuildHeader(GameObject* safe) {
    GameObject* header = Child(safe, "Header");
    RectTransform* rect = RectTransform::Of(header);
    rect->SetAnchors({0, 0}, {1, 0});
    rect->SetPivot({0.5f, 0});
    rect->SetSizeDelta({0, kHeaderHeight});
    Text* title =
        UiFactory::CreateText(header, "Title", "Widget gallery", 64, paper_.text, TextAlign::MiddleLeft);
    title->SetBold(true);
    // The insets are left, top, right and bottom: of the 150 of the header the title gets the band
    // from 24 to 94, and the line below gets 94 to 138.
    title->rectTransform()->Stretch(kGutter + 8, 24, 400, 56);
    Text* subtitle = UiFactory::CreateText(header, "Subtitle", "Sudoku Zorva · Paper theme", 34, paper_.notes,
                                           TextAlign::MiddleLeft);
    subtitle->rectTransform()->Stretch(kGutter + 8, 94, 400, 12);
    status_ =
        UiFactory::CreateText(header, "Status", "Tap a widget", 32, paper_.notes, TextAlign::MiddleRight);
    // Shares the second line with the subtitle. This text is aligned to the right and the subtitle
    // to the left, so they grow towards each other.
    status_->rectTransform()->Stretch(400, 94, kGutter + 8, 12);
    engine::Button* theme =
        UiFactory::CreateIconButton(header, "Theme", "fa-paint-brush", paper_.basic, paper_.text, 48);
    RectTransform::Of(theme->gameObject())->Place({1, 0}, {96, 96}, {-(kGutter + 8), 0});
    OnClick(theme, "Theme");
  }

  void BuildPage(GameObject* safe) {
    UiFactory::ScrollView page = UiFactory::CreateScrollView(safe, "Page", palette_, 0);
    RectTransform::Of(page.scroll->gameObject())->Stretch(0, kHeaderHeight, 0, 0);
    // The page's scroll bar runs in the right margin, over no card.
    page.viewport->Stretch();
    // The page places its cards itself: no list layout on its content.
    page.content->gameObject()->GetComponent<engine::VerticalLayoutGroup>()->SetEnabled(false);
    // Both automatic components are switched off because the PanelSizer added below sets the
    // content's height from Place's result, and the cards carry their own positions.
    page.content->gameObject()->GetComponent<engine::ContentSizeFitter>()->SetEnabled(false);
    GameObject* cards = Child(page.content->gameObject(), "Cards");
    // These 12 units and the 12 that a card keeps free add up to a full gutter of 24 at the page's
    // outer edges, the same as between two cards.
    RectTransform::Of(cards)->Stretch(kGutter / 2, 0, kGutter / 2, 0);

    // One list feeds both placements and the loop below, so index i means the same card in all of
    // them. Its order is also the order of placement and thus decides the look of the page.
    std::vector<Card> list = Cards();
    std::vector<Marvolt::Core::UI::RectTransformData> portrait, landscape;
    std::vector<Vector2> portraitSize, landscapeSize;
    float portraitHeight = Place(list, 0, portrait, portraitSize);
    float landscapeHeight = Place(list, 1, landscape, landscapeSize);
    for (std::size_t i = 0; i < list.size(); ++i) {
      GameObject* card = BuildCard(cards, list[i]);
      // Both orientations are computed once, here, and stored on the card. A rotation then only
      // chooses between the stored values, and Place is not needed again.
      auto* mover = card->AddComponent<Marvolt::Core::UI::PanelMover>();
      mover->_verticalOrientationPosition = portrait[i];
      mover->_horizontalOrientationPosition = landscape[i];
      auto* sizer = card->AddComponent<Marvolt::Core::UI::PanelSizer>();
      sizer->_verticalOrientationSize = portraitSize[i];
      sizer->_horizontalOrientationSize = landscapeSize[i];
    }
    // The content changes height along with the cards; without it the scroll range would still be
    // that of the other orientation.
    auto* sizer = page.content->gameObject()->AddComponent<Marvolt::Core::UI::PanelSizer>();
    sizer->_verticalOrientationSize = {0, portraitHeight};
    sizer->_horizontalOrientationSize = {0, landscapeHeight};
  }

  // Builds the frame and then calls the card's own builder on the body. The returned object is the
  // rounded background, which is what BuildPage moves and sizes.
  GameObject* BuildCard(GameObject* parent, const Card& card) {
    Image* background = UiFactory::CreateRoundedRect(parent, card.name, paper_.light, 24);
    background->SetRaycastTarget(false);
    GameObject* o = background->gameObject();
    Text* title = UiFactory::CreateText(o, "Title", card.title, 30, paper_.notes, TextAlign::MiddleLeft);
    title->SetBold(true);
    title->SetWrap(false);
    title->SetBestFit(true, 22, 30);
    RectTransform* t = title->rectTransform();
    t->SetAnchors({0, 0}, {1, 0});
    t->SetPivot({0, 0});
    t->SetOffsetMin({kCardPadding, kCardPadding});
    // The title occupies 28 to 72 from the card's top, in a band of kTitleHeight between the side
    // paddings.
    t->SetOffsetMax({-kCardPadding, kCardPadding + kTitleHeight});
    GameObject* body = Child(o, "Body");
    // The top inset is 28 + 44 + 16 = 88 and the bottom one 28, together the 116 of kCardChrome.
    // That leaves the body exactly the height given in the card's data, so a change to these
    // insets belongs in kCardChrome as well.
    RectTransform::Of(body)->Stretch(kCardPadding, kCardPadding + kTitleHeight + 16, kCardPadding,
                                     kCardPadding);
    card.build(body);
    return o;
  }

  void OnClick(engine::Button* button, std::string what) {
    // The handler keeps a weak reference and its own copy of the name, since it outlives this
    // object. If the status line is gone, the tap is ignored.
    engine::Weak<Text> status(status_);
    button->onClick.Add([status, what] {
      if (status) status->SetText("Tapped " + what);
    });
  }

  // The heights are added up from the builders' own numbers. Inputs is two fields of 96 and a gap
  // of 16, so 208; Grid is three cells of 80 and two gaps of 10, so 260. Languages is five rows of
  // 84 with four gaps of 12 in portrait, 468, and two rows in landscape, 180. Change a size in a
  // builder and its number here together.
  std::vector<Card> Cards() {
    return {
        {"Buttons", "Buttons", {256, 256}, {1, 1}, [this](GameObject* b) { Buttons(b); }},
        {"RoundButtons",
         "Round icon buttons",
         {152, 152},
         {1, 1},
         [this](GameObject* b) { RoundButtons(b); }},
        {"Toggles", "Toggles and a group", {188, 188}, {1, 1}, [this](GameObject* b) { Toggles(b); }},
        {"Progress", "Slider and radial fill", {160, 160}, {1, 1}, [this](GameObject* b) { Progress(b); }},
        {"ScrollView", "Scroll view", {320, 320}, {1, 1}, [this](GameObject* b) { List(b); }},
        {"Inputs", "Input fields", {208, 208}, {1, 1}, [this](GameObject* b) { Inputs(b); }},
        {"Grid", "Grid layout, 3 columns", {260, 260}, {1, 1}, [this](GameObject* b) { Grid(b); }},
        {"Layouts", "Row and column layouts", {196, 196}, {1, 1}, [this](GameObject* b) { Layouts(b); }},
        {"Shapes", "Shapes", {112, 112}, {1, 1}, [this](GameObject* b) { Shapes(b); }},
        {"Icons", "Icons", {124, 124}, {1, 1}, [this](GameObject* b) { Icons(b); }},
        {"Languages", "Nine languages", {468, 180}, {2, 3}, [this](GameObject* b) { Languages(b); }},
    };
  }

  // --- Cards ----------------------------------------------------------------------------------

  void Buttons(GameObject* body) {
    auto* column = body->AddComponent<engine::VerticalLayoutGroup>();
    column->SetSpacing(16);
    // Without this the column would stretch its rows; now they keep 120 each, and with the gap of
    // 16 fill the 256 of the body.
    column->SetChildForceExpandHeight(false);
    engine::Button* play = UiFactory::CreateButton(body, "NewGame", "New game", true, palette_, "fa-play");
    Prefer(play->gameObject(), 120);
    OnClick(play, "New game");
    GameObject* row = Child(body, "Row");
    Prefer(row, 120);
    auto* h = row->AddComponent<engine::HorizontalLayoutGroup>();
    h->SetSpacing(16);
    engine::Button* resume = UiFactory::CreateButton(row, "Resume", "Resume", false, palette_, {}, 40);
    OnClick(resume, "Resume");
    engine::Button* locked = UiFactory::CreateButton(row, "Locked", "Locked", false, palette_, {}, 40);
    // Disabled reads as faded as a whole, label included.
    engine::ColorBlock colors = locked->colors();
    // A white tint leaves the button's own colour as it is, so the fade comes from the group's
    // alpha of 0.45 alone. The block is a copy and has to be set back on the button.
    colors.disabledColor = {1, 1, 1, 1};
    locked->SetColors(colors);
    locked->gameObject()->AddComponent<engine::CanvasGroup>()->SetAlpha(0.45f);
    locked->SetInteractable(false);
  }

  void RoundButtons(GameObject* body) {
    auto* grid = body->AddComponent<engine::GridLayoutGroup>();
    // A cell holds the round button of 104 at its top and a label of 40 at its bottom, with 8
    // between them. Four cells and three gaps make 440 in width.
    grid->SetCellSize({104, 152});
    grid->SetSpacing({8, 0});
    grid->SetConstraint(engine::GridLayoutGroup::Constraint::FixedColumnCount);
    grid->SetConstraintCount(4);
    grid->SetChildAlignment(engine::TextAnchor::UpperCenter);
    struct Item {
      const char* name;
      const char* icon;
      const char* label;
    };
    const Item items[] = {{"Undo", "fa-undo", "Undo"},
                          {"Erase", "fa-eraser", "Erase"},
                          {"Notes", "fa-pencil", "Notes"},
                          {"Hint", "fa-lightbulb-o", "Hint"}};
    for (const Item& item : items) {
      GameObject* cell = Child(body, std::string(item.name) + "Cell");
      // Wrapped in a std::string because comparing two character pointers would compare addresses.
      // Notes is drawn in the accent colours to show the button's switched-on look.
      bool on = std::string(item.name) == "Notes";
      engine::Button* button = UiFactory::CreateIconButton(
          cell, item.name, item.icon, on ? paper_.accent : paper_.basic, on ? paper_.light : paper_.text, 48);
      RectTransform::Of(button->gameObject())->Place({0.5f, 0}, {104, 104});
      OnClick(button, item.label);
      Text* label = UiFactory::CreateText(cell, "Label", item.label, 28, paper_.notes);
      label->rectTransform()->Place({0.5f, 1}, {120, 40});
      if (std::string(item.name) == "Hint") {
        // The count badge of the hint button.
        Image* badge = UiFactory::CreateImage(button->gameObject(), "Badge", paper_.wrong);
        badge->SetShape(Image::Shape::Circle);
        badge->SetRaycastTarget(false);
        // The badge is a child of the button, so it moves with it; the offset pushes it 4 out over
        // the top right corner.
        badge->rectTransform()->Place({1, 0}, {40, 40}, {4, -4});
        UiFactory::CreateText(badge->gameObject(), "Count", "3", 26, paper_.light)->SetBold(true);
      }
    }
  }

  void Toggles(GameObject* body) {
    GameObject* checks = Child(body, "Checks");
    RectTransform* c = RectTransform::Of(checks);
    c->SetAnchors({0, 0}, {1, 0});
    c->SetPivot({0.5f, 0});
    // The checks take the top 72 of the body and the segmented control the bottom 96, which leaves
    // 20 between them in the card's 188.
    c->SetSizeDelta({0, 72});
    auto* row = checks->AddComponent<engine::HorizontalLayoutGroup>();
    row->SetSpacing(16);
    UiFactory::CreateToggle(checks, "Sound", "Sound", true, palette_);
    UiFactory::CreateToggle(checks, "Music", "Music", false, palette_);

    // A segmented control: one toggle on at a time.
    Image* track = UiFactory::CreateRoundedRect(body, "Difficulty", paper_.basic, 24);
    track->SetRaycastTarget(false);
    RectTransform* t = track->rectTransform();
    t->SetAnchors({0, 1}, {1, 1});
    t->SetPivot({0.5f, 1});
    t->SetSizeDelta({0, 96});
    auto* group = track->gameObject()->AddComponent<engine::ToggleGroup>();
    auto* segments = track->gameObject()->AddComponent<engine::HorizontalLayoutGroup>();
    segments->SetPadding(engine::RectOffset::All(8));
    segments->SetSpacing(8);
    for (const char* name : {"Easy", "Medium", "Hard"}) {
      // A fully transparent image that gives the segment an area to tap. The plate above it takes
      // no raycasts, so the tap reaches this one.
      engine::Image* hit = UiFactory::CreateImage(track->gameObject(), name, {1, 1, 1, 0});
      auto* toggle = hit->gameObject()->AddComponent<engine::Toggle>();
      toggle->SetTransition(engine::Selectable::Transition::None);
      Image* on = UiFactory::CreateRoundedRect(hit->gameObject(), "Selected", paper_.light, 18);
      on->SetRaycastTarget(false);
      on->gameObject()->AddComponent<engine::CanvasGroup>()->SetBlocksRaycasts(false);
      Text* label = UiFactory::CreateText(hit->gameObject(), "Label", name, 32, paper_.text);
      label->SetBold(true);
      label->SetWrap(false);
      label->SetBestFit(true, 22, 32);
      toggle->SetGraphic(on);
      // Only Medium matches, so the control starts with one segment on. The state is set silently
      // and before the toggle joins the group.
      toggle->SetIsOnWithoutNotify(std::string(name) == "Medium");
      toggle->SetGroup(group);
    }
  }

  void Progress(GameObject* body) {
    GameObject* ring = Child(body, "Ring");
    RectTransform::Of(ring)->Place({0, 0.5f}, {160, 160});
    Image* track = UiFactory::CreateImage(ring, "Track", paper_.basic);
    track->SetRing(16);
    track->SetRaycastTarget(false);
    Image* fill = UiFactory::CreateImage(ring, "Fill", paper_.accent);
    fill->SetRing(16);
    fill->SetType(Image::Type::Filled);
    fill->SetFillMethod(Image::FillMethod::Radial360);
    fill->SetFillAmount(0.65f);
    fill->SetRaycastTarget(false);
    Text* percent = UiFactory::CreateText(ring, "Percent", "65%", 40, paper_.text);
    percent->SetBold(true);

    GameObject* right = Child(body, "Controls");
    // The controls begin at 192, which is the ring's 160 and a gap of 32.
    RectTransform::Of(right)->Stretch(192, 0, 0, 0);
    engine::Slider* slider = UiFactory::CreateSlider(right, "Volume", palette_);
    RectTransform* s = RectTransform::Of(slider->gameObject());
    s->SetAnchors({0, 0}, {1, 0});
    s->SetPivot({0.5f, 0});
    s->SetSizeDelta({0, 72});
    s->SetAnchoredPosition({0, 16});
    Text* value = UiFactory::CreateText(right, "Value", "65 of 100", 32, paper_.notes, TextAlign::MiddleLeft);
    RectTransform* v = value->rectTransform();
    v->SetAnchors({0, 1}, {1, 1});
    v->SetPivot({0.5f, 1});
    v->SetSizeDelta({0, 48});
    v->SetAnchoredPosition({0, -16});
    // The range is widened before the value is set, so that 65 lies inside it when it arrives.
    slider->SetMaxValue(100);
    slider->SetWholeNumbers(true);
    // No event is sent, so the handler below does not run at the start. The ring's 0.65 and the
    // two texts are therefore written by hand and must agree with this value.
    slider->SetValueWithoutNotify(65);
    engine::Weak<Image> fillRef(fill);
    engine::Weak<Text> percentRef(percent), valueRef(value);
    // Ring and texts follow the slider through weak references. The slider gives whole numbers, so
    // the cast loses nothing: 40 becomes a fill of 0.4, 40% and 40 of 100.
    slider->onValueChanged.Add([fillRef, percentRef, valueRef](float x) {
      int n = static_cast<int>(x);
      if (fillRef) fillRef->SetFillAmount(x / 100);
      if (percentRef) percentRef->SetText(std::to_string(n) + "%");
      if (valueRef) valueRef->SetText(std::to_string(n) + " of 100");
    });
  }

  void List(GameObject* body) {
    UiFactory::ScrollView view = UiFactory::CreateScrollView(body, "List", palette_, 8);
    // Forty rows of 72 are 2880 high without the gaps, far more than the 320 of the body, so the
    // list has something to scroll. Odd rows take the background colour and even ones the
    // highlight.
    for (int i = 1; i <= 40; ++i) {
      Image* row = UiFactory::CreateRoundedRect(view.content->gameObject(), "Level_" + std::to_string(i),
                                                i % 2 ? paper_.bg : paper_.highlight, 14);
      Prefer(row->gameObject(), 72);
      Text* label = UiFactory::CreateText(row->gameObject(), "Label", "Level " + std::to_string(i), 34,
                                          paper_.text, TextAlign::MiddleLeft);
      label->rectTransform()->Stretch(24, 0, 80, 0);
      // Levels 1 to 7 show the star in the accent colour, the remaining ones the lock in the line
      // colour.
      bool done = i <= 7;
      Text* icon = UiFactory::CreateIcon(row->gameObject(), "State", done ? "fa-star" : "fa-lock", 34,
                                         done ? paper_.accent : paper_.lines);
      icon->rectTransform()->Place({1, 0.5f}, {72, 72}, {-12, 0});
    }
  }

  void Inputs(GameObject* body) {
    auto* column = body->AddComponent<engine::VerticalLayoutGroup>();
    column->SetSpacing(16);
    column->SetChildForceExpandHeight(false);
    engine::InputField* name = UiFactory::CreateInputField(body, "Name", "Your name", palette_);
    Prefer(name->gameObject(), 96);
    name->SetCharacterLimit(24);
    engine::InputField* feedback = UiFactory::CreateInputField(body, "Feedback", "Feedback", palette_);
    Prefer(feedback->gameObject(), 96);
    // One field is left empty and one is filled, so the card shows both states. The text is set
    // without an event.
    feedback->SetTextWithoutNotify("Great puzzles!");
  }

  void Grid(GameObject* body) {
    auto* grid = body->AddComponent<engine::GridLayoutGroup>();
    grid->SetCellSize({80, 80});
    grid->SetSpacing({10, 10});
    grid->SetConstraint(engine::GridLayoutGroup::Constraint::FixedColumnCount);
    grid->SetConstraintCount(3);
    grid->SetChildAlignment(engine::TextAnchor::MiddleCenter);
    for (int n = 1; n <= 9; ++n) {
      // Three digits show special states: 5 is the selected box, 8 a wrong number with both its
      // box and its ink, and 3 a right number by its ink alone.
      Color box = n == 5 ? paper_.selected : n == 8 ? paper_.wrongBox : paper_.highlight;
      Color ink = n == 8 ? paper_.wrong : n == 3 ? paper_.right : paper_.text;
      Image* cell = UiFactory::CreateRoundedRect(body, "Cell" + std::to_string(n), box, 12);
      UiFactory::CreateText(cell->gameObject(), "Digit", std::to_string(n), 48, ink)->SetBold(true);
    }
  }

  void Layouts(GameObject* body) {
    GameObject* chips = Child(body, "Chips");
    RectTransform* c = RectTransform::Of(chips);
    c->SetAnchors({0, 0}, {1, 0});
    c->SetPivot({0.5f, 0});
    c->SetSizeDelta({0, 56});
    auto* row = chips->AddComponent<engine::HorizontalLayoutGroup>();
    row->SetSpacing(10);
    // The chips keep the width of their content: each has a layout group of its own that adds 22
    // on either side of the label. Expanding them would make them equally wide and hide that.
    row->SetChildForceExpandWidth(false);
    for (const char* name : {"Easy", "Hard", "Expert", "Zorva"}) {
      Image* chip = UiFactory::CreateRoundedRect(chips, std::string("Chip_") + name, paper_.basic, 28);
      auto* pad = chip->gameObject()->AddComponent<engine::HorizontalLayoutGroup>();
      pad->SetPadding({22, 22, 0, 0});
      Text* label = UiFactory::CreateText(chip->gameObject(), "Label", name, 28, paper_.text);
      label->SetWrap(false);
    }

    GameObject* bars = Child(body, "Bars");
    // Starts under the 56 of the chips and a gap of 20. The remaining 120 is shared by three lines
    // and two gaps of 10, about 33 for a line.
    RectTransform::Of(bars)->Stretch(0, 76, 0, 0);
    auto* column = bars->AddComponent<engine::VerticalLayoutGroup>();
    column->SetSpacing(10);
    const std::pair<const char*, float> stats[] = {{"Easy", 0.8f}, {"Hard", 0.5f}, {"Expert", 0.3f}};
    for (auto [name, share] : stats) {
      GameObject* line = Child(bars, std::string("Bar_") + name);
      Text* label = UiFactory::CreateText(line, "Label", name, 26, paper_.notes, TextAlign::MiddleLeft);
      label->rectTransform()->SetAnchors({0, 0}, {0, 1});
      label->rectTransform()->SetPivot({0, 0.5f});
      label->rectTransform()->SetSizeDelta({110, 0});
      Image* track = UiFactory::CreateRoundedRect(line, "Track", paper_.basic, 10);
      // The label column is 110 wide, so the track starts 10 after it. The fill covers the whole
      // track and is cut by its fill amount, so 0.8 shows four fifths of it.
      track->rectTransform()->Stretch(120, 6, 0, 6);
      Image* fill = UiFactory::CreateRoundedRect(track->gameObject(), "Fill", paper_.accent, 10);
      fill->SetType(Image::Type::Filled);
      fill->SetFillMethod(Image::FillMethod::Horizontal);
      fill->SetFillAmount(share);
    }
  }

  void Shapes(GameObject* body) {
    auto* row = body->AddComponent<engine::HorizontalLayoutGroup>();
    // The row only places the shapes; with its control over width and height off they keep the 80
    // by 80 that the lambda gives them.
    row->SetChildControlWidth(false);
    row->SetChildControlHeight(false);
    row->SetChildAlignment(engine::TextAnchor::MiddleCenter);
    auto shape = [&](const char* name, Color color) {
      Image* image = UiFactory::CreateImage(body, name, color);
      image->rectTransform()->SetSizeDelta({80, 80});
      image->SetRaycastTarget(false);
      return image;
    };
    shape("RoundedRect", paper_.accent)->SetRoundedRect(20);
    shape("Circle", paper_.right)->SetShape(Image::Shape::Circle);
    shape("Ring", paper_.board)->SetRing(10);
    Image* arcTrack = shape("Arc", paper_.wrongBox);
    arcTrack->SetRing(14);
    // A child of its own track, so the two rings coincide. Both have a thickness of 14, and the
    // fill amount cuts this one to 35 % of the circle.
    Image* arc = UiFactory::CreateImage(arcTrack->gameObject(), "Fill", paper_.wrong);
    arc->SetRing(14);
    arc->SetType(Image::Type::Filled);
    arc->SetFillAmount(0.35f);
    arc->SetRaycastTarget(false);
    Image* outline = shape("Outline", paper_.accent);
    outline->SetRoundedRect(20);
    outline->SetOutlineThickness(6);
  }

  void Icons(GameObject* body) {
    auto* grid = body->AddComponent<engine::GridLayoutGroup>();
    grid->SetCellSize({44, 56});
    grid->SetSpacing({6, 12});
    grid->SetConstraint(engine::GridLayoutGroup::Constraint::FixedColumnCount);
    // Eighteen icons in nine columns make two rows: 2 x 56 + 12 = 124, the height of the card's
    // body.
    grid->SetConstraintCount(9);
    grid->SetChildAlignment(engine::TextAnchor::MiddleCenter);
    for (const char* icon :
         {"fa-undo", "fa-eraser", "fa-pencil", "fa-lightbulb-o", "fa-pause", "fa-cog", "fa-paint-brush",
          "fa-trophy", "fa-calendar", "fa-bar-chart", "fa-home", "fa-lock", "fa-star", "fa-chevron-left",
          "fa-times", "fa-play", "fa-shield", "fa-film"}) {
      UiFactory::CreateIcon(body, std::string("Icon_") + icon, icon, 40, paper_.text);
    }
  }

  void Languages(GameObject* body) {
    auto* grid = body->AddComponent<engine::GridLayoutGroup>();
    // No column count is set, so the width decides it: two cells need 956, five need 2414. The
    // card's heights count on two across in portrait and five in landscape.
    grid->SetCellSize({470, 84});
    grid->SetSpacing({16, 12});
    const std::pair<const char*, const char*> phrases[] = {
        {"English", "Choose difficulty"},    {"Russian", "Выберите сложность"},
        {"Spanish", "Elige la dificultad"},  {"Portuguese", "Escolha a dificuldade"},
        {"Turkish", "Zorluk seçin"},         {"French", "Choisissez la difficulté"},
        {"German", "Schwierigkeit wählen"},  {"Vietnamese", "Chọn độ khó"},
        {"Italian", "Scegli la difficoltà"},
    };
    for (auto [language, phrase] : phrases) {
      GameObject* cell = Child(body, language);
      Text* name = UiFactory::CreateText(cell, "Language", language, 24, paper_.notes, TextAlign::UpperLeft);
      RectTransform* n = name->rectTransform();
      n->SetAnchors({0, 0}, {1, 0});
      n->SetPivot({0.5f, 0});
      n->SetSizeDelta({0, 32});
      Text* text = UiFactory::CreateText(cell, "Phrase", phrase, 32, paper_.text, TextAlign::LowerLeft);
      // The phrase gets the 52 that remain of the cell's 84 under the language name.
      text->rectTransform()->Stretch(0, 32, 0, 0);
      text->SetWrap(false);
      // Every phrase fits at 32 in a cell; best fit guards a longer translation.
      text->SetBestFit(true, 20, 32);
    }
  }

  engine::Scene& scene_;
  // Must stay declared before palette_, whose initial value is computed from it.
  Paper paper_;
  UiFactory::Palette palette_;
  // Null until BuildHeader has run; OnClick reads it from then on.
  Text* status_ = nullptr;
};

}  // namespace

// The Gallery is a temporary and is gone at the end of this statement; what stays is the objects
// it has put into the scene.
void BuildGalleryScene(engine::Scene& scene) { Gallery(scene).Build(); }

}  // namespace scene
