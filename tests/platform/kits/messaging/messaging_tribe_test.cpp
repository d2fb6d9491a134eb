/*
 * Tests tribes, the group conversations built on the messaging fixture with a third signed-in
 * client, carol. Alice creates a tribe and adds bob and carol, and the tests follow joining,
 * talking, leaving, expelling, dissolving and muting through each device's blocks and local tribe
 * lists. Events reach the other devices through their polls, so the tests pump until the expected
 * state appears instead of checking right away. Two tests hold relay answers to force one order of
 * a request and a change made meanwhile. The last test drives the message store directly and needs
 * no relay.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/base/run_loop.h"
#include "platform/kits/messaging/message_store.h"
#include "platform/kits/messaging/messaging_error.h"
#include "tests/platform/kits/messaging/messaging_fixture.h"
#include "tests/support/test_environment.h"

namespace kits::messaging {
namespace {

class TribeTest : public MessagingFixture {
 protected:
  void SetUp() override {
    MessagingFixture::SetUp();
    // Made after the base SetUp, which creates only alice and bob; carol's account is already
    // registered there.
    carol = makeClient("carol");
    // An ASSERT inside the loop returns from SetUp at the first failed sign-in.
    for (Client* c : {alice.get(), bob.get(), carol.get()}) ASSERT_EQ(signIn(*c), 0);
  }
  void TearDown() override {
    // Carol goes first because the base TearDown stops the relay; alice and bob follow the same
    // order there.
    carol.reset();
    MessagingFixture::TearDown();
  }

  // Runs a tribe-service call on `client` and waits for its error code.
  int wait(const std::function<void(TribeService::Completion)>& start) {
    // Same "not completed yet" marker the fixture uses; `start` hands the completion to the tribe
    // call being tested.
    int code = -100;
    start([&](const Error& e) { code = e.code; });
    pump([&] { return code != -100; });
    return code;
  }

  // Alice's new tribe with bob and carol in it.
  Tribe makeTribe() {
    std::optional<Tribe> made;
    bool done = false;
    alice->core().tribeService()->createTribe(
        TribeDescription{"周末骑行", "周六早上出发", 1},
        [&](const std::optional<Tribe>& tribe, const Error& e) {
          EXPECT_EQ(e.code, 0);
          made = tribe;
          done = true;
        });
    pump([&] { return done; });
    // EXPECT, not ASSERT, because this helper returns a value; on failure the caller gets a
    // default Tribe from value_or.
    EXPECT_TRUE(made);
    std::vector<TribeMember> members;
    for (const char* id : {"bob", "carol"}) {
      // Each member joins with the plain member role, and its id is passed as the third field.
      members.push_back(TribeMember{Person(id, "12345678"), TribeRole::kMember, id});
    }
    EXPECT_EQ(
        wait([&](auto c) { alice->core().tribeService()->addMembers(members, made->tribeId, c); }),
        0);
    return made.value_or(Tribe{});
  }

  std::unique_ptr<Client> carol;
};

TEST_F(TribeTest, MembersJoinTalkAreRefusedOwnerPowersAndHearTheDissolution) {
  std::vector<std::string> joined;
  // Registered before the tribe exists, so the join events that arrive while makeTribe runs are
  // caught.
  bob->core().tribeService()->addMemberJoinedBlock(
      [&](const TribeEvent& e) { joined.push_back(e.person.personId()); }, "t", 0);
  std::vector<std::string> disbanded;
  for (Client* c : {bob.get(), carol.get()}) {
    c->core().tribeService()->addDisbandedBlock(
        [&, c](const TribeEvent& e) { disbanded.push_back(c->id + ":" + e.tribeId); }, "t", 0);
  }
  Tribe tribe = makeTribe();
  // Joins reach bob through his poll after addMembers completes, so the test waits for both
  // instead of checking at once.
  ASSERT_TRUE(pump([&] { return joined.size() == 2; }));
  EXPECT_EQ(joined, (std::vector<std::string>{"bob", "carol"}));
  auto local = bob->core().tribeService()->localTribe(tribe.tribeId);
  ASSERT_TRUE(local);
  EXPECT_EQ(local->name, "周末骑行");
  EXPECT_EQ(local->ownerId, "alice");
  auto owner = bob->core().tribeService()->localMember(tribe.tribeId, Person("alice", "12345678"));
  ASSERT_TRUE(owner);
  EXPECT_EQ(owner->role, TribeRole::kOwner);

  // A tribe message reaches both members.
  auto conversation = alice->conversations().fetchOrCreateTribeConversation(tribe);
  ASSERT_TRUE(conversation);
  int code = -100;
  alice->conversations().sendText(conversation->conversationId, "明早七点集合", base::Value(),
                                  [&](const Error& e, const Message&) { code = e.code; });
  // Waits until each member has heard exactly this one message; the sender's completion code is
  // checked after.
  ASSERT_TRUE(pump([&] { return bob->heard.size() == 1 && carol->heard.size() == 1; }));
  EXPECT_EQ(code, 0);
  EXPECT_EQ(carol->heard[0].conversationId, conversation->conversationId);

  // Only the owner expels or dissolves.
  EXPECT_EQ(wait([&](auto c) {
              // Carol and then bob are refused because neither owns the tribe. Bob's refused
              // dissolve must leave the tribe standing for alice's dissolve that follows.
              carol->core().tribeService()->expel(Person("bob", "12345678"), tribe.tribeId, c);
            }),
            kServiceErrorNotOwner);
  EXPECT_EQ(wait([&](auto c) { bob->core().tribeService()->dissolve(tribe.tribeId, c); }),
            kServiceErrorNotOwner);
  EXPECT_EQ(wait([&](auto c) { alice->core().tribeService()->dissolve(tribe.tribeId, c); }), 0);
  // One disbanded event from each of bob and carol, told apart by the prefix set in their blocks.
  ASSERT_TRUE(pump([&] { return disbanded.size() == 2; }));
  EXPECT_FALSE(bob->core().tribeService()->localTribe(tribe.tribeId));
  // Carol belonged to no other tribe, so her whole local list is empty.
  EXPECT_TRUE(carol->core().tribeService()->localTribes().empty());
}

TEST_F(TribeTest, AnExpelledMemberAndOneWhoLeftAreHeardAndLoseTheTribe) {
  std::vector<std::string> left, expelled;
  alice->core().tribeService()->addMemberLeftBlock(
      [&](const TribeEvent& e) { left.push_back(e.person.personId()); }, "t", 0);
  for (Client* c : {alice.get(), bob.get()}) {
    // Blocks on both alice and bob, but only bob's may fire: the check at the end shows the owner
    // is not told of the expel she made.
    c->core().tribeService()->addExpelledBlock(
        [&, c](const TribeEvent& e) { expelled.push_back(c->id + ":" + e.person.personId()); }, "t",
        0);
  }
  Tribe tribe = makeTribe();
  ASSERT_TRUE(
      pump([&] { return carol->core().tribeService()->localTribe(tribe.tribeId).has_value(); }));

  EXPECT_EQ(wait([&](auto c) { carol->core().tribeService()->exit(tribe.tribeId, c); }), 0);
  EXPECT_EQ(wait([&](auto c) {
              alice->core().tribeService()->expel(Person("bob", "12345678"), tribe.tribeId, c);
            }),
            0);
  ASSERT_TRUE(pump([&] { return left.size() == 1 && expelled.size() == 1; }));
  EXPECT_EQ(left[0], "carol");
  EXPECT_EQ(expelled[0], "bob:bob");
  // The result is not asserted; the EXPECTs below report a state that never arrived.
  pump([&] { return !bob->core().tribeService()->localTribe(tribe.tribeId).has_value(); });
  // The owner's list follows the expel's event on her own poll, which may come after the blocks
  // of the others.
  pump([&] { return alice->core().tribeService()->localMembers(tribe.tribeId).size() == 1; });
  EXPECT_FALSE(bob->core().tribeService()->localTribe(tribe.tribeId));
  EXPECT_FALSE(carol->core().tribeService()->localTribe(tribe.tribeId));
  // Only alice is left, after carol left and bob was expelled.
  EXPECT_EQ(alice->core().tribeService()->localMembers(tribe.tribeId).size(), 1u);
  // The owner who expelled bob is not told she was expelled.
  base::RunLoop::main().runPending();
  EXPECT_EQ(expelled, std::vector<std::string>{"bob:bob"});
}

// A tribe list asked for before a tribe was made or left, and answered after, leaves that tribe
// as the device now knows it: the made one kept, the left one gone.
TEST_F(TribeTest, AListAnsweredAfterATribeWasMadeOrLeftKeepsWhatChangedMeanwhile) {
  auto& holds = server->messagingRelay().answerHolds();
  // Asks for the client's tribe list while the relay holds that answer, runs `meanwhile`, and only
  // then lets the answer arrive. The list therefore reflects a time before the change.
  auto heldList = [&](Client& client, const std::function<void()>& meanwhile) {
    bool listed = false;
    // Holds the next answer on the tribe-list path.
    holds.holdNext("/im/tribe/mine", "", "");
    client.core().tribeService()->fetchAllTribes(
        [&](const std::vector<Tribe>&, const Error&) { listed = true; });
    // Waits until the request has reached the relay, so the list was asked for before `meanwhile`
    // runs.
    ASSERT_TRUE(holds.waitForHeld(1));
    meanwhile();
    holds.releaseAll();
    ASSERT_TRUE(pump([&] { return listed; }));
  };

  std::optional<Tribe> made;
  // Alice's list is asked for before the tribe exists and answered after, yet the new tribe must
  // stay.
  heldList(*alice, [&] { made = makeTribe(); });
  ASSERT_TRUE(made);
  EXPECT_TRUE(alice->core().tribeService()->localTribe(made->tribeId));

  auto tribes = carol->core().tribeService();
  ASSERT_TRUE(pump([&] { return tribes->localTribe(made->tribeId).has_value(); }));
  heldList(*carol, [&] {
    EXPECT_EQ(wait([&](auto c) { tribes->exit(made->tribeId, c); }), 0);
    // Carol's device has already dropped the tribe before the older list answer is released; that
    // answer must not bring it back.
    ASSERT_TRUE(pump([&] { return !tribes->localTribe(made->tribeId).has_value(); }));
  });
  EXPECT_FALSE(tribes->localTribe(made->tribeId));
}

// A member whose leaving answer comes after the relay told of the leaving, so that nothing
// closes the leaving on this device, hears the tribe again once added back.
TEST_F(TribeTest, AMemberAddedBackHearsTheTribeAgainThoughTheLeavingAnswerCameLast) {
  Tribe tribe = makeTribe();
  auto tribes = carol->core().tribeService();
  ASSERT_TRUE(pump([&] { return tribes->localTribe(tribe.tribeId).has_value(); }));
  auto& holds = server->messagingRelay().answerHolds();
  // Holds only the exit answer that names this tribe, so carol's leave completes after the relay
  // has told of it.
  holds.holdNext("/im/tribe/exit", "tribe", tribe.tribeId);
  int code = -100;
  tribes->exit(tribe.tribeId, [&](const Error& e) { code = e.code; });
  // The relay's leave event removes the tribe locally while the exit answer is still held.
  ASSERT_TRUE(pump([&] { return !tribes->localTribe(tribe.tribeId).has_value(); }));
  holds.releaseAll();
  ASSERT_TRUE(pump([&] { return code != -100; }));
  EXPECT_EQ(code, 0);

  // Carol comes back as a plain member with no nickname.
  std::vector<TribeMember> back{TribeMember{Person("carol", "12345678"), TribeRole::kMember, ""}};
  EXPECT_EQ(wait([&](auto c) { alice->core().tribeService()->addMembers(back, tribe.tribeId, c); }),
            0);
  ASSERT_TRUE(pump([&] { return tribes->localTribe(tribe.tribeId).has_value(); }));
  auto conversation = alice->conversations().fetchOrCreateTribeConversation(tribe);
  ASSERT_TRUE(conversation);
  // No completion is given; delivery is judged by carol hearing the message.
  alice->conversations().sendText(conversation->conversationId, "欢迎回来", base::Value(), nullptr);
  ASSERT_TRUE(pump([&] { return !carol->heard.empty(); }));
  EXPECT_EQ(carol->heard.back().conversationId, conversation->conversationId);
  // Carol's device also has the tribe conversation again, not just the message.
  EXPECT_TRUE(carol->conversations().conversationById(conversation->conversationId));
}

// A tribe is heard until its receive value says otherwise; a muted tribe's messages are stored
// and shown, but neither alert nor count, and hearing it again counts what it holds.
TEST_F(TribeTest, ATribeIsHeardUntilMutedAndAMutedTribeStoresWithoutAlertingOrCounting) {
  Tribe tribe = makeTribe();
  auto settings = bob->core().settingService();
  // A new tribe starts out heard.
  EXPECT_EQ(settings->tribeReceiveValue(tribe.tribeId), kTribeReceiveHeard);
  auto setReceive = [&](int value) {
    int code = -100;
    settings->setTribeReceiveValue(value, tribe.tribeId, [&](const Error& e) { code = e.code; });
    EXPECT_TRUE(pump([&] { return code != -100; }));
    return code;
  };
  EXPECT_EQ(setReceive(kTribeReceiveNotHeard), 0);
  EXPECT_EQ(settings->tribeReceiveValue(tribe.tribeId), kTribeReceiveNotHeard);
  std::vector<std::string> stored;
  // Records everything stored on bob's device, including messages that are not announced to the
  // new-message block.
  bob->conversations().addStoredMessageBlock(
      [&](const std::vector<Message>& messages) {
        for (const auto& m : messages) stored.push_back(m.body.text);
      },
      "test", 1);

  auto conversation = alice->conversations().fetchOrCreateTribeConversation(tribe);
  alice->conversations().sendText(conversation->conversationId, "静音群里的消息", base::Value(),
                                  nullptr);
  // Sent after the tribe line. Once bob hears it and carol has heard the tribe line, the tribe
  // message has been handled on bob's device as well.
  EXPECT_EQ(sendText(*alice, *bob, "单聊"), 0);
  // The one-to-one line went out after the tribe's: once it is heard, the tribe's was handled.
  ASSERT_TRUE(pump([&] {
    return !bob->heard.empty() && bob->heard.back().body.text == "单聊" && carol->heard.size() == 1;
  }));
  // The muted tribe's line never reached bob's new-message block, so only the one-to-one line is
  // there.
  ASSERT_EQ(bob->heard.size(), 1u);
  EXPECT_EQ(bob->heard[0].body.text, "单聊");
  EXPECT_EQ(stored, (std::vector<std::string>{"静音群里的消息", "单聊"}));
  // The total is 1, from the one-to-one line. The muted conversation still holds its own unread
  // count of 1, which is left out of the total.
  EXPECT_EQ(bob->conversations().totalUnreadCount(), 1);
  auto muted = bob->conversations().conversationById(conversation->conversationId);
  ASSERT_TRUE(muted);
  EXPECT_EQ(muted->unreadCount, 1);
  EXPECT_EQ(muted->latestContent, "静音群里的消息");

  // Heard again: the unread message counts, and the next one alerts.
  EXPECT_EQ(setReceive(kTribeReceiveHeard), 0);
  // Heard again: the total becomes 2, the muted conversation's 1 plus the one-to-one line's 1.
  ASSERT_TRUE(pump([&] { return bob->conversations().totalUnreadCount() == 2; }));
  alice->conversations().sendText(conversation->conversationId, "又能听见了", base::Value(),
                                  nullptr);
  ASSERT_TRUE(pump([&] { return bob->heard.size() == 2; }));
  EXPECT_EQ(bob->heard[1].body.text, "又能听见了");
  // The block captures the local `stored` by reference, so it is removed before the test returns.
  bob->conversations().removeStoredMessageBlockForKey("test");
}

TEST(MessageStoreTest, AFileThatWillNotOpenMovesAsideAndNamesArePathSafe) {
  namespace fs = std::filesystem;
  std::string root = tvltest::home() + "/stores";
  // The name is built with an explicit length so its embedded NUL survives. The separator and the
  // NUL come out percent-escaped, and a bare ".." is escaped so it cannot climb out of the store
  // root.
  EXPECT_EQ(internal::pathSafeName(std::string("../\0x", 5)), "..%2F%00x");
  EXPECT_EQ(internal::pathSafeName(".."), "%2E%2E");
  EXPECT_EQ(internal::pathSafeName(""), "%");

  auto store = internal::MessageStore::open(root, "12345678", "bob");
  ASSERT_TRUE(store);
  Message m;
  m.messageId = "alice/1";
  m.conversationId = "p:alice";
  m.body = MessageBody::makeText("'); DROP TABLE messages;--");
  EXPECT_TRUE(store->insertMessage(m));
  // Message ids are unique in the store, so the second insert of the same id is refused.
  EXPECT_FALSE(store->insertMessage(m));  // unique by id
  std::string path = store->path();
  store.reset();

  // Overwrites the closed store's file with 4096 bytes that are not a store, so the next open
  // cannot use it.
  std::ofstream(path, std::ios::binary | std::ios::trunc) << std::string(4096, 'x');
  store = internal::MessageStore::open(root, "12345678", "bob");
  ASSERT_TRUE(store);
  // The unreadable file is moved aside under a ".broken" suffix, and a fresh, empty store takes
  // its place.
  EXPECT_TRUE(fs::exists(path + ".broken"));
  EXPECT_FALSE(store->message("alice/1"));
  EXPECT_TRUE(store->insertMessage(m));
  // The quoted text comes back exactly as stored, both after the insert and in the fresh store.
  EXPECT_EQ(store->message("alice/1")->body.text, "'); DROP TABLE messages;--");
}

}  // namespace
}  // namespace kits::messaging
