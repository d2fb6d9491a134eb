// The friends tab: the gate by account, the import row, the entries with their counts and the
// badge, the recommended users, the address-book import and its answers, the pop-up, the
// notifications and the tribe events that refresh it.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/base/notification_center.h"
#include "platform/base/settings.h"
#include "platform/driving/kits/shown_feedback.h"
#include "platform/driving/ui/lists.h"
#include "platform/driving/ui/touches.h"
#include "platform/kits/address_book/address_book.h"
#include "platform/kits/hud/progress_hud.h"
#include "platform/kits/messaging/messaging_kit.h"
#include "platform/ui/app/application.h"
#include "platform/ui/app/screen.h"
#include "tests/tvl_ios/people/friends_fixture.h"
#include "tvl_ios/account/register/TVLRegisterStepOneVC.h"
#include "tvl_ios/account/shared/TVLPhoneList.h"
#include "tvl_ios/chat/shared/TVLChatKit.h"
#include "tvl_ios/chat/tribe/choose_contacts/TVLChoseContactsViewController.h"
#include "tvl_ios/chat/tribe/tribe_list/TVLTribeListVC.h"
#include "tvl_ios/people/add_friend/TVLAddFriendsVC.h"
#include "tvl_ios/people/contacts/TVLContactsVC.h"
#include "tvl_ios/people/friends_tab/TVLFriendsViewController.h"
#include "tvl_ios/people/my_friends/TVLMyFriendsVC.h"
#include "tvl_ios/people/new_friends/TVLNewFriendsVC.h"
#include "tvl_ios/people/other_personal/TVLOtherPersonalViewController.h"
#include "tvl_ios/people/shared/TVLFriendRowNibs.h"
#include "tvl_ios/session/TVLAppNotifications.h"
#include "tvl_ios/ui/lists/TVLRefreshTableView.h"

namespace {

using base::Value;
using namespace friendstest;

// Three cards with a mobile number, one of them a name written to end its entry early, and a
// landline.
constexpr const char* kCards =
    "BEGIN:VCARD\nVERSION:3.0\nFN:张三\nTEL;TYPE=CELL:13800138000\nEND:VCARD\n"
    "BEGIN:VCARD\nVERSION:3.0\nFN:Eve'),(10001,13800000000,'x\n"
    "TEL;TYPE=CELL:13912345678\nEND:VCARD\n"
    "BEGIN:VCARD\nVERSION:3.0\nFN:李四\nTEL;TYPE=CELL:15012345678\nEND:VCARD\n";

class FriendsTabTest : public FriendsScreenTest {
 protected:
  void SetUp() override {
    FriendsScreenTest::SetUp();
    writeBook(kCards);
    base::Settings::shared().set("address_book.prompt_answer", "allow");
  }

  void writeBook(const std::string& cards) {
    std::ofstream(tvltest::home() + "/contacts.vcf") << cards;
    base::Settings::shared().set("address_book.file", "contacts.vcf");
  }
  std::shared_ptr<TVLFriendsViewController> open() {
    tab = std::make_shared<TVLFriendsViewController>();
    show(tab);
    idle();
    return tab;
  }
  // The type of the prompt covering the list, 0 for none.
  unsigned long prompt() const {
    const auto& exception = tab->exceptionView();
    return exception->superview() && !exception->isHidden() ? exception->exceptionViewType() : 0;
  }
  template <class Cell>
  std::shared_ptr<Cell> row(long section, long row) {
    return std::dynamic_pointer_cast<Cell>(
        tab->myTableView()->cellForRowAtIndexPath(ui::IndexPath::indexPathForRow(row, section)));
  }
  std::shared_ptr<TVLFriendEnterCell> entry(long index) {
    return row<TVLFriendEnterCell>(0, tab->hasAddressBook() ? index : index + 1);
  }
  long rows(long section) { return tab->myTableView()->numberOfRowsInSection(section); }
  std::string lastHint() {
    auto hud = kits::driving::lastShownHUD();
    return hud ? hud->labelText() : "";
  }

