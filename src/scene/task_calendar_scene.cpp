// The calendar keeps to the home screen's look: round day buttons in the card colour, today ringed in
// the accent, solved days under a gold star, the month's cup large above the grid.
#include "scene/task_calendar_scene.h"

#include <exception>
#include <string>
#include <vector>

#include "common/localization.h"
#include "common/localized_text.h"
#include "core/backend/offline_msg.h"
#include "core/backend/sprite.h"
#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/platform/resources.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/grid_layout_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "sudoku/board/board_theme.h"
#include "sudoku/tasks/day.h"
#include "sudoku/tasks/task_calendar_view.h"
#include "sudoku/tasks/task_cup_got_view.h"
#include "sudoku/tasks/task_restart_view.h"
#include "sudoku/ui/home_tab.h"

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
namespace Tasks = Marvolt::Sudoku::Tasks;

// Builds the daily tasks' screens from the SceneKit: the month calendar with its offline notice,
// the replay and cup dialogs, and the home screen's daily card. The functions create widgets,
// place them and store pointers in the view components; apart from the cup dialog's Ok button, no
// click is linked here. BuildTaskCalendar has to run before BuildDailyDialogs, which takes its
// view and writes a link back into it. Phrases bound through LocalizedText follow the interface
// language.
constexpr const char* kUnknownCup = "Cups/cup_unknown";
// Used for the stars and not registered with the kit, so it stays the same under every theme.
const Color kGold = Color::FromHex("#E8B02E");

// Translates once, at the call. A label that has to follow a later change of language needs
// LocalizedText::Bind as well.
std::string T(const char* phrase) { return Localization::Translate(std::string(phrase)); }

// A label of a fixed phrase that follows the interface language.
Text* PhraseLabel(const SceneKit& kit, GameObject* parent, std::string name, const char* phrase, float size,
                  bool bold, TextAlign align, bool muted) {
  // Created empty, because Bind ties the label to its phrase straight away.
  Text* text = kit.label(parent, std::move(name), "", size, bold, align, muted);
  return LocalizedText::Bind(text, phrase);
}

// A card button's label: its last text (an icon comes first).
Text* ButtonLabel(Button* button) {
  std::vector<Text*> texts;
  button->gameObject()->GetComponentsInChildren<Text>(texts, true);
  // Null for a button without texts. Taking the last one holds for buttons with and without an
  // icon, as long as the label is created after it.
  return texts.empty() ? nullptr : texts.back();
}

// index is the cell's place in the grid, 0 to 41, and not a date; the title starts empty. The
// ring, star and number fill the same circle and are drawn in order of creation, so the number
// stays readable on top of the star. Their raycasts are off, which leaves the tap to the
// background's button.
Tasks::Day* BuildDay(const SceneKit& kit, GameObject* grid, int index) {
  const auto& theme = Marvolt::Sudoku::Board::BoardTheme();
  Image* bg = UiFactory::CreateImage(grid, "Day_" + std::to_string(index), theme.lightColor);
  bg->SetShape(Image::Shape::Circle);
  GameObject* object = bg->gameObject();
  auto* button = object->AddComponent<Button>();
  button->SetTargetGraphic(bg);

  Image* ring = UiFactory::CreateImage(object, "Today", theme.activeButtonColor);
  ring->SetRing(6);
  ring->SetRaycastTarget(false);
  ring->rectTransform()->Stretch(0, 0, 0, 0);
  kit.accent(ring);
  Text* star = UiFactory::CreateIcon(object, "Star", "fa-star", 104, kGold);
  star->SetRaycastTarget(false);
  star->rectTransform()->Stretch(0, 0, 0, 0);
  Text* title = UiFactory::CreateText(object, "Title", "", 44, theme.textColor);
  title->SetBold(true);
  title->SetRaycastTarget(false);
  title->rectTransform()->Stretch(0, 0, 0, 0);

  auto* day = object->AddComponent<Tasks::Day>();
  day->_bg = bg;
  day->_star = star->gameObject();
  day->_title = title;
  day->_button = button;
  day->_todayMark = ring->gameObject();
  return day;
}

}  // namespace

