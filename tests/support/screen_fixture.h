// The shared screen fixture: the served test's devserver and manual clock, and a key window
// showing a navigation stack over a plain home screen, which the screens under test are pushed
// on (or presented over). Fixtures of a subsystem derive from it and add their own readers.
//
//   class MyScreenTest : public tvltest::ScreenTest<TVLBaseViewController,
//                                                   TVLBaseNavigationController> { ... };
//
// The default SetUp does it all in that order; a fixture that must do something between the
// steps (a signed-in user, messaging), or needs no server, calls startServer(), installs the
// clock and showHome() itself.
#pragma once

#include <memory>
#include <string>

#include "platform/base/clock.h"
#include "platform/base/run_loop.h"
#include "platform/ui/app/window.h"
#include "platform/ui/controllers/navigation_controller.h"
#include "platform/ui/controllers/view_controller.h"
#include "tests/support/picture.h"
#include "tests/support/served_fixture.h"

namespace tvltest {

template <class Home = ui::ViewController, class Navigation = ui::NavigationController>
class ScreenTest : public ServedTest {
 protected:
  void SetUp() override {
    startServer();
    clock = base::testing::installManualClock();
    showHome();
  }
  void TearDown() override {
    window.reset();
    base::RunLoop::main().runPending();
    if (server) server->stop();
  }

  // A key window showing `navigation` over `home`.
  void showHome() {
    home = std::make_shared<Home>();
    navigation = std::make_shared<Navigation>(home);
    window = std::make_shared<ui::Window>();
    window->setRootViewController(navigation);
    window->makeKeyAndVisible();
  }

  // Pushes `screen` (animated, as a tap would) and lets the push end.
  template <class Screen>
  std::shared_ptr<Screen> push(std::shared_ptr<Screen> screen) {
    navigation->pushViewController(screen, true);
    settle();
    return screen;
  }
  template <class Screen>
  std::shared_ptr<Screen> top() const {
    return std::dynamic_pointer_cast<Screen>(navigation->topViewController());
  }

  // Writes the window as <artifacts>/NAME.png.
  void picture(const std::string& name) { ASSERT_TRUE(writePicture(*window, name)); }

  std::shared_ptr<Home> home;
  std::shared_ptr<Navigation> navigation;
  std::shared_ptr<ui::Window> window;
};

}  // namespace tvltest
