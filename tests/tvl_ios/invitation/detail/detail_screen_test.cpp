// The invitation detail driven headlessly against the devserver with taps: the tool bar by
// state, each action of the tool bar, comments, the heart, sharing and the coach marks.
#include <memory>
#include <string>
#include <vector>

#include "platform/base/notification_center.h"
#include "platform/base/user_defaults.h"
#include "platform/driving/kits/cell_swipe.h"
#include "platform/driving/ui/typing.h"
#include "platform/kits/statistics/usage_statistics.h"
#include "platform/ui/app/application.h"
#include "platform/ui/controls/web_view.h"
#include "platform/ui/lists/table_view.h"
#include "tests/support/held_answers.h"
#include "tests/support/settle.h"
#include "tests/tvl_ios/invitation/detail/detail_screen_fixture.h"
#include "tvl_ios/account/activation/TVLRegisterActiveViewController.h"
#include "tvl_ios/account/register/TVLRegisterStepOneVC.h"
#include "tvl_ios/chat/conversation/TVLChatViewController.h"
#include "tvl_ios/invitation/applicants/TVLInvitationApplicantsManagerVC.h"
#include "tvl_ios/invitation/detail/TVLInvitationDetailVC.h"
#include "tvl_ios/invitation/detail/TVLInvitationGuaranteeSignUpVC.h"
#include "tvl_ios/invitation/evaluate/TVLEvaluteViewController.h"
#include "tvl_ios/invitation/form/TVLModifyInvitationVC.h"
#include "tvl_ios/invitation/shared/TVLInvitationDetailCommentCell.h"
#include "tvl_ios/people/report/TVLReportOtherViewController.h"
#include "tvl_ios/session/TVLAppNotifications.h"
#include "tvl_ios/shell/shared/TVLSocialShareToolView.h"

