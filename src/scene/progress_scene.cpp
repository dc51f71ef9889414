// The progress screens' widget trees: the statistics tab with its difficulty tabs and section cards
// (stacked in portrait, in two columns in landscape), the ranks screen with its two progress bars and
// the ladder, the new-rank dialog and the rating screen.
#include "scene/progress_scene.h"

#include <array>
#include <string>
#include <string_view>

#include "common/localized_text.h"
#include "components/leaderboard_query_manager.h"
#include "core/ui/panel_mover.h"
#include "core/ui/panel_sizer.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/horizontal_layout_group.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/toggle_group.h"
#include "engine/ui/ui_factory.h"
#include "engine/ui/vertical_layout_group.h"
#include "sudoku/board/board_theme.h"
#include "sudoku/ui/main_ui.h"
#include "sudoku/ui/rank_got_view.h"
#include "sudoku/ui/rank_item.h"
#include "sudoku/ui/ranks_view.h"
#include "sudoku/ui/rating_mode_button.h"
#include "sudoku/ui/rating_view.h"
#include "sudoku/ui/statistic_mode_slide.h"
#include "sudoku/ui/statistic_parameter.h"
#include "sudoku/ui/statistics_view.h"
#include "sudoku/ui/theme.h"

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
using engine::Vector2;
using Marvolt::Core::UI::PanelMover;
using Marvolt::Core::UI::PanelSizer;
using Marvolt::Core::UI::RectTransformData;
namespace UI = Marvolt::Sudoku::UI;
using Marvolt::Sudoku::Profile::GameModes;
using Marvolt::Sudoku::Profile::Ranks;

// Statistics geometry at the reference size.
constexpr float kStatCardWidth = 960;
constexpr float kStatColumnOffset = 500;  // landscape: the two columns' centres either side of the middle
// The track's corner radius of 55 in BuildStatistics is half of this height, which makes its ends
// round; change the two together.
constexpr float kStatTabsHeight = 110;
constexpr float kStatHead = 110;
// Rows are laid out by multiplication from kStatHead, so this is both a row's height and the step
// between rows.
constexpr float kStatRow = 92;
constexpr float kStatPad = 24;
constexpr float kStatGap = 32;
constexpr float kResetHeight = 140;

// Ranks screen geometry.
constexpr float kPanelMargin = 80;
// A ladder row holds two lines, the rank name at 12 to 68 and the wins line at 70 to 114, so a
// smaller value would cut into the second line.
constexpr float kLadderRow = 124;
constexpr float kRanksTop = 160;
constexpr float kRanksSpacing = 8;
// The sum of the four blocks BuildRanks puts in the progress column and the three gaps between
// them: 300 + 80 + 380 + 24 = 784. Change a block's height there and this must follow, because the
// portrait ladder starts below it.
constexpr float kRanksProgress = 300 + 80 + 2 * 190 + 3 * kRanksSpacing;
constexpr float kRanksLandscapeWidth = 1900;
// The ladder's title and rows under the title, with the margins; the landscape canvas is 1920 units tall.
constexpr float kRanksLandscapeHeight = kRanksTop + 90 + 8 * (kLadderRow + kRanksSpacing) + 40;

// Title strip, rows and bottom padding: 2 rows give 110 + 184 + 24 = 318, 3 rows give 410 and 4
// rows give 502. Slide derives every offset from these heights.
float StatCardHeight(int rows) { return kStatHead + kStatRow * static_cast<float>(rows) + kStatPad; }

// The order is anchored position, lower anchor, upper anchor, pivot. The y axis runs downwards
// from the parent's top edge, so a larger y places the object lower.
RectTransformData TopCentre(float x, float y) { return {{x, y}, {0.5f, 0}, {0.5f, 0}, {0.5f, 0}}; }

// Builds the widget trees and wires each widget into the fields of its view component. Helpers
// that create a graphic also file it in the themed list for the colour role it starts with (text,
// notes, accent, light or basic), so a new graphic that should belong to a role has to go through
// them or be pushed by hand. The builder itself is needed just while building.
class ProgressBuilder {
 public:
  // The palette hands the theme's colours to the factory calls that create whole controls. White
  // on accent is fixed and does not come from the theme.
  explicit ProgressBuilder(ThemedGraphics themed) : themed_(themed), theme_(Marvolt::Sudoku::Board::BoardTheme()) {
    palette_.surface = theme_.lightColor;
    palette_.text = theme_.textColor;
    palette_.mutedText = theme_.textNotesColor;
    palette_.accent = theme_.activeButtonColor;
    palette_.onAccent = Color::FromHex("#FFFFFF");
    palette_.control = theme_.basicButtonColor;
  }