// The bytes are read now, while decoding waits for the moment given by when. A picture that cannot
// be read is logged and gives an empty sprite, so it does not stop the scene from being built. The
// catch covers this call alone, not a decoding that happens later.
Marvolt::Core::Backend::Sprite LoadSprite(const char* name, Marvolt::Core::Backend::Sprite::Decoding when) {
  try {
    return Marvolt::Core::Backend::Sprite::DecodeLater(engine::Resources::LoadPictureBytes(name), when);
  } catch (const std::exception& e) {
    engine::Debug::LogError(std::string("Can't load '") + name + "': " + e.what());
    return {};
  }
}

// The pill covers 400 to 496 of the cup panel, over the lower part of the cup. BuildTaskCalendar
// calls this after creating the cup, so the pill is drawn above it.
Marvolt::Core::Backend::OfflineMsg* BuildOffline(const SceneKit& kit, GameObject* parent) {
  const auto& theme = Marvolt::Sudoku::Board::BoardTheme();
  Image* pill = UiFactory::CreateRoundedRect(parent, "NoInternet", theme.basicButtonColor, 40);
  pill->rectTransform()->Place({0.5f, 0}, {760, 96}, {0, 400});
  Text* icon = UiFactory::CreateIcon(pill->gameObject(), "Icon", "fa-wifi", 40, theme.textNotesColor);
  icon->SetRaycastTarget(false);
  icon->rectTransform()->Place({0, 0.5f}, {80, 80}, {20, 0});
  kit.notes(icon);
  Text* message = PhraseLabel(kit, pill->gameObject(), "Message", "offline_message", 34, false,
                              TextAlign::MiddleLeft, true);
  message->SetBestFit(true, 24, 34);
  // An inset of 110 clears both ends: the icon reaches from 20 to 100 on the left, and the retry
  // button takes 12 + 80 = 92 on the right.
  message->rectTransform()->Stretch(110, 0, 110, 0);
  Button* retry = kit.round(pill->gameObject(), "Retry", "fa-refresh", 80, 36);
  RectTransform::Of(retry->gameObject())->Place({1, 0.5f}, {80, 80}, {-12, 0});
  auto* offline = pill->gameObject()->AddComponent<Marvolt::Core::Backend::OfflineMsg>();
  offline->_tryButton = retry;
  // Starts hidden; the calendar view holds the notice as _noInternet.
  pill->gameObject()->SetActive(false);
  return offline;
}


