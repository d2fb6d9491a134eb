// Every paged list whose cached first page starts a pull-down by itself: reaching the end while
// that pull-down is out still asks for the next page, whether the footer's turn comes before
// its answer (the load-more meets a busy manager) or after it (the answer ends the footer).
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/base/run_loop.h"
#include "platform/base/user_defaults.h"
#include "platform/driving/ui/lists.h"
#include "platform/driving/ui/touches.h"
#include "platform/kits/location/location_manager.h"
#include "platform/kits/refresh/refresh_auto_footer.h"
#include "platform/kits/refresh/refresh_header.h"
#include "tests/support/settle.h"
#include "tests/tvl_ios/people/people_list_fixture.h"
#include "tvl_ios/activity/discover/TVLPlayListVC.h"
#include "tvl_ios/activity/liked/TVLOtherLikeVC.h"
#include "tvl_ios/invitation/mine/TVLMyCollectionVC.h"
#include "tvl_ios/invitation/mine/TVLPersonalSendInvitationsVC.h"
#include "tvl_ios/people/contacts/TVLContactsVC.h"

namespace {

using base::Value;
using mylists::ok;

// A list under test: its endpoint and page size, an answer of `count` rows with ids from `first`,
// and how to make its screen (the list manager reading `cache`), reach its manager and table, and
// bring the table on screen when it is not at once.
struct PagedList {
  const char* name;
  const char* endpoint;
  int pageSize;
  std::function<Value(int count, int first)> page;
  // Builds the screen and gives its manager the fixture's cache before the push, so a second push
  // finds the first page cached.
  std::function<std::shared_ptr<ui::ViewController>(std::shared_ptr<RTAPIResponseCache> cache)>
      make;
  std::function<RTAPIPagedManager&(ui::ViewController&)> manager;
  std::function<std::shared_ptr<TVLRefreshTableView>(ui::ViewController&)> table;
  // Null where the table is on screen once pushed; the liked-invitations list taps its invitation
  // collection button first.
  std::function<void(ui::ViewController&)> show;
};

// Lets gtest print a parameter by its name in failure messages.
void PrintTo(const PagedList& list, std::ostream* out) {
  *out << list.name;
}

// A reference dynamic_cast throws std::bad_cast if the screen is of another type, which fails the
// test.
template <class Screen>
Screen& as(ui::ViewController& screen) {
  return dynamic_cast<Screen&>(screen);
}

// Page sizes are 100 or 20, matching what each manager reports; each `page` wraps its rows,
// through ok, in the shape its endpoint answers with.
const PagedList kLists[] = {
    {"contacts", "interface=User&api=LinkmanList", 100,
     [](int count, int first) { return ok(peoplelists::contactEntries(count, first)); },
     [](std::shared_ptr<RTAPIResponseCache> cache) {
       auto screen = std::make_shared<TVLContactsVC>();
       screen->contactAPIManager()->setCache(std::move(cache));
       return screen;
     },
     [](ui::ViewController& s) -> RTAPIPagedManager& {
       return *as<TVLContactsVC>(s).contactAPIManager();
     },
     [](ui::ViewController& s) { return as<TVLContactsVC>(s).myTableView(); }, nullptr},
    {"launched", "interface=Invite&api=LaunchInviteList", 20,
     [](int count, int first) { return ok(mylists::invitationEntries(count, first)); },
     [](std::shared_ptr<RTAPIResponseCache> cache) {
       auto screen = std::make_shared<TVLPersonalSendInvitationsVC>();
       screen->invitationAPIManager()->setCache(std::move(cache));
       return screen;
     },
     [](ui::ViewController& s) -> RTAPIPagedManager& {
       return *as<TVLPersonalSendInvitationsVC>(s).invitationAPIManager();
     },
     [](ui::ViewController& s) { return as<TVLPersonalSendInvitationsVC>(s).invitaitonTable(); },
     nullptr},
    {"liked_invitations", "interface=Invite&api=InviteCollectList", 100,
     [](int count, int first) {
       return ok({{"collectNum", std::to_string(count)},
                  {"invite", mylists::invitationEntries(count, first, true)}});
     },
     [](std::shared_ptr<RTAPIResponseCache> cache) {
       auto screen = std::make_shared<TVLMyCollectionVC>();
       screen->inviteAPIManager()->setCache(std::move(cache));
       return screen;
     },
     [](ui::ViewController& s) -> RTAPIPagedManager& {
       return *as<TVLMyCollectionVC>(s).inviteAPIManager();
     },
     [](ui::ViewController& s) { return as<TVLMyCollectionVC>(s).invitationTable(); },
     [](ui::ViewController& s) {
       ui::driving::tapView(as<TVLMyCollectionVC>(s).invCollectionBtn());
     }},
    {"other_liked", "interface=Event&api=ActivityCollectList", 100,
     [](int count, int first) {
       return ok({{"collectNum", count}, {"activity", mylists::activityEntries(count, first)}});
     },
     [](std::shared_ptr<RTAPIResponseCache> cache) {
       auto screen = std::make_shared<TVLOtherLikeVC>();
       // Set before the manager gets its cache and before the push.
       screen->setUserID("10003");
       screen->activityAPIManager()->setCache(std::move(cache));
       return screen;
     },
     [](ui::ViewController& s) -> RTAPIPagedManager& {
       return *as<TVLOtherLikeVC>(s).activityAPIManager();
     },
     [](ui::ViewController& s) { return as<TVLOtherLikeVC>(s).myTableView(); }, nullptr},
    {"discover", "interface=Event&api=ActivityList", 20,
     [](int count, int first) {
       return ok({{"list", mylists::activityEntries(count, first)},
                  {"isOnInvite", "0"},
                  {"inviteID", ""}});
     },
     [](std::shared_ptr<RTAPIResponseCache> cache) {
       auto screen = std::make_shared<TVLPlayListVC>();
       screen->activityManager()->setCache(std::move(cache));
       return screen;
     },
     [](ui::ViewController& s) -> RTAPIPagedManager& {
       return *as<TVLPlayListVC>(s).activityManager();
     },
     [](ui::ViewController& s) { return as<TVLPlayListVC>(s).invitListView(); }, nullptr},
};

class DroppedLoadMoreTest : public mylists::MyListTest,
                            public ::testing::WithParamInterface<PagedList> {
 protected:
  void SetUp() override {
    MyListTest::SetUp();
    // The discover list asks for nearby activities, and its coach marks have their own test.
    kits::testing::setLocationServicesEnabled(true);
    kits::testing::setLocationAuthorizationStatus(
        kits::LocationAuthorizationStatus::kAuthorizedWhenInUse);
    base::UserDefaults::standard().setObject("isFirst", kTVLisFirstIntoPlayList);
  }
  // Pushes, without animation, a fresh screen built around the fixture's cache, so every push of
  // the same list shares it.
  std::shared_ptr<ui::ViewController> push() {
    auto screen = GetParam().make(cache);
    navigation->pushViewController(screen, false);
    return screen;
  }
  // Settles requests so nothing from this screen is still out when the next round pushes.
  void pop() {
    navigation->popViewControllerAnimated(false);
    settleRequests();
  }
};

TEST_P(DroppedLoadMoreTest, ReachingTheEndDuringThePullDownAfterACachedPageAsksTheNextPage) {
  const PagedList& list = GetParam();
  // A first visit with a full page, ids from 3000, fills the cache for every round below.
  answer(list.endpoint, list.page(list.pageSize, 3000));
  push();
  settleRequests();
  pop();

  struct Order {
    const char* name;
    bool footerFirst;
    int pullDownRows;  // a short page ends the list, so the footer is not started again
  };
  // For contacts, with a page size of 100, a 100-row pull-down leaves more pages, so a second page
  // is asked for; a 3-row pull-down ends the list.
  const Order orders[] = {{"footer before the answer", true, list.pageSize},
                          {"answer before the footer", false, list.pageSize},
                          {"a short page after the footer", false, 3}};
  for (const Order& order : orders) {
    SCOPED_TRACE(order.name);
    // The pull-down's rows start at 5000 so they differ from the cached ones; the server holds
    // this answer until releaseHeldAnswers.
    devserver::Answer pullDown = devserver::Answer::json(list.page(order.pullDownRows, 5000));
    pullDown.held = true;
    server->setAnswer(list.endpoint, pullDown);
    // One more request than before: the pull-down the cached page starts.
    const size_t sent = requestCount(list.endpoint) + 1;
    auto screen = push();
    RTAPIPagedManager& manager = list.manager(*screen);
    // The cached page, then the pull-down it starts.
    ASSERT_TRUE(base::RunLoop::main().runUntil(
        [&] { return requestCount(list.endpoint) == sent && manager.isLoading(); }));
    auto table = list.table(*screen);
    ASSERT_EQ(manager.pageSize(), list.pageSize);
    // Until the pull-down returns, the manager still holds the cached full page.
    ASSERT_EQ(manager.rows().size(), static_cast<size_t>(list.pageSize));
    // The request after the pull-down, the next page, gets an empty page, so that load ends the
    // footer with no more data.
    answer(list.endpoint, list.page(0, 0));
    // The loading HUD fades and the list comes on screen while the pull-down is out.
    if (list.show) list.show(*screen);
    tvltest::settle(*clock);
    ASSERT_TRUE(manager.isLoading());
    ASSERT_EQ(table->footer()->state(), kits::RefreshState::Idle);

    // Dragging up by the whole content height reaches the end and starts the footer's load.
    ui::driving::dragScrollView(table, ui::Point{0, -table->contentSize().height});
    ASSERT_EQ(table->footer()->state(), kits::RefreshState::Refreshing);
    // Settling here lets the footer's load-more run while the pull-down is still out; otherwise
    // the held answer is released first.
    if (order.footerFirst) tvltest::settle(*clock);
    server->releaseHeldAnswers();
    ASSERT_TRUE(base::RunLoop::main().runUntil([&] { return !manager.isLoading(); }));
    settleRequests();
    const bool more = order.pullDownRows == list.pageSize;
    // Exactly one extra request follows a full pull-down, and none follows a short page.
    ASSERT_EQ(requestCount(list.endpoint), sent + (more ? 1 : 0));
    if (more) {
      // The next page after the pull-down's first.
      EXPECT_EQ(lastForm(list.endpoint).at("pn"), "2");
    }
    // The empty next page adds nothing, so the rows are just the pull-down's, and in every order
    // the footer ends in NoMoreData.
    EXPECT_EQ(manager.rows().size(), static_cast<size_t>(order.pullDownRows));
    EXPECT_EQ(table->footer()->state(), kits::RefreshState::NoMoreData);
    pop();
  }
}

// Each instance is named after its list.
INSTANTIATE_TEST_SUITE_P(Lists, DroppedLoadMoreTest, ::testing::ValuesIn(kLists),
                         [](const ::testing::TestParamInfo<PagedList>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
