// The frame step, the idle deadline and the static clock facades.
#include "engine/core/runtime.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <limits>

#include "engine/core/debug.h"
#include "engine/core/exception.h"
#include "engine/core/guard.h"

namespace engine {
namespace {
// Drives one engine's frame and answers the static clocks from the engine current on the calling
// thread. Step advances time, then runs stages, queued actions and scene passes in a fixed order,
// and leaves freeing and scene loads to the end, when no pass is running. SecondsUntilDue merges
// pending work, routines and wake sources into the time until the next frame. The current engine
// is kept per thread, so on a thread without one the facades throw.
thread_local Runtime* g_current = nullptr;

}  // namespace

Runtime& Runtime::Require() {
  if (!g_current) throw InvalidOperationException("No engine is running on this thread");
  return *g_current;
}

Runtime::Runtime() : previous_(g_current), scene_(std::make_unique<Scene>(this)) {
  static std::atomic<long long> lastId{0};
  id_ = ++lastId;
  g_current = this;
}

Runtime::~Runtime() {
  // Teardown runs OnDisable and OnDestroy, which may still use the clocks, queue and services. The
  // graveyard is emptied afterwards because routines may be buried during teardown.
  scene_.reset();
  graveyard_.clear();
  if (g_current == this) g_current = previous_;
}

Runtime* Runtime::Current() { return g_current; }

void Runtime::Step(double realSeconds) {
  Runtime* outer = g_current;
  g_current = this;
  realSeconds = std::max(0.0, realSeconds);
  time_.Advance(realSeconds);
  if (clock_.IsManual()) clock_.Advance(realSeconds);

  RunStage(Stage::Input);
  queue_.Drain();
  scene_->RunStart();
  scene_->RunUpdate();
  scene_->RunRoutines();
  RunStage(Stage::AfterUpdate);
  scene_->RunLateUpdate();
  RunStage(Stage::AfterLateUpdate);
  if (redraw_) {
    // Cleared before drawing, so a redraw requested by a draw callback survives for the next
    // frame.
    redraw_ = false;
    // After a partial request alone this is false for the length of the draw stage; one
    // whole-frame request makes it true.
    drawingWhole_ = std::exchange(fullRedraw_, false);
    RunStage(Stage::Draw);
    drawingWhole_ = true;
    ++framesDrawn_;
  }
  scene_->FlushDestroyed();
  graveyard_.clear();
  if (pendingScene_ >= 0) {
    // Reset before loading, so a LoadScene call made by the builder or a load listener stays
    // pending for the next frame.
    int index = std::exchange(pendingScene_, -1);
    LoadSceneNow(index);
  }
  g_current = outer ? outer : this;
}

void Runtime::RunIdle() {
  Runtime* outer = g_current;
  g_current = this;
  RunStage(Stage::Idle);
  g_current = outer ? outer : this;
}

void Runtime::RunStage(Stage stage) {
  auto [begin, end] = stages_.equal_range(stage);
  std::vector<std::function<void()>> callbacks;
  // Copied first, so callbacks may add or remove stages without breaking the iteration. One
  // removed during the pass still runs this time.
  for (auto it = begin; it != end; ++it) callbacks.push_back(it->second.second);
  for (auto& cb : callbacks) Guard(cb);
}

int Runtime::AddStage(Stage stage, std::function<void()> callback) {
  int id = nextId_++;
  stages_.emplace(stage, std::make_pair(id, std::move(callback)));
  return id;
}

void Runtime::RemoveStage(int id) {
  for (auto it = stages_.begin(); it != stages_.end(); ++it) {
    if (it->second.first == id) {
      stages_.erase(it);
      return;
    }
  }
}

int Runtime::AddWakeSource(std::function<double()> secondsUntilDue) {
  int id = nextId_++;
  wakeSources_.emplace(id, std::move(secondsUntilDue));
  return id;
}

void Runtime::RemoveWakeSource(int id) { wakeSources_.erase(id); }

double Runtime::SecondsUntilDue() const {
  if (redraw_ || pendingScene_ >= 0 || !queue_.Empty()) return 0;
  double due = scene_->RoutinesDueIn();
  for (auto& entry : wakeSources_) {
    // A source that throws keeps infinity and so asks for no frame. With routines due in 2 seconds
    // and a source answering 0.5, the result is 0.5.
    double d = std::numeric_limits<double>::infinity();
    Guard([&] { d = entry.second(); });
    due = std::min(due, d);
  }
  return std::max(0.0, due);
}

void Runtime::Bury(Routine routine) {
  if (routine.Valid()) graveyard_.push_back(std::move(routine));
}

void Runtime::RegisterScene(int index, std::function<void(Scene&)> builder) {
  sceneBuilders_[index] = std::move(builder);
}

// Only the last request in a frame counts, and a negative index cancels a pending one.
void Runtime::LoadScene(int index) { pendingScene_ = index; }

void Runtime::LoadSceneNow(int index) {
  auto it = sceneBuilders_.find(index);
  if (it == sceneBuilders_.end()) {
    Debug::LogError("Scene " + std::to_string(index) + " is not registered");
    return;
  }
  scene_->Clear(true);
  graveyard_.clear();
  activeScene_ = index;
  // Copied so that registering this index again during the build does not destroy the function
  // being run.
  auto builder = it->second;
  Guard([&] { scene_->Build([&] { builder(*scene_); }); });
  RequestRedraw();
  Guard([&] { OnSceneLoaded.Invoke(index); });
}

void Runtime::SetApplicationPaused(bool paused) { scene_->BroadcastApplicationPause(paused); }

void Runtime::NotifyQuit() {
  if (quitNotified_) return;
  quitNotified_ = true;
  scene_->BroadcastApplicationQuit();
}

// Facades.
double Time::time() { return Runtime::Require().time().time; }
double Time::deltaTime() { return Runtime::Require().time().deltaTime; }
double Time::unscaledTime() { return Runtime::Require().time().unscaledTime; }
double Time::unscaledDeltaTime() { return Runtime::Require().time().unscaledDeltaTime; }
double Time::realtimeSinceStartup() { return Runtime::Require().time().unscaledTime; }
double Time::timeScale() { return Runtime::Require().time().timeScale; }
// Negative scales become 0, at which routines waiting on game time report an infinite wait.
void Time::SetTimeScale(double scale) { Runtime::Require().time().timeScale = std::max(0.0, scale); }
long long Time::frameCount() { return Runtime::Require().time().frameCount; }

namespace detail {
double GameNow() { return Time::time(); }
double RealNow() { return Time::unscaledTime(); }
long long FrameNow() { return Time::frameCount(); }
double TimeScaleNow() { return Time::timeScale(); }
}  // namespace detail

DateTime Clock::Now() {
  auto& source = Runtime::Require().clock();
  return DateTime::FromTicks(source.UtcTicks(), DateTimeKind::Utc).ToLocalTime(source.Zone());
}
DateTime Clock::UtcNow() { return DateTime::FromTicks(Runtime::Require().clock().UtcTicks(), DateTimeKind::Utc); }
DateTime Clock::Today() { return Now().Date(); }
const TimeZone& Clock::Zone() { return Runtime::Require().clock().Zone(); }

}  // namespace engine
