// The signed-up list: its two sections and their headers, the cached answer then the network,
// the deleting swipe with its reload, and the states, a success clearing a failed first load's.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/driving/kits/cell_swipe.h"
#include "platform/driving/ui/lists.h"
#include "platform/ui/controls/label.h"
#include "tests/tvl_ios/invitation/mine/my_lists_fixture.h"
#include "tvl_ios/invitation/detail/TVLInvitationDetailVC.h"
#include "tvl_ios/invitation/mine/TVLPersonalSignUpInvitationsVC.h"

namespace mylists {
namespace {

// The list and delete endpoints as the devserver keys its answers and request logs; the swipe in
// these tests sends its delete to the second one.
constexpr const char* kSignedUpListList = "interface=Invite&api=MyRegistList";
constexpr const char* kSignedUpListDelete = "interface=Invite&api=deleteInvite";

using SignedUpListScreen = TVLPersonalSignUpInvitationsVC;

// Builds a list answer with a "confirmed" array whose ids start at 5000 and an "others" array
// whose ids start at 6000, so a row's section shows in its id; sections(2, 2) gives 5000, 5001 and
// 6000, 6001.
Value sections(int confirmed, int others) {
  return ok({{"confirmed", invitationEntries(confirmed, 5000)},
             {"others", invitationEntries(others, 6000)}});
}

class SignedUpListTest : public MyListTest {
 protected:
  // Gives the new screen's invitation manager the fixture's shared memory cache before the push,
  // so a later screen can show the answer this one stored.
  std::shared_ptr<SignedUpListScreen> openList() {
    return open<SignedUpListScreen>(
        std::make_shared<SignedUpListScreen>(),
        [this](SignedUpListScreen& screen) { screen.invitationAPIManager()->setCache(cache); });
  }
  // Reads the section header's first subview as a label and returns "(none)" when there is no
  // header, no subview, or the first subview is not a label.
  static std::string headerText(SignedUpListScreen& screen, long section) {
    auto header = screen.invitaitonTable()->headerViewForSection(section);
    if (!header || header->subviews().empty()) return "(none)";
    auto label = std::dynamic_pointer_cast<ui::Label>(header->subviews()[0]);
    return label ? std::string(label->text()) : "(none)";
  }
  // The header height as the table lays it out, which the tests use to tell a shown header from a
  // collapsed one.
  static double headerHeight(SignedUpListScreen& screen, long section) {
    return screen.invitaitonTable()->rectForHeaderInSection(section).height();
  }
};

TEST_F(SignedUpListTest, HeadersShowOnlyOverSectionsWithRows) {
  struct Case {
    int confirmed, others;
    const char* first;
    const char* second;
  };
  // Each case gives the two sections' row counts and the header texts expected, with "(none)" over
  // a section that has no rows.
  const Case cases[] = {{2, 3, "—— 已被确认 ——", "—— 未被确认 ——"},
                        {2, 0, "—— 已被确认 ——", "(none)"},
                        {0, 1, "(none)", "—— 未被确认 ——"}};
  // The screen opens once with a row in each section, and every case then reloads the same screen
  // by pull-to-refresh, so a header must also go away when its section empties.
  answer(kSignedUpListList, sections(1, 1));
  auto screen = openList();
  for (const Case& c : cases) {
    answer(kSignedUpListList, sections(c.confirmed, c.others));
    screen->invitaitonTable()->triggerHeaderRefresh();
    settleRequests();
    auto table = screen->invitaitonTable();
    ASSERT_EQ(table->numberOfSections(), 2);
    EXPECT_EQ(table->numberOfRowsInSection(0), c.confirmed);
    EXPECT_EQ(table->numberOfRowsInSection(1), c.others);
    EXPECT_EQ(headerText(*screen, 0), c.first);
    EXPECT_EQ(headerText(*screen, 1), c.second);
    // A section with rows gets a 45-point header; an empty one gets 0.1 instead of 0.
    EXPECT_DOUBLE_EQ(headerHeight(*screen, 0), c.confirmed ? 45 : 0.1);
    EXPECT_DOUBLE_EQ(headerHeight(*screen, 1), c.others ? 45 : 0.1);
  }
  // The list request carries the signed-in user's id and no "pn" page parameter.
  EXPECT_EQ(lastForm(kSignedUpListList).at("userID"), kUserID);
  EXPECT_EQ(lastForm(kSignedUpListList).count("pn"), 0u);
}

TEST_F(SignedUpListTest, ShowsTheCachedAnswerThenTheNetworks) {
  answer(kSignedUpListList, sections(1, 1));
  // The first screen's answer, one row in each section, is stored in the shared cache before the
  // screen is popped.
  openList();
  navigation->popViewControllerAnimated(false);
  settleRequests();
  // The next list request's answer is held, so until its release the new screen can only show what
  // the cache holds.
  answerLater(kSignedUpListList, sections(3, 0));
  auto screen = std::make_shared<SignedUpListScreen>();
  screen->invitationAPIManager()->setCache(cache);
  navigation->pushViewController(screen, false);
  // Only pending work runs here, not settleRequests(), so the held request stays out while the
  // cached single row in section 1 is checked.
  base::RunLoop::main().runPending();
  EXPECT_EQ(screen->invitaitonTable()->numberOfRowsInSection(1), 1);
  // The release comes once the list has been asked twice in all: by the first screen and by this
  // one. The network's three confirmed and no others then replace the cached rows.
  releaseWhenAsked(kSignedUpListList, 2);
  settleRequests();
  EXPECT_EQ(requestCount(kSignedUpListList), 2u);
  EXPECT_EQ(screen->invitaitonTable()->numberOfRowsInSection(0), 3);
  EXPECT_EQ(screen->invitaitonTable()->numberOfRowsInSection(1), 0);
}

TEST_F(SignedUpListTest, ASwipeDeletesFromItsSectionAndTheAnswerReloads) {
  answer(kSignedUpListList, sections(2, 2));
  auto screen = openList();
  // Index path {1, 0} is the first row of the "others", whose id is 6000.
  auto cell = std::dynamic_pointer_cast<kits::SwipeTableCell>(
      screen->invitaitonTable()->cellForRowAtIndexPath({1, 0}));
  ASSERT_TRUE(cell);
  // A swipe 320 points to the left removes the row before the server answers: the others drop from
  // two to one and the confirmed stay at two.
  kits::driving::swipeCell(cell, -320);
  EXPECT_EQ(screen->invitaitonTable()->numberOfRowsInSection(0), 2);
  EXPECT_EQ(screen->invitaitonTable()->numberOfRowsInSection(1), 1);
  EXPECT_EQ(screen->InvCollectID(), "6000");
  // The server moved one of the others to the confirmed ones meanwhile.
  answer(kSignedUpListList, sections(3, 0));
  settleRequests();
  // After the delete's answer, the list reloads and shows the server's 3 and 0, not the local 2
  // and 1.
  EXPECT_EQ(lastForm(kSignedUpListDelete).at("inviteID"), "6000");
  EXPECT_EQ(screen->invitaitonTable()->numberOfRowsInSection(0), 3);
  EXPECT_EQ(screen->invitaitonTable()->numberOfRowsInSection(1), 0);

  // A failed delete reloads too, and the kept row is back.
  once(kSignedUpListDelete, refusal("删除失败"));
  kits::driving::swipeCell(std::dynamic_pointer_cast<kits::SwipeTableCell>(
                               screen->invitaitonTable()->cellForRowAtIndexPath({0, 0})),
                           -320);
  // The failed delete also removes its row at once, so three confirmed rows become two.
  EXPECT_EQ(screen->invitaitonTable()->numberOfRowsInSection(0), 2);
  settleRequests();
  EXPECT_EQ(ui::driving::visibleAlert()->message(), "删除失败");
  ui::driving::tapAlertButton("OK");
  // Once the alert is closed, the reload brings the row back. That makes three list requests: the
  // opening, the reload after the first delete and the reload after the failed one.
  EXPECT_EQ(screen->invitaitonTable()->numberOfRowsInSection(0), 3);
  EXPECT_EQ(requestCount(kSignedUpListList), 3u);

  // Row 2 of the confirmed section holds id 5002. The detail screen gets that id and the index
  // path it was tapped at.
  ui::driving::tapRow(screen->invitaitonTable(), {0, 2});
  settleRequests();
  auto detail = std::dynamic_pointer_cast<TVLInvitationDetailVC>(top());
  ASSERT_TRUE(detail);
  EXPECT_EQ(detail->inviteID(), "5002");
  EXPECT_EQ(detail->indexPath(), (ui::IndexPath{0, 2}));
}

// A failed first load shows the load-failed view; the success after it takes it away (the
// list's answer alone would leave it over the rows), and an answer without invitations shows
// nothing found.
TEST_F(SignedUpListTest, ASuccessReplacesAFailedFirstLoadsState) {
  // Only the first list request is refused; later requests get whatever else the server answers
  // for this endpoint.
  once(kSignedUpListList, refusal("网络不给力"));
  auto screen = openList();
  EXPECT_FALSE(screen->exceptionView()->isHidden());
  // A failed first load shows exception type 2 with its button hidden and no chat HUD.
  EXPECT_EQ(screen->exceptionView()->exceptionViewType(), 2u);
  EXPECT_TRUE(screen->exceptionView()->handleBtn()->isHidden());
  EXPECT_FALSE(screen->chatHUD()->isShown());
  picture("my_signed_up_failed");

  screen->invitaitonTable()->triggerHeaderRefresh();  // the fixture's list
  settleRequests();
  EXPECT_TRUE(screen->exceptionView()->isHidden());
  // The success removes the exception view from the view tree, not only hiding it.
  EXPECT_EQ(screen->exceptionView()->superview(), nullptr);
  EXPECT_GT(screen->invitaitonTable()->numberOfRowsInSection(0), 0);
  clock->advance(2);  // the failure's toast fades
  base::RunLoop::main().runPending();
  picture("my_signed_up_full");

  // Both an empty data object and two empty sections count as nothing found: exception type 3,
  // button hidden.
  for (const Value& empty : {ok(Value::object()), sections(0, 0)}) {
    answer(kSignedUpListList, empty);
    screen->invitaitonTable()->triggerHeaderRefresh();
    settleRequests();
    EXPECT_FALSE(screen->exceptionView()->isHidden());
    EXPECT_EQ(screen->exceptionView()->exceptionViewType(), 3u);
    EXPECT_TRUE(screen->exceptionView()->handleBtn()->isHidden());
  }
  picture("my_signed_up_empty");
}

}  // namespace
}  // namespace mylists
