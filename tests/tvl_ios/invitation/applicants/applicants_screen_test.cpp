// The applicant management screen against the devserver and the messaging relay: one page or
// two (each loaded at its first landing, the other marked stale by a confirmation), the banner
// per invitation and user, confirming with its alert, the first confirmation's toast, the
// second's tribe and "进入群聊", a late list answer without "imGroupID", two confirmed
// applicants without a tribe, and the list's empty and failed states.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/base/notification_center.h"
#include "platform/base/run_loop.h"
#include "platform/base/value_readers.h"
#include "platform/driving/kits/shown_feedback.h"
#include "platform/driving/ui/alerts.h"
#include "platform/driving/ui/touches.h"
#include "platform/kits/hud/toast_view.h"
#include "platform/ui/app/screen.h"
#include "tests/support/held_answers.h"
#include "tests/support/settle.h"
#include "tests/tvl_ios/invitation/applicants/applicants_screen_fixture.h"
#include "tvl_ios/chat/conversation/TVLChatViewController.h"
#include "tvl_ios/chat/shared/TVLChatKit.h"
#include "tvl_ios/invitation/applicants/TVLInvitationApplicantsManagerVC.h"
#include "tvl_ios/invitation/shared/TVLRegisManageListReformer.h"
#include "tvl_ios/people/other_personal/TVLOtherPersonalViewController.h"
#include "tvl_ios/session/TVLAppNotifications.h"
#include "tvl_ios/session/TVLUserPassport.h"

