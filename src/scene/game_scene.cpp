// The game's scene, object by object: the controllers, the game screen with its header, board and
// controls, the home screen, the dialogs, the theme chooser and the toast bar.
#include "scene/game_scene.h"

#include <functional>
#include <string>
#include <string_view>

#include "common/ad_overlay.h"
#include "common/haptics_controller.h"
#include "common/language_switch.h"
#include "common/localization.h"
#include "common/localized_text.h"
#include "components/game_config.h"
#include "components/toast.h"
#include "core/audio_core.h"
#include "core/backend/sprite_loader.h"
#include "core/ui/safe_area_helper.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/platform/display.h"
#include "engine/render/geometry.h"
#include "engine/services/localization_package.h"
#include "engine/ui/animator.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/grid_layout_group.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_factory.h"
#include "scene/board_scene.h"
#include "scene/education_scene.h"
#include "scene/progress_scene.h"
#include "scene/puzzle_scene.h"
#include "scene/services_scene.h"
#include "scene/task_calendar_scene.h"
#include "scene/template_layer.h"
#include "scene/theme_chooser_scene.h"
#include "sudoku/auto_save.h"
#include "sudoku/backend/puzzle_config_downloader.h"
#include "sudoku/backend/tasks_config_downloader.h"
#include "sudoku/board/board_theme.h"
#include "sudoku/board/numbers.h"
#include "sudoku/board/sudoku_manager.h"
#include "sudoku/game_manager.h"
#include "sudoku/puzzle/puzzle_controller.h"
#include "sudoku/puzzle/puzzle_got_view.h"
#include "sudoku/tasks/task_calendar_view.h"
#include "sudoku/tasks/task_cup_got_view.h"
#include "sudoku/ui/education.h"
#include "sudoku/ui/game_view.h"
#include "sudoku/ui/header.h"
#include "sudoku/ui/home_tab.h"
#include "sudoku/ui/home_view.h"
#include "sudoku/ui/level_complete_view.h"
#include "sudoku/ui/lose_view.h"
#include "sudoku/ui/main_ui.h"
#include "sudoku/ui/new_game_mode_button.h"
#include "sudoku/ui/new_game_view.h"
#include "sudoku/ui/next_mode_view.h"
#include "sudoku/ui/no_internet_view.h"
#include "sudoku/ui/pause_game_view.h"
#include "sudoku/ui/setting_language_view.h"
#include "sudoku/ui/setting_view.h"
#include "sudoku/ui/statistics_view.h"
#include "sudoku/ui/theme_manager.h"
#include "sudoku/ui/width_layout.h"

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
namespace UI = Marvolt::Sudoku::UI;
namespace Board = Marvolt::Sudoku::Board;
using Marvolt::Common::Localization;

// Taken from GameView, so the header built here and the game's own layout reckon with the same
// height.
constexpr float kHeaderHeight = UI::GameView::kHeaderHeight;
// Used twice in BuildHome, as the bar's height in portrait and as the bottom inset of the tab
// contents, so the two meet without a gap.
constexpr float kTabBar = 170;

// Calls `apply` with the orientation whenever it changes (and once at the first frame with a layout).
class OrientationPlacer : public engine::Component {
 public:
  // Kept for as long as the component lives, long after the Builder is gone, so it may capture
  // objects of the scene but not the Builder.
  std::function<void(bool landscape)> apply;
  // Looks at the orientation each frame and calls apply only on a change. It waits for a layout
  // first, since a rectangle without one has no size to judge by.
  void LateUpdate() override {
    auto* rect = RectTransform::Of(gameObject());
    if (!apply || !rect->HasLayout()) return;
    bool landscape = false;
    // MainUI decides when it exists, so the screens turn together with it.
    if (auto* ui = UI::MainUI::instance) {
      landscape = ui->Orientation() == Marvolt::Core::UI::UICore::Orientations::Horizontal;
    } else {
      const Vector2 size = rect->size();
      // Without a MainUI the shape of the object decides: 1600 by 1200 gives 1.33 and counts as
      // landscape, 1280 by 1000 gives 1.28 and does not. The test for a height above zero guards
      // the division.
      landscape = size.y > 0 && size.x / size.y > 1.32f;
    }
    // applied_ is needed besides landscape_: on a first frame in portrait the value already equals
    // the default false, and without the flag the portrait placement would be skipped.
    if (applied_ && landscape == landscape_) return;
    applied_ = true;
    landscape_ = landscape;
    apply(landscape);
  }

 private:
  bool applied_ = false;
  bool landscape_ = false;
};

// Adds one placer at each call, so an object can carry several. What the callback points to has to
// live as long as the object it is attached to.
void OnOrientation(GameObject* object, std::function<void(bool)> apply) {
  object->AddComponent<OrientationPlacer>()->apply = std::move(apply);
}

// Translates once, at the moment of the call. A caption that should follow a later change of
// language also has to go through Phrase.
std::string T(const char* phrase) { return Localization::Translate(std::string(phrase)); }

// Holds the pointers and colour lists that the build steps pass to each other and lives only
// during the build. The objects belong to the scene. Callbacks that run after the build copy the
// pointers they need into locals and do not capture the Builder.
class Builder {
 public:
  // The theme is kept by reference and read throughout the build. The palette is a copy of its
  // colours for the widgets that UiFactory makes.
  explicit Builder(engine::Scene& scene) : scene_(scene), theme_(Board::BoardTheme()) {
    palette_.surface = theme_.lightColor;
    palette_.text = theme_.textColor;
    palette_.mutedText = theme_.textNotesColor;
    palette_.accent = theme_.activeButtonColor;
    palette_.onAccent = Color::FromHex("#FFFFFF");
    palette_.control = theme_.basicButtonColor;
  }

  // The order carries meaning twice. Later children of the canvas lie over earlier ones, so the
  // dialogs cover the screens and the toast covers the dialogs. And each step reads what earlier
  // ones left in the members, so a step can move only if nothing it reads is created after it.
  void Build() {
    engine::Display::Current().clearColor = theme_.bgColor;
    BuildControllers();
    engine::Canvas* canvas = UiFactory::CreateCanvas(scene_, "Canvas");
    canvas_ = canvas->gameObject();
    // Created before the screens, because the following steps write their buttons, labels and
    // views straight into its fields.
    ui_ = canvas_->AddComponent<UI::MainUI>();
    Image* background = UiFactory::CreateImage(canvas_, "Background", theme_.bgColor);
    background->SetRaycastTarget(false);
    // Puts the image on the list of background graphics, so a change of theme reaches it as well.
    Background(background);

    GameObject* safe = UiFactory::CreateRect(canvas_, "SafeArea")->gameObject();
    safe->AddComponent<Marvolt::Core::UI::SafeAreaHelper>();
    // Game, home and header are siblings in the safe area. Home is an opaque sheet that starts
    // below the header, so it covers the game and leaves the header visible.
    BuildGame(safe);
    BuildHome(safe);
    BuildHeader(safe);
    // Needs puzzleCard_, which BuildHome has set; the dialogs and the fame hall below need
    // calendar_ from the same step.
    BuildPuzzleView(Kit(), canvas_, puzzleCard_);
    BuildNewGame(canvas_);
    BuildLose(canvas_);
    BuildComplete(canvas_);
    BuildNextMode(canvas_);
    BuildNoInternet(canvas_);
    dailyDialogs_ = BuildDailyDialogs(Kit(), canvas_, calendar_);
    puzzleGot_ = BuildPuzzleGotView(Kit(), canvas_);
    BuildFameHall(Kit(), canvas_, calendar_);
    BuildSettings(canvas_);
    BuildProgressScreens(canvas_, ui_, Themed());
    education_ = BuildEducation(scene_, canvas_);
    // The settings were built before the tutorial existed, so the link is made here.
    settings_->_education = education_;
    themes_ = BuildThemeChooser(scene_, canvas_);
    // Takes the board and the hint button, both made in BuildGame, and the theme chooser from the
    // line above.
    BuildServices(scene_, canvas_, board_, ui_->_hintButton.Get(), themes_);
    // The last child of the canvas made here, so a message can be read over an open dialog.
    BuildToast(canvas_);
    // Has to stay last: it copies the colour lists to the theme chooser, and a graphic registered
    // after that would not be in its lists.
    Wire();
  }

 private:
  // --- Controllers ---------------------------------------------------------------------------------
  void BuildControllers() {
    GameObject* controller = scene_.CreateObject("GameManager");
    auto* manager = controller->AddComponent<Marvolt::Sudoku::GameManager>();
    // Kept for WireDaily, which gives the manager the calendar once that is built.
    manager_ = manager;
    controller->AddComponent<Marvolt::Sudoku::AutoSave>();
    controller->AddComponent<Marvolt::Common::HapticsController>();
    // Before the screens, so that every screen finds the chooser when it subscribes to its switches.
    controller->AddComponent<Marvolt::Common::LanguageSwitch>();
    controller->AddComponent<GameConfig>()->rewardedVideoAmount = 3;
    // The two downloaders and the sprite loader sit on child objects of their own, and the manager
    // is given each of them here rather than having to look for them.
    manager->_tasksConfigDownloader = controller->CreateChild("TasksConfigDownloader")
                                          ->AddComponent<Marvolt::Sudoku::Backend::TasksConfigDownloader>();
    manager->_puzzleConfigDownloader = controller->CreateChild("PuzzleConfigDownloader")
                                           ->AddComponent<Marvolt::Sudoku::Backend::PuzzleConfigDownloader>();
    manager->_spriteLoader =
        controller->CreateChild("SpriteLoader")->AddComponent<Marvolt::Core::Backend::SpriteLoader>();
    Marvolt::Core::AddAudioCore(scene_.CreateObject("Audio"));
    AddTemplateLayer(scene_, "Game");
  }

