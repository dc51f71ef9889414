// Queue of actions for the main thread.
#include "engine/core/main_thread_queue.h"

#include "engine/core/guard.h"

namespace engine {

// Any thread adds actions under the mutex and Drain takes them out one at a time. The lock is
// released before an action or the wake callback runs, so either may call back into the queue
// without deadlock.
void MainThreadQueue::Enqueue(Action action) {
  std::function<void()> wake;
  {
    std::lock_guard lock(mutex_);
    actions_.push_back(std::move(action));
    wake = wake_;
  }
  if (wake) wake();
}

void MainThreadQueue::Drain() {
  for (;;) {
    Action next;
    {
      std::lock_guard lock(mutex_);
      if (actions_.empty()) return;
      // Taken off the queue before it runs, so an action that fails is not run again.
      next = std::move(actions_.front());
      actions_.pop_front();
    }
    Guard(next);
  }
}

void MainThreadQueue::Clear() {
  std::lock_guard lock(mutex_);
  actions_.clear();
}

bool MainThreadQueue::Empty() const {
  std::lock_guard lock(mutex_);
  return actions_.empty();
}

void MainThreadQueue::SetWake(std::function<void()> wake) {
  std::lock_guard lock(mutex_);
  wake_ = std::move(wake);
}

}  // namespace engine
