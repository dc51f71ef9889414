// One widget following one theme colour.
#include "sudoku/ui/theme_change_handler.h"

#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/ui/graphic.h"
#include "sudoku/ui/theme.h"
#include "sudoku/ui/theme_manager.h"

namespace Marvolt::Sudoku::UI {

// Paints a set of graphics in one theme colour and repeats it on theme changes while enabled.
// OnEnable follows the manager at once or starts a coroutine that waits for it; OnDisable
// unsubscribes.
void ThemeChangeHandler::ChangeTheme(const Theme& theme) {
  engine::Color color = theme.GetColor(_targetColor);
  for (const auto& target : _targetGraphics) {
    if (auto* graphic = target.Get()) graphic->SetColor(color);
  }
}

void ThemeChangeHandler::Follow(ThemeManager& manager) {
  manager.OnThemeChanged.Add(this, &ThemeChangeHandler::ChangeTheme);
  followed_ = &manager;
  // The event reports only later changes, so the current theme is applied here by hand.
  ChangeTheme(manager.CurrentTheme());
}

engine::Routine ThemeChangeHandler::WaitForManager() {
  co_await engine::WaitUntil([] { return ThemeManager::intance != nullptr; });
  engine::Debug::Log(gameObject()->name() + " tries to find ThemeManager");
  Follow(*ThemeManager::intance);
}

void ThemeChangeHandler::OnEnable() {
  if (auto* manager = ThemeManager::intance) {
    Follow(*manager);
    return;
  }
  engine::Debug::LogWarning(gameObject()->name() + " can't find ThemeManager");
  StartCoroutine(WaitForManager());
}

void ThemeChangeHandler::OnDisable() {
  // Unsubscribes from the manager that was followed, which may be gone or no longer be the one in
  // intance.
  if (auto* manager = followed_.Get()) manager->OnThemeChanged.Remove(this, &ThemeChangeHandler::ChangeTheme);
  followed_.Reset();
}

}  // namespace Marvolt::Sudoku::UI
