// Each page is a small picture made of board-like shapes above its translated title and text; the
// pictures echo the game screen's colours so that the player recognizes what they explain.
#include "scene/education_scene.h"

#include <string>
#include <vector>

#include "common/localization.h"
#include "common/localized_text.h"
#include "components/swipe_ui.h"
#include "core/ui/ui_core.h"
#include "engine/core/game_object.h"
#include "engine/platform/display.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/horizontal_layout_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_mask_2d.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/scrollbar.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "sudoku/ui/education.h"
#include "sudoku/ui/theme.h"
#include "sudoku/ui/width_layout.h"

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
using Marvolt::Common::Localization;
using Marvolt::Common::LocalizedText;

// The tutorial's colours: the shipped Paper theme, plus the cup's gold and the page dots.
struct Colors {
  // Members are initialised in declaration order, so this list follows the order of the fields
  // below. The fields are plain Color values, so the palette keeps its own copies of the theme's
  // colours. Gold and dots are missing from the list because they take their values from their own
  // initialisers.
  explicit Colors(const Marvolt::Sudoku::UI::Theme& t)
      : card(t.lightColor),
        text(t.textColor),
        muted(t.textNotesColor),
        accent(t.activeButtonColor),
        basic(t.basicButtonColor),
        board(t.boardColor),
        lines(t.boardLinesColor),
        right(t.rightNumColor),
        wrong(t.wrongNumColor),
        selected(t.boxSelectedColor),
        highlight(t.boxHighlight),
        wrongBox(t.boxWithWrongNum) {}

  Color card, text, muted, accent, basic, board, lines, right, wrong, selected, highlight, wrongBox;
  Color gold = Color::FromHex("#E0A526");
  Color dots = Color::FromHex("#9AA6BF");
};

// Read on first use, when the assets folder is known.
const Colors& Palette() {
  // The static is built on the first call and kept for the rest of the run, so a later change of
  // theme doesn't reach the tutorial. It takes the first theme in the list, which must therefore
  // hold at least one.
  static const Colors colors(Marvolt::Sudoku::UI::LoadThemes().front().theme);
  return colors;
}

// The card splits into a paging area of 1500 - 250 = 1250 and the footer with dots and buttons.
// Inside the paging area the picture spans 60 to 620, the title 670 to 760 and the text 790 to
// 1230, measured from the top, so a change to any of these heights has to be checked against the
// others.
constexpr float kCardHeight = 1500;
constexpr float kPictureHeight = 560;
constexpr float kFooterHeight = 250;

std::string T(const std::string& phrase) { return Localization::Translate(phrase); }

// Returns the rect it was given. `at` is the anchor as a fraction of the parent with y growing
// downwards: {0, 0} is the top left corner and {0.5, 1} the middle of the bottom edge, which is
// why footer items use negative y offsets.
RectTransform* Place(RectTransform* rect, Vector2 at, Vector2 size, Vector2 position = {}) {
  rect->Place(at, size, position);
  return rect;
}

// One cell: a square with an optional digit (given digits dark, entered ones blue, wrong ones red).
Image* Cell(GameObject* parent, const std::string& name, Vector2 position, float size, Color fill,
            const std::string& digit = {}, Color ink = Palette().text, bool bold = false) {
  // The position counts from the parent's top left corner. The digit is sized from the cell, for
  // example 84 in a cell of 140, and an empty digit creates no text object at all.
  Image* cell = UiFactory::CreateImage(parent, name, fill);
  cell->rectTransform()->Place({0, 0}, {size, size}, position);
  if (!digit.empty()) {
    Text* t = UiFactory::CreateText(cell->gameObject(), "Digit", digit, size * 0.6f, ink);
    t->SetBold(bold);
  }
  return cell;
}

