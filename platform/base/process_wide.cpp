/*
 * Keeps a leaked, mutex-guarded list of relaunch resets; onRelaunch appends to it, and
 * resetProcessWideObjects runs the resets in order.
 */
#include "platform/base/process_wide.h"

#include <mutex>
#include <vector>

namespace base {
namespace {

struct Resets {
  std::mutex mu;
  std::vector<std::function<void()>> list;
};

Resets& resets() {
  static auto* r = new Resets;
  return *r;
}

}  // namespace

void onRelaunch(std::function<void()> reset) {
  std::lock_guard<std::mutex> lock(resets().mu);
  resets().list.push_back(std::move(reset));
}

void resetProcessWideObjects() {
  std::vector<std::function<void()>> copy;
  {
    std::lock_guard<std::mutex> lock(resets().mu);
    // The copy runs outside the lock, so a reset may register another without deadlock; that new
    // reset waits for the next run.
    copy = resets().list;
  }
  for (auto& reset : copy) reset();
}

}  // namespace base
