// The one door from other threads: actions enqueued under a lock, run on the main thread once per frame.
#pragma once

#include <deque>
#include <functional>
#include <mutex>

namespace engine {

class MainThreadQueue {
 public:
  using Action = std::function<void()>;

  // Any thread. Wakes the main loop.
  void Enqueue(Action action);
  // Main thread, once per frame. Runs every queued action in order, including those queued by the
  // actions themselves; each is guarded.
  void Drain();
  // Drops everything not yet run. Any thread.
  void Clear();
  bool Empty() const;
  // Called (on the enqueuing thread) after each Enqueue; the main loop uses it to wake up.
  void SetWake(std::function<void()> wake);

 private:
  mutable std::mutex mutex_;
  std::deque<Action> actions_;
  std::function<void()> wake_;
};

}  // namespace engine
