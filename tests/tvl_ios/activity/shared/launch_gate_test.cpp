// The launch gate at each of its five sites: signed out, not activated, the states "1" (liked
// and not), "3" and any other, the alerts' answers, and the hand-off dictionary.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/base/clock.h"
#include "platform/base/run_loop.h"
#include "platform/driving/ui/alerts.h"
#include "platform/ui/app/window.h"
#include "platform/ui/controllers/navigation_controller.h"
#include "tests/support/screen_fixture.h"
#include "tests/support/settle.h"
#include "tvl_ios/account/activation/TVLRegisterActiveViewController.h"
#include "tvl_ios/account/register/TVLRegisterStepOneVC.h"
#include "tvl_ios/activity/shared/TVLLaunchGate.h"
#include "tvl_ios/invitation/detail/TVLInvitationDetailVC.h"
#include "tvl_ios/invitation/form/TVLLaunchInvitationViewController.h"
#include "tvl_ios/screen/TVLBaseNavigationController.h"
#include "tvl_ios/screen/TVLBaseViewController.h"
#include "tvl_ios/session/TVLUserPassport.h"

namespace {

using base::Value;
using Site = TVLLaunchGate::Site;

// The five sites every loop covers; each pass builds its own gate through gateAt, so no pass
// depends on the one before.
const Site kSites[] = {Site::kDiscoverTab, Site::kActivitySearch, Site::kActivityDetail,
                       Site::kOtherLikedList, Site::kMyLikedList};

// The record given to the gate, with "2001" as the id that activityID() and the like callback
// report. It mixes kinds on purpose: price 0 and lng are numbers and the rest are text, so the
// hand-off checks show that values pass through unchanged. ifCollect "1" means the like is still
// sent.
Value activity() {
  return {{"activityID", "2001"},
          {"posterImg", "http://127.0.0.1:8600/web/poster/xihu.png"},
          {"activityName", "西湖夜游"},
          {"activityTime", "2026-12-19 19:30"},
          {"activityAddress", "杭州市西湖区北山街断桥"},
          {"price", 0},
          {"launchNum", "3"},
          {"activityLink", "http://127.0.0.1:8600/web/activity/2001.html"},
          {"lat", "30.2610"},
          {"lng", 120.158},
          {"businessArea", "西湖"},
          {"popular", "2"},
          {"ifCollect", "1"}};
}

// Puts the home screen under a base navigation controller. Each test starts signed in with account
// status 1, which the activation test below treats as activated.
class LaunchGateTest
    : public tvltest::ScreenTest<TVLBaseViewController, TVLBaseNavigationController> {
 protected:
  void SetUp() override {
    // The manual clock is installed before the home screen is shown, so tvltest::settle can later
    // advance it and finish transitions on demand.
    clock = base::testing::installManualClock();
    showHome();
    signIn(1);
  }
  void TearDown() override {
    // Taps button 1 (the second one, which does nothing in both gate alerts) on any alert left
    // behind by a failed check. The bound of ten stops the loop if alerts keep coming back.
    for (int i = 0; i < 10 && ui::driving::visibleAlert(); ++i) ui::driving::tapAlertButton(1);
  }

  // Static so that tests can call it again to change only the account status; the stored user id
  // "12" stays the same.
  static void signIn(long long status) {
    TVLUserPassport::storageUserInfo({{"userID", "12"}, {"userName", "小林"}});
    TVLUserPassport::setUserAccountStatusWithStatus(status);
  }

  // A gate at `site` over a fresh stack, with the state `isOnInvite` and the invitation 5012.
  std::shared_ptr<TVLLaunchGate> gateAt(Site site, std::string isOnInvite) {
    // Removes what the previous run presented or pushed, then settles. Without this,
    // presentedRoot() and pushed() could still see the last iteration's screen.
    if (home->presentedViewController()) home->dismissViewControllerAnimated(false);
    navigation->popToRootViewControllerAnimated(false);
    tvltest::settle(*clock);
    // Clears likes and sets the state before create. The gate's callbacks read `state` and append
    // to `likes` through `this`, so they always see the current case. The invitation callback
    // always answers "5012".
    likes.clear();
    state = std::move(isOnInvite);
    return TVLLaunchGate::create(site, home,
                                 {[this] { return state; }, [] { return std::string("5012"); },
                                  [this](const std::string& id) { likes.push_back(id); }});
  }
  // The root of what the home screen presents, or null.
  std::shared_ptr<ui::ViewController> presentedRoot() {
    // Registration and activation screens are presented inside a navigation controller, so the
    // result is its first controller. It is null when nothing is presented, when the presented
    // controller is not a navigation controller, or when its stack is empty.
    auto presented =
        std::dynamic_pointer_cast<ui::NavigationController>(home->presentedViewController());
    return presented && !presented->viewControllers().empty() ? presented->viewControllers()[0]
                                                              : nullptr;
  }
  // Only a screen above the root counts as pushed; a stack holding just the root gives null.
  std::shared_ptr<ui::ViewController> pushed() {
    return navigation->viewControllers().size() > 1 ? navigation->topViewController() : nullptr;
  }

  // The open-invitation state that the gate reads through its first callback, checked with the
  // values "1", "3" and others.
  std::string state;
  // The ids passed to the like callback, in call order.
  std::vector<std::string> likes;
};

TEST_F(LaunchGateTest, SignedOutEverySiteAsksForRegistration) {
  // When signed out, every site presents registration: no alert appears and nothing is pushed,
  // whatever the state.
  TVLUserPassport::logout();
  for (Site site : kSites) {
    auto gate = gateAt(site, "0");
    gate->run(activity());
    // Settles so the presentation is in place before presentedRoot() is read.
    tvltest::settle(*clock);
    EXPECT_TRUE(std::dynamic_pointer_cast<TVLRegisterStepOneVC>(presentedRoot()));
    EXPECT_FALSE(ui::driving::visibleAlert());
    EXPECT_FALSE(pushed());
  }
}

TEST_F(LaunchGateTest, OnlyTheDiscoverTabAndTheDetailAskForActivation) {
  // Statuses 0 and 2 both count as not activated. State "0" means no alert can get in the way.
  for (long long status : {0LL, 2LL}) {
    signIn(status);
    for (Site site : kSites) {
      auto gate = gateAt(site, "0");
      gate->run(activity());
      tvltest::settle(*clock);
      // Only these two sites present activation; the other three go straight on and push the
      // launch form.
      bool asks = site == Site::kDiscoverTab || site == Site::kActivityDetail;
      EXPECT_EQ(
          std::dynamic_pointer_cast<TVLRegisterActiveViewController>(presentedRoot()) != nullptr,
          asks);
      EXPECT_EQ(std::dynamic_pointer_cast<TVLLaunchInvitationViewController>(pushed()) != nullptr,
                !asks);
    }
  }
}

// State "1" shows the like alert with no title. Its first button sends the like, and nothing is
// pushed.
TEST_F(LaunchGateTest, StateOneOffersTheLikeWhichIsSentUnlessLiked) {
  struct Case {
    Site site;
    Value ifCollect;
    std::vector<std::string> likes;
  };
  // The like is sent when ifCollect is "1" or null, and not when it is "2". The detail site sends
  // "" because it never records the record's id.
  const Case cases[] = {{Site::kDiscoverTab, "1", {"2001"}},
                        {Site::kDiscoverTab, "2", {}},
                        {Site::kActivitySearch, "1", {"2001"}},
                        {Site::kActivitySearch, "2", {}},
                        {Site::kMyLikedList, "1", {"2001"}},
                        {Site::kMyLikedList, "2", {}},
                        {Site::kOtherLikedList, nullptr, {"2001"}},
                        {Site::kOtherLikedList, "2", {}},
                        // The detail runs its own like action whatever the record says.
                        {Site::kActivityDetail, "2", {""}}};
  for (const Case& c : cases) {
    auto gate = gateAt(c.site, "1");
    Value record = activity();
    // ifCollect is overwritten per case; the null case shows that a missing value counts as not
    // yet liked.
    record["ifCollect"] = c.ifCollect;
    gate->run(record);
    // No settle is needed, because the alert is already visible when run() returns.
    auto alert = ui::driving::visibleAlertWithTag(kTVLLaunchGateLikeAlertTag);
    ASSERT_TRUE(alert);
    EXPECT_FALSE(alert->title().has_value());
    EXPECT_EQ(alert->message(), "当前发起的邀约尚未完成，您可以点击喜欢，让别人看到你");
    EXPECT_EQ(alert->buttonTitles(), (std::vector<std::string>{"喜欢", "接着逛~"}));
    bool setsLikeState = c.site != Site::kActivityDetail;
    // Every site except the detail records the id and the liked state at state "1".
    EXPECT_EQ(gate->activityID(), setsLikeState ? "2001" : "");
    // isCollected() is true only for ifCollect "2", and never at the detail.
    EXPECT_EQ(gate->isCollected(), setsLikeState && c.ifCollect == "2");
    EXPECT_TRUE(ui::driving::tapAlertButton("喜欢"));
    EXPECT_EQ(likes, c.likes);
    EXPECT_FALSE(pushed());
  }
  // "接着逛~" does nothing.
  auto gate = gateAt(Site::kDiscoverTab, "1");
  gate->run(activity());
  EXPECT_TRUE(ui::driving::tapAlertButton("接着逛~"));
  EXPECT_TRUE(likes.empty());
  EXPECT_FALSE(ui::driving::visibleAlert());
}

// State "3" shows the close alert. Its first button pushes the invitation detail for "5012",
// except at another user's liked list, where nothing is pushed.
TEST_F(LaunchGateTest, StateThreeOffersToCloseTheOpenInvitation) {
  struct Case {
    Site site;
    bool opens, isUser;
  };
  // isUser is true for the discover tab, search and my liked list, and false for the activity
  // detail.
  const Case cases[] = {{Site::kDiscoverTab, true, true},
                        {Site::kActivitySearch, true, true},
                        {Site::kActivityDetail, true, false},
                        {Site::kOtherLikedList, false, false},
                        {Site::kMyLikedList, true, true}};
  for (const Case& c : cases) {
    auto gate = gateAt(c.site, "3");
    gate->run(activity());
    auto alert = ui::driving::visibleAlertWithTag(kTVLLaunchGateCloseAlertTag);
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->message(), "当前邀约尚未结束，您可以关闭后，再发起新的邀约");
    EXPECT_EQ(alert->buttonTitles(), (std::vector<std::string>{"去关闭", "接着逛~"}));
    // Only another user's liked list notes the like state at any state.
    EXPECT_EQ(gate->activityID(), c.site == Site::kOtherLikedList ? "2001" : "");
    EXPECT_TRUE(ui::driving::tapAlertButton("去关闭"));
    tvltest::settle(*clock);
    auto detail = std::dynamic_pointer_cast<TVLInvitationDetailVC>(pushed());
    // ASSERT, not EXPECT, so a missing or unexpected detail stops this case before the detail is
    // read.
    ASSERT_EQ(detail != nullptr, c.opens);
    if (!detail) continue;
    EXPECT_EQ(detail->inviteID(), "5012");
    // A detail opened from the gate carries no index path of any list row.
    EXPECT_FALSE(detail->indexPath().has_value());
    EXPECT_EQ(detail->isUser(), c.isUser);
  }
}

