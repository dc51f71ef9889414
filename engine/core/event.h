// Multicast event with the semantics of a C#-style delegate list: subscribers run in order, the same
// handler may be added twice (and then runs twice), one removal removes one matching subscription
// (the last one added), and a raise works on the list as it was when the raise began.
#pragma once

#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

template <class... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;
  // Identifies a lambda subscription for removal.
  using Token = std::size_t;

  Event() = default;
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;

  // Member handler, matched by object and method on removal.
  template <class T, class M>
  void Add(T* object, M method) {
    Subscription s;
    s.fn = [object, method](Args... args) { (object->*method)(args...); };
    s.object = object;
    s.method = MethodKey(method);
    Append(std::move(s));
  }
  template <class T, class M>
  bool Remove(T* object, M method) {
    auto key = MethodKey(method);
    return RemoveLast([&](const Subscription& s) { return s.object == object && s.method == key; });
  }

  // Free function handler, matched by address.
  void Add(void (*fn)(Args...)) {
    Subscription s;
    s.fn = fn;
    s.function = reinterpret_cast<void*>(fn);
    Append(std::move(s));
  }
  bool Remove(void (*fn)(Args...)) {
    void* key = reinterpret_cast<void*>(fn);
    return RemoveLast([&](const Subscription& s) { return s.function == key; });
  }

  // Any callable; returns the token that removes it.
  Token Add(Handler handler) {
    Subscription s;
    s.fn = std::move(handler);
    Token token = s.token = ++lastToken_;
    Append(std::move(s));
    return token;
  }
  bool Remove(Token token) {
    return RemoveLast([&](const Subscription& s) { return s.token == token; });
  }

  void RemoveAll() { subscribers_.reset(); }
  std::size_t Count() const { return subscribers_ ? subscribers_->size() : 0; }
  bool Empty() const { return Count() == 0; }

  // Runs every handler subscribed when the raise began. An error in a handler propagates to the
  // raiser and the remaining handlers do not run, as with a delegate invocation.
  void Invoke(Args... args) const {
    auto snapshot = subscribers_;
    if (!snapshot) return;
    for (const auto& s : *snapshot) s.fn(args...);
  }
  void operator()(Args... args) const { Invoke(args...); }

 private:
  using Key = std::array<unsigned char, 2 * sizeof(void*)>;
  struct Subscription {
    Handler fn;
    const void* object = nullptr;
    Key method{};
    void* function = nullptr;
    Token token = 0;
  };
  using List = std::vector<Subscription>;

  template <class M>
  static Key MethodKey(M method) {
    static_assert(sizeof(M) <= sizeof(Key), "member pointer too large");
    Key key{};
    std::memcpy(key.data(), &method, sizeof(M));
    return key;
  }

  void Append(Subscription s) {
    auto next = subscribers_ ? std::make_shared<List>(*subscribers_) : std::make_shared<List>();
    next->push_back(std::move(s));
    subscribers_ = std::move(next);
  }

  template <class Pred>
  bool RemoveLast(Pred matches) {
    if (!subscribers_) return false;
    for (std::size_t i = subscribers_->size(); i-- > 0;) {
      if (matches((*subscribers_)[i])) {
        auto next = std::make_shared<List>(*subscribers_);
        next->erase(next->begin() + static_cast<std::ptrdiff_t>(i));
        subscribers_ = next->empty() ? nullptr : std::move(next);
        return true;
      }
    }
    return false;
  }

  std::shared_ptr<const List> subscribers_;
  Token lastToken_ = 0;
};

}  // namespace engine