// A 3 x 3 box of cells on a dark frame, centred at `centre` of the picture; returns the frame.
// `cells` holds nine digits ("" for empty), `fills` and `inks` per cell (defaults when shorter).
GameObject* MiniBox(GameObject* picture, Vector2 offset, float cell, const std::vector<std::string>& cells,
                    const std::vector<Color>& fills = {}, const std::vector<Color>& inks = {},
                    const std::vector<bool>& given = {}) {
  const float gap = 4, frame = 8;
  // Three cells, the two gaps between them and the frame on both sides: cells of 140 give 420 + 8
  // + 16 = 444, which fits the picture height of 560.
  const float side = 3 * cell + 2 * gap + 2 * frame;
  Image* box = UiFactory::CreateRoundedRect(picture, "Box", Palette().board, 14);
  Place(box->rectTransform(), {0.5f, 0.5f}, {side, side}, offset);
  for (int i = 0; i < 9; ++i) {
    const auto k = static_cast<std::size_t>(i);
    // Index 0 to 8 runs row by row: i % 3 is the column and i / 3 the row. With cells of 120,
    // index 4 lands at 8 + 124 = 132 on both axes, the middle of the box.
    const Vector2 at{frame + static_cast<float>(i % 3) * (cell + gap),
                     frame + static_cast<float>(i / 3) * (cell + gap)};
    // PictureNotes looks a cell up by this name, so the "Cell_" prefix and the zero-based index
    // must stay. The bounds checks let a caller pass short or empty lists: missing entries become
    // a card-coloured cell, no digit, the entered-number ink and normal weight.
    Cell(box->gameObject(), "Cell_" + std::to_string(i), at, cell,
         k < fills.size() ? fills[k] : Palette().card, k < cells.size() ? cells[k] : std::string(),
         k < inks.size() ? inks[k] : Palette().right, k < given.size() && given[k]);
  }
  return box->gameObject();
}

Text* Caption(GameObject* picture, const std::string& name, const std::string& text, Vector2 at, Vector2 size,
              Vector2 position, float fontSize, Color color, bool bold = false) {
  Text* t = UiFactory::CreateText(picture, name, text, fontSize, color);
  Place(t->rectTransform(), at, size, position);
  t->SetBold(bold);
  return t;
}

Text* Icon(GameObject* picture, const std::string& name, const char* icon, float size, Color color,
           Vector2 position) {
  // The square is 1.3 times the glyph size, 91 for an icon of 70, which leaves a margin around the
  // glyph. The position is the offset from the parent's centre.
  Text* t = UiFactory::CreateIcon(picture, name, icon, size, color);
  Place(t->rectTransform(), {0.5f, 0.5f}, {size * 1.3f, size * 1.3f}, position);
  return t;
}

// The rules: a full, valid box; the given digits are dark and bold.
void PictureRules(GameObject* p) {
  // The lists run in parallel by cell index: cells 0, 4 and 6 (digits 5, 7 and 1) get both the
  // dark ink and the bold flag. Moving a given digit means changing all three lists.
  MiniBox(p, {0, 0}, 140, {"5", "3", "4", "6", "7", "2", "1", "9", "8"}, {},
          {Palette().text, Palette().right, Palette().right, Palette().right, Palette().text, Palette().right,
           Palette().text, Palette().right, Palette().right},
          {true, false, false, false, true, false, true, false, false});
}

// Placing a number: the selected cell with its row and column lit, and the pad below.
void PictureInput(GameObject* p) {
  std::vector<Color> fills(9, Palette().card);
  // Index 4 is the centre, so 3 and 5 are the rest of its row and 1 and 7 the rest of its column.
  // The four corners keep the card colour.
  for (int i : {3, 5, 1, 7}) fills[static_cast<std::size_t>(i)] = Palette().highlight;
  fills[4] = Palette().selected;
  MiniBox(p, {0, -70}, 120, {"5", "", "4", "", "7", "", "1", "", "8"}, fills,
          std::vector<Color>(9, Palette().text), std::vector<bool>(9, true));
  for (int d = 1; d <= 5; ++d) {
    Image* key = UiFactory::CreateRoundedRect(p, "Pad_" + std::to_string(d),
                                              d == 3 ? Palette().accent : Palette().basic, 18);
    // Keys of 96 at a step of 116 leave gaps of 20. Subtracting 3 centres the row: key 1 sits at
    // -232, key 3 at 0 and key 5 at 232. The box above ends at -70 + 192 = 122, clear of the keys'
    // top edge at 172.
    Place(key->rectTransform(), {0.5f, 0.5f}, {96, 96}, {static_cast<float>(d - 3) * 116.f, 220});
    UiFactory::CreateText(key->gameObject(), "Digit", std::to_string(d), 56,
                          d == 3 ? Palette().card : Palette().accent)
        ->SetBold(true);
  }
  Icon(p, "Finger", "fa-hand-pointer-o", 70, Palette().muted, {40, 280});
}

