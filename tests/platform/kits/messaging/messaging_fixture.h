// Two (or more) messaging kits made apart, each with its own store directory, talking through an
// in-process DevServer's relay whose state lives in the test's home.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "devserver/dev_server.h"
#include "platform/kits/messaging/messaging_kit.h"

namespace kits::messaging {

struct Client {
  std::string id;
  std::string password;
  std::shared_ptr<MessagingKit> kit;
  std::vector<Message> heard;  // what the new-message block heard
  std::vector<ConnectionStatus> statuses;

  MessagingCore& core() { return *kit->core(); }
  ConversationService& conversations() { return *kit->core()->conversationService(); }
  std::string conversationWith(const std::string& personId);
};

class MessagingFixture : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Starts the relay (again) on `port` (0: any free one) with its store in the home.
  void startRelay(int port = 0);
  void stopRelay();
  // A kit for `id` with its own store directory; not signed in.
  std::unique_ptr<Client> makeClient(const std::string& id);
  // Signs in and waits; the login's error code.
  int signIn(Client& client);
  // Pumps the main loop until `done` holds (runUntil's guard ends a broken run).
  bool pump(const std::function<bool()>& done);
  // Sends `text` to `to` and waits for the completion; its error code.
  int sendText(Client& from, const Client& to, const std::string& text,
               const base::Value& control = base::Value());

  // Sends a last line from `from` and waits until `to` heard it. The relay keeps each person's
  // order, so whatever reached `to` before is all that was coming: tests check "nothing more"
  // after this instead of after a pause.
  bool sendLastLine(Client& from, Client& to);

  std::unique_ptr<devserver::DevServer> server;
  int port = 0;
  std::unique_ptr<Client> alice;
  std::unique_ptr<Client> bob;
};

}  // namespace kits::messaging