  // --- Theme registration ------------------------------------------------------------------------
  void Background(engine::Graphic* g) { bg_.push_back(g); }
  // Each of these lists stands for one colour of the theme. Registering does not paint: the
  // graphic is created in the right colour by its caller, and the list is what lets Wire hand it
  // to the theme chooser. A graphic in two lists would be claimed by two colours.
  void Light(engine::Graphic* g) { light_.push_back(g); }
  void Basic(engine::Graphic* g) { basic_.push_back(g); }
  void Accent(engine::Graphic* g) { accent_.push_back(g); }
  void TextColor(engine::Graphic* g) { text_.push_back(g); }
  void Notes(engine::Graphic* g) { notes_.push_back(g); }
  // Bundles the lists for the progress screens and the statistics tab, which are built outside
  // this class. The order is all that tells them apart: they share one type, so two swapped lists
  // would still compile.
  ThemedGraphics Themed() { return {bg_, light_, basic_, accent_, text_, notes_}; }

  // The muted flag picks the starting colour and the list together, so the label looks the same
  // before and after a change of theme. An empty text is usual here: a phrase or the screen's
  // component fills it in later.
  Text* Label(GameObject* parent, std::string name, std::string text, float size, bool bold = false,
              TextAlign align = TextAlign::MiddleCenter, bool muted = false) {
    Text* t = UiFactory::CreateText(parent, std::move(name), std::move(text), size,
                                    muted ? theme_.textNotesColor : theme_.textColor, align);
    t->SetBold(bold);
    // A label often lies on a button or a row; without this it would catch the tap meant for them.
    t->SetRaycastTarget(false);
    if (muted)
      Notes(t);
    else
      TextColor(t);
    return t;
  }

  // Fixed texts follow the language by themselves.
  template <class Widget>
  static Widget* Phrase(Widget* widget, const std::string& phrase) {
    // A template, so that the call can wrap the creation of a widget and still return its own
    // type; texts, buttons and toggles all pass through here.
    return Marvolt::Common::LocalizedText::Bind(widget, phrase);
  }

  // A round icon button in the control colour; returns the button.
  Button* Round(GameObject* parent, std::string name, std::string_view icon, float diameter, float glyph) {
    Button* b = UiFactory::CreateIconButton(parent, std::move(name), icon, theme_.basicButtonColor,
                                            theme_.textColor, glyph);
    // The circle and its glyph belong to different colours of the theme, so they are registered
    // separately.
    Basic(b->targetGraphic());
    if (auto* iconText = b->gameObject()->GetComponentInChildren<Text>()) TextColor(iconText);
    // Sets the size alone. The position is left to the caller, which anchors the button in its own
    // parent.
    RectTransform::Of(b->gameObject())->SetSizeDelta({diameter, diameter});
    return b;
  }

  // The primary flag decides three things that must agree: the look made by UiFactory, the list of
  // the surface and the list of the ink. A primary button is accent with light ink, an ordinary
  // one the control colour with text ink.
  Button* Primary(GameObject* parent, std::string name, std::string label, bool primary,
                  std::string_view icon = {}) {
    Button* b =
        UiFactory::CreateButton(parent, std::move(name), std::move(label), primary, palette_, icon, 48);
    if (primary)
      Accent(b->targetGraphic());
    else
      Basic(b->targetGraphic());
    // The caption and icon take the ink of their surface: the light colour on the accent, the text
    // colour on an ordinary button.
    std::vector<Text*> inks;
    // Collects the texts that exist at this moment, inactive ones included. A text added to the
    // button later has to be registered by whoever adds it, as the Continue button on the home
    // screen does through Label.
    b->gameObject()->GetComponentsInChildren<Text>(inks, true);
    for (Text* t : inks) {
      if (primary)
        Light(t);
      else
        TextColor(t);
    }
    return b;
  }

  // Lends this class's building blocks to the builders of the calendar, puzzle and daily screens,
  // so their widgets look alike and land in the same colour lists. The functions capture this
  // Builder, so a kit may be used during the build but must not be kept in the scene.
  SceneKit Kit() {
    SceneKit kit;
    kit.label = [this](GameObject* p, std::string n, std::string t, float size, bool bold, TextAlign a,
                       bool muted) { return Label(p, std::move(n), std::move(t), size, bold, a, muted); };
    kit.dialog = [this](GameObject* p, std::string n, float height) {
      // Dialogs made through the kit have the corner close button; the parameter that leaves it
      // out is not passed on.
      Dialog d = MakeDialog(p, std::move(n), height, true);
      return SceneKit::Dialog{d.root, d.card, d.group, d.close};
    };
    kit.title = [this](GameObject* card, const std::string& text, float y) { return Title(card, text, y); };
    kit.cardButton = [this](GameObject* card, std::string n, std::string l, bool primary, float y,
                            std::string_view icon) {
      return CardButton(card, std::move(n), std::move(l), primary, y, icon);
    };
    kit.round = [this](GameObject* p, std::string n, std::string_view icon, float d, float glyph) {
      return Round(p, std::move(n), icon, d, glyph);
    };
    kit.light = [this](engine::Graphic* g) { Light(g); };
    kit.accent = [this](engine::Graphic* g) { Accent(g); };
    kit.notes = [this](engine::Graphic* g) { Notes(g); };
    kit.text = [this](engine::Graphic* g) { TextColor(g); };
    return kit;
  }

  // --- Header --------------------------------------------------------------------------------------
  void BuildHeader(GameObject* parent) {
    // Centred at the top with a fixed width of 1050, the same figure that is given below as the
    // largest width. Change the two together.
    RectTransform* rect = UiFactory::CreateRect(parent, "Header");
    rect->SetAnchors({0.5f, 0}, {0.5f, 0});
    rect->SetPivot({0.5f, 0});
    rect->SetSizeDelta({1050, kHeaderHeight});
    GameObject* header = rect->gameObject();
    auto* width = header->AddComponent<UI::WidthLayout>();
    width->padding = true;
    width->paddingValue = 15;
    width->maxWidth = true;
    width->maxWidthValue = 1050;
    // Remembered for Wire, which passes it to the game view; that view exists by now, but the
    // header does not yet when it is made.
    widthHeader_ = width;

    // Places a button by its distance from the left or the right edge, so offsets on the right are
    // negative. Neighbours are 140 apart: the button's 120 and a gap of 20.
    auto at = [](Button* b, float x, bool right) {
      RectTransform::Of(b->gameObject())->Place({right ? 1.0f : 0.0f, 0.5f}, {120, 120}, {x, 0});
    };
    Button* back = Round(header, "Return", "fa-home", 120, 52);
    at(back, 0, false);
    Button* pause = Round(header, "Pause", "fa-pause", 120, 48);
    at(pause, 140, false);

    // The rank badge: a pill with the shield and the rank's name.
    Image* rankBg = UiFactory::CreateRoundedRect(header, "Rank", theme_.basicButtonColor, 60);
    Basic(rankBg);
    auto* rank = rankBg->gameObject()->AddComponent<Button>();
    // This button is put together by hand on an image, so the graphic that reacts to a press has
    // to be named; UiFactory does that for the others.
    rank->SetTargetGraphic(rankBg);
    // Starts at the left edge like the Return and Pause buttons and is 380 wide, so it covers
    // their places. They must not be shown together.
    rankBg->rectTransform()->Place({0, 0.5f}, {380, 120});
    Text* shield =
        UiFactory::CreateIcon(rankBg->gameObject(), "Icon", "fa-shield", 52, theme_.activeButtonColor);
    Accent(shield);
    shield->rectTransform()->Place({0, 0.5f}, {80, 80}, {24, 0});
    Text* rankLabel = Label(rankBg->gameObject(), "Label", "", 40, true, TextAlign::MiddleLeft);
    // The text starts after the shield: 24 of margin, 80 of icon and 8 of gap.
    rankLabel->rectTransform()->Stretch(112, 0, 16, 0);

    Button* fame = Round(header, "FameHall", "fa-trophy", 120, 48);
    at(fame, -280, true);
    Button* skin = Round(header, "Theme", "fa-paint-brush", 120, 48);
    at(skin, -140, true);
    Button* setting = Round(header, "Settings", "fa-cog", 120, 52);
    at(setting, 0, true);

    Text* mode = Label(header, "Mode", "", 56, true);
    // The inset of 300 clears the two buttons at either edge, which reach 260 inwards. The trophy
    // button lies between 280 and 400 from the right and so reaches into this area.
    mode->rectTransform()->Stretch(300, 0, 300, 0);

    header_ = header->AddComponent<UI::Header>();
    header_->_returnButton = back;
    header_->_pauseButton = pause;
    header_->_rankObject = rank;
    header_->_rankLabel = rankLabel;
    header_->_skinButton = skin;
    header_->_settingButton = setting;
    header_->_fameHallButton = fame;
    // The same label is shared out: the header gets its object, and MainUI, two lines further on,
    // gets the text to write.
    header_->_inGameTitle = mode->gameObject();
    header_->_mode = UI::Header::Modes::Default;
    ui_->_modeLabel = mode;
  }