namespace {

using applicantstest::kLauncherID;
using base::Value;

// Keys under which the devserver records and answers each kind of request.
constexpr char kList[] = "interface=Invite&api=RegisManageList";
constexpr char kChoose[] = "interface=Invite&api=ChoiceInviteObject";
constexpr char kGroupInfo[] = "interface=Group&api=setGroupInfo";
constexpr char kPoster[] = "http://127.0.0.1/poster/3001.jpg";

const char* const kNames[] = {"陈默", "李想", "周舟", "赵一鸣", "林夕"};

// Entry i gets enrollID 9100 + i, userID 20004 + i and a guarantee of 10 * (5 - i), so entry 0 has
// 50 and entry 4 has 10; all entries share the same join time and place.
Value applicantEntry(int i, const std::string& state, const std::string& group) {
  return {{"userName", kNames[i]},
          {"enrollID", std::to_string(9100 + i)},
          {"userID", std::to_string(20004 + i)},
          {"phone", "1390000014" + std::to_string(i)},
          {"userImg", ""},
          {"joinTime", "2026-12-01 09:00:00"},
          {"lat", "39.93"},
          {"lng", "116.34"},
          {"setCredit", std::to_string(10 * (5 - i))},
          {"confirmType", state},
          {"job", "设计"},
          {"duties", "编辑"},
          {"imGroupID", group}};
}

// A list answer with one applicant per state, all carrying `group`.
devserver::Answer listAnswer(const std::vector<std::string>& states,
                             const std::string& group = "") {
  // Entry order follows the states, so the state at index i belongs to kNames[i].
  Value data = Value::array();
  for (size_t i = 0; i < states.size(); ++i) {
    data.push_back(applicantEntry(static_cast<int>(i), states[i], group));
  }
  return devserver::Answer::json({{"code", 200}, {"msg", "成功"}, {"data", data}});
}

class ApplicantsScreenTest : public applicantstest::ScreenTest {
 protected:
  std::shared_ptr<TVLInvitationApplicantsManagerVC> open(bool needCredit, bool ended = false,
                                                         const std::string& id = "3001") {
    // The invitation ID, poster and ended flag are fixed at construction; needCredit is set before
    // the push, and it decides between one page and two.
    auto screen = std::make_shared<TVLInvitationApplicantsManagerVC>(id, kPoster, ended);
    screen->setIsNeedCredit(needCredit);
    navigation->pushViewController(screen, true);
    tvltest::settle(*clock);
    // Either flag will do: the guarantee screen starts on its first list, while the single-page
    // screen fills only the second.
    answered([&] { return screen->hasRequestListOne() || screen->hasRequestListTwo(); });
    return screen;
  }
  std::shared_ptr<TVLInvitationApplicantsCell> row(const std::shared_ptr<ui::TableView>& table,
                                                   long index) {
    // Lays the table out first so the row's cell exists; the cast is empty for any other cell
    // type.
    table->layoutIfNeeded();
    return std::dynamic_pointer_cast<TVLInvitationApplicantsCell>(
        table->cellForRowAtIndexPath(ui::IndexPath{0, index}));
  }
  // Taps the row's "确认" and answers the alert with `button`.
  void confirm(const std::shared_ptr<TVLInvitationApplicantsManagerVC>& screen, long index,
               const std::string& button = "确认报名") {
    // Uses the second table, the one a single-page screen shows its list in.
    auto cell = row(screen->regisManageListTableVTwo(), index);
    ASSERT_TRUE(cell);
    ui::driving::tapView(cell->confirmBtn);
    tvltest::settle(*clock);
    auto alert = ui::driving::visibleAlert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->title(), "确认邀请对象");
    EXPECT_EQ(alert->message(), "确认后，除非对方主动退出约会，否则不能取消");
    // Any other button title, such as "关闭", dismisses the alert without choosing.
    ASSERT_TRUE(ui::driving::tapAlertButton(button));
    tvltest::settle(*clock);
  }
  // Waits until the server has answered `count` list requests and the screen's HUD is gone
  // (the clock runs on, so its fade ends).
  void listAnswered(const std::shared_ptr<TVLInvitationApplicantsManagerVC>& screen, size_t count) {
    answered([&] {
      // The count is of answered requests, not sent ones, so a held answer keeps this waiting
      // until it is released.
      clock->advance(0.5);
      base::RunLoop::main().runPending();
      return server->answeredCount(kList) >= count && !screen->chatHUD()->isShown();
    });
  }
  static std::string toastText() {
    auto toast = kits::driving::lastShownToast();
    // A placeholder text makes a missing toast show up in the failure message instead of a null
    // dereference.
    return toast ? toast->text() : "(no toast)";
  }
  std::vector<std::string> sorts() const {
    std::vector<std::string> sent;
    // The sort value of each list request in the order sent; without a guarantee only "1" appears,
    // and the guarantee page starts with "2".
    for (const auto& request : server->requests(kList)) sent.push_back(request.form.at("sort"));
    return sent;
  }
  static std::shared_ptr<kits::messaging::TribeService> tribes() {
    return TVLChatKit::sharedInstance()->messagingKit()->core()->tribeService();
  }
  // Counts the posts of `name` while the test runs.
  struct Counter {
    explicit Counter(const char* name)
        : observer(base::NotificationCenter::defaultCenter().addObserverForName(
              name, nullptr, [this](const base::Notification&) { ++count; })) {}
    ~Counter() { base::NotificationCenter::defaultCenter().removeObserver(observer.get()); }
    int count = 0;
    std::shared_ptr<base::NotificationObserver> observer;
  };
};

TEST_F(ApplicantsScreenTest, WithoutAGuaranteeOneListByTimeAndTheBannerPerInvitationAndUser) {
  server->setAnswer(kList, listAnswer({"1", "9", "-1", "0"}));
  auto screen = open(false);
  EXPECT_EQ(screen->superNavBarView()->titleLabel()->text(), "报名管理");
  EXPECT_FALSE(screen->pageControl());
  EXPECT_FALSE(screen->mainScrollView());
  EXPECT_EQ(screen->currentPage(), 1);
  // Only the time order is asked for, and only once.
  EXPECT_EQ(sorts(), std::vector<std::string>{"1"});
  auto form = server->requests(kList).at(0).form;
  EXPECT_EQ(form.at("userID"), kLauncherID);
  EXPECT_EQ(form.at("inviteID"), "3001");
  EXPECT_EQ(screen->regisManageListTableVTwo()->numberOfRowsInSection(0), 4);
  // One applicant in state "9" gives a member count of 1 and keeps the tribe button hidden; the
  // two-confirmed test below shows 2 with the button.
  EXPECT_EQ(screen->tribeMemberCount(), 1);
  EXPECT_TRUE(screen->enterTribeBtn()->isHidden());
  ASSERT_TRUE(screen->tipsView() && screen->tipsView()->superview());
  // The banner pushes the table from 64 down to 119, a band of 119 - 64 = 55.
  EXPECT_EQ(screen->regisManageListTableVTwo()->frame().origin.y, 119);
  picture("applicants_one_page");

  ui::driving::tapView(screen->tipsCloseButton());
  EXPECT_FALSE(screen->tipsView()->superview());
  EXPECT_EQ(screen->regisManageListTableVTwo()->frame().origin.y, 64);
  // Closing stores "0" under the invitation ID and user ID joined by "+".
  EXPECT_EQ(TVLUserPassport::hasTipsWithKey("3001+10001"), "0");
  navigation->popViewControllerAnimated(false);
  tvltest::settle(*clock);

  EXPECT_FALSE(open(false)->hasTips());  // closed for good for this invitation and user
  EXPECT_TRUE(open(false, false, "3002")->hasTips());
  EXPECT_FALSE(open(false, true, "3003")->hasTips());  // an ended invitation never shows it
  // An ended invitation hides the banner without storing "0".
  EXPECT_EQ(TVLUserPassport::hasTipsWithKey("3003+10001"), "1");
  // Switching the stored user changes the key to "3001+10002", which has never been closed.
  TVLUserPassport::storageUserInfo({{"userID", "10002"}, {"userName", "陈子默"}});
  EXPECT_TRUE(open(false)->hasTips());  // another user on the same device
}

