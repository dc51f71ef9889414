// The picture puzzles keep to the home screen's look: the card in the surface colour with the accent
// countdown, the picture framed in a dialog card with its 5 x 5 cells, and the hall of fame as a tall
// dialog with a two-part switch between cups and awards.
#include "scene/puzzle_scene.h"

#include <string>

#include "common/localization.h"
#include "common/localized_text.h"
#include "core/backend/offline_msg.h"
#include "core/backend/sprite.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/grid_layout_group.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/toggle_group.h"
#include "engine/ui/ui_factory.h"
#include "scene/task_calendar_scene.h"
#include "sudoku/board/board_theme.h"
#include "sudoku/puzzle/puzzle_cell_view.h"
#include "sudoku/puzzle/puzzle_controller.h"
#include "sudoku/puzzle/puzzle_got_view.h"
#include "sudoku/puzzle/puzzle_timer.h"
#include "sudoku/puzzle/puzzle_view.h"
#include "sudoku/tasks/cup.h"
#include "sudoku/tasks/cups_year.h"
#include "sudoku/tasks/fame_hall.h"
#include "sudoku/tasks/task_calendar_view.h"
#include "sudoku/ui/home_tab.h"
#include "sudoku/ui/theme_manager.h"

namespace scene {
namespace {

using engine::Button;
using engine::Color;
using engine::GameObject;
using engine::Image;
using engine::RectTransform;
using engine::Text;
using engine::TextAlign;
using engine::UiFactory;
using Marvolt::Common::Localization;
using Marvolt::Common::LocalizedText;
namespace Puzzle = Marvolt::Sudoku::Puzzle;
namespace Tasks = Marvolt::Sudoku::Tasks;

// The placeholder picture. BuildPuzzleCard loads it with background decoding, and BuildPuzzleView
// takes the card's sprite over instead of loading it again when a card is given.
constexpr const char* kUnknownPicture = "Puzzles/puzzle_unknown";
// The cell grid derives its size from this too: 920 / 5 gives cells of 184. The labels under the
// picture stand at fixed heights, so a larger side needs them moved as well: the picture starts at
// 200 and ends at 1120, and the next label starts at 1150.
constexpr float kPicture = 920;  // the picture's side on the puzzle screen
const Color kOnCover{1, 1, 1, 1};

// Translates at the moment of the call and returns a plain string, for pieces that want their text
// when they are created.
std::string T(const char* phrase) { return Localization::Translate(std::string(phrase)); }

// The label is created empty and gets its text through the phrase binding. Bind hands the same
// label back, so callers go on to set wrapping, fitting and placement on the result.
Text* PhraseLabel(const SceneKit& kit, GameObject* parent, std::string name, const char* phrase, float size,
                  bool bold, TextAlign align, bool muted) {
  return LocalizedText::Bind(kit.label(parent, std::move(name), "", size, bold, align, muted), phrase);
}

// Reads the board theme anew on each call, so a scroll view built with it starts in the colours
// current at that moment.
engine::UiFactory::Palette Palette() {
  const auto& theme = Marvolt::Sudoku::Board::BoardTheme();
  engine::UiFactory::Palette palette;
  palette.surface = theme.lightColor;
  palette.text = theme.textColor;
  palette.mutedText = theme.textNotesColor;
  palette.accent = theme.activeButtonColor;
  palette.control = theme.basicButtonColor;
  return palette;
}

// The timer component sits on the label's own object, so a caller places the countdown through
// timer->gameObject(). No position is set here; both callers have to place it themselves.
Puzzle::PuzzleTimer* BuildTimer(const SceneKit& kit, GameObject* parent, float size) {
  Text* label =
      kit.label(parent, "Timer", Puzzle::PuzzleTimer::c_none, size, true, TextAlign::MiddleLeft, false);
  label->SetWrap(false);
  label->SetColor(Marvolt::Sudoku::Board::BoardTheme().activeButtonColor);
  kit.accent(label);
  auto* timer = label->gameObject()->AddComponent<Puzzle::PuzzleTimer>();
  timer->_label = label;
  return timer;
}

// One cell: the cover with a faint edge, the half ring of a started sudoku and the lock.
Puzzle::PuzzleCellView* BuildCell(GameObject* grid, int index) {
  // The cover is both the cell's picture and the button's target. The edge, track, ring and lock
  // above it all ignore raycasts, so that a tap anywhere in the cell reaches the button.
  Image* cover = UiFactory::CreateImage(grid, "Cell_" + std::to_string(index), Color{1, 1, 1, 1});
  GameObject* object = cover->gameObject();
  auto* button = object->AddComponent<Button>();
  button->SetTargetGraphic(cover);
  Image* edge = UiFactory::CreateImage(object, "Edge", Color{1, 1, 1, 0.35f});
  edge->SetOutlineThickness(2);
  edge->SetRaycastTarget(false);
  edge->rectTransform()->Stretch(0, 0, 0, 0);

  // Track and ring share this container, so one switch shows or hides both. At 132 in a cell of
  // 184 it leaves 26 free on each side.
  RectTransform* progress = UiFactory::CreateRect(object, "Progress");
  progress->Place({0.5f, 0.5f}, {132, 132});
  Image* track = UiFactory::CreateImage(progress->gameObject(), "Track", Color{1, 1, 1, 0.35f});
  track->SetRing(12);
  track->SetRaycastTarget(false);
  Image* ring = UiFactory::CreateImage(progress->gameObject(), "Ring", kOnCover);
  ring->SetRing(12);
  // A radial fill lets the ring be drawn in part, according to its fill amount, while the fainter
  // track beneath stays a full circle. The cell view gets this ring as _progress and the container
  // separately.
  ring->SetType(Image::Type::Filled);
  ring->SetFillMethod(Image::FillMethod::Radial360);
  ring->SetRaycastTarget(false);
  // Starts hidden; the cell view holds the container and can switch it on for a started sudoku.
  progress->gameObject()->SetActive(false);

  Text* lock = UiFactory::CreateIcon(object, "Lock", "fa-lock", 60, kOnCover);
  lock->SetRaycastTarget(false);
  lock->rectTransform()->Stretch(0, 0, 0, 0);

  auto* cell = object->AddComponent<Puzzle::PuzzleCellView>();
  cell->_image = cover;
  cell->_button = button;
  cell->_progress = ring;
  cell->_progressContainer = progress->gameObject();
  cell->_lock = lock;
  return cell;
}

// The hall's year block: the year over a 4 x 3 grid of month cups. Built at run time, so it takes the
// current theme's colours and registers its month names for later theme changes itself.
GameObject* BuildCupsYear(engine::Scene&, GameObject* parent, Color disable) {
  const auto& theme = Marvolt::Sudoku::Board::BoardTheme();
  // Without a theme manager the block is still built in the current colours, and only the
  // registration of the month names is left out.
  auto* themes = Marvolt::Sudoku::UI::ThemeManager::intance;
  RectTransform* root = UiFactory::CreateRect(parent, "CupsYear");
  // The height has to hold the caption strip and three rows of cups: 110 + 3 * 260 + 2 * 14 = 918,
  // which leaves 12 spare. Change it together with the cell size, the spacing or the grid's top
  // inset.
  root->gameObject()->AddComponent<engine::LayoutElement>()->SetPreferredHeight(930);
  auto* year = root->gameObject()->AddComponent<Tasks::CupsYear>();
  Text* caption = UiFactory::CreateText(root->gameObject(), "Caption", "", 60, theme.activeButtonColor);
  caption->SetBold(true);
  caption->SetRaycastTarget(false);
  caption->rectTransform()->Place({0.5f, 0}, {800, 90}, {0, 10});
  year->_captionText = caption;

  RectTransform* gridRect = UiFactory::CreateRect(root->gameObject(), "Cups");
  // The top inset of 110 clears the caption, which starts at 10 and is 90 high.
  gridRect->Stretch(0, 110, 0, 0);
  auto* grid = gridRect->gameObject()->AddComponent<engine::GridLayoutGroup>();
  grid->SetConstraint(engine::GridLayoutGroup::Constraint::FixedColumnCount);
  grid->SetConstraintCount(4);
  grid->SetCellSize({196, 260});
  grid->SetSpacing({8, 14});
  grid->SetChildAlignment(TextAlign::UpperCenter);
  // One slot for each month, named from Cup_1 to Cup_12. The grid sets each slot's place and size,
  // while the picture and title are placed inside it: the picture takes 0 to 180 and the title 190
  // to 246 of the 260 available.
  for (int i = 0; i < 12; ++i) {
    RectTransform* slot = UiFactory::CreateRect(gridRect->gameObject(), "Cup_" + std::to_string(i + 1));
    // A fully transparent image gives the button a target over the whole slot. The picture and
    // title ignore raycasts, so a tap beside the cup or between it and its name counts as well.
    Image* hit = slot->gameObject()->AddComponent<Image>();
    hit->SetColor({1, 1, 1, 0});
    auto* button = slot->gameObject()->AddComponent<Button>();
    button->SetTargetGraphic(hit);
    Image* picture = UiFactory::CreateImage(slot->gameObject(), "Image", Color{1, 1, 1, 1});
    picture->SetPreserveAspect(true);
    picture->SetRaycastTarget(false);
    picture->rectTransform()->Place({0.5f, 0}, {180, 180}, {0, 0});
    Text* title = UiFactory::CreateText(slot->gameObject(), "Title", "", 30, theme.textNotesColor);
    title->SetWrap(false);
    title->SetBestFit(true, 18, 30);
    title->SetRaycastTarget(false);
    title->rectTransform()->Place({0.5f, 0}, {196, 56}, {0, 190});
    // The list has to match the colour the title was created with, textNotesColor, or the name
    // would change its role at the next theme change.
    if (themes) themes->TextNotes.emplace_back(title);
    auto* cup = slot->gameObject()->AddComponent<Tasks::Cup>();
    cup->_image = picture;
    cup->_title = title;
    cup->_button = button;
    // Handed in by the caller, since the hall takes this colour from the calendar when there is
    // one.
    cup->_disableColor = disable;
  }
  return root->gameObject();
}

// One award: the completed picture and its title in a row.
GameObject* BuildAward(engine::Scene&, GameObject* parent) {
  // An award uses the same Cup component as a month, but leaves _disableColor at its default. The
  // unnamed scene parameter is there so that the function can be assigned directly as the hall's
  // award template.
  const auto& theme = Marvolt::Sudoku::Board::BoardTheme();
  RectTransform* root = UiFactory::CreateRect(parent, "Award");
  root->gameObject()->AddComponent<engine::LayoutElement>()->SetPreferredHeight(330);
  auto* button = root->gameObject()->AddComponent<Button>();
  Image* picture = UiFactory::CreateRoundedRect(root->gameObject(), "Image", Color{1, 1, 1, 1}, 16);
  picture->SetPreserveAspect(true);
  picture->SetRaycastTarget(false);
  picture->rectTransform()->Place({0, 0.5f}, {300, 300}, {16, 0});
  Text* title =
      UiFactory::CreateText(root->gameObject(), "Title", "", 46, theme.textColor, TextAlign::MiddleLeft);
  title->SetBold(true);
  title->SetBestFit(true, 28, 46);
  title->SetRaycastTarget(false);
  // The left inset clears the picture, which ends at 16 + 300 = 316, and leaves a gap of 34 before
  // the title.
  title->rectTransform()->Stretch(350, 0, 24, 0);
  if (auto* themes = Marvolt::Sudoku::UI::ThemeManager::intance) themes->TextElements.emplace_back(title);
  auto* award = root->gameObject()->AddComponent<Tasks::Cup>();
  award->_image = picture;
  award->_title = title;
  award->_button = button;
  return root->gameObject();
}

// One half of the hall's switch: the selected half is a pill in the selection colour.
engine::Toggle* TabToggle(const SceneKit& kit, GameObject* bar, const char* name, const char* phrase,
                          float left, engine::ToggleGroup* group) {
  // The half is set by anchors, not by a width: left is 0 or 0.5 and the half reaches to left +
  // 0.5. With a zero size delta the two halves fill the bar exactly, whatever its width.
  const auto& theme = Marvolt::Sudoku::Board::BoardTheme();
  RectTransform* half = UiFactory::CreateRect(bar, name);
  half->SetAnchors({left, 0}, {left + 0.5f, 1});
  half->SetSizeDelta({0, 0});
  Image* hit = half->gameObject()->AddComponent<Image>();
  hit->SetColor({1, 1, 1, 0});
  auto* toggle = half->gameObject()->AddComponent<engine::Toggle>();
  toggle->SetTargetGraphic(hit);
  // Inset by 8 on each side, the pill is 104 - 16 = 88 high in the hall's bar, so the radius of 44
  // rounds its ends fully. A change to the bar's height needs a new radius here.
  Image* on = UiFactory::CreateRoundedRect(half->gameObject(), "On", theme.lightColor, 44);
  kit.light(on);
  on->SetRaycastTarget(false);
  on->rectTransform()->Stretch(8, 8, 8, 8);
  // As the toggle's graphic, the pill follows the on state. The label is a separate child created
  // after it, so it stays visible over the pill in both states.
  toggle->SetGraphic(on);
  Text* label =
      PhraseLabel(kit, half->gameObject(), "Label", phrase, 40, true, TextAlign::MiddleCenter, false);
  label->SetWrap(false);
  label->SetBestFit(true, 26, 40);
  label->rectTransform()->Stretch(16, 0, 16, 0);
  toggle->SetGroup(group);
  return toggle;
}

}  // namespace

// Builds the card inactive, fills the controller and stores it in the tab, so tab must not be
// null. Call this before BuildPuzzleView, which takes the returned controller, reads its
// placeholder and links itself to it.
Puzzle::PuzzleController* BuildPuzzleCard(const SceneKit& kit, GameObject* column, float y,
                                          Marvolt::Sudoku::UI::HomeTab* tab, GameObject* standIn) {
  const auto& theme = Marvolt::Sudoku::Board::BoardTheme();
  Image* card = UiFactory::CreateRoundedRect(column, "Puzzle", theme.lightColor, 24);
  kit.light(card);
  card->rectTransform()->Place({0.5f, 0}, {900, 420}, {0, y});
  GameObject* c = card->gameObject();
  auto* button = c->AddComponent<Button>();
  button->SetTargetGraphic(card);

  Image* picture = UiFactory::CreateRoundedRect(c, "Image", Color{1, 1, 1, 1}, 20);
  picture->SetRaycastTarget(false);
  picture->rectTransform()->Place({0, 0.5f}, {340, 340}, {40, 0});
  Text* caption = PhraseLabel(kit, c, "Caption", "puzzle_title", 34, false, TextAlign::MiddleLeft, true);
  caption->SetWrap(false);
  caption->SetBestFit(true, 24, 34);
  // The text column starts at 410, to the right of the picture, which ends at 40 + 340 = 380. Its
  // rows follow one another without overlap: caption 44 to 94, title 104 to 254, the phrase 272 to
  // 322 and the countdown 322 to 388, within a card 420 high.
  caption->rectTransform()->Place({0, 0}, {420, 50}, {410, 44});
  Text* title = kit.label(c, "Title", "", 52, true, TextAlign::MiddleLeft, false);
  title->SetBestFit(true, 30, 52);
  title->rectTransform()->Place({0, 0}, {420, 150}, {410, 104});
  Text* endsIn = PhraseLabel(kit, c, "EndsIn", "puzzle_ends_in", 34, false, TextAlign::MiddleLeft, true);
  endsIn->SetWrap(false);
  endsIn->SetBestFit(true, 24, 34);
  endsIn->rectTransform()->Place({0, 0}, {420, 50}, {410, 272});
  Puzzle::PuzzleTimer* timer = BuildTimer(kit, c, 48);
  engine::RectTransform::Of(timer->gameObject())->Place({0, 0}, {420, 66}, {410, 322});
  Text* chevron = UiFactory::CreateIcon(c, "Chevron", "fa-chevron-right", 40, theme.textNotesColor);
  chevron->SetRaycastTarget(false);
  kit.notes(chevron);
  chevron->rectTransform()->Place({1, 0.5f}, {60, 100}, {-20, 0});

  auto* controller = c->AddComponent<Puzzle::PuzzleController>();
  controller->_image = picture;
  // On the home screen's first frame.
  controller->_picture = LoadSprite(kUnknownPicture, Marvolt::Core::Backend::Sprite::Decoding::InBackground);
  controller->_title = title;
  controller->_timer = timer;
  controller->_button = button;
  controller->_standIn = standIn;
  // The tab gets the controller directly, so it can reach the card while its object is still
  // inactive.
  tab->_puzzleController = controller;
  // Shown once the home tab finds a current event.
  c->SetActive(false);
  return controller;
}

// Runs after BuildPuzzleCard, because the two are linked both ways: the view takes the card's
// placeholder sprite, and the card gets the view in _puzzleView so that it can open it.
Puzzle::PuzzleView* BuildPuzzleView(const SceneKit& kit, GameObject* canvas, Puzzle::PuzzleController* card) {
  SceneKit::Dialog d = kit.dialog(canvas, "PuzzleView", 1570);
  RectTransform* layout = UiFactory::CreateRect(d.card, "Layout");
  // The contents sit in a layout of their own, which the view receives as _layout apart from the
  // dialog card. It ends at 70 + 1460 = 1530, 40 short of the 1570 asked for the dialog.
  layout->Place({0.5f, 0}, {1000, 1460}, {0, 70});
  GameObject* l = layout->gameObject();

  Text* title = kit.label(l, "Title", "", 60, true, TextAlign::MiddleCenter, false);
  title->SetWrap(false);
  title->SetBestFit(true, 34, 60);
  title->rectTransform()->Place({0.5f, 0}, {740, 90}, {0, 0});
  Text* endsIn = PhraseLabel(kit, l, "EndsIn", "puzzle_ends_in", 40, false, TextAlign::MiddleRight, true);
  endsIn->SetWrap(false);
  endsIn->SetBestFit(true, 26, 40);
  // The phrase is aligned right and the countdown left, so they meet at the middle. Each is 470
  // wide and centred 245 off the middle, which leaves a gap of 20 between them.
  endsIn->rectTransform()->Place({0.5f, 0}, {470, 64}, {-245, 100});
  Puzzle::PuzzleTimer* timer = BuildTimer(kit, l, 44);
  engine::RectTransform::Of(timer->gameObject())->Place({0.5f, 0}, {470, 64}, {245, 100});

  Image* picture = UiFactory::CreateImage(l, "Picture", Color{1, 1, 1, 1});
  picture->SetRaycastTarget(false);
  picture->rectTransform()->Place({0.5f, 0}, {kPicture, kPicture}, {0, 200});
  RectTransform* cellsRect = UiFactory::CreateRect(l, "Cells");
  // The same placement as the picture, so that the cells cover it exactly. The rectangle is
  // created after the picture, which puts the cells over it.
  cellsRect->Place({0.5f, 0}, {kPicture, kPicture}, {0, 200});
  auto* grid = cellsRect->gameObject()->AddComponent<engine::GridLayoutGroup>();
  grid->SetConstraint(engine::GridLayoutGroup::Constraint::FixedColumnCount);
  grid->SetConstraintCount(5);
  grid->SetCellSize({kPicture / 5, kPicture / 5});
  // Any spacing would push the grid past the picture, since five cells of 184 already take the
  // full 920.
  grid->SetSpacing({0, 0});

  auto* view = d.root->AddComponent<Puzzle::PuzzleView>();
  // Cells are created in index order, so a cell's place in the grid agrees with its index in
  // _cells. Creating them in another order would put covers over the wrong parts of the picture.
  for (int i = 0; i < Puzzle::PuzzleConfig::c_cellsCount; ++i) {
    view->_cells[static_cast<std::size_t>(i)] = BuildCell(cellsRect->gameObject(), i);
  }

  Text* closed =
      PhraseLabel(kit, l, "Closed", "puzzle_event_closed", 46, true, TextAlign::MiddleCenter, false);
  closed->SetWrap(false);
  closed->SetBestFit(true, 28, 46);
  closed->SetColor(Marvolt::Sudoku::Board::BoardTheme().activeButtonColor);
  kit.accent(closed);
  closed->rectTransform()->Place({0.5f, 0}, {kPicture, 80}, {0, 1150});
  // Hidden at first; the view holds the label and can show it once the event has closed.
  closed->gameObject()->SetActive(false);
  Text* how = PhraseLabel(kit, l, "How", "puzzle_how", 36, false, TextAlign::MiddleCenter, true);
  how->rectTransform()->Place({0.5f, 0}, {kPicture, 110}, {0, 1240});
  Marvolt::Core::Backend::OfflineMsg* offline = BuildOffline(kit, l);
  // BuildOffline serves the hall too, so each notice gets a name that tells it apart in the scene.
  offline->gameObject()->SetName("PuzzleNoInternet");
  RectTransform::Of(offline->gameObject())->Place({0.5f, 0}, {760, 96}, {0, 1360});

  view->_title = title;
  view->_timer = timer;
  view->_image = picture;
  // The card's placeholder, decoded once: copies of a sprite share its picture.
  view->_imageUnknownSprite =
      card ? card->_picture : LoadSprite(kUnknownPicture, Marvolt::Core::Backend::Sprite::Decoding::OnFirstUse);
  view->_eventClosedLabel = closed;
  view->_noInternet = offline;
  view->_closeButton = d.close;
  view->_canvasGroup = d.group;
  view->_layout = layout;
  // The way back from the card to this screen; until this is set, the card has no view to open.
  card->_puzzleView = view;
  return view;
}

// The rows are stacked by fixed offsets: name from 160 to 230, picture from 250 to 870, message
// from 885 to 985 and the button from 1010. A taller picture means moving everything below it.
Puzzle::PuzzleGotView* BuildPuzzleGotView(const SceneKit& kit, GameObject* canvas) {
  SceneKit::Dialog d = kit.dialog(canvas, "PuzzleGotView", 1200);
  LocalizedText::Bind(kit.title(d.card, "", 48), "puzzle_got_title");
  Text* name = kit.label(d.card, "PuzzleTitle", "", 48, true, TextAlign::MiddleCenter, false);
  name->SetWrap(false);
  name->SetBestFit(true, 30, 48);
  name->rectTransform()->Place({0.5f, 0}, {800, 70}, {0, 160});
  Image* picture = UiFactory::CreateRoundedRect(d.card, "Picture", Color{1, 1, 1, 1}, 24);
  picture->SetRaycastTarget(false);
  picture->rectTransform()->Place({0.5f, 0}, {620, 620}, {0, 250});
  Text* message =
      PhraseLabel(kit, d.card, "Message", "puzzle_got_message", 38, false, TextAlign::MiddleCenter, true);
  message->rectTransform()->Place({0.5f, 0}, {800, 100}, {0, 885});
  auto* view = d.root->AddComponent<Puzzle::PuzzleGotView>();
  view->_title = name;
  view->_image = picture;
  view->_closeButton = d.close;
  view->_canvasGroup = d.group;
  Button* ok =
      LocalizedText::Bind(kit.cardButton(d.card, "Ok", T("common_ok"), true, 1010, "fa-trophy"), "common_ok");
  // The button closes through the view's own OnClose, so it can be wired only once the view
  // exists. The dialog's close button is handed to the view instead.
  ok->onClick.Add(view, &Puzzle::PuzzleGotView::OnClose);
  return view;
}

// Builds the frame only: the switch, two empty lists and the notices. The years and awards come
// later from the two templates, which the hall gets together with the content objects to put them
// in.
Tasks::FameHall* BuildFameHall(const SceneKit& kit, GameObject* canvas, Tasks::TaskCalendarView* calendar) {
  SceneKit::Dialog d = kit.dialog(canvas, "FameHall", 1700);
  LocalizedText::Bind(kit.title(d.card, "", 40), "fame_title");

  // A shade of the card in every theme; the selected half is a pill in the card's own colour.
  Image* bar = UiFactory::CreateRoundedRect(d.card, "Tabs", Color{0, 0, 0, 0.1f}, 52);
  bar->rectTransform()->Place({0.5f, 0}, {760, 104}, {0, 170});
  auto* group = bar->gameObject()->AddComponent<engine::ToggleGroup>();
  // Keeps one half selected: a tap on the selected half can't leave the switch with neither.
  group->SetAllowSwitchOff(false);
  engine::Toggle* cupsToggle = TabToggle(kit, bar->gameObject(), "CupsTab", "fame_cups", 0, group);
  engine::Toggle* awardsToggle = TabToggle(kit, bar->gameObject(), "AwardsTab", "fame_awards", 0.5f, group);

  // Both lists take the same area under the bar, which ends at 170 + 104 = 274, so they are meant
  // to be shown in turn. The hall holds both scroll views and both toggles for that.
  engine::UiFactory::ScrollView cups = UiFactory::CreateScrollView(d.card, "Cups", Palette(), 24);
  RectTransform::Of(cups.scroll->gameObject())->Stretch(24, 300, 24, 40);
  engine::UiFactory::ScrollView awards = UiFactory::CreateScrollView(d.card, "Awards", Palette(), 16);
  RectTransform::Of(awards.scroll->gameObject())->Stretch(24, 300, 24, 40);
  // A child of the scroll view and not of its content, so the notice neither scrolls nor takes a
  // place among the award rows, yet goes with the awards list when that is hidden.
  Text* empty = PhraseLabel(kit, awards.scroll->gameObject(), "Empty", "fame_awards_empty", 40, false,
                            TextAlign::MiddleCenter, true);
  empty->rectTransform()->Place({0.5f, 0}, {760, 200}, {0, 200});
  Marvolt::Core::Backend::OfflineMsg* offline = BuildOffline(kit, d.card);
  offline->gameObject()->SetName("FameNoInternet");
  // Anchored to the card's bottom edge, where a negative offset moves it up by 60.
  RectTransform::Of(offline->gameObject())->Place({0.5f, 1}, {760, 96}, {0, -60});

  auto* hall = d.root->AddComponent<Tasks::FameHall>();
  hall->_cupsToggle = cupsToggle;
  hall->_awardsToggle = awardsToggle;
  hall->_cups = cups.scroll;
  hall->_awards = awards.scroll;
  hall->_cupsYearPlacement = cups.content->gameObject();
  // Uses the calendar's colour for disabled cups, so that both screens agree, and a fixed
  // half-transparent grey when calendar is null.
  const Color disable = calendar ? calendar->_cupDisableColor : Color{0.62f, 0.66f, 0.74f, 0.45f};
  // The colour is captured by value because the hall calls the template after this function has
  // returned. The lambda also adds the third argument that BuildCupsYear needs beyond the
  // template's scene and parent.
  hall->_cupsYearTemplate = [disable](engine::Scene& scene, GameObject* parent) {
    return BuildCupsYear(scene, parent, disable);
  };
  hall->_awardsContent = awards.content->gameObject();
  hall->_awardTemplate = BuildAward;
  hall->_awardsEmpty = empty->gameObject();
  hall->_noInternet = offline;
  hall->_closeButton = d.close;
  hall->_canvasGroup = d.group;
  hall->_calendar = calendar;
  return hall;
}

}  // namespace scene
