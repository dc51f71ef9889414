// The chooser's widget tree and the demo scene around it.
#include "scene/theme_chooser_scene.h"

#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "common/localization.h"
#include "common/localized_text.h"
#include "core/audio_core.h"
#include "core/ui/panel_sizer.h"
#include "core/ui/ui_core.h"
#include "engine/core/component.h"
#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/services/localization_package.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/toggle_group.h"
#include "engine/ui/ui_factory.h"
#include "sudoku/ui/theme_change_handler.h"
#include "sudoku/ui/theme_manager.h"

namespace scene {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Image;
using engine::RectTransform;
using engine::Text;
using engine::UiFactory;
using engine::Vector2;
using Marvolt::Sudoku::UI::Theme;
using Marvolt::Sudoku::UI::ThemeChangeHandler;
using Marvolt::Sudoku::UI::ThemeColor;
using Marvolt::Sudoku::UI::ThemeManager;

// Card geometry at the 1080 x 1920 reference: the dialog card of every screen.
constexpr float kCardWidthPortrait = 900;
constexpr float kCardWidthLandscape = 1000;
// Vertical positions add up from the top of the card: the row starts at 40 + 96 + 32 = 168, the
// well is 372 + 2 * 16 = 404 high, and the card ends at 168 + 404 + 48 = 620. The height is fixed
// and not fitted to the content, so a taller tile must go through these constants.
constexpr float kPadding = 48;
constexpr float kTitleTop = 40;
constexpr float kTitleHeight = 96;
constexpr float kRowTop = kTitleTop + kTitleHeight + 32;
constexpr float kWellPadding = 16;
constexpr float kTileHeight = 372;
constexpr float kTileGap = 20;
constexpr float kRowHeight = kTileHeight + 2 * kWellPadding;
constexpr float kCardHeight = kRowTop + kRowHeight + kPadding;
constexpr float kCell = 52;
constexpr float kCellGap = 4;
// Three cells and four gaps, the outer two forming the frame: 3 * 52 + 4 * 4 = 172.
constexpr float kBoard = 3 * kCell + 4 * kCellGap;

// Shapes are decoration, so they let taps pass to the tile or button that holds them. Anything
// that has to catch taps is made with UiFactory directly.
Image* Shape(GameObject* parent, std::string name, Color color, float radius) {
  Image* image = radius > 0 ? UiFactory::CreateRoundedRect(parent, std::move(name), color, radius)
                            : UiFactory::CreateImage(parent, std::move(name), color);
  image->SetRaycastTarget(false);
  return image;
}

Text* Digit(GameObject* cell, const std::string& digit, float size, Color color, bool bold) {
  Text* text = UiFactory::CreateText(cell, "Digit", digit, size, color);
  text->SetBold(bold);
  text->SetWrap(false);
  return text;
}

// A 3 x 3 corner of a board in progress, in the theme's own colours: a given digit, the selected cell
// with an entered digit and its highlighted peers, pencil notes and a wrong entry in conflict.
void BuildBoardSample(GameObject* preview, const Theme& t) {
  // The preview is 372 - 16 - 88 = 268 units high. The board, the accent bar and their spacing
  // take 24 + 172 + 24 + 20 = 240 of it, so larger cells soon push the bar out of the preview.
  Image* board = Shape(preview, "Board", t.boardColor, 10);
  board->rectTransform()->Place({0.5f, 0}, {kBoard, kBoard}, {0, 24});
  for (int r = 0; r < 3; ++r) {
    for (int c = 0; c < 3; ++c) {
      bool selected = r == 1 && c == 1;
      bool peer = !selected && (r == 1 || c == 1);
      bool wrong = r == 2 && c == 2;
      // The first match wins: the centre is selected, the other four cells of the middle row and
      // column are peers, and the bottom right corner is wrong. The three remaining corners keep
      // the normal colour.
      Color background = selected ? t.boxSelectedColor
                         : peer   ? t.boxHighlight
                         : wrong  ? t.boxWithWrongNum
                                  : t.boxNormalColor;
      Image* cell = Shape(board->gameObject(), "Cell_" + std::to_string(r * 3 + c), background, 0);
      // Columns and rows start at 4, 60 and 116, and the last cell ends at 168, which leaves a
      // 4-unit frame of board colour.
      cell->rectTransform()->Place({0, 0}, {kCell, kCell},
                                   {kCellGap + c * (kCell + kCellGap), kCellGap + r * (kCell + kCellGap)});
      GameObject* o = cell->gameObject();
      const float digit = kCell * 0.6f;
      if (r == 0 && c == 0) Digit(o, "5", digit, t.defultNumColor, true);
      if (r == 2 && c == 0) Digit(o, "8", digit, t.defultNumColor, true);
      if (selected) Digit(o, "3", digit, t.rightNumColor, true);
      if (wrong) Digit(o, "7", digit, t.wrongNumColor, true);
      if (r == 0 && c == 2) {
        // Notes sit on the cell's own 3 x 3 grid: 1 at the top left, 6 in the middle right.
        const float sub = kCell / 3;
        // The tuple gives the column before the row, unlike the loops above. The 6 has column 2
        // and row 1, so it lies two thirds of a cell to the right and one third down.
        for (auto [note, col, row] : {std::tuple{"1", 0, 0}, std::tuple{"6", 2, 1}}) {
          Text* text = Digit(o, note, kCell * 0.28f, t.hintNumColor, false);
          text->rectTransform()->Place({0, 0}, {sub, sub}, {col * sub, row * sub});
        }
      }
    }
  }
}

// One toggle: a tile in the theme's light colour holding a preview of the theme (its background, board,
// digits and accent) and its name; the check ring and badge, painted with the current theme's accent,
// show on the current one.
engine::Toggle* BuildThemeTile(GameObject* row, int index, int count,
                               const Marvolt::Sudoku::UI::ThemeEntry& entry, ThemeManager& manager,
                               engine::ToggleGroup* group) {
  const Theme& t = entry.theme;
  Image* tile = UiFactory::CreateRoundedRect(row, entry.name, t.lightColor, 24);
  RectTransform* rect = tile->rectTransform();
  // Equal tiles across the well whatever its width: each gives up its share of the padding and gaps.
  float n = static_cast<float>(count);
  // Each tile is anchored to 1/n of the well and then shifted, so all widths match and the gaps
  // stay 20. With four tiles in an 804-unit well, share is (32 + 60) / 4 = 23 and every tile is
  // 201 - 23 = 178 wide. Tile 0 spans 16 to 194, tile 1 starts at 201 + 13 = 214, and tile 3 ends
  // at 788, 16 short of the edge. The count is at least 1 here, because the caller's loop does not
  // run for an empty list.
  float share = (2 * kWellPadding + (n - 1) * kTileGap) / n;
  float left = kWellPadding + index * (kTileGap - share);
  rect->SetAnchors({index / n, 0}, {(index + 1) / n, 1});
  rect->SetOffsetMin({left, kWellPadding});
  rect->SetOffsetMax({left - share, -kWellPadding});

  Image* preview = Shape(tile->gameObject(), "Preview", t.bgColor, 16);
  // The large inset of 88 keeps the bottom of the tile free for the name, which takes 72 units
  // starting 12 above the edge.
  preview->rectTransform()->Stretch(16, 16, 16, 88);
  BuildBoardSample(preview->gameObject(), t);
  Image* accent = Shape(preview->gameObject(), "Accent", t.activeButtonColor, 10);
  accent->rectTransform()->Place({0.5f, 0}, {120, 20}, {0, 24 + kBoard + 24});

  Text* label = UiFactory::CreateText(tile->gameObject(), "Label", entry.name, 40, t.textColor);
  label->SetWrap(false);
  // The name must stay on one line in a narrow tile, so the font may shrink from 40 to 24 instead
  // of wrapping.
  label->SetBestFit(true, 24, 40);
  RectTransform* labelRect = label->rectTransform();
  labelRect->SetAnchors({0, 1}, {1, 1});
  labelRect->SetPivot({0.5f, 1});
  labelRect->SetSizeDelta({-32, 72});
  labelRect->SetAnchoredPosition({0, -12});
  // The entry's name is only the initial text; the binding ties the label to the translated
  // phrase.
  Marvolt::Common::LocalizedText::Bind(label, entry.phrase);

  // The ring reaches 7 units beyond the tile on each side, so it frames the tile without covering
  // the preview. The badge and tick are its children, which makes the whole mark one graphic for
  // the toggle.
  Image* ring = Shape(tile->gameObject(), "Check", t.activeButtonColor, 30);
  ring->SetOutlineThickness(5);
  ring->rectTransform()->Stretch(-7, -7, -7, -7);
  // The tick is made by CreateIcon and not by Shape, so its raycasts are not switched off there.
  // The group covers the ring and everything under it, so the mark does not take taps meant for
  // the tile.
  ring->gameObject()->AddComponent<engine::CanvasGroup>()->SetBlocksRaycasts(false);
  // The preview and label keep the colours of the theme they stand for, but the check mark has to
  // follow the theme in use. That is why only the ring, badge and tick go into the manager's
  // lists.
  manager.ContrastElements.push_back(ring);
  Image* badge = Shape(ring->gameObject(), "Badge", t.activeButtonColor, 0);
  badge->SetShape(Image::Shape::Circle);
  badge->rectTransform()->Place({1, 0}, {56, 56}, {10, -10});
  manager.ContrastElements.push_back(badge);
  Text* tick = UiFactory::CreateIcon(badge->gameObject(), "Icon", "fa-check", 30, t.lightColor);
  manager.lightColorElements.push_back(tick);

  auto* toggle = tile->gameObject()->AddComponent<engine::Toggle>();
  // The tile itself is the toggle's tap area, as it is the one image here that was not made
  // through Shape.
  toggle->SetTargetGraphic(tile);
  toggle->SetGraphic(ring);
  toggle->SetGroup(group);
  return toggle;
}

// A round icon button: a 120-unit touch target around a smaller disc.
struct RoundButton {
  // The caller places and wires the button, and needs the disc and glyph separately to put them in
  // the theme lists they belong to.
  engine::Button* button;
  Image* disc;
  Text* glyph;
};
RoundButton BuildRoundButton(GameObject* parent, std::string name, std::string_view icon, Color disc,
                             Color glyph) {
  // The fully transparent image catches the taps and takes its size from the caller's Place, while
  // the visible disc stays at 88 units. The disc is the button's target graphic, since a change to
  // the transparent image would not be seen.
  Image* hit = UiFactory::CreateImage(parent, std::move(name), Color{1, 1, 1, 0});
  Image* face = Shape(hit->gameObject(), "Disc", disc, 0);
  face->SetShape(Image::Shape::Circle);
  face->rectTransform()->Place({0.5f, 0.5f}, {88, 88});
  Text* mark = UiFactory::CreateIcon(face->gameObject(), "Icon", icon, 44, glyph);
  auto* button = hit->gameObject()->AddComponent<engine::Button>();
  button->SetTargetGraphic(face);
  return {button, face, mark};
}

}  // namespace

