#include "app/host.h"

#include "platform/base/run_loop.h"
#include "platform/ui/app/application.h"

namespace client {
namespace {

// Long enough to mean "until terminated" without overflowing the run loop's clock arithmetic.
constexpr double kForever = 1e8;

}  // namespace

Host::Host() {
  terminateObserver_ = base::NotificationCenter::defaultCenter().addObserverForName(
      ui::ApplicationWillTerminateNotification, nullptr,
      [this](const base::Notification&) { terminated_ = true; });
}

Host::~Host() {
  base::NotificationCenter::defaultCenter().removeObserver(terminateObserver_.get());
}

void Host::runUntilTerminated() {
  runUntil([this] { return terminated_; }, kForever);
}

bool HeadlessHost::runUntil(const std::function<bool()>& done, double timeoutSeconds) {
  // The answer the loop stopped on: asked again, `done` may say otherwise, since what it reads
  // can change on other threads too (a request a worker starts, say).
  bool met = false;
  base::RunLoop::main().runUntilEvent(
      [&] {
        met = done();
        return met || isTerminated();
      },
      timeoutSeconds);
  return met;
}

}  // namespace client
