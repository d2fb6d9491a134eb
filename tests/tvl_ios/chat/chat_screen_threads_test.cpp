// The two chat screens derive from the messaging kit's controllers, not the base screen, and
// still take its main-thread checks: touched from another thread, they abort.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <thread>

#include "platform/base/main_thread.h"
#include "platform/base/notification_center.h"
#include "tvl_ios/chat/chat_list/TVLChatListViewController.h"
#include "tvl_ios/chat/conversation/TVLChatViewController.h"
#include "tvl_ios/session/TVLAppNotifications.h"

namespace {

using kits::messaging::ConversationListController;
using kits::messaging::ConversationViewController;

// Each case builds its screen on the main thread, then runs one action on a new thread and expects
// the process to abort with the main-thread message.
TEST(ChatScreenThreadDeathTest, AChatScreenTouchedFromAnotherThreadAborts) {
#if TVL_THREAD_CHECKS
  // The threadsafe style re-runs the test binary for each death test instead of forking the
  // current process, which can already hold threads.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  auto list = [] {
    return ConversationListController::makeControllerWithKit<TVLChatListViewController>(nullptr);
  };
  auto chat = [] {
    return ConversationViewController::makeControllerWithKit<TVLChatViewController>(
        nullptr,
        kits::messaging::Conversation{"c1", kits::messaging::ConversationKind::kPerson, "20001"});
  };
  struct Case {
    const char* what;
    // The outer function runs on the main thread, so it can create a screen and load its view
    // first. Only the closure it returns runs off the main thread.
    std::function<std::function<void()>()> prepare;  // on main; gives what the thread does
  };
  const Case cases[] = {
      {"the list's view loaded", [&] { return [screen = list()] { screen->view(); }; }},
      {"the list's manager getter",
       [&] { return [screen = list()] { screen->addContactAPIManager(); }; }},
      {"a sign-in change heard by the list",
       [&] {
         auto screen = list();
         // Loads the view on the main thread, so the only thing left for the other thread is
         // handling the sign-in notification it posts.
         screen->view();
         return [screen] {
           base::NotificationCenter::defaultCenter().postNotificationName(
               KTVLLoginStatusChangeNotification);
         };
       }},
      {"the conversation's view loaded", [&] { return [screen = chat()] { screen->view(); }; }},
      {"the conversation's back", [&] { return [screen = chat()] { screen->backSuperVC(); }; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::function<void()> touch = c.prepare();
    // The thread is joined inside the death statement, so the abort happens before EXPECT_DEATH
    // checks the result.
    EXPECT_DEATH(std::thread(touch).join(), "called off the main thread");
  }
#else
  // Without the checks compiled in, nothing would abort, so the test is skipped rather than
  // failed.
  GTEST_SKIP() << "thread checks are compiled in the sanitizer build only";
#endif
}

}  // namespace