// Notes: small candidates pencilled in one cell, and the Notes switch turned on.
void PictureNotes(GameObject* p) {
  GameObject* box = MiniBox(p, {-120, 0}, 130, {"", "6", "", "2", "", "9", "", "", "5"}, {}, {},
                            {false, true, false, true, false, true, false, false, true});
  // Cell 0 is left without a digit in the list above, so its whole area is free for the notes.
  GameObject* cell = box->Find("Cell_0");
  const char* notes[9] = {"1", "", "3", "", "", "", "7", "8", ""};
  for (int i = 0; i < 9; ++i) {
    // Tests the first character, so empty strings are skipped and leave their place in the grid
    // blank.
    if (!*notes[i]) continue;
    Text* n = UiFactory::CreateText(cell, std::string("Note_") + notes[i], notes[i], 34, Palette().muted);
    // Each note has a fixed place by its digit, in thirds of the 130 cell, rounded down to 43.
    // Digit 8 is index 7, so column 1 and row 2, at {43, 86}.
    Place(n->rectTransform(), {0, 0}, {43, 43},
          {static_cast<float>(i % 3) * 43.f, static_cast<float>(i / 3) * 43.f});
  }
  Image* toggle = UiFactory::CreateRoundedRect(p, "NotesButton", Palette().basic, 30);
  Place(toggle->rectTransform(), {0.5f, 0.5f}, {180, 180}, {250, -20});
  Icon(toggle->gameObject(), "Pencil", "fa-pencil", 80, Palette().accent, {0, -16});
  Caption(toggle->gameObject(), "On", "ON", {0.5f, 0.5f}, {140, 40}, {0, 56}, 30, Palette().accent, true);
}

// Mistakes and hints: a wrong digit in its red box, the mistake counter and the hint bulb.
void PictureMistakes(GameObject* p) {
  std::vector<Color> fills(9, Palette().card);
  // The 8 in cell 4 is the mistake: it repeats the given 8 of cell 1 in the same box. Cell 2 is
  // the contrast, an entered 6 in the ink for right numbers. Fills, inks and the bold flags must
  // keep pointing at these same cells.
  fills[4] = Palette().wrongBox;
  fills[2] = Palette().selected;
  std::vector<Color> inks(9, Palette().text);
  inks[4] = Palette().wrong;
  inks[2] = Palette().right;
  MiniBox(p, {-130, 20}, 120, {"2", "8", "6", "", "8", "", "4", "", "1"}, fills, inks,
          {true, true, false, false, false, false, true, false, true});
  Caption(p, "Mistakes", "1 / 3", {0.5f, 0.5f}, {200, 60}, {-130, -225}, 42, Palette().wrong, true);
  Image* hint = UiFactory::CreateRoundedRect(p, "HintButton", Palette().basic, 30);
  Place(hint->rectTransform(), {0.5f, 0.5f}, {180, 180}, {240, 0});
  Icon(hint->gameObject(), "Bulb", "fa-lightbulb-o", 90, Palette().gold, {0, -10});
  Image* badge = UiFactory::CreateImage(hint->gameObject(), "Badge", Palette().accent);
  badge->SetShape(Image::Shape::Circle);
  // Anchored to the button's top right corner and pulled in by 4 on both axes, so the badge stays
  // in that corner if the button's size changes.
  Place(badge->rectTransform(), {1, 0}, {64, 64}, {-4, 4});
  UiFactory::CreateText(badge->gameObject(), "Count", "3", 36, Palette().card)->SetBold(true);
}

