// A named node of the scene tree: an active flag, a parent, ordered children and components.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/object.h"

namespace engine {

class Component;
class Scene;

class GameObject final : public Object {
 public:
  GameObject(std::string name, Scene* scene);
  ~GameObject() override;

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  Scene* scene() const { return scene_; }

  GameObject* parent() const { return parent_; }
  std::size_t ChildCount() const { return children_.size(); }
  GameObject* Child(std::size_t index) const { return children_[index].get(); }
  // Creates an active child at the end of the children.
  GameObject* CreateChild(std::string name);
  // Moves this object under another parent (nullptr: a scene root), at the end of its children.
  void SetParent(GameObject* parent);
  std::size_t SiblingIndex() const;
  void SetSiblingIndex(std::size_t index);
  void SetAsLastSibling();
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  bool IsChildOf(const GameObject* ancestor) const;

  bool activeSelf() const { return active_; }
  bool activeInHierarchy() const;
  // Main thread. Runs Awake / OnEnable / OnDisable down the tree as objects change their state in
  // the hierarchy; deactivating drops the routines hosted in that part of the tree.
  void SetActive(bool active);

  // Adds a component; when the object is active in the hierarchy its Awake and OnEnable run now
  // (or at the end of the scene build in progress).
  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = owned.get();
    Attach(std::move(owned));
    return raw;
  }
  template <class T>
  T* GetComponent() const {
    for (auto& entry : Lookup<T>()) {
      if (!IsDestroyingComponent(entry.first)) return As<T>(entry);
    }
    return nullptr;
  }
  // The components that are a T with the T they are, destroying ones included (callers check): found
  // once per type and kept until the components change, since a failed dynamic_cast is costly and the
  // frame asks the same questions again and again. Valid until the next lookup on this object: copy it
  // before calling into components.
  template <class T>
  const std::vector<std::pair<Component*, const void*>>& Lookup() const {
    for (auto& entry : lookups_) {
      if (entry.type == &typeid(T)) return entry.found;
    }
    std::vector<std::pair<Component*, const void*>> found;
    for (auto& c : components_) {
      if (auto* t = dynamic_cast<T*>(c.get())) found.emplace_back(c.get(), static_cast<const void*>(t));
    }
    lookups_.push_back({&typeid(T), std::move(found)});
    return lookups_.back().found;
  }
  // The T of an entry of Lookup<T>().
  template <class T>
  static T* As(const std::pair<Component*, const void*>& entry) {
    return static_cast<T*>(const_cast<void*>(entry.second));
  }
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (auto& child : children_) {
      if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    }
    return nullptr;
  }
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy()) return;
    for (auto& c : components_) {
      if (auto* t = dynamic_cast<T*>(c.get()); t && !IsDestroyingComponent(c.get())) out.push_back(t);
    }
    for (auto& child : children_) child->GetComponentsInChildren<T>(out, includeInactive);
  }
  template <class T>
  T* GetComponentInParent() const {
    for (const GameObject* o = this; o; o = o->parent_) {
      if (auto* t = o->GetComponent<T>()) return t;
    }
    return nullptr;
  }
  std::size_t ComponentCount() const { return components_.size(); }
  Component* ComponentAt(std::size_t index) const { return components_[index].get(); }

  // The child reached by a relative path of names ("Board/Box_4/40"), or nullptr.
  GameObject* Find(std::string_view relativePath) const;
  // The names from the root down to this object, joined by '/'.
  std::string Path() const;

  // Marked for destruction at the end of the frame.
  bool IsDestroying() const { return destroying_; }
  // Kept when another scene is loaded.
  void DontDestroyOnLoad() { keepOnLoad_ = true; }
  bool KeepsOnLoad() const { return keepOnLoad_; }

 private:
  friend class Scene;
  friend class Component;
  void Attach(std::unique_ptr<Component> component);
  static bool IsDestroyingComponent(const Component* c);
  std::unique_ptr<GameObject> DetachFromParent();

  std::string name_;
  Scene* scene_;
  GameObject* parent_ = nullptr;
  std::vector<std::unique_ptr<GameObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  struct TypeLookup {
    const std::type_info* type;
    std::vector<std::pair<Component*, const void*>> found;
  };
  mutable std::vector<TypeLookup> lookups_;
  bool active_ = true;
  bool destroying_ = false;
  bool keepOnLoad_ = false;
};

}  // namespace engine

#include "engine/core/component.h"

namespace engine {
// Inline: every lookup of a component asks it, and the painter looks one up for each object it visits.
inline bool GameObject::IsDestroyingComponent(const Component* c) { return c->destroying_; }
}  // namespace engine
