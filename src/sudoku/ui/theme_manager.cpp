// Applying, storing and choosing the colour theme.
#include "sudoku/ui/theme_manager.h"

#include <algorithm>
#include <string>

#include "core/audio_core.h"
#include "engine/core/debug.h"
#include "engine/core/exception.h"
#include "engine/core/game_object.h"
#include "engine/platform/prefs.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/toggle.h"

namespace Marvolt::Sudoku::UI {

// Holds the colour themes, derives the current one from the toggle that is on, and repaints
// widgets when it changes. Start runs SetUpToggle, which hooks the toggles and turns on the stored
// one; from then on a toggle turned on goes through OnToggle, which stores its index, to
// UpdateTheme, which paints the lists and then raises OnThemeChanged. Show and OnClose change the
// chooser's visibility through its canvas group and leave the object active.
ThemeManager* ThemeManager::intance = nullptr;

ThemeManager::ThemeManager() {
  intance = this;
  OnThemeChanged.Add(engine::Event<const Theme&>::Handler([](const Theme&) {}));
}

ThemeManager::~ThemeManager() {
  // If a second manager has been constructed meanwhile, intance points to it and must survive the
  // end of the first.
  if (intance == this) intance = nullptr;
}

int ThemeManager::SelectedToggle() const {
  int selected = 0;
  for (std::size_t i = 0; i < themeToggles.size(); ++i) {
    if (auto* toggle = themeToggles[i].Get(); toggle && toggle->isOn()) {
      selected = static_cast<int>(i);
      break;
    }
  }
  int last = std::max(0, static_cast<int>(themes.size()) - 1);
  // With 5 themes and toggle index 6 on, the result is 4. With no themes it is 0, and CurrentTheme
  // has its own check for that.
  return std::clamp(selected, 0, last);
}

const Theme& ThemeManager::CurrentTheme() const {
  if (themes.empty()) throw engine::InvalidOperationException("ThemeManager has no themes");
  return themes[static_cast<std::size_t>(SelectedToggle())];
}

namespace {
void Paint(const std::vector<engine::Weak<engine::Graphic>>& list, engine::Color color) {
  for (const auto& entry : list) {
    if (auto* graphic = entry.Get()) graphic->SetColor(color);
  }
}
}  // namespace

void ThemeManager::UpdateTheme() {
  const Theme& t = CurrentTheme();
  Paint(lightColorElements, t.lightColor);
  Paint(DarkColorElements, t.darkColor);
  Paint(BackgroundElements, t.bgColor);
  // These elements take the line colour; _boardContainer, painted next, takes boardColor.
  Paint(BoardElements, t.boardLinesColor);
  if (auto* board = _boardContainer.Get()) board->SetColor(t.boardColor);
  Paint(BasicButtons, t.basicButtonColor);
  Paint(ContrastElements, t.activeButtonColor);
  Paint(TextElements, t.textColor);
  Paint(TextNotes, t.textNotesColor);
  // Raised after the lists, so a handler that also colours a listed widget has the last word.
  OnThemeChanged.Invoke(t);
  engine::Debug::Log("THEME UPDATED!");
}

void ThemeManager::Awake() {
  // Fetches the canvas group early, because IsShown reads the field without looking it up.
  Group();
  if (auto* button = _closeButton.Get()) closeToken_ = button->onClick.Add([this] { OnClose(); });
}

void ThemeManager::Start() { SetUpToggle(); }

void ThemeManager::SetUpToggle() {
  std::size_t count = std::min(themeToggles.size(), themes.size());
  if (themeToggles.size() != themes.size()) {
    engine::Debug::LogError("ThemeManager: " + std::to_string(themeToggles.size()) + " toggles for " +
                            std::to_string(themes.size()) + " themes");
  }
  for (std::size_t i = 0; i < count; ++i) {
    auto* toggle = themeToggles[i].Get();
    if (!toggle) continue;
    // The swatch shows its own theme whatever theme is current.
    if (auto* swatch = toggle->targetGraphic()) swatch->SetColor(themes[i].lightColor);
    int index = static_cast<int>(i);
    auto token = toggle->onValueChanged.Add([this, index](bool isOn) { OnToggle(index, isOn); });
    toggleHooks_.push_back({toggle, token});
  }

  int stored = engine::Prefs::GetInt(c_selectedThemeKey, 0);
  if (stored < 0 || static_cast<std::size_t>(stored) >= count) {
    engine::Debug::LogError("ThemeManager: the stored theme " + std::to_string(stored) +
                            " does not exist; the first theme is used");
    stored = 0;
  }
  if (count > 0) {
    if (auto* toggle = themeToggles[static_cast<std::size_t>(stored)].Get()) toggle->SetIsOn(true);
  }
  // Still needed when the stored toggle was already on and so raised no change, or when there are
  // themes but no toggles, where the first theme is painted.
  UpdateTheme();
}

void ThemeManager::OnToggle(int index, bool isOn) {
  if (!isOn) return;
  engine::Prefs::SetInt(c_selectedThemeKey, index);
  // The theme is taken from the toggles' state, not from index.
  UpdateTheme();
}

engine::CanvasGroup* ThemeManager::Group() {
  if (!_canvasGroup && gameObject()) _canvasGroup = GetComponent<engine::CanvasGroup>();
  return _canvasGroup.Get();
}

void ThemeManager::PlayClick() {
  if (auto* audio = Core::AudioCore::instance) audio->Play(Core::AudioCore::AudioType::ButtonClick);
}

void ThemeManager::Show() {
  if (auto* group = Group()) {
    group->SetAlpha(1);
    group->SetBlocksRaycasts(true);
  }
  PlayClick();
  if (!IsHomeActive() && pauseGame) pauseGame();
}

void ThemeManager::OnClose() {
  if (auto* group = Group()) {
    group->SetAlpha(0);
    group->SetBlocksRaycasts(false);
  }
  PlayClick();
  if (!IsHomeActive() && resumeGame) resumeGame();
}

bool ThemeManager::IsShown() const {
  auto* group = _canvasGroup.Get();
  return gameObject()->activeInHierarchy() && group && group->alpha() > 0;
}

void ThemeManager::OnDestroy() {
  if (auto* button = _closeButton.Get(); button && closeToken_) button->onClick.Remove(closeToken_);
  closeToken_ = 0;
  for (auto& hook : toggleHooks_) {
    // The handlers capture this, so they must not stay on toggles that outlive the manager.
    if (auto* toggle = hook.toggle.Get()) toggle->onValueChanged.Remove(hook.token);
  }
  toggleHooks_.clear();
}

}  // namespace Marvolt::Sudoku::UI