namespace {

using detailtest::kDetails;
using detailtest::kLauncherID;
using detailtest::kOwnID;

// Helpers open the detail of invitation "1000", tap its bottom bar and read back what the
// devserver received.
class InvitationDetailTest : public detailtest::DetailScreenTest {
 protected:
  // The push animation is settled on the manual clock and the first record is then waited for, so
  // each caller starts from a loaded screen. isUser is set before the push.
  std::shared_ptr<TVLInvitationDetailVC> open(bool isUser = false) {
    auto screen = std::make_shared<TVLInvitationDetailVC>("1000", std::nullopt);
    screen->setIsUser(isUser);
    navigation->pushViewController(screen, true);
    tvltest::settle(*clock);
    loaded(screen);
    return screen;
  }
  void loaded(const std::shared_ptr<TVLInvitationDetailVC>& screen) {
    finished(screen->invitationDetailAPIManager());
  }
  // Asks for the record again on the same screen. The answer is whatever answerDetail set last.
  void reload(const std::shared_ptr<TVLInvitationDetailVC>& screen) {
    screen->reqInvitationDetailAPI();
    loaded(screen);
  }
  // Index 0 and 1 pick the first and second buttons; any other index picks the third. Settling
  // afterwards lets the alerts and pushes a tap causes appear before the caller checks for them.
  void tapBar(const std::shared_ptr<TVLInvitationDetailVC>& screen, int index) {
    const auto& bar = screen->bottomToolBar();
    ui::driving::tapView(index == 0   ? bar->button1st
                         : index == 1 ? bar->button2nd
                                      : bar->button3rd);
    tvltest::settle(*clock);
  }
  // A title that is not set reads as "", so an empty button compares equal to "" in the tables
  // below.
  static std::vector<std::string> labels(const TVLInvitationDetailVC& screen) {
    auto& bar = const_cast<TVLInvitationDetailVC&>(screen).bottomToolBar();
    return {bar->button1st->titleForState(ui::ControlStateNormal).value_or(""),
            bar->button2nd->titleForState(ui::ControlStateNormal).value_or(""),
            bar->button3rd->titleForState(ui::ControlStateNormal).value_or("")};
  }
  size_t requests(const std::string& method) const { return server->requestCount(method); }
  // Returns the form of the newest request for that method, or an empty map if none was sent, so a
  // comparison fails instead of indexing an empty list.
  std::map<std::string, std::string> lastForm(const std::string& method) const {
    auto sent = server->requests(method);
    return sent.empty() ? std::map<std::string, std::string>{} : sent.back().form;
  }
};

// Each row sets the launcher and three state fields, then checks the word, the three titles from
// left to right, whether the first separator shows and whether the second button has an image.
// Where a picture name is given, it also takes a snapshot.
TEST_F(InvitationDetailTest, ToolBarFollowsTheStateWordOfEveryRecord) {
  struct Case {
    const char* launcher;
    const char* editOff;
    const char* state;
    const char* setCredit;
    unsigned long word;
    std::vector<std::string> labels;
    // Whether shuline1, the separator after the first button, is shown.
    bool separator1;
    // Snapshot name, or nullptr to take none.
    const char* picture;
  } cases[] = {
      {kLauncherID, "0", "0", "0", 0, {"评论", "私聊", "报名"}, true, "invitation_detail_state_0"},
      {kLauncherID, "0", "0", "20", 1024, {"评论", "私聊", "报名"}, true, nullptr},
      {kLauncherID,
       "0",
       "1",
       "0",
       1,
       {"评论", "私聊", "已报名"},
       true,
       "invitation_detail_state_1"},
      {kLauncherID, "0", "9", "0", 2, {"评论", "", "已确认"}, false, "invitation_detail_state_2"},
      {kLauncherID, "2", "2", "0", 4, {"评论", "", "约会评价"}, false, "invitation_detail_state_4"},
      {kLauncherID,
       "1",
       "3",
       "0",
       8,
       {"评论", "私聊", "已关闭"},
       true,
       "invitation_detail_state_8"},
      {kOwnID, "0", "0", "0", 0x100000, {"评论", "编辑约会", "报名管理"}, true, nullptr},
      {kOwnID, "9", "0", "0", 0x1000000, {"评论", "编辑约会", "报名管理"}, true, nullptr},
      // An unknown EditOff on one's own invitation is the closed launcher state.
      {kOwnID, "5", "0", "0", 0x800000, {"评论", "编辑约会", "报名管理"}, true, nullptr},
      {kOwnID,
       "0",
       "0",
       "0",
       0x100000,
       {"评论", "编辑约会", "报名管理"},
       true,
       "invitation_detail_launcher"},
  };
  // One screen, reloaded per record: the word is recomputed from zero each time.
  answerDetail({{"userID", kLauncherID}});
  // The first load uses someone else's launcher id, so the screen starts as a participant's.
  auto screen = open();
  for (const Case& c : cases) {
    // Each answer sets all four fields again, so nothing carries over from the previous row's
    // record.
    answerDetail({{"userID", c.launcher},
                  {"editOff", c.editOff},
                  {"state", c.state},
                  {"setCredit", c.setCredit}});
    reload(screen);
    // The same words the rules test expects; for example launcher "20000" with state "9" gives 2.
    EXPECT_EQ(screen->bottomToolBar()->invitationDetailState(), c.word) << c.editOff << c.state;
    EXPECT_EQ(labels(*screen), c.labels) << c.word;
    EXPECT_EQ(screen->bottomToolBar()->shuline1->isHidden(), !c.separator1) << c.word;
    // Words 2 and 4 are the rows with an empty second title. There the second button must carry an
    // image; in every other row it must carry none.
    bool phone = c.word == 2 || c.word == 4;
    EXPECT_EQ(screen->bottomToolBar()->button2nd->imageForState(ui::ControlStateNormal) != nullptr,
              phone);
    // The last row repeats the 0x100000 record only to take its snapshot.
    if (c.picture) picture(c.picture);
  }
  // Once records have loaded, the share button in the navigation bar is enabled.
  EXPECT_TRUE(screen->superNavBarView()->rightButton()->isEnabled());
}

// The first detail answer is held, so the bar is tapped while the screen has no record yet.
TEST_F(InvitationDetailTest, TapsBeforeTheFirstRecordDoNothing) {
  auto slow = devserver::Answer::json(
      *base::parseJson(*base::readFile(server->fixturesDir() + "/Invite/InviteDetails.json")));
  slow.held = true;
  server->addOneTimeAnswer(kDetails, slow);
  // The held answer goes to the next detail request, whose number is one past the requests counted
  // so far. releaseWhenAsked waits for that number.
  const size_t asked = server->requestCount(kDetails) + 1;
  auto screen = std::make_shared<TVLInvitationDetailVC>("1000", std::nullopt);
  navigation->pushViewController(screen, true);
  tvltest::settle(*clock);
  // Sharing stays off until a record has arrived.
  EXPECT_FALSE(screen->superNavBarView()->rightButton()->isEnabled());
  // Neither sign-up nor the second button may raise an alert or push a screen without a record.
  tapBar(screen, 2);
  tapBar(screen, 1);
  EXPECT_EQ(ui::driving::visibleAlert(), nullptr);
  EXPECT_EQ(navigation->topViewController(), screen);
  // Releases the held answer and waits for it; only after that does the share button turn on.
  ASSERT_TRUE(tvltest::releaseWhenAsked(*server, kDetails, asked));
  loaded(screen);
  EXPECT_TRUE(screen->superNavBarView()->rightButton()->isEnabled());
}

// Signed out, a tap presents a base navigation stack topped by registration step one, with no
// alert.
TEST_F(InvitationDetailTest, ToolBarTapsPassTheSignInAndActivationGate) {
  auto screen = open();
  TVLUserPassport::logout();
  tapBar(screen, 2);
  auto stack =
      std::dynamic_pointer_cast<TVLBaseNavigationController>(navigation->presentedViewController());
  ASSERT_NE(stack, nullptr);
  EXPECT_NE(std::dynamic_pointer_cast<TVLRegisterStepOneVC>(stack->topViewController()), nullptr);
  EXPECT_EQ(ui::driving::visibleAlert(), nullptr);
  // Dismissed so the next tap can present again.
  navigation->dismissViewControllerAnimated(false);
  tvltest::settle(*clock);

  // With a user id and accountStatus 2, the tap presents the activation screen instead, and the
  // detail stays on top of the stack.
  TVLUserPassport::storageUserInfo({{"userID", kOwnID}, {"accountStatus", 2}});
  tapBar(screen, 1);
  EXPECT_NE(std::dynamic_pointer_cast<TVLRegisterActiveViewController>(
                navigation->presentedViewController()),
            nullptr);
  EXPECT_EQ(navigation->topViewController(), screen);
}

TEST_F(InvitationDetailTest, SignUpConfirmsJoinsReloadsAndOpensTheChat) {
  // The messaging sign-in comes first because a sign-up ends in a conversation.
  signInToMessaging();
  // With inviteObject "-1" the sex check below does not refuse the own user, who is signed in with
  // sex "0".
  answerDetail({{"inviteObject", "-1"}});
  auto screen = open();
  tapBar(screen, 2);
  EXPECT_EQ(alertTitle(), "报名");
  EXPECT_EQ(alertMessage(),
            "如果被选为邀约对象，你的手机号将显示给对方，同时你也将获得对方的手机号");
  // Closing the explanation alert sends no join.
  ASSERT_TRUE(ui::driving::tapAlertButton("关闭"));
  tvltest::settle(*clock);
  EXPECT_EQ(requests("interface=Invite&api=JoinInvite"), 0u);

  // The reload that follows the join gets this answer, so the bar can show the signed-up title
  // afterwards.
  answerDetail({{"state", "1"}});  // the server has the sign-up now
  tapBar(screen, 2);
  // Confirming sends JoinInvite with the own id and the invitation id.
  ASSERT_TRUE(ui::driving::tapAlertButton("确认报名"));
  finished(screen->joinInviteAPIManager());
  EXPECT_EQ(lastForm("interface=Invite&api=JoinInvite"),
            (std::map<std::string, std::string>{{"userID", kOwnID}, {"inviteID", "1000"}}));
  // The hint names the launcher, and the conversation opens with the launcher's id as its peer.
  EXPECT_EQ(hintText(), "已经报名了小林的邀约，可以开始聊天啦~");
  auto chat = top<TVLChatViewController>();
  ASSERT_NE(chat, nullptr);
  EXPECT_EQ(chat->conversation().peerId, "20000");
  // A successful join asks for the record once more, making two detail requests in all.
  loaded(screen);
  EXPECT_EQ(requests(kDetails), 2u);
  EXPECT_EQ(labels(*screen)[2], "已报名");
}

// inviteObject "1" refuses sex "0", and "0" refuses sex "1". "1" with sex "1" gets the normal
// sign-up alert. No row sends a join.
TEST_F(InvitationDetailTest, SignUpIsRefusedToTheOtherSex) {
  struct Case {
    const char* inviteObject;
    const char* sex;
    const char* title;
  } cases[] = {{"1", "0", "仅限女士可以报名"}, {"0", "1", "仅限男士可以报名"}, {"1", "1", "报名"}};
  for (const Case& c : cases) {
    // Each row signs in again with its sex before opening a fresh screen.
    signIn(kOwnID, c.sex);
    answerDetail({{"inviteObject", c.inviteObject}});
    auto screen = open();
    tapBar(screen, 2);
    EXPECT_EQ(alertTitle(), c.title) << c.inviteObject << c.sex;
    ASSERT_TRUE(ui::driving::tapAlertButton("关闭"));
    tvltest::settle(*clock);
    // Popped so that the next row's open pushes a new screen.
    navigation->popViewControllerAnimated(false);
    tvltest::settle(*clock);
  }
  EXPECT_EQ(requests("interface=Invite&api=JoinInvite"), 0u);
}

// setCredit "20" gives the guarantee word 1024. Confirming then pushes the guarantee screen with
// the credit and the invitation id instead of sending a join.
TEST_F(InvitationDetailTest, GuaranteeStateOpensTheGuaranteeScreen) {
  answerDetail({{"setCredit", "20"}});
  auto screen = open();
  tapBar(screen, 2);
  ASSERT_TRUE(ui::driving::tapAlertButton("确认报名"));
  tvltest::settle(*clock);
  auto guarantee = top<TVLInvitationGuaranteeSignUpVC>();
  ASSERT_NE(guarantee, nullptr);
  EXPECT_EQ(guarantee->credit(), "20");
  EXPECT_EQ(guarantee->invitationID(), "1000");
  EXPECT_EQ(requests("interface=Invite&api=JoinInvite"), 0u);
}

// States "1" and "9" show different titles and messages. "取消" sends nothing; "确认" sends
// CancelInvite with the own id and the record's applyID.
TEST_F(InvitationDetailTest, QuitAlertQuitsWithItsCancelButton) {
  struct Case {
    const char* state;
    const char* title;
    const char* message;
  } cases[] = {{"1", "已报名", "要退出报名？"},
               {"9", "报名已确认", "报名已被确认，仍然要退出报名？"}};
  for (const Case& c : cases) {
    answerDetail({{"state", c.state}, {"applyID", "77"}});
    auto screen = open();
    // Counted before each row because the server's counts keep growing across rows.
    size_t before = requests("interface=Invite&api=CancelInvite");
    tapBar(screen, 2);
    EXPECT_EQ(alertTitle(), c.title);
    EXPECT_EQ(alertMessage(), c.message);
    ASSERT_TRUE(ui::driving::tapAlertButton("取消"));
    tvltest::settle(*clock);
    EXPECT_EQ(requests("interface=Invite&api=CancelInvite"), before);
    tapBar(screen, 2);
    ASSERT_TRUE(ui::driving::tapAlertButton("确认"));
    finished(screen->cancelInviteAPIManager());
    EXPECT_EQ(lastForm("interface=Invite&api=CancelInvite"),
              (std::map<std::string, std::string>{{"userID", kOwnID}, {"applyID", "77"}}));
    EXPECT_EQ(toastText(), "已成功退出邀约");
    // Popped so that the next row opens its own screen.
    navigation->popViewControllerAnimated(false);
    tvltest::settle(*clock);
  }
}

TEST_F(InvitationDetailTest, CloseTextsFollowTheStateWordAndTellTheLists) {
  // Counts the close notifications across both rows; each successful close posts one.
  int closed = 0;
  auto observer = base::NotificationCenter::defaultCenter().addObserverForName(
      KTVLCloseInvitationNotification, nullptr, [&](const base::Notification&) { ++closed; });
  struct Case {
    const char* editOff;
    const char* sheetButton;
    const char* title;
    const char* message;
    const char* toast;
  } cases[] = {
      {"0", "关闭约会", "提前关闭？", "是否确认提前关闭约会？", "已成功关闭约会"},
      {"9", "提前下架", "提前下架？", "是否确认提前下架约会？", "已成功下架约会"},
  };
  // EditOff "0" and "9" give different sheet buttons, confirmations and toasts.
  for (const Case& c : cases) {
    answerDetail({{"userID", kOwnID}, {"editOff", c.editOff}});
    auto screen = open();
    tapBar(screen, 1);
    auto sheet = ui::driving::visibleAlert();
    ASSERT_NE(sheet, nullptr);
    // The sheet lists cancel, modify and then the close button that fits the EditOff.
    EXPECT_EQ(sheet->buttonTitles(), (std::vector<std::string>{"取消", "修改约会", c.sheetButton}));
    ASSERT_TRUE(ui::driving::tapAlertButton(c.sheetButton));
    tvltest::settle(*clock);
    EXPECT_EQ(alertTitle(), c.title);
    EXPECT_EQ(alertMessage(), c.message);
    // The answer is switched to EditOff "1" before confirming, so the reload after closing gets a
    // closed record.
    answerDetail({{"userID", kOwnID}, {"editOff", "1"}});
    ASSERT_TRUE(ui::driving::tapAlertButton("确认"));
    finished(screen->closeInviteAPIManager());
    EXPECT_EQ(toastText(), c.toast);
    // isEditOff is already "1" once the close answer is heard, before the reload has finished.
    EXPECT_EQ(screen->isEditOff(), "1");
    loaded(screen);
    // The reloaded record gives the closed launcher word, and the second button then only shows a
    // toast.
    EXPECT_EQ(screen->bottomToolBar()->invitationDetailState(), 0x800000u);
    tapBar(screen, 1);
    EXPECT_EQ(toastText(), "邀约已关闭");
    navigation->popViewControllerAnimated(false);
    tvltest::settle(*clock);
  }
  EXPECT_EQ(closed, 2);
  base::NotificationCenter::defaultCenter().removeObserver(observer.get());
}

// The modify screen gets the invitation id and the record's activity fields, such as the fixture's
// price "180".
TEST_F(InvitationDetailTest, EditPushesTheModifyScreenWithTheActivity) {
  answerDetail({{"userID", kOwnID}, {"editOff", "0"}});
  auto screen = open();
  tapBar(screen, 1);
  ASSERT_TRUE(ui::driving::tapAlertButton("修改约会"));
  tvltest::settle(*clock);
  auto modify = top<TVLModifyInvitationVC>();
  ASSERT_NE(modify, nullptr);
  EXPECT_EQ(modify->invitationID(), "1000");
  EXPECT_EQ(modify->activityInfo().at("activityName"), "国家大剧院《茶馆》");
  EXPECT_EQ(modify->activityInfo().at("price"), "180");
}

// An ended own invitation, with EditOff "2", shows the evaluation mark. Tapping the mark removes
// it before the bar is tried.
TEST_F(InvitationDetailTest, EndedInvitationOffersApplicantsAndEvaluationInOneSheet) {
  answerDetail({{"userID", kOwnID}, {"editOff", "2"}});
  auto screen = open();
  ASSERT_NE(screen->indicatorView(), nullptr);  // the evaluation mark, first time
  ui::driving::tapView(screen->indicatorView());
  tvltest::settle(*clock);
  tapBar(screen, 1);
  EXPECT_EQ(toastText(), "邀约已结束");
  // The third button offers applicants and evaluation in one sheet.
  tapBar(screen, 2);
  auto sheet = ui::driving::visibleAlert();
  ASSERT_NE(sheet, nullptr);
  EXPECT_EQ(sheet->buttonTitles(), (std::vector<std::string>{"取消", "报名管理", "约会评价"}));
  ASSERT_TRUE(ui::driving::tapAlertButton("约会评价"));
  tvltest::settle(*clock);
  ASSERT_NE(top<TVLEvaluteViewController>(), nullptr);
  EXPECT_EQ(top<TVLEvaluteViewController>()->invitationID(), "1000");
  navigation->popViewControllerAnimated(false);
  tvltest::settle(*clock);

  // Expired and closed go straight to the applicants; only "0" means no guarantee.
  struct Case {
    const char* editOff;
    const char* setCredit;
    // Whether the applicants screen is told a guarantee applies.
    bool needCredit;
    const char* toast;
  } cases[] = {{"3", "0", false, "邀约已过期"},
               {"1", "", true, "邀约已关闭"},
               {"1", "20", true, "邀约已关闭"}};
  // Each row reloads the same screen. The third button then pushes the applicants screen directly.
  // isNeedCredit is false only for setCredit "0", so "" still counts as a guarantee here, unlike
  // in the state word.
  for (const Case& c : cases) {
    answerDetail({{"userID", kOwnID}, {"editOff", c.editOff}, {"setCredit", c.setCredit}});
    reload(screen);
    tapBar(screen, 1);
    EXPECT_EQ(toastText(), c.toast);
    tapBar(screen, 2);
    auto applicants = top<TVLInvitationApplicantsManagerVC>();
    ASSERT_NE(applicants, nullptr) << c.editOff;
    EXPECT_EQ(applicants->isNeedCredit(), c.needCredit) << c.setCredit;
    EXPECT_TRUE(applicants->isInvitEnd());
    navigation->popViewControllerAnimated(false);
    tvltest::settle(*clock);
  }
}

// Conversations need the messaging sign-in.
TEST_F(InvitationDetailTest, PrivateChatIsFreeWithinTheAllowanceElseCostsATamblet) {
  signInToMessaging();
  // Chats that cost nothing never ask, whatever the allowance says.
  answerDetail({{"ifConsumeTamblet", "0"}, {"freeChatTimes", "0"}});
  // A free chat asks nothing: the conversation opens, and AddLinkman is sent with the launcher as
  // contact.
  auto screen = open();
  tapBar(screen, 1);
  EXPECT_EQ(ui::driving::visibleAlert(), nullptr);
  ASSERT_NE(top<TVLChatViewController>(), nullptr);
  finished(screen->addContactAPIManager());
  EXPECT_EQ(lastForm("interface=User&api=AddLinkman"),
            (std::map<std::string, std::string>{{"userID", kOwnID}, {"contactID", kLauncherID}}));
  navigation->popViewControllerAnimated(false);
  tvltest::settle(*clock);

  // A chat that costs Tamblet and has no free chats left asks first.
  answerDetail({{"ifConsumeTamblet", "1"}, {"freeChatTimes", "0"}});
  reload(screen);
  tapBar(screen, 1);
  EXPECT_EQ(alertTitle(), "今天的聊天次数已用光");
  EXPECT_EQ(alertMessage(), "是否扣除1个Tamblet来聊天");
  // Cancelling sends no minusCredit.
  ASSERT_TRUE(ui::driving::tapAlertButton("取消"));
  tvltest::settle(*clock);
  EXPECT_EQ(requests("interface=Credit&api=minusCredit"), 0u);

  tapBar(screen, 1);
  // Deducting sends minusCredit with type "1" and opens the conversation once that succeeds.
  ASSERT_TRUE(ui::driving::tapAlertButton("扣除"));
  finished(screen->chatDeductionAPIManager());
  EXPECT_EQ(lastForm("interface=Credit&api=minusCredit"),
            (std::map<std::string, std::string>{{"userID", kOwnID}, {"type", "1"}}));
  ASSERT_NE(top<TVLChatViewController>(), nullptr);
  navigation->popViewControllerAnimated(false);
  tvltest::settle(*clock);

  // A code 500 answer leads to a retry toast and no conversation; the detail stays on top.
  server->addOneTimeAnswer("interface=Credit&api=minusCredit",
                           devserver::Answer::json({{"code", 500}, {"msg", "余额不足"}}));
  tapBar(screen, 1);
  ASSERT_TRUE(ui::driving::tapAlertButton("扣除"));
  finished(screen->chatDeductionAPIManager());
  EXPECT_EQ(toastText(), "扣取Tamblet失败,请重试");
  EXPECT_EQ(navigation->topViewController(), screen);
}

// State "9" gives word 2, where the second button dials the record's phone.
TEST_F(InvitationDetailTest, PhoneDialsOnlyAPlainNumberThroughOneHiddenView) {
  auto& app = ui::Application::sharedApplication();
  // The URLs the app has been asked to open, in order.
  auto dials = [&] {
    std::vector<std::string> urls;
    for (const auto& request : app.urlRequests()) urls.push_back(request.url);
    return urls;
  };
  // Counts the screen's subviews that carry the dial tag.
  auto dialViews = [](const TVLInvitationDetailVC& screen) {
    int count = 0;
    for (const auto& view : const_cast<TVLInvitationDetailVC&>(screen).view()->subviews()) {
      if (view->tag() == kTVLDetailDialViewTag) ++count;
    }
    return count;
  };
  answerDetail({{"state", "9"}, {"phone", "138-0013-8000"}});
  auto screen = open();
  app.clearURLRequests();
  // Two taps make two tel: requests but leave only one dial view.
  tapBar(screen, 1);
  tapBar(screen, 1);
  EXPECT_EQ(dialViews(*screen), 1);
  EXPECT_EQ(dials(), (std::vector<std::string>{"tel://138-0013-8000", "tel://138-0013-8000"}));

  app.clearURLRequests();
  // A number holding "&" and "=" is not dialed at all, and at most one dial view remains.
  answerDetail({{"state", "9"}, {"phone", "10086&body=x"}});
  reload(screen);
  tapBar(screen, 1);
  EXPECT_TRUE(dials().empty());
  EXPECT_LE(dialViews(*screen), 1);
}

TEST_F(InvitationDetailTest, ReplyThenPlainComment) {
  auto screen = open();
  const auto& table = screen->invitationDetailTableV();
  // The fixture has two comments in section 1.
  ASSERT_EQ(table->numberOfRowsInSection(1), 2);
  // Tapping a comment makes the input a reply, with a placeholder naming that comment's author.
  ui::driving::tapView(table->cellForRowAtIndexPath(ui::IndexPath::indexPathForRow(0, 1)));
  tvltest::settle(*clock);
  const auto& textView = screen->inputToolbarView()->textView();
  EXPECT_EQ(textView->placeholder(), "回复 苏晴：");

  // Nothing typed: nothing sent, the reply stays.
  ui::driving::tapView(screen->inputToolbarView()->sendButton());
  tvltest::settle(*clock);
  // An empty reply only shows a toast; nothing is sent.
  EXPECT_EQ(toastText(), "回复内容不能为空");
  EXPECT_EQ(requests("interface=Comment&api=ReleaseComment"), 0u);

  ASSERT_TRUE(ui::driving::typeText(*textView->internalTextView(), "好呀"));
  tvltest::settle(*clock, 2);  // the toast fades first
  picture("invitation_detail_comment_input");
  ui::driving::tapView(screen->inputToolbarView()->sendButton());
  finished(screen->releaseCommentAPIManager());
  // A reply is sent as the placeholder prefix plus the typed text, with toUserID set to the
  // comment's author.
  EXPECT_EQ(lastForm("interface=Comment&api=ReleaseComment"),
            (std::map<std::string, std::string>{{"userID", kOwnID},
                                                {"inviteID", "1000"},
                                                {"content", "回复 苏晴：好呀"},
                                                {"toUserID", "21000"}}));
  EXPECT_EQ(toastText(), "回复成功");
  // The placeholder clears once the reply succeeds.
  EXPECT_EQ(textView->placeholder(), "");
  // The record is asked for again after the send; waiting for it keeps the next taps on fresh
  // rows.
  loaded(screen);

  // A reply cleared by the comment button goes out as a plain comment.
  ui::driving::tapView(table->cellForRowAtIndexPath(ui::IndexPath::indexPathForRow(1, 1)));
  tvltest::settle(*clock);
  EXPECT_EQ(textView->placeholder(), "回复 小林：");
  window->endEditing(true);  // the dimmed screen takes taps while the keyboard is up
  tvltest::settle(*clock);
  // The comment button clears the reply target, so the next send is a plain comment.
  tapBar(screen, 0);
  EXPECT_EQ(textView->placeholder(), "");
  ASSERT_TRUE(ui::driving::typeText(*textView->internalTextView(), "几点集合？"));
  ui::driving::tapView(screen->inputToolbarView()->sendButton());
  finished(screen->releaseCommentAPIManager());
  // A plain comment carries no toUserID.
  EXPECT_EQ(lastForm("interface=Comment&api=ReleaseComment"),
            (std::map<std::string, std::string>{
                {"userID", kOwnID}, {"inviteID", "1000"}, {"content", "几点集合？"}}));
  EXPECT_EQ(toastText(), "评论成功");
  loaded(screen);
}

TEST_F(InvitationDetailTest, SwipeOffersDeleteOnOwnCommentsAndReportOnOthers) {
  // Signed in as the launcher, row 1 is his own comment and row 0 is someone else's.
  signIn(kLauncherID);  // comment 802 is his
  auto screen = open();
  const auto& table = screen->invitationDetailTableV();
  auto cell = [&](long row) {
    return std::dynamic_pointer_cast<TVLInvitationDetailCommentCell>(
        table->cellForRowAtIndexPath(ui::IndexPath::indexPathForRow(row, 1)));
  };
  // A leftward swipe of 120, driven by the manual clock, reveals the row's buttons.
  kits::driving::swipeCell(cell(0), -120, clock.get());
  tvltest::settle(*clock);
  ASSERT_EQ(cell(0)->revealedButtons().size(), 1u);
  EXPECT_EQ(cell(0)->revealedButtons()[0]->titleForState(ui::ControlStateNormal), "举报");
  // Report pushes the report screen for the comment author's id.
  ui::driving::tapView(cell(0)->revealedButtons()[0]);
  tvltest::settle(*clock);
  ASSERT_NE(top<TVLReportOtherViewController>(), nullptr);
  EXPECT_EQ(top<TVLReportOtherViewController>()->userID(), "21000");
  navigation->popViewControllerAnimated(false);
  tvltest::settle(*clock);

  // A failed delete: the row leaves at once and the reloaded record brings it back. The refusal
  // is held, so that the row is seen gone before it.
  devserver::Answer refused = devserver::Answer::json({{"code", 500}, {"msg", "删除失败"}});
  refused.held = true;
  server->addOneTimeAnswer("interface=Comment&api=DeleteComment", refused);
  // The same one-past-the-count rule as for the held detail answer.
  const size_t deletes = server->requestCount("interface=Comment&api=DeleteComment") + 1;
  kits::driving::swipeCell(cell(1), -120, clock.get());
  tvltest::settle(*clock);
  ASSERT_EQ(cell(1)->revealedButtons().size(), 1u);
  EXPECT_EQ(cell(1)->revealedButtons()[0]->titleForState(ui::ControlStateNormal), "删除");
  ui::driving::tapView(cell(1)->revealedButtons()[0]);
  tvltest::settle(*clock);
  EXPECT_EQ(alertTitle(), "确认要删除该条回复？");
  ASSERT_TRUE(ui::driving::tapAlertButton("删除"));
  tvltest::settle(*clock);
  // The row is already gone while the refusal is still held.
  EXPECT_EQ(table->numberOfRowsInSection(1), 1);
  ASSERT_TRUE(tvltest::releaseWhenAsked(*server, "interface=Comment&api=DeleteComment", deletes));
  finished(screen->deleteCommentAPIManager());
  EXPECT_EQ(lastForm("interface=Comment&api=DeleteComment"),
            (std::map<std::string, std::string>{{"userID", kLauncherID}, {"commentID", "802"}}));
  // The refusal makes the screen ask for the record again. That makes two detail requests, and the
  // row comes back.
  finished(screen->invitationDetailAPIManager());
  EXPECT_EQ(requests(kDetails), 2u);
  EXPECT_EQ(table->numberOfRowsInSection(1), 2);

  // A delete that succeeds keeps the row away without asking for the record.
  kits::driving::swipeCell(cell(1), -120, clock.get());
  tvltest::settle(*clock);
  ui::driving::tapView(cell(1)->revealedButtons()[0]);
  tvltest::settle(*clock);
  ASSERT_TRUE(ui::driving::tapAlertButton("删除"));
  // A successful delete shows its toast, keeps one row and asks for no record.
  finished(screen->deleteCommentAPIManager());
  EXPECT_EQ(toastText(), "删除回复成功");
  EXPECT_EQ(table->numberOfRowsInSection(1), 1);
  EXPECT_EQ(requests(kDetails), 2u);
}

// The first CollectInvite answer is held, so the second tap lands while the first request is still
// running.
TEST_F(InvitationDetailTest, HeartSendsOneRequestAtATime) {
  auto screen = open();
  auto slow =
      devserver::Answer::json({{"code", 200}, {"msg", ""}, {"data", base::Value::object()}});
  slow.held = true;
  server->addOneTimeAnswer("interface=Invite&api=CollectInvite", slow);
  int changes = 0;
  auto observer = base::NotificationCenter::defaultCenter().addObserverForName(
      KTVLInvCollectStateChangeNotification, nullptr,
      [&](const base::Notification&) { ++changes; });
  ui::driving::tapView(screen->collectBtn());
  ui::driving::tapView(screen->collectBtn());
  ASSERT_TRUE(tvltest::releaseWhenAsked(*server, "interface=Invite&api=CollectInvite", 1));
  finished(screen->collectionAPIManager());
  // Only one request went out for the two taps. The heart is then set, with one change
  // notification.
  EXPECT_EQ(requests("interface=Invite&api=CollectInvite"), 1u);
  EXPECT_TRUE(screen->isCollect());
  EXPECT_EQ(hintText(), "已喜欢");
  EXPECT_EQ(changes, 1);

  // A tap on a set heart removes it through the delete-collection request.
  ui::driving::tapView(screen->collectBtn());
  finished(screen->delCollectInviteAPIManager());
  EXPECT_FALSE(screen->isCollect());
  EXPECT_EQ(hintText(), "已取消喜欢");

  // A refused add leaves the heart unset, shows the failure hint and makes the button tappable
  // again.
  server->addOneTimeAnswer("interface=Invite&api=CollectInvite",
                           devserver::Answer::json({{"code", 500}, {"msg", "信息已过期"}}));
  ui::driving::tapView(screen->collectBtn());
  finished(screen->collectionAPIManager());
  EXPECT_FALSE(screen->isCollect());
  EXPECT_EQ(hintText(), "收藏失败");
  EXPECT_TRUE(screen->collectBtn()->isUserInteractionEnabled());
  base::NotificationCenter::defaultCenter().removeObserver(observer.get());

  // Signed out: the bounce and the registration, no request; the heart keeps working.
  TVLUserPassport::logout();
  size_t sent = requests("interface=Invite&api=CollectInvite");
  ui::driving::tapView(screen->collectBtn());
  tvltest::settle(*clock);
  // The registration is presented from the detail screen itself, not from the base stack.
  auto stack =
      std::dynamic_pointer_cast<ui::NavigationController>(screen->presentedViewController());
  ASSERT_NE(stack, nullptr);
  EXPECT_NE(std::dynamic_pointer_cast<TVLRegisterStepOneVC>(stack->topViewController()), nullptr);
  EXPECT_EQ(requests("interface=Invite&api=CollectInvite"), sent);
  EXPECT_TRUE(screen->collectBtn()->isUserInteractionEnabled());
}

// Once the record has arrived, the share button adds the share tool view to the key window.
TEST_F(InvitationDetailTest, ShareOpensTheSheetOnceARecordArrived) {
  auto screen = open();
  ui::driving::tapView(screen->superNavBarView()->rightButton());
  tvltest::settle(*clock);
  bool shown = false;
  for (const auto& view : ui::Application::sharedApplication().keyWindow()->subviews()) {
    shown = shown || std::dynamic_pointer_cast<TVLSocialShareToolView>(view) != nullptr;
  }
  EXPECT_TRUE(shown);
}

TEST_F(InvitationDetailTest, CoachMarksShowOnceEach) {
  // With isUser set, the close coach mark shows on the first visit, and the defaults key then
  // holds "isFirst".
  auto first = open(/*isUser=*/true);
  ASSERT_NE(first->indicatorView(), nullptr);
  picture("invitation_detail_coach_close");
  EXPECT_EQ(base::UserDefaults::standard().stringForKey(kTVLisFirstIntoInvDetailClose), "isFirst");
  // Tapping the mark removes it.
  ui::driving::tapView(first->indicatorView());
  tvltest::settle(*clock);
  EXPECT_EQ(first->indicatorView(), nullptr);
  navigation->popViewControllerAnimated(false);
  tvltest::settle(*clock);

  // A second visit shows no close mark.
  auto again = open(/*isUser=*/true);
  EXPECT_EQ(again->indicatorView(), nullptr);
  navigation->popViewControllerAnimated(false);
  tvltest::settle(*clock);
  // The evaluation mark: the launcher of an ended invitation, once.
  answerDetail({{"userID", kOwnID}, {"editOff", "2"}});
  // An ended own invitation shows the evaluation mark once. A reload keeps the flag set, and the
  // next visit shows no mark.
  auto ended = open();
  EXPECT_NE(ended->indicatorView(), nullptr);
  reload(ended);
  EXPECT_EQ(base::UserDefaults::standard().stringForKey(kTVLisFirstIntoInvDetailAppraise),
            "isFirst");
  navigation->popViewControllerAnimated(false);
  tvltest::settle(*clock);
  auto endedAgain = open();
  EXPECT_EQ(endedAgain->indicatorView(), nullptr);
}

TEST_F(InvitationDetailTest, EachAppearanceGetsANewInputBarAndNotificationsReload) {
  auto screen = open();
  // The usage events recorded for the detail page, in order.
  auto pages = [] {
    std::vector<std::string> events;
    for (const auto& event : kits::UsageStatistics::recordedEvents()) {
      if (event.value("page", "") == "InvitationDetailPage")
        events.push_back(event.value("event", ""));
    }
    return events;
  };
  auto firstBar = screen->inputToolbarView();
  ASSERT_NE(firstBar, nullptr);
  // Covering the screen removes its input bar: the accessor turns null and the old bar is
  // detached.
  navigation->pushViewController(std::make_shared<TVLBaseViewController>(), false);
  tvltest::settle(*clock);
  EXPECT_EQ(screen->inputToolbarView(), nullptr);
  EXPECT_EQ(firstBar->superview(), nullptr);
  navigation->popViewControllerAnimated(false);
  tvltest::settle(*clock);
  // Coming back builds a new bar and records a second page begin.
  ASSERT_NE(screen->inputToolbarView(), nullptr);
  EXPECT_NE(screen->inputToolbarView(), firstBar);
  EXPECT_EQ(pages(), (std::vector<std::string>{"page_begin", "page_end", "page_begin"}));

  // A guarantee sign-up, a confirmed applicant or a login elsewhere reloads the record.
  for (const char* name : {KTVLGuaranteeSignupNotification, KTVLComfirmApplicationNotification,
                           KTVLLoginStatusChangeNotification}) {
    size_t before = requests(kDetails);
    base::NotificationCenter::defaultCenter().postNotificationName(name);
    loaded(screen);
    EXPECT_EQ(requests(kDetails), before + 1) << name;
  }
}

}  // namespace
