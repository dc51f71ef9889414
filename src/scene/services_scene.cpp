// The widget trees of the advertisements, the rate dialog and the review sheet, and their links.
#include "scene/services_scene.h"

#include <functional>
#include <string>
#include <string_view>

#include "common/ad_overlay.h"
#include "common/ads.h"
#include "common/localization.h"
#include "common/rate_dialog.h"
#include "common/review_sheet.h"
#include "components/c_utils.h"
#include "components/canvas_helper.h"
#include "engine/core/component.h"
#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "scene/game_scene.h"
#include "sudoku/ads/rewarded_video_button.h"
#include "sudoku/board/board_theme.h"
#include "sudoku/board/sudoku_manager.h"
#include "sudoku/game_manager.h"
#include "sudoku/notification_controller.h"
#include "sudoku/ui/education.h"
#include "sudoku/ui/main_ui.h"
#include "sudoku/ui/theme.h"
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
using engine::Vector2;
using Marvolt::Common::Localization;

// Builds the rate dialog on the game's canvas and, on a canvas of their own above it, the banner,
// the full-screen video and the review sheet, then joins them to the board's events. BuildServices
// drives it: it puts components on the GameManager's object, lets a short-lived ServicesBuilder
// create the widgets, and adds the board's listeners last, when their targets exist. The builder
// hands the components raw pointers to their widgets through underscore fields, and registers the
// rate dialog's graphics in ThemeManager's lists for repainting. Phrases go through T once, at
// build time.
std::string T(const char* phrase) { return Localization::Translate(std::string(phrase)); }

// The advertisements' own look: they are not the game's and do not follow its theme.
const Color kAdBackdrop = Color::FromHex("#0B1020");
const Color kAdCard = Color::FromHex("#243B7A");
const Color kAdAccent = Color::FromHex("#FFB23F");
const Color kAdText = Color::FromHex("#FFFFFF");
const Color kAdMuted = Color::FromHex("#B9C3DD");

// Colours reach a themed widget in two ways: theme_ and palette_ give it the colour at creation,
// and Themed puts it in the list that repaints it later. Both have to name the same role, or the
// widget jumps to another colour at the first theme change.
class ServicesBuilder {
 public:
  ServicesBuilder(engine::Scene& scene, Marvolt::Sudoku::UI::ThemeManager* themes)
      : scene_(scene), theme_(Marvolt::Sudoku::Board::BoardTheme()), themes_(themes) {
    // palette_ holds copies of the theme's colours for the button and input field factories. They
    // are read once here, so a later change of theme does not reach palette_.
    palette_.surface = theme_.lightColor;
    palette_.text = theme_.textColor;
    palette_.mutedText = theme_.textNotesColor;
    palette_.accent = theme_.activeButtonColor;
    palette_.onAccent = Color::FromHex("#FFFFFF");
    palette_.control = theme_.basicButtonColor;
  }

