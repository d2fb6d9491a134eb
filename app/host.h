// Where the client runs: headless (the main loop alone) or in a desktop window (sdl_window.h).
// The script mode and the gallery pump through a host, so a script walks the same way in both.
// Main thread only.
#pragma once

#include <functional>
#include <memory>

#include "platform/base/notification_center.h"

namespace client {

class Host {
 public:
  Host();
  virtual ~Host();

  Host(const Host&) = delete;
  Host& operator=(const Host&) = delete;

  // Pumps until `done` holds; false when `timeoutSeconds` of real time pass first or the
  // application terminates. `done` is looked at after work on the main loop, never on a period
  // (see RunLoop::runUntilEvent): what it depends on changes there. True as soon as one look
  // finds it holds, whatever a later look would say.
  virtual bool runUntil(const std::function<bool()>& done, double timeoutSeconds) = 0;
  // Whether a window shows the screen (animations then play out; headless they end at once).
  virtual bool hasWindow() const = 0;

  // Runs until the application terminates (the window closed, a signal, terminate()).
  void runUntilTerminated();
  bool isTerminated() const { return terminated_; }

 private:
  std::shared_ptr<base::NotificationObserver> terminateObserver_;
  bool terminated_ = false;
};

// The main loop alone; nothing is drawn but what the script and the gallery write.
class HeadlessHost : public Host {
 public:
  bool runUntil(const std::function<bool()>& done, double timeoutSeconds) override;
  bool hasWindow() const override { return false; }
};

}  // namespace client
