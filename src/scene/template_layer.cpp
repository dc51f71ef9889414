// The template layer, object by object. The dialogs read the current theme when a copy is made, so
// they always match the screens under them.
#include "scene/template_layer.h"

#include <string>

#include "common/localization.h"
#include "components/canvas_helper.h"
#include "components/dialog_controller.h"
#include "components/dialog_overlay.h"
#include "components/game_master.h"
#include "components/music.h"
#include "components/screen_fader.h"
#include "components/sound.h"
#include "components/yes_no_dialog.h"
#include "core/ui/panel_sizer.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/ui/animator.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "engine/ui/vertical_layout_group.h"
#include "sudoku/base_controller.h"
#include "sudoku/board/board_theme.h"

namespace scene {
namespace {

using engine::Animator;
using engine::Color;
using engine::GameObject;
using engine::Image;
using engine::RectTransform;
using engine::Text;
using engine::UiFactory;

// The hide length is used twice, as the duration of the "hide" state and as the dialog's
// hidingAnimation. Both read this one constant, so the dialog's own timing cannot drift from the
// animation it goes with.
constexpr float kShowSeconds = 0.3f;
constexpr float kHideSeconds = 0.2f;
constexpr float kCardWidthPortrait = 900;
constexpr float kCardWidthLandscape = 1000;

// A root canvas under parent (the engine paints canvases with no canvas above them by their order).
GameObject* CanvasObject(engine::Scene& scene, GameObject* parent, const char* name, int order) {
  // A null parent makes the canvas a root object of the scene, which is what MakeDialog asks for.
  // The fader and the dialog overlay pass the game master and become its children.
  GameObject* object = parent ? parent->CreateChild(name) : scene.CreateObject(name);
  RectTransform::Of(object)->Stretch();
  object->AddComponent<engine::Canvas>()->SetSortingOrder(order);
  object->AddComponent<engine::CanvasScaler>();
  // Width matched in portrait, height in landscape, as the game's own canvas.
  auto* helper = object->AddComponent<CanvasHelper>();
  helper->minAspect = 1.3f;
  helper->maxAspect = 1.34f;
  return object;
}

// The cover starts hidden twice over: its image is disabled and its group has alpha 0. The
// ScreenFader component gets both the image and the animator, since alpha alone shows nothing
// while the image is off.
void AddScreenFader(engine::Scene& scene, GameObject* master) {
  GameObject* canvas = CanvasObject(scene, master, "FaderCanvas", kScreenFaderOrder);
  Image* image =
      UiFactory::CreateImage(canvas, "ScreenFader", Marvolt::Sudoku::Board::BoardTheme().darkColor);
  image->SetEnabled(false);
  GameObject* object = image->gameObject();
  auto* group = object->AddComponent<engine::CanvasGroup>();
  group->SetAlpha(0);
  auto* animator = object->AddComponent<Animator>();
  // Both fades take their length from the component's constant, so a change there reaches the
  // animation without an edit here.
  const double duration = ScreenFader::DURATION;
  animator->AddState({"Idle", 0, false, {}});
  animator->AddState({"ScreenFader_Out", duration, false, {Animator::Track::Alpha(group, std::nullopt, 1)}});
  animator->AddState({"ScreenFader_In", duration, false, {Animator::Track::Alpha(group, std::nullopt, 0)}});
  // Only ScreenFader_In moves on to Idle without a trigger. ScreenFader_Out has no such way out,
  // so the screen stays covered until "fade_in" is fired; giving it one would let the cover end
  // before the next screen is ready.
  animator->AddTransition({"", "ScreenFader_Out", "fade_out", {}, false});
  animator->AddTransition({"", "ScreenFader_In", "fade_in", {}, false});
  animator->AddTransition({"ScreenFader_In", "Idle", "", {}, true});
  animator->SetDefaultState("Idle");
  auto* fader = object->AddComponent<ScreenFader>();
  fader->animator = animator;
  fader->image = image;
}

// Dialog templates are stored as builder functions in a table indexed by DialogType, so no dialog
// object is made here.
void AddDialogs(engine::Scene& scene, GameObject* master) {
  auto* controller = master->CreateChild("DialogController")->AddComponent<DialogController>();
  // The table must be sized before the entries are assigned, because indexing does not grow it.
  // RateGame is the highest index it can hold; a DialogType with a larger value needs a larger
  // table. Types other than YesNo and Ok keep an empty entry.
  controller->baseDialogs.resize(static_cast<std::size_t>(DialogType::RateGame) + 1);
  controller->baseDialogs[static_cast<std::size_t>(DialogType::YesNo)] = BuildYesNoDialog;
  controller->baseDialogs[static_cast<std::size_t>(DialogType::Ok)] = BuildOkDialog;

  // The dimming canvas has order 100, the dialogs 110 and the fader 1000, so the dim lies over the
  // game but under the dialog, and a fade covers both. It starts disabled, otherwise half-black
  // would lie over the game from the start.
  GameObject* canvas = CanvasObject(scene, master, "DialogOverlay", kDialogOverlayOrder);
  Image* dim = UiFactory::CreateImage(canvas, "Overlay", Color{0, 0, 0, 0.5f});
  dim->SetEnabled(false);
  canvas->AddComponent<DialogOverlay>()->overlay = dim;
}

void AddAudio(GameObject* master) {
  GameObject* musicObject = master->CreateChild("Music");
  auto* musicSource = musicObject->AddComponent<engine::AudioSource>();
  musicSource->SetLoop(true);
  auto* music = musicObject->AddComponent<Music>();
  music->audioSource = musicSource;
  // The position in the list matters: index 0 is deliberately null and index 1 is the loop, so a
  // clip inserted before it changes which one an index selects.
  music->musicClips = {nullptr, engine::AudioClip::TryLoad("music_loop")};

  GameObject* soundObject = master->CreateChild("Sound");
  auto* sound = soundObject->AddComponent<Sound>();
  // Two separate sources sit on the same object, so a looping effect has its own source and does
  // not share one with the single sounds.
  sound->audioSource = soundObject->AddComponent<engine::AudioSource>();
  sound->loopAudioSource = soundObject->AddComponent<engine::AudioSource>();
  sound->buttonClips = {engine::AudioClip::TryLoad("button_click")};
  // These are also chosen by position: 0 is the opening sound, 1 the closing one.
  sound->otherClips = {engine::AudioClip::TryLoad("window_open"), engine::AudioClip::TryLoad("window_close")};
}

// --- Dialog templates ------------------------------------------------------------------------------

struct DialogParts {
  // Callers add their buttons to card and return root. The two texts are already wired to the
  // dialog component.
  GameObject* root = nullptr;
  GameObject* card = nullptr;
  Text* title = nullptr;
  Text* message = nullptr;
};

// A centred card that grows with its content: title, message, then the actions added by the caller;
// the close icon in the corner. Hidden until the animator's "show".
template <class D>
DialogParts MakeDialog(engine::Scene& scene, const char* name, D** dialogOut) {
  const auto& theme = Marvolt::Sudoku::Board::BoardTheme();
  DialogParts parts;
  parts.root = CanvasObject(scene, nullptr, name, kDialogOrder);
  auto* group = parts.root->AddComponent<engine::CanvasGroup>();
  group->SetAlpha(0);

  Image* card = UiFactory::CreateRoundedRect(parts.root, "Card", theme.lightColor, 36);
  RectTransform* cardRect = card->rectTransform();
  // The height of 600 is only a starting value. PanelSizer supplies the width for the orientation,
  // and the ContentSizeFitter below sets the height from the column's preferred size, so longer
  // text makes a taller card.
  cardRect->Place({0.5f, 0.5f}, {kCardWidthPortrait, 600});
  auto* sizer = card->gameObject()->AddComponent<Marvolt::Core::UI::PanelSizer>();
  sizer->_verticalOrientationSize = {kCardWidthPortrait, 600};
  sizer->_horizontalOrientationSize = {kCardWidthLandscape, 600};
  auto* column = card->gameObject()->AddComponent<engine::VerticalLayoutGroup>();
  column->SetPadding({48, 48, 64, 48});
  column->SetSpacing(24);
  column->SetChildControlHeight(true);
  column->SetChildControlWidth(true);
  // Without forced expansion each row keeps its own height, such as the 140 units of an action
  // button, instead of sharing out spare space. With 24 units of spacing, the Yes / No dialog has
  // four rows and 72 units of gaps, the OK dialog three rows and 48.
  column->SetChildForceExpandHeight(false);
  card->gameObject()->AddComponent<engine::ContentSizeFitter>()->SetVerticalFit(
      engine::ContentSizeFitter::FitMode::PreferredSize);
  parts.card = card->gameObject();

  parts.title = UiFactory::CreateText(parts.card, "Title", "", 64, theme.textColor);
  parts.title->SetBold(true);
  parts.title->SetWrap(true);
  parts.message = UiFactory::CreateText(parts.card, "Message", "", 40, theme.textNotesColor);
  parts.message->SetWrap(true);
  parts.message->gameObject()->AddComponent<engine::LayoutElement>()->SetMinHeight(60);

  // D must be Dialog or derive from it: the members set here and the cast for the close button
  // depend on that.
  D* dialog = parts.root->AddComponent<D>();
  dialog->title = parts.title;
  dialog->message = parts.message;
  dialog->hidingAnimation = kHideSeconds;

  engine::Button* close = UiFactory::CreateIconButton(parts.card, "Close", "fa-times", Color{0, 0, 0, 0},
                                                      theme.textNotesColor, 48);
  // The icon is a child of the card, so without this the column would give it a row of its own and
  // override the corner placement below.
  close->gameObject()->AddComponent<engine::LayoutElement>()->SetIgnoreLayout(true);
  RectTransform::Of(close->gameObject())->Place({1, 0}, {120, 120}, {-12, 12});
  close->onClick.Add(static_cast<Dialog*>(dialog), &Dialog::OnCloseClick);

  // At rest ("Idle") the dialog keeps what the last state left: shown after "show", gone after "hide".
  auto* animator = parts.root->AddComponent<Animator>();
  // Showing grows the card from 94% to full size, so a 900-unit card starts at 846; hiding shrinks
  // it back to 94% while it fades.
  const engine::Vector3 small{0.94f, 0.94f, 1}, full{1, 1, 1};
  animator->AddState({"Idle", 0, false, {}});
  animator->AddState({"show",
                      kShowSeconds,
                      false,
                      {Animator::Track::Alpha(group, 0.f, 1, engine::Ease::OutCubic),
                       Animator::Track::Scale(cardRect, small, full, engine::Ease::OutCubic)}});
  animator->AddState({"hide",
                      kHideSeconds,
                      false,
                      {Animator::Track::Alpha(group, std::nullopt, 0, engine::Ease::InCubic),
                       Animator::Track::Scale(cardRect, std::nullopt, small, engine::Ease::InCubic)}});
  // "show" passes to Idle by itself when it ends, but nothing leaves "hide" except a new "show"
  // trigger. Idle has no tracks, so it changes neither alpha nor scale.
  animator->AddTransition({"", "show", "show", {}, false});
  animator->AddTransition({"show", "Idle", "", {}, true});
  animator->AddTransition({"", "hide", "hide", {}, false});
  animator->SetDefaultState("Idle");
  dialog->anim = animator;
  *dialogOut = dialog;
  return parts;
}

// The phrase is translated once, when the button is built, and the palette is read from the theme
// at the same moment. The preferred height gives the card's column a fixed row size for each
// action.
engine::Button* Action(GameObject* card, const char* name, const char* phrase, bool primary,
                       const char* icon) {
  const auto& theme = Marvolt::Sudoku::Board::BoardTheme();
  UiFactory::Palette palette;
  palette.surface = theme.lightColor;
  palette.text = theme.textColor;
  palette.mutedText = theme.textNotesColor;
  palette.accent = theme.activeButtonColor;
  palette.control = theme.basicButtonColor;
  engine::Button* button = UiFactory::CreateButton(
      card, name, Marvolt::Common::Localization::Translate(phrase), primary, palette, icon, 48);
  button->gameObject()->AddComponent<engine::LayoutElement>()->SetPreferredHeight(140);
  return button;
}

}  // namespace

// The parent parameter is there only to fit the builder signature of the baseDialogs table. The
// actions are added after the title and message, so Yes comes above No in the column.
GameObject* BuildYesNoDialog(engine::Scene& scene, GameObject* /*parent*/) {
  YesNoDialog* dialog = nullptr;
  DialogParts parts = MakeDialog(scene, "YesNoDialog", &dialog);
  Action(parts.card, "Yes", "common_yes", true, "fa-check")->onClick.Add(dialog, &YesNoDialog::OnYesClick);
  Action(parts.card, "No", "common_no", false, "")->onClick.Add(dialog, &YesNoDialog::OnNoClick);
  return parts.root;
}

// A plain Dialog is enough here, as there is no answer to report. The OK button gets two handlers,
// PlayButton and then Close, while the corner icon goes through OnCloseClick.
GameObject* BuildOkDialog(engine::Scene& scene, GameObject* /*parent*/) {
  Dialog* dialog = nullptr;
  DialogParts parts = MakeDialog(scene, "OkDialog", &dialog);
  engine::Button* ok = Action(parts.card, "Ok", "common_ok", true, "");
  ok->onClick.Add(dialog, &Dialog::PlayButton);
  ok->onClick.Add(dialog, &Dialog::Close);
  return parts.root;
}

GameObject* BuildGameMaster(engine::Scene& scene, GameObject* /*parent*/) {
  GameObject* master = scene.CreateObject("GameMaster");
  // First on the object: a later duplicate removes itself before its children wake.
  master->AddComponent<GameMaster>();
  AddDialogs(scene, master);
  AddScreenFader(scene, master);
  AddAudio(master);
  return master;
}

// Nothing of the layer is built here: the controller only receives the builder function, and
// calling it is left to the controller. That lets several scenes carry this object without each
// making a game master.
void AddTemplateLayer(engine::Scene& scene, const char* sceneName) {
  auto* controller = scene.CreateObject("BaseController")->AddComponent<Marvolt::Sudoku::BaseController>();
  controller->gameMaster = BuildGameMaster;
  controller->sceneName = sceneName;
}

}  // namespace scene