// Daily challenges: a month of days with today marked and the month's cup.
void PictureDaily(GameObject* p) {
  Image* sheet = UiFactory::CreateRoundedRect(p, "Calendar", Palette().highlight, 24);
  Place(sheet->rectTransform(), {0.5f, 0.5f}, {460, 400}, {-110, 0});
  for (int day = 0; day < 30; ++day) {
    // `day` counts from 0, so 0 to 16 are days 1 to 17, shown as done, and 17 is today, labelled
    // 18. Later days are plain, and today's is the only number drawn.
    const bool done = day < 17, today = day == 17;
    Image* d = UiFactory::CreateImage(sheet->gameObject(), "Day_" + std::to_string(day + 1),
                                      today  ? Palette().accent
                                      : done ? Palette().right.WithAlpha(0.25f)
                                             : Palette().card);
    d->SetShape(Image::Shape::Circle);
    // Seven days to a row. The last column ends at 22 + 6 * 62 + 52 = 446 of 460 and the fifth row
    // at 30 + 4 * 72 + 52 = 370 of 400, so a larger circle or step needs a larger sheet.
    Place(d->rectTransform(), {0, 0}, {52, 52},
          {22 + static_cast<float>(day % 7) * 62.f, 30 + static_cast<float>(day / 7) * 72.f});
    if (today)
      UiFactory::CreateText(d->gameObject(), "Day", std::to_string(day + 1), 28, Palette().card)
          ->SetBold(true);
  }
  Icon(p, "Cup", "fa-trophy", 200, Palette().gold, {250, -20});
  Caption(p, "Month", "30 / 30", {0.5f, 0.5f}, {220, 50}, {250, 150}, 38, Palette().muted, true);
}

// Picture puzzles: a picture appearing under 5 x 5 cells as they are solved.
void PicturePuzzle(GameObject* p) {
  Image* frame = UiFactory::CreateRoundedRect(p, "Picture", Palette().board, 18);
  Place(frame->rectTransform(), {0.5f, 0.5f}, {460, 460}, {0, 0});
  const Color shades[5] = {Color::FromHex("#F2B86B"), Color::FromHex("#E9875A"), Color::FromHex("#7CC3A1"),
                           Color::FromHex("#5AA0D8"), Color::FromHex("#8E7CC3")};
  for (int i = 0; i < 25; ++i) {
    const int r = i / 5, c = i % 5;
    // A fixed pattern that looks scattered yet is the same on each run. It hides 6 of the 25
    // tiles: columns 0 and 3 in rows 0 and 3, and column 2 in rows 1 and 4. Row 2 is kept fully
    // visible.
    const bool solved = (r + c) % 3 != 0 || r == 2;
    Image* tile = UiFactory::CreateImage(frame->gameObject(), "Tile_" + std::to_string(i),
                                         solved ? shades[(r + c) % 5] : Palette().basic);
    // Tiles of 84 at a step of 90 leave gaps of 6 through which the frame's colour shows as grid
    // lines. The last tile ends at 10 + 360 + 84 = 454, inside the 460 frame.
    Place(tile->rectTransform(), {0, 0}, {84, 84},
          {10 + static_cast<float>(c) * 90.f, 10 + static_cast<float>(r) * 90.f});
    if (!solved) Icon(tile->gameObject(), "Hidden", "fa-th", 40, Palette().muted, {0, 0});
  }
}

// Points and ranks: the rank's star and the progress towards the next one.
void PictureRanks(GameObject* p) {
  Icon(p, "Star", "fa-star", 220, Palette().gold, {0, -90});
  Caption(p, "Points", "+10  +100", {0.5f, 0.5f}, {400, 60}, {0, 70}, 46, Palette().right, true);
  Image* track = UiFactory::CreateRoundedRect(p, "Progress", Palette().basic, 18);
  Place(track->rectTransform(), {0.5f, 0.5f}, {560, 36}, {0, 160});
  Image* fill = UiFactory::CreateRoundedRect(track->gameObject(), "Fill", Palette().accent, 18);
  // The anchors make the fill 62% of the track's width, about 347 of 560, and its full height. The
  // zero size delta and position below keep its edges exactly on the anchors.
  fill->rectTransform()->SetAnchors({0, 0}, {0.62f, 1});
  fill->rectTransform()->SetSizeDelta({0, 0});
  fill->rectTransform()->SetAnchoredPosition({0, 0});
  Caption(p, "Rank", "Beginner  >  Zorva", {0.5f, 0.5f}, {560, 50}, {0, 220}, 34, Palette().muted);
}