ThemeManager* BuildThemeChooser(engine::Scene& scene, GameObject* canvas) {
  ThemeManager* manager = nullptr;
  // The callback captures locals by reference and sets manager, which is returned below, so this
  // relies on Build running it before returning. BuildThemeDemoScene calls this function from
  // inside its own Build, so the calls also have to nest.
  scene.Build([&] {
    std::vector<Marvolt::Sudoku::UI::ThemeEntry> entries;
    // A failed load is logged and leaves the list empty. The card, title and close button are
    // still built, only without tiles, so callers get a usable manager either way.
    try {
      entries = Marvolt::Sudoku::UI::LoadThemes();
    } catch (const std::exception& e) {
      engine::Debug::LogException(e);
    }
    // The check is needed because front() on an empty vector is undefined. These colours are only
    // the starting ones; each widget also goes into the manager list whose colour it is to follow.
    const Theme first = entries.empty() ? Theme{} : entries.front().theme;

    RectTransform* root = UiFactory::CreateRect(canvas, "ThemeChooser");
    GameObject* chooser = root->gameObject();
    auto* group = chooser->AddComponent<engine::CanvasGroup>();
    group->SetAlpha(0);
    // Alpha 0 only makes the chooser invisible. Without this line its dimming button would still
    // catch taps meant for the screen below.
    group->SetBlocksRaycasts(false);
    manager = chooser->AddComponent<ThemeManager>();
    manager->_canvasGroup = group;

    // Tapping the dimmed screen around the card closes the chooser, as the close icon does.
    Image* dim = UiFactory::CreateImage(chooser, "Dim", Color{0, 0, 0, 0.5f});
    // The pointer is captured by value because the local variable is gone by the time a tap
    // arrives.
    dim->gameObject()->AddComponent<engine::Button>()->onClick.Add([manager] { manager->OnClose(); });

    // The card comes from UiFactory and keeps its raycasts: if they were switched off, a tap on
    // its empty areas would reach the dim behind it and close the chooser.
    Image* card = UiFactory::CreateRoundedRect(chooser, "Card", first.lightColor, 36);
    card->rectTransform()->Place({0.5f, 0.5f}, {kCardWidthPortrait, kCardHeight});
    auto* sizer = card->gameObject()->AddComponent<Marvolt::Core::UI::PanelSizer>();
    // Only the width depends on the orientation. The title and the well are anchored to both sides
    // of the card, so they follow it without further code.
    sizer->_verticalOrientationSize = {kCardWidthPortrait, kCardHeight};
    sizer->_horizontalOrientationSize = {kCardWidthLandscape, kCardHeight};
    manager->lightColorElements.push_back(card);

    Text* title = UiFactory::CreateText(card->gameObject(), "Title", "", 64, first.textColor);
    title->SetBold(true);
    title->SetWrap(false);
    RectTransform* titleRect = title->rectTransform();
    titleRect->SetAnchors({0, 0}, {1, 0});
    titleRect->SetPivot({0.5f, 0});
    // The title leaves 168 units free on each side, 564 of 900 in portrait. The close button takes
    // the outer 140 on the right, so the two do not meet, and both are centred 88 units below the
    // card's top.
    titleRect->SetSizeDelta({-2 * 168.f, kTitleHeight});
    titleRect->SetAnchoredPosition({0, kTitleTop});
    Marvolt::Common::LocalizedText::Bind(title, "theme_title");
    manager->TextElements.push_back(title);

    RoundButton close = BuildRoundButton(card->gameObject(), "_closeButton", "fa-times",
                                         first.basicButtonColor, first.textNotesColor);
    RectTransform::Of(close.button->gameObject())->Place({1, 0}, {120, 120}, {-20, 28});
    manager->_closeButton = close.button;
    manager->BasicButtons.push_back(close.disc);
    manager->TextNotes.push_back(close.glyph);

    // The tiles sit in a well of the ordinary-button colour, so that a tile of the card's own colour
    // still shows its edges.
    Image* well = Shape(card->gameObject(), "Themes", first.basicButtonColor, 32);
    manager->BasicButtons.push_back(well);
    RectTransform* row = well->rectTransform();
    row->SetAnchors({0, 0}, {1, 0});
    row->SetPivot({0.5f, 0});
    row->SetSizeDelta({-2 * kPadding, kRowHeight});
    row->SetAnchoredPosition({0, kRowTop});
    auto* toggles = row->gameObject()->AddComponent<engine::ToggleGroup>();
    // Tapping the current theme again must not switch it off, which would leave no theme marked.
    toggles->SetAllowSwitchOff(false);
    int count = static_cast<int>(entries.size());
    for (int i = 0; i < count; ++i) {
      const auto& entry = entries[static_cast<std::size_t>(i)];
      // themeToggles and themes are filled in step, so index i means the same theme in both.
      // Skipping an entry in one list would pair toggles with the wrong themes.
      manager->themeToggles.push_back(
          BuildThemeTile(row->gameObject(), i, count, entry, *manager, toggles));
      manager->themes.push_back(entry.theme);
    }
  });
  return manager;
}

