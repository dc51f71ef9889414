// Base of everything that lives in a scene, and the weak handle that never dangles: an object that
// has been deleted reads as null through every Weak that pointed at it.
#pragma once

#include <memory>

namespace engine {

class Object {
 public:
  Object() : alive_(std::make_shared<bool>(true)) {}
  virtual ~Object() { *alive_ = false; }
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  const std::shared_ptr<bool>& AliveFlag() const { return alive_; }

 private:
  std::shared_ptr<bool> alive_;
};

// A weak reference to an Object-derived T. Main thread only.
template <class T>
class Weak {
 public:
  Weak() = default;
  Weak(T* object) : object_(object), alive_(object ? object->AliveFlag() : nullptr) {}  // NOLINT

  T* Get() const { return alive_ && *alive_ ? object_ : nullptr; }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(const T* other) const { return Get() == other; }
  void Reset() { *this = Weak(); }

 private:
  T* object_ = nullptr;
  std::shared_ptr<bool> alive_;
};

}  // namespace engine