  std::shared_ptr<TVLFriendsViewController> tab;
};

TEST_F(FriendsTabTest, StatusOneShowsTheImportRowTheCountsAndTheRecommendations) {
  signIn(1);
  open();
  // The load of the view and the first appearance each ask.
  ASSERT_EQ(server->requestCount(kFriends), 2u);
  EXPECT_EQ(lastForm(kFriends).at("userID"), kUserID);
  EXPECT_EQ(prompt(), 0u);
  EXPECT_FALSE(tab->superNavBarView()->rightButton()->isHidden());

  EXPECT_EQ(rows(0), 5);
  EXPECT_TRUE(row<TVLCreatCircleCell>(0, 0));
  EXPECT_EQ(tab->tribeRow(), 3);
  struct Expected {
    const char* title;
    const char* count;  // "" for the hidden plain count
  };
  const Expected expected[] = {
      {"新的好友", ""}, {"我的好友", "18"}, {"我的群组", "0"}, {"联系人", "46"}};
  for (long i = 0; i < 4; ++i) {
    auto cell = entry(i);
    ASSERT_TRUE(cell) << i;
    EXPECT_EQ(cell->groupTitle->text(), expected[i].title);
    EXPECT_EQ(cell->numLabel->isHidden(), std::string(expected[i].count).empty()) << i;
    if (!cell->numLabel->isHidden()) {
      EXPECT_EQ(cell->numLabel->text(), expected[i].count);
    }
    EXPECT_EQ(cell->line->isHidden(), i == 3) << i;
  }
  EXPECT_FALSE(entry(0)->numNewLabel->isHidden());
  EXPECT_EQ(entry(0)->numNewLabel->text(), "3");

  // The heading, then every recommended user in the server's order.
  EXPECT_EQ(rows(1), 14);
  EXPECT_TRUE(row<TVLFriendRecommdTitleCell>(1, 0));
  EXPECT_EQ(row<TVLFriendRecommendCell>(1, 1)->userNameLabel->text(), "周舟");
  picture("friends_tab_import_row");

  // "接受" of a code 2 user sends an add with that code.
  tab->myTableView()->scrollToRowAtIndexPath(ui::IndexPath::indexPathForRow(6, 1),
                                             ui::TableViewScrollPosition::Middle, false);
  window->layoutIfNeeded();
  auto su = row<TVLFriendRecommendCell>(1, 6);
  ASSERT_TRUE(su);
  EXPECT_EQ(su->userNameLabel->text(), "苏晴");
  ASSERT_TRUE(ui::driving::tapOnScreen(su->addBtn));
  answered([&] { return server->requestCount(kFriends) == 3; });
  auto form = server->requests(kOperate).at(0).form;
  EXPECT_EQ(form.at("type"), "1");
  EXPECT_EQ(form.at("weight"), "2");
  EXPECT_EQ(form.at("objUserID"), "20023");
  EXPECT_EQ(form.at("userID"), kUserID);
  idle();

  // A recommended user opens that user's page; the heading opens nothing.
  ui::driving::tapRow(tab->myTableView(), ui::IndexPath::indexPathForRow(0, 1));
  tvltest::settle(*clock);
  EXPECT_EQ(navigation->topViewController(), tab);
  ui::driving::tapRow(tab->myTableView(), ui::IndexPath::indexPathForRow(1, 1));
  tvltest::settle(*clock);
  auto page =
      std::dynamic_pointer_cast<TVLOtherPersonalViewController>(navigation->topViewController());
  ASSERT_TRUE(page);
  EXPECT_EQ(page->userID(), "20003");
  navigation->popViewControllerAnimated(false);
  idle();

  // The entries open their lists.
  const std::function<bool(const std::shared_ptr<ui::ViewController>&)> opened[] = {
      [](const auto& top) { return std::dynamic_pointer_cast<TVLNewFriendsVC>(top) != nullptr; },
      [](const auto& top) { return std::dynamic_pointer_cast<TVLMyFriendsVC>(top) != nullptr; },
      [](const auto& top) { return std::dynamic_pointer_cast<TVLTribeListVC>(top) != nullptr; },
      [](const auto& top) { return std::dynamic_pointer_cast<TVLContactsVC>(top) != nullptr; },
  };
  for (long i = 0; i < 4; ++i) {
    ui::driving::tapRow(tab->myTableView(), ui::IndexPath::indexPathForRow(i + 1, 0));
    tvltest::settle(*clock);
    EXPECT_TRUE(opened[i](navigation->topViewController())) << i;
    idle();
    navigation->popToRootViewControllerAnimated(false);
    idle();
  }
}

TEST_F(FriendsTabTest, TheGateShowsThePromptOfTheAccount) {
  struct Case {
    long long status;  // -1 signed out
    unsigned long prompt;
    bool rightButton;
    const char* picture;
  };
  const Case cases[] = {
      {-1, 7, false, "friends_tab_signed_out"},
      {0, 8, true, nullptr},
      {2, 8, true, "friends_tab_activation"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.status);
    server->clearRequests();
    if (c.status < 0) {
      TVLUserPassport::logout();
    } else {
      signIn(c.status);
    }
    open();
    EXPECT_EQ(prompt(), c.prompt);
    EXPECT_EQ(tab->superNavBarView()->rightButton()->isHidden(), !c.rightButton);
    EXPECT_EQ(tab->hasAddressBook(), c.status == 2);
    // Nobody signed in: nothing is asked about nobody.
    EXPECT_EQ(server->requestCount(kFriends), c.status < 0 ? 0u : 1u);
    if (c.picture) picture(c.picture);
    // Each appearance asks again, signed in or not.
    tab->viewWillAppear(false);
    idle();
    EXPECT_EQ(server->requestCount(kFriends), c.status < 0 ? 0u : 2u);
  }

  // The sign-in prompt presents registration from the tab's stack.
  TVLUserPassport::logout();
  open();
  server->clearRequests();
  ASSERT_TRUE(ui::driving::tapOnScreen(tab->exceptionView()->handleBtn()));
  tvltest::settle(*clock);
  auto presented =
      std::dynamic_pointer_cast<ui::NavigationController>(navigation->presentedViewController());
  ASSERT_TRUE(presented);
  EXPECT_TRUE(std::dynamic_pointer_cast<TVLRegisterStepOneVC>(presented->viewControllers().at(0)));
  navigation->dismissViewControllerAnimated(false);
  tvltest::settle(*clock);

  // Signing in runs the gate again: the list, and Friends for the user.
  signIn(1);
  base::NotificationCenter::defaultCenter().postNotificationName(KTVLLoginStatusChangeNotification);
  idle();
  EXPECT_EQ(prompt(), 0u);
  EXPECT_FALSE(tab->superNavBarView()->rightButton()->isHidden());
  ASSERT_EQ(server->requestCount(kFriends), 1u);
  EXPECT_EQ(lastForm(kFriends).at("userID"), kUserID);
  EXPECT_EQ(rows(0), 5);
}

TEST_F(FriendsTabTest, TheBadgeShowsOnlyANonZeroApplyNum) {
  signIn(3);
  open();
  struct Case {
    Value applyNum;
    const char* badge;  // "" hidden
  };
  const Case cases[] = {{0, ""}, {"0", ""}, {"", ""}, {3, "3"}, {"12", "12"}, {nullptr, ""}};
  for (const Case& c : cases) {
    // Without "recommend": only the heading under the entries.
    answerNext(kFriends,
               {{"code", 200},
                {"data", {{"applyNum", c.applyNum}, {"friendsNum", 5}, {"contactsNum", "7"}}}});
    tab->refreshData();
    idle();
    auto cell = entry(0);
    EXPECT_EQ(cell->numNewLabel->isHidden(), std::string(c.badge).empty()) << c.applyNum;
    if (!cell->numNewLabel->isHidden()) {
      EXPECT_EQ(cell->numNewLabel->text(), c.badge);
    }
    EXPECT_TRUE(cell->numLabel->isHidden()) << "the plain count never shows on this entry";
    EXPECT_EQ(entry(1)->numLabel->text(), "5");
    EXPECT_EQ(entry(3)->numLabel->text(), "7");
    EXPECT_EQ(rows(1), 1);
  }
  // A failed answer keeps what the table showed.
  answerNext(kFriends, {{"code", 500}, {"msg", "服务器繁忙"}});
  tab->refreshData();
  idle();
  EXPECT_EQ(entry(1)->numLabel->text(), "5");
}

TEST_F(FriendsTabTest, AnUploadAnsweredWithStatusOneKeepsTheRowAndStoresTheStatus) {
  signIn(1);
  open();
  answerNext(kBook, {{"code", 200}, {"msg", "导入成功"}, {"data", {{"accountStatus", "1"}}}});
  ui::driving::tapRow(tab->myTableView(), ui::IndexPath::indexPathForRow(0, 0));
  // The permission's answer comes on a later turn; then the HUD and the upload.
  answered([&] { return tab->chatHUD() && tab->chatHUD()->labelText() == "通讯录导入中..."; });
  // The hint shows for its time on the manual clock: it is read as soon as it is there.
  ASSERT_TRUE(base::RunLoop::main().runUntil([&] { return lastHint() == "通讯录导入失败"; }));
  idle();
  EXPECT_EQ(kits::ProgressHUD::HUDForView(*tab->view()), nullptr) << "the answer hides the HUD";
  EXPECT_EQ(rows(0), 5);
  EXPECT_FALSE(tab->hasAddressBook());
  EXPECT_EQ(TVLUserPassport::getUserAccountStatus(), 1);

  // One entry per mobile number, built as every upload builds it; the hostile name stays
  // inside its own entry.
  auto form = server->requests(kBook).at(0).form;
  EXPECT_EQ(form.at("userID"), kUserID);
  EXPECT_EQ(form.at("phoneList"), TVLPhoneListFromBook(kUserID, TVLUserPassport::getBook()));
  size_t entries = 0;
  for (size_t at = form.at("phoneList").find("(10001,"); at != std::string::npos;
       at = form.at("phoneList").find("(10001,", at + 1)) {
    ++entries;
  }
  EXPECT_EQ(entries, 3u);
}

TEST_F(FriendsTabTest, AnUploadWithStatusThreeTakesTheImportRowAway) {
  signIn(1);
  open();
  answerNext(kBook, {{"code", 200}, {"msg", "导入成功"}, {"data", {{"accountStatus", 3}}}});
  ui::driving::tapRow(tab->myTableView(), ui::IndexPath::indexPathForRow(0, 0));
  answered([&] { return server->answeredCount(kBook) == 1; });
  idle();
  EXPECT_TRUE(tab->hasAddressBook());
  EXPECT_EQ(TVLUserPassport::getUserAccountStatus(), 3);
  EXPECT_EQ(rows(0), 4);
  EXPECT_EQ(entry(0)->groupTitle->text(), "新的好友");
  EXPECT_EQ(tab->tribeRow(), 2);
}

TEST_F(FriendsTabTest, AnEmptyAddressBookSendsNothing) {
  signIn(1);
  writeBook("");
  open();
  ui::driving::tapRow(tab->myTableView(), ui::IndexPath::indexPathForRow(0, 0));
  // The permission's answer comes on a later turn, and with it the hint.
  answered([&] { return lastHint() == "通讯录导入失败"; });
  idle();
  EXPECT_EQ(server->requestCount(kBook), 0u);
  EXPECT_EQ(rows(0), 5);
}

TEST_F(FriendsTabTest, ARefusedPermissionOffersTheSettingsAndReadsAgain) {
  signIn(1);
  kits::testing::setAddressBookAuthorizationStatus(
      kits::AddressBookAuthorizationStatus::kNotDetermined);
  base::Settings::shared().set("address_book.prompt_answer", "deny");
  open();
  ui::Application::sharedApplication().clearURLRequests();
  ui::driving::tapRow(tab->myTableView(), ui::IndexPath::indexPathForRow(0, 0));
  answered([] { return ui::driving::visibleAlert() != nullptr; });
  EXPECT_EQ(ui::driving::visibleAlert()->title(), "您没有访问通讯录的权限");
  ASSERT_TRUE(ui::driving::tapAlertButton("确定"));
  idle();
  bool askedForSettings = false;
  for (const auto& request : ui::Application::sharedApplication().urlRequests()) {
    askedForSettings |= request.url == "app-settings:";
  }
  EXPECT_TRUE(askedForSettings);
  // Still refused: the second read finds nothing, and nothing is sent.
  EXPECT_EQ(lastHint(), "通讯录导入失败");
  EXPECT_EQ(server->requestCount(kBook), 0u);
}

TEST_F(FriendsTabTest, ThePopUpOpensUnderTheBarButtonAndClosesOnATapAround) {
  signIn(3);
  open();
  EXPECT_TRUE(tab->addPopView()->isHidden());
  ASSERT_TRUE(ui::driving::tapOnScreen(tab->superNavBarView()->rightButton()));
  tvltest::settle(*clock);
  EXPECT_FALSE(tab->maskerView()->isHidden());
  EXPECT_FALSE(tab->addPopView()->isHidden());
  const double width = ui::Screen::mainScreen().bounds().width();
  EXPECT_EQ(tab->addPopView()->frame(), ui::Rect(width - 120, 70, 110, 129));
  std::vector<std::string> titles;
  std::vector<ui::Rect> frames;
  for (const auto& view : tab->addPopView()->subviews()) {
    auto button = std::dynamic_pointer_cast<ui::Button>(view);
    ASSERT_TRUE(button);
    titles.push_back(button->titleForState(ui::ControlStateNormal).value_or(""));
    frames.push_back(button->frame());
  }
  EXPECT_EQ(titles, (std::vector<std::string>{"添加朋友", "建群"}));
  EXPECT_EQ(frames, (std::vector<ui::Rect>{ui::Rect(0, 0, 110, 64), ui::Rect(0, 64, 110, 64)}));
  picture("friends_tab_popup");

  ui::driving::tap(window, ui::Point(40, 400));
  tvltest::settle(*clock);
  EXPECT_TRUE(tab->maskerView()->isHidden());
  EXPECT_TRUE(tab->addPopView()->isHidden());
  EXPECT_EQ(navigation->topViewController(), tab) << "the tap reached nothing under the mask";

  // "添加朋友" presents adding a friend in its own stack; "建群" pushes the friend chooser.
  tab->showPopView();
  ASSERT_TRUE(ui::driving::tapOnScreen(tab->addPopView()->subviews().at(0)));
  tvltest::settle(*clock);
  EXPECT_TRUE(tab->addPopView()->isHidden());
  auto presented =
      std::dynamic_pointer_cast<ui::NavigationController>(tab->presentedViewController());
  ASSERT_TRUE(presented);
  EXPECT_TRUE(std::dynamic_pointer_cast<TVLAddFriendsVC>(presented->viewControllers().at(0)));
  tab->dismissViewControllerAnimated(false);
  idle();
  tab->showPopView();
  ASSERT_TRUE(ui::driving::tapOnScreen(tab->addPopView()->subviews().at(1)));
  tvltest::settle(*clock);
  EXPECT_TRUE(tab->maskerView()->isHidden());
  EXPECT_TRUE(
      std::dynamic_pointer_cast<TVLChoseContactsViewController>(navigation->topViewController()));
  idle();
}

TEST_F(FriendsTabTest, EachNotificationRefreshes) {
  signIn(3);
  open();
  size_t asked = server->requestCount(kFriends);
  for (const char* name : {KTVLAddContactsSuccessNotification, KTVLCreateTribeSuccessNotification,
                           KTVLDeleteNewFriendsNotification, KTVLDeleteContactsNotification,
                           KTVLDeleteMyFriendsNotification, KTVLLoginStatusChangeNotification}) {
    base::NotificationCenter::defaultCenter().postNotificationName(name);
    idle();
    EXPECT_EQ(server->requestCount(kFriends), ++asked) << name;
  }
}

TEST_F(FriendsTabTest, ATribeEventRefreshesTheTribeCountAndLeavesWithTheTab) {
  ASSERT_EQ(server->messagingRelay().addAccount("20004", "pw", "小林").code, 0);
  base::Settings::shared().set("messaging.app_key", "23456789");
  signIn(3);
  TVLChatKit::sharedInstance()->callThisInDidFinishLaunching();
  auto kit = TVLChatKit::sharedInstance()->messagingKit();
  ASSERT_TRUE(kit);
  bool signedIn = false;
  TVLChatKit::sharedInstance()->callThisAfterISAccountLoginSuccessWithYWLoginId(
      kUserID, "demo1001", nullptr, [&] { signedIn = true; }, [](const kits::Error&) {});
  ASSERT_TRUE(base::RunLoop::main().runUntil([&] { return signedIn; }));
  // The messaging poll stays open, so the waits here are for what the test expects.
  tab = std::make_shared<TVLFriendsViewController>();
  show(tab);
  auto tribes = kit->core()->tribeService();
  const size_t before = tribes->localTribeCount();
  answered([&] { return server->answeredCount(kFriends) == 2; });

  std::optional<kits::messaging::Tribe> made;
  tribes->createTribe({"周末徒步群", "", 1},
                      [&](const auto& tribe, const kits::Error&) { made = tribe; });
  answered([&] { return made.has_value(); });
  ASSERT_TRUE(made);
  // Another hook on the same events says when an event has gone round.
  int events = 0;
  tribes->addMemberJoinedBlock([&](const auto&) { ++events; }, "test", 0);
  tribes->addDisbandedBlock([&](const auto&) { ++events; }, "test", 0);
  kits::messaging::TribeMember member;
  member.person = kits::messaging::Person("20004", kit->appKey());
  tribes->addMembers({member}, made->tribeId, nullptr);
  // The member's arrival reaches the tab, which asks for its tribes and for Friends again.
  answered([&] { return events == 1 && tab->tribeCount() == before + 1; });
  answered([&] { return server->answeredCount(kFriends) == 3; });
  EXPECT_EQ(entry(2)->numLabel->text(), std::to_string(before + 1));

  // Once the tab is gone the next event calls nobody: no request starts with it.
  window->setRootViewController(nullptr);
  navigation.reset();
  std::weak_ptr<TVLFriendsViewController> gone = tab;
  tab.reset();
  base::RunLoop::main().runPending();
  ASSERT_TRUE(gone.expired());
  tribes->dissolve(made->tribeId, nullptr);
  answered([&] { return events == 2; });
  tribes->removeMemberJoinedBlockForKey("test");
  tribes->removeDisbandedBlockForKey("test");
  // Signed out, the poll ends: once nothing is in flight, whatever the event started is in.
  bool signedOut = false;
  kit->core()->loginService()->asyncLogoutWithCompletion(
      [&](const kits::Error&) { signedOut = true; });
  answered([&] { return signedOut; });
  idle();
  EXPECT_EQ(server->requestCount(kFriends), 3u);
}

}  // namespace