// Widgets here start with a default Color because their real colours come from the theme: the
// cells and given digits through two ThemeChangeHandlers, the rest through the manager's lists at
// the end.
void BuildThemeDemoScene(engine::Scene& scene) {
  scene.Build([&] {
    engine::Canvas* canvas = UiFactory::CreateCanvas(scene, "Canvas");
    GameObject* root = canvas->gameObject();
    root->AddComponent<Marvolt::Core::UI::UICore>();
    Marvolt::Core::AddAudioCore(scene.CreateObject("Audio"));

    Image* background = UiFactory::CreateImage(root, "Background", Color{});
    background->SetRaycastTarget(false);

    Text* title = UiFactory::CreateText(root, "Title", "Sudoku Zorva", 64, Color{});
    title->SetBold(true);
    title->SetWrap(false);
    title->rectTransform()->SetAnchors({0, 0}, {1, 0});
    title->rectTransform()->SetPivot({0.5f, 0});
    // The 160 units kept free on each side clear the theme button, which reaches 24 + 120 = 144
    // units in from the right edge.
    title->rectTransform()->SetSizeDelta({-2 * 160.f, 120});
    title->rectTransform()->SetAnchoredPosition({0, 48});

    RoundButton themeButton = BuildRoundButton(root, "ThemeButton", "fa-paint-brush", Color{}, Color{});
    RectTransform::Of(themeButton.button->gameObject())->Place({1, 0}, {120, 120}, {-24, 48});

    // The board as the game draws it: the container shows between the boxes, the grid colour between cells.
    Image* board = UiFactory::CreateImage(root, "Board", Color{});
    board->SetRaycastTarget(false);
    constexpr float side = 1050, pad = 8, boxGap = 8, cellGap = 3;
    board->rectTransform()->Place({0.5f, 0.5f}, {side, side}, {0, 60});
    // The gaps are taken off before dividing: a box is (1050 - 16 - 16) / 3, about 339.3 units,
    // and a cell (339.3 - 6) / 3, about 111.1.
    const float box = (side - 2 * pad - 2 * boxGap) / 3;
    const float cell = (box - 2 * cellGap) / 3;
    auto* cells = root->AddComponent<ThemeChangeHandler>();
    cells->_targetColor = ThemeColor::BoxNormal;
    auto* givens = root->AddComponent<ThemeChangeHandler>();
    givens->_targetColor = ThemeColor::DefaultNumber;
    // The boxes are collected first, because the manager that takes them is created only after the
    // board.
    std::vector<engine::Weak<engine::Graphic>> boxes;
    for (int b = 0; b < 9; ++b) {
      Image* boxImage = Shape(board->gameObject(), "Box_" + std::to_string(b), Color{}, 0);
      boxImage->rectTransform()->Place({0, 0}, {box, box},
                                       {pad + (b % 3) * (box + boxGap), pad + (b / 3) * (box + boxGap)});
      boxes.push_back(boxImage);
      for (int k = 0; k < 9; ++k) {
        // Box b and place k within it become a board row and column: b = 5, k = 7 gives r = 3 + 2
        // = 5 and c = 6 + 1 = 7. The cell is named by its index on the whole board, here 5 * 9 + 7
        // = 52.
        int r = (b / 3) * 3 + k / 3, c = (b % 3) * 3 + k % 3;
        Image* cellImage = Shape(boxImage->gameObject(), std::to_string(r * 9 + c), Color{}, 0);
        cellImage->rectTransform()->Place({0, 0}, {cell, cell},
                                          {(k % 3) * (cell + cellGap), (k / 3) * (cell + cellGap)});
        cells->_targetGraphics.push_back(cellImage);
        // A valid filled grid, about a third of it given.
        if ((r * 4 + c * 7) % 3 == 0) {
          // Each row is shifted by 3 within a band and by one more from band to band, so no digit
          // repeats in a row, column or box. Row 5, column 7 gives (15 + 1 + 7) % 9 + 1 = 6, and
          // it is shown because (20 + 49) % 3 is 0.
          int value = (r * 3 + r / 3 + c) % 9 + 1;
          givens->_targetGraphics.push_back(
              Digit(cellImage->gameObject(), std::to_string(value), cell * 0.6f, Color{}, true));
        }
      }
    }

    ThemeManager* manager = BuildThemeChooser(scene, root);
    // The chooser paints above the backdrop.
    RectTransform::Of(manager->gameObject())->SetAsLastSibling();
    // The backdrop joins the same lists as the chooser's own widgets, so one theme change covers
    // both. A widget left out would keep the default colour it was made with.
    manager->BackgroundElements.push_back(background);
    manager->TextElements.push_back(title);
    manager->BasicButtons.push_back(themeButton.disc);
    manager->TextElements.push_back(themeButton.glyph);
    manager->_boardContainer = board;
    manager->BoardElements.insert(manager->BoardElements.end(), boxes.begin(), boxes.end());
    themeButton.button->onClick.Add([manager] { manager->Show(); });
  });
}

}  // namespace scene
