// The contacts list: paging by 100, the cached first page followed by the pull-down it starts
// itself, the local search and the bar it hides, deleting by swipe from the list and from the
// results, the refused delete, the empty and failed states, and where a tap leads.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/base/notification_center.h"
#include "platform/driving/kits/cell_swipe.h"
#include "platform/driving/kits/shown_feedback.h"
#include "platform/driving/ui/lists.h"
#include "platform/driving/ui/touches.h"
#include "platform/driving/ui/typing.h"
#include "platform/kits/refresh/refresh_auto_footer.h"
#include "platform/kits/refresh/refresh_header.h"
#include "platform/ui/text/keyboard.h"
#include "tests/support/settle.h"
#include "tests/tvl_ios/people/people_list_fixture.h"
#include "tvl_ios/people/contacts/TVLContactsTableViewCell.h"
#include "tvl_ios/people/contacts/TVLContactsVC.h"
#include "tvl_ios/people/other_personal/TVLOtherPersonalViewController.h"
#include "tvl_ios/screen/TVLBaseNavigationBarView.h"
#include "tvl_ios/session/TVLAppNotifications.h"
#include "tvl_ios/session/TVLUserPassport.h"

namespace peoplelists {
namespace {

// The paged contacts list endpoint; its form carries pn (page number) and ps (page size).
constexpr const char* kList = "interface=User&api=LinkmanList";
// The delete endpoint; its form carries contactID and userID.
constexpr const char* kDelete = "interface=User&api=DeleteLinkman";

class ContactsListTest : public PeopleListTest {
 protected:
  std::shared_ptr<TVLContactsVC> openList() {
    // The setup hook gives the manager the fixture's cache before the screen is shown, so both the
    // first load and cache saves use it.
    return open<TVLContactsVC>(std::make_shared<TVLContactsVC>(), [this](TVLContactsVC& screen) {
      screen.contactAPIManager()->setCache(cache);
    });
  }
  static std::shared_ptr<TVLContactsTableViewCell> row(const std::shared_ptr<ui::TableView>& table,
                                                       long index) {
    table->layoutIfNeeded();
    return std::dynamic_pointer_cast<TVLContactsTableViewCell>(
        table->cellForRowAtIndexPath({0, index}));
  }
  static kits::RefreshState footerState(TVLContactsVC& screen) {
    return screen.myTableView()->footer()->state();
  }
  void search(TVLContactsVC& screen, const std::string& text) {
    // Tapping the field starts the search; results are read straight after typing with no
    // settling, so the search follows each typed character.
    ui::driving::tapView(screen.friendSearchBar()->searchField());
    ui::driving::typeText(*screen.friendSearchBar()->searchField(), text);
  }
  // Contacts rows carry their name under "linkmanName".
  static std::vector<std::string> names(const Value& rows) { return column(rows, "linkmanName"); }
};

// Page 1 of 100 rows leaves more to load. An empty page 2 adds nothing and turns the footer to
// no-more-data.
TEST_F(ContactsListTest, PagesByAHundredUntilAShortOrEmptyPage) {
  answer(kList, ok(contactEntries(100)));
  auto screen = openList();
  EXPECT_EQ(lastForm(kList).at("userID"), mylists::kUserID);
  EXPECT_EQ(lastForm(kList).at("pn"), "1");
  EXPECT_EQ(lastForm(kList).at("ps"), "100");
  EXPECT_EQ(screen->myTableView()->numberOfRowsInSection(0), 100);
  EXPECT_EQ(footerState(*screen), kits::RefreshState::Idle);

  answer(kList, ok(Value::array()));
  screen->myTableView()->triggerFootRefresh();
  settleRequests();
  EXPECT_EQ(lastForm(kList).at("pn"), "2");
  EXPECT_EQ(screen->contactsArray().size(), 100u);
  EXPECT_EQ(footerState(*screen), kits::RefreshState::NoMoreData);

  struct Case {
    std::vector<int> pages;  // the sizes answered, first page first
    size_t held;
    bool more;
    const char* nextPage;  // the page a further load-more would ask for
  };
  // The next page advances only after a full page: {100, 50} holds 150 and stays at "2"; {99}
  // holds 99 and stays at "1"; {100, 100} holds 200, has more, and moves to "3".
  const Case cases[] = {
      {{100, 50}, 150, false, "2"},
      {{99}, 99, false, "1"},
      {{100, 100}, 200, true, "3"},
  };
  for (const Case& c : cases) {
    // A header refresh replaces what the earlier case left, so each case starts from its own first
    // page.
    answer(kList, ok(contactEntries(c.pages[0])));
    screen->myTableView()->triggerHeaderRefresh();
    settleRequests();
    for (size_t i = 1; i < c.pages.size(); ++i) {
      // The second argument is the first linkmanID, so appended pages do not repeat the first
      // page's IDs.
      answer(kList, ok(contactEntries(c.pages[i], 40000)));
      screen->myTableView()->triggerFootRefresh();
      settleRequests();
    }
    EXPECT_EQ(screen->contactsArray().size(), c.held) << c.held;
    EXPECT_EQ(screen->contactAPIManager()->noMoreData(), !c.more) << c.held;
    EXPECT_EQ(std::to_string(screen->contactAPIManager()->nextPageNumber()), c.nextPage) << c.held;
    EXPECT_EQ(footerState(*screen),
              c.more ? kits::RefreshState::Idle : kits::RefreshState::NoMoreData)
        << c.held;
  }
  // 200 held: the footer asks for page 3.
  answer(kList, ok(contactEntries(3, 50000)));
  screen->myTableView()->triggerFootRefresh();
  settleRequests();
  EXPECT_EQ(lastForm(kList).at("pn"), "3");
  EXPECT_EQ(screen->contactsArray().size(), 203u);
}

TEST_F(ContactsListTest, ACachedFirstPageShowsAtOnceAndThePullDownStartsByItself) {
  answer(kList, ok(contactEntries(3)));
  openList();
  // Opening once saves the first page to the shared cache; the next screen reads it.
  ASSERT_EQ(cache->saves, 1);
  navigation->popViewControllerAnimated(false);
  settleRequests();

  // The network answer is held, so the cached rows can be checked before it replaces them.
  answerLater(kList, ok(contactEntries(5, 31000)));
  auto screen = std::make_shared<TVLContactsVC>();
  screen->contactAPIManager()->setCache(cache);
  navigation->pushViewController(screen, false);
  // One pass of the run loop shows the 3 cached rows; the next pass starts the pull-down.
  base::RunLoop::main().runPending();
  ASSERT_EQ(screen->contactsArray().size(), 3u);
  // The pull-down began on its own and asks the network; pulling again meanwhile does nothing.
  base::RunLoop::main().runPending();
  EXPECT_TRUE(screen->myTableView()->header()->isRefreshing());
  ASSERT_TRUE(server->waitForRequests(kList, 2));
  // Neither a refresh nor a next-page request starts while the pull-down is loading; the request
  // count stays at 2.
  screen->refreshData();
  screen->requestNextPageData();
  releaseWhenAsked(kList, 2);
  settleRequests();
  EXPECT_EQ(requestCount(kList), 2u);
  ASSERT_EQ(screen->contactsArray().size(), 5u);
  // The 5 network rows replace the 3 cached ones; the first now begins at 31000.
  EXPECT_EQ(screen->contactsArray()[0]["linkmanID"], "31000");
  EXPECT_FALSE(screen->chatHUD()->isShown());
}

TEST_F(ContactsListTest, ScrollingToTheEndWhileThePullDownLoadsStillAsksForTheNextPage) {
  answer(kList, ok(contactEntries(100)));
  openList();
  navigation->popViewControllerAnimated(false);
  settleRequests();
  // The footer's turn may come before the pull-down's answer (its request meets a busy
  // manager) or after it (the answer ends the footer first); either way the next page follows.
  for (bool footerFirst : {true, false}) {
    SCOPED_TRACE(footerFirst ? "footer before the answer" : "answer before the footer");
    // Held while the "加载中..." HUD fades and the list is dragged.
    answerLater(kList, ok(contactEntries(100, 31000)));
    // The number of list requests once this push's own pull-down has been sent.
    const size_t sent = requestCount(kList) + 1;
    auto screen = std::make_shared<TVLContactsVC>();
    screen->contactAPIManager()->setCache(cache);
    navigation->pushViewController(screen, false);
    base::RunLoop::main().runPending();
    base::RunLoop::main().runPending();
    ASSERT_EQ(screen->contactsArray().size(), 100u);
    ASSERT_TRUE(screen->contactAPIManager()->isLoading());  // the pull-down after the cached page
    ASSERT_TRUE(server->waitForRequests(kList, sent));
    // This empty answer is for the next-page request; the pull-down's full page is still held.
    answer(kList, ok(Value::array()));
    // Advancing the clock lets the loading HUD fade while the pull-down stays pending.
    tvltest::settle(*clock);
    ASSERT_TRUE(screen->contactAPIManager()->isLoading());
    EXPECT_EQ(footerState(*screen), kits::RefreshState::Idle);
    EXPECT_FALSE(screen->contactAPIManager()->noMoreData());

    // Dragging far past the end puts the footer into refreshing while the manager is still busy.
    ui::driving::dragScrollView(screen->myTableView(), ui::Point{0, -9000});
    EXPECT_EQ(footerState(*screen), kits::RefreshState::Refreshing);
    // Settling first lets the footer's turn come before the release; otherwise the pull-down's
    // answer arrives first.
    if (footerFirst) tvltest::settle(*clock);
    releaseWhenAsked(kList, sent);
    ASSERT_TRUE(
        base::RunLoop::main().runUntil([&] { return !screen->contactAPIManager()->isLoading(); }));
    settleRequests();
    // The held answer was a full page starting at 31000, so the next page to ask for is 2.
    EXPECT_EQ(screen->contactsArray()[0]["linkmanID"], "31000");
    // Exactly one more request follows, for page 2; its empty answer ends paging.
    ASSERT_EQ(requestCount(kList), sent + 1);
    EXPECT_EQ(lastForm(kList).at("pn"), "2");
    EXPECT_EQ(footerState(*screen), kits::RefreshState::NoMoreData);
    // Popping leaves the navigation as it was, and the cache keeps its page for the next
    // iteration's push.
    navigation->popViewControllerAnimated(false);
    settleRequests();
  }
}

TEST_F(ContactsListTest, AnAnswerWithoutAListEmptiesTheListAndKeepsThePagingState) {
  answer(kList, ok(contactEntries(100)));
  auto screen = openList();
  // A string in "data" empties the list and shows exception type 3, but the paging values are left
  // as they were: more data, next page 2.
  answer(kList, {{"code", 200}, {"msg", "成功"}, {"data", "无"}});
  screen->myTableView()->triggerFootRefresh();
  settleRequests();
  EXPECT_EQ(lastForm(kList).at("pn"), "2");
  EXPECT_TRUE(screen->contactsArray().empty());
  EXPECT_EQ(screen->exceptionView()->exceptionViewType(), 3u);
  EXPECT_FALSE(screen->contactAPIManager()->noMoreData());
  EXPECT_EQ(screen->contactAPIManager()->nextPageNumber(), 2);

  // A body that is not a dictionary goes the failure path: the rows stay.
  answer(kList, ok(contactEntries(2)));
  screen->myTableView()->triggerHeaderRefresh();
  settleRequests();
  // A top-level array, not a dictionary, counts as a failure, so the 2 rows loaded just before
  // stay.
  server->setAnswer(kList, devserver::Answer::json(Value::array({1, 2})));
  screen->myTableView()->triggerHeaderRefresh();
  settleRequests();
  EXPECT_EQ(screen->contactsArray().size(), 2u);
  EXPECT_FALSE(showsException(*screen));
}

TEST_F(ContactsListTest, SearchesLoadedNamesInAnyLetterCaseWhileTheBarHides) {
  auto screen = openList();  // the fixture's contacts
  ASSERT_GT(screen->contactsArray().size(), 5u);
  EXPECT_EQ(screen->friendSearchBar()->placeholder(), "搜索");
  EXPECT_EQ(pageEvents(TVLContactsVC::kPageName), "begin");

  // "lI" matches in any letter case, giving the fixture's three names in list order.
  search(*screen, "lI");
  EXPECT_TRUE(screen->isSearchTable());
  EXPECT_TRUE(screen->superNavBarView()->isHidden());
  // While searching, the navigation bar is hidden and the table moves up to y = 20; after
  // cancelling it returns to 64.
  EXPECT_EQ(screen->myTableView()->frame().minY(), 20);
  EXPECT_EQ(names(screen->searchResultArray()),
            (std::vector<std::string>{"Lily陈", "lin小林", "LINDA"}));
  auto results = screen->friendSearchDisplayController()->searchResultsTableView();
  EXPECT_EQ(results->numberOfRowsInSection(0), 3);
  picture("contacts_search");

  // "何" is one letter: a two-letter text never finds it, the letter alone does.
  ui::driving::deleteBackward(*screen->friendSearchBar()->searchField(), 2);
  EXPECT_TRUE(screen->searchResultArray().empty());
  // "何何" finds nothing; after one backspace, "何" finds its single name.
  ui::driving::typeText(*screen->friendSearchBar()->searchField(), "何何");
  EXPECT_TRUE(screen->searchResultArray().empty());
  ui::driving::deleteBackward(*screen->friendSearchBar()->searchField(), 1);
  EXPECT_EQ(names(screen->searchResultArray()), (std::vector<std::string>{"何"}));

  // Cancelling empties the text and brings the bar and the list back in 0.3 s.
  ui::driving::tapView(screen->friendSearchBar()->cancelButton());
  EXPECT_FALSE(screen->isSearchTable());
  EXPECT_EQ(screen->friendSearchBar()->text(), "");
  // The bar and the table come back only once 0.3 s of the clock have passed.
  tvltest::settle(*clock, 0.3);
  EXPECT_FALSE(screen->superNavBarView()->isHidden());
  EXPECT_EQ(screen->myTableView()->frame().minY(), 64);
  navigation->popViewControllerAnimated(false);
  // Popping records the page's end event after its begin.
  EXPECT_EQ(pageEvents(TVLContactsVC::kPageName), "begin end");
}

TEST_F(ContactsListTest, ASwipeDeletesFromTheListAndFromTheManagersRows) {
  answer(kList, ok(contactEntries(100)));
  auto screen = openList();
  int posted = 0;
  // Counts every delete-contacts notification; the block captures `posted` by reference, so the
  // observer is removed before the test returns.
  auto observer = base::NotificationCenter::defaultCenter().addObserverForName(
      KTVLDeleteContactsNotification, nullptr, [&](const base::Notification&) { ++posted; });

  auto cell = row(screen->myTableView(), 1);
  // A short left swipe only reveals the single delete button; nothing is sent until it is tapped.
  kits::driving::swipeCell(cell, -80);
  ASSERT_EQ(cell->revealedButtons().size(), 1u);
  EXPECT_EQ(cell->revealedButtons()[0]->titleForState(ui::ControlStateNormal), "删除");
  picture("contacts_swiped");
  EXPECT_EQ(requestCount(kDelete), 0u);

  // The answer is held, so the list is looked at before the refresh replaces it.
  answerLater(kDelete, ok("删除成功"));
  // There is no confirmation alert. Row 1 (30001) leaves the list at once, and the manager's list
  // is the very object the screen shows, so both drop to 99 and 30002 moves up to row 1.
  ui::driving::tapView(cell->revealedButtons()[0]);
  EXPECT_FALSE(ui::driving::visibleAlert());
  EXPECT_EQ(screen->contactID(), "30001");
  EXPECT_EQ(screen->contactAPIManager()->contactsList().size(), 99u);
  EXPECT_EQ(&screen->contactAPIManager()->contactsList(), &screen->contactsArray());
  EXPECT_EQ(screen->myTableView()->numberOfRowsInSection(0), 99);
  EXPECT_EQ(screen->contactsArray()[1]["linkmanID"], "30002");

  answer(kList, ok(contactEntries(1)));
  // Once the held delete is released, a refresh of page 1 follows and one notification is posted.
  releaseWhenAsked(kDelete, 1);
  settleRequests();
  ASSERT_EQ(requestCount(kDelete), 1u);
  EXPECT_EQ(lastForm(kDelete).at("contactID"), "30001");
  EXPECT_EQ(lastForm(kDelete).at("userID"), mylists::kUserID);
  EXPECT_EQ(requestCount(kList), 2u);
  EXPECT_EQ(lastForm(kList).at("pn"), "1");
  EXPECT_EQ(posted, 1);

  // The last contact: a long swipe deletes it, and the refresh finds nobody.
  server->setAnswer(kDelete, devserver::Answer::json(ok("删除成功")));
  answer(kList, ok(Value::array()));
  // A swipe of -340 deletes without a tap; the following refresh returns nothing and shows
  // exception type 3 without its button.
  kits::driving::swipeCell(row(screen->myTableView(), 0), -340);
  settleRequests();
  EXPECT_EQ(posted, 2);
  EXPECT_TRUE(showsException(*screen));
  EXPECT_EQ(screen->exceptionView()->exceptionViewType(), 3u);
  EXPECT_TRUE(screen->exceptionView()->handleBtn()->isHidden());
  picture("contacts_empty");
  base::NotificationCenter::defaultCenter().removeObserver(observer.get());
}

TEST_F(ContactsListTest, DeletingFromTheResultsRemovesOnlyThatResultUntilTheRefresh) {
  auto screen = openList();
  size_t held = screen->contactsArray().size();
  answerLater(kDelete, ok("删除成功"));
  // The delete answer is held so the results can be checked before the refresh replaces the list.
  search(*screen, "li");
  auto results = screen->friendSearchDisplayController()->searchResultsTableView();
  ASSERT_EQ(results->numberOfRowsInSection(0), 3);
  auto cell = row(results, 1);
  kits::driving::swipeCell(cell, -80);
  // Result row 1 (ID 21035) leaves only the search results; the full list keeps its size until the
  // refresh.
  ui::driving::tapView(cell->revealedButtons()[0]);
  EXPECT_EQ(names(screen->searchResultArray()), (std::vector<std::string>{"Lily陈", "LINDA"}));
  EXPECT_EQ(results->numberOfRowsInSection(0), 2);
  EXPECT_EQ(screen->contactsArray().size(), held);
  EXPECT_EQ(screen->contactID(), "21035");

  answer(kList, ok(contactEntries(4)));
  releaseWhenAsked(kDelete, 1);
  settleRequests();
  EXPECT_EQ(lastForm(kDelete).at("contactID"), "21035");
  // After the release, the delete names 21035 and the refresh replaces the list with 4 rows.
  EXPECT_EQ(screen->contactsArray().size(), 4u);
}

TEST_F(ContactsListTest, ARefusedDeleteAlertsThenTheRefreshBringsTheRowBack) {
  answer(kList, ok(contactEntries(3)));
  auto screen = openList();
  once(kDelete, refusal("联系人不存在"));
  // The row leaves the list at once, before the refused answer comes back.
  kits::driving::swipeCell(row(screen->myTableView(), 0), -340);
  EXPECT_EQ(screen->contactsArray().size(), 2u);
  settleRequests();
  // The failure HUD shows first; the alert with the server's message, no title and a single "Ok"
  // button is checked once the HUD has gone.
  EXPECT_EQ(kits::driving::lastShownHUD()->labelText(), "删除联系人失败");
  // The failure HUD takes the touches until it has hidden and faded out.
  tvltest::settle(*clock, 2.5);
  tvltest::settle(*clock);
  auto alert = ui::driving::visibleAlert();
  ASSERT_TRUE(alert);
  EXPECT_FALSE(alert->title().has_value());
  EXPECT_EQ(alert->message(), "联系人不存在");
  EXPECT_EQ(alert->buttonTitles(), (std::vector<std::string>{"Ok"}));
  ASSERT_TRUE(ui::driving::tapAlertButton("Ok"));
  // A second list request has been made by the time Ok is tapped, and it brings the deleted row
  // back first in the list.
  EXPECT_EQ(requestCount(kList), 2u);
  ASSERT_EQ(screen->contactsArray().size(), 3u);
  EXPECT_EQ(screen->contactsArray()[0]["linkmanID"], "30000");

  // No message: no alert, the same refresh.
  once(kDelete, refusal(""));
  kits::driving::swipeCell(row(screen->myTableView(), 2), -340);
  settleRequests();
  tvltest::settle(*clock, 2.5);
  EXPECT_FALSE(ui::driving::visibleAlert());
  EXPECT_EQ(requestCount(kList), 3u);
  EXPECT_EQ(screen->contactsArray().size(), 3u);

  // Left to right reveals nothing.
  auto cell = row(screen->myTableView(), 1);
  // A rightward swipe reveals no buttons.
  kits::driving::swipeCell(cell, 80);
  EXPECT_TRUE(cell->revealedButtons().empty());
}

TEST_F(ContactsListTest, AFailedLoadOffersARetryOnlyWhenNothingIsShown) {
  // A failure with nothing shown gives exception type 2 with a retry button, and no alert or HUD.
  once(kList, refusal("服务器开小差了"));
  auto screen = openList();
  EXPECT_TRUE(showsException(*screen));
  EXPECT_EQ(screen->exceptionView()->exceptionViewType(), 2u);
  ASSERT_FALSE(screen->exceptionView()->handleBtn()->isHidden());
  EXPECT_FALSE(ui::driving::visibleAlert());
  EXPECT_FALSE(screen->chatHUD()->isShown());

  answer(kList, ok(contactEntries(2)));
  // Retry loads again; the 2 rows replace the exception view.
  ui::driving::tapView(screen->exceptionView()->handleBtn());
  settleRequests();
  EXPECT_EQ(screen->contactsArray().size(), 2u);
  EXPECT_FALSE(showsException(*screen));

  // Once rows are shown, a failed pull-down keeps them, shows no exception, and returns the header
  // to idle.
  once(kList, refusal("服务器开小差了"));
  screen->myTableView()->triggerHeaderRefresh();
  settleRequests();
  EXPECT_FALSE(showsException(*screen));
  EXPECT_EQ(screen->contactsArray().size(), 2u);
  EXPECT_EQ(screen->myTableView()->header()->state(), kits::RefreshState::Idle);
}

TEST_F(ContactsListTest, ATapOpensThePersonsPageFromEitherTable) {
  TVLUserPassport::setCurrentCLLocation({{"latitude", "30.2741"}, {"longitude", "120.1551"}});
  auto screen = openList();
  picture("contacts_list");
  // Row 1 of the fixture's list opens the page of 21033.
  ui::driving::tapRow(screen->myTableView(), {0, 1});
  settleRequests();
  auto page = std::dynamic_pointer_cast<TVLOtherPersonalViewController>(top());
  ASSERT_TRUE(page);
  EXPECT_EQ(page->userID(), "21033");
  navigation->popViewControllerAnimated(false);
  settleRequests();

  search(*screen, "LINDA");
  // A tap in the results table opens the page as well; the only LINDA result is 21038.
  ui::driving::tapRow(screen->friendSearchDisplayController()->searchResultsTableView(), {0, 0});
  settleRequests();
  page = std::dynamic_pointer_cast<TVLOtherPersonalViewController>(top());
  ASSERT_TRUE(page);
  EXPECT_EQ(page->userID(), "21038");
}

}  // namespace
}  // namespace peoplelists