  // A label in the text colour (or the muted notes colour) that takes no pointer.
  Text* Label(GameObject* parent, std::string name, float size, bool bold = false,
              TextAlign align = TextAlign::MiddleCenter, bool muted = false) {
    // The muted flag picks both the starting colour and the list the text is filed in, so the two
    // agree. The text starts empty; Phrase, the builder or a view fills it.
    Text* t = UiFactory::CreateText(parent, std::move(name), "", size,
                                    muted ? theme_.textNotesColor : theme_.textColor, align);
    t->SetBold(bold);
    // Labels lie on top of toggles and buttons, as in the tabs and the rating hints, and would
    // otherwise catch the press meant for the control below.
    t->SetRaycastTarget(false);
    (muted ? themed_.notes : themed_.text).push_back(t);
    return t;
  }
  // The same with a phrase's text that follows the language.
  Text* Phrase(GameObject* parent, std::string name, const char* phrase, float size, bool bold = false,
               TextAlign align = TextAlign::MiddleCenter, bool muted = false) {
    Text* t = Label(parent, std::move(name), size, bold, align, muted);
    // Bind receives the phrase key, not the finished text, and hands the label back so that
    // callers can go on to place it.
    return Marvolt::Common::LocalizedText::Bind(t, phrase);
  }
  // Icons are glyphs in a text component, so they can be filed in the same lists as labels: accent
  // or notes, depending on the flag.
  Text* Icon(GameObject* parent, std::string name, std::string_view icon, float size, bool accent) {
    Text* t = UiFactory::CreateIcon(parent, std::move(name), icon, size,
                                    accent ? theme_.activeButtonColor : theme_.textNotesColor);
    t->SetRaycastTarget(false);
    (accent ? themed_.accent : themed_.notes).push_back(t);
    return t;
  }
  // The slot and the colour are separate arguments and nothing checks that they match; pass the
  // list and the theme colour of the same role.
  Image* Surface(GameObject* parent, std::string name, float radius, std::vector<engine::Graphic*>& slot,
                 Color color) {
    Image* image = UiFactory::CreateRoundedRect(parent, std::move(name), color, radius);
    // Surfaces are decoration by default and let the pointer through. A surface that should stop
    // presses has to turn this on again, as the tab track does.
    image->SetRaycastTarget(false);
    slot.push_back(image);
    return image;
  }
  // Places an object as prepared for each orientation, starting with the portrait placement.
  static void Arrange(GameObject* object, const RectTransformData& portrait, Vector2 portraitSize,
                      const RectTransformData& landscape, Vector2 landscapeSize) {
    RectTransform* rect = RectTransform::Of(object);
    // The portrait values go straight onto the rect as well as into the components below, so the
    // object is already laid out in portrait before either component acts.
    rect->SetAnchors(portrait.anchorMin, portrait.anchorMax);
    rect->SetPivot(portrait.pivot);
    rect->SetAnchoredPosition(portrait.anchoredPosition);
    rect->SetSizeDelta(portraitSize);
    // The placement data holds anchors, pivot and position but no size, which is why a second
    // component carries the sizes. On an axis with split anchors the size is a difference from the
    // parent's, so a negative value means an inset.
    auto* mover = object->AddComponent<PanelMover>();
    mover->_verticalOrientationPosition = portrait;
    mover->_horizontalOrientationPosition = landscape;
    auto* sizer = object->AddComponent<PanelSizer>();
    sizer->_verticalOrientationSize = portraitSize;
    sizer->_horizontalOrientationSize = landscapeSize;
  }

  // A light surface with an accent outline, stretched over its parent; readable in every theme.
  Image* Outlined(GameObject* parent, std::string name, float radius) {
    constexpr float kOutline = 4;
    // The outline is not stroked: a full accent shape lies under a light one inset by 4 on each
    // side. The inner radius is smaller by the same 4, for example 47 and 43 on a tab, which keeps
    // the ring equally wide round the corners.
    Image* ring = Surface(parent, std::move(name), radius, themed_.accent, theme_.activeButtonColor);
    ring->rectTransform()->Stretch();
    Surface(ring->gameObject(), "Inside", radius - kOutline, themed_.light, theme_.lightColor)
        ->rectTransform()->Stretch(kOutline, kOutline, kOutline, kOutline);
    return ring;
  }
  Image* Card(GameObject* parent, std::string name) {
    // Unlike Outlined, the card is not stretched; the caller must place it.
    return Surface(parent, std::move(name), 24, themed_.light, theme_.lightColor);
  }

  // A button with an icon and a phrase that follows the language.
  Button* Action(GameObject* parent, std::string name, const char* phrase, bool primary, std::string_view icon) {
    // The button is created with a blank caption, and the phrase is bound to it below.
    Button* b = UiFactory::CreateButton(parent, std::move(name), " ", primary, palette_, icon, 44);
    (primary ? themed_.accent : themed_.basic).push_back(b->targetGraphic());
    // The search finds the caption and the icon glyph, as both are texts. Texts added to the
    // button afterwards, such as the rating hints, are not covered here and are filed by Label.
    std::vector<Text*> labels;
    b->gameObject()->GetComponentsInChildren<Text>(labels);
    for (Text* t : labels) {
      // The caption is recognised by its object name, so the glyph keeps its icon. This depends on
      // the factory naming the caption object "Label".
      if (t->gameObject()->name() == "Label") Marvolt::Common::LocalizedText::Bind(t, phrase);
      (primary ? themed_.light : themed_.text).push_back(t);
    }
    return b;
  }

  // A bar from 0 to 1 that only shows a value: a track with the accent fill over it.
  engine::Slider* Bar(GameObject* parent, std::string name) {
    RectTransform* rect = UiFactory::CreateRect(parent, std::move(name));
    auto* slider = rect->gameObject()->AddComponent<engine::Slider>();
    Surface(rect->gameObject(), "Background", 14, themed_.basic, theme_.basicButtonColor)->rectTransform()->Stretch();
    // The fill gets no placement of its own here: the slider is handed its rect, and the area
    // round it spans the whole bar so that a value of 1 can reach the far end.
    RectTransform* area = UiFactory::CreateRect(rect->gameObject(), "Fill Area");
    area->Stretch();
    Image* fill = Surface(area->gameObject(), "Fill", 14, themed_.accent, theme_.activeButtonColor);
    slider->SetFillRect(fill->rectTransform());
    // Without a transition the bar does not take on a disabled look when it is made
    // non-interactable on the next line.
    slider->SetTransition(engine::Selectable::Transition::None);
    slider->SetInteractable(false);
    slider->SetMinValue(0);
    slider->SetMaxValue(1);
    // The range is set first so that the value falls inside it, and no change event is raised
    // while the tree is still being built.
    slider->SetValueWithoutNotify(0);
    return slider;
  }

