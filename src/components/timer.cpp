// Delayed tasks as routines.
#include "components/timer.h"

// Delays a callback by starting a coroutine on the given component that waits and then calls it.
engine::Weak<engine::Component> Timer::behaviour;

void Timer::Schedule(engine::Component* _behaviour, float delay, Task task) {
  behaviour = _behaviour;
  _behaviour->StartCoroutine(DoTask(std::move(task), delay));
}

engine::Routine Timer::DoTask(Task task, float delay) {
  co_await engine::WaitForSeconds(delay);
  if (task) task();
}
