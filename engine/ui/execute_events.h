// Finding and calling event handlers on objects, as Unity's ExecuteEvents: a handler is an active and
// enabled component implementing the interface; errors in handlers are logged and the routing goes on.
#pragma once

#include "engine/core/game_object.h"
#include "engine/core/guard.h"

namespace engine {

class ExecuteEvents {
 public:
  template <class Handler>
  static bool HasHandler(const GameObject* object) {
    if (!object || !object->activeInHierarchy()) return false;
    for (std::size_t i = 0; i < object->ComponentCount(); ++i) {
      Component* c = object->ComponentAt(i);
      if (dynamic_cast<Handler*>(c) && c->IsActiveAndEnabled()) return true;
    }
    return false;
  }

  // The object itself or its nearest ancestor with a Handler; nullptr when none.
  template <class Handler>
  static GameObject* GetEventHandler(GameObject* object) {
    for (GameObject* o = object; o; o = o->parent()) {
      if (HasHandler<Handler>(o)) return o;
    }
    return nullptr;
  }

  // Calls f on each Handler of the object; returns whether there was one.
  template <class Handler, class F>
  static bool Execute(GameObject* object, F&& f) {
    if (!object) return false;
    Weak<GameObject> alive(object);
    bool any = false;
    for (std::size_t i = 0; alive && i < object->ComponentCount(); ++i) {
      Component* c = object->ComponentAt(i);
      auto* handler = dynamic_cast<Handler*>(c);
      if (!handler || !c->IsActiveAndEnabled()) continue;
      any = true;
      Guard([&] { f(*handler); });
    }
    return any;
  }

  // Executes on GetEventHandler(object); returns the object that handled it.
  template <class Handler, class F>
  static GameObject* ExecuteHierarchy(GameObject* object, F&& f) {
    GameObject* target = GetEventHandler<Handler>(object);
    if (target) Execute<Handler>(target, f);
    return target;
  }
};

}  // namespace engine
