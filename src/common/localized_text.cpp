/*
 * Ties texts to phrases and keeps them in the current interface language. BindObject chooses the
 * texts and gives each a component of its own, which receives the phrase through SetPhrase. From
 * then on SetPhrase, enabling and the localization package's change event all lead to Refresh,
 * which translates the phrase anew. The subscription is held only between OnEnable and OnDisable.
 */
#include "common/localized_text.h"

#include <vector>

#include "common/localization.h"
#include "engine/core/game_object.h"
#include "engine/services/localization_package.h"
#include "engine/ui/text.h"

namespace Marvolt::Common {

void LocalizedText::BindObject(engine::GameObject* object, const std::string& phrase) {
  if (object->GetComponent<engine::Text>()) {
    object->AddComponent<LocalizedText>()->SetPhrase(phrase);
    return;
  }
  std::vector<engine::Text*> texts;
  object->GetComponentsInChildren<engine::Text>(texts, true);
  for (engine::Text* text : texts) {
    if (text->gameObject()->name() == "Label")
      text->gameObject()->AddComponent<LocalizedText>()->SetPhrase(phrase);
  }
}

void LocalizedText::SetPhrase(std::string phrase) {
  phrase_ = std::move(phrase);
  Refresh();
}

void LocalizedText::OnEnable() {
  // A text hidden during a switch catches up when it shows again.
  Refresh();
  // A second subscription would overwrite the token of the first, which could then no longer be
  // removed.
  if (subscribed_) return;
  subscription_ = engine::LocalizationPackage::Instance().OnLocalizationChanged.Add([this] { Refresh(); });
  subscribed_ = true;
}

void LocalizedText::OnDisable() {
  if (!subscribed_) return;
  engine::LocalizationPackage::Instance().OnLocalizationChanged.Remove(subscription_);
  subscribed_ = false;
}

void LocalizedText::Refresh() {
  // Before SetPhrase has supplied a phrase, for instance when OnEnable runs first, the text on the
  // object stays as it is.
  if (phrase_.empty()) return;
  if (auto* text = gameObject()->GetComponent<engine::Text>())
    text->SetText(Localization::Translate(phrase_));
}

}  // namespace Marvolt::Common