// `key` is the middle part of the page's phrase names, and `picture` draws into the empty rect
// BuildPage hands it, placing its items around that rect's centre.
struct PageDef {
  const char* key;
  void (*picture)(GameObject*);
};
// The order here is the order of the pages, and the number of entries also sets the number of
// circles in the footer. A new entry needs a picture function and the two phrases
// tutorial_<key>_title and tutorial_<key>_text.
constexpr PageDef kPages[] = {
    {"rules", PictureRules},       {"input", PictureInput}, {"notes", PictureNotes},
    {"mistakes", PictureMistakes}, {"daily", PictureDaily}, {"puzzle", PicturePuzzle},
    {"ranks", PictureRanks},
};

void BuildPage(GameObject* content, int index, const PageDef& def) {
  RectTransform* page = UiFactory::CreateRect(content, "Page_" + std::to_string(index + 1));
  // Both x anchors are 0, so the size delta's 900 is the page's real width, while the y anchors 0
  // to 1 with a delta of 0 make it as tall as the content. The horizontal position is left to the
  // row layout of the content.
  page->SetAnchors({0, 0}, {0, 1});
  page->SetPivot({0, 0.5f});
  page->SetSizeDelta({900, 0});
  GameObject* o = page->gameObject();

  RectTransform* picture = UiFactory::CreateRect(o, "Picture");
  picture->SetAnchors({0, 0}, {1, 0});
  picture->SetPivot({0.5f, 0});
  picture->SetSizeDelta({0, kPictureHeight});
  picture->SetAnchoredPosition({0, 60});
  def.picture(picture->gameObject());

  const std::string key = def.key;
  // The text starts empty because the binding supplies it from the phrase: key "rules" gives
  // "tutorial_rules_title". Bind hands back the component it was given, so the styling below
  // applies to that same text.
  Text* title = LocalizedText::Bind(UiFactory::CreateText(o, "Title", "", 64, Palette().text),
                                    "tutorial_" + key + "_title");
  title->SetBold(true);
  title->SetWrap(false);
  // With wrapping off, a long translation shrinks from 64 down to 40 to stay on one line instead
  // of running into the text below.
  title->SetBestFit(true, 40, 64);
  title->rectTransform()->SetAnchors({0, 0}, {1, 0});
  title->rectTransform()->SetPivot({0.5f, 0});
  title->rectTransform()->SetSizeDelta({-80, 90});
  title->rectTransform()->SetAnchoredPosition({0, kPictureHeight + 110});

  Text* body =
      LocalizedText::Bind(UiFactory::CreateText(o, "Text", "", 44, Palette().muted, TextAlign::UpperCenter),
                          "tutorial_" + key + "_text");
  body->SetWrap(true);
  // Unlike the title, the body fills what is left of the page: from 790 below the top to 20 above
  // the bottom, with 60 free at each side.
  body->rectTransform()->Stretch(60, kPictureHeight + 230, 60, 20);
}

// Declared ahead because the public BuildEducation below uses it. The unnamed namespace reopened
// further down is the same one, so the definition there matches this declaration.
Marvolt::Sudoku::UI::Education* BuildOverlay(GameObject* canvas);

}  // namespace

Marvolt::Sudoku::UI::Education* BuildEducation(engine::Scene& scene, GameObject* canvas) {
  // Filled in by the lambda through the reference capture, so the returned pointer relies on Build
  // running the lambda before it returns.
  Marvolt::Sudoku::UI::Education* education = nullptr;
  // The references are set before anything awakes, also when called outside a scene build.
  scene.Build([&] { education = BuildOverlay(canvas); });
  return education;
}

