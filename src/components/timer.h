// One-shot delayed tasks hosted by a component: the task is dropped with its host.
#pragma once

#include <functional>

#include "engine/core/component.h"
#include "engine/core/object.h"

class Timer {
 public:
  using Task = std::function<void()>;

  // Runs task once, delay seconds of game time later, as a routine hosted by _behaviour.
  static void Schedule(engine::Component* _behaviour, float delay, Task task);
  static engine::Routine DoTask(Task task, float delay);

  // The host given to the last Schedule.
  static engine::Weak<engine::Component> behaviour;
};