// The layout, cup panel and grid panel get no position here. The view receives their rects as
// _layout, _cupPanel and _gridPanel.
Tasks::TaskCalendarView* BuildTaskCalendar(const SceneKit& kit, GameObject* contents) {
  RectTransform* root = UiFactory::CreateRect(contents, "Calendar");
  GameObject* tab = root->gameObject();
  auto* view = tab->AddComponent<Tasks::TaskCalendarView>();
  RectTransform* layout = UiFactory::CreateRect(tab, "Layout");

  // The cup with the month's title and navigation above it.
  RectTransform* cupPanel = UiFactory::CreateRect(layout->gameObject(), "CupPanel");
  GameObject* cp = cupPanel->gameObject();
  RectTransform* nav = UiFactory::CreateRect(cp, "Nav");
  nav->Place({0.5f, 0}, {900, 140}, {0, 16});
  Button* prev = kit.round(nav->gameObject(), "MonthPrev", "fa-chevron-left", 120, 44);
  RectTransform::Of(prev->gameObject())->Place({0, 0.5f}, {120, 120}, {0, 0});
  Button* next = kit.round(nav->gameObject(), "MonthNext", "fa-chevron-right", 120, 44);
  RectTransform::Of(next->gameObject())->Place({1, 0.5f}, {120, 120}, {0, 0});
  Text* title = kit.label(nav->gameObject(), "MonthTitle", "", 60, true, TextAlign::MiddleCenter, false);
  // The title keeps to one line and shrinks from 60 to 36 instead of wrapping. Its insets of 140
  // leave 620 of the 900, 20 clear of each arrow.
  title->SetWrap(false);
  title->SetBestFit(true, 36, 60);
  title->rectTransform()->Stretch(140, 0, 140, 0);

  Image* cup = UiFactory::CreateImage(cp, "Cup", Color{1, 1, 1, 1});
  cup->SetPreserveAspect(true);
  cup->SetRaycastTarget(false);
  // The panel stacks from its top: navigation 16 to 156, cup 160 to 500, progress 506 to 562,
  // description 562 to 612. Changing one height means moving what follows.
  cup->rectTransform()->Place({0.5f, 0}, {340, 340}, {0, 160});
  Text* progress = kit.label(cp, "Progress", "", 40, true, TextAlign::MiddleCenter, false);
  progress->rectTransform()->Place({0.5f, 0}, {900, 56}, {0, 506});
  Text* description = PhraseLabel(kit, cp, "Description", "calendar_cup_description", 34, false,
                                  TextAlign::MiddleCenter, true);
  description->SetBestFit(true, 24, 34);
  description->rectTransform()->Place({0.5f, 0}, {900, 50}, {0, 562});

  // The month: weekday names over a 7 x 6 grid.
  RectTransform* gridPanel = UiFactory::CreateRect(layout->gameObject(), "GridPanel");
  GameObject* gp = gridPanel->gameObject();
  RectTransform* weekdays = UiFactory::CreateRect(gp, "Weekdays");
  weekdays->SetAnchors({0, 0}, {1, 0});
  weekdays->SetPivot({0.5f, 0});
  weekdays->SetSizeDelta({0, 64});
  weekdays->SetAnchoredPosition({0, 0});
  for (int i = 0; i < 7; ++i) {
    Text* name = kit.label(weekdays->gameObject(), "Weekday_" + std::to_string(i), "", 32, false,
                           TextAlign::MiddleCenter, true);
    // Each name takes a seventh of the width: i = 2 spans 2/7 to 3/7, about 28.6 to 42.9 per cent.
    // The divisor has to stay a float, since an integer division would give 0 for i below 7.
    name->rectTransform()->SetAnchors({i / 7.0f, 0}, {(i + 1) / 7.0f, 1});
    name->rectTransform()->SetSizeDelta({0, 0});
    view->_weekdays[static_cast<std::size_t>(i)] = name;
  }
  RectTransform* gridRect = UiFactory::CreateRect(gp, "Days");
  gridRect->Stretch(0, 72, 0, 0);
  auto* grid = gridRect->gameObject()->AddComponent<engine::GridLayoutGroup>();
  grid->SetConstraint(engine::GridLayoutGroup::Constraint::FixedColumnCount);
  grid->SetConstraintCount(7);
  grid->SetSpacing({14, 14});
  grid->SetChildAlignment(TextAlign::UpperCenter);
  // Six rows of seven, because a month can touch six weeks: 31 days that start in the last column
  // need 6 + 31 = 37 cells, more than the 35 of five rows. The view reaches the cells through the
  // grid it gets as _calendar.
  for (int i = 0; i < 42; ++i) BuildDay(kit, gridRect->gameObject(), i);

  view->_monthTitle = title;
  view->_cupImage = cup;
  // Shown only once the calendar opens, if ever.
  view->_cupUnknownSprite = LoadSprite(kUnknownCup, Marvolt::Core::Backend::Sprite::Decoding::OnFirstUse);
  view->_cupDisableColor = Color{0.62f, 0.66f, 0.74f, 0.45f};
  view->_descriptionText = description->gameObject();
  view->_progressText = progress;
  view->_monthPrevButton = prev;
  view->_monthNextButton = next;
  view->_calendar = grid;
  view->_noInternet = BuildOffline(kit, cp);
  view->_layout = layout;
  view->_cupPanel = cupPanel;
  view->_gridPanel = gridPanel;
  tab->SetActive(false);
  return view;
}