  // Three panels share one 900 x 900 card: the like question, the request to rate and the feedback
  // form. This method hides none of them; RateDialog receives them as _like, _rate and _feedback.
  // The actions at 560 and 720 are 140 high, which leaves 20 between them and 40 below (720 + 140
  // = 860).
  Marvolt::Common::RateDialog* BuildRateDialog(GameObject* canvas) {
    Image* dim = UiFactory::CreateImage(canvas, "RateDialog", Color{0, 0, 0, 0.5f});
    auto* group = dim->gameObject()->AddComponent<engine::CanvasGroup>();
    Image* card = UiFactory::CreateRoundedRect(dim->gameObject(), "Card", theme_.lightColor, 36);
    // Naming a list through a null themes_ would be undefined behaviour, so the pointer is tested
    // first and Themed skips a null list.
    Themed(themes_ ? &themes_->lightColorElements : nullptr, card);
    card->rectTransform()->Place({0.5f, 0.5f}, {900, 900});
    auto* dialog = dim->gameObject()->AddComponent<Marvolt::Common::RateDialog>();
    dialog->_canvasGroup = group;

    GameObject* like = Panel(card->gameObject(), "Like", "fa-heart", "rate_like_question");
    dialog->_like = like;
    dialog->_likeYesBtn = CardButton(like, "Yes", T("rate_like_yes"), true, 560);
    dialog->_likeNoBtn = CardButton(like, "No", T("rate_like_no"), false, 720);

    GameObject* rate = Panel(card->gameObject(), "Rate", "", "rate_ask");
    dialog->_rate = rate;
    // Five stars 120 wide at steps of 130, centred on the middle one: i = 0 gives (0 - 2) * 130 =
    // -260, i = 2 gives 0 and i = 4 gives 260. They are plain icons without a button.
    for (int i = 0; i < 5; ++i) {
      Text* star =
          UiFactory::CreateIcon(rate, "Star" + std::to_string(i), "fa-star", 84, theme_.activeButtonColor);
      Themed(themes_ ? &themes_->ContrastElements : nullptr, star);
      star->SetRaycastTarget(false);
      star->rectTransform()->Place({0.5f, 0}, {120, 160}, {(static_cast<float>(i) - 2) * 130, 70});
    }
    dialog->_rateNowBtn = CardButton(rate, "RateNow", T("rate_now"), true, 560, "fa-star");
    dialog->_rateLaterBtn = CardButton(rate, "Later", T("common_later"), false, 720);

    GameObject* feedback = Panel(card->gameObject(), "Feedback", "", "feedback_ask");
    dialog->_feedback = feedback;
    // Child 0 is the question because Panel creates it before anything else. A widget put in front
    // of it there would be moved here instead.
    RectTransform* question = RectTransform::Of(feedback->Child(0));
    // Moved up from Panel's 270 to 40, so it ends at 200 and leaves room for the input field from
    // 220 to 520, above the first action at 560.
    question->Place({0.5f, 0}, {780, 160}, {0, 40});
    engine::InputField* field =
        UiFactory::CreateInputField(feedback, "Input", T("feedback_placeholder"), palette_, 40);
    field->SetLineType(engine::InputField::LineType::MultiLineNewline);
    field->SetCharacterLimit(1000);
    Themed(themes_ ? &themes_->BasicButtons : nullptr, field->targetGraphic());
    if (Text* t = field->textComponent()) {
      t->SetWrap(true);
      t->SetAlignment(TextAlign::UpperLeft);
      Themed(themes_ ? &themes_->TextElements : nullptr, t);
    }
    // The cast gives null when the placeholder is not a Text. It gets the same corner as the typed
    // text, so the first letter appears where the hint began.
    if (auto* placeholder = dynamic_cast<Text*>(field->placeholder()))
      placeholder->SetAlignment(TextAlign::UpperLeft);
    RectTransform::Of(field->gameObject())->Place({0.5f, 0}, {804, 300}, {0, 220});
    dialog->_feedbackInputField = field;
    dialog->_feedbackSendBtn = CardButton(feedback, "Send", T("feedback_send"), true, 560, "fa-envelope");
    dialog->_feedbackLaterBtn = CardButton(feedback, "Later", T("common_later"), false, 720);
    return dialog;
  }

  // The top canvas: the advertisements and the review sheet over everything else.
  void BuildOverlays() {
    engine::Canvas* canvas = UiFactory::CreateCanvas(scene_, "AdsCanvas", 100);
    GameObject* root = canvas->gameObject();
    // Landscape matches the height, so the full-screen pieces fit the shorter side.
    root->AddComponent<CanvasHelper>();
    // One AdOverlay serves both the banner and the video. Each builder fills its own share of the
    // fields, so both have to run.
    auto* overlay = root->AddComponent<Marvolt::Common::AdOverlay>();
    // The banner first: a full-screen video covers it.
    BuildBanner(root, overlay);
    BuildVideo(root, overlay);
    BuildReviewSheet(root);
  }

 private:
  // The list keeps weak references, so registering does not keep a widget alive. A null list or
  // graphic is skipped, which lets callers pass targetGraphic() unchecked. Nothing looks for
  // duplicates: registering a widget twice adds two entries.
  void Themed(std::vector<engine::Weak<engine::Graphic>>* list, engine::Graphic* g) {
    if (list && g) list->emplace_back(g);
  }

  // muted picks both the starting colour and the repaint list, so the two stay in step.
  Text* Label(GameObject* parent, std::string name, std::string text, float size, bool bold,
              bool muted = false) {
    Text* t = UiFactory::CreateText(parent, std::move(name), std::move(text), size,
                                    muted ? theme_.textNotesColor : theme_.textColor);
    t->SetBold(bold);
    t->SetWrap(true);
    t->SetRaycastTarget(false);
    Themed(themes_ ? (muted ? &themes_->TextNotes : &themes_->TextElements) : nullptr, t);
    return t;
  }

