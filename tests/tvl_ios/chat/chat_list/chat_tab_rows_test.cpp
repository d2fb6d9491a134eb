// What a message costs the chat tab: the rows it redraws and the pictures it decodes, counted
// while a conversation is open over the tab and while the tab shows; and the rows it shows once
// it is back.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/driving/ui/lists.h"
#include "platform/kits/messaging/conversation_list_controller.h"
#include "platform/kits/messaging/message_cell.h"
#include "platform/ui/controls/image_view.h"
#include "platform/ui/controls/label.h"
#include "tests/tvl_ios/chat/chat_fixture.h"
#include "tvl_ios/chat/chat_list/TVLChatListViewController.h"
#include "tvl_ios/chat/conversation/TVLChatViewController.h"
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
    tabs()->setSelectedIndex(kTVLChatTabIndex);
    settle();
    list = std::dynamic_pointer_cast<TVLChatListViewController>(
        tab(kTVLChatTabIndex)->viewControllers().front());
    ASSERT_TRUE(list);
    answered([&] {
      return rowOf("10002") && rowOf("10002")->avatarView()->image() && rowOf("10003") &&
             rowOf("10003")->avatarView()->image();
    });
    list->setCellConfigBlock(
        [this](ui::TableViewCell&, const Conversation& c) { ++filled[c.peerId]; });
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

}  // namespace
}  // namespace chattest
