// Scene tree operations.
#include "engine/core/game_object.h"

#include <algorithm>

#include "engine/core/exception.h"
#include "engine/core/scene.h"

namespace engine {

// Each object is owned by one pointer, held in its parent's children or, for a root, in the
// scene's root list; reparenting and reordering move that pointer. Whether an object is active in
// the hierarchy is worked out by walking up the parents, and the scene is told only when that
// result changes. Attaching a component registers it with the scene before activating it.
GameObject::GameObject(std::string name, Scene* scene) : name_(std::move(name)), scene_(scene) {}

GameObject::~GameObject() {
  // Children first, then components, each unregistered from the scene.
  children_.clear();
  // Unregistering comes while the components are still alive, since the scene is handed each
  // pointer.
  for (auto& c : components_) scene_->Unregister(c.get());
  lookups_.clear();
  components_.clear();
}

GameObject* GameObject::CreateChild(std::string name) { return scene_->CreateObject(std::move(name), this); }

bool GameObject::activeInHierarchy() const {
  for (const GameObject* o = this; o; o = o->parent_) {
    if (!o->active_) return false;
  }
  return true;
}

void GameObject::SetActive(bool active) {
  if (active_ == active) return;
  // Under an inactive ancestor the object is off in the hierarchy either way, so only the flag
  // changes.
  bool parentActive = !parent_ || parent_->activeInHierarchy();
  active_ = active;
  if (parentActive) scene_->PropagateActive(this, active);
}

bool GameObject::IsChildOf(const GameObject* ancestor) const {
  for (const GameObject* o = parent_; o; o = o->parent_) {
    if (o == ancestor) return true;
  }
  return false;
}

std::unique_ptr<GameObject> GameObject::DetachFromParent() {
  auto& list = parent_ ? parent_->children_ : scene_->roots_;
  auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == this; });
  // The caller must keep the returned pointer, as dropping it destroys this object. parent_ still
  // names the old parent until SetParent changes it.
  std::unique_ptr<GameObject> self = std::move(*it);
  list.erase(it);
  return self;
}

void GameObject::SetParent(GameObject* parent) {
  if (parent == parent_) {
    SetAsLastSibling();
    return;
  }
  // Such a move would make a cycle in which the objects own each other, cut off from the roots.
  if (parent == this || (parent && parent->IsChildOf(this))) {
    throw InvalidOperationException("Cannot parent '" + name_ + "' under its own descendant");
  }
  bool wasActive = activeInHierarchy();
  auto self = DetachFromParent();
  parent_ = parent;
  (parent ? parent->children_ : scene_->roots_).push_back(std::move(self));
  bool nowActive = activeInHierarchy();
  // Moving an active object from an active parent to an inactive one passes false down its
  // subtree.
  if (wasActive != nowActive && active_) scene_->PropagateActive(this, nowActive);
}

std::size_t GameObject::SiblingIndex() const {
  auto& list = parent_ ? parent_->children_ : scene_->roots_;
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (list[i].get() == this) return i;
  }
  return 0;
}

void GameObject::SetSiblingIndex(std::size_t index) {
  auto& list = parent_ ? parent_->children_ : scene_->roots_;
  std::size_t from = SiblingIndex();
  // The index is the final position: moving A to 2 in A, B, C, D gives B, C, A, D.
  index = std::min(index, list.size() - 1);
  if (from == index) return;
  auto self = std::move(list[from]);
  list.erase(list.begin() + static_cast<std::ptrdiff_t>(from));
  list.insert(list.begin() + static_cast<std::ptrdiff_t>(index), std::move(self));
}

void GameObject::SetAsLastSibling() {
  auto& list = parent_ ? parent_->children_ : scene_->roots_;
  SetSiblingIndex(list.size() - 1);
}

void GameObject::Attach(std::unique_ptr<Component> component) {
  Component* raw = component.get();
  raw->gameObject_ = this;
  components_.push_back(std::move(component));
  // Cached lookups also remember types that were not found, so they must go before Activate can
  // run code that asks for the new component.
  lookups_.clear();
  scene_->Register(raw);
  scene_->Activate(raw);
}

GameObject* GameObject::Find(std::string_view relativePath) const {
  const GameObject* current = this;
  while (!relativePath.empty()) {
    auto slash = relativePath.find('/');
    std::string_view part = relativePath.substr(0, slash);
    relativePath = slash == std::string_view::npos ? std::string_view() : relativePath.substr(slash + 1);
    // Extra slashes are ignored, so "/a//b/" works like "a/b"; an empty path returns this object.
    if (part.empty()) continue;
    const GameObject* next = nullptr;
    for (auto& child : current->children_) {
      // The first child of that name wins, with no return to a later namesake if the rest of the
      // path fails.
      if (child->name_ == part) {
        next = child.get();
        break;
      }
    }
    if (!next) return nullptr;
    current = next;
  }
  return const_cast<GameObject*>(current);
}

std::string GameObject::Path() const {
  std::string path = name_;
  for (const GameObject* o = parent_; o; o = o->parent_) path = o->name_ + "/" + path;
  return path;
}

}  // namespace engine
