// The language chooser's logic: one toggle per interface language, mirroring the localization package's
// current language at start and switching it when the player turns a toggle on. The chooser's widgets
// bind to the toggle states here: they show IsToggleOn, follow OnToggleShown and report a player's pick
// through SetToggle (or Pick, which delivers a toggle group's off-then-on pair).
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/event.h"

namespace Marvolt::Common {

class LanguageSwitch : public engine::Component {
 public:
  static constexpr const char* c_english = "English";
  static constexpr const char* c_russian = "Russian";
  static constexpr const char* c_spanish = "Spanish";
  static constexpr const char* c_portuguese = "Portuguese";
  static constexpr const char* c_turkish = "Turkish";
  static constexpr const char* c_french = "French";
  static constexpr const char* c_german = "German";
  static constexpr const char* c_vietnamese = "Vietnamese";
  static constexpr const char* c_italian = "Italian";
  static constexpr std::size_t c_toggleCount = 9;

  // The language names in the order of the chooser's toggles.
  static const std::array<const char*, c_toggleCount>& Languages();

  // The chooser of this run; set at construction.
  static LanguageSwitch* instance;
  // Raised once after every switch, after the package has changed its language.
  engine::Event<> OnChange;
  // Raised when the chooser sets a toggle's state itself (at start), so that its widget follows.
  engine::Event<std::size_t, bool> OnToggleShown;

  LanguageSwitch();
  ~LanguageSwitch() override;

  // Turns on the toggle of the package's current language; a language outside the nine is logged as a
  // not-supported error and leaves every toggle off. From then on toggle changes reach OnLanguage.
  void Start() override;

  // The handler behind every toggle: nothing when isOn is false; otherwise logs
  // "[LanguageSwitch::OnLanguage] <language>", makes it the package's current language and raises OnChange.
  void OnLanguage(bool isOn, const std::string& language);

  bool IsToggleOn(std::size_t index) const { return index < c_toggleCount && toggles_[index]; }
  // The toggle that is on, if any.
  std::optional<std::size_t> ToggleOn() const;
  // One toggle changed its value (as a widget reports it); after Start it calls OnLanguage with the
  // toggle's language. Setting the value it already has does nothing.
  void SetToggle(std::size_t index, bool isOn);
  // A player's pick as a toggle group delivers it: the toggle that was on turns off, then the picked one
  // turns on. Picking the toggle that is already on does nothing.
  void Pick(std::size_t index);

 private:
  std::array<bool, c_toggleCount> toggles_{};
  bool handlersAttached_ = false;
};

}  // namespace Marvolt::Common
