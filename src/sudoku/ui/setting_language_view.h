// The language chooser opened from the settings screen: one toggle per interface language, showing the
// chooser logic's toggle states and reporting the player's pick to it. Only one language is ever on:
// tapping the one that is on leaves it on.
#pragma once

#include <array>
#include <cstddef>

#include "common/language_switch.h"
#include "core/ui/view.h"
#include "engine/core/event.h"
#include "engine/core/object.h"

namespace engine {
class Toggle;
}

namespace Marvolt::Sudoku::UI {

class SettingLanguageView : public Core::UI::View {
 public:
  // Scene values, in the order of Common::LanguageSwitch::Languages().
  std::array<engine::Weak<engine::Toggle>, Common::LanguageSwitch::c_toggleCount> _toggles;

  // Mirrors the chooser logic's states into the toggles.
  void Init() override;
  // A toggle changed as the player tapped it.
  void OnToggle(std::size_t index, bool isOn);

  void Awake() override;
  void OnDestroy() override;

 private:
  void OnToggleShown(std::size_t index, bool isOn);

  std::array<engine::Event<bool>::Token, Common::LanguageSwitch::c_toggleCount> tokens_{};
  bool shownHooked_ = false;
};

}  // namespace Marvolt::Sudoku::UI