  // A panel filling the card: an optional icon and the question at the top.
  GameObject* Panel(GameObject* card, std::string name, std::string_view icon, const char* phrase) {
    GameObject* panel = UiFactory::CreateRect(card, std::move(name))->gameObject();
    Text* question = Label(panel, "Question", T(phrase), 56, true);
    // The longest languages take three lines: the text shrinks to its box rather than spill over.
    question->SetBestFit(true, 36, 56);
    // Starts below the icon, which covers 60 to 260, and ends at 490. Without an icon the box
    // keeps its top and grows to 240, ending at 510, still above the first action at 560.
    question->rectTransform()->Place({0.5f, 0}, {780, 220}, {0, 270});
    if (!icon.empty()) {
      Text* i = UiFactory::CreateIcon(panel, "Icon", icon, 120, theme_.activeButtonColor);
      Themed(themes_ ? &themes_->ContrastElements : nullptr, i);
      i->SetRaycastTarget(false);
      i->rectTransform()->Place({0.5f, 0}, {200, 200}, {0, 60});
    } else {
      question->rectTransform()->Place({0.5f, 0}, {780, 240}, {0, 270});
    }
    return panel;
  }

  Button* CardButton(GameObject* panel, std::string name, std::string label, bool primary, float y,
                     std::string_view icon = {}) {
    Button* b =
        UiFactory::CreateButton(panel, std::move(name), std::move(label), primary, palette_, icon, 48);
    if (themes_) {
      Themed(primary ? &themes_->ContrastElements : &themes_->BasicButtons, b->targetGraphic());
      // The texts of a secondary button join the text colour's list. A primary one keeps the white
      // onAccent over the accent, so its texts are left out. The loop looks at direct children and
      // passes over those without a Text.
      if (!primary) {
        for (std::size_t i = 0; i < b->gameObject()->ChildCount(); ++i) {
          if (auto* t = b->gameObject()->Child(i)->GetComponent<Text>()) Themed(&themes_->TextElements, t);
        }
      }
    }
    RectTransform* r = RectTransform::Of(b->gameObject());
    // Anchored to both sides of the panel, so the width is the parent's less 96: 900 gives 804,
    // with 48 free on each side. The pivot on the top edge makes y the top of the button.
    r->SetAnchors({0, 0}, {1, 0});
    r->SetPivot({0.5f, 0});
    r->SetSizeDelta({-96, 140});
    r->SetAnchoredPosition({0, y});
    return b;
  }

