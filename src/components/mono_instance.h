// The main-thread dispatcher component: runs routines queued from any thread at the next frame, and
// offers a per-frame event, an application-pause event and repeating timers.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"

namespace Game::Helpers {

class MonoInstance : public engine::Component {
 public:
  // A repeating timer ticked once per frame.
  class Timer {
   public:
    // duration: the game-clock time after which the timer ends (within 0.01 of zero: never).
    Timer(std::string id, float duration, float interval, std::function<void()> callback);
    const std::string& Id() const { return Id_; }
    void OnTick();
    bool IsDisposed() const;
    void Dispose() { _callback = nullptr; }

   private:
    std::string Id_;
    float _duration;
    float _interval;
    std::function<void()> _callback;
    double _periodTime = 0;
    double _ticker = 0;
  };

  // Any thread: the routine starts, hosted by this component, at the next frame.
  void RunOnMainThread(engine::Routine routine);
  // Runs enumerator and calls done with no error when it ends, or with the error a step raised.
  static engine::Routine RunThrowingIterator(engine::Routine enumerator,
                                             std::function<void(std::exception_ptr)> done);

  engine::Event<bool> OnAppPauseEvent;
  engine::Event<> OnUpdateEvent;
  std::vector<std::shared_ptr<Timer>> Timers;

  void Awake() override;
  void Update() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;
  void OnDestroy() override;

 private:
  bool _paused = false;
  // Recursive so that an action running under the lock may queue more work for the same frame.
  std::recursive_mutex _queueLock;
  std::deque<std::function<void()>> _executionQueue;
  bool _destroyed = false;
};

}  // namespace Game::Helpers
