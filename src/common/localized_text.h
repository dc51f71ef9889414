// A text set in the scene from a phrase: it shows the phrase's translation and follows every language
// switch by itself, so screens need no refresh code for their fixed texts.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/event.h"

namespace engine {
class GameObject;
}

namespace Marvolt::Common {

class LocalizedText : public engine::Component {
 public:
  // Binds a widget's text to a phrase: a text itself, else every descendant text named "Label" (the
  // caption of a button or a toggle). Returns the widget for chaining.
  template <class Widget>
  static Widget* Bind(Widget* widget, const std::string& phrase) {
    BindObject(widget->gameObject(), phrase);
    return widget;
  }
  static void BindObject(engine::GameObject* object, const std::string& phrase);

  const std::string& Phrase() const { return phrase_; }
  // Shows the phrase's translation now (when the object has a Text) and after every later switch.
  void SetPhrase(std::string phrase);

  void OnEnable() override;
  void OnDisable() override;

 private:
  void Refresh();

  std::string phrase_;
  engine::Event<>::Token subscription_{};
  bool subscribed_ = false;
};

}  // namespace Marvolt::Common
