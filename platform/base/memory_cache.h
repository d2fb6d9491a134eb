// An evicting in-memory cache of key -> shared value with a count limit, as the platform's
// memory cache: when an insertion goes past the limit, the entry used least recently is
// evicted. Like the platform's, it may drop entries at any time (removeAllObjects() is what a
// memory warning does), so callers treat a miss as "never saved". A limit of 0 means no limit.
//
// Thread-safe.
#pragma once

#include <cstddef>
#include <list>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <utility>

namespace base {

template <typename Key, typename T>
class MemoryCache {
 public:
  explicit MemoryCache(size_t countLimit = 0) : countLimit_(countLimit) {}

  MemoryCache(const MemoryCache&) = delete;
  MemoryCache& operator=(const MemoryCache&) = delete;

  // The entry under `key` (now the most recently used), or nullptr.
  std::shared_ptr<T> objectForKey(const Key& key) {
    std::lock_guard<std::mutex> lock(mu_);
    auto it = index_.find(key);
    if (it == index_.end()) return nullptr;
    order_.splice(order_.begin(), order_, it->second);
    return it->second->second;
  }

  void setObject(std::shared_ptr<T> object, const Key& key) {
    std::shared_ptr<T> evicted;  // released outside the lock
    std::lock_guard<std::mutex> lock(mu_);
    auto it = index_.find(key);
    if (it != index_.end()) {
      evicted = std::move(it->second->second);
      it->second->second = std::move(object);
      order_.splice(order_.begin(), order_, it->second);
      return;
    }
    order_.emplace_front(key, std::move(object));
    index_.emplace(key, order_.begin());
    if (countLimit_ != 0 && order_.size() > countLimit_) {
      evicted = std::move(order_.back().second);
      index_.erase(order_.back().first);
      order_.pop_back();
    }
  }

  void removeObjectForKey(const Key& key) {
    std::lock_guard<std::mutex> lock(mu_);
    auto it = index_.find(key);
    if (it == index_.end()) return;
    order_.erase(it->second);
    index_.erase(it);
  }

  void removeAllObjects() {
    std::lock_guard<std::mutex> lock(mu_);
    index_.clear();
    order_.clear();
  }

  size_t count() const {
    std::lock_guard<std::mutex> lock(mu_);
    return order_.size();
  }

  size_t countLimit() const { return countLimit_; }

 private:
  using Entry = std::pair<Key, std::shared_ptr<T>>;

  const size_t countLimit_;
  mutable std::mutex mu_;
  std::list<Entry> order_;  // most recently used first
  std::unordered_map<Key, typename std::list<Entry>::iterator> index_;
};

}  // namespace base