TEST_F(ApplicantsScreenTest,
       WithAGuaranteeEachPageLoadsAtItsFirstLandingAndAConfirmationMarksTheOther) {
  auto screen = open(true);  // the fixtures answer each sort
  double w = ui::Screen::mainScreen().bounds().size.width;
  EXPECT_EQ(screen->superNavBarView()->titleLabel()->text(), "按担保Tamblet");
  ASSERT_TRUE(screen->pageControl());
  EXPECT_EQ(screen->pageControl()->numberOfPages(), 2);
  EXPECT_EQ(sorts(), std::vector<std::string>{"2"});
  EXPECT_EQ(base::stringValue(screen->regisManageLists()[0], TVLRegisManageListReformerKeyUserName),
            "陈默");
  picture("applicants_page_by_credit");

  // Half a page does not count as landing on page 1, so no second list is requested.
  screen->mainScrollView()->setContentOffset(ui::Point{w / 2, 0});  // half way: nothing yet
  EXPECT_EQ(sorts().size(), 1u);
  screen->mainScrollView()->setContentOffset(ui::Point{w, 0});
  answered([&] { return screen->hasRequestListTwo(); });
  EXPECT_EQ(screen->superNavBarView()->titleLabel()->text(), "按报名时间");
  EXPECT_EQ(screen->pageControl()->currentPage(), 1);
  EXPECT_EQ(
      base::stringValue(screen->regisManageListsTwo()[0], TVLRegisManageListReformerKeyUserName),
      "林夕");
  picture("applicants_page_by_time");
  // Leaving and landing again does not reload a page already loaded: only two requests in all.
  screen->mainScrollView()->setContentOffset(ui::Point{0, 0});
  screen->mainScrollView()->setContentOffset(ui::Point{w, 0});
  screen->mainScrollView()->setContentOffset(ui::Point{0, 0});
  tvltest::settle(*clock);
  EXPECT_EQ(sorts(), (std::vector<std::string>{"2", "1"}));

  // A confirmation on page 0 reloads page 0 at once and page 1 at its next landing.
  auto cell = row(screen->regisManageListTableV(), 1);
  ASSERT_TRUE(cell);
  ui::driving::tapView(cell->confirmBtn);
  tvltest::settle(*clock);
  ASSERT_TRUE(ui::driving::tapAlertButton("确认报名"));
  // Three answered lists: the two first loads and page 0's reload after choosing.
  listAnswered(screen, 3);
  EXPECT_EQ(server->requests(kChoose).at(0).form.at("applyID"), "9101");
  // The second page is only marked stale here; its reload waits for the next landing, which sends
  // the fourth request.
  EXPECT_FALSE(screen->hasRequestListTwo());
  screen->mainScrollView()->setContentOffset(ui::Point{w, 0});
  answered([&] { return screen->hasRequestListTwo(); });
  EXPECT_EQ(sorts(), (std::vector<std::string>{"2", "1", "2", "1"}));
}

