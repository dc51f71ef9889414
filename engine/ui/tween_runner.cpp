// Tween timing: delay, start values, easing, loops, completion and kills.
#include "engine/ui/tween_runner.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/guard.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"

namespace engine {

// Moves tweens forward once a frame and ends them. Of hooks a fresh runner into its runtime, whose
// after-update stage then calls Step; Step adds the frame's time to a live tween's clock, passes
// the time past the delay to Apply, and runs the completion callback. Kills go through Finish
// instead. Handles and the runner share one state object, so the setters write straight into what
// the next step reads. Dead tweens may linger in the list until it is pruned, so queries test
// Alive.
TweenRunner::~TweenRunner() {
  if (!runtime_) return;
  if (stage_) runtime_->RemoveStage(stage_);
  if (wake_) runtime_->RemoveWakeSource(wake_);
}

TweenRunner& TweenRunner::Of(Runtime& runtime) {
  auto& runner = runtime.Service<TweenRunner>();
  if (!runner.runtime_) runner.Hook(runtime);
  return runner;
}

TweenRunner& TweenRunner::Current() { return Of(Runtime::Require()); }

void TweenRunner::Hook(Runtime& runtime) {
  runtime_ = &runtime;
  stage_ = runtime.AddStage(Runtime::Stage::AfterUpdate, [this] { Step(); });
  wake_ = runtime.AddWakeSource([this] {
    bool any = std::any_of(tweens_.begin(), tweens_.end(), [](auto& t) { return t->Alive(); });
    return any ? 0.0 : std::numeric_limits<double>::infinity();
  });
}

Tween TweenRunner::Add(std::shared_ptr<detail::TweenState> state) {
  // Step skips a tween whose creation frame is the current one, so a tween made during an update
  // is not charged for time that passed before it existed.
  state->createdFrame = runtime_ ? runtime_->time().frameCount : 0;
  tweens_.push_back(state);
  return Tween(std::move(state));
}

// progressTime is seconds since the delay ended, counted over all loops. With duration 2, three
// Yoyo loops and 2.5 seconds, t is 1.25: loop 1, remainder 0.25, and as loop 1 is odd it runs
// backwards, giving 0.75 before easing.
void TweenRunner::Apply(detail::TweenState& s, double progressTime) {
  if (!s.started) {
    s.started = true;
    if (s.onStart) s.onStart();
  }
  double t = s.duration > 0 ? progressTime / s.duration : 1;
  bool done = false;
  if (s.loops == 1) {
    if (t >= 1) {
      t = 1;
      done = true;
    }
  } else {
    double loop = std::floor(t);
    if (s.loops > 0 && loop >= s.loops) {
      // Holding the last loop's index keeps its direction: two Yoyo loops end on loop 1 with t at
      // 1, flipped to 0, back at the start value.
      loop = s.loops - 1;
      t = 1;
      done = true;
    } else {
      t -= loop;
    }
    if (s.loopType == Tween::LoopType::Yoyo && static_cast<long long>(loop) % 2 == 1) t = 1 - t;
  }
  if (s.apply) s.apply(Evaluate(s.ease, static_cast<float>(std::clamp(t, 0.0, 1.0))));
  if (done) s.finished = true;
}

void TweenRunner::Finish(detail::TweenState& s, bool complete) {
  if (!s.Alive()) return;
  if (complete) {
    Guard([&] {
      double end = s.loops > 0 ? s.duration * s.loops : s.duration;
      Apply(s, end);
    });
    // Both flags are set before the callback, so a callback that kills or completes the same tween
    // finds it dead and cannot run itself again.
    s.finished = true;
    s.killed = true;
    if (s.onComplete) {
      auto callback = s.onComplete;
      Guard(callback);
    }
  }
  s.killed = true;
}

void TweenRunner::Step() {
  if (!runtime_ || tweens_.empty()) return;
  long long frame = runtime_->time().frameCount;
  double scaled = runtime_->time().deltaTime, unscaled = runtime_->time().unscaledDeltaTime;
  // Setters and callbacks may add or kill tweens, which changes tweens_; walking a copy keeps the
  // iteration valid, and tweens added meanwhile wait for a later step.
  auto tweens = tweens_;
  for (auto& state : tweens) {
    detail::TweenState& s = *state;
    if (!s.Alive() || s.createdFrame == frame) continue;
    s.clock += s.unscaled ? unscaled : scaled;
    if (s.clock < s.delay) continue;
    Guard([&] { Apply(s, s.clock - s.delay); });
    // A tween completed through Finish from inside its own apply has already run its callback;
    // killed tells that case apart.
    if (s.finished && !s.killed && s.onComplete) {
      auto callback = s.onComplete;
      Guard(callback);
    }
  }
  std::erase_if(tweens_, [](auto& t) { return !t->Alive(); });
}

int TweenRunner::Kill(const void* target, bool complete) {
  int n = 0;
  auto tweens = tweens_;
  for (auto& t : tweens) {
    if (t->Alive() && t->target == target) {
      Finish(*t, complete);
      ++n;
    }
  }
  std::erase_if(tweens_, [](auto& t) { return !t->Alive(); });
  return n;
}

int TweenRunner::KillAll(bool complete) {
  int n = 0;
  auto tweens = tweens_;
  for (auto& t : tweens) {
    if (t->Alive()) {
      Finish(*t, complete);
      ++n;
    }
  }
  tweens_.clear();
  return n;
}

bool TweenRunner::IsTweening(const void* target) const {
  return std::any_of(tweens_.begin(), tweens_.end(),
                     [&](auto& t) { return t->Alive() && t->target == target; });
}

std::size_t TweenRunner::ActiveCount() const {
  return static_cast<std::size_t>(
      std::count_if(tweens_.begin(), tweens_.end(), [](auto& t) { return t->Alive(); }));
}

// Handle methods.
Tween& Tween::SetEase(Ease ease) {
  if (state_) state_->ease = ease;
  return *this;
}

Tween& Tween::SetDelay(double seconds) {
  if (state_) state_->delay = std::max(0.0, seconds);
  return *this;
}

Tween& Tween::SetUpdate(bool unscaledTime) {
  if (state_) state_->unscaled = unscaledTime;
  return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
  if (state_) {
    // Zero must not reach Apply, where a count that is not positive repeats forever.
    state_->loops = loops == 0 ? 1 : loops;
    state_->loopType = type;
  }
  return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
  if (state_) state_->onComplete = std::move(callback);
  return *this;
}

Tween& Tween::SetTarget(const void* target) {
  // Only the key changes; the lifetime flag of an earlier Object target stays, so the tween still
  // ends with that object.
  if (state_) state_->target = target;
  return *this;
}

Tween& Tween::SetTarget(const Object* target) {
  if (state_) {
    state_->target = target;
    state_->targetAlive = target ? target->AliveFlag() : nullptr;
  }
  return *this;
}

void Tween::Kill(bool complete) {
  if (state_) TweenRunner::Finish(*state_, complete);
}

bool Tween::IsActive() const { return state_ && state_->Alive(); }
bool Tween::IsPlaying() const { return IsActive() && state_->started; }
double Tween::Duration() const { return state_ ? state_->duration : 0; }
double Tween::Elapsed() const {
  return state_ ? std::clamp(state_->clock - state_->delay, 0.0, std::max(0.0, state_->duration)) : 0;
}

}  // namespace engine
