// The language chooser's toggles.
#include "sudoku/ui/setting_language_view.h"

#include "engine/ui/toggle.h"

namespace Marvolt::Sudoku::UI {

void SettingLanguageView::Init() {
  auto* language = Common::LanguageSwitch::instance;
  for (std::size_t i = 0; i < _toggles.size(); ++i) {
    if (auto* t = _toggles[i].Get()) t->SetIsOnWithoutNotify(language && language->IsToggleOn(i));
  }
}

void SettingLanguageView::OnToggle(std::size_t index, bool isOn) {
  auto* language = Common::LanguageSwitch::instance;
  // The pick goes through Pick so that the logic sees the group's off-then-on pair; a tap on the
  // language already on only turns its toggle back on.
  const bool changes = language && isOn && !language->IsToggleOn(index);
  if (language && isOn) language->Pick(index);
  Init();
  // A new language is the end of the choice; the settings underneath already show its texts.
  if (changes) OnClose();
}

void SettingLanguageView::OnToggleShown(std::size_t index, bool isOn) {
  if (index >= _toggles.size()) return;
  if (auto* t = _toggles[index].Get()) t->SetIsOnWithoutNotify(isOn);
}

void SettingLanguageView::Awake() {
  View::Awake();
  for (std::size_t i = 0; i < _toggles.size(); ++i) {
    if (auto* t = _toggles[i].Get()) tokens_[i] = t->onValueChanged.Add([this, i](bool on) { OnToggle(i, on); });
  }
  if (auto* language = Common::LanguageSwitch::instance) {
    language->OnToggleShown.Add(this, &SettingLanguageView::OnToggleShown);
    shownHooked_ = true;
  }
  Init();
}

void SettingLanguageView::OnDestroy() {
  for (std::size_t i = 0; i < _toggles.size(); ++i) {
    if (auto* t = _toggles[i].Get(); t && tokens_[i]) t->onValueChanged.Remove(tokens_[i]);
  }
  if (auto* language = Common::LanguageSwitch::instance; language && shownHooked_) {
    language->OnToggleShown.Remove(this, &SettingLanguageView::OnToggleShown);
  }
  View::OnDestroy();
}

}  // namespace Marvolt::Sudoku::UI
