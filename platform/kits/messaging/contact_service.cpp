/*
 * Carries out the contact service's relay calls and caches their results. Blacklist reads and
 * changes go through session_->relay->call. A confirmed change updates the store and increments
 * blacklistChanges_, and a list fetch compares that counter with the value it captured when sent.
 * Person profiles come from the in-memory profiles_ map while younger than the asked expiry;
 * otherwise from the relay, then an HTTP fetch of the avatar. Tribe profiles come from the
 * installed block, or are built from the tribe's own name. keepProfile writes whole profiles to
 * the store, and early answers are handed to later().
 */
#include "platform/kits/messaging/contact_service.h"

#include <nlohmann/json.hpp>

#include "platform/base/clock.h"
#include "platform/base/run_loop.h"
#include "platform/base/value_readers.h"
#include "platform/kits/messaging/messaging_error.h"
#include "platform/net/http_client.h"

namespace kits::messaging {
namespace {

// Limit for the avatar picture's HTTP request, in seconds.
constexpr double kAvatarTimeoutSeconds = 30;

// Every early answer below goes through this, not a direct call of the completion, so callers get
// it the same way as a relay answer.
void later(std::function<void()> task) {
  base::dispatchMain(std::move(task));
}

}  // namespace

// False while the session is closed, whatever the store holds.
bool ContactService::isBlacklisted(const Person& person) {
  return session_->isOpen() && session_->store->isBlacklisted(person.personId());
}

void ContactService::fetchBlacklist(BlacklistCompletion completion) {
  if (!session_->isOpen()) {
    later([completion] {
      if (completion) completion({}, internal::serviceError(kServiceErrorNotSignedIn));
    });
    return;
  }
  // changesBefore is the confirmed-change count when the request leaves. Example: sent at 2, an
  // add confirmed meanwhile makes it 3. The reply is then stale, so it is not written to the store
  // and a fresh fetch goes out with no completion. The caller still receives the stale persons.
  session_->relay->call(
      "GET", "/blacklist", base::Value::object(),
      [weak = weak_from_this(), completion,
       changesBefore = blacklistChanges_](const internal::RelayConnection::Reply& reply) {
        auto self = weak.lock();
        std::vector<Person> persons;
        // On any failure (service gone, nonzero code, data not an array, session closed) persons
        // stays empty, yet the completion still runs with serviceError(reply.code).
        if (self && reply.code == 0 && reply.data.is_array() && self->session_->isOpen()) {
          std::vector<std::string> ids;
          for (const auto& id : reply.data) {
            // Non-string entries are skipped, not treated as an error.
            if (!id.is_string()) continue;
            ids.push_back(id.get<std::string>());
            persons.emplace_back(ids.back(), self->session_->appKey);
          }
          if (self->blacklistChanges_ == changesBefore) {
            self->session_->store->replaceBlacklist(ids);
          } else {
            self->fetchBlacklist(nullptr);
          }
        }
        if (completion) completion(persons, internal::serviceError(reply.code));
      });
}

void ContactService::addToBlacklist(const Person& person, Completion completion) {
  changeBlacklist(person, true, std::move(completion));
}

void ContactService::removeFromBlacklist(const Person& person, Completion completion) {
  changeBlacklist(person, false, std::move(completion));
}

void ContactService::changeBlacklist(const Person& person, bool on, Completion completion) {
  if (!session_->isOpen()) {
    later([completion] {
      if (completion) completion(internal::serviceError(kServiceErrorNotSignedIn));
    });
    return;
  }
  // One path for add and remove: `on` picks the relay route and the flag stored.
  session_->relay->call("POST", on ? "/blacklist/add" : "/blacklist/remove",
                        base::Value{{"person", person.personId()}},
                        [weak = weak_from_this(), id = person.personId(), on,
                         completion](const internal::RelayConnection::Reply& reply) {
                          auto self = weak.lock();
                          // The store and the change counter move only on a confirmed reply with
                          // the session still open; the completion runs either way.
                          if (self && reply.code == 0 && self->session_->isOpen()) {
                            self->session_->store->setBlacklisted(id, on);
                            ++self->blacklistChanges_;
                          }
                          if (completion) completion(internal::serviceError(reply.code));
                        });
}

void ContactService::fetchTribeProfile(const Tribe& tribe, ProfileProgress progress,
                                       ProfileCompletion completion) {
  // The completion sits in a shared slot so it can be moved into the dispatched task. `finished`
  // lets only the first call of finish count, and any later call from the block is ignored.
  auto once = std::make_shared<ProfileCompletion>(std::move(completion));
  auto finished = std::make_shared<bool>(false);
  ProfileCompletion finish = [once, finished, weak = weak_from_this(), tribeId = tribe.tribeId](
                                 bool success, const ProfileItem& item) {
    if (*finished) return;
    *finished = true;
    // A success is stored with person cleared and tribeId set to the tribe asked about, whatever
    // the block put there; the caller still gets the item as given.
    if (auto self = weak.lock(); self && success) {
      ProfileItem kept = item;
      kept.person.reset();
      kept.tribeId = tribeId;
      self->keepProfile(kept);
    }
    // Dispatched even when the block calls finish synchronously.
    later([run = std::move(*once), success, item] {
      if (run) run(success, item);
    });
  };
  if (tribeProfileBlock_) {
    tribeProfileBlock_(tribe, progress, finish);
    return;
  }
  // With no block installed the answer is the tribe's own name with no avatar, reported as a
  // success.
  ProfileItem item;
  item.tribeId = tribe.tribeId;
  item.displayName = tribe.name;
  finish(true, item);
}

void ContactService::fetchProfile(const Person& person, double expirySeconds,
                                  ProfileProgress progress, ProfileCompletion completion) {
  auto cached = profiles_.find(person.personId());
  // Cache hit while age < expirySeconds. Expiry 300, fetched at 1000: at 1299 cached, at 1300
  // asked again. A zero or negative expiry never hits.
  if (cached != profiles_.end() && base::now() - cached->second.fetchedAt < expirySeconds) {
    later([item = cached->second.item, completion] {
      if (completion) completion(true, item);
    });
    return;
  }
  // Signed out: a failure carrying only the person.
  if (!session_->isOpen()) {
    later([completion, person] {
      ProfileItem item;
      item.person = person;
      if (completion) completion(false, item);
    });
    return;
  }
  session_->relay->call(
      "GET", "/profile", base::Value{{"id", person.personId()}},
      [weak = weak_from_this(), person, progress,
       completion](const internal::RelayConnection::Reply& reply) {
        ProfileItem item;
        item.person = person;
        // On failure the item carries only the person, and progress is not called.
        bool ok = reply.code == 0 && reply.data.is_object();
        if (!ok) {
          if (completion) completion(false, item);
          return;
        }
        item.displayName = base::stringValue(reply.data, "name");
        item.avatarURL = base::stringValue(reply.data, "avatar");
        // Progress hears the name and avatar URL before any picture arrives.
        if (progress) progress(item);
        // Common end of both paths. The profile is cached and stored only when hasWholePicture
        // holds, but the completion reports success either way.
        auto keep = [weak, completion](const ProfileItem& item) {
          // A picture that did not load is not kept for the expiry: the next ask tries again.
          bool whole = hasWholePicture(item);
          if (auto self = weak.lock(); self && whole) {
            self->profiles_[item.person->personId()] = Cached{item, base::now()};
            self->keepProfile(item);
          }
          if (completion) completion(true, item);
        };
        // No avatar URL: finishes at once, with no HTTP request.
        if (item.avatarURL.empty()) return keep(item);
        // The name is shown at once (progress); the avatar's picture follows.
        net::HttpRequest request;
        request.url = item.avatarURL;
        request.timeoutSeconds = kAvatarTimeoutSeconds;
        net::HttpClient::shared().send(
            std::move(request),
            [keep, item](net::HttpOperation& op, const std::string& body) mutable {
              // The body becomes the picture only on status 200. Other statuses and transport
              // errors still complete, with no picture.
              if (op.response().statusCode == 200) item.avatarImage = body;
              // Back to the main thread before keep touches profiles_.
              base::dispatchMain([keep, item] { keep(item); });
            },
            [keep, item](net::HttpOperation&, const net::Error&) {
              base::dispatchMain([keep, item] { keep(item); });
            });
      });
}

void ContactService::keepProfile(const ProfileItem& item) {
  // Nothing is saved without a store or without a whole picture.
  if (!session_->hasStore() || !hasWholePicture(item)) return;
  ProfileItem kept = item;
  // A tribe's answer without a picture is one whose picture could not be had (a tribe shows its
  // own or the default icon): the picture kept before stays.
  if (!kept.person && kept.avatarURL.empty() && kept.avatarImage.empty()) {
    if (auto before = session_->store->tribeProfile(kept.tribeId)) {
      kept.avatarImage = before->avatarImage;
    }
  }
  session_->store->saveProfile(kept);
}

std::optional<ProfileItem> ContactService::storedProfile(const Person& person) {
  // nullopt whenever no store is open.
  if (!session_->hasStore()) return std::nullopt;
  return session_->store->personProfile(person);
}

std::optional<ProfileItem> ContactService::storedTribeProfile(const std::string& tribeId) {
  if (!session_->hasStore()) return std::nullopt;
  return session_->store->tribeProfile(tribeId);
}

}  // namespace kits::messaging
