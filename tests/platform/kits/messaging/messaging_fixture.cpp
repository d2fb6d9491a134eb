/*
 * Runs each messaging test against an in-process DevServer whose relay has closed registration and
 * keeps its state under the test's home. Setup registers three accounts whose passwords are the id
 * plus "-pw", then builds clients for alice and bob. Each client gets its own kit and store
 * directory. Its blocks answer login requests with its stored id and password, and they record
 * connection statuses and newly heard messages. The helpers that sign in or send start a call,
 * then pump the main run loop until the completion has written a code. startRelay must run before
 * makeClient, since the relay address is built from the port it records.
 */
#include "tests/platform/kits/messaging/messaging_fixture.h"

#include <nlohmann/json.hpp>

#include "platform/base/run_loop.h"
#include "tests/support/test_environment.h"

namespace kits::messaging {

// Looks up or creates the one-to-one conversation with that person, keyed by this kit's app key,
// and returns its id.
std::string Client::conversationWith(const std::string& personId) {
  return conversations()
      .fetchOrCreatePersonConversation(Person(personId, kit->appKey()))
      ->conversationId;
}

void MessagingFixture::SetUp() {
  startRelay();
  for (const char* id : {"alice", "bob", "carol"}) {
    // Carol's account is registered here too, although only alice and bob get clients, so a
    // subclass can add her later without registering.
    ASSERT_EQ(server->messagingRelay().addAccount(id, std::string(id) + "-pw", id).code, 0);
  }
  alice = makeClient("alice");
  bob = makeClient("bob");
}

void MessagingFixture::TearDown() {
  alice.reset();
  bob.reset();
  stopRelay();
}

// Port 0 lets the server pick a free one. The port it actually bound is kept in `port`, so a
// restart can reuse it and clients reach the same address.
void MessagingFixture::startRelay(int atPort) {
  devserver::DevServer::Options options;
  options.port = atPort;
  options.messaging.openRegistration = false;
  options.messaging.stateFile = tvltest::home() + "/relay-state";
  server = std::make_unique<devserver::DevServer>(options);
  ASSERT_TRUE(server->start());
  server->applyToSettings();  // pictures go to its upload address
  port = server->port();
}

void MessagingFixture::stopRelay() {
  if (server) server->stop();
  server.reset();
}

std::unique_ptr<Client> MessagingFixture::makeClient(const std::string& id) {
  auto client = std::make_unique<Client>();
  client->id = id;
  client->password = id + "-pw";
  KitOptions options;
  // Reads `port`, so the relay must already be started when a client is made.
  options.relayAddress = "http://127.0.0.1:" + std::to_string(port) + "/im";
  options.storeDirectory = tvltest::home() + "/device-" + id;
  client->kit = std::make_shared<MessagingKit>("12345678", options);
  Client* raw = client.get();
  // The blocks capture a raw pointer to the Client that owns the kit. Because the id and password
  // are read at reply time, a change to them takes effect on the next login.
  client->core().loginService()->setFetchLoginInfoBlock([raw](LoginService::LoginInfoReply reply) {
    reply(LoginInfo{true, raw->id, raw->password, raw->id + "的昵称"});
  });
  client->core().loginService()->addConnectionStatusChangedBlock(
      [raw](ConnectionStatus status) { raw->statuses.push_back(status); }, "test", 0);
  client->conversations().addNewMessageBlock(
      [raw](const std::vector<Message>& messages) {
        raw->heard.insert(raw->heard.end(), messages.begin(), messages.end());
      },
      "test", 0);
  return client;
}

int MessagingFixture::signIn(Client& client) {
  // -100 marks "not completed yet". The pump stops as soon as the completion writes any other
  // code.
  int code = -100;
  client.core().loginService()->asyncLoginWithCompletion([&](const Error& e) { code = e.code; });
  pump([&] { return code != -100; });
  return code;
}

bool MessagingFixture::pump(const std::function<bool()>& done) {
  // Returns runUntil's result, so callers can assert that the loop ended because `done` held.
  return base::RunLoop::main().runUntil(done);
}

int MessagingFixture::sendText(Client& from, const Client& to, const std::string& text,
                               const base::Value& control) {
  int code = -100;
  from.conversations().sendText(from.conversationWith(to.id), text, control,
                                [&](const Error& e, const Message&) { code = e.code; });
  pump([&] { return code != -100; });
  return code;
}

bool MessagingFixture::sendLastLine(Client& from, Client& to) {
  static constexpr const char* kLastLine = "（完）";
  if (sendText(from, to, kLastLine) != 0) return false;
  // Only the last heard message is compared, so an earlier copy of the same line does not end the
  // wait.
  return pump([&] { return !to.heard.empty() && to.heard.back().body.text == kLastLine; });
}

}  // namespace kits::messaging