  // A dim over the whole canvas holding a card; hidden until its view shows it.
  struct Panel {
    // The dim, which also carries the canvas group and the view component.
    GameObject* root = nullptr;
    // The rounded surface the screen's content is parented to.
    GameObject* card = nullptr;
    // Handed to the view as its _canvasGroup.
    engine::CanvasGroup* group = nullptr;
    Button* close = nullptr;
  };
  // A card of `height`, or (height 0) as tall as the screen less the margins.
  Panel MakePanel(GameObject* canvas, std::string name, float height, float landscapeWidth = 1000) {
    Panel p;
    Image* dim = UiFactory::CreateImage(canvas, std::move(name), Color{0, 0, 0, 0.5f});
    p.root = dim->gameObject();
    p.group = p.root->AddComponent<engine::CanvasGroup>();
    // The panel is hidden through its group while its objects stay active. Both settings matter:
    // alpha 0 alone would leave an invisible dim that still catches taps.
    p.group->SetAlpha(0);
    p.group->SetBlocksRaycasts(false);
    // Created directly and not through Surface, which would turn off its raycasts. In the rating
    // screen a closing shade lies behind the card, and taps on the card must not fall through to
    // it.
    Image* card = UiFactory::CreateRoundedRect(p.root, "Card", theme_.lightColor, 36);
    themed_.light.push_back(card);
    RectTransform* rect = card->rectTransform();
    // With height 0 the card is anchored to the top and bottom of the dim, so its height is given
    // as a difference: -160 leaves 80 units free at each end.
    const float h = height > 0 ? height : -2 * kPanelMargin;
    if (height > 0) {
      rect->Place({0.5f, 0.5f}, {900, height});
    } else {
      rect->SetAnchors({0.5f, 0}, {0.5f, 1});
      rect->SetPivot({0.5f, 0.5f});
      rect->SetSizeDelta({900, h});
    }
    // Both orientations share the height and differ in width. The height keeps the meaning chosen
    // above, absolute for a fixed card and relative for a stretched one; BuildRanks replaces the
    // landscape size and must follow the same convention.
    auto* sizer = card->gameObject()->AddComponent<PanelSizer>();
    sizer->_verticalOrientationSize = {900, h};
    sizer->_horizontalOrientationSize = {landscapeWidth, h};
    p.card = card->gameObject();
    return p;
  }

  Text* Title(GameObject* card, const char* phrase, float y) {
    Text* t = Phrase(card, "Title", phrase, 64, true);
    RectTransform* r = t->rectTransform();
    // The title spans the card less 120 units at each side, so a 900 wide card leaves 660 for it
    // and the width follows the card when the orientation changes it.
    r->SetAnchors({0, 0}, {1, 0});
    r->SetPivot({0.5f, 0});
    r->SetSizeDelta({-240, 100});
    r->SetAnchoredPosition({0, y});
    return t;
  }
  Button* CloseButton(GameObject* card) {
    // The button's background is fully transparent, so just the glyph is filed for the notes
    // colour. It is placed from the card's top right corner, 16 units in from both edges.
    Button* b = UiFactory::CreateIconButton(card, "Close", "fa-times", Color{0, 0, 0, 0}, theme_.textNotesColor, 48);
    RectTransform::Of(b->gameObject())->Place({1, 0}, {120, 120}, {-16, 16});
    if (auto* icon = b->gameObject()->GetComponentInChildren<Text>()) themed_.notes.push_back(icon);
    return b;
  }

  // --- Statistics --------------------------------------------------------------------------------
  UI::StatisticsView* BuildStatistics(GameObject* parent) {
    RectTransform* rect = UiFactory::CreateRect(parent, "Statistics");
    GameObject* root = rect->gameObject();
    auto* view = root->AddComponent<UI::StatisticsView>();

    // The difficulty tabs: a segmented control whose chosen segment is a light pill.
    Image* track = Surface(root, "Tabs", 55, themed_.basic, theme_.basicButtonColor);
    // Surface turned the raycast off. The track needs it so that a tap in the gaps between
    // segments stops here and does not reach what lies beneath.
    track->SetRaycastTarget(true);
    track->rectTransform()->Place({0.5f, 0}, {kStatCardWidth, kStatTabsHeight}, {0, 32});
    auto* group = track->gameObject()->AddComponent<engine::ToggleGroup>();
    static constexpr std::array<const char*, 5> kModes = {"mode_easy", "mode_medium", "mode_hard", "mode_expert",
                                                          "mode_zorva"};
    static constexpr std::array<const char*, 5> kTabNames = {"EasyTab", "MediumTab", "HardTab", "ExpertTab",
                                                             "ZorvaTab"};
    std::array<engine::Toggle*, 5> tabs{};
    for (std::size_t i = 0; i < tabs.size(); ++i) {
      RectTransform* tab = UiFactory::CreateRect(track->gameObject(), kTabNames[i]);
      // Each segment covers a fifth of the track, 192 of 960 units; the third one runs from 384 to
      // 576. The size delta then takes off 12 in width and 16 in height, leaving 180 by 94.
      tab->SetAnchors({static_cast<float>(i) / 5, 0}, {static_cast<float>(i + 1) / 5, 1});
      tab->SetSizeDelta({-12, -16});
      GameObject* t = tab->gameObject();
      // An image with zero alpha is the press area, since the pill and the label above it both let
      // the pointer through.
      Image* hit = t->AddComponent<Image>();
      hit->SetColor({1, 1, 1, 0});
      auto* toggle = t->AddComponent<engine::Toggle>();
      toggle->SetTargetGraphic(hit);
      // The radius 47 is half of the segment's height of 94, which gives the pill round ends.
      Image* pill = Outlined(t, "On", 47);
      pill->gameObject()->AddComponent<engine::CanvasGroup>()->SetBlocksRaycasts(false);
      toggle->SetGraphic(pill);
      Text* label = Phrase(t, "Label", kModes[i], 36, true);
      label->SetWrap(false);
      // All five names share segments of equal width, so a long translation shrinks from 36 down
      // to 22 instead of wrapping.
      label->SetBestFit(true, 22, 36);
      label->rectTransform()->Stretch(8, 0, 8, 0);
      // The first tab starts on and the others off. The state is set before the toggle joins the
      // group, and without an event, so building the tabs does not look like a choice by the
      // player.
      toggle->SetIsOnWithoutNotify(i == 0);
      toggle->SetGroup(group);
      tabs[i] = toggle;
    }
    // The fields are filled by index, so their order has to match kModes and kTabNames above and
    // the slides made below.
    view->_easyTab = tabs[0];
    view->_mediumTab = tabs[1];
    view->_hardTab = tabs[2];
    view->_expertTab = tabs[3];
    view->_zorvaTab = tabs[4];

    UiFactory::ScrollView scroll = UiFactory::CreateScrollView(root, "Views", palette_, 0);
    // The scroll area begins 32 + 110 + 16 = 158 units down, just below the tabs.
    RectTransform::Of(scroll.scroll->gameObject())->Stretch(0, 32 + kStatTabsHeight + 16, 0, 0);
    // Each slide keeps the height its orientation's layout needs.
    scroll.content->gameObject()->GetComponent<engine::VerticalLayoutGroup>()->SetChildControlHeight(false);
    view->_views = scroll.scroll;
    GameObject* slides = scroll.content->gameObject();
    std::array<UI::StatisticModeSlide*, 5> made{};
    // The index is cast straight to a mode. The enum must therefore number its modes from 0 in the
    // order of the tabs, or a slide would carry one mode and be wired to another mode's field.
    for (std::size_t i = 0; i < made.size(); ++i) made[i] = Slide(slides, static_cast<GameModes>(i));
    view->_easyStat = made[0];
    view->_mediumStat = made[1];
    view->_hardStat = made[2];
    view->_expertStat = made[3];
    view->_zorvaStat = made[4];
    // The tab is returned inactive, after everything in it is wired; it has to be activated to be
    // seen.
    root->SetActive(false);
    return view;
  }

