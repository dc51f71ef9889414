// The scene: the roots of the object tree, the registry of live components, the lifecycle passes of a
// frame, deferred destruction and scene loading.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/game_object.h"

namespace engine {

class Runtime;
class Scene;

// A template (prefab): a function that builds a subtree under parent and returns its root.
using Template = std::function<GameObject*(Scene& scene, GameObject* parent)>;

class Scene {
 public:
  explicit Scene(Runtime* runtime);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  Runtime* runtime() const { return runtime_; }

  // Creates an active object under parent (nullptr: a new root). Main thread.
  GameObject* CreateObject(std::string name, GameObject* parent = nullptr);
  std::size_t RootCount() const { return roots_.size(); }
  GameObject* Root(std::size_t index) const { return roots_[index].get(); }

  // The object at a full path from a root ("Canvas/Game/Board"), or nullptr.
  GameObject* Find(std::string_view path) const;
  // The one object whose full path ends with these whole path segments ("HomeTab/_newGameButton").
  // Returns nullptr and sets *error when there is none or more than one.
  GameObject* FindByPathSuffix(std::string_view suffix, std::string* error = nullptr) const;
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const {
    for (auto& root : roots_) {
      if (auto* t = root->GetComponentInChildren<T>(includeInactive)) return t;
    }
    return nullptr;
  }

  // Deferred to the end of the frame: OnDisable and OnDestroy run, then the object is deleted.
  void Destroy(GameObject* object);
  void Destroy(Component* component);
  // Destroys now; used between frames (scene load, shutdown) and by tests.
  void DestroyImmediate(GameObject* object);

  // Builds a subtree with lifecycle calls held back until build() returns, so that every reference
  // between the new objects is set before any Awake runs (how templates are instantiated).
  void Build(const std::function<void()>& build);
  bool IsBuilding() const { return buildDepth_ > 0; }
  // Builds a template's subtree the same way; returns its root (nullptr for an empty template).
  GameObject* Instantiate(const Template& prefab, GameObject* parent = nullptr);

  // Frame passes, called by the runtime.
  void RunStart();
  void RunUpdate();
  void RunRoutines();
  void RunLateUpdate();
  void FlushDestroyed();
  void BroadcastApplicationPause(bool paused);
  void BroadcastApplicationQuit();
  // Destroys every root not kept on load.
  void Clear(bool keepPersistent);

  // Real seconds until a hosted routine is due (infinity when none waits).
  double RoutinesDueIn() const;

 private:
  friend class GameObject;
  friend class Component;

  void Register(Component* component);
  void Unregister(Component* component);
  void Activate(Component* component);
  // Applies a change of activeInHierarchy to a subtree.
  void PropagateActive(GameObject* object, bool nowActive);
  void CallEnable(Component* component);
  void CallDisable(Component* component);
  void TearDown(GameObject* object);
  void TearDown(Component* component);
  // The components a frame step visits (most components have no Update, LateUpdate or routine, and a
  // frame would otherwise visit them all). The Update and LateUpdate lists hold the enabled ones and
  // are rebuilt from the registry, in its order, after it changed or one that may have the step was
  // enabled; one that leaves a list is blanked out at once (a pass may be going over it), one found to
  // lack the step drops out after the pass.
  struct StepList {
    std::vector<Component*> items;
    bool stale = true;
  };
  // Components get listed when they start a routine and leave the list once they have none.
  void ListRoutineHost(Component* component);
  void RunStep(StepList& list, bool Component::*has, std::size_t Component::*slot, void (Component::*step)());
  static void Blank(StepList& list, Component* component, std::size_t Component::*slot);
  template <class F>
  void ForEachLive(F&& f);
  // Only the components `wanted` accepts, tested before the rest.
  template <class Wanted, class F>
  void ForEachLive(Wanted&& wanted, F&& f);

  Runtime* runtime_;
  std::vector<std::unique_ptr<GameObject>> roots_;
  std::vector<Component*> registry_;
  // Weak: a component may be destroyed before the build that created it ends.
  std::vector<Weak<Component>> pendingAwake_;
  std::vector<Weak<GameObject>> pendingDestroyObjects_;
  std::vector<Weak<Component>> pendingDestroyComponents_;
  int buildDepth_ = 0;
  bool registryHasHoles_ = false;
  // A component was enabled since the last start pass: only then can one be waiting for its Start.
  bool startsPending_ = false;
  StepList updaters_;
  StepList lateUpdaters_;
  StepList routineHosts_;
};

}  // namespace engine
