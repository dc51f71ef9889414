// Detaches every listener of an event at once.
#pragma once

#include "engine/core/event.h"

namespace Game::Core::Extensions {

class DelegateExtensions {
 public:
  template <class... Args>
  static void RemoveAll(engine::Event<Args...>& listener) {
    listener.RemoveAll();
  }
};

}  // namespace Game::Core::Extensions
