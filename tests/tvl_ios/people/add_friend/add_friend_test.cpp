// The add-friend screen: the keyboard on arrival with the keyboard manager off, the eleven
// character limit, the checks before a search, nobody found then someone found, an answer
// without a list, a failed search, and the pushed page and the dismissal.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/driving/kits/shown_feedback.h"
#include "platform/driving/ui/lists.h"
#include "platform/driving/ui/touches.h"
#include "platform/driving/ui/typing.h"
#include "platform/kits/hud/toast_view.h"
#include "platform/kits/keyboard/keyboard_manager.h"
#include "platform/ui/text/keyboard.h"
#include "tests/tvl_ios/people/people_list_fixture.h"
#include "tvl_ios/people/add_friend/TVLAddFriendsVC.h"
#include "tvl_ios/people/other_personal/TVLOtherPersonalViewController.h"
#include "tvl_ios/screen/TVLBaseNavigationController.h"

namespace peoplelists {
namespace {

// The search endpoint's key, used to set its answer and to read back the sent form and the number
// of requests.
constexpr const char* kSearch = "interface=FriendsManager&api=SearchUser";

// Presents the add-friend screen in its own navigation stack and keeps that stack, so tests can
// read the page a row tap pushes onto it.
class AddFriendTest : public PeopleListTest {
 protected:
  // Presented as the friends tab presents it.
  std::shared_ptr<TVLAddFriendsVC> present() {
    // The screen becomes the root of a fresh stack presented from home. Settling before returning
    // lets the presentation finish, so callers can check the keyboard and the null view at once.
    auto screen = std::make_shared<TVLAddFriendsVC>();
    stack = std::make_shared<TVLBaseNavigationController>(screen);
    home->presentViewController(stack, true);
    settleRequests();
    return screen;
  }
  // Types `text` into the field and presses the search key.
  void searchFor(TVLAddFriendsVC& screen, const std::string& text) {
    auto field = screen.searchTextField();
    // A search closes the keyboard, so a later search must open editing again first; when the
    // field is already editing it is left as it is.
    if (!field->isFirstResponder()) ui::driving::beginEditing(*field);
    // The text is cleared because typing appends: after "13900001111", typing "13812345678" on top
    // would meet the eleven-character limit and be refused.
    field->setText("");
    ui::driving::typeText(*field, text);
    ui::driving::pressReturn(*field);
  }

