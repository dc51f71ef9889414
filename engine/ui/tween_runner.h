// Advances the engine's tweens in the frame's after-update stage and keeps the loop awake while any
// runs (its wake source says 0 then, infinity otherwise). A Runtime service. Main thread.
#pragma once

#include <memory>
#include <random>
#include <vector>

#include "engine/ui/tween.h"

namespace engine {

class Runtime;

class TweenRunner {
 public:
  TweenRunner() = default;
  ~TweenRunner();
  TweenRunner(const TweenRunner&) = delete;
  TweenRunner& operator=(const TweenRunner&) = delete;

  static TweenRunner& Of(Runtime& runtime);
  static TweenRunner& Current();

  // Starts tracking a tween; it advances from the next after-update stage that follows its creation.
  Tween Add(std::shared_ptr<detail::TweenState> state);
  // Kills the tweens of a target; returns how many.
  int Kill(const void* target, bool complete = false);
  int KillAll(bool complete = false);
  bool IsTweening(const void* target) const;
  std::size_t ActiveCount() const;

  // One step of every tween (the after-update stage calls it).
  void Step();

  // The random source of shakes; seeded so that runs repeat.
  std::mt19937& random() { return random_; }

  // Completes or kills one tween (Tween::Kill).
  static void Finish(detail::TweenState& state, bool complete);

 private:
  void Hook(Runtime& runtime);
  static void Apply(detail::TweenState& state, double progressTime);

  Runtime* runtime_ = nullptr;
  int stage_ = 0;
  int wake_ = 0;
  std::vector<std::shared_ptr<detail::TweenState>> tweens_;
  std::mt19937 random_{20241222};
};

}  // namespace engine
