// A handle to one running tween: chain its settings right after creating it (Tweens::Fade(...)
// .SetEase(...).OnComplete(...)). Copies share the tween; a default handle is empty. Main thread.
#pragma once

#include <functional>
#include <memory>

#include "engine/ui/ease.h"

namespace engine {

class Object;

namespace detail {
struct TweenState;
}

class Tween {
 public:
  enum class LoopType { Restart, Yoyo };

  Tween() = default;
  explicit Tween(std::shared_ptr<detail::TweenState> state) : state_(std::move(state)) {}

  // Defaults: ease OutQuad (shakes: Linear), no delay, scaled game time, one loop.
  Tween& SetEase(Ease ease);
  // Seconds before it starts; start values are read when it starts.
  Tween& SetDelay(double seconds);
  // true: unscaled time (runs while the game's time scale is 0).
  Tween& SetUpdate(bool unscaledTime);
  // loops < 0: forever.
  Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
  Tween& OnComplete(std::function<void()> callback);
  // Kill-by-target key; an Object target also ends the tween when it is destroyed.
  Tween& SetTarget(const void* target);
  Tween& SetTarget(const Object* target);

  // Stops it; with complete, jumps to the end and runs the completion callback first.
  void Kill(bool complete = false);
  void Complete() { Kill(true); }
  // Neither killed nor finished.
  bool IsActive() const;
  bool IsPlaying() const;
  double Duration() const;
  // Seconds since it started (after the delay), capped at the duration.
  double Elapsed() const;
  bool Valid() const { return static_cast<bool>(state_); }

 private:
  std::shared_ptr<detail::TweenState> state_;
};

namespace detail {

struct TweenState {
  const void* target = nullptr;
  std::shared_ptr<bool> targetAlive;  // set for Object targets
  double duration = 0;
  double delay = 0;
  double clock = 0;  // time since creation
  bool unscaled = false;
  Ease ease = Ease::OutQuad;
  int loops = 1;
  Tween::LoopType loopType = Tween::LoopType::Restart;
  long long createdFrame = -1;
  bool started = false;
  bool finished = false;
  bool killed = false;
  std::function<void()> onStart;     // reads the start values
  std::function<void(float)> apply;  // eased progress 0..1
  std::function<void()> onComplete;

  bool Alive() const { return !finished && !killed && (!targetAlive || *targetAlive); }
};

}  // namespace detail
}  // namespace engine
