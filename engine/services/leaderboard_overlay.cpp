// The overlay's widget tree.
#include "engine/services/leaderboard_overlay.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/services/localization_package.h"
#include "engine/ui/button.h"
#include "engine/platform/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"

namespace engine {
namespace {

// The overlay is built in one go as a separate canvas: a dim, a transparent shade that catches
// taps, and a card with header and rows. Rows are placed by slot number from the two sizes here,
// and the card's height is computed from the same sizes. Closing destroys the canvas object and
// everything under it. Between Awake and OnDestroy the component listens for screen resizes to
// keep the scaling right.
constexpr float kRowHeight = 104;
constexpr float kTop = 200;

// The service shows its texts in the game's language, English when a phrase has no translation.
std::string Phrase(const char* name, const char* fallback) {
  // Two lookups, current language first; the built-in English text is returned only when both find
  // nothing.
  auto& package = LocalizationPackage::Instance();
  if (auto text = package.FindTranslation(name, package.CurrentLanguage())) return *text;
  if (auto text = package.FindTranslation(name, LocalizationPackage::c_fallbackLanguage)) return *text;
  return fallback;
}

// The index is the slot on the card and the position is the rank printed in it. They differ for
// the player's extra row: after ten listed rows, a player ranked 37th sits in slot 10 and shows
// 37.
void AddRow(GameObject* card, const UiFactory::Palette& palette, int index, int position,
            const Leaderboards::Record& record, const std::string& field) {
  const bool mine = record.playerId == Leaderboards::c_playerId;
  Image* row = UiFactory::CreateRoundedRect(card, "Row_" + std::to_string(index), mine ? palette.control : palette.surface, 20);
  row->SetRaycastTarget(false);
  RectTransform* r = row->rectTransform();
  r->SetAnchors({0, 0}, {1, 0});
  r->SetPivot({0.5f, 0});
  // The row is 64 narrower than the card, 32 on each side, and 8 lower than its slot, which leaves
  // the gap between rows.
  r->SetSizeDelta({-64, kRowHeight - 8});
  // Slot 2 starts at 200 + 104 * 2 = 408.
  r->SetAnchoredPosition({0, kTop + kRowHeight * static_cast<float>(index)});
  GameObject* o = row->gameObject();
  Text* place = UiFactory::CreateText(o, "Position", std::to_string(position), 40, palette.accent);
  place->SetBold(true);
  place->rectTransform()->Place({0, 0.5f}, {100, 80}, {16, 0});
  // The player's own row ignores the stored name, which is blank for a record made by publishing.
  std::string name = mine ? Phrase("leaderboard_you", "You") : record.name;
  if (name.empty()) name = Phrase("leaderboard_player", "Player");
  Text* who = UiFactory::CreateText(o, "Name", name, 40, palette.text, TextAlign::MiddleLeft);
  who->SetWrap(false);
  // A long name shrinks from 40 down to 26 on its single line instead of wrapping out of the row.
  who->SetBestFit(true, 26, 40);
  who->rectTransform()->Stretch(130, 0, 260, 0);
  auto value = record.fields.find(field);
  // A record without the field shows a blank, so it can't be mistaken for a score of 0.
  Text* shown = UiFactory::CreateText(o, "Value", value == record.fields.end() ? "" : std::to_string(value->second),
                                      40, palette.text, TextAlign::MiddleRight);
  shown->SetBold(true);
  shown->rectTransform()->Place({1, 0.5f}, {240, 80}, {-24, 0});
}

}  // namespace

// The pointer is filled in by the Build callback and returned afterwards. The click handlers copy
// it, because the local variable is gone by the time they run.
LeaderboardOverlay* LeaderboardOverlay::Open(Scene& scene, const std::string& field,
                                             const std::vector<Leaderboards::Record>& shown,
                                             const std::optional<std::pair<int, Leaderboards::Record>>& me) {
  LeaderboardOverlay* overlay = nullptr;
  scene.Build([&] {
    const UiFactory::Palette palette;
    Canvas* canvas = UiFactory::CreateCanvas(scene, "LeaderboardOverlay", c_sortingOrder);
    GameObject* root = canvas->gameObject();
    overlay = root->AddComponent<LeaderboardOverlay>();
    Image* dim = UiFactory::CreateImage(root, "Dim", Color{0, 0, 0, 0.5f});
    // A tap beside the card closes; the shade is the card's sibling, so taps on the card stay there.
    Image* shade = UiFactory::CreateImage(dim->gameObject(), "Shade", Color{0, 0, 0, 0});
    auto* shadeButton = shade->gameObject()->AddComponent<Button>();
    shadeButton->SetTargetGraphic(shade);
    // The shade is invisible, so it gets no pressed or highlighted look either.
    shadeButton->SetTransition(Selectable::Transition::None);
    shadeButton->onClick.Add([overlay] { overlay->Close(); });

    const int rows = static_cast<int>(shown.size()) + (me ? 1 : 0);
    // Ten listed players plus the player's own row give 200 + 104 * 11 + 56 = 1400. With no rows
    // the height still covers one slot, 360 in all, for the empty message.
    const float height = kTop + kRowHeight * static_cast<float>(std::max(rows, 1)) + 56;
    Image* card = UiFactory::CreateRoundedRect(dim->gameObject(), "Card", palette.surface, 36);
    card->rectTransform()->Place({0.5f, 0.5f}, {900, height});
    GameObject* c = card->gameObject();
    Text* icon = UiFactory::CreateIcon(c, "Icon", "fa-line-chart", 48, palette.accent);
    icon->rectTransform()->Place({0, 0}, {100, 100}, {32, 36});
    Text* title = UiFactory::CreateText(c, "Title", Phrase("rating_title", "Leaderboard"), 56, palette.text,
                                        TextAlign::MiddleLeft);
    title->SetBold(true);
    title->SetWrap(false);
    title->rectTransform()->Place({0, 0}, {600, 100}, {140, 36});
    Text* caption = UiFactory::CreateText(c, "Field", field, 34, palette.mutedText, TextAlign::MiddleRight);
    caption->rectTransform()->Place({1, 0}, {300, 50}, {-56, 144});
    Button* close = UiFactory::CreateIconButton(c, "Close", "fa-times", Color{0, 0, 0, 0}, palette.mutedText, 48);
    RectTransform::Of(close->gameObject())->Place({1, 0}, {120, 120}, {-16, 26});
    close->onClick.Add([overlay] { overlay->Close(); });

    int index = 0;
    for (const auto& record : shown) {
      AddRow(c, palette, index, index + 1, record, field);
      ++index;
    }
    // After the loop the index is the first free slot, directly under the list.
    if (me) AddRow(c, palette, index, me->first, me->second, field);
    // The message takes the place of slot 0.
    if (rows == 0) {
      Text* empty = UiFactory::CreateText(c, "Empty", Phrase("leaderboard_empty", "No scores yet"), 40,
                                          palette.mutedText);
      RectTransform* e = empty->rectTransform();
      e->SetAnchors({0, 0}, {1, 0});
      e->SetPivot({0.5f, 0});
      e->SetSizeDelta({-64, kRowHeight});
      e->SetAnchoredPosition({0, kTop});
    }
  });
  return overlay;
}

void LeaderboardOverlay::Close() { scene()->Destroy(gameObject()); }

void LeaderboardOverlay::FitScreen(int width, int height) {
  // 1 matches the height and 0 the width; a square screen counts as portrait.
  if (auto* scaler = GetComponent<CanvasScaler>()) scaler->SetMatchWidthOrHeight(width > height ? 1.0f : 0.0f);
}

void LeaderboardOverlay::Awake() {
  FitScreen(Screen::width(), Screen::height());
  // The handler holds this component's pointer, so the token must be kept for OnDestroy to remove
  // it. Otherwise a resize after closing would call into a destroyed overlay.
  resizeToken_ = Screen::OnResize().Add([this](int width, int height) { FitScreen(width, height); });
}

void LeaderboardOverlay::OnDestroy() {
  // A token of 0 means Awake never registered a handler.
  if (resizeToken_) Screen::OnResize().Remove(resizeToken_);
}

}  // namespace engine
