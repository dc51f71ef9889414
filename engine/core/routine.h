// Routines: C++20 coroutines hosted by a component, the engine's "routine with waits".
//   Routine Blink() { co_await WaitForSeconds(0.5f); ...; co_await NextFrame(); }
// A routine runs at once up to its first wait when started, then is resumed by the frame loop.
// Awaiting another Routine runs it as a sub-routine; its error propagates to the awaiting routine.
#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <limits>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

namespace detail {

enum class WaitKind { None, NextFrame, GameTime, RealTime, Predicate, Signal };

struct RoutineWait {
  WaitKind kind = WaitKind::None;
  double until = 0;       // GameTime / RealTime
  long long frame = 0;    // the frame in which the wait began
  std::function<bool()> ready;  // Predicate / Signal
};

// The running frame's clocks, read by the awaitables (defined with Time).
double GameNow();
double RealNow();
long long FrameNow();
double TimeScaleNow();

}  // namespace detail

class Routine {
 public:
  struct promise_type {
    detail::RoutineWait wait;
    std::coroutine_handle<promise_type> child;
    std::coroutine_handle<promise_type> parent;
    std::exception_ptr error;

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle handle) : handle_(handle) {}
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      Reset();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  ~Routine() { Reset(); }

  bool Valid() const { return static_cast<bool>(handle_); }
  bool Done() const { return !handle_ || handle_.done(); }
  // The error that ended the routine, if any.
  std::exception_ptr Error() const { return handle_ ? handle_.promise().error : nullptr; }

  // Runs the routine up to its first wait. Main thread. Returns true when it already finished.
  bool Begin();
  // Resumes the innermost waiting step when its wait is over and unwinds finished sub-routines.
  // Main thread, once per frame. Returns true when the routine finished.
  bool Step();
  // Real seconds until the routine needs a frame: 0 for the next frame, infinity when it waits for a
  // signal that arrives through the main-thread queue.
  double SecondsUntilDue() const;

  // Awaiting a Routine from another routine.
  bool await_ready() const noexcept { return Done(); }
  bool await_suspend(Handle parent);
  void await_resume() const {
    if (auto e = Error()) std::rethrow_exception(e);
  }

 private:
  void Reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

// Awaitables.
struct WaitForSeconds {
  double seconds;
  explicit WaitForSeconds(double s) : seconds(s) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const {
    h.promise().wait = {detail::WaitKind::GameTime, detail::GameNow() + seconds, detail::FrameNow(), {}};
  }
  void await_resume() const noexcept {}
};

struct WaitForSecondsRealtime {
  double seconds;
  explicit WaitForSecondsRealtime(double s) : seconds(s) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const {
    h.promise().wait = {detail::WaitKind::RealTime, detail::RealNow() + seconds, detail::FrameNow(), {}};
  }
  void await_resume() const noexcept {}
};

struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const {
    h.promise().wait = {detail::WaitKind::NextFrame, 0, detail::FrameNow(), {}};
  }
  void await_resume() const noexcept {}
};

// Polled every frame while waiting (at a low rate when the game is otherwise idle).
struct WaitUntil {
  std::function<bool()> predicate;
  explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
  bool await_ready() const { return predicate(); }
  void await_suspend(Routine::Handle h) const {
    h.promise().wait = {detail::WaitKind::Predicate, 0, detail::FrameNow(), predicate};
  }
  void await_resume() const noexcept {}
};

struct WaitWhile {
  std::function<bool()> predicate;
  explicit WaitWhile(std::function<bool()> p) : predicate(std::move(p)) {}
  bool await_ready() const { return !predicate(); }
  void await_suspend(Routine::Handle h) const {
    auto p = predicate;
    h.promise().wait = {detail::WaitKind::Predicate, 0, detail::FrameNow(), [p] { return !p(); }};
  }
  void await_resume() const noexcept {}
};

// The result of an asynchronous operation that completes on the main thread (HTTP, services).
// Awaiting it suspends the routine without polling; Complete() is called from a main-thread-queue
// action, which wakes the loop.
template <class T>
class AsyncOperation {
 public:
  AsyncOperation() : state_(std::make_shared<State>()) {}

  bool IsDone() const { return state_->done; }
  const T& Result() const { return state_->result; }
  // Main thread. Runs the continuations in the order they were added.
  void Complete(T result) {
    state_->result = std::move(result);
    state_->done = true;
    auto continuations = std::move(state_->continuations);
    for (auto& next : continuations) next(state_->result);
  }
  // Main thread. Runs next with the result when the operation completes (at once when it has).
  void Then(std::function<void(const T&)> next) const {
    if (state_->done) {
      next(state_->result);
    } else {
      state_->continuations.push_back(std::move(next));
    }
  }

  bool await_ready() const noexcept { return state_->done; }
  void await_suspend(Routine::Handle h) const {
    auto state = state_;
    h.promise().wait = {detail::WaitKind::Signal, 0, detail::FrameNow(), [state] { return state->done; }};
  }
  const T& await_resume() const { return state_->result; }

 private:
  struct State {
    bool done = false;
    T result{};
    std::vector<std::function<void(const T&)>> continuations;
  };
  std::shared_ptr<State> state_;
};

}  // namespace engine
