// What a message costs the chat tab: the rows it redraws and the pictures it decodes, counted
// while a conversation is open over the tab and while the tab shows; and the rows it shows once
// it is back, after the account signed in changes and after a conversation's last message went.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/driving/ui/alerts.h"
#include "platform/driving/ui/lists.h"
#include "platform/driving/ui/touches.h"
#include "platform/kits/messaging/conversation_list_controller.h"
#include "platform/kits/messaging/message_cell.h"
#include "platform/ui/controls/image_view.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/text/search_bar.h"
#include "platform/ui/views/view.h"
#include "tests/tvl_ios/chat/chat_fixture.h"
#include "tvl_ios/chat/chat_list/TVLChatListViewController.h"
#include "tvl_ios/chat/conversation/TVLChatViewController.h"
#include "tvl_ios/session/TVLUserPassport.h"
#include "tvl_ios/shell/shared/TVLMainTabs.h"

namespace chattest {
namespace {

using kits::messaging::Conversation;
using kits::messaging::ConversationCell;

class ChatTabRowsTest : public ChatTest {
 protected:
  // Signed in with a row from each of two people who have names and pictures; the chat tab
  // shows them, and every row it fills from now on is counted by the person's id.
  void SetUp() override {
    ChatTest::SetUp();
    restartWithKnownPeople();
    launchSignedIn();
    post("10002", "周六见");
    post("10003", "在吗");
    showTab();
    answered([&] {
      return rowOf("10002") && rowOf("10002")->avatarView()->image() && rowOf("10003") &&
             rowOf("10003")->avatarView()->image();
    });
    list->setCellConfigBlock(
        [this](ui::TableViewCell&, const Conversation& c) { ++filled[c.peerId]; });
  }

  void showTab() {
    tabs()->setSelectedIndex(kTVLChatTabIndex);
    settle();
    list = std::dynamic_pointer_cast<TVLChatListViewController>(
        tab(kTVLChatTabIndex)->viewControllers().front());
    ASSERT_TRUE(list);
  }
  void post(const std::string& from, const std::string& text) {
    ASSERT_EQ(server->messagingRelay()
                  .postSystemMessage(from, kOwnIm, false, {{"type", "text"}, {"text", text}})
                  .code,
              0);
  }
  // The row of the person's conversation on screen, or null.
  std::shared_ptr<ConversationCell> rowOf(const std::string& peerId) {
    delegate->window()->layoutIfNeeded();
    const auto& shown = list->conversations();
    for (size_t i = 0; i < shown.size(); ++i) {
      if (shown[i].peerId != peerId) continue;
      return std::dynamic_pointer_cast<ConversationCell>(list->tableView()->cellForRowAtIndexPath(
          ui::IndexPath::indexPathForRow(static_cast<long>(i), 0)));
    }
    return nullptr;
  }
  long rowIndexOf(const std::string& peerId) {
    const auto& shown = list->conversations();
    for (size_t i = 0; i < shown.size(); ++i) {
      if (shown[i].peerId == peerId) return static_cast<long>(i);
    }
    return -1;
  }
  // The people of the rows the table shows, top first.
  std::vector<std::string> rowPeople() {
    std::vector<std::string> out;
    long count = list->tableView()->numberOfRowsInSection(0);
    for (long i = 0; i < count; ++i) {
      auto cell = std::dynamic_pointer_cast<ConversationCell>(
          list->tableView()->cellForRowAtIndexPath(ui::IndexPath::indexPathForRow(i, 0)));
      out.push_back(cell ? cell->nameLabel()->text() : "");
    }
    return out;
  }
  // Signs the messaging kit in through the facade, as the login screen does.
  void signInAs(const std::string& imName, const std::string& password) {
    bool done = false;
    TVLChatKit::sharedInstance()->loginWithUserID(
        imName, password, [&] { done = true; }, [&](const kits::Error&) { done = true; });
    ASSERT_TRUE(base::RunLoop::main().runUntil([&] { return done; }));
    settle();
    const auto& person = kit().core()->loginService()->currentLoginedPerson();
    ASSERT_TRUE(person);
    ASSERT_EQ(person->personId(), imName);
  }
  // Opens the person's conversation from the tab, removes the message showing `text` through
  // its bubble's menu, and goes back to the tab.
  void removeMessage(const std::string& peerId, const std::string& text) {
    ui::driving::tapRow(list->tableView(), ui::IndexPath::indexPathForRow(rowIndexOf(peerId), 0));
    settle();
    auto chat = top<TVLChatViewController>(kTVLChatTabIndex);
    ASSERT_TRUE(chat);
    std::string id;
    for (const auto& m : chat->messages()) {
      if (m.body.text == text) id = m.messageId;
    }
    delegate->window()->layoutIfNeeded();
    auto cell = chat->cellForMessage(id);
    ASSERT_TRUE(cell);
    auto bubble = cell->bubble();
    ui::driving::longPress(
        delegate->window(),
        bubble->convertPointToView(ui::Point{bubble->bounds().midX(), bubble->bounds().midY()},
                                   nullptr),
        *clock);
    settle();
    ASSERT_TRUE(ui::driving::tapAlertButton("删除"));
    settle();
    ASSERT_FALSE(kit().core()->conversationService()->message(id));
    tab(kTVLChatTabIndex)->popViewControllerAnimated(false);
    settle();
  }
  // What the person's row shows as its last message and time.
  std::pair<std::string, std::string> previewOf(const std::string& peerId) {
    auto row = rowOf(peerId);
    if (!row) return {"(no row)", ""};
    return {row->contentLabel()->text(), row->timeLabel()->text()};
  }