  // --- The game: info row, board, actions, pad, pause --------------------------------------------------
  void BuildGame(GameObject* parent) {
    RectTransform* gameRect = UiFactory::CreateRect(parent, "Game");
    GameObject* game = gameRect->gameObject();
    // The board comes first and brings its own children into this object. They are found again by
    // name at the end of this method.
    board_ = BuildBoard(scene_, game);

    GameObject* info = UiFactory::CreateRect(game, "Info")->gameObject();
    Text* errors = Label(info, "Errors", "", 40, false, TextAlign::MiddleLeft, true);
    errors->rectTransform()->SetAnchors({0, 0}, {0.36f, 1});
    errors->rectTransform()->Stretch(8, 0, 0, 0);
    // Stretch spreads the anchors over the whole row, so the left 36 % is set once more after it.
    errors->rectTransform()->SetAnchors({0, 0}, {0.36f, 1});
    Text* pts = Label(info, "Score", "", 40, false, TextAlign::MiddleCenter, true);
    // The three columns overlap by 4 % of the row on either side of the middle. Their left,
    // centred and right alignment draws the texts apart.
    pts->rectTransform()->SetAnchors({0.32f, 0}, {0.68f, 1});
    Text* time = Label(info, "Time", "", 44, true, TextAlign::MiddleRight);
    time->rectTransform()->SetAnchors({0.64f, 0}, {1, 1});
    time->rectTransform()->SetOffsetMax({-8, 0});
    ui_->_errorsLabel = errors;
    ui_->_ptsLabel = pts;
    ui_->_timeLabel = time;

    GameObject* actions = UiFactory::CreateRect(game, "Actions")->gameObject();
    struct Action {
      const char* name;
      const char* icon;
      const char* phrase;
    };
    // The order is fixed by the assignments after the loop: entry 0 becomes the undo button, 1
    // erase, 2 notes and 3 hint. Reordering this list alone would give the buttons the wrong
    // actions.
    const Action list[4] = {{"Undo", "fa-undo", "game_undo"},
                            {"Erase", "fa-eraser", "game_erase"},
                            {"Notes", "fa-pencil", "game_notes"},
                            {"Hint", "fa-lightbulb-o", "game_hint"}};
    Button* buttons[4] = {};
    for (int i = 0; i < 4; ++i) {
      RectTransform* slot = UiFactory::CreateRect(actions, list[i].name);
      // Each action takes a quarter of the row. The divisor has to be a float, as whole numbers
      // would give 0 for every i below 4; for i = 2 the slot runs from 0.5 to 0.75.
      slot->SetAnchors({i / 4.0f, 0}, {(i + 1) / 4.0f, 1});
      Button* b = Round(slot->gameObject(), "Button", list[i].icon, 140, 60);
      RectTransform::Of(b->gameObject())->Place({0.5f, 0}, {140, 140}, {0, 4});
      // The caption sits in the lowest 56 of the slot while the button hangs from its top, so
      // their distance follows the height of the row.
      Text* caption = Phrase(Label(slot->gameObject(), "Label", "", 36, false, TextAlign::MiddleCenter, true),
                             list[i].phrase);
      caption->rectTransform()->SetAnchors({0, 1}, {1, 1});
      caption->rectTransform()->SetPivot({0.5f, 1});
      caption->rectTransform()->SetSizeDelta({0, 56});
      caption->rectTransform()->SetAnchoredPosition({0, 0});
      buttons[i] = b;
    }
    ui_->_undoButton = buttons[0];
    ui_->_eraseButton = buttons[1];
    ui_->_pencilButton = buttons[2];
    ui_->_hintButton = buttons[3];

    // Notes: a small pill that reads On or Off.
    Image* pill = UiFactory::CreateRoundedRect(buttons[2]->gameObject(), "State", theme_.lightColor, 22);
    // The pill is a child of the notes button and sticks out 36 to the right and 6 above it. It
    // takes no raycasts, so a tap on it still reaches the button.
    Light(pill);
    pill->SetRaycastTarget(false);
    pill->rectTransform()->Place({1, 0}, {112, 44}, {36, -6});
    Text* on = Phrase(UiFactory::CreateText(pill->gameObject(), "On", "", 28, theme_.activeButtonColor),
                      "game_notes_on");
    on->SetBold(true);
    on->SetRaycastTarget(false);
    on->SetWrap(false);
    // The words differ in length between languages and the pill is only 112 wide, so the text may
    // shrink to 18 and does not wrap.
    on->SetBestFit(true, 18, 28);
    Text* off = Phrase(Label(pill->gameObject(), "Off", "", 28, true, TextAlign::MiddleCenter, true),
                       "game_notes_off");
    off->SetWrap(false);
    off->SetBestFit(true, 18, 28);
    // Both texts fill the same pill, so one of them has to be hidden at any time. The board is
    // given both for that.
    board_->pencilOnText = on;
    board_->pencilOffText = off;

    // Hint: the count badge, or the advertisement icon when none are left.
    Image* badge = UiFactory::CreateImage(buttons[3]->gameObject(), "Count", theme_.activeButtonColor);
    // The count badge and the advertisement badge below have the same size and place, as they
    // stand in for each other.
    badge->SetShape(Image::Shape::Circle);
    badge->SetRaycastTarget(false);
    Accent(badge);
    badge->rectTransform()->Place({1, 0}, {56, 56}, {10, -6});
    Text* count = UiFactory::CreateText(badge->gameObject(), "Text", "3", 32, Color::FromHex("#FFFFFF"));
    count->SetBold(true);
    count->SetRaycastTarget(false);
    Image* adBadge = UiFactory::CreateImage(buttons[3]->gameObject(), "Ad", theme_.activeButtonColor);
    adBadge->SetShape(Image::Shape::Circle);
    adBadge->SetRaycastTarget(false);
    Accent(adBadge);
    adBadge->rectTransform()->Place({1, 0}, {56, 56}, {10, -6});
    UiFactory::CreateIcon(adBadge->gameObject(), "Icon", "fa-film", 28, Color::FromHex("#FFFFFF"))
        ->SetRaycastTarget(false);
    // The build starts with the count visible and this one hidden, so the two do not lie on top of
    // each other. The board gets the objects of both to swap them.
    adBadge->gameObject()->SetActive(false);
    board_->hintCount = count;
    board_->hintCountObj = badge->gameObject();
    board_->hintAdIconObj = adBadge->gameObject();

    // Pause: a clear background that resumes on a tap, with a card over the covered board.
    Image* pauseBg = UiFactory::CreateImage(game, "PauseView", Color{0, 0, 0, 0});
    // The image is fully transparent but still takes the tap, which makes the whole game area a
    // button. The transition is off because a press tint would have nothing sensible to colour.
    auto* pauseButton = pauseBg->gameObject()->AddComponent<Button>();
    pauseButton->SetTransition(engine::Selectable::Transition::None);
    GameObject* pauseRoot = pauseBg->gameObject();
    RectTransform* pauseCard = UiFactory::CreateRect(pauseRoot, "Card");
    Text* pauseIcon =
        UiFactory::CreateIcon(pauseCard->gameObject(), "Icon", "fa-play", 120, theme_.activeButtonColor);
    Accent(pauseIcon);
    // The card's parts are placed from its centre: the icon 220 above it, the title 60 above, the
    // hint 20 below and the button 170 below.
    pauseIcon->rectTransform()->Place({0.5f, 0.5f}, {200, 200}, {0, -220});
    Text* pausedTitle = Phrase(Label(pauseCard->gameObject(), "Title", "", 64, true), "pause_title");
    pausedTitle->rectTransform()->Place({0.5f, 0.5f}, {900, 90}, {0, -60});
    Text* hint = Phrase(Label(pauseCard->gameObject(), "Hint", "", 40, false, TextAlign::MiddleCenter, true),
                        "pause_tap_to_resume");
    hint->rectTransform()->Place({0.5f, 0.5f}, {900, 60}, {0, 20});
    Button* restart = Phrase(
        Primary(pauseCard->gameObject(), "Restart", T("common_restart"), false, "fa-undo"), "common_restart");
    RectTransform::Of(restart->gameObject())->Place({0.5f, 0.5f}, {560, 130}, {0, 170});
    auto* pauseView = pauseRoot->AddComponent<UI::PauseGameView>();
    pauseView->_bg = pauseButton;
    pauseView->_restart = restart;
    // The pause view is hidden by switching off its object, unlike the dialogs, which stay active
    // and are hidden through their canvas group.
    pauseRoot->SetActive(false);
    ui_->_pauseView = pauseView;

    auto* view = game->AddComponent<UI::GameView>();
    view->_layoutContent = gameRect;
    view->_info = RectTransform::Of(info);
    view->_actions = RectTransform::Of(actions);
    view->_pauseCard = pauseCard;
    // The board's parts are matched by the names BuildBoard gives them. A part that is renamed
    // there leaves its field empty here without an error, so the two go together.
    for (std::size_t i = 0; i < game->ChildCount(); ++i) {
      GameObject* child = game->Child(i);
      if (child->name() == "BoardBack") view->_boardBack = RectTransform::Of(child);
      if (child->name() == "Board") view->_boardRT = RectTransform::Of(child);
      if (child->name() == "Numbers") view->_numbersRT = RectTransform::Of(child);
      if (child->name() == "NumberDrag") view->_numberDrag = RectTransform::Of(child);
    }
    // The grid is read from the pad found above and stays unset if there was none.
    if (auto* pad = view->_numbersRT.Get())
      view->_layoutNumbers = pad->gameObject()->GetComponent<engine::GridLayoutGroup>();
    view->_numbers = board_->_numberButtons;
    gameView_ = view;
    ui_->_sudokuManager = board_;
    ui_->_audio_Undo = engine::AudioClip::TryLoad("undo");
    ui_->_audio_Erase = engine::AudioClip::TryLoad("erase");
  }