TEST_F(LaunchGateTest, AnyOtherStateHandsTheRecordsKeysToTheLaunchForm) {
  // The hand-off dictionary of the full record has 10 keys, while activity() has 13; businessArea
  // is one of the keys left out (checked at the end).
  Value full = TVLActivityHandOff(activity());
  ASSERT_EQ(full.size(), 10u);
  Value withoutPrice = activity();
  // price is removed from the input, and the form gets the full hand-off minus price. A missing
  // key is dropped, not filled in.
  withoutPrice.erase("price");
  // Any state other than "1" and "3", including empty text, pushes the form with no alert.
  for (const char* other : {"0", "", "2"}) {
    for (Site site : kSites) {
      auto gate = gateAt(site, other);
      gate->run(withoutPrice);
      tvltest::settle(*clock);
      auto form = std::dynamic_pointer_cast<TVLLaunchInvitationViewController>(pushed());
      ASSERT_TRUE(form);
      Value expected = full;
      expected.erase("price");
      EXPECT_EQ(form->activityInfo(), expected);
      EXPECT_FALSE(ui::driving::visibleAlert());
      // Another user's liked list records the id at any state, not only at "1".
      EXPECT_EQ(gate->activityID(), site == Site::kOtherLikedList ? "2001" : "");
    }
  }
  // Each hand-off key keeps the record's value as it was, so number-typed values such as price and
  // lng stay numbers.
  for (const char* key : kTVLActivityHandOffKeys) {
    EXPECT_EQ(full.at(key), activity().at(key)) << key;
  }
  EXPECT_FALSE(full.contains("businessArea"));
}

}  // namespace
