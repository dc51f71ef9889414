// The language chooser's toggles and the switch of the interface language.
#include "common/language_switch.h"

#include "engine/core/debug.h"
#include "engine/core/exception.h"
#include "engine/services/localization_package.h"

namespace Marvolt::Common {

LanguageSwitch* LanguageSwitch::instance = nullptr;

const std::array<const char*, LanguageSwitch::c_toggleCount>& LanguageSwitch::Languages() {
  // The position in this array is the toggle index used by the whole class (0 is English, 8 is
  // Italian), so reordering it changes what each toggle means.
  static const std::array<const char*, c_toggleCount> languages = {
      c_english, c_russian, c_spanish, c_portuguese, c_turkish, c_french, c_german, c_vietnamese, c_italian};
  return languages;
}

LanguageSwitch::LanguageSwitch() { instance = this; }

LanguageSwitch::~LanguageSwitch() {
  if (instance == this) instance = nullptr;
}

void LanguageSwitch::Start() {
  const std::string& current = engine::LocalizationPackage::Instance().CurrentLanguage();
  const auto& languages = Languages();
  std::optional<std::size_t> found;
  for (std::size_t i = 0; i < c_toggleCount; ++i) {
    // The names must match exactly, letter case included; "english" would end in the error below.
    if (current == languages[i]) found = i;
  }
  // Handlers attach after the initial state, so mirroring the package switches nothing.
  handlersAttached_ = true;
  if (!found) {
    // Built only for its kind and text; it is logged, never thrown, and the chooser stays usable
    // because the handlers are already on.
    engine::NotSupportedException error("Language '" + current + "' is not supported");
    // Appended piece by piece: gcc 12 misreads the concatenation here (-Warray-bounds).
    std::string text = error.Kind();
    text.append(": ").append(error.what());
    engine::Debug::LogError(text);
    return;
  }
  for (std::size_t i = 0; i < c_toggleCount; ++i) {
    bool on = i == *found;
    if (toggles_[i] == on) continue;
    // Written directly, because SetToggle would by now call OnLanguage and switch the package to
    // the language it already has.
    toggles_[i] = on;
    OnToggleShown.Invoke(i, on);
  }
}

void LanguageSwitch::OnLanguage(bool isOn, const std::string& language) {
  if (!isOn) return;
  engine::Debug::Log("[LanguageSwitch::OnLanguage] " + language);
  engine::LocalizationPackage::Instance().SetCurrentLanguage(language);
  OnChange.Invoke();
}

std::optional<std::size_t> LanguageSwitch::ToggleOn() const {
  for (std::size_t i = 0; i < c_toggleCount; ++i) {
    if (toggles_[i]) return i;
  }
  return std::nullopt;
}

void LanguageSwitch::SetToggle(std::size_t index, bool isOn) {
  if (index >= c_toggleCount) throw engine::ArgumentException("No language toggle " + std::to_string(index));
  if (toggles_[index] == isOn) return;
  // Stored before OnLanguage runs, so a listener of OnChange that asks for the toggle states sees
  // the new one.
  toggles_[index] = isOn;
  if (handlersAttached_) OnLanguage(isOn, Languages()[index]);
}

void LanguageSwitch::Pick(std::size_t index) {
  if (index >= c_toggleCount) throw engine::ArgumentException("No language toggle " + std::to_string(index));
  if (toggles_[index]) return;
  // The old toggle goes off first so that two are never on together. From French to German,
  // SetToggle(5, false) reaches OnLanguage and is ignored, then SetToggle(6, true) makes the one
  // switch.
  if (auto on = ToggleOn()) SetToggle(*on, false);
  SetToggle(index, true);
}

}  // namespace Marvolt::Common