TEST_F(ApplicantsScreenTest, TheFirstConfirmationToastsTheSecondMakesTheTribeOnce) {
  Counter confirmations(KTVLComfirmApplicationNotification);
  Counter tribesMade(KTVLCreateTribeSuccessNotification);
  server->setAnswer(kList, listAnswer({"1", "1", "1"}));
  auto screen = open(false);

  // Dismissing the alert must not choose anyone.
  confirm(screen, 0, "关闭");
  EXPECT_EQ(server->requestCount(kChoose), 0u);

  // Set before choosing so the reload after choosing already shows the first applicant as
  // confirmed.
  server->setAnswer(kList, listAnswer({"9", "1", "1"}));
  confirm(screen, 0);
  answered([&] { return confirmations.count == 1; });
  EXPECT_EQ(toastText(), "已选定陈默加入此聚会");
  // Two answered lists: the first load and the reload after choosing.
  listAnswered(screen, 2);
  auto form = server->requests(kChoose).at(0).form;
  // 9100 is the enrollID of entry 0 (9100 + 0), sent as the applyID.
  EXPECT_EQ(form.at("applyID"), "9100");
  EXPECT_EQ(form.at("userID"), kLauncherID);
  EXPECT_EQ(form.at("inviteID"), "3001");
  EXPECT_EQ(screen->tribeMemberCount(), 1);
  EXPECT_TRUE(screen->enterTribeBtn()->isHidden());
  // One confirmed applicant makes no tribe.
  EXPECT_EQ(tribesMade.count, 0);

  // The second: the tribe is made while the list answer, still without "imGroupID", is held.
  server->setAnswer(kList, listAnswer({"9", "9", "1"}));
  // The persistent answer serves later lists; this one-time held answer takes the next list
  // request and keeps it unanswered.
  devserver::Answer held = listAnswer({"9", "9", "1"});
  held.held = true;
  server->addOneTimeAnswer(kList, held);
  // The request number of the reload the held answer will catch, one past those already made.
  const size_t lists = server->requestCount(kList) + 1;
  confirm(screen, 1);
  ASSERT_TRUE(base::RunLoop::main().runUntil([&] { return !screen->tribeID().empty(); }));
  std::string tribeID = screen->tribeID();
  EXPECT_EQ(tribesMade.count, 1);
  EXPECT_EQ(toastText(), "已为您创建群聊");
  EXPECT_FALSE(screen->enterTribeBtn()->isHidden());
  answered([&] { return tribes()->localMembers(tribeID).size() == 3; });
  auto tribe = tribes()->localTribe(tribeID);
  ASSERT_TRUE(tribe);
  EXPECT_EQ(tribe->name, "林晓雨的群组");
  EXPECT_EQ(tribe->notice, "欢迎加入");
  // Members are looked up as persons of this app key, the one SetUp stores in the settings.
  EXPECT_TRUE(tribes()->localMember(tribeID, kits::messaging::Person("20005", "23456789")));
  answered([&] { return server->requestCount(kGroupInfo) >= 1; });
  auto group = server->requests(kGroupInfo).at(0).form;
  EXPECT_EQ(group.at("groupID"), tribeID);
  // The group picture is the poster the screen was opened with.
  EXPECT_EQ(group.at("groupImg"), kPoster);
  EXPECT_EQ(group.at("inviteID"), "3001");
  EXPECT_EQ(group.at("userID"), kLauncherID);

  // The late answer keeps the tribe and tells the server again.
  ASSERT_TRUE(tvltest::releaseWhenAsked(*server, kList, lists));
  // The released answer is the third list; it has no imGroupID, yet the tribe ID stays and
  // setGroupInfo is sent a second time.
  listAnswered(screen, 3);
  answered([&] { return server->requestCount(kGroupInfo) == 2; });
  EXPECT_EQ(screen->tribeID(), tribeID);
  // The count follows the list's two "9" entries.
  EXPECT_EQ(screen->tribeMemberCount(), 2);
  picture("applicants_tribe_made");

  ui::driving::tapView(screen->enterTribeBtn());
  answered([&] { return top<TVLChatViewController>() != nullptr; });
  ASSERT_TRUE(top<TVLChatViewController>()->tribe());
  EXPECT_EQ(top<TVLChatViewController>()->tribe()->tribeId, tribeID);
  // Opening the chat makes no new tribe.
  EXPECT_EQ(tribesMade.count, 1);
}

