#include "app/display_watcher.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

// Xlib's headers define macros (None, Bool, Status...) that clash with our names: this file
// includes nothing of ours but its own header.
#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>

#include "platform/base/run_loop.h"

namespace client {
namespace {

int connectionFd(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!window || !SDL_GetWindowWMInfo(window, &info)) return -1;
#if defined(SDL_VIDEO_DRIVER_X11)
  if (info.subsystem == SDL_SYSWM_X11) return ConnectionNumber(info.info.x11.display);
#endif
  return -1;
}

}  // namespace

DisplayWatcher::DisplayWatcher(SDL_Window* window) : fd_(connectionFd(window)) {
  if (fd_ < 0) return;
  stopFd_ = eventfd(0, EFD_CLOEXEC);
  if (stopFd_ < 0) return;
  thread_ = std::thread([this] { watch(); });
}

DisplayWatcher::~DisplayWatcher() {
  if (thread_.joinable()) {
    {
      std::lock_guard<std::mutex> lock(mu_);
      stopping_ = true;
    }
    armed_.notify_all();
    uint64_t one = 1;
    [[maybe_unused]] ssize_t written = write(stopFd_, &one, sizeof one);
    thread_.join();
  }
  if (stopFd_ >= 0) close(stopFd_);
}

void DisplayWatcher::rearm() {
  ready_.store(false);
  {
    std::lock_guard<std::mutex> lock(mu_);
    waiting_ = true;
  }
  armed_.notify_all();
}

void DisplayWatcher::watch() {
  while (true) {
    {
      std::unique_lock<std::mutex> lock(mu_);
      armed_.wait(lock, [this] { return waiting_ || stopping_; });
      if (stopping_) return;
    }
    pollfd fds[2] = {{fd_, POLLIN, 0}, {stopFd_, POLLIN, 0}};
    if (poll(fds, 2, -1) < 0) continue;  // interrupted: look again
    if (fds[1].revents) return;
    {
      // Until the main thread has taken the events, the descriptor stays readable.
      std::lock_guard<std::mutex> lock(mu_);
      waiting_ = false;
    }
    ready_.store(true);
    base::RunLoop::main().wake();
    // A display that went away is the main thread's to hear of, from SDL.
    if (fds[0].revents & (POLLERR | POLLHUP | POLLNVAL)) return;
  }
}

}  // namespace client
