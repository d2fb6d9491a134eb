// What the relay tells the kit about people and refused messages: a profile's name and avatar
// picture (kept, unless the picture did not load), and a send over the relay's size limit failing
// with its reason.
#include <filesystem>

#include <nlohmann/json.hpp>

#include "platform/base/file_io.h"
#include "platform/kits/messaging/messaging_error.h"
#include "tests/platform/kits/messaging/messaging_fixture.h"
#include "tests/support/test_environment.h"

namespace kits::messaging {
namespace {

class ProfileTest : public MessagingFixture {
 protected:
  // The relay again on its port, with `profiles` and a web root holding avatar.png.
  void restartWithProfiles(const base::Value& profiles) {
    stopRelay();
    std::string web = tvltest::home() + "/web";
    std::filesystem::create_directories(web);
    ASSERT_TRUE(base::writeFileAtomically(web + "/avatar.png", kAvatarBytes));
    std::string seed = tvltest::home() + "/profiles.json";
    ASSERT_TRUE(base::writeFileAtomically(seed, base::dumpJson({{"profiles", profiles}})));
    devserver::DevServer::Options options;
    options.port = port;
    options.webRoot = web;
    options.messaging.openRegistration = false;
    options.messaging.stateFile = tvltest::home() + "/relay-state";
    options.messaging.profilesFile = seed;
    server = std::make_unique<devserver::DevServer>(options);
    ASSERT_TRUE(server->start());
  }

  static constexpr const char* kAvatarBytes = "\x89PNG not really";
};

TEST_F(ProfileTest, AProfileBringsItsNameAtOnceAndItsAvatarsPictureAfter) {
  restartWithProfiles({{{"id", "bob"}, {"name", "李博"}, {"avatar", "{{server}}/web/avatar.png"}},
                       {{"id", "carol"}, {"avatar", "{{server}}/web/missing.png"}}});
  ASSERT_EQ(signIn(*alice), 0);
  auto& contacts = *alice->core().contactService();
  struct Case {
    const char* person;
    std::string name;
    std::string picture;
  } cases[] = {
      {"bob", "李博", kAvatarBytes},
      {"carol", "carol", ""},  // the account's name; no picture where the address has none
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.person);
    std::vector<ProfileItem> progress;
    std::optional<ProfileItem> done;
    contacts.fetchProfile(
        Person(c.person, "12345678"), 3600,
        [&](const ProfileItem& item) { progress.push_back(item); },
        [&](bool ok, const ProfileItem& item) {
          EXPECT_TRUE(ok);
          done = item;
        });
    ASSERT_TRUE(pump([&] { return done.has_value(); }));
    ASSERT_EQ(progress.size(), 1u);
    EXPECT_EQ(progress[0].displayName, c.name);
    EXPECT_TRUE(progress[0].avatarImage.empty());
    EXPECT_EQ(done->displayName, c.name);
    EXPECT_EQ(done->avatarURL.starts_with(server->baseURL() + "/web/"), true);
    EXPECT_EQ(done->avatarImage, c.picture);
  }
  // Asked again: the whole profile is kept, the one whose picture did not load is asked again.
  size_t asked = server->requestCount("/im/profile");
  for (const auto& c : cases) {
    bool done = false;
    contacts.fetchProfile(Person(c.person, "12345678"), 3600, nullptr,
                          [&](bool, const ProfileItem&) { done = true; });
    ASSERT_TRUE(pump([&] { return done; }));
  }
  EXPECT_EQ(server->requestCount("/im/profile"), asked + 1);
}

TEST_F(ProfileTest, ASendOverTheRelaysSizeLimitFailsWithItsReason) {
  ASSERT_EQ(signIn(*alice), 0);
  std::optional<Error> error;
  Message sent;
  alice->conversations().sendText(alice->conversationWith("bob"), std::string(70 * 1024, 'x'),
                                  base::Value(), [&](const Error& e, const Message& m) {
                                    error = e;
                                    sent = m;
                                  });
  ASSERT_TRUE(pump([&] { return error.has_value(); }));
  EXPECT_EQ(error->code, kServiceErrorTooLarge);
  EXPECT_EQ(error->message, "the message is too large to send");
  EXPECT_EQ(alice->conversations().message(sent.messageId)->status, MessageStatus::kFailed);
}

}  // namespace
}  // namespace kits::messaging
