// Phrase texts that follow the interface language.
#include "components/localized_texts.h"

#include "common/localization.h"
#include "engine/services/localization_package.h"
#include "engine/ui/text.h"

// Pairs text objects with phrases and writes the translations, first in Add and again in Refresh,
// which Awake ties to the language change event. Add needs a non-null text.
void LocalizedTexts::Add(engine::Text* text, std::string phrase) {
  text->SetText(Marvolt::Common::Localization::Translate(phrase));
  texts.emplace_back(text, std::move(phrase));
}

void LocalizedTexts::Refresh() {
  for (auto& [text, phrase] : texts) {
    // A text destroyed meanwhile is skipped; its entry stays in the list.
    if (auto* t = text.Get()) t->SetText(Marvolt::Common::Localization::Translate(phrase));
  }
}

void LocalizedTexts::Awake() {
  token_ = engine::LocalizationPackage::Instance().OnLocalizationChanged.Add([this] { Refresh(); });
}

void LocalizedTexts::OnDestroy() {
  // The listener captures this, so it must not outlive the component.
  if (token_) engine::LocalizationPackage::Instance().OnLocalizationChanged.Remove(token_);
  token_ = 0;
}
