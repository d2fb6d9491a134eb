// What the applicant and evaluation screens' tests share: the in-process devserver with its
// messaging relay (the launcher 10001 and the applicants as accounts), the chat facade started
// and signed in as the launcher, a window with a navigation stack, and the manual clock.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "devserver/dev_server.h"
#include "platform/base/clock.h"
#include "platform/ui/app/window.h"
#include "tests/support/settle.h"
#include "tvl_ios/shell/TVLBaseNavigationController.h"
#include "tvl_ios/shell/TVLBaseViewController.h"

namespace applicantstest {

inline constexpr char kLauncherID[] = "10001";
inline constexpr char kLauncherName[] = "林晓雨";

class ScreenTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Waits (real time) until `done` holds, then settles.
  void answered(const std::function<bool()>& done);
  void picture(const std::string& name);
  template <class Screen>
  std::shared_ptr<Screen> top() const {
    return std::dynamic_pointer_cast<Screen>(navigation->topViewController());
  }

  std::unique_ptr<devserver::DevServer> server;
  std::shared_ptr<base::ManualClock> clock;
  std::shared_ptr<TVLBaseViewController> home;
  std::shared_ptr<TVLBaseNavigationController> navigation;
  std::shared_ptr<ui::Window> window;
};

}  // namespace applicantstest
