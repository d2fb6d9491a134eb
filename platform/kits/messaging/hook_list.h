// Blocks registered under a key with a priority, as the messaging kit's services keep their
// listeners (connection status, new messages, tribe events, pushes). Registering a key again
// replaces its block, so a caller that registers on every sign-in never doubles up. Blocks run
// highest priority first, then in registration order. Not thread-safe (the kit is main-only).
#pragma once

#include <algorithm>
#include <string>
#include <vector>

namespace kits::messaging {

template <class Block>
class HookList {
 public:
  void add(const std::string& key, int priority, Block block) {
    remove(key);
    auto at = std::find_if(hooks_.begin(), hooks_.end(),
                           [priority](const Hook& h) { return h.priority < priority; });
    hooks_.insert(at, Hook{key, priority, std::move(block)});
  }
  void remove(const std::string& key) {
    std::erase_if(hooks_, [&key](const Hook& h) { return h.key == key; });
  }
  bool contains(const std::string& key) const {
    return std::any_of(hooks_.begin(), hooks_.end(),
                       [&key](const Hook& h) { return h.key == key; });
  }
  size_t size() const { return hooks_.size(); }
  // A copy, so a block may add or remove hooks while the caller runs them.
  std::vector<Block> blocks() const {
    std::vector<Block> out;
    for (const auto& h : hooks_) out.push_back(h.block);
    return out;
  }

 private:
  struct Hook {
    std::string key;
    int priority;
    Block block;
  };
  std::vector<Hook> hooks_;
};

}  // namespace kits::messaging
