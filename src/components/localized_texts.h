// Texts built in code from phrases: each is written in the current interface language when added and
// written again after every language switch.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"

namespace engine {
class Text;
}

class LocalizedTexts : public engine::Component {
 public:
  std::vector<std::pair<engine::Weak<engine::Text>, std::string>> texts;

  // Writes the phrase's translation into the text now and after each switch.
  void Add(engine::Text* text, std::string phrase);
  void Refresh();

  void Awake() override;
  void OnDestroy() override;

 private:
  engine::Event<>::Token token_ = 0;
};