// calendar has to be a built view, since it is written to without a check. The link to the replay
// dialog goes both ways; the cup dialog just points to the calendar.
DailyDialogs BuildDailyDialogs(const SceneKit& kit, GameObject* canvas, Tasks::TaskCalendarView* calendar) {
  DailyDialogs screens;

  SceneKit::Dialog replay = kit.dialog(canvas, "TaskRestartView", 690);
  Text* icon = UiFactory::CreateIcon(replay.card, "Icon", "fa-star", 90, kGold);
  icon->rectTransform()->Place({0.5f, 0}, {140, 140}, {0, 40});
  LocalizedText::Bind(kit.title(replay.card, "", 180), "replay_title");
  Text* message =
      PhraseLabel(kit, replay.card, "Message", "replay_message", 38, false, TextAlign::MiddleCenter, true);
  message->rectTransform()->Place({0.5f, 0}, {800, 170}, {0, 280});
  auto* restart = replay.root->AddComponent<Tasks::TaskRestartView>();
  restart->_canvasGroup = replay.group;
  restart->_closeButton = replay.close;
  Button* yes = kit.cardButton(replay.card, "Yes", T("replay_yes"), true, 500, "fa-undo");
  // T gives the label its first wording, and the binding keeps it in step with the language
  // afterwards.
  LocalizedText::Bind(ButtonLabel(yes), "replay_yes");
  restart->_yesButton = yes;
  restart->_calendar = calendar;
  calendar->_taskRestartView = restart;
  screens.restart = restart;

  SceneKit::Dialog got = kit.dialog(canvas, "TaskCupGotView", 1060);
  LocalizedText::Bind(kit.title(got.card, "", 48), "cup_got_title");
  Text* month = kit.label(got.card, "MonthTitle", "", 48, true, TextAlign::MiddleCenter, false);
  month->rectTransform()->Place({0.5f, 0}, {800, 70}, {0, 160});
  Image* cup = UiFactory::CreateImage(got.card, "Cup", Color{1, 1, 1, 1});
  cup->SetPreserveAspect(true);
  cup->SetRaycastTarget(false);
  cup->rectTransform()->Place({0.5f, 0}, {460, 460}, {0, 240});
  Text* gotMessage =
      PhraseLabel(kit, got.card, "Message", "cup_got_message", 38, false, TextAlign::MiddleCenter, true);
  gotMessage->rectTransform()->Place({0.5f, 0}, {780, 110}, {0, 720});
  auto* cupGot = got.root->AddComponent<Tasks::TaskCupGotView>();
  cupGot->_canvasGroup = got.group;
  cupGot->_closeButton = got.close;
  cupGot->_monthTitle = month;
  cupGot->_cupImage = cup;
  cupGot->_calendar = calendar;
  Button* ok = kit.cardButton(got.card, "Ok", T("common_ok"), true, 870, "fa-trophy");
  LocalizedText::Bind(ButtonLabel(ok), "common_ok");
  // Ok only dismisses the dialog, through the view's own OnClose.
  ok->onClick.Add(cupGot, &Tasks::TaskCupGotView::OnClose);
  screens.cupGot = cupGot;
  return screens;
}

// y is the card's distance from the top of the column. The card itself takes no taps, so the Play
// button is what responds. tab is written to without a check and must not be null.
void BuildDailyCard(const SceneKit& kit, GameObject* column, float y, Marvolt::Sudoku::UI::HomeTab* tab) {
  const auto& theme = Marvolt::Sudoku::Board::BoardTheme();
  Image* card = UiFactory::CreateRoundedRect(column, "Daily", theme.lightColor, 24);
  kit.light(card);
  card->SetRaycastTarget(false);
  card->rectTransform()->Place({0.5f, 0}, {900, 170}, {0, y});
  GameObject* c = card->gameObject();
  Text* icon = UiFactory::CreateIcon(c, "Icon", "fa-calendar", 56, theme.activeButtonColor);
  icon->SetRaycastTarget(false);
  kit.accent(icon);
  icon->rectTransform()->Place({0, 0.5f}, {100, 100}, {24, 0});
  Text* title = PhraseLabel(kit, c, "Title", "home_daily_title", 40, true, TextAlign::MiddleLeft, false);
  title->SetBestFit(true, 28, 40);
  // Title and date sit on either side of the card's middle line: the title covers 60 above it, the
  // date runs from 5 to 55 below it. Both end at 140 + 440 = 580, clear of the Play button, which
  // starts at 900 - 24 - 280 = 596.
  title->rectTransform()->Place({0, 0.5f}, {440, 60}, {140, -30});
  Text* date = kit.label(c, "Date", "", 36, false, TextAlign::MiddleLeft, true);
  date->rectTransform()->Place({0, 0.5f}, {440, 50}, {140, 30});
  Button* play = kit.cardButton(c, "Play", T("home_daily_play"), true, 0, "");
  RectTransform* playRect = RectTransform::Of(play->gameObject());
  // Replaces the full-width place that cardButton gives, so the 0 passed there as y has no effect.
  playRect->Place({1, 0.5f}, {280, 120}, {-24, 0});
  // Not bound to a phrase, unlike the dialogs' buttons: the tab holds this text as
  // _dailyTaskPlayButtonTitle and can change its wording.
  Text* playTitle = ButtonLabel(play);
  tab->_dailyTaskButton = play;
  tab->_dailyTaskLabel = date;
  tab->_dailyTaskPlayButtonTitle = playTitle;
}

}  // namespace scene