  // Null until present() runs; the page a tap opens is looked for on this stack, not on home.
  std::shared_ptr<TVLBaseNavigationController> stack;
};

TEST_F(AddFriendTest, TheKeyboardOpensAtOnceWithTheKeyboardManagerOff) {
  auto screen = present();
  EXPECT_TRUE(screen->searchTextField()->isFirstResponder());
  EXPECT_TRUE(ui::Keyboard::shared().isVisible());
  EXPECT_FALSE(kits::KeyboardManager::sharedManager().isEnabled());
  EXPECT_FALSE(kits::KeyboardManager::sharedManager().isEnableAutoToolbar());
  EXPECT_EQ(screen->searchTextField()->placeholder(), "手机号");
  EXPECT_TRUE(screen->searchNullView()->isHidden());

  // A twelfth character is refused and closes the keyboard.
  ui::driving::typeText(*screen->searchTextField(), "13812345678");
  // Eleven digits fill the field and the keyboard stays up; only the twelfth character triggers
  // the refusal.
  EXPECT_TRUE(screen->searchTextField()->isFirstResponder());
  ui::driving::typeText(*screen->searchTextField(), "9");
  EXPECT_EQ(screen->searchTextField()->text(), "13812345678");
  EXPECT_FALSE(screen->searchTextField()->isFirstResponder());
}

// Each case sets a different text and expects a centred toast with a 0.2 duration: the empty-text
// message for "", and the phone-number message for a first digit other than 1, a non-digit last
// character, and ten digits. None of them reaches the server.
TEST_F(AddFriendTest, OnlyOneAndTenDigitsAreSent) {
  auto screen = present();
  struct Case {
    const char* text;
    const char* toast;
  };
  const Case cases[] = {
      {"", "搜索内容不能为空!"},
      {"23812345678", "请输入正确的手机号码!"},
      {"1381234567.", "请输入正确的手机号码!"},
      {"1381234567", "请输入正确的手机号码!"},
  };
  for (const Case& c : cases) {
    searchFor(*screen, c.text);
    auto toast = kits::ToastView::toastForView(*screen->view());
    // The case text is streamed so a failure names the input; without a toast the remaining checks
    // of that case would dereference null.
    ASSERT_TRUE(toast) << c.text;
    EXPECT_EQ(toast->text(), c.toast) << c.text;
    EXPECT_EQ(toast->duration(), 0.2);
    EXPECT_EQ(toast->position(), kits::ToastPosition::Center);
  }
  expectNothingInFlight();
  EXPECT_EQ(requestCount(kSearch), 0u);
}

TEST_F(AddFriendTest, NobodyFoundThenSomeoneFoundThenAnAnswerWithoutAList) {
  auto screen = present();
  answer(kSearch, ok(Value::array()));
  searchFor(*screen, "13900001111");
  // The keyboard closes as soon as the search key is pressed, before the answer arrives.
  EXPECT_FALSE(screen->searchTextField()->isFirstResponder());
  settleRequests();
  EXPECT_EQ(lastForm(kSearch).at("phone"), "13900001111");
  EXPECT_EQ(lastForm(kSearch).at("userID"), mylists::kUserID);
  // An empty list shows the nobody-found view with its message, and that view's login button stays
  // hidden.
  EXPECT_FALSE(screen->searchNullView()->isHidden());
  EXPECT_EQ(screen->searchNullView()->messageLabel()->text(), "抱歉，该用户不存在~");
  EXPECT_TRUE(screen->searchNullView()->loginBtn()->isHidden());
  picture("add_friend_nobody");

  answer(kSearch, ok(Value::array({userRow("20041", "沈一白")})));
  searchFor(*screen, "13812345678");
  settleRequests();
  EXPECT_TRUE(screen->searchNullView()->isHidden());
  ASSERT_EQ(screen->myTableView()->numberOfRowsInSection(0), 1);
  picture("add_friend_found");

  // No list: the manager's last list is shown again; a failure changes nothing.
  answer(kSearch, {{"code", 200}, {"msg", "成功"}, {"data", "无"}});
  searchFor(*screen, "13812345679");
  settleRequests();
  EXPECT_EQ(column(screen->dataSource(), "userName"), (std::vector<std::string>{"沈一白"}));
  // once() refuses this single request: the one row stays, the null view stays hidden, and no
  // alert appears.
  once(kSearch, refusal("服务器开小差了"));
  searchFor(*screen, "13812345670");
  settleRequests();
  EXPECT_EQ(screen->dataSource().size(), 1u);
  EXPECT_TRUE(screen->searchNullView()->isHidden());
  EXPECT_FALSE(ui::driving::visibleAlert());
}

// With no earlier list to fall back on, a null "data" on the first search leaves nothing to show,
// so the nobody-found view appears.
TEST_F(AddFriendTest, TheFirstAnswerWithoutAListFindsNobody) {
  auto screen = present();
  answer(kSearch, {{"code", 200}, {"msg", "成功"}, {"data", nullptr}});
  searchFor(*screen, "13812345678");
  settleRequests();
  EXPECT_FALSE(screen->searchNullView()->isHidden());
}

TEST_F(AddFriendTest, ATapPushesThePageOnThePresentedStackAndCancelDismisses) {
  auto screen = present();
  // The user ID is given as a number here, but the pushed page still reports it as the string
  // "20041".
  answer(kSearch, ok(Value::array({userRow(20041, "沈一白")})));
  searchFor(*screen, "13812345678");
  settleRequests();
  // Editing is opened again before the tap so the test can check that the tap closes the keyboard.
  ui::driving::beginEditing(*screen->searchTextField());
  ui::driving::tapRow(screen->myTableView(), {0, 0});
  settleRequests();
  EXPECT_FALSE(screen->searchTextField()->isFirstResponder());
  auto page = std::dynamic_pointer_cast<TVLOtherPersonalViewController>(stack->topViewController());
  ASSERT_TRUE(page);
  EXPECT_EQ(page->userID(), "20041");
  // The page shown next switches the keyboard manager on again.
  EXPECT_TRUE(kits::KeyboardManager::sharedManager().isEnabled());
  // The pushed page is popped first so that the add-friend screen's cancel button is on top again.
  stack->popViewControllerAnimated(false);
  settleRequests();

  // Cancel dismisses the whole presented stack, so home is left presenting nothing.
  ui::driving::tapView(screen->cancelButton());
  settleRequests();
  EXPECT_FALSE(home->presentedViewController());
}

}  // namespace
}  // namespace peoplelists
