// What every screen of the application's own shares, whatever controller it derives from (the
// base screen, or a messaging kit's controller the kit's factory makes): it is bound to the main
// thread, so the notification centre checks the thread before calling it; it names itself as
// its own class (selfAs); and it makes its API managers with itself as their delegate and
// parameter source (screenManager). A base of ui::ViewController subclasses only. Main thread
// only.
#pragma once

#include <memory>

#include "platform/base/main_thread.h"
#include "platform/ui/controllers/view_controller.h"
#include "tvl_ios/network/request/RTAPIBaseManager.h"

class TVLScreenMixin : public base::MainThreadBound {
 public:
  virtual ~TVLScreenMixin() = default;

  // This screen as its own class; null before the screen is held by a shared_ptr.
  template <class Screen>
  std::shared_ptr<Screen> selfAs() {
    return std::dynamic_pointer_cast<Screen>(controller().sharedController());
  }
  // The API manager in `slot`, made on first use with the screen as its delegate and its
  // parameter source (weakly, and each only where the screen is one). The manager goes with the
  // screen, which cancels what is still in flight.
  template <class Manager>
  const std::shared_ptr<Manager>& screenManager(std::shared_ptr<Manager>& slot) {
    if (!slot) {
      slot = Manager::create();
      adoptManager(*slot);
    }
    return slot;
  }

 private:
  ui::ViewController& controller();
  void adoptManager(RTAPIBaseManager& manager);
};