  UI::StatisticModeSlide* Slide(GameObject* parent, GameModes mode) {
    // The object's name comes from the mode; its size is set at the very end, once the height of
    // the content is known.
    RectTransform* rect = UiFactory::CreateRect(parent, Marvolt::Sudoku::Profile::ToString(mode) + "Stat");
    GameObject* root = rect->gameObject();
    auto* slide = root->AddComponent<UI::StatisticModeSlide>();
    slide->_mode = mode;

    struct Section {
      const char* name;
      const char* phrase;
      const char* icon;
      // Sets the card's height, so it must equal the number of value calls made for that card
      // below.
      int rows;
      RectTransformData portrait, landscape;
    };
    // The heights are 502, 318 and 410. Streaks has two rows like Time and is 318 tall as well.
    const float games = StatCardHeight(4), time = StatCardHeight(2), points = StatCardHeight(3);
    // Portrait tops, each the sum of the cards above plus one gap per card: 24, 558, 908 and 1350.
    const float stacked[4] = {kStatPad, kStatPad + games + kStatGap, kStatPad + games + time + 2 * kStatGap,
                              kStatPad + games + time + points + 3 * kStatGap};
    // In landscape Games and Time form the left column, from 24 to 526 and 558 to 876; Points and
    // Streaks form the right one, from 24 to 434 and 466 to 784. With centres at -500 and 500 the
    // 960 wide cards leave 40 units between the columns.
    const Section sections[4] = {
        {"Games", "stats_section_games", "fa-th", 4, TopCentre(0, stacked[0]), TopCentre(-kStatColumnOffset, kStatPad)},
        {"Time", "common_time", "fa-clock-o", 2, TopCentre(0, stacked[1]),
         TopCentre(-kStatColumnOffset, kStatPad + games + kStatGap)},
        {"Points", "common_points", "fa-star", 3, TopCentre(0, stacked[2]), TopCentre(kStatColumnOffset, kStatPad)},
        {"Streaks", "stats_section_streaks", "fa-bolt", 2, TopCentre(0, stacked[3]),
         TopCentre(kStatColumnOffset, kStatPad + points + kStatGap)},
    };
    std::array<GameObject*, 4> cards{};
    for (std::size_t i = 0; i < 4; ++i) {
      const Section& s = sections[i];
      Image* card = Card(root, s.name);
      card->rectTransform()->Place({0.5f, 0}, {kStatCardWidth, StatCardHeight(s.rows)}, s.portrait.anchoredPosition);
      // A mover is enough here, as a card has the same size in both orientations.
      auto* mover = card->gameObject()->AddComponent<PanelMover>();
      mover->_verticalOrientationPosition = s.portrait;
      mover->_horizontalOrientationPosition = s.landscape;
      Icon(card->gameObject(), "Icon", s.icon, 44, true)->rectTransform()->Place({0, 0}, {80, 80}, {28, 22});
      Text* title = Phrase(card->gameObject(), "Title", s.phrase, 44, true, TextAlign::MiddleLeft);
      title->rectTransform()->Place({0, 0}, {kStatCardWidth - 160, 80}, {120, 22});
      cards[i] = card->gameObject();
    }
    // The counter and the current card are shared by all value calls, and the counter restarts
    // whenever the card changes. Calls for one card must therefore stay together: going back to an
    // earlier card would start at row 0 again, on top of its first row.
    int row = 0;
    GameObject* card = nullptr;
    auto value = [&](GameObject* into, const char* name, const char* phrase) {
      if (into != card) {
        card = into;
        row = 0;
      }
      RectTransform* r = UiFactory::CreateRect(into, name);
      // The fourth row of Games starts at 110 + 3 * 92 = 386 and ends at 478, which leaves the 24
      // of padding in a card of 502.
      r->Place({0.5f, 0}, {kStatCardWidth - 2 * kStatPad, kStatRow}, {0, kStatHead + kStatRow * static_cast<float>(row++)});
      Text* caption = Phrase(r->gameObject(), "Caption", phrase, 38, false, TextAlign::MiddleLeft, true);
      caption->SetWrap(false);
      caption->SetBestFit(true, 26, 38);
      // The right inset of 300 keeps room for the value column. A row is 912 wide, so the caption
      // has 588 units and shrinks to as little as 26 to stay on one line.
      caption->rectTransform()->Stretch(24, 0, 300, 0);
      Text* shown = Label(r->gameObject(), "Value", 44, true, TextAlign::MiddleRight);
      shown->SetWrap(false);
      shown->rectTransform()->Place({1, 0.5f}, {280, kStatRow}, {-24, 0});
      auto* parameter = r->gameObject()->AddComponent<UI::StatisticParameter>();
      parameter->_value = shown;
      return parameter;
    };
    // The order of the calls is the order of the rows on the card.
    slide->_gamesStarted = value(cards[0], "GamesStarted", "stats_games_started");
    slide->_gamesWins = value(cards[0], "GamesWins", "stats_games_won");
    slide->_winRatio = value(cards[0], "WinRatio", "stats_win_rate");
    slide->_winsWoErrors = value(cards[0], "WinsWoErrors", "stats_wins_no_mistakes");
    slide->_timeBest = value(cards[1], "TimeBest", "common_best_time");
    slide->_timeAvg = value(cards[1], "TimeAvg", "stats_average_time");
    slide->_ptsTotal = value(cards[2], "PtsTotal", "stats_total_points");
    slide->_ptsBest = value(cards[2], "PtsBest", "stats_best_score");
    slide->_ptsAvg = value(cards[2], "PtsAvg", "stats_average_score");
    slide->_winsSeriesCurr = value(cards[3], "WinsSeriesCurr", "stats_current_streak");
    slide->_winsSeriesBest = value(cards[3], "WinsSeriesBest", "stats_best_streak");

    // Two gaps below the last stacked card: 1350 + 318 + 64 = 1732.
    const float resetPortrait = stacked[3] + StatCardHeight(2) + 2 * kStatGap;
    // Measured from the left column, which is the taller one: Time ends at 876, and two gaps more
    // give 940. If the right column outgrew it, this sum would have to change.
    const float resetLandscape = kStatPad + games + time + 3 * kStatGap;
    Button* reset = Action(root, "Reset", "stats_reset", false, "fa-trash");
    RectTransform::Of(reset->gameObject())->Place({0.5f, 0}, {640, kResetHeight}, {0, resetPortrait});
    auto* resetMover = reset->gameObject()->AddComponent<PanelMover>();
    resetMover->_verticalOrientationPosition = TopCentre(0, resetPortrait);
    resetMover->_horizontalOrientationPosition = TopCentre(0, resetLandscape);
    slide->_resetButton = reset;

    // The scroll content does not control its children's heights, so the slide must state its own:
    // 1732 + 140 + 64 = 1936 in portrait and 940 + 140 + 64 = 1144 in landscape. A height that is
    // too small would cut the reset button off from scrolling.
    auto* sizer = root->AddComponent<PanelSizer>();
    sizer->_verticalOrientationSize = {0, resetPortrait + kResetHeight + 2 * kStatGap};
    sizer->_horizontalOrientationSize = {0, resetLandscape + kResetHeight + 2 * kStatGap};
    // Gives the slide its portrait height at once, so that the list has a real height to stack
    // from the start.
    rect->SetSizeDelta(sizer->_verticalOrientationSize);
    return slide;
  }