  // --- Home ------------------------------------------------------------------------------------------
  void BuildHome(GameObject* parent) {
    // An opaque sheet over the game, starting under the header. It is registered as a background
    // so that it keeps the colour of the canvas behind it.
    Image* homeBg = UiFactory::CreateImage(parent, "Home", theme_.bgColor);
    Background(homeBg);
    homeBg->rectTransform()->Stretch(0, kHeaderHeight, 0, 0);
    GameObject* home = homeBg->gameObject();
    auto* view = home->AddComponent<UI::HomeView>();

    RectTransform* contentArea = UiFactory::CreateRect(home, "Contents");
    // Home tab.
    RectTransform* tabRect = UiFactory::CreateRect(contentArea->gameObject(), "HomeTab");
    // The tab's widgets hang in a centred column at fixed distances from its top. The column is
    // 900 wide here, and the orientation callback further down makes it 1000 in landscape.
    GameObject* tab = tabRect->gameObject();
    RectTransform* column = UiFactory::CreateRect(tab, "Column");
    column->SetAnchors({0.5f, 0}, {0.5f, 1});
    column->SetPivot({0.5f, 0});
    column->SetSizeDelta({900, 0});
    GameObject* col = column->gameObject();

    // The name of the game is the same in every language, so it is plain text and not bound to a
    // phrase.
    Text* title = Label(col, "Title", "Sudoku Zorva", 96, true);
    title->rectTransform()->Place({0.5f, 0}, {900, 140}, {0, 120});
    Text* subtitle =
        Phrase(Label(col, "Subtitle", "", 40, false, TextAlign::MiddleCenter, true), "newgame_choose");
    subtitle->rectTransform()->Place({0.5f, 0}, {900, 60}, {0, 270});
    subtitle->gameObject()->SetActive(false);

    // A decorative mini board: the game's emblem between the title and the actions.
    Image* emblem = UiFactory::CreateRoundedRect(col, "Emblem", theme_.boardColor, 24);
    emblem->SetRaycastTarget(false);
    emblem->rectTransform()->Place({0.5f, 0}, {420, 420}, {0, 330});
    auto* emblemGrid = emblem->gameObject()->AddComponent<engine::GridLayoutGroup>();
    emblemGrid->SetConstraint(engine::GridLayoutGroup::Constraint::FixedColumnCount);
    emblemGrid->SetConstraintCount(3);
    // Three cells of 128, two gaps of 8 and a padding of 6 on either side make 412, which fits the
    // emblem's 420.
    emblemGrid->SetCellSize({128, 128});
    emblemGrid->SetSpacing({8, 8});
    emblemGrid->SetPadding({6, 6, 6, 6});
    // Nine characters for nine cells, read row by row, with a space for an empty cell: 5 _ 3, then
    // _ _ 7, then _ 9 1. The length has to stay nine, as the loop indexes it directly.
    static constexpr std::string_view kDigits = "5 3  7 91";
    static constexpr std::string_view kCells[9] = {"c0", "c1", "c2", "c3", "c4", "c5", "c6", "c7", "c8"};
    for (std::size_t i = 0; i < 9; ++i) {
      Image* c = UiFactory::CreateRoundedRect(emblem->gameObject(), std::string(kCells[i]),
                                              theme_.boxNormalColor, 12);
      c->SetRaycastTarget(false);
      Light(c);
      if (kDigits[i] != ' ') {
        Text* t = UiFactory::CreateText(c->gameObject(), "n", std::string(kDigits.substr(i, 1)), 72,
                                        theme_.activeButtonColor);
        t->SetBold(true);
        t->SetRaycastTarget(false);
        Accent(t);
      }
    }

    auto* homeTab = tab->AddComponent<UI::HomeTab>();
    // Made without a caption because this button shows two lines of its own, a title and the
    // details of the saved game.
    Button* cont = Primary(col, "Continue", "", false);
    RectTransform::Of(cont->gameObject())->Place({0.5f, 0}, {900, 170}, {0, 840});
    // Hides the parts UiFactory has put into the button. It has to run before the title and the
    // details are added, or it would hide those as well.
    for (std::size_t i = 0; i < cont->gameObject()->ChildCount(); ++i)
      cont->gameObject()->Child(i)->SetActive(false);
    Text* contTitle = Phrase(Label(cont->gameObject(), "Title", "", 48, true), "common_continue");
    contTitle->rectTransform()->Stretch(0, 24, 0, 70);
    Text* contDetails = Label(cont->gameObject(), "Details", "", 36, false, TextAlign::MiddleCenter, true);
    contDetails->rectTransform()->Stretch(0, 96, 0, 20);
    Button* fresh = Phrase(Primary(col, "NewGame", T("common_new_game"), true, "fa-play"), "common_new_game");
    RectTransform::Of(fresh->gameObject())->Place({0.5f, 0}, {900, 150}, {0, 1040});
    // The toggle comes finished from UiFactory, so its parts are fetched by name to put them on
    // the colour lists. The names must match the ones given there.
    engine::Toggle* harder =
        Phrase(UiFactory::CreateToggle(col, "Harder", T("home_harder_puzzles"), false, palette_),
               "home_harder_puzzles");
    TextColor(harder->gameObject()->Find("Label")->GetComponent<Text>());
    Basic(harder->gameObject()->Find("Background")->GetComponent<Image>());
    Accent(harder->gameObject()->Find("Background/Checkmark")->GetComponent<Image>());
    // The column is a stack of fixed steps: continue from 840 to 1010, new game from 1040 to 1190,
    // this switch from 1230 to 1320, and the daily card from 1340. A taller widget means moving
    // those under it.
    RectTransform::Of(harder->gameObject())->Place({0.5f, 0}, {900, 90}, {0, 1230});
    homeTab->_continueButton = cont;
    homeTab->_continueDetails = contDetails;
    homeTab->_newGameButton = fresh;
    homeTab->_difficultySwitchToggle = harder;
    BuildDailyCard(Kit(), col, 1340, homeTab);
    // Starts at 330 like the emblem and is handed the emblem's object, since the two claim the
    // same place in the column.
    puzzleCard_ = BuildPuzzleCard(Kit(), col, 330, homeTab, emblem->gameObject());
    view->_home = homeTab;

    // The index ties a content to its tab: 0 is home, 1 the calendar and 2 the statistics. The
    // tabs array below and the toggles must keep that order.
    view->_contents[0] = tab;
    // Built inside the home screen but also needed by the dialogs, the fame hall and the manager,
    // so it is kept in a member.
    calendar_ = BuildTaskCalendar(Kit(), contentArea->gameObject());
    view->_taskCalendar = calendar_;
    view->_contents[1] = calendar_->gameObject();
    view->_stat = BuildStatisticsTab(contentArea->gameObject(), Themed());
    view->_contents[2] = view->_stat->gameObject();

    // The tab bar.
    Image* bar = UiFactory::CreateImage(home, "Tabs", theme_.lightColor);
    // Created after the contents, so the bar lies over them where they would meet.
    Light(bar);
    struct TabDef {
      const char* name;
      const char* icon;
      const char* phrase;
    };
    const TabDef tabs[3] = {{"HomeTabButton", "fa-home", "home_tab_home"},
                            {"CalendarTabButton", "fa-calendar", "home_tab_calendar"},
                            {"StatisticsTabButton", "fa-bar-chart", "home_tab_statistics"}};
    std::vector<RectTransform*> tabRects;
    for (int i = 0; i < 3; ++i) {
      RectTransform* r = UiFactory::CreateRect(bar->gameObject(), tabs[i].name);
      Image* hit = r->gameObject()->AddComponent<Image>();
      // Clear, but it gives the tab an area to tap that covers its whole rectangle, not just the
      // icon and the caption.
      hit->SetColor({1, 1, 1, 0});
      auto* toggle = r->gameObject()->AddComponent<engine::Toggle>();
      Image* pillOn = UiFactory::CreateRoundedRect(r->gameObject(), "On", theme_.boxSelectedColor, 40);
      pillOn->SetRaycastTarget(false);
      pillOn->rectTransform()->Place({0.5f, 0}, {150, 80}, {0, 14});
      // The pill is the part that shows while the toggle is on. It is made before the icon, so the
      // icon stays visible over it.
      toggle->SetGraphic(pillOn);
      Text* icon = UiFactory::CreateIcon(r->gameObject(), "Icon", tabs[i].icon, 48, theme_.activeButtonColor);
      Accent(icon);
      icon->rectTransform()->Place({0.5f, 0}, {150, 80}, {0, 14});
      Text* caption = Phrase(Label(r->gameObject(), "Label", "", 32, false, TextAlign::MiddleCenter, true),
                             tabs[i].phrase);
      caption->rectTransform()->Place({0.5f, 0}, {300, 50}, {0, 100});
      // No ToggleGroup links the tabs here; the home view gets the toggles under the same index as
      // their contents.
      view->_toggles[static_cast<std::size_t>(i)] = toggle;
      tabRects.push_back(r);
    }
    RectTransform* barRect = bar->rectTransform();
    RectTransform* contents = contentArea;
    // Captures plain pointers and a copy of the tab list, since the locals are gone when it runs.
    // It is first called on the first frame with a layout, so bar and tabs have no final place
    // before that.
    OnOrientation(home, [barRect, contents, tabRects, column](bool landscape) {
      if (landscape) {
        // Landscape: the bar is a column of 300 at the left edge over the full height, and the
        // contents start to the right of it.
        barRect->SetAnchors({0, 0}, {0, 1});
        barRect->SetPivot({0, 0});
        barRect->SetSizeDelta({300, 0});
        barRect->SetAnchoredPosition({0, 0});
        contents->Stretch(300, 0, 0, 0);
        for (std::size_t i = 0; i < tabRects.size(); ++i) {
          // Tabs of 200 stand one under the other with gaps of 20, at 60, 280 and 500 from the
          // top.
          tabRects[i]->Place({0.5f, 0}, {300, 200}, {0, 60 + 220.0f * static_cast<float>(i)});
        }
        column->SetSizeDelta({1000, 0});
      } else {
        // Portrait: the bar lies along the bottom. Both branches set anchors, pivot, size and
        // position in full, because each has to undo what the other left behind.
        barRect->SetAnchors({0, 1}, {1, 1});
        barRect->SetPivot({0, 1});
        barRect->SetSizeDelta({0, kTabBar});
        barRect->SetAnchoredPosition({0, 0});
        contents->Stretch(0, 0, 0, kTabBar);
        for (std::size_t i = 0; i < tabRects.size(); ++i) {
          // Each tab fills a third of the bar; for i = 1 that is 1/3 to 2/3. With the anchors
          // stretched, the zero size below means no change against that area.
          tabRects[i]->SetAnchors({i / 3.0f, 0}, {(i + 1) / 3.0f, 1});
          tabRects[i]->SetPivot({0.5f, 0.5f});
          tabRects[i]->SetSizeDelta({0, 0});
          tabRects[i]->SetAnchoredPosition({0, 0});
        }
        column->SetSizeDelta({900, 0});
      }
    });
    home_ = view;
    ui_->_homeView = view;
  }

