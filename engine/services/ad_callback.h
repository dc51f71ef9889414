// A list of service callbacks that may be raised from the mediation's worker thread while the main
// thread adds or removes handlers: handlers are copied under a lock and run outside it.
#pragma once

#include <cstddef>
#include <functional>
#include <mutex>
#include <utility>
#include <vector>

namespace engine {

template <class... Args>
class AdCallback {
 public:
  using Handler = std::function<void(Args...)>;
  using Token = std::size_t;

  // Any thread. Returns the token that removes the handler.
  Token Add(Handler handler) {
    std::lock_guard lock(mutex_);
    handlers_.emplace_back(++lastToken_, std::move(handler));
    return lastToken_;
  }
  // Any thread. A handler removed while a raise runs on another thread may still run once.
  void Remove(Token token) {
    std::lock_guard lock(mutex_);
    std::erase_if(handlers_, [token](const auto& h) { return h.first == token; });
  }
  std::size_t Count() const {
    std::lock_guard lock(mutex_);
    return handlers_.size();
  }
  // Any thread: runs the handlers subscribed when the raise began, in order.
  void Invoke(Args... args) const {
    std::vector<std::pair<Token, Handler>> snapshot;
    {
      std::lock_guard lock(mutex_);
      snapshot = handlers_;
    }
    for (auto& h : snapshot) h.second(args...);
  }

 private:
  mutable std::mutex mutex_;
  std::vector<std::pair<Token, Handler>> handlers_;
  Token lastToken_ = 0;
};

}  // namespace engine
