// A list of process-wide hooks the application installs once (for example "after any
// controller appeared"), called in the order they were added. Each add() returns an id for
// remove(). Hooks outlive relaunches, as hooks installed when the process loads would.
// Main thread only.
#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace ui::detail {

template <class... Args>
class InstalledHooks {
 public:
  using Hook = std::function<void(Args...)>;

  int add(Hook hook) {
    hooks_.emplace_back(++lastId_, std::move(hook));
    return lastId_;
  }
  void remove(int id) {
    std::erase_if(hooks_, [id](const auto& entry) { return entry.first == id; });
  }
  // A hook added or removed by a hook takes effect from the next call.
  void run(Args... args) const {
    auto copy = hooks_;
    for (const auto& entry : copy) {
      if (entry.second) entry.second(args...);
    }
  }

 private:
  std::vector<std::pair<int, Hook>> hooks_;
  int lastId_ = 0;
};

}  // namespace ui::detail