namespace {

Marvolt::Sudoku::UI::Education* BuildOverlay(GameObject* canvas) {
  RectTransform* root = UiFactory::CreateRect(canvas, "Education");
  root->Stretch();
  GameObject* overlay = root->gameObject();
  auto* group = overlay->AddComponent<engine::CanvasGroup>();
  // The overlay starts invisible and lets input through, but its objects are not deactivated. The
  // same group is handed to Education at the end of this function.
  group->SetAlpha(0);
  group->SetInteractable(false);
  group->SetBlocksRaycasts(false);

  // The dimmed backdrop also swallows taps, so that nothing under the overlay reacts.
  UiFactory::CreateImage(overlay, "Dim", Color::FromHex("#0E1424").WithAlpha(0.72f));

  Image* card = UiFactory::CreateRoundedRect(overlay, "Card", Palette().card, 40);
  // 900 appears three times: here, as the maximum of WidthLayout, and as the page width in
  // BuildPage. Keep them equal, so that a page is as wide as the card at its full width.
  card->rectTransform()->Place({0.5f, 0.5f}, {900, kCardHeight});
  auto* width = card->gameObject()->AddComponent<Marvolt::Sudoku::UI::WidthLayout>();
  width->padding = true;
  width->paddingValue = 20;
  width->maxWidth = true;
  width->maxWidthValue = 900;
  GameObject* cardObject = card->gameObject();

  RectTransform* scrollRect = UiFactory::CreateRect(cardObject, "Scroll");
  // Leaves the footer's 250 free at the bottom, so the buttons and circles stay put while the
  // pages move.
  scrollRect->Stretch(0, 0, 0, kFooterHeight);
  auto* scroll = scrollRect->gameObject()->AddComponent<engine::ScrollRect>();
  scroll->SetVertical(false);
  // The pager moves the content; inertia and elastic edges would fight its animation.
  scroll->SetInertia(false);
  scroll->SetMovementType(engine::ScrollRect::MovementType::Clamped);

  RectTransform* viewport = UiFactory::CreateRect(scrollRect->gameObject(), "Viewport");
  viewport->Stretch();
  // Clips the neighbouring pages, which lie beside the current one in the same row. The fully
  // transparent image on the next line gives the viewport a surface for drags that start between
  // the pages' own graphics.
  viewport->gameObject()->AddComponent<engine::RectMask2D>();
  viewport->gameObject()->AddComponent<Image>()->SetColor({1, 1, 1, 0});

  RectTransform* content = UiFactory::CreateRect(viewport->gameObject(), "Content");
  // Pinned to the viewport's left edge at full height. The width starts at 0 and comes from the
  // fitter, which takes the row's preferred width: seven pages of 900 come to 6300.
  content->SetAnchors({0, 0}, {0, 1});
  content->SetPivot({0, 0.5f});
  content->SetSizeDelta({0, 0});
  auto* row = content->gameObject()->AddComponent<engine::HorizontalLayoutGroup>();
  // The row only positions the pages. If it controlled or expanded their widths, the width set on
  // each page would no longer hold.
  row->SetChildControlWidth(false);
  row->SetChildForceExpandWidth(false);
  content->gameObject()->AddComponent<engine::ContentSizeFitter>()->SetHorizontalFit(
      engine::ContentSizeFitter::FitMode::PreferredSize);
  int index = 0;
  for (const PageDef& def : kPages) BuildPage(content->gameObject(), index++, def);

  // The bar only carries the position; the circles show it to the player.
  UiFactory::Palette palette;
  engine::Scrollbar* bar = UiFactory::CreateScrollbar(cardObject, "Scrollbar Horizontal", false, palette);
  RectTransform* barRect = RectTransform::Of(bar->gameObject());
  barRect->Place({0.5f, 1}, {200, 8}, {0, -kFooterHeight});
  auto* barGroup = bar->gameObject()->AddComponent<engine::CanvasGroup>();
  barGroup->SetAlpha(0);
  barGroup->SetBlocksRaycasts(false);
  // The bar is tied to the scroll view here and given to the pager below, so both work on one
  // shared position. It is hidden with alpha 0 rather than deactivated.
  scroll->SetContent(content);
  scroll->SetViewport(viewport);
  scroll->SetHorizontalScrollbar(bar);

  auto* swipe = content->gameObject()->AddComponent<SwipeUI>();
  swipe->scrollBar = bar;
  const int pages = static_cast<int>(std::size(kPages));
  const float step = 46;
  Image* dots = UiFactory::CreateRoundedRect(cardObject, "Circles", Palette().dots, 24);
  // Seven pages at a step of 46 plus 24 of padding make the strip 346 wide, so it grows with the
  // page table.
  Place(dots->rectTransform(), {0.5f, 1}, {static_cast<float>(pages) * step + 24, 48},
        {0, -kFooterHeight + 40});
  for (int i = 0; i < pages; ++i) {
    Image* circle =
        UiFactory::CreateImage(dots->gameObject(), "Circle_" + std::to_string(i + 1), Palette().card);
    circle->SetShape(Image::Shape::Circle);
    // The padding and half a step put the first centre at 12 + 23 = 35 and the seventh at 35 + 276
    // = 311, which leaves the same 35 at both ends of the strip.
    Place(circle->rectTransform(), {0, 0.5f}, {16, 16}, {12 + step / 2 + static_cast<float>(i) * step, 0});
    // Centred, so that the current page's circle grows in place.
    circle->rectTransform()->SetPivot({0.5f, 0.5f});
    // Pushed in page order, so entry i of the list belongs to page i.
    swipe->circleContents.push_back(circle);
  }

  engine::Button* skip = LocalizedText::Bind(
      UiFactory::CreateButton(cardObject, "Skip", T("tutorial_skip"), false, palette), "tutorial_skip");
  Place(RectTransform::Of(skip->gameObject()), {0, 1}, {340, 120}, {60, -50});
  // Next is not bound to a phrase as Skip is. It gets its translation once here, and its label
  // goes to Education below.
  engine::Button* next = UiFactory::CreateButton(cardObject, "Next", T("common_next"), true, palette);
  Place(RectTransform::Of(next->gameObject()), {1, 1}, {340, 120}, {-60, -50});

  // Added last, when everything it refers to exists. A new reference should also be set in this
  // function, since it runs inside the scene build, before the component awakes.
  auto* education = overlay->AddComponent<Marvolt::Sudoku::UI::Education>();
  education->_swipeUI = swipe;
  education->_scrollRect = scroll;
  education->_nextButton = next;
  education->_closeButton = skip;
  education->_canvasGroup = group;
  education->_nextLabel = next->gameObject()->GetComponentInChildren<Text>(true);
  return education;
}

}  // namespace

void BuildEducationDemoScene(engine::Scene& scene) {
  engine::Display::Current().clearColor = Color::FromHex("#F4F6FA");
  engine::Canvas* canvas = UiFactory::CreateCanvas(scene, "Canvas");
  // Matches the width in portrait and the height in landscape, as the game screen does.
  canvas->gameObject()->AddComponent<Marvolt::Core::UI::UICore>();
  // The overlay comes back hidden, so the Opener below has to show it.
  auto* education = BuildEducation(scene, canvas->gameObject());
  // Shown after the first layout, so that the pages take the laid-out width of the view.
  struct Opener : engine::Component {
    engine::Weak<Marvolt::Sudoku::UI::Education> target;
    void LateUpdate() override {
      auto* e = target.Get();
      // Tried again each frame until the overlay has a layout. The weak reference gives null if
      // the overlay is gone, and then nothing happens.
      if (!e || !engine::RectTransform::Of(e->gameObject())->HasLayout()) return;
      e->Show();
      // Switches the component off after the first success, so Show runs once and the overlay
      // isn't reopened after the player closes it.
      SetEnabled(false);
    }
  };
  canvas->gameObject()->AddComponent<Opener>()->target = education;
}

}  // namespace scene