  // --- Ranks -------------------------------------------------------------------------------------
  void BuildRanks(GameObject* canvas, UI::MainUI* ui) {
    // Height 0 gives a card stretched between the canvas edges, so the landscape height set next
    // is a difference: the ladder needs 160 + 90 + 8 * 132 + 40 = 1346 units, and 1346 - 1920 =
    // -574.
    Panel p = MakePanel(canvas, "RanksView", 0, kRanksLandscapeWidth);
    // Landscape shows the whole ladder at once: the card is only as tall as the ladder.
    p.card->GetComponent<PanelSizer>()->_horizontalOrientationSize = {kRanksLandscapeWidth, kRanksLandscapeHeight - 1920};
    auto* view = p.root->AddComponent<UI::RanksView>();
    view->_canvasGroup = p.group;
    view->_closeButton = CloseButton(p.card);
    Title(p.card, "ranks_title", 40);

    // The rank and the progress toward the next one stay in view; the ladder scrolls under them in
    // portrait and beside them in landscape.
    RectTransform* top = UiFactory::CreateRect(p.card, "Progress");
    auto* column = top->gameObject()->AddComponent<engine::VerticalLayoutGroup>();
    // In landscape the column is 1146 units tall but its blocks need 784. Without forced expansion
    // they keep their heights and the rest stays empty below.
    column->SetChildForceExpandHeight(false);
    column->SetSpacing(kRanksSpacing);
    // Portrait spans the card's width at the fixed height of 784. Landscape takes the left half:
    // 950 - 64 = 886 wide, from 40 to 926 on a card of 1900.
    Arrange(top->gameObject(), {{0, kRanksTop}, {0, 0}, {1, 0}, {0.5f, 0}}, {-48, kRanksProgress},
            {{40, kRanksTop}, {0, 0}, {0.5f, 1}, {0, 0}}, {-64, -kRanksTop - 40});
    UiFactory::ScrollView scroll = UiFactory::CreateScrollView(p.card, "Ladder", palette_, kRanksSpacing);
    // 160 + 784 + 16 = 960, the first free line under the progress blocks in portrait.
    const float ladderTop = kRanksTop + kRanksProgress + 16;
    // Portrait fills the rest of the card down to 40 units above its bottom. Landscape takes the
    // right half, from 966 to 1860, and is 1346 - 200 = 1146 tall: exactly the title's 90 and
    // eight rows of 132 with their gaps.
    Arrange(scroll.scroll->gameObject(), {{0, ladderTop}, {0, 0}, {1, 1}, {0.5f, 0}}, {-40, -ladderTop - 40},
            {{16, kRanksTop}, {0.5f, 0}, {1, 1}, {0, 0}}, {-56, -kRanksTop - 40});
    // The block lambda reads this variable by reference. It points at the progress column first
    // and is switched to the ladder's content further down, so the place of a block call decides
    // where the block goes.
    GameObject* list = top->gameObject();
    auto block = [&](const char* name, float height) {
      RectTransform* r = UiFactory::CreateRect(list, name);
      // The layout groups take the height from this element; the widgets inside are placed by hand
      // and do not add to it.
      r->gameObject()->AddComponent<engine::LayoutElement>()->SetPreferredHeight(height);
      return r->gameObject();
    };
    // Returns the text so that creation, placement and wiring to a view field fit in one
    // expression.
    auto place = [](Text* t, Vector2 at, Vector2 size, Vector2 position) {
      t->rectTransform()->Place(at, size, position);
      t->SetWrap(false);
      return t;
    };

    // The parts are stacked by fixed offsets inside the 300 units: caption 0 to 50, icon 56 to
    // 156, rank 160 to 240, score 240 to 290.
    GameObject* summary = block("Summary", 300);
    Phrase(summary, "Caption", "ranks_your_rank", 34, false, TextAlign::MiddleCenter, true)
        ->rectTransform()->Place({0.5f, 0}, {800, 50}, {0, 0});
    Icon(summary, "Icon", "fa-shield", 64, true)->rectTransform()->Place({0.5f, 0}, {100, 100}, {0, 56});
    Text* userRank = place(Label(summary, "UserRank", 60, true), {0.5f, 0}, {800, 80}, {0, 160});
    userRank->SetBestFit(true, 36, 60);
    view->_userRank = userRank;
    view->_userScore =
        place(Label(summary, "UserScore", 38, false, TextAlign::MiddleCenter, true), {0.5f, 0}, {800, 50}, {0, 240});

    GameObject* heading = block("NextRankTitle", 80);
    place(Phrase(heading, "Title", "ranks_next_rank", 44, true, TextAlign::MiddleLeft), {0, 0.5f}, {800, 80}, {8, 0});

    // A progress line: the sentence with the percentage, the bar, and the ends under it.
    auto progress = [&](const char* name, engine::Weak<Text>& sentence, engine::Weak<Text>& percent,
                        engine::Weak<engine::Slider>& bar, engine::Weak<Text>& left, engine::Weak<Text>& right) {
      // The view's fields come in as references and are filled here, which lets one lambda wire
      // both progress lines. Within the 190 units the sentence ends at 60, the bar runs from 76 to
      // 104 and the end labels from 118 to 168.
      GameObject* b = block(name, 190);
      Text* s = place(Label(b, "Sentence", 38, false, TextAlign::MiddleLeft), {0, 0}, {620, 60}, {8, 0});
      // The sentence has 620 units beside the percentage, so longer wording shrinks from 38 to 26.
      s->SetBestFit(true, 26, 38);
      sentence = s;
      percent = place(Label(b, "Percent", 38, true, TextAlign::MiddleRight), {1, 0}, {220, 60}, {-8, 0});
      engine::Slider* slider = Bar(b, "Bar");
      RectTransform* r = RectTransform::Of(slider->gameObject());
      // The bar follows the block's width less 16, which fits the 8 unit indent of the texts and
      // adapts to the column width of either orientation.
      r->SetAnchors({0, 0}, {1, 0});
      r->SetPivot({0.5f, 0});
      r->SetSizeDelta({-16, 28});
      r->SetAnchoredPosition({0, 76});
      bar = slider;
      Text* l = place(Label(b, "Min", 32, false, TextAlign::MiddleLeft, true), {0, 0}, {600, 50}, {8, 118});
      l->SetBestFit(true, 24, 32);
      left = l;
      right = place(Label(b, "Max", 32, false, TextAlign::MiddleRight, true), {1, 0}, {240, 50}, {-8, 118});
    };
    progress("NextRank", view->_scoreToNextRank, view->_nextRank_Percent, view->_nextRank_Slider,
             view->_nextRank_Min, view->_nextRank_Max);
    // This line's left end is wired to a label field of the view, where the first line has its
    // minimum.
    progress("NextMode", view->_winLevelsToNextRank, view->_nextMode_Percent, view->_nextMode_Slider,
             view->_nextMode_ModelLabel, view->_nextMode_Max);

    // From here on block adds to the scrolling ladder and no longer to the progress column.
    list = scroll.content->gameObject();
    GameObject* ladderHead = block("LadderTitle", 90);
    // Both headings are anchored to the block's bottom edge and raised by 4, so they sit close to
    // the first row.
    place(Phrase(ladderHead, "Rank", "ranks_column_rank", 34, true, TextAlign::MiddleLeft, true), {0, 1}, {400, 60},
          {8, -4});
    place(Phrase(ladderHead, "Points", "common_points", 34, true, TextAlign::MiddleRight, true), {1, 1}, {400, 60},
          {-24, -4});

    static constexpr std::array<const char*, 8> kRankPhrases = {
        "rank_beginner", "rank_advanced", "rank_experienced", "rank_professional",
        "rank_expert",   "rank_master",   "rank_grandmaster", "rank_zorva"};
    // These names, the phrases above and the view fields below are matched by index, so a rank has
    // to be at the same position in all three.
    static constexpr std::array<const char*, 8> kRowNames = {"Beginner", "Advanced",    "Experienced", "Professional",
                                                             "Expert",   "Master",      "GrandMaster", "Zorva"};
    std::array<UI::RankItem*, 8> rows{};
    for (std::size_t i = 0; i < rows.size(); ++i) {
      GameObject* r = block(kRowNames[i], kLadderRow);
      auto* item = r->AddComponent<UI::RankItem>();
      // The cast is offset by one: the first row gets value 1 and the last gets 8. The enum must
      // keep its ranks in that order.
      item->_rank = static_cast<Ranks>(i + 1);
      // Only the outline shows whether the row is the current rank: its inside is the card's colour.
      Image* bg = Outlined(r, "Highlight", 24);
      // Outlined stretched the ring over the whole row; this insets it by 4 at top and bottom,
      // leaving 116 of the 124 units.
      bg->rectTransform()->Stretch(0, 4, 0, 4);
      item->_bg = bg;
      Icon(r, "Icon", "fa-shield", 44, false)->rectTransform()->Place({0, 0.5f}, {80, 80}, {16, 0});
      Text* name = place(Phrase(r, "Name", kRankPhrases[i], 40, true, TextAlign::MiddleLeft), {0, 0}, {440, 56},
                         {104, 12});
      name->SetBestFit(true, 28, 40);
      Icon(r, "WinsIcon", "fa-trophy", 28, false)->rectTransform()->Place({0, 0}, {36, 44}, {104, 70});
      // The count stands right before the difficulty, however many digits it has.
      RectTransform* wins = UiFactory::CreateRect(r, "Wins");
      wins->Place({0, 0}, {440, 44}, {150, 70});
      // The group gives the count its own text width and puts the difficulty 10 units after it;
      // fixed positions would leave a gap after short counts or overlap long ones.
      auto* winsRow = wins->gameObject()->AddComponent<engine::HorizontalLayoutGroup>();
      winsRow->SetSpacing(10);
      winsRow->SetChildControlWidth(true);
      winsRow->SetChildControlHeight(true);
      winsRow->SetChildForceExpandWidth(false);
      winsRow->SetChildForceExpandHeight(true);
      winsRow->SetChildAlignment(engine::TextAnchor::MiddleLeft);
      Text* modeWins = Label(wins->gameObject(), "ModeWins", 32, false, TextAlign::MiddleLeft, true);
      modeWins->SetWrap(false);
      item->_modeWins = modeWins;
      Text* mode = Label(wins->gameObject(), "Mode", 32, false, TextAlign::MiddleLeft, true);
      mode->SetWrap(false);
      mode->SetBestFit(true, 22, 32);
      // The flexible width lets the difficulty take what the count leaves of the 440 units, and
      // best fit then shrinks the name into it.
      mode->gameObject()->AddComponent<engine::LayoutElement>()->SetFlexibleWidth(1);
      item->_mode = mode;
      // The range is laid out from the right edge inwards: the end covers 174 to 24 units from the
      // edge, the dash 214 to 174 and the beginning 364 to 214. The numbers are aligned towards
      // the dash, so they stay next to it at any length.
      item->_scoreEnd = place(Label(r, "ScoreEnd", 38, false, TextAlign::MiddleLeft), {1, 0.5f}, {150, 60}, {-24, 0});
      place(Label(r, "Dash", 38, false, TextAlign::MiddleCenter), {1, 0.5f}, {40, 60}, {-174, 0})->SetText("–");
      item->_scoreBegin =
          place(Label(r, "ScoreBegin", 38, false, TextAlign::MiddleRight), {1, 0.5f}, {150, 60}, {-214, 0});
      rows[i] = item;
    }
    // Follows the row order above; the view reaches each row through its own field.
    view->_rankBeginner = rows[0];
    view->_rankAdvanced = rows[1];
    view->_rankExperienced = rows[2];
    view->_rankProfessional = rows[3];
    view->_rankExpert = rows[4];
    view->_rankMaster = rows[5];
    view->_rankGrandMaster = rows[6];
    view->_rankZorva = rows[7];
    ui->_ranksView = view;
  }

