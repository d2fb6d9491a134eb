// Wakes the main loop when the window system has input for the client, so the windowed client
// sleeps in the main loop instead of polling: a thread of its own waits (poll) on the display
// connection's descriptor and, once it is readable, marks events ready and wakes the main loop;
// it looks again only after the main thread has taken the events (rearm()).
#pragma once

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

struct SDL_Window;

namespace client {

class DisplayWatcher {
 public:
  // Watches the connection behind `window`; isWatching() is false when the window system
  // gives no descriptor (then the caller looks for events on a short period instead).
  explicit DisplayWatcher(SDL_Window* window);
  ~DisplayWatcher();

  DisplayWatcher(const DisplayWatcher&) = delete;
  DisplayWatcher& operator=(const DisplayWatcher&) = delete;

  bool isWatching() const { return thread_.joinable(); }
  // True once the connection had input since the last rearm().
  bool eventsReady() const { return ready_.load(); }
  // Called after the main thread took every event: clears the mark and watches again.
  void rearm();

 private:
  void watch();

  int fd_ = -1;
  int stopFd_ = -1;
  std::atomic<bool> ready_{false};
  std::mutex mu_;
  std::condition_variable armed_;
  bool waiting_ = true;  // the watcher may poll
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace client
