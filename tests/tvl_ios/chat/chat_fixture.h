// Shared by the chat tests: the launched application with the shell's fixture (server stand-in,
// manual clock, headless launch), and other people of the messaging service as kits of their
// own, signed in at the same relay, who write to the user and make, leave and dissolve tribes.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/driving/base/relaunch.h"
#include "platform/kits/messaging/messaging_kit.h"
#include "platform/ui/controllers/navigation_controller.h"
#include "platform/ui/controllers/tab_bar_controller.h"
#include "tests/support/test_environment.h"
#include "tests/tvl_ios/shell/shell_fixture.h"
#include "tvl_ios/chat/shared/TVLChatKit.h"
#include "tvl_ios/shell/TVLRootViewController.h"

namespace chattest {

inline constexpr char kOwnID[] = "12";
inline constexpr char kOwnIm[] = "im12";
inline constexpr char kGetCredit[] = "interface=Credit&api=getCredit";

// Another person of the messaging service, with a kit and a store of their own.
struct Peer {
  std::string id;
  std::shared_ptr<kits::messaging::MessagingKit> kit;

  kits::messaging::TribeService& tribes() { return *kit->core()->tribeService(); }
};

class ChatTest : public shelltest::ShellTest {
 protected:
  void SetUp() override {
    shelltest::ShellTest::SetUp();
    answerNoReward();
  }
  // No daily reward over the screens (its own test answers an amount).
  void answerNoReward() {
    server->setAnswer(kGetCredit, devserver::Answer::json(
                                      {{"code", 200}, {"msg", ""}, {"data", {{"credit", "0"}}}}));
  }
  // The server anew, its relay knowing the fixtures' people (or those of another seed's
  // "profiles") with their names and avatars.
  void restartWithKnownPeople(const std::string& profiles = tvltest::sourceDir() +
                                                            "/devserver/im_seed.json") {
    server->stop();
    auto options = serverOptions(/*web=*/true);
    options.messaging.profilesFile = profiles;
    startServer(options);
    answerNoReward();
  }
  void TearDown() override {
    peers_.clear();
    shelltest::ShellTest::TearDown();
  }

  // Launches with a stored, activated user and waits for the messaging sign-in.
  void launchSignedIn(long long accountStatus = 1) {
    signIn(accountStatus);
    launch();
    answered([] {
      return TVLChatKit::sharedInstance()
          ->messagingKit()
          ->core()
          ->loginService()
          ->isCurrentLogined();
    });
  }

  // Starts the application again with the stored account and waits for the messaging sign-in.
  void relaunchSignedIn() {
    base::driving::simulateRelaunch();
    configure();
    launchSignedIn();
  }

  kits::messaging::MessagingKit& kit() { return *TVLChatKit::sharedInstance()->messagingKit(); }
  std::shared_ptr<ui::TabBarController> tabs() {
    return TVLRootViewController::sharedRootViewController()->tabbarViewController();
  }
  std::shared_ptr<ui::NavigationController> tab(size_t index) {
    return std::dynamic_pointer_cast<ui::NavigationController>(tabs()->viewControllers().at(index));
  }
  template <class T>
  std::shared_ptr<T> top(size_t tabIndex) {
    return std::dynamic_pointer_cast<T>(tab(tabIndex)->topViewController());
  }

  // Someone else, signed in at the relay.
  Peer& peer(const std::string& id) {
    auto kit = std::make_shared<kits::messaging::MessagingKit>(
        base::Settings::shared().string("messaging.app_key"),
        kits::messaging::KitOptions{"", tvltest::home() + "/peer" + id});
    kit->core()->loginService()->setFetchLoginInfoBlock([id](auto reply) {
      reply(kits::messaging::LoginInfo{true, id, "pw" + id, "peer " + id});
    });
    bool done = false;
    kit->core()->loginService()->asyncLoginWithCompletion([&](const kits::Error&) { done = true; });
    EXPECT_TRUE(base::RunLoop::main().runUntil([&] { return done; }));
    peers_.push_back(std::make_unique<Peer>(Peer{id, kit}));
    return *peers_.back();
  }

  // Writes `text` from `from` to the user and waits until the user's kit has it.
  void write(Peer& from, const std::string& text) {
    auto conversations = from.kit->core()->conversationService();
    auto chat = conversations->fetchOrCreatePersonConversation(
        kits::messaging::Person(kOwnIm, from.kit->appKey()));
    ASSERT_TRUE(chat);
    bool sent = false;
    conversations->sendText(
        chat->conversationId, text, base::Value(),
        [&](const kits::Error&, const kits::messaging::Message&) { sent = true; });
    ASSERT_TRUE(base::RunLoop::main().runUntil([&] { return sent; }));
    std::string mine = "p:" + from.id;
    answered([&] {
      auto got = kit().core()->conversationService()->conversationById(mine);
      return got && got->latestContent == text;
    });
  }

  // Runs a tribe call of `service` and waits for its completion; the tribe it answered.
  std::optional<kits::messaging::Tribe> createTribe(kits::messaging::TribeService& service,
                                                    const std::string& name,
                                                    const std::vector<std::string>& members) {
    std::optional<kits::messaging::Tribe> made;
    bool done = false;
    service.createTribe({name, "", 1}, [&](const auto& tribe, const kits::Error&) {
      made = tribe;
      done = true;
    });
    EXPECT_TRUE(base::RunLoop::main().runUntil([&] { return done; }));
    if (!made || members.empty()) return made;
    std::vector<kits::messaging::TribeMember> added;
    for (const auto& id : members) {
      added.push_back(
          {kits::messaging::Person(id, kit().appKey()), kits::messaging::TribeRole::kMember, ""});
    }
    done = false;
    service.addMembers(added, made->tribeId, [&](const kits::Error&) { done = true; });
    EXPECT_TRUE(base::RunLoop::main().runUntil([&] { return done; }));
    return made;
  }
  void finish(const std::function<void(std::function<void(const kits::Error&)>)>& call) {
    bool done = false;
    call([&](const kits::Error& error) {
      EXPECT_EQ(error.code, 0) << error.message;
      done = true;
    });
    ASSERT_TRUE(base::RunLoop::main().runUntil([&] { return done; }));
  }

 private:
  std::vector<std::unique_ptr<Peer>> peers_;
};

}  // namespace chattest
