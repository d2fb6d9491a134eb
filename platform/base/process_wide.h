// Process-wide objects: one instance for the whole process, made on first use and never
// destroyed, so nothing running during exit (another static's destructor, a worker thread)
// can reach a dead one.
//
// Tests relaunch the application inside one process; each object that keeps state in memory
// says how it returns to a fresh process's state, and the test support runs those resets.
//
//   Foo& Foo::shared() {
//     static Foo& foo = base::processWide(new Foo, [](Foo& f) { f.reset(); });
//     return foo;
//   }
//
// The function-local static makes creation thread-safe and registers the reset once.
#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <utility>

namespace base {

// Registers `reset` to run on every simulated relaunch. For objects that must still be
// destroyed at exit (they join a thread); everything else uses processWide().
void onRelaunch(std::function<void()> reset);

// Runs every registered reset, in registration order. Only the test support calls this.
void resetProcessWideObjects();

// Leaks `instance` and registers `reset(*instance)` for a simulated relaunch.
template <typename T, typename Reset>
T& processWide(T* instance, Reset reset) {
  onRelaunch([instance, reset = std::move(reset)] { reset(*instance); });
  return *instance;
}

// A process-wide object handed out by shared_ptr (it hands itself to callbacks and delegates):
// made on first call, dropped at a simulated relaunch and made afresh on the next call.
template <typename T>
std::shared_ptr<T> sharedProcessWide() {
  static std::mutex& mu = *new std::mutex;
  static std::shared_ptr<T>& slot = processWide(new std::shared_ptr<T>, [](std::shared_ptr<T>& s) {
    std::lock_guard<std::mutex> lock(mu);
    s.reset();
  });
  std::lock_guard<std::mutex> lock(mu);
  if (!slot) slot = std::make_shared<T>();
  return slot;
}

}  // namespace base