  // The dialog has no corner button: the OK button at the bottom is wired as the view's close
  // button.
  void BuildRankGot(GameObject* canvas, UI::MainUI* ui) {
    Panel p = MakePanel(canvas, "RankGotView", 900);
    auto* view = p.root->AddComponent<UI::RankGotView>();
    view->_canvasGroup = p.group;
    // The radius of 0 has no bearing on the look, because the next line turns the shape into a
    // circle.
    Image* badge = Surface(p.card, "Badge", 0, themed_.accent, theme_.activeButtonColor);
    badge->SetShape(Image::Shape::Circle);
    badge->rectTransform()->Place({0.5f, 0}, {200, 200}, {0, 56});
    // Created without the Icon helper, so it is filed in no themed list and keeps its white on the
    // accent badge.
    Text* shield = UiFactory::CreateIcon(badge->gameObject(), "Icon", "fa-shield", 110, Color::FromHex("#FFFFFF"));
    shield->SetRaycastTarget(false);
    Title(p.card, "rankgot_title", 290);
    // Label offers just the text and notes colours, so this accent text is created and filed by
    // hand. It stays empty until a rank is written to it.
    Text* rank = UiFactory::CreateText(p.card, "Rank", "", 72, theme_.activeButtonColor);
    rank->SetBold(true);
    rank->SetWrap(false);
    rank->SetBestFit(true, 40, 72);
    rank->SetRaycastTarget(false);
    themed_.accent.push_back(rank);
    rank->rectTransform()->Place({0.5f, 0}, {800, 100}, {0, 396});
    view->_rank = rank;
    // The three parts share one line and are placed by their centres: the caption runs from -320
    // to -20, the star from 10 to 60 and the score from 70 to 310. The caption is right-aligned
    // and the score left-aligned, so both stay close to the star.
    Icon(p.card, "PointsIcon", "fa-star", 40, true)->rectTransform()->Place({0.5f, 0}, {50, 70}, {35, 514});
    Text* score = Label(p.card, "Score", 48, true, TextAlign::MiddleLeft);
    score->rectTransform()->Place({0.5f, 0}, {240, 70}, {190, 514});
    view->_score = score;
    Phrase(p.card, "PointsCaption", "common_points", 36, false, TextAlign::MiddleRight, true)
        ->rectTransform()->Place({0.5f, 0}, {300, 70}, {-170, 514});
    Text* message = Phrase(p.card, "Message", "rankgot_message", 36, false, TextAlign::MiddleCenter, true);
    message->rectTransform()->Place({0.5f, 0}, {780, 110}, {0, 596});
    Button* ok = Action(p.card, "Close", "common_ok", true, "fa-check");
    RectTransform* okRect = RectTransform::Of(ok->gameObject());
    okRect->SetAnchors({0, 0}, {1, 0});
    okRect->SetPivot({0.5f, 0});
    okRect->SetSizeDelta({-96, 140});
    // The message above ends at 706. The button runs from 724 to 864, which leaves 36 units to the
    // bottom of the 900 tall card.
    okRect->SetAnchoredPosition({0, 724});
    view->_closeButton = ok;
    ui->_rankGotView = view;
  }