  // --- Dialogs ---------------------------------------------------------------------------------------
  struct Dialog {
    // Plain pointers to objects of the scene, handed on to the view of the dialog. close stays
    // null for a dialog made without the corner button.
    GameObject* root = nullptr;
    GameObject* card = nullptr;
    engine::CanvasGroup* group = nullptr;
    Button* close = nullptr;
  };

  // A centred card over a 50 % dim, hidden; `height` is the card's height.
  Dialog MakeDialog(GameObject* parent, std::string name, float height, bool withClose) {
    // The dim image is the dialog's root and covers the parent. Hiding is done with alpha 0 and
    // raycasts off while the object stays active, so the caller has to give d.group to its view,
    // or nothing can show the dialog.
    Dialog d;
    Image* dim = UiFactory::CreateImage(parent, std::move(name), Color{0, 0, 0, 0.5f});
    d.root = dim->gameObject();
    d.group = d.root->AddComponent<engine::CanvasGroup>();
    d.group->SetAlpha(0);
    d.group->SetBlocksRaycasts(false);
    Image* card = UiFactory::CreateRoundedRect(d.root, "Card", theme_.lightColor, 36);
    Light(card);
    RectTransform* cardRect = card->rectTransform();
    cardRect->Place({0.5f, 0.5f}, {900, height});
    // The width is 900 in portrait and 1000 in landscape. The height is captured and written again
    // with it, because both are set as one value.
    OnOrientation(d.root, [cardRect, height](bool landscape) {
      cardRect->SetSizeDelta({landscape ? 1000.0f : 900.0f, height});
    });
    d.card = card->gameObject();
    if (withClose) {
      // The button's own surface is transparent, so only the cross is seen, while the area to tap
      // is 110 by 110.
      d.close = UiFactory::CreateIconButton(d.card, "Close", "fa-times", Color{0, 0, 0, 0},
                                            theme_.textNotesColor, 48);
      RectTransform::Of(d.close->gameObject())->Place({1, 0}, {110, 110}, {-16, 16});
      // The cross is registered like a muted text, the colour it was created in.
      if (auto* icon = d.close->gameObject()->GetComponentInChildren<Text>()) Notes(icon);
    }
    return d;
  }

  Text* Title(GameObject* card, const std::string& text, float y) {
    Text* t = Label(card, "Title", text, 64, true);
    t->SetWrap(false);
    t->SetBestFit(true, 34, 64);
    t->rectTransform()->SetAnchors({0, 0}, {1, 0});
    t->rectTransform()->SetPivot({0.5f, 0});
    // The title loses 140 on either side. The close button needs 110 + 16 = 126 at the right, and
    // the equal left side keeps the text centred. On a card of 900 that leaves 620.
    t->rectTransform()->SetSizeDelta({-280, 100});  // clear of the corner close button
    t->rectTransform()->SetAnchoredPosition({0, y});
    return t;
  }

  // A full-width action in a card, at `y` from the card's top.
  Button* CardButton(GameObject* card, std::string name, std::string label, bool primary, float y,
                     std::string_view icon = {}) {
    // The button spans the card less 48 on either side, so it widens with the card in landscape.
    // It is 140 high, which is the figure to add to y when another widget goes below.
    Button* b = Primary(card, std::move(name), std::move(label), primary, icon);
    RectTransform* r = RectTransform::Of(b->gameObject());
    r->SetAnchors({0, 0}, {1, 0});
    r->SetPivot({0.5f, 0});
    r->SetSizeDelta({-96, 140});
    r->SetAnchoredPosition({0, y});
    return b;
  }

  void BuildNewGame(GameObject* parent) {
    // A mode takes 200: the button from 190 to 330 and its hint from 334 to 384, six above the
    // next button. The fifth hint ends at 1184, Restart runs from 1220 to 1360, and the card at
    // 1420. One more mode would need 200 more in height and a lower Restart.
    Dialog d = MakeDialog(parent, "NewGameView", 1420, true);
    Phrase(Title(d.card, "", 48), "newgame_choose");
    auto* view = d.root->AddComponent<UI::NewGameView>();
    view->_canvasGroup = d.group;
    view->_closeButton = d.close;
    // The position is turned into the game mode below, so the order must be that of GameModes. The
    // phrase also serves as the object's name.
    const char* phrases[5] = {"mode_easy", "mode_medium", "mode_hard", "mode_expert", "mode_zorva"};
    for (int i = 0; i < 5; ++i) {
      Button* b =
          Phrase(CardButton(d.card, phrases[i], T(phrases[i]), false, 190 + 200.0f * static_cast<float>(i)),
                 phrases[i]);
      GameObject* bo = b->gameObject();
      auto* mode = bo->AddComponent<UI::NewGameModeButton>();
      // The cast relies on the modes being numbered from 0 in the order of the phrases above.
      mode->_mode = static_cast<Marvolt::Sudoku::Profile::GameModes>(i);
      mode->_btn = b;
      Text* lock = UiFactory::CreateIcon(bo, "Lock", "fa-lock", 44, theme_.textNotesColor);
      Notes(lock);
      lock->rectTransform()->Place({0, 0.5f}, {80, 80}, {40, 0});
      // Starts hidden, as does the hint below; the mode button is given both to show them when
      // needed.
      lock->gameObject()->SetActive(false);
      mode->_lock = lock->gameObject();
      // A child of the card and not of the button, because it lies below the button's edge.
      Text* hint =
          Label(d.card, std::string(phrases[i]) + "_hint", "", 32, false, TextAlign::MiddleCenter, true);
      hint->SetWrap(false);
      hint->SetBestFit(true, 22, 32);
      hint->rectTransform()->SetAnchors({0, 0}, {1, 0});
      hint->rectTransform()->SetPivot({0.5f, 0});
      hint->rectTransform()->SetSizeDelta({-96, 50});
      hint->rectTransform()->SetAnchoredPosition({0, 334 + 200.0f * static_cast<float>(i)});
      hint->gameObject()->SetActive(false);
      mode->_hint = hint;
      view->_modeButtons[static_cast<std::size_t>(i)] = mode;
    }
    view->_restartButton =
        Phrase(CardButton(d.card, "Restart", T("newgame_restart"), true, 1220, "fa-undo"), "newgame_restart");
    ui_->_newGameView = view;
  }

