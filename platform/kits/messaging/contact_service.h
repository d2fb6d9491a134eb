// The messaging kit's contact service: the blacklist (kept on the device, changed at the relay),
// the tribe profile block the application installs, and person profiles cached for an expiry.
//
// A blacklisted person's messages are refused by the relay. The tribe profile block answers a
// tribe's name and avatar; without one the kit answers the stored name. Profiles are cached in
// memory for the given expiry (by the installed clock), unless their picture did not load. The
// last whole profile of each person and tribe is also kept in the store, so the names and pictures
// last known show before the relay answers, after a relaunch too. Every completion runs exactly
// once on a later turn. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/kits/error.h"
#include "platform/kits/messaging/message.h"
#include "platform/kits/messaging/session.h"

namespace kits::messaging {

class ContactService : public std::enable_shared_from_this<ContactService> {
 public:
  using Completion = std::function<void(const Error& error)>;
  using BlacklistCompletion =
      std::function<void(const std::vector<Person>& persons, const Error& error)>;
  using ProfileProgress = std::function<void(const ProfileItem& item)>;
  using ProfileCompletion = std::function<void(bool success, const ProfileItem& item)>;
  // Answers a tribe's profile: the progress block may hear the name at once, the completion
  // the whole item later.
  using TribeProfileBlock = std::function<void(const Tribe& tribe, ProfileProgress progress,
                                               ProfileCompletion completion)>;

  explicit ContactService(std::shared_ptr<internal::Session> session)
      : session_(std::move(session)) {}

  ContactService(const ContactService&) = delete;
  ContactService& operator=(const ContactService&) = delete;

  bool isBlacklisted(const Person& person);
  void fetchBlacklist(BlacklistCompletion completion);
  void addToBlacklist(const Person& person, Completion completion);
  void removeFromBlacklist(const Person& person, Completion completion);

  void setTribeProfileBlock(TribeProfileBlock block) { tribeProfileBlock_ = std::move(block); }
  // The completion runs once even when the block calls it twice or not on a later turn.
  void fetchTribeProfile(const Tribe& tribe, ProfileProgress progress,
                         ProfileCompletion completion);

  void fetchProfile(const Person& person, double expirySeconds, ProfileProgress progress,
                    ProfileCompletion completion);

  // The last whole profile kept on the device, while a store is open (signed in, or readied for
  // a person); nullopt when none was kept.
  std::optional<ProfileItem> storedProfile(const Person& person);
  std::optional<ProfileItem> storedTribeProfile(const std::string& tribeId);

 private:
  struct Cached {
    ProfileItem item;
    double fetchedAt = 0;
  };

  void changeBlacklist(const Person& person, bool on, Completion completion);
  // Keeps a whole profile in the store.
  void keepProfile(const ProfileItem& item);

  std::shared_ptr<internal::Session> session_;
  TribeProfileBlock tribeProfileBlock_;
  std::map<std::string, Cached> profiles_;
  // Blacklist changes the relay has confirmed: a whole list asked for before one of them is
  // stale when it arrives, and is asked for again rather than kept.
  uint64_t blacklistChanges_ = 0;
};

}  // namespace kits::messaging
