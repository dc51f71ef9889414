// The switch is announced by the language chooser; labels gone meanwhile are skipped.
#include "components/phrase_texts.h"

#include "common/language_switch.h"
#include "common/localization.h"
#include "engine/ui/text.h"

// Stores the original phrase beside a weak label reference, so every switch translates from the
// source text and not from an earlier translation. Awake subscribes UpdateTexts to the language
// chooser, and OnDestroy withdraws it.
void PhraseTexts::Add(engine::Text* text, std::string phrase) {
  if (!text) return;
  text->SetText(Marvolt::Common::Localization::Translate(phrase));
  texts_.emplace_back(text, std::move(phrase));
}

void PhraseTexts::UpdateTexts() {
  for (auto& [text, phrase] : texts_) {
    if (auto* t = text.Get()) t->SetText(Marvolt::Common::Localization::Translate(phrase));
  }
}

void PhraseTexts::Awake() {
  if (auto* language = Marvolt::Common::LanguageSwitch::instance) {
    language->OnChange.Add(this, &PhraseTexts::UpdateTexts);
    hooked_ = true;
  }
}

void PhraseTexts::OnDestroy() {
  // The chooser is looked up again because it may have gone since Awake; hooked_ limits the
  // removal to a subscription that was made.
  if (auto* language = Marvolt::Common::LanguageSwitch::instance; language && hooked_)
    language->OnChange.Remove(this, &PhraseTexts::UpdateTexts);
  hooked_ = false;
}