  void BuildLose(GameObject* parent) {
    Dialog d = MakeDialog(parent, "LoseView", 780, true);
    // The icon keeps the theme's colour for wrong numbers from the time of the build; none of the
    // six lists stands for that colour.
    Text* icon = UiFactory::CreateIcon(d.card, "Icon", "fa-times", 90, theme_.wrongNumColor);
    icon->rectTransform()->Place({0.5f, 0}, {140, 140}, {0, 40});
    Phrase(Title(d.card, "", 180), "lose_title");
    Text* message =
        Phrase(Label(d.card, "Message", "", 40, false, TextAlign::MiddleCenter, true), "lose_message");
    message->rectTransform()->Place({0.5f, 0}, {800, 70}, {0, 290});
    auto* view = d.root->AddComponent<UI::LoseView>();
    view->_canvasGroup = d.group;
    view->_closeButton = d.close;
    view->_restartButton =
        Phrase(CardButton(d.card, "Restart", T("common_restart"), true, 420, "fa-undo"), "common_restart");
    Button* rewarded =
        Phrase(CardButton(d.card, "SecondChance", T("lose_second_chance"), false, 580, "fa-film"),
               "lose_second_chance");
    view->_rewardedButton = rewarded;
    // This is the position that holds for Restart: 410 to 550, which leaves 30 before the second
    // button at 580. That one ends at 720 on a card of 780.
    RectTransform::Of(view->_restartButton->gameObject())->SetAnchoredPosition({0, 410});
    ui_->_loseView = view;
  }

  void BuildComplete(GameObject* parent) {
    // Made without a close button, so the player leaves through one of the actions below.
    Dialog d = MakeDialog(parent, "LevelCompleteView", 1080, false);
    Text* star = UiFactory::CreateIcon(d.card, "Star", "fa-star", 110, theme_.activeButtonColor);
    Accent(star);
    star->rectTransform()->Place({0.5f, 0}, {160, 160}, {0, 40});
    Phrase(Title(d.card, "", 200), "complete_title");
    Text* mode = Label(d.card, "Mode", "", 44, true, TextAlign::MiddleCenter, true);
    mode->rectTransform()->Place({0.5f, 0}, {800, 60}, {0, 310});
    // Builds one of the two figures and returns its value label, which the view fills in. The
    // boxes are 380 wide and centred at -200 and 200, so they leave 20 between them and end 60
    // from the edges of a card of 900.
    auto stat = [&](const char* name, const char* phrase, float x) {
      Image* box = UiFactory::CreateRoundedRect(d.card, name, theme_.basicButtonColor, 24);
      Basic(box);
      box->SetRaycastTarget(false);
      box->rectTransform()->Place({0.5f, 0}, {380, 180}, {x, 400});
      Text* caption =
          Phrase(Label(box->gameObject(), "Caption", "", 36, false, TextAlign::MiddleCenter, true), phrase);
      // In a box of 180 the caption takes 20 to 80 from the top and the value 80 to 160.
      caption->rectTransform()->Stretch(0, 20, 0, 100);
      Text* value = Label(box->gameObject(), "Value", "", 56, true);
      value->rectTransform()->Stretch(0, 80, 0, 20);
      return value;
    };
    auto* view = d.root->AddComponent<UI::LevelCompleteView>();
    view->_canvasGroup = d.group;
    view->_modeLabel = mode;
    view->_timeLabel = stat("Time", "common_time", -200);
    view->_bestTimeLabel = stat("BestTime", "common_best_time", 200);
    view->_newGameButton =
        Phrase(CardButton(d.card, "NewGame", T("common_new_game"), true, 650, "fa-play"), "common_new_game");
    // Has the same place as the new game button above, so only one of the two may be shown at a
    // time. The home button below them fits either.
    view->_continueButton =
        Phrase(CardButton(d.card, "Continue", T("common_continue"), true, 650, "fa-play"), "common_continue");
    view->_homeButton =
        Phrase(CardButton(d.card, "HomeButton", T("common_home"), false, 830, "fa-home"), "common_home");
    ui_->_levelCompleteView = view;
  }

  void BuildNextMode(GameObject* parent) {
    Dialog d = MakeDialog(parent, "NextModeView", 620, false);
    auto* view = d.root->AddComponent<UI::NextModeView>();
    view->_canvasGroup = d.group;
    Text* title = Title(d.card, "", 50);
    // This title is a whole sentence, so the settings from Title are replaced: it may wrap, is 140
    // high and at most 52 in size. It can also be wider, as there is no close button to keep clear
    // of.
    title->SetWrap(true);
    title->SetBestFit(true, 32, 52);
    title->rectTransform()->SetSizeDelta({-120, 140});
    view->_title = title;
    // The captions are written at every showing; these only give the buttons their label objects.
    Button* next = CardButton(d.card, "NextMode", T("common_next"), true, 220);
    Button* cont = CardButton(d.card, "ContinueMode", T("common_continue"), false, 400);
    view->_nextModeButton = next;
    view->_continueButton = cont;
    // The caption is reached by the path that UiFactory gives its buttons, and the view writes to
    // it directly. These buttons are not bound to a phrase, as a change of language would then
    // overwrite the view's text.
    view->_nextModeTitle = next->gameObject()->Find("Content/Label")->GetComponent<Text>();
    view->_continueTitle = cont->gameObject()->Find("Content/Label")->GetComponent<Text>();
    ui_->_nextModeView = view;
  }

  void BuildNoInternet(GameObject* parent) {
    Dialog d = MakeDialog(parent, "NoInternetView", 680, true);
    Text* icon = UiFactory::CreateIcon(d.card, "Icon", "fa-wifi", 90, theme_.textNotesColor);
    Notes(icon);
    icon->rectTransform()->Place({0.5f, 0}, {140, 140}, {0, 50});
    Phrase(Title(d.card, "", 190), "offline_message");
    Text* message =
        Phrase(Label(d.card, "Message", "", 40, false, TextAlign::MiddleCenter, true), "offline_hint");
    message->rectTransform()->Place({0.5f, 0}, {800, 170}, {0, 300});
    auto* view = d.root->AddComponent<UI::NoInternetView>();
    view->_canvasGroup = d.group;
    Button* ok = Phrase(CardButton(d.card, "Ok", T("common_ok"), true, 500), "common_ok");
    // Both the corner cross and the button close it.
    view->_closeButton = d.close;
    // The cross is handed to the view, while this button calls the view's closing method directly,
    // so both end up on the same path.
    ok->onClick.Add(view, &UI::NoInternetView::OnClose);
    // Kept for Wire, which lets the board open this dialog.
    noInternet_ = view;
  }

  // --- Settings ------------------------------------------------------------------------------------
  // A row of the settings list: a label (with a hint line under it when the option has one) and a
  // switch on the right; the whole row takes the tap.
  engine::Toggle* SwitchRow(GameObject* list, const char* name, const char* phrase, const char* hintPhrase,
                            bool isOn = true) {
    // The hint decides the form of the row: 176 high with the label at the top and the hint under
    // it, or 124 with the label centred over the full height.
    const bool hinted = hintPhrase != nullptr;
    RectTransform* row = UiFactory::CreateRect(list, name);
    GameObject* r = row->gameObject();
    r->AddComponent<engine::LayoutElement>()->SetPreferredHeight(hinted ? 176 : 124);
    // A transparent image over the full row, so a tap beside the switch or on the text counts too.
    r->AddComponent<Image>()->SetColor({1, 1, 1, 0});
    auto* toggle = r->AddComponent<engine::Toggle>();

    Text* label = Phrase(Label(r, "Label", "", 42, false, TextAlign::MiddleLeft), phrase);
    label->SetWrap(false);
    label->SetBestFit(true, 28, 42);
    if (hinted) {
      RectTransform* l = label->rectTransform();
      l->SetAnchors({0, 0}, {1, 0});
      l->SetPivot({0, 0});
      // The text gives up 236 of the width: 40 on the left and 196 on the right. The latter is the
      // switch of 128, its margin of 40 and a gap of 28.
      l->SetSizeDelta({-236, 60});
      l->SetAnchoredPosition({40, 20});
      Text* hint = Phrase(Label(r, "Hint", "", 30, false, TextAlign::UpperLeft, true), hintPhrase);
      RectTransform* h = hint->rectTransform();
      h->SetAnchors({0, 0}, {1, 0});
      h->SetPivot({0, 0});
      h->SetSizeDelta({-236, 84});
      // Label and hint stack up as 20 to 80 and 84 to 168, which leaves 8 at the bottom of the
      // 176.
      h->SetAnchoredPosition({40, 84});
    } else {
      label->rectTransform()->Stretch(40, 0, 196, 0);
    }

    // The switch: a grey track with the knob on the left, covered by the accent track with the knob on
    // the right while on.
    Image* track = UiFactory::CreateRoundedRect(r, "Switch", theme_.textNotesColor, 38);
    // The track in its off state uses the muted text colour, so it is registered with the notes.
    Notes(track);
    track->rectTransform()->Place({1, 0.5f}, {128, 76}, {-40, 0});
    Image* offKnob = UiFactory::CreateImage(track->gameObject(), "Knob", Color::FromHex("#FFFFFF"));
    offKnob->SetShape(Image::Shape::Circle);
    offKnob->SetRaycastTarget(false);
    offKnob->rectTransform()->Place({0, 0.5f}, {60, 60}, {8, 0});
    // Fills the track and is created after the grey knob, so it hides it while shown. Its own knob
    // is a child and comes and goes with it, which makes the knob seem to move across.
    Image* on = UiFactory::CreateRoundedRect(track->gameObject(), "On", theme_.activeButtonColor, 38);
    Accent(on);
    on->SetRaycastTarget(false);
    // The group covers the accent track together with its knob, so taps pass through both to the
    // row.
    on->gameObject()->AddComponent<engine::CanvasGroup>()->SetBlocksRaycasts(false);
    Image* onKnob = UiFactory::CreateImage(on->gameObject(), "Knob", Color::FromHex("#FFFFFF"));
    onKnob->SetShape(Image::Shape::Circle);
    onKnob->SetRaycastTarget(false);
    onKnob->rectTransform()->Place({1, 0.5f}, {60, 60}, {-8, 0});
    toggle->SetTargetGraphic(track);
    toggle->SetGraphic(on);
    // Built in a new profile's state, so that the first Init on a fresh profile changes nothing.
    toggle->SetIsOnWithoutNotify(isOn);
    return toggle;
  }