  std::vector<std::string> texts(const std::shared_ptr<TVLChatViewController>& chat) {
    std::vector<std::string> out;
    for (const auto& m : chat->messages()) out.push_back(m.body.text);
    return out;
  }

  // The people whose rows were filled.
  std::set<std::string> filledRows() const {
    std::set<std::string> out;
    for (const auto& [id, times] : filled) out.insert(id);
    return out;
  }

  std::shared_ptr<TVLChatListViewController> list;
  std::map<std::string, int> filled;  // rows filled, by the person's id
};

// Open over the chat tab, a conversation's new messages redraw none of the tab's rows and decode
// none of the pictures already shown; back on the tab, the rows show the last messages, the
// conversation read and the other one's count as it was.
TEST_F(ChatTabRowsTest, MessagesIntoAnOpenConversationRedrawNoRowAndDecodeNoPictureAgain) {
  auto picture = rowOf("10002")->avatarView()->image();
  ui::driving::tapRow(list->tableView(), ui::IndexPath::indexPathForRow(rowIndexOf("10002"), 0));
  settle();
  auto chat = top<TVLChatViewController>(kTVLChatTabIndex);
  ASSERT_TRUE(chat);
  auto avatarOf = [&](const std::string& text) -> std::shared_ptr<ui::Image> {
    for (const auto& m : chat->messages()) {
      if (m.body.text != text) continue;
      auto cell = chat->cellForMessage(m.messageId);
      return cell ? cell->avatarView()->image() : nullptr;
    }
    return nullptr;
  };
  answered([&] { return avatarOf("周六见") != nullptr; });
  auto sender = avatarOf("周六见");
  filled.clear();

  for (const char* text : {"几点？", "北门"}) post("10002", text);
  answered([&] { return avatarOf("北门") != nullptr; });
  EXPECT_EQ(texts(chat), (std::vector<std::string>{"周六见", "几点？", "北门"}));
  EXPECT_TRUE(filled.empty());
  for (const char* text : {"周六见", "几点？", "北门"}) {
    SCOPED_TRACE(text);
    EXPECT_EQ(avatarOf(text).get(), sender.get());
  }

  tab(kTVLChatTabIndex)->popViewControllerAnimated(false);
  settle();
  ASSERT_EQ(list->conversations().size(), 2u);
  EXPECT_EQ(list->conversations()[0].peerId, "10002");
  auto chen = rowOf("10002");
  auto wang = rowOf("10003");
  ASSERT_TRUE(chen && wang);
  EXPECT_EQ(chen->contentLabel()->text(), "北门");
  EXPECT_TRUE(chen->badgeLabel()->isHidden());
  EXPECT_EQ(chen->avatarView()->image().get(), picture.get());
  EXPECT_EQ(wang->contentLabel()->text(), "在吗");
  EXPECT_FALSE(wang->badgeLabel()->isHidden());
  EXPECT_EQ(wang->badgeLabel()->text(), "1");
}

// While the tab shows, a message redraws its own conversation's row alone (it is the top one
// already), and so does reading it.
TEST_F(ChatTabRowsTest, WhileTheTabShowsAMessageAndItsReadingRedrawOnlyTheirRow) {
  std::string top = list->conversations()[0].peerId;
  auto picture = rowOf(top)->avatarView()->image();
  post(top, "到了");
  answered([&] { return rowOf(top)->contentLabel()->text() == "到了"; });
  EXPECT_EQ(filledRows(), std::set<std::string>{top});
  EXPECT_EQ(rowOf(top)->badgeLabel()->text(), "2");
  EXPECT_EQ(rowOf(top)->avatarView()->image().get(), picture.get());

  filled.clear();
  kit().core()->conversationService()->markAsRead(list->conversations()[0].conversationId);
  answered([&] { return rowOf(top)->badgeLabel()->isHidden(); });
  EXPECT_EQ(filledRows(), std::set<std::string>{top});
}

// The rows are the account's that is signed in: a sign-out while the tab shows takes them away
// (nothing unread went with them), signing in again brings them back, and another person's
// sign-in shows that person's conversations, none here.
TEST_F(ChatTabRowsTest, TheTabShowsTheRowsOfTheAccountSignedInNow) {
  auto conversations = kit().core()->conversationService();
  for (const auto& c : list->conversations()) conversations->markAsRead(c.conversationId);
  answered([&] { return conversations->totalUnreadCount() == 0; });
  settle();
  const std::vector<std::string> mine = rowPeople();
  ASSERT_EQ(mine.size(), 2u);

  TVLChatKit::sharedInstance()->logout();
  answered([] { return !TVLUserPassport::isLogined(); });
  EXPECT_EQ(rowPeople(), std::vector<std::string>{});
  ASSERT_TRUE(list->nullView());
  EXPECT_EQ(list->nullView()->superview(), list->view());
  EXPECT_EQ(list->nullView()->senderTitle(), "点击登录");
  // As at a signed-out start, the search bar stays scrolled out above the empty list.
  EXPECT_EQ(list->tableView()->contentOffset().y, list->searchBar()->frame().height());

  signInAs(kOwnIm, "pw12");
  EXPECT_EQ(rowPeople(), mine);

  signInAs("im13", "pw13");
  EXPECT_EQ(rowPeople(), std::vector<std::string>{});
  EXPECT_EQ(list->emptyView()->superview(), list->view());
}

// Removing a conversation's last message shows the one before it in the row, and removing its
// only message leaves the row without one; so again after a relaunch.
TEST_F(ChatTabRowsTest, RemovingTheLastMessageShowsTheOneBeforeItInTheRow) {
  post("10002", "几点？");
  answered([&] { return previewOf("10002").first == "几点？"; });
  const std::string time = previewOf("10002").second;
  removeMessage("10002", "几点？");
  removeMessage("10003", "在吗");
  using Preview = std::pair<std::string, std::string>;
  auto expectPreviews = [&] {
    EXPECT_EQ(previewOf("10002"), (Preview{"周六见", time}));
    EXPECT_EQ(previewOf("10003"), (Preview{"", ""}));
  };
  expectPreviews();

  relaunchSignedIn();
  showTab();
  expectPreviews();
}

}  // namespace
}  // namespace chattest
