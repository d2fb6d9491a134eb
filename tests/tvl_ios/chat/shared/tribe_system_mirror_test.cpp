// The facade's mirror of the kit's tribe system messages in a custom conversation.
#include <gtest/gtest.h>

#include <string>

#include "platform/base/clock.h"
#include "platform/base/run_loop.h"
#include "platform/kits/messaging/messaging_api.h"
#include "platform/kits/messaging/tribe_system_conversation.h"
#include "tests/tvl_ios/chat/chat_fixture.h"

namespace chattest {
namespace {

using kits::messaging::testing::deliverTribeSystemMessage;

class TribeSystemMirrorTest : public ChatTest {
 protected:
  static std::string mirrorId() {
    return std::string(kits::messaging::kCustomConversationPrefix) + "SPTribeSystem";
  }
  std::optional<kits::messaging::Conversation> mirror() {
    return kit().core()->conversationService()->conversationById(mirrorId());
  }
  // Runs what the main loop holds now, the kit's content reports included.
  static void runPosted() {
    bool reached = false;
    base::dispatchMain([&] { reached = true; });
    ASSERT_TRUE(base::RunLoop::main().runUntil([&] { return reached; }));
  }
  void signOutAndIn() {
    auto login = kit().core()->loginService();
    bool out = false;
    login->asyncLogoutWithCompletion([&](const kits::Error&) { out = true; });
    answered([&] { return out; });
    bool in = false;
    login->asyncLoginWithCompletion([&](const kits::Error&) { in = true; });
    answered([&] { return in && login->isCurrentLogined(); });
  }
};

TEST_F(TribeSystemMirrorTest, TheCustomConversationFollowsTheSystemMessagesAndGoesWithoutThem) {
  launchSignedIn();
  auto facade = TVLChatKit::sharedInstance();
  auto conversations = kit().core()->conversationService();

  // Nothing in the client listens: a system message makes no mirror.
  deliverTribeSystemMessage("小红邀请你加入部落“周末爬山”");
  runPosted();
  EXPECT_FALSE(mirror());
  EXPECT_FALSE(facade->tribeSystemConversaiton());

  // The first listen loads the stored message and mirrors it.
  facade->listenTribeSystemMessagesUpdate();
  ASSERT_EQ(facade->tribeSystemConversaiton(), conversations->tribeSystemConversation());
  runPosted();
  ASSERT_TRUE(mirror());
  EXPECT_EQ(mirror()->kind, kits::messaging::ConversationKind::kCustom);
  EXPECT_EQ(mirror()->unreadCount, 1);
  EXPECT_EQ(mirror()->latestContent, "小红邀请你加入部落“周末爬山”");
  EXPECT_EQ(mirror()->latestTime, base::now());

  // A later one changes the content: count, line and time follow.
  clock->advance(90);
  deliverTribeSystemMessage("小刚申请加入部落“读书会”");
  runPosted();
  EXPECT_EQ(mirror()->unreadCount, 2);
  EXPECT_EQ(mirror()->latestContent, "小刚申请加入部落“读书会”");
  EXPECT_EQ(mirror()->latestTime, base::now());

  // A new session holds none loaded: the mirror goes. Listening again brings it back from the
  // store.
  signOutAndIn();
  runPosted();
  EXPECT_FALSE(mirror());
  facade->listenTribeSystemMessagesUpdate();
  runPosted();
  ASSERT_TRUE(mirror());
  EXPECT_EQ(mirror()->unreadCount, 2);
  EXPECT_EQ(mirror()->latestContent, "小刚申请加入部落“读书会”");
}

TEST_F(TribeSystemMirrorTest, AnEmptySystemConversationRemovesALeftoverMirror) {
  launchSignedIn();
  auto conversations = kit().core()->conversationService();
  conversations->setCustomConversation(mirrorId(), 3, "旧的通知", 100);
  ASSERT_TRUE(mirror());
  // Only ids with the kit's prefix are custom.
  EXPECT_FALSE(conversations->fetchCustomConversation("SPTribeSystem"));

  TVLChatKit::sharedInstance()->listenTribeSystemMessagesUpdate();
  runPosted();
  EXPECT_FALSE(mirror());
}

}  // namespace
}  // namespace chattest