  // A card over a 50 % dim that takes the screen's height less a margin; hidden.
  Dialog MakeTallDialog(GameObject* parent, std::string name, float margin) {
    // The height of 0 is a placeholder; the callback below replaces it with one that follows the
    // screen.
    Dialog d = MakeDialog(parent, std::move(name), 0, true);
    RectTransform* cardRect = RectTransform::Of(d.card);
    // The anchors span the full height, so the size is a difference: a margin of 120 makes the
    // card 240 shorter than the screen, whatever its height.
    auto place = [cardRect, margin](bool landscape) {
      cardRect->SetAnchors({0.5f, 0}, {0.5f, 1});
      cardRect->SetPivot({0.5f, 0.5f});
      cardRect->SetSizeDelta({landscape ? 1000.0f : 900.0f, -2 * margin});
      cardRect->SetAnchoredPosition({0, 0});
    };
    // Applied at once so that the card has its tall form before the first orientation is known.
    place(false);
    // MakeDialog has put a placer on the root that writes the same card's size with its height of
    // 0. This one sits on the card itself, and its value has to be the one that stands.
    OnOrientation(d.card, place);
    return d;
  }

  void BuildSettings(GameObject* parent) {
    Dialog d = MakeTallDialog(parent, "SettingView", 120);
    auto* view = d.root->AddComponent<UI::SettingView>();
    view->_canvasGroup = d.group;
    view->_closeButton = d.close;
    Phrase(Title(d.card, "", 40), "settings_title");

    UiFactory::ScrollView scroll = UiFactory::CreateScrollView(d.card, "Scroll", palette_, 0);
    // The list starts under the title, which ends at 140, and stops 40 above the card's rounded
    // bottom. The rows are stacked by the list, so they state a height and no position.
    RectTransform::Of(scroll.scroll->gameObject())->Stretch(0, 160, 0, 40);
    GameObject* list = scroll.content->gameObject();

    // The one switch that starts off; SwitchRow turns the others on unless told otherwise.
    view->_isDifficultyToggle = SwitchRow(list, "Difficulty", "settings_harder_puzzles", nullptr, false);
    view->_soundToggle = SwitchRow(list, "Sound", "settings_sound", nullptr);
    view->_vibrationToggle = SwitchRow(list, "Vibration", "settings_vibration", nullptr);
    engine::Toggle* lock = SwitchRow(list, "LockScreen", "settings_keep_screen_on", nullptr);
    view->_lockScreenToggle = lock;
    // The view gets the row as well as its toggle, so it can treat the option as a whole, text
    // included.
    view->_lockScreenOption = lock->gameObject();

    // The language row: the current language's own name and a chevron, opening the chooser.
    RectTransform* languageRow = UiFactory::CreateRect(list, "Language");
    // Built by hand because this row opens something and has no state: a button over a transparent
    // image, with the same height of 124 as a switch without a hint.
    GameObject* lr = languageRow->gameObject();
    lr->AddComponent<engine::LayoutElement>()->SetPreferredHeight(124);
    Image* languageHit = lr->AddComponent<Image>();
    languageHit->SetColor({1, 1, 1, 0});
    auto* languageButton = lr->AddComponent<Button>();
    languageButton->SetTargetGraphic(languageHit);
    Text* languageLabel = Phrase(Label(lr, "Label", "", 42, false, TextAlign::MiddleLeft), "language_title");
    languageLabel->rectTransform()->Stretch(40, 0, 420, 0);
    // Not bound to a phrase, because it shows the name of a language and not a translation. The
    // view gets it to write the current one.
    Text* languageName = Label(lr, "Value", "", 40, false, TextAlign::MiddleRight, true);
    languageName->SetWrap(false);
    languageName->rectTransform()->Place({1, 0.5f}, {360, 100}, {-100, 0});
    Text* chevron = UiFactory::CreateIcon(lr, "Chevron", "fa-chevron-right", 36, theme_.textNotesColor);
    chevron->SetRaycastTarget(false);
    Notes(chevron);
    chevron->rectTransform()->Place({1, 0.5f}, {60, 100}, {-40, 0});
    view->_languageButton = languageButton;
    view->_languageName = languageName;

    view->_duplicateToggle =
        SwitchRow(list, "Duplicate", "settings_highlight_duplicates", "settings_highlight_duplicates_hint");
    view->_identicalNumToggle =
        SwitchRow(list, "IdenticalNum", "settings_highlight_identical", "settings_highlight_identical_hint");
    view->_rowAndColumnToggle = SwitchRow(list, "RowAndColumn", "settings_highlight_row_column",
                                          "settings_highlight_row_column_hint");
    view->_autoToggle =
        SwitchRow(list, "AutoRemoveNotes", "settings_auto_remove_notes", "settings_auto_remove_notes_hint");
    view->_hideUsedNumberButtonsToggle =
        SwitchRow(list, "HideUsedNumbers", "settings_hide_used_numbers", "settings_hide_used_numbers_hint");
    view->_autoCheckMistakesToggle = SwitchRow(list, "AutoCheckMistakes", "settings_auto_check_mistakes",
                                               "settings_auto_check_mistakes_hint");

    // The tutorial replay; the screen shows it only once it is given a tutorial to replay.
    Button* education = Phrase(Primary(list, "Education", T("settings_how_to_play"), false, "fa-play"),
                               "settings_how_to_play");
    // The rows bring their own layout element; a plain button has none, so the list is told its
    // height here.
    education->gameObject()->AddComponent<engine::LayoutElement>()->SetPreferredHeight(140);
    view->_educationButton = education;
    // Build uses this to attach the tutorial, and Wire to connect the switches with the game.
    settings_ = view;

    // The language chooser, over the settings card.
    Dialog c = MakeDialog(parent, "SettingLanguageView", 1320, true);
    // Added to the canvas after the settings dialog, so it opens on top of it.
    auto* chooser = c.root->AddComponent<UI::SettingLanguageView>();
    chooser->_canvasGroup = c.group;
    chooser->_closeButton = c.close;
    Phrase(Title(c.card, "", 40), "language_title");
    auto& package = engine::LocalizationPackage::Instance();
    const auto& languages = Marvolt::Common::LanguageSwitch::Languages();
    for (std::size_t i = 0; i < languages.size(); ++i) {
      RectTransform* row = UiFactory::CreateRect(c.card, languages[i]);
      row->SetAnchors({0, 0}, {1, 0});
      row->SetPivot({0.5f, 0});
      row->SetSizeDelta({-48, 116});
      // Rows of 116 with gaps of 6. A ninth row starts at 160 + 8 x 122 = 1136 and ends at 1252,
      // inside the card's 1320; with ten the card would have to grow.
      row->SetAnchoredPosition({0, 160 + 122.0f * static_cast<float>(i)});
      GameObject* r = row->gameObject();
      Image* hit = UiFactory::CreateRoundedRect(r, "Background", theme_.lightColor, 24);
      Light(hit);
      auto* toggle = r->AddComponent<engine::Toggle>();
      toggle->SetTargetGraphic(hit);
      // A language that the package does not know gives null here, and the row then shows the
      // identifier from the list.
      const auto* language = package.FindLanguage(languages[i]);
      // A language is listed under its own name, whatever language is in use, so that a reader can
      // find it from any other. Hence no phrase.
      Text* name =
          Label(r, "Label", language ? language->nativeName : languages[i], 44, false, TextAlign::MiddleLeft);
      name->rectTransform()->Stretch(40, 0, 140, 0);
      Text* check = UiFactory::CreateIcon(r, "Check", "fa-check", 44, theme_.activeButtonColor);
      Accent(check);
      check->SetRaycastTarget(false);
      check->gameObject()->AddComponent<engine::CanvasGroup>()->SetBlocksRaycasts(false);
      check->rectTransform()->Place({1, 0.5f}, {100, 100}, {-24, 0});
      toggle->SetGraphic(check);
      // The row number is the index into the list of languages, so the chooser can tell from the
      // toggle which one was picked. Its array must have room for the whole list.
      chooser->_toggles[i] = toggle;
    }
    view->_languageView = chooser;
  }