  // Creates the widgets in drawing order, later ones over earlier ones, and passes AdOverlay the
  // parts it works with. The reward line and the countdown start empty. Two pieces carry a Button:
  // the creative card and the close button.
  void BuildVideo(GameObject* root, Marvolt::Common::AdOverlay* overlay) {
    Image* backdrop = UiFactory::CreateImage(root, "Video", kAdBackdrop);
    GameObject* video = backdrop->gameObject();
    overlay->_videoRoot = video;

    Image* tag = UiFactory::CreateRoundedRect(video, "Label", Color::FromHex("#FFFFFF26"), 30);
    tag->SetRaycastTarget(false);
    tag->rectTransform()->Place({0, 0}, {330, 64}, {40, 60});
    Text* tagText = UiFactory::CreateText(tag->gameObject(), "Text", T("ads_label"), 32, kAdMuted);
    tagText->SetRaycastTarget(false);

    Text* reward = UiFactory::CreateText(video, "Reward", "", 44, kAdText);
    reward->SetBold(true);
    reward->SetRaycastTarget(false);
    reward->rectTransform()->Place({0.5f, 0}, {900, 80}, {0, 160});
    overlay->_rewardLabel = reward;

    // The creative: the whole card takes the tap, as an advertisement does.
    Image* card = UiFactory::CreateRoundedRect(video, "Creative", kAdCard, 48);
    card->rectTransform()->Place({0.5f, 0.5f}, {820, 1040});
    // The emblem, texts and Play below are children with raycasts off, so a tap on them lands on
    // this one button. Play is a picture of a button, not a second Button.
    auto* creative = card->gameObject()->AddComponent<Button>();
    creative->SetTargetGraphic(card);
    overlay->_creativeButton = creative;
    Image* emblem = UiFactory::CreateImage(card->gameObject(), "Emblem", kAdAccent);
    emblem->SetShape(Image::Shape::Circle);
    emblem->SetRaycastTarget(false);
    emblem->rectTransform()->Place({0.5f, 0}, {300, 300}, {0, 110});
    Text* emblemIcon = UiFactory::CreateIcon(emblem->gameObject(), "Icon", "fa-th", 160, kAdCard);
    emblemIcon->SetRaycastTarget(false);
    Text* title = UiFactory::CreateText(card->gameObject(), "Title", "Sudoku Zorva", 84, kAdText);
    title->SetBold(true);
    title->SetRaycastTarget(false);
    title->rectTransform()->Place({0.5f, 0}, {760, 120}, {0, 480});
    Text* pitch = UiFactory::CreateText(card->gameObject(), "Pitch", T("notify_play_message"), 44, kAdMuted);
    pitch->SetWrap(true);
    pitch->SetRaycastTarget(false);
    pitch->rectTransform()->Place({0.5f, 0}, {700, 180}, {0, 620});
    Image* cta = UiFactory::CreateRoundedRect(card->gameObject(), "Play", kAdAccent, 60);
    cta->SetRaycastTarget(false);
    cta->rectTransform()->Place({0.5f, 0}, {520, 130}, {0, 850});
    Text* ctaText = UiFactory::CreateText(cta->gameObject(), "Text", T("common_play"), 52, kAdCard);
    ctaText->SetBold(true);
    ctaText->SetRaycastTarget(false);

    Button* close =
        UiFactory::CreateIconButton(video, "Close", "fa-times", Color::FromHex("#FFFFFF26"), kAdText, 52);
    RectTransform::Of(close->gameObject())->Place({1, 0}, {120, 120}, {-40, 32});
    // Fetched before the countdown is added, while the cross is the one text made for the button;
    // a search by type afterwards would have two to choose from.
    Text* cross = close->gameObject()->GetComponentInChildren<Text>();
    Text* countdown = UiFactory::CreateText(close->gameObject(), "Countdown", "", 48, kAdText);
    countdown->SetBold(true);
    countdown->SetRaycastTarget(false);
    overlay->_closeButton = close;
    overlay->_closeIcon = cross;
    overlay->_countdown = countdown;

    Image* track = UiFactory::CreateRoundedRect(video, "Progress", Color::FromHex("#FFFFFF26"), 8);
    track->SetRaycastTarget(false);
    RectTransform* trackRect = track->rectTransform();
    trackRect->SetAnchors({0, 1}, {1, 1});
    trackRect->SetPivot({0.5f, 1});
    trackRect->SetSizeDelta({-120, 16});
    trackRect->SetAnchoredPosition({0, -80});
    Image* fill = UiFactory::CreateRoundedRect(track->gameObject(), "Fill", kAdAccent, 8);
    fill->SetRaycastTarget(false);
    // Both horizontal anchors sit at the left end and the size delta is zero, so the bar starts
    // with no width at the track's full height. AdOverlay receives this rect as _progressFill and
    // the track as _progress.
    fill->rectTransform()->SetAnchors({0, 0}, {0, 1});
    fill->rectTransform()->SetSizeDelta({0, 0});
    overlay->_progress = track->gameObject();
    overlay->_progressFill = fill->rectTransform();
  }

