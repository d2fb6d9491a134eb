// The conversation screen against the devserver: deleting a message taller than the screen while
// scrolled inside it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/driving/ui/alerts.h"
#include "platform/kits/messaging/message_cell.h"
#include "tests/tvl_ios/chat/chat_fixture.h"
#include "tvl_ios/chat/conversation/TVLChatViewController.h"
#include "tvl_ios/shell/shared/TVLMainTabs.h"

namespace chattest {
namespace {

using kits::messaging::Person;

class ConversationScreenTest : public ChatTest {
 protected:
  Person person(const std::string& id) { return Person(id, kit().appKey()); }
  // The conversation with `id`, opened on the invitations tab.
  std::shared_ptr<TVLChatViewController> openWith(const std::string& id) {
    TVLChatKit::sharedInstance()->openConversationViewControllerWithPerson(
        person(id), tab(kTVLInvitationTabIndex));
    settle();
    return top<TVLChatViewController>(kTVLInvitationTabIndex);
  }
};

// `count` characters of a paragraph of Latin words with Hebrew and Chinese ones among them,
// whose UTF-8 stays within the relay's 64 KiB for a message.
std::string mixedText(size_t count) {
  const std::vector<std::string> words = {
      "quiet", "river", "שלום",   "morning", "light", "over", "the", "hills", "again",  "and",
      "you",   "你好",  "slowly", "along",   "a",     "road", "in",  "late",  "spring", "rain"};
  std::string text;
  size_t characters = 0;
  for (size_t i = 0; characters < count; ++i) {
    const std::string& word = words[i % words.size()];
    text += word;
    text += ' ';
    // Characters, not bytes: every UTF-8 lead byte starts one.
    for (char c : word) characters += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    ++characters;
  }
  return text;
}

// Deleting the last message, far taller than the screen, while scrolled to its middle leaves
// the list at its new end, showing the messages above it instead of nothing.
TEST_F(ConversationScreenTest, DeletingATallLastMessageWhileScrolledInsideItShowsTheOnesAbove) {
  launchSignedIn();
  Peer& lin = peer("30");
  write(lin, "先说一句");
  write(lin, "再说一句");
  const std::string tall = mixedText(60000);
  ASSERT_LT(tall.size(), 64u * 1024 - 100);
  write(lin, tall);
  auto chat = openWith("30");
  ASSERT_TRUE(chat);
  ASSERT_EQ(chat->messages().size(), 3u);
  const std::string above = chat->messages()[1].messageId;
  const std::string tallId = chat->messages()[2].messageId;
  const auto& table = chat->tableView();
  long last = table->numberOfRowsInSection(0) - 1;
  ui::Rect tallRow = table->rectForRowAtIndexPath(ui::IndexPath::indexPathForRow(last, 0));
  ASSERT_GT(tallRow.height(), 10 * table->bounds().height());
  table->setContentOffset({0, tallRow.midY()});
  settle();
  ASSERT_TRUE(chat->cellForMessage(tallId));

  chat->showMenuForMessage(tallId);
  settle();
  ASSERT_TRUE(ui::driving::tapAlertButton("删除"));
  settle();
  ASSERT_EQ(chat->messages().size(), 2u);
  EXPECT_LE(table->contentOffset().y, table->maximumContentOffset().y);
  auto cell = chat->cellForMessage(above);
  ASSERT_TRUE(cell);
  ui::Rect seen = table->bounds();
  EXPECT_TRUE(seen.intersects(cell->frame()));
  writePNG("conversation_after_deleting_a_tall_message.png");
}

}  // namespace
}  // namespace chattest
