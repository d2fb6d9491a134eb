/*
 * Wires the kit's services together over one shared session. The constructor builds the relay
 * connection and the five services, then gives the login service blocks that open the person's
 * store, start and route the poll, and close the store again; all of these hold only weak
 * pointers. Polled events flow through routeEvents to the conversation and tribe services. The
 * highest sequence seen is saved in the store, so the next session polls from there.
 */
#include "platform/kits/messaging/messaging_core.h"

#include <algorithm>
#include <filesystem>

#include <nlohmann/json.hpp>

#include "platform/base/app_directories.h"
#include "platform/base/log_sink.h"

namespace kits::messaging {
namespace {

// Stores what one poll brought and acknowledges it in the store.
void routeEvents(internal::Session& session, const base::Value& events,
                 const std::function<std::optional<Message>(const base::Value&)>& receive,
                 const std::function<void(const base::Value&)>& tribeEvent,
                 const std::function<void(const std::vector<Message>&)>& announce) {
  // A sequence of -1 means none was seen. Events of an unknown kind, or without a message, still
  // advance it: seqs 4, 9 and 7 store 9.
  std::vector<Message> fresh;
  int64_t last = -1;
  for (const auto& event : events) {
    if (!event.is_object()) continue;
    auto kind = event.find("kind");
    if (kind != event.end() && *kind == "message" && event.contains("message")) {
      if (auto m = receive(event["message"])) fresh.push_back(*m);
    } else if (kind != event.end() && *kind == "tribe") {
      tribeEvent(event);
    }
    auto seq = event.find("seq");
    if (seq != event.end() && seq->is_number_integer()) last = std::max(last, seq->get<int64_t>());
  }
  // Nothing is acknowledged while the store is closed or when no event had an integer seq. The
  // announcement still goes out, possibly with no messages.
  if (session.isOpen() && last >= 0) session.store->setLastSeq(last);
  announce(fresh);
}

// Opens `personId`'s store unless it is the one open; false when it was.
bool openStore(internal::Session& session, const std::string& personId) {
  // Returns true even when opening fails, since the store the services saw is gone either way. On
  // failure the owner is cleared, so the next call tries again.
  if (session.store && session.storeOwner == personId) return false;
  session.store = internal::MessageStore::open(session.storeRoot, session.appKey, personId);
  session.storeOwner = session.store ? personId : "";
  if (!session.store) base::logWarning("messaging: no store could be opened for this person");
  return true;
}

}  // namespace

MessagingCore::MessagingCore(const std::string& appKey, const KitOptions& options)
    : session_(std::make_shared<internal::Session>()) {
  session_->appKey = appKey;
  session_->storeRoot =
      options.storeDirectory.empty()
          ? (std::filesystem::path(base::AppDirectories::library()) / "Messaging").string()
          : options.storeDirectory;
  session_->relay = std::make_shared<internal::RelayConnection>(options.relayAddress);
  login_ = std::make_shared<LoginService>(session_);
  conversations_ = std::make_shared<ConversationService>(session_);
  tribes_ = std::make_shared<TribeService>(session_);
  contacts_ = std::make_shared<ContactService>(session_);
  settings_ = std::make_shared<SettingService>(session_);

  // The services hold the blocks below, so the blocks capture weak pointers. They do not keep the
  // session or the services alive, and they do nothing once those are gone.
  std::weak_ptr<internal::Session> session = session_;
  std::weak_ptr<LoginService> login = login_;
  std::weak_ptr<ConversationService> conversations = conversations_;
  std::weak_ptr<TribeService> tribes = tribes_;
  std::weak_ptr<ContactService> contacts = contacts_;

  settings_->setReceiveChangedBlock([conversations] {
    if (auto c = conversations.lock()) c->recountUnread();
  });
  login_->setSessionBlocks(
      [session, login, conversations, tribes, contacts] {
        auto s = session.lock();
        auto c = conversations.lock();
        auto t = tribes.lock();
        if (!s || !c || !t) return;
        // The store is opened before polling starts, so the poll begins after its saved sequence;
        // without a store it begins at 0.
        if (openStore(*s, s->person->personId())) c->storeChanged();
        c->sessionStarted();
        s->relay->startPolling(
            s->store ? s->store->lastSeq() : 0,
            [session, conversations, tribes](const base::Value& events) {
              auto s = session.lock();
              auto c = conversations.lock();
              auto t = tribes.lock();
              if (!s || !c || !t) return;
              routeEvents(
                  *s, events, [&](const base::Value& m) { return c->receive(m); },
                  [&](const base::Value& e) { t->handleEvent(e); },
                  [&](const std::vector<Message>& fresh) { c->announce(fresh); });
            },
            [conversations] {
              if (auto c = conversations.lock()) c->flushOutbox();
            },
            [login](bool online) {
              if (auto l = login.lock()) l->linkChanged(online);
            },
            [login](int code) {
              if (auto l = login.lock()) l->sessionLost(code);
            });
        // The outbox is flushed right away instead of waiting for the poll's first answer.
        c->flushOutbox();
        // The local lists follow the relay from the start of each session.
        t->fetchAllTribes(nullptr);
        if (auto k = contacts.lock()) k->fetchBlacklist(nullptr);
      },
      [session, conversations] {
        auto c = conversations.lock();
        // The conversation service hears of the end before the store closes, and hears
        // storeChanged only when a store was open.
        if (c) c->sessionEnded();
        if (auto s = session.lock()) {
          if (c && s->store) c->storeChanged();
          s->store.reset();
          s->storeOwner.clear();
          s->tribesLeft.clear();
        }
      });
  // The named person's store is opened before the login is answered. storeReadied is called even
  // when that store was already open or failed to open.
  login_->setPreLoginBlock([session, conversations](const std::string& personId) {
    auto s = session.lock();
    auto c = conversations.lock();
    if (!s || !c) return;
    if (openStore(*s, personId)) c->storeChanged();
    c->storeReadied();
  });
}

std::string MessagingCore::storePath() const {
  return session_->store ? session_->store->path() : "";
}

}  // namespace kits::messaging
