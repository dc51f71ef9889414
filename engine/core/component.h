// A behaviour attached to a GameObject, with the lifecycle steps the engine calls and the routines it hosts.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace engine {

class GameObject;
class Scene;

// Identifies a started routine for StopCoroutine.
struct RoutineId {
  long long value = 0;
  explicit operator bool() const { return value != 0; }
};

class Component : public Object {
 public:
  Component() = default;
  ~Component() override;

  GameObject* gameObject() const { return gameObject_; }
  Scene* scene() const;
  const std::string& name() const;

  bool enabled() const { return enabled_; }
  // Main thread. Calls OnEnable / OnDisable when the object is active in the hierarchy.
  void SetEnabled(bool enabled);
  bool IsActiveAndEnabled() const;

  template <class T>
  T* GetComponent() const;

  // Starts a routine hosted by this component: it runs at once up to its first wait. Main thread.
  // The routine is dropped when the host's object is deactivated or the host is destroyed.
  RoutineId StartCoroutine(Routine routine);
  void StopCoroutine(RoutineId id);
  void StopAllCoroutines();
  std::size_t RoutineCount() const { return routines_.size(); }

  // Lifecycle steps, called by the engine on the main thread; an error thrown here is logged.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  // The base steps do nothing, and running one tells the scene that this kind of component has no
  // such step: it is not asked again (most components have neither).
  virtual void Update() { updates_ = false; }
  virtual void LateUpdate() { lateUpdates_ = false; }
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationQuit() {}

 private:
  friend class GameObject;
  friend class Scene;

  struct RoutineSlot {
    long long id;
    Routine routine;
  };

  // Steps every routine once; returns the real seconds until the soonest one is due.
  void StepRoutines();
  double RoutinesDueIn() const;

  GameObject* gameObject_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool onEnableCalled_ = false;  // OnEnable ran and OnDisable has not yet
  bool destroying_ = false;
  bool updates_ = true;
  bool lateUpdates_ = true;
  std::size_t registryIndex_ = 0;
  // Where it stands in the scene's lists of components with an Update and a LateUpdate.
  std::size_t updateSlot_ = 0;
  std::size_t lateUpdateSlot_ = 0;
  // In the scene's list of components with routines, and where.
  bool listedForRoutines_ = false;
  std::size_t routineSlot_ = 0;
  // Slots stay in place while a routine runs, even when it starts or stops others on this host.
  std::vector<std::unique_ptr<RoutineSlot>> routines_;
};

}  // namespace engine

#include "engine/core/game_object.h"

namespace engine {
template <class T>
T* Component::GetComponent() const {
  return gameObject_->GetComponent<T>();
}
}  // namespace engine