  // The whole strip is one button, and its children let taps through to it. The strip is not
  // placed here: AdOverlay gets its rect as _banner.
  void BuildBanner(GameObject* root, Marvolt::Common::AdOverlay* overlay) {
    Image* strip = UiFactory::CreateImage(root, "Banner", kAdCard);
    GameObject* banner = strip->gameObject();
    auto* button = banner->AddComponent<Button>();
    button->SetTargetGraphic(strip);
    overlay->_banner = strip->rectTransform();
    overlay->_bannerButton = button;
    // Laid out in shares of the strip: it takes whatever size the mediation gives it.
    Image* icon = UiFactory::CreateImage(banner, "Emblem", kAdAccent);
    icon->SetShape(Image::Shape::Circle);
    icon->SetRaycastTarget(false);
    // With a zero size delta the rect is just its anchors: 2 to 14 per cent of the width and 12 to
    // 88 of the height. On a strip of 1000 x 150 that is 120 x 114. The pieces below follow the
    // same pattern, and best fit scales their texts with the strip.
    icon->rectTransform()->SetAnchors({0.02f, 0.12f}, {0.14f, 0.88f});
    icon->rectTransform()->SetSizeDelta({0, 0});
    Text* glyph = UiFactory::CreateIcon(icon->gameObject(), "Icon", "fa-th", 44, kAdCard);
    glyph->SetBestFit(true, 10, 120);
    glyph->rectTransform()->Stretch(16, 16, 16, 16);
    glyph->SetRaycastTarget(false);
    Text* title = UiFactory::CreateText(banner, "Title", "Sudoku Zorva", 40, kAdText, TextAlign::MiddleLeft);
    title->SetBold(true);
    title->SetBestFit(true, 12, 64);
    title->SetRaycastTarget(false);
    title->rectTransform()->SetAnchors({0.17f, 0.1f}, {0.64f, 0.62f});
    title->rectTransform()->SetSizeDelta({0, 0});
    Text* tag = UiFactory::CreateText(banner, "Label", T("ads_label"), 24, kAdMuted, TextAlign::MiddleLeft);
    tag->SetBestFit(true, 8, 36);
    tag->SetRaycastTarget(false);
    tag->rectTransform()->SetAnchors({0.17f, 0.58f}, {0.66f, 0.92f});
    tag->rectTransform()->SetSizeDelta({0, 0});
    Image* cta = UiFactory::CreateRoundedRect(banner, "Play", kAdAccent, 30);
    cta->SetRaycastTarget(false);
    cta->rectTransform()->SetAnchors({0.68f, 0.2f}, {0.97f, 0.8f});
    cta->rectTransform()->SetSizeDelta({0, 0});
    Text* ctaText = UiFactory::CreateText(cta->gameObject(), "Text", T("common_play"), 36, kAdCard);
    ctaText->SetBold(true);
    ctaText->SetBestFit(true, 10, 56);
    ctaText->rectTransform()->SetAnchors({0.1f, 0.15f}, {0.9f, 0.85f});
    ctaText->rectTransform()->SetSizeDelta({0, 0});
    ctaText->SetRaycastTarget(false);
  }

  // Uses fixed colours instead of the theme's and registers nothing for repainting, so the sheet
  // looks the same under every theme.
  void BuildReviewSheet(GameObject* root) {
    Image* dim = UiFactory::CreateImage(root, "ReviewSheet", Color{0, 0, 0, 0.5f});
    auto* sheet = dim->gameObject()->AddComponent<Marvolt::Common::ReviewSheet>();
    sheet->_canvasGroup = dim->gameObject()->AddComponent<engine::CanvasGroup>();
    Image* card = UiFactory::CreateRoundedRect(dim->gameObject(), "Card", Color::FromHex("#FFFFFF"), 36);
    RectTransform* cardRect = card->rectTransform();
    cardRect->Place({0.5f, 1}, {1000, 640}, {0, -40});
    const Color ink = Color::FromHex("#1F2A44");
    Text* title = UiFactory::CreateText(card->gameObject(), "Title", T("review_title"), 52, ink);
    title->SetBold(true);
    title->SetRaycastTarget(false);
    title->rectTransform()->Place({0.5f, 0}, {900, 90}, {0, 40});
    Text* message = UiFactory::CreateText(card->gameObject(), "Message", T("review_message"), 38,
                                          Color::FromHex("#4F5C78"));
    message->SetWrap(true);
    message->SetRaycastTarget(false);
    message->rectTransform()->Place({0.5f, 0}, {900, 70}, {0, 130});
    // Set before the loop, because the stars are created in _starOff as read back from the sheet.
    sheet->_starOn = Color::FromHex("#F5A623");
    sheet->_starOff = Color::FromHex("#C9D2E3");
    // Steps of 160 about the middle run from -320 to 320, with 10 between the 150 wide buttons.
    // Object names count from 1 but the arrays from 0, so Star3 is at index 2 in both _starButtons
    // and _stars, which have to stay parallel.
    for (int i = 0; i < 5; ++i) {
      Button* star = UiFactory::CreateIconButton(card->gameObject(), "Star" + std::to_string(i + 1),
                                                 "fa-star", Color{0, 0, 0, 0}, sheet->_starOff, 96);
      RectTransform::Of(star->gameObject())
          ->Place({0.5f, 0}, {150, 150}, {(static_cast<float>(i) - 2) * 160, 220});
      sheet->_starButtons[static_cast<std::size_t>(i)] = star;
      sheet->_stars[static_cast<std::size_t>(i)] = star->gameObject()->GetComponentInChildren<Text>();
    }
    UiFactory::Palette store;
    Button* notNow =
        UiFactory::CreateButton(card->gameObject(), "NotNow", T("review_not_now"), false, store, {}, 44);
    // Two buttons 420 wide, centred on -230 and 230, leave 40 between them: the left one ends at
    // -20 and the right one begins at 20.
    RectTransform::Of(notNow->gameObject())->Place({0.5f, 0}, {420, 130}, {-230, 440});
    Button* submit =
        UiFactory::CreateButton(card->gameObject(), "Submit", T("review_submit"), true, store, {}, 44);
    RectTransform::Of(submit->gameObject())->Place({0.5f, 0}, {420, 130}, {230, 440});
    sheet->_notNowButton = notNow;
    sheet->_submitButton = submit;
  }