  void BuildRating(GameObject* canvas, UI::MainUI* ui) {
    Panel p = MakePanel(canvas, "RatingView", 1380);
    auto* view = p.root->AddComponent<UI::RatingView>();
    view->_canvasGroup = p.group;
    view->_closeButton = CloseButton(p.card);
    // A tap beside the card closes; the shade is the card's sibling, so taps on the card stay there.
    Image* shade = UiFactory::CreateImage(p.root, "Shade", Color{0, 0, 0, 0});
    // First among its siblings, the shade is drawn behind the card and gets just the taps the card
    // does not catch.
    RectTransform::Of(shade->gameObject())->SetAsFirstSibling();
    auto* bg = shade->gameObject()->AddComponent<Button>();
    bg->SetTargetGraphic(shade);
    // The shade should stay invisible, so it gets no colour change when pressed.
    bg->SetTransition(engine::Selectable::Transition::None);
    view->_bgButton = bg;
    Title(p.card, "rating_title", 40);
    Phrase(p.card, "Subtitle", "rating_top_players", 38, false, TextAlign::MiddleCenter, true)
        ->rectTransform()->Place({0.5f, 0}, {800, 60}, {0, 140});
    // One leaderboard button: an overall board that ignores the difficulty, or the board of a
    // single mode.
    struct Entry {
      const char* name;
      const char* phrase;
      bool ignoreMode;
      GameModes mode;
    };
    // Overall has no mode of its own; it sets ignoreMode and carries Easy to fill the field. The
    // order here is used again when the view's fields are assigned.
    static constexpr std::array<Entry, 6> kEntries = {{{"Overall", "rating_overall", true, GameModes::Easy},
                                                       {"Easy", "mode_easy", false, GameModes::Easy},
                                                       {"Medium", "mode_medium", false, GameModes::Medium},
                                                       {"Hard", "mode_hard", false, GameModes::Hard},
                                                       {"Expert", "mode_expert", false, GameModes::Expert},
                                                       {"Zorva", "mode_zorva", false, GameModes::Zorva}}};
    std::array<UI::RatingModeButton*, 6> buttons{};
    for (std::size_t i = 0; i < kEntries.size(); ++i) {
      const Entry& e = kEntries[i];
      // The ignoreMode flag also picks the look: Overall becomes the primary accent button with
      // its own icon, the modes get the basic style.
      Button* b = Action(p.card, std::string(e.name) + "Button", e.phrase, e.ignoreMode,
                         e.ignoreMode ? "fa-line-chart" : "fa-bar-chart");
      RectTransform* r = RectTransform::Of(b->gameObject());
      r->SetAnchors({0, 0}, {1, 0});
      r->SetPivot({0.5f, 0});
      r->SetSizeDelta({-96, 140});
      // Buttons are 180 units apart, with 40 more after Overall to set it off: Overall is at 240,
      // Easy at 460 and Zorva at 1180. Zorva ends at 1320, leaving 60 units on the 1380 tall card.
      r->SetAnchoredPosition({0, 240 + 180.0f * static_cast<float>(i) + (e.ignoreMode ? 0.0f : 40.0f)});
      auto* mode = b->gameObject()->AddComponent<UI::RatingModeButton>();
      mode->_ignoreMode = e.ignoreMode;
      mode->_mode = e.mode;
      mode->_btn = b;
      // Added after Action has gone through the button's texts, so Label files it. It is muted on
      // the basic buttons and in the text colour on the accent one.
      Text* hint = Label(b->gameObject(), "Hint", 30, false, TextAlign::MiddleRight, !e.ignoreMode);
      hint->rectTransform()->Stretch(0, 0, 32, 0);
      mode->_hint = hint;
      buttons[i] = mode;
    }
    // Indices follow kEntries, with Overall first, so the modes are shifted by one against their
    // position in the statistics tabs.
    view->_overallButton = buttons[0];
    view->_easyButton = buttons[1];
    view->_mediumButton = buttons[2];
    view->_hardButton = buttons[3];
    view->_expertButton = buttons[4];
    view->_zorvaButton = buttons[5];
    ui->_rating = view;
  }

