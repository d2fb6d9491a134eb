// What the applicant and evaluation screens' tests share: the in-process devserver with its
// messaging relay (the launcher 10001 and the applicants as accounts), the chat facade started
// and signed in as the launcher, a window with a navigation stack, and the manual clock.
#pragma once

#include <gtest/gtest.h>

#include "tests/support/screen_fixture.h"
#include "tvl_ios/screen/TVLBaseNavigationController.h"
#include "tvl_ios/screen/TVLBaseViewController.h"

namespace applicantstest {

inline constexpr char kLauncherID[] = "10001";
inline constexpr char kLauncherName[] = "林晓雨";

class ScreenTest : public tvltest::ScreenTest<TVLBaseViewController, TVLBaseNavigationController> {
 protected:
  void SetUp() override;
  void TearDown() override;
};

}  // namespace applicantstest