  engine::Scene& scene_;
  const Marvolt::Sudoku::UI::Theme& theme_;
  Marvolt::Sudoku::UI::ThemeManager* themes_;
  UiFactory::Palette palette_;
};

// Opens the rate dialog once the scene has started.
class RateDemo : public engine::Component {
 public:
  // Null when no dialog was found; Start then does nothing.
  Marvolt::Common::RateDialog* dialog = nullptr;
  void Start() override {
    if (dialog) dialog->Show();
  }
};

}  // namespace

// GameManager::instance is used unchecked, so the manager has to exist by now. Three arguments may
// be null: without themes nothing is registered for repainting, without a board the widgets are
// built but not linked, and without a hint button no rewarded video is attached.
void BuildServices(engine::Scene& scene, GameObject* canvas, Marvolt::Sudoku::Board::SudokuManager* board,
                   Button* hintButton, Marvolt::Sudoku::UI::ThemeManager* themes) {
  using Marvolt::Common::Ads;
  GameObject* controller = Marvolt::Sudoku::GameManager::instance->gameObject();
  Ads* ads = controller->AddComponent<Ads>();
  controller->AddComponent<Marvolt::Sudoku::NotificationController>();

  ServicesBuilder builder(scene, themes);
  Marvolt::Common::RateDialog* rate = builder.BuildRateDialog(canvas);
  builder.BuildOverlays();

  if (!board) return;
  board->OnBannerShow.Add(ads, &Ads::Banner_Show);
  // Never over the tutorial, which opens over a new player's first game.
  engine::Weak<Marvolt::Sudoku::UI::Education> education =
      scene.FindObjectOfType<Marvolt::Sudoku::UI::Education>(true);
  // The weak reference is copied into the listener, so a tutorial destroyed later reads as null
  // and the interstitial goes ahead. Ads::instance is looked up when the event fires rather than
  // captured.
  board->OnInterstitialShow.Add(std::function<void()>([education] {
    if (education && education->IsVisible()) {
      engine::Debug::Log("[Ads] No interstitial over the tutorial");
      return;
    }
    if (Ads::instance) Ads::instance->Interstitial_Show();
  }));
  // Assigned, not added: a second assignment would replace this answer instead of joining it. The
  // third argument is fixed to true for the board's queries.
  board->isActionAvailable = [](const std::string& action, int period) {
    return CUtils::IsActionAvailable(action, period, true);
  };
  board->OnShowRateDialog.Add(rate, &Marvolt::Common::RateDialog::Show);
  if (hintButton) {
    auto* rewarded = hintButton->gameObject()->AddComponent<Marvolt::Sudoku::Ads::RewardedVideoButton>();
    board->OnRewardedVideoHint.Add(rewarded, &Marvolt::Sudoku::Ads::RewardedVideoButton::OnClick);
  }
}

// Builds the whole game scene first, then adds a helper object in a second Build; the dialog has
// to exist by then for the search to find it.
void BuildRateDemoScene(engine::Scene& scene) {
  BuildGameScene(scene);
  scene.Build([&] {
    auto* dialog = scene.FindObjectOfType<Marvolt::Common::RateDialog>(true);
    scene.CreateObject("RateDemo")->AddComponent<RateDemo>()->dialog = dialog;
  });
}

}  // namespace scene