 private:
  // The colour role lists the helpers append to.
  ThemedGraphics themed_;
  // A reference to the board's theme, read while building; the graphics receive their starting
  // colours from it.
  const UI::Theme& theme_;
  UiFactory::Palette palette_;
};

}  // namespace

// The builder goes away on return while the objects it made stay under the parent. The returned
// view is inactive and must be wired to its owner by the caller.
UI::StatisticsView* BuildStatisticsTab(GameObject* parent, ThemedGraphics themed) {
  ProgressBuilder builder(themed);
  return builder.BuildStatistics(parent);
}

// Both canvas and ui must be valid: the screens hang under the canvas, and each finished view is
// stored in a field of ui.
void BuildProgressScreens(GameObject* canvas, UI::MainUI* ui, ThemedGraphics themed) {
  GameObject* holder = UiFactory::CreateRect(canvas, "Progress")->gameObject();
  ProgressBuilder builder(themed);
  // The order of these calls is the order of the siblings, so the new-rank dialog is drawn over
  // the ranks screen and the rating screen over both.
  builder.BuildRanks(holder, ui);
  builder.BuildRankGot(holder, ui);
  builder.BuildRating(holder, ui);
  // The manager gets an object of its own in the scene, outside the canvas. Each call of this
  // function adds another one, so call it once per scene.
  canvas->scene()->CreateObject("LeaderboardQueryManager")->AddComponent<LeaderboardQueryManager>();
}

}  // namespace scene
