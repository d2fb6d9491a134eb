// What the messaging kit's services share: the app key, the relay connection, and while someone
// is signed in, that person and their store. Before a sign-in the store of the person the kit
// was readied for (LoginService::preLogin) may be open alone: what the device kept is read from
// it, and nothing is sent or received (a send waits in its outbox). Main thread only.
#pragma once

#include <memory>
#include <optional>
#include <set>
#include <string>

#include "platform/kits/error.h"
#include "platform/kits/messaging/message_store.h"
#include "platform/kits/messaging/person.h"
#include "platform/kits/messaging/relay_connection.h"

namespace kits::messaging::internal {

struct Session {
  std::string appKey;
  std::string storeRoot;  // <root> of the stores (see message_store.h)
  std::shared_ptr<RelayConnection> relay;
  std::optional<Person> person;
  std::unique_ptr<MessageStore> store;
  std::string storeOwner;  // the person whose store is open
  // Tribes the signed-in person dissolved or left whose closing event the poll has not brought:
  // messages sent to them before are still on their way, and are not stored.
  std::set<std::string> tribesLeft;

  bool isOpen() const { return person.has_value() && store != nullptr; }
  // What the device kept can be read: signed in, or readied for a person.
  bool hasStore() const { return store != nullptr; }
};

// The error of a relay answer in the kit's service domain (code 0 when done).
Error serviceError(int code);

}  // namespace kits::messaging::internal
