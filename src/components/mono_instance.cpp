// Per-frame work of the dispatcher: events, timers, then the queue drained under its lock.
#include "components/mono_instance.h"

#include <algorithm>
#include <cmath>

#include "engine/core/debug.h"
#include "engine/core/time.h"

namespace Game::Helpers {

// Runs work on the engine's frame loop. Other threads only append to a locked queue; Update raises
// its event, ticks the timers and then starts the queued routines as coroutines of this component.
// OnDestroy empties all of these and closes the queue, so later requests are dropped.
MonoInstance::Timer::Timer(std::string id, float duration, float interval, std::function<void()> callback)
    : Id_(std::move(id)), _duration(duration), _interval(interval), _callback(std::move(callback)),
      _periodTime(engine::Time::time()) {}

void MonoInstance::Timer::OnTick() {
  _ticker += engine::Time::deltaTime();
  _periodTime = engine::Time::time();
  if (_ticker >= _interval) {
    // Subtracting keeps the overshoot: with an interval of 1.0 and a ticker of 1.2, 0.2 carries
    // over. One tick makes at most one call, however long the frame was.
    _ticker -= _interval;
    if (_callback) _callback();
  }
}

bool MonoInstance::Timer::IsDisposed() const {
  return !_callback || (std::fabs(_duration) > 0.01f && _periodTime > _duration);
}

void MonoInstance::RunOnMainThread(engine::Routine routine) {
  // std::function needs a copyable callable, so the routine is held through a shared pointer that
  // the lambda can copy.
  auto shared = std::make_shared<engine::Routine>(std::move(routine));
  std::lock_guard lock(_queueLock);
  if (_destroyed) return;
  _executionQueue.push_back([this, shared] { StartCoroutine(std::move(*shared)); });
}

engine::Routine MonoInstance::RunThrowingIterator(engine::Routine enumerator,
                                                  std::function<void(std::exception_ptr)> done) {
  std::exception_ptr error;
  try {
    co_await enumerator;
  } catch (...) {
    error = std::current_exception();
  }
  // Called outside the try block, so an exception from done itself is not reported back to it as
  // the enumerator's error.
  if (done) done(error);
}

void MonoInstance::Awake() { gameObject()->DontDestroyOnLoad(); }

void MonoInstance::Update() {
  OnUpdateEvent.Invoke();
  if (!Timers.empty()) {
    std::erase_if(Timers, [](const std::shared_ptr<Timer>& t) { return t->IsDisposed(); });
    auto timers = Timers;  // a callback may add timers
    for (auto& timer : timers) timer->OnTick();
  }
  std::lock_guard lock(_queueLock);
  while (!_executionQueue.empty()) {
    auto action = std::move(_executionQueue.front());
    // Removed before it runs, so work the action queues lands behind the remaining entries and the
    // loop still reaches it.
    _executionQueue.pop_front();
    action();
  }
}

void MonoInstance::OnApplicationPause(bool paused) {
  _paused = paused;
  OnAppPauseEvent.Invoke(paused);
  engine::Debug::Log(std::string("Application pause changed: ") + (paused ? "True" : "False"));
}

void MonoInstance::OnApplicationQuit() { engine::Debug::Log("On App Quit"); }

void MonoInstance::OnDestroy() {
  Timers.clear();
  OnAppPauseEvent.RemoveAll();
  OnUpdateEvent.RemoveAll();
  std::lock_guard lock(_queueLock);
  _executionQueue.clear();
  _destroyed = true;
}

}  // namespace Game::Helpers
