// A small least-recently-used map bounded by entry count and by a total cost (bytes), for the
// renderer's text, layout and shape caches. Single thread.
#pragma once

#include <cstddef>
#include <list>
#include <unordered_map>
#include <utility>

namespace engine {

template <class Key, class Value, class Hash = std::hash<Key>>
class LruCache {
 public:
  LruCache(std::size_t maxEntries, std::size_t maxCost) : maxEntries_(maxEntries), maxCost_(maxCost) {}

  // The cached value, now the most recently used, or nullptr.
  Value* Find(const Key& key) {
    auto it = index_.find(key);
    if (it == index_.end()) return nullptr;
    order_.splice(order_.begin(), order_, it->second);
    return &it->second->value;
  }

  // Stores a value (replacing one under the same key) and evicts the least recently used entries
  // over the bounds; the new entry itself is kept even when it alone exceeds the cost bound.
  Value& Put(const Key& key, Value value, std::size_t cost) {
    Erase(key);
    order_.push_front(Entry{key, std::move(value), cost});
    index_.emplace(key, order_.begin());
    cost_ += cost;
    Trim();
    return order_.front().value;
  }

  void Erase(const Key& key) {
    auto it = index_.find(key);
    if (it == index_.end()) return;
    cost_ -= it->second->cost;
    order_.erase(it->second);
    index_.erase(it);
  }

  void Clear() {
    index_.clear();
    order_.clear();
    cost_ = 0;
  }

  void SetMaxEntries(std::size_t n) {
    maxEntries_ = n;
    Trim();
  }
  std::size_t Size() const { return index_.size(); }
  std::size_t Cost() const { return cost_; }

 private:
  struct Entry {
    Key key;
    Value value;
    std::size_t cost;
  };

  void Trim() {
    while (order_.size() > 1 && (order_.size() > maxEntries_ || cost_ > maxCost_)) {
      cost_ -= order_.back().cost;
      index_.erase(order_.back().key);
      order_.pop_back();
    }
  }

  std::size_t maxEntries_;
  std::size_t maxCost_;
  std::size_t cost_ = 0;
  std::list<Entry> order_;
  std::unordered_map<Key, typename std::list<Entry>::iterator, Hash> index_;
};

}  // namespace engine