TEST_F(ApplicantsScreenTest, TwoConfirmedWithoutATribeShowTheButtonWhichMakesOneTribeAndOpensIt) {
  Counter tribesMade(KTVLCreateTribeSuccessNotification);
  server->setAnswer(kList, listAnswer({"9", "9", "1"}));
  auto screen = open(false);
  EXPECT_EQ(screen->tribeMemberCount(), 2);
  EXPECT_FALSE(screen->enterTribeBtn()->isHidden());
  EXPECT_TRUE(screen->tribeID().empty());

  ui::driving::tapView(screen->enterTribeBtn());
  ui::driving::tapView(screen->enterTribeBtn());  // while the first creation runs
  answered([&] { return top<TVLChatViewController>() != nullptr; });
  // Still one creation after both taps, and the chat shown is that tribe's.
  EXPECT_EQ(tribesMade.count, 1);
  EXPECT_FALSE(screen->tribeID().empty());
  EXPECT_EQ(top<TVLChatViewController>()->tribe()->tribeId, screen->tribeID());
  EXPECT_EQ(tribes()->localMembers(screen->tribeID()).size(), 3u);
}

TEST_F(ApplicantsScreenTest, AnEmptyListAndAFailedOne) {
  server->setAnswer(kList, listAnswer({}));
  auto screen = open(false);
  ASSERT_TRUE(screen->exceptionView()->superview());
  // The type and text the test expects for an empty list, with no retry handle.
  EXPECT_EQ(screen->exceptionView()->exceptionViewType(), 3u);
  EXPECT_EQ(screen->exceptionView()->zhuTishiLable()->text(), "空即是色，色即是空");
  EXPECT_FALSE(screen->exceptionView()->handle());
  picture("applicants_empty");
  navigation->popViewControllerAnimated(false);
  tvltest::settle(*clock);

  // An answer with code 500 and no data.
  server->setAnswer(kList, devserver::Answer::json({{"code", 500}, {"msg", "服务器开小差了"}}));
  auto failed = std::make_shared<TVLInvitationApplicantsManagerVC>("3001", kPoster, false);
  navigation->pushViewController(failed, true);
  tvltest::settle(*clock);
  answered([&] { return failed->exceptionView()->superview() != nullptr; });
  EXPECT_EQ(failed->exceptionView()->exceptionViewType(), 2u);
  // A failed load leaves the list unloaded, so the retry below can load it.
  EXPECT_FALSE(failed->hasRequestListTwo());
  server->setAnswer(kList, listAnswer({"1"}));
  // The good answer is set before the retry tap, so the retry fills the list.
  ui::driving::tapView(failed->exceptionView()->handleBtn());
  answered([&] { return failed->hasRequestListTwo(); });
  EXPECT_FALSE(failed->exceptionView()->superview());

  // The avatar of row 0 opens that applicant's page; entry 0's user ID is 20004 + 0.
  ui::driving::tapView(row(failed->regisManageListTableVTwo(), 0)->avatarImageV);
  tvltest::settle(*clock);
  auto person = top<TVLOtherPersonalViewController>();
  ASSERT_TRUE(person);
  EXPECT_EQ(person->userID(), "20004");
}

TEST_F(ApplicantsScreenTest, MembersAreTheApplicantsWithTheLauncherAsOwner) {
  // An applicant's ID becomes a member with the record's name as nickname.
  auto member = TVLInvitationApplicantsManagerVC::tribeMemberFromRecord(
      {{TVLRegisManageListReformerKeyUserID, "20005"},
       {TVLRegisManageListReformerKeyUserName, "李想"}});
  EXPECT_EQ(member.person.personId(), "20005");
  EXPECT_EQ(member.role, kits::messaging::TribeRole::kMember);
  EXPECT_EQ(member.nickname, "李想");
  // The launcher's own ID makes the owner, and a non-string name gives an empty nickname.
  auto own = TVLInvitationApplicantsManagerVC::tribeMemberFromRecord(
      {{TVLRegisManageListReformerKeyUserID, kLauncherID},
       {TVLRegisManageListReformerKeyUserName, 7}});
  EXPECT_EQ(own.role, kits::messaging::TribeRole::kOwner);
  EXPECT_EQ(own.nickname, "");
}

}  // namespace
