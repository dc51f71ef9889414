// Lifecycle passes, activation, deferred destruction and lookups of the scene.
#include "engine/core/scene.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "engine/core/guard.h"

namespace engine {

// Owns the object tree and takes components through their lives: Activate runs Awake and OnEnable,
// RunStart runs Start, the step passes run Update and LateUpdate, and destruction disables first
// and frees later. Step lists hold raw pointers taken from the registry, and each component
// remembers its slots, so removal just writes a null and gaps are closed after a pass. Handlers
// may add, disable or destroy objects, hence the index loops, weak handles and deferred deletion.
// Lifecycle handlers run through Guard, so one error does not end a pass.
Scene::Scene(Runtime* runtime) : runtime_(runtime) {}

Scene::~Scene() { Clear(false); }

GameObject* Scene::CreateObject(std::string name, GameObject* parent) {
  auto object = std::make_unique<GameObject>(std::move(name), this);
  GameObject* raw = object.get();
  raw->parent_ = parent;
  (parent ? parent->children_ : roots_).push_back(std::move(object));
  return raw;
}

GameObject* Scene::Find(std::string_view path) const {
  while (!path.empty() && path.front() == '/') path.remove_prefix(1);
  auto slash = path.find('/');
  std::string_view first = path.substr(0, slash);
  // For "/Canvas/Menu/Title" first is "Canvas" and rest is "Menu/Title"; without a slash rest is
  // empty.
  std::string_view rest = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  for (auto& root : roots_) {
    if (root->name() == first) {
      // Roots may share a name, so one that lacks the rest of the path does not end the search.
      if (auto* found = root->Find(rest)) return found;
    }
  }
  return nullptr;
}

namespace {
void Split(std::string_view path, std::vector<std::string_view>& parts) {
  while (!path.empty()) {
    auto slash = path.find('/');
    // Empty parts are dropped: "/Menu//Title/" gives "Menu" and "Title".
    if (auto part = path.substr(0, slash); !part.empty()) parts.push_back(part);
    if (slash == std::string_view::npos) break;
    path.remove_prefix(slash + 1);
  }
}

// Compares from the last part upwards, so "Menu/Title" matches an object at "Canvas/Menu/Title".
// Running out of parents before parts is a mismatch.
bool EndsWith(const GameObject* object, const std::vector<std::string_view>& parts) {
  for (std::size_t i = parts.size(); i-- > 0;) {
    if (!object || object->name() != parts[i]) return false;
    object = object->parent();
  }
  return true;
}

void Collect(GameObject* object, const std::vector<std::string_view>& parts, std::vector<GameObject*>& out) {
  if (EndsWith(object, parts)) out.push_back(object);
  for (std::size_t i = 0; i < object->ChildCount(); ++i) Collect(object->Child(i), parts, out);
}
}  // namespace

GameObject* Scene::FindByPathSuffix(std::string_view suffix, std::string* error) const {
  std::vector<std::string_view> parts;
  Split(suffix, parts);
  std::vector<GameObject*> found;
  // With no parts EndsWith would accept every object, so an empty suffix counts as not found.
  if (!parts.empty()) {
    for (auto& root : roots_) Collect(root.get(), parts, found);
  }
  if (found.size() == 1) return found.front();
  if (error) {
    // Appended piece by piece: gcc 12 misreads string concatenation here (-Wstringop-overflow).
    error->clear();
    if (found.empty()) {
      error->append("no object at '").append(suffix).append("'");
    } else {
      error->append("'").append(suffix).append("' is ambiguous: ").append(found[0]->Path());
      error->append(", ").append(found[1]->Path()).append(found.size() > 2 ? ", ..." : "");
    }
  }
  return nullptr;
}

void Scene::Register(Component* component) {
  component->registryIndex_ = registry_.size();
  registry_.push_back(component);
  // The step lists are not extended here; the next RunStep rebuilds them from the registry, in
  // registration order.
  updaters_.stale = lateUpdaters_.stale = true;
}

void Scene::Unregister(Component* component) {
  if (component->registryIndex_ < registry_.size() && registry_[component->registryIndex_] == component) {
    // A null instead of an erase keeps the other indices and any running pass valid.
    // FlushDestroyed closes the gap.
    registry_[component->registryIndex_] = nullptr;
    registryHasHoles_ = true;
  }
  Blank(updaters_, component, &Component::updateSlot_);
  Blank(lateUpdaters_, component, &Component::lateUpdateSlot_);
  Blank(routineHosts_, component, &Component::routineSlot_);
}

void Scene::Blank(StepList& list, Component* component, std::size_t Component::*slot) {
  std::size_t at = component->*slot;
  // The slot may be out of date, so it is trusted only when it still holds this very component.
  if (at < list.items.size() && list.items[at] == component) list.items[at] = nullptr;
}

void Scene::RunStep(StepList& list, bool Component::*has, std::size_t Component::*slot, void (Component::*step)()) {
  if (list.stale) {
    list.items.clear();
    // Only what is enabled: the screens not shown hold most components, and each would be visited in
    // every frame until it first ran its step.
    for (Component* c : registry_) {
      if (!c || !(c->*has) || !c->onEnableCalled_) continue;
      c->*slot = list.items.size();
      list.items.push_back(c);
    }
    list.stale = false;
  }
  // Components added during the pass wait for the next frame: the list is rebuilt then.
  const std::size_t count = list.items.size();
  bool dropped = false;
  for (std::size_t i = 0; i < count; ++i) {
    Component* c = list.items[i];
    // Blank leaves nulls here when a component goes away during the pass; they are removed once
    // the loop is over.
    if (!c || !(c->*has)) {
      dropped = true;
      continue;
    }
    // OnEnable ran and OnDisable has not since: active and enabled, without a walk up the parents.
    if (c->started_ && c->awoken_ && c->onEnableCalled_ && !c->destroying_) Guard([&] { (c->*step)(); });
  }
  if (!dropped) return;
  std::erase_if(list.items, [&](Component* c) { return !c || !(c->*has); });
  // Slots must follow the moved entries: in [A, null, C], C goes from slot 2 to 1. With the old
  // number, Blank would miss C and leave a dangling pointer in the list.
  for (std::size_t i = 0; i < list.items.size(); ++i) list.items[i]->*slot = i;
}

void Scene::Activate(Component* component) {
  // During a build, waking is put off so that Awake finds the whole tree in place.
  if (buildDepth_ > 0) {
    pendingAwake_.emplace_back(component);
    return;
  }
  Weak<Component> alive(component);
  // A component already marked for destruction (a later duplicate removed by a sibling's Awake)
  // never wakes, so it cannot claim anything on the way out.
  if (!component->gameObject_->activeInHierarchy() || component->awoken_ || component->destroying_) return;
  // Set before the call, so an Awake that causes another activation is not entered twice.
  component->awoken_ = true;
  Guard([&] { component->Awake(); });
  // Awake may have deleted or disabled the component or deactivated its object, so each is tested
  // again.
  if (alive && component->enabled_ && component->gameObject_->activeInHierarchy()) CallEnable(component);
}

void Scene::CallEnable(Component* component) {
  if (component->onEnableCalled_ || component->destroying_) return;
  // This flag pairs OnEnable with OnDisable: neither runs twice in a row, even when a handler
  // switches the state again.
  component->onEnableCalled_ = true;
  if (!component->started_) startsPending_ = true;
  // The list may have been rebuilt while the component was off and then lacks it, so it is rebuilt
  // on every enable.
  if (component->updates_) updaters_.stale = true;
  if (component->lateUpdates_) lateUpdaters_.stale = true;
  Guard([&] { component->OnEnable(); });
}

void Scene::CallDisable(Component* component) {
  if (!component->onEnableCalled_) return;
  component->onEnableCalled_ = false;
  Guard([&] { component->OnDisable(); });
}

void Scene::PropagateActive(GameObject* object, bool nowActive) {
  Weak<GameObject> alive(object);
  // Handlers may add components or delete the object, so the size and the weak handle are read
  // anew on each turn.
  for (std::size_t i = 0; i < object->components_.size() && alive; ++i) {
    Component* c = object->components_[i].get();
    if (nowActive) {
      if (!c->awoken_) {
        // In a build, components not yet awake are left to the outermost Build, which activates
        // the queued ones.
        if (buildDepth_ == 0) Activate(c);
      } else if (c->enabled_) {
        CallEnable(c);
      }
    } else {
      CallDisable(c);
      c->StopAllCoroutines();
    }
  }
  if (!alive) return;
  // Weak handles taken up front, since handlers may reorder or delete children while the loop
  // runs.
  std::vector<Weak<GameObject>> children;
  children.reserve(object->children_.size());
  for (auto& child : object->children_) children.emplace_back(child.get());
  for (auto& child : children) {
    // A handler may have changed the tree: only children still here and active themselves change state.
    if (child && child->active_ && child->parent_ == object && object->activeInHierarchy() == nowActive) {
      PropagateActive(child.Get(), nowActive);
    }
  }
}

void Scene::Build(const std::function<void()>& build) {
  ++buildDepth_;
  try {
    build();
  } catch (...) {
    // Without this the depth would stay above zero and later activations would be queued without
    // ever running.
    --buildDepth_;
    throw;
  }
  // A nested build leaves the waking to the outermost one.
  if (--buildDepth_ > 0) return;
  // Taken out first, because an Awake may call Instantiate, whose own Build fills and empties the
  // queue again.
  auto pending = std::move(pendingAwake_);
  pendingAwake_.clear();
  for (auto& c : pending) {
    if (c) Activate(c.Get());
  }
}

GameObject* Scene::Instantiate(const Template& prefab, GameObject* parent) {
  GameObject* root = nullptr;
  // Outside another build, the new components have had Awake and OnEnable when this returns. An
  // empty template gives null.
  if (prefab) Build([&] { root = prefab(*this, parent); });
  return root;
}

template <class F>
void Scene::ForEachLive(F&& f) {
  ForEachLive([](const Component*) { return true; }, std::forward<F>(f));
}

template <class Wanted, class F>
void Scene::ForEachLive(Wanted&& wanted, F&& f) {
  std::size_t count = registry_.size();  // components added during the pass wait for the next frame
  for (std::size_t i = 0; i < count; ++i) {
    // Read by index because handlers may grow the registry and move its storage; components
    // unregistered during the pass read as null.
    Component* c = registry_[i];
    // The cheap test first: walking up to see whether the object is active costs more.
    if (c && wanted(c) && c->awoken_ && c->IsActiveAndEnabled()) f(c);
  }
}

void Scene::RunStart() {
  // A component becomes due to start only when it is enabled in an active object: without any since
  // the last pass there is nothing to look for.
  if (!std::exchange(startsPending_, false)) return;
  ForEachLive([](const Component* c) { return !c->started_; },
              [](Component* c) {
                // Set before the call, so a Start that throws is not repeated.
                c->started_ = true;
                Guard([&] { c->Start(); });
              });
}

void Scene::RunUpdate() { RunStep(updaters_, &Component::updates_, &Component::updateSlot_, &Component::Update); }

void Scene::RunLateUpdate() {
  RunStep(lateUpdaters_, &Component::lateUpdates_, &Component::lateUpdateSlot_, &Component::LateUpdate);
}

void Scene::ListRoutineHost(Component* component) {
  component->listedForRoutines_ = true;
  component->routineSlot_ = routineHosts_.items.size();
  routineHosts_.items.push_back(component);
}

void Scene::RunRoutines() {
  // Hosts listed during the pass wait for the next frame.
  const std::size_t count = routineHosts_.items.size();
  bool dropped = false;
  for (std::size_t i = 0; i < count; ++i) {
    Component* c = routineHosts_.items[i];
    // A host in an inactive object is skipped but stays listed as long as it has routines.
    if (c && !c->routines_.empty() && !c->destroying_ && c->gameObject_->activeInHierarchy()) c->StepRoutines();
    if (!c || c->routines_.empty()) dropped = true;
  }
  if (!dropped) return;
  std::erase_if(routineHosts_.items, [](Component* c) {
    if (c && !c->routines_.empty()) return false;
    // Lets the component be listed again when it next gets a routine.
    if (c) c->listedForRoutines_ = false;
    return true;
  });
  for (std::size_t i = 0; i < routineHosts_.items.size(); ++i) routineHosts_.items[i]->routineSlot_ = i;
}

double Scene::RoutinesDueIn() const {
  double due = std::numeric_limits<double>::infinity();
  for (Component* c : routineHosts_.items) {
    if (c && !c->routines_.empty()) due = std::min(due, c->RoutinesDueIn());
  }
  return due;
}

void Scene::Destroy(GameObject* object) {
  if (!object || object->destroying_) return;
  std::function<void(GameObject*)> mark = [&](GameObject* o) {
    // Marking the whole subtree keeps Activate, CallEnable and the step passes away from it until
    // it is freed.
    o->destroying_ = true;
    for (auto& c : o->components_) c->destroying_ = true;
    for (auto& child : o->children_) mark(child.get());
  };
  // OnDisable runs now, as the object leaves play; OnDestroy at the end of the frame.
  std::function<void(GameObject*)> disable = [&](GameObject* o) {
    for (auto& c : o->components_) {
      CallDisable(c.get());
      c->StopAllCoroutines();
    }
    for (auto& child : o->children_) disable(child.get());
  };
  disable(object);
  mark(object);
  // Held weakly: an object freed earlier, for instance together with its parent, reads as null in
  // FlushDestroyed and is skipped.
  pendingDestroyObjects_.emplace_back(object);
}

void Scene::Destroy(Component* component) {
  if (!component || component->destroying_) return;
  CallDisable(component);
  component->StopAllCoroutines();
  component->destroying_ = true;
  pendingDestroyComponents_.emplace_back(component);
}

void Scene::TearDown(Component* c) {
  CallDisable(c);
  c->StopAllCoroutines();
  c->destroying_ = true;
  // A component that never woke gets no OnDestroy. Clearing the flag first keeps a nested teardown
  // from calling it twice.
  if (c->awoken_) {
    c->awoken_ = false;
    Guard([&] { c->OnDestroy(); });
  }
}

void Scene::TearDown(GameObject* object) {
  object->destroying_ = true;
  // An object's own components go before its children; the size is read on each turn because
  // OnDestroy may add to the list.
  for (std::size_t i = 0; i < object->components_.size(); ++i) TearDown(object->components_[i].get());
  for (std::size_t i = 0; i < object->children_.size(); ++i) TearDown(object->children_[i].get());
}

void Scene::DestroyImmediate(GameObject* object) {
  if (!object) return;
  // OnDestroy may itself delete this object, so it is detached only if it still exists.
  Weak<GameObject> alive(object);
  TearDown(object);
  if (alive) alive->DetachFromParent();  // the returned owner deletes the subtree here
}

void Scene::FlushDestroyed() {
  // OnDestroy may destroy more: loop until nothing is pending.
  while (!pendingDestroyObjects_.empty() || !pendingDestroyComponents_.empty()) {
    // Moved out so that handlers add to a fresh list, which the outer loop picks up on its next
    // turn.
    auto components = std::move(pendingDestroyComponents_);
    pendingDestroyComponents_.clear();
    for (auto& weak : components) {
      Component* c = weak.Get();
      if (!c) continue;
      TearDown(c);
      if (!weak) continue;
      GameObject* owner = c->gameObject_;
      auto it = std::find_if(owner->components_.begin(), owner->components_.end(),
                             [&](auto& p) { return p.get() == c; });
      if (it != owner->components_.end()) {
        // Must come before the erase, which deletes the component; otherwise the registry and step
        // lists would keep a dangling pointer.
        Unregister(c);
        owner->lookups_.clear();
        owner->components_.erase(it);
      }
    }
    auto objects = std::move(pendingDestroyObjects_);
    pendingDestroyObjects_.clear();
    for (auto& weak : objects) {
      if (weak) DestroyImmediate(weak.Get());
    }
  }
  if (registryHasHoles_) {
    std::erase(registry_, nullptr);
    // Renumbered to match the closed gaps, as Unregister finds a component by this index.
    for (std::size_t i = 0; i < registry_.size(); ++i) registry_[i]->registryIndex_ = i;
    registryHasHoles_ = false;
  }
}

void Scene::BroadcastApplicationPause(bool paused) {
  ForEachLive([paused](Component* c) { Guard([&] { c->OnApplicationPause(paused); }); });
}

void Scene::BroadcastApplicationQuit() {
  ForEachLive([](Component* c) { Guard([&] { c->OnApplicationQuit(); }); });
}

void Scene::Clear(bool keepPersistent) {
  std::vector<Weak<GameObject>> doomed;
  for (auto& root : roots_) {
    // Only the root's flag counts: a child marked to be kept goes with an unmarked root.
    if (!keepPersistent || !root->keepOnLoad_) doomed.emplace_back(root.get());
  }
  for (auto& weak : doomed) {
    // Tearing down one root may delete another, which then reads as null here.
    if (weak) DestroyImmediate(weak.Get());
  }
  pendingAwake_.clear();
}

}  // namespace engine