  // --- Toast -----------------------------------------------------------------------------------------
  void BuildToast(GameObject* parent) {
    // Hangs from the bottom edge, 260 above it. The group takes no raycasts and no interaction, so
    // a message on the screen does not get in the way of a tap.
    RectTransform* root = UiFactory::CreateRect(parent, "Toast");
    root->SetAnchors({0.5f, 1}, {0.5f, 1});
    root->SetPivot({0.5f, 1});
    root->SetSizeDelta({900, 120});
    root->SetAnchoredPosition({0, -260});
    auto* group = root->gameObject()->AddComponent<engine::CanvasGroup>();
    group->SetAlpha(0);
    group->SetBlocksRaycasts(false);
    group->SetInteractable(false);
    Image* bar =
        UiFactory::CreateRoundedRect(root->gameObject(), "Background", Color::FromHex("#1F2A44E6"), 60);
    // The bar keeps its dark colour with white text in every theme, so neither is registered with
    // a colour list.
    bar->SetRaycastTarget(false);
    bar->rectTransform()->Place({0.5f, 0.5f}, {600, 120});
    Text* message = UiFactory::CreateText(bar->gameObject(), "Message", "", 40, Color::FromHex("#FFFFFF"));
    message->SetWrap(false);
    message->SetRaycastTarget(false);
    message->rectTransform()->Stretch(24, 0, 24, 0);
    auto* animator = root->gameObject()->AddComponent<engine::Animator>();
    // The states differ in the alpha they lead to and the time they take: at once for Hidden, 0.25
    // to appear and 0.5 to fade.
    animator->AddState({"Hidden", 0, false, {engine::Animator::Track::Alpha(group, std::nullopt, 0)}});
    animator->AddState({"Shown", 0.25, false, {engine::Animator::Track::Alpha(group, std::nullopt, 1)}});
    animator->AddState({"Hiding", 0.5, false, {engine::Animator::Track::Alpha(group, std::nullopt, 0)}});
    // The source is left empty because Shown has to be reachable from more than one state: from
    // Hidden the first time and from Hiding later, as no transition leads back to Hidden.
    animator->AddTransition({"", "Shown", "", {{"show", true}}, false});
    animator->AddTransition({"Shown", "Hiding", "", {{"show", false}}, false});
    animator->SetDefaultState("Hidden");
    auto* toast = root->gameObject()->AddComponent<Toast>();
    // The toast gets the bar and the message apart from the root, while the animator fades the
    // group that holds both.
    toast->backgroundTransform = bar->rectTransform();
    toast->messageTransform = message->rectTransform();
    toast->messageText = message;
    toast->animator = animator;
  }

  // --- Links -----------------------------------------------------------------------------------------
  void Wire() {
    // Makes the links between parts that were built at different times. It runs last, when the
    // members it reads are set.
    ui_->_header = header_;
    WireDaily();
    if (settings_) {
      header_->_settingView = settings_;
      // The board and MainUI follow the settings through events, so the settings view needs no
      // knowledge of either.
      settings_->OnIsAutoCheckMistakesChange.Add(ui_, &UI::MainUI::Setting_OnIsAutoCheckMistakesChange);
      if (board_)
        settings_->OnIsHideUsedNumberButtonsChange.Add(board_, &Board::SudokuManager::UpdateNumberButtons);
      // The tutorial opens over the first game.
      if (board_ && education_) board_->OnShowEducation.Add(education_, &UI::Education::Show);
    }
    // The game view was built before the header, so it receives the header's width component only
    // now.
    gameView_->_widthHeader = widthHeader_;
    // Searches inactive objects too. Without an overlay in the scene the callback is not set and
    // the rest goes on.
    if (auto* ads = scene_.FindObjectOfType<Marvolt::Common::AdOverlay>(true)) {
      // The game pauses under every dialog and the home screen; the tutorial covers a running game.
      UI::Education* education = education_;
      // The callback runs long after the Builder is gone, so it holds the local copy of the
      // pointer and not the member.
      ads->isBannerCovered = [education] {
        return Marvolt::Sudoku::GameManager::Player().IsPause() || (education && education->IsVisible());
      };
    }
    if (board_ && noInternet_) board_->OnShowNoInternetView.Add(noInternet_, &UI::NoInternetView::Show);
    if (themes_) {
      ui_->_themeView = themes_;
      // A local copy for the callback below, for the same reason as with the tutorial.
      UI::HomeView* home = home_;
      themes_->isHomeActive = [home] { return home && home->IsShow(); };
      // MainUI is looked up when the chooser calls, not now, so a call without one does nothing.
      themes_->pauseGame = [] {
        if (auto* ui = UI::MainUI::instance) ui->PauseGame();
      };
      themes_->resumeGame = [] {
        if (auto* ui = UI::MainUI::instance) ui->ResumeGame();
      };
      auto add = [](std::vector<engine::Weak<engine::Graphic>>& list,
                    const std::vector<engine::Graphic*>& items) {
        // The plain pointers become weak references, so a graphic destroyed later turns up empty
        // and does not dangle. Items are appended, which keeps what the chooser's lists already
        // hold.
        for (auto* g : items) list.emplace_back(g);
      };
      // The lists are matched by hand to the chooser's names: basic_ holds the control colour,
      // accent_ the contrast colour and notes_ the muted texts. They share one type, so a mix-up
      // would show only on screen.
      add(themes_->BackgroundElements, bg_);
      add(themes_->lightColorElements, light_);
      add(themes_->BasicButtons, basic_);
      add(themes_->ContrastElements, accent_);
      add(themes_->TextElements, text_);
      add(themes_->TextNotes, notes_);
    }
  }

  void WireDaily() {
    namespace Tasks = Marvolt::Sudoku::Tasks;
    // A local copy, since the board keeps the callback below after the Builder is gone.
    Tasks::TaskCalendarView* calendar = calendar_;
    manager_->_taskCalendarView = calendar;
    if (board_) {
      // The game end reads the calendar's configuration; a missing one is an error, not a lost win.
      board_->tasksConfig = [calendar]() -> Tasks::TasksConfig* {
        try {
          // The board gets a borrowed pointer and must not delete it.
          return calendar->Config().get();
        } catch (const std::exception& e) {
          engine::Debug::LogException(e);
          // The error has been logged, and the board has to be ready for a null here.
          return nullptr;
        }
      };
      Tasks::TaskCupGotView* cup = dailyDialogs_.cupGot;
      // The month and the showing come as two events: this one prepares the view, and Show in the
      // next line has no month of its own to work with.
      board_->OnInitTaskCupGotView.Add([cup](engine::DateTime month) { cup->Init(month); });
      board_->OnShowTaskCupGotView.Add(cup, &Tasks::TaskCupGotView::Show);
      namespace Puzzle = Marvolt::Sudoku::Puzzle;
      Puzzle::PuzzleGotView* got = puzzleGot_;
      board_->OnShowPuzzleGotView.Add([got](const std::string& code) {
        // The event carries only the puzzle's code, and the controller turns it into the
        // configuration to show. Without a controller at that moment, no view is opened.
        if (auto* puzzles = Puzzle::PuzzleController::instance) got->Show(puzzles->PuzzleConfigGet(code));
      });
    }
  }

  engine::Scene& scene_;
  // A reference, so the theme has to stay alive and in place during the build.
  const UI::Theme& theme_;
  UiFactory::Palette palette_;
  // The pointers from here on start as null and are set by the build steps. They own nothing; the
  // scene holds the objects.
  GameObject* canvas_ = nullptr;
  UI::MainUI* ui_ = nullptr;
  UI::Header* header_ = nullptr;
  UI::HomeView* home_ = nullptr;
  Marvolt::Sudoku::GameManager* manager_ = nullptr;
  Marvolt::Sudoku::Tasks::TaskCalendarView* calendar_ = nullptr;
  DailyDialogs dailyDialogs_;
  Marvolt::Sudoku::Puzzle::PuzzleController* puzzleCard_ = nullptr;
  Marvolt::Sudoku::Puzzle::PuzzleGotView* puzzleGot_ = nullptr;
  UI::GameView* gameView_ = nullptr;
  UI::WidthLayout* widthHeader_ = nullptr;
  UI::ThemeManager* themes_ = nullptr;
  UI::SettingView* settings_ = nullptr;
  UI::NoInternetView* noInternet_ = nullptr;
  Board::SudokuManager* board_ = nullptr;
  UI::Education* education_ = nullptr;
  // The graphics by theme colour, filled during the build and copied to the chooser by Wire. The
  // plain pointers are good only as long as no registered object is destroyed meanwhile.
  std::vector<engine::Graphic*> bg_, light_, basic_, accent_, text_, notes_;
};

}  // namespace

void BuildGameScene(engine::Scene& scene) {
  // The whole build runs inside Scene::Build. The Builder is a temporary in the callback and is
  // gone when that returns, which is why nothing it leaves in the scene may point back to it.
  scene.Build([&] { Builder(scene).Build(); });
}

}  // namespace scene
