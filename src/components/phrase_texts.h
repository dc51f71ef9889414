// Labels that show a localized phrase and follow the interface language: each is translated when added
// and again after every language switch.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class Text;
}

class PhraseTexts : public engine::Component {
 public:
  // Shows the phrase's translation in text, now and after every switch. Main thread.
  void Add(engine::Text* text, std::string phrase);
  void UpdateTexts();

  void Awake() override;
  void OnDestroy() override;

 private:
  std::vector<std::pair<engine::Weak<engine::Text>, std::string>> texts_;
  bool hooked_ = false;
};
