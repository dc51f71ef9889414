// One running engine: the scene, the clocks, the main-thread queue and the frame step. Tests create
// several in one process, one after another; the static facades (Time, Clock, ...) read the current one.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/event.h"
#include "engine/core/main_thread_queue.h"
#include "engine/core/routine.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"

namespace engine {

class Runtime {
 public:
  // Stages other engine parts hook into the frame, in frame order. Idle is outside the frame: the main
  // loop runs it after each frame's picture is out, for work that readies later frames.
  enum class Stage { Input, AfterUpdate, AfterLateUpdate, Draw, Idle };

  Runtime();
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  // The engine the static facades use: the most recently created one still alive.
  static Runtime* Current();
  // Current(), or an InvalidOperationException when no engine runs on this thread.
  static Runtime& Require();
  // Unique in the process: tells two engines apart even when one reuses the other's address.
  long long Id() const { return id_; }

  Scene& scene() { return *scene_; }
  TimeState& time() { return time_; }
  ClockSource& clock() { return clock_; }
  MainThreadQueue& queue() { return queue_; }

  // A per-engine service (preferences, resources, ...), created on first use and destroyed after the scene.
  template <class T>
  T& Service() {
    const std::type_info* type = &typeid(T);
    for (const auto& [known, service] : servicesByAddress_) {
      if (known == type) return *static_cast<T*>(service);
    }
    auto key = std::type_index(*type);
    auto it = services_.find(key);
    if (it == services_.end()) it = services_.emplace(key, std::make_shared<T>()).first;
    servicesByAddress_.emplace_back(type, it->second.get());
    return *static_cast<T*>(it->second.get());
  }

  // One frame of realSeconds: input stage, main-thread queue, Start, Update, routines, after-update
  // stage (tweens), LateUpdate, after-late-update stage (layout), draw stage when a redraw was asked,
  // deferred destroys, a pending scene load. Main thread.
  void Step(double realSeconds);

  // The idle stage, once after a frame (the main loop's). Main thread.
  void RunIdle();

  // Returns an id for RemoveStage. Each stage callback is guarded.
  int AddStage(Stage stage, std::function<void()> callback);
  void RemoveStage(int id);
  // A wake source says in how many real seconds it needs a frame (0: next frame; infinity: never).
  int AddWakeSource(std::function<double()> secondsUntilDue);
  void RemoveWakeSource(int id);
  // Real seconds until the next frame is needed: 0 when work is pending, infinity when idle.
  double SecondsUntilDue() const;

  // Asks for a whole frame to be drawn; the draw stage runs in the next frame. Main thread.
  void RequestRedraw() {
    redraw_ = true;
    fullRedraw_ = true;
  }
  // Asks for a frame that repaints only the regions its requester recorded (Display::Invalidate);
  // a whole-frame request in the same frame wins.
  void RequestPartialRedraw() { redraw_ = true; }
  bool RedrawRequested() const { return redraw_; }
  // During the draw stage: whether this frame must repaint everything.
  bool DrawingWholeFrame() const { return drawingWhole_; }
  // How many frames have run their draw stage (counted once it is done).
  std::uint64_t FramesDrawn() const { return framesDrawn_; }

  // Keeps a stopped routine's frame until the end of the frame, when no routine runs.
  void Bury(Routine routine);

  // Scenes by index; LoadScene replaces the scene's objects (except those kept on load) at the end
  // of the frame with the builder's.
  void RegisterScene(int index, std::function<void(Scene&)> builder);
  void LoadScene(int index);
  void LoadSceneNow(int index);
  int ActiveSceneIndex() const { return activeScene_; }
  // Raised with the index after a scene was built by a load; objects kept on load hear every one.
  Event<int> OnSceneLoaded;

  void SetApplicationPaused(bool paused);
  void Quit() { quitRequested_ = true; }
  bool QuitRequested() const { return quitRequested_; }
  // Broadcasts OnApplicationQuit once.
  void NotifyQuit();

 private:
  void RunStage(Stage stage);

  Runtime* previous_;
  long long id_;
  TimeState time_;
  ClockSource clock_;
  MainThreadQueue queue_;
  std::multimap<Stage, std::pair<int, std::function<void()>>> stages_;
  std::map<int, std::function<double()>> wakeSources_;
  int nextId_ = 1;
  std::vector<Routine> graveyard_;
  std::map<int, std::function<void(Scene&)>> sceneBuilders_;
  int activeScene_ = -1;
  int pendingScene_ = -1;
  bool redraw_ = true;
  bool fullRedraw_ = true;
  bool drawingWhole_ = true;
  std::uint64_t framesDrawn_ = 0;
  bool quitRequested_ = false;
  bool quitNotified_ = false;
  std::map<std::type_index, std::shared_ptr<void>> services_;
  // The services found so far by the address of their type's type_info: a type_index compares the
  // names, and some services are asked for thousands of times a frame (a start asks a quarter of a
  // million times). Never shrinks, as services_ does not.
  std::vector<std::pair<const std::type_info*, void*>> servicesByAddress_;
  // Last member: the scene goes first, while everything its objects use still exists.
  std::unique_ptr<Scene> scene_;
};

}  // namespace engine
