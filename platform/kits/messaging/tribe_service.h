// The messaging kit's tribe service: the signed-in person's tribes as stored on the device, the
// relay's tribe calls, and the tribe event hooks.
//
// The local list follows the relay: fetching all tribes replaces it (but for tribes made, joined
// or left while the list was on its way), and the events the poll brings (a member joined, left
// or was expelled, a tribe renamed or dissolved) update it before the hooks hear them. Only the
// owner expels or dissolves; the owner cannot exit (it dissolves). Every completion runs exactly
// once on a later turn, with an error in kServiceErrorDomain (kServiceErrorNotSignedIn while signed
// out). Hooks are registered by key and priority (hook_list.h). Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/kits/error.h"
#include "platform/kits/messaging/hook_list.h"
#include "platform/kits/messaging/message.h"
#include "platform/kits/messaging/session.h"

namespace kits::messaging {

class MessagingCore;

class TribeService : public std::enable_shared_from_this<TribeService> {
 public:
  using TribesCompletion =
      std::function<void(const std::vector<Tribe>& tribes, const Error& error)>;
  using TribeCompletion =
      std::function<void(const std::optional<Tribe>& tribe, const Error& error)>;
  using MembersCompletion =
      std::function<void(const std::vector<TribeMember>& members, const Error& error)>;
  using Completion = std::function<void(const Error& error)>;
  using EventBlock = std::function<void(const TribeEvent& event)>;

  explicit TribeService(std::shared_ptr<internal::Session> session)
      : session_(std::move(session)) {}

  TribeService(const TribeService&) = delete;
  TribeService& operator=(const TribeService&) = delete;

  // On the device.
  std::vector<Tribe> localTribes();
  size_t localTribeCount() { return localTribes().size(); }
  std::optional<Tribe> localTribe(const std::string& tribeId);
  std::optional<TribeMember> localMember(const std::string& tribeId, const Person& person);
  std::vector<TribeMember> localMembers(const std::string& tribeId);

  // From the relay.
  void fetchAllTribes(TribesCompletion completion);
  void fetchTribe(const std::string& tribeId, TribeCompletion completion);
  void fetchMembers(const std::string& tribeId, MembersCompletion completion);
  void createTribe(const TribeDescription& description, TribeCompletion completion);
  void addMembers(const std::vector<TribeMember>& members, const std::string& tribeId,
                  Completion completion);
  void expel(const Person& person, const std::string& tribeId, Completion completion);
  // Once either is answered, the tribe's messages still on their way are not stored, until the
  // tribe's closing event or the person joins it again.
  void dissolve(const std::string& tribeId, Completion completion);
  void exit(const std::string& tribeId, Completion completion);
  // An empty notice leaves the notice as it was.
  void modifyName(const std::string& name, const std::string& notice, const std::string& tribeId,
                  Completion completion);

  // The signed-in person was expelled (other members' expulsions are heard by no hook).
  void addExpelledBlock(EventBlock block, const std::string& key, int priority);
  void addMemberJoinedBlock(EventBlock block, const std::string& key, int priority);
  void addMemberLeftBlock(EventBlock block, const std::string& key, int priority);
  void addDisbandedBlock(EventBlock block, const std::string& key, int priority);
  void removeExpelledBlockForKey(const std::string& key);
  void removeMemberJoinedBlockForKey(const std::string& key);
  void removeMemberLeftBlockForKey(const std::string& key);
  void removeDisbandedBlockForKey(const std::string& key);
  // A kept tribe's name changed (renamed here, by another member, or seen so in a fetch); the
  // event names no person.
  void addRenamedBlock(EventBlock block, const std::string& key, int priority);
  void removeRenamedBlockForKey(const std::string& key);

 private:
  friend class MessagingCore;

  // A tribe event from the poll.
  void handleEvent(const base::Value& event);
  // Dissolves or exits (`path`) the tribe.
  void leave(const std::string& path, const std::string& tribeId, Completion completion);
  // Stores a tribe as the relay described it ({"id","name","notice","owner","members"}).
  std::optional<Tribe> keep(const base::Value& tribe);
  // Runs `path` at the relay; `done` gets the reply's data and error on a later turn.
  void call(const std::string& method, const std::string& path, const base::Value& arguments,
            std::function<void(const base::Value& data, const Error& error)> done);
  void tell(const HookList<EventBlock>& hooks, const TribeEvent& event);
  // Counts a change to the kept tribe `tribeId`.
  void noteChanged(const std::string& tribeId);
  // Whether the kept tribe changed after `count` changes in all.
  bool changedSince(const std::string& tribeId, uint64_t count) const;

  std::shared_ptr<internal::Session> session_;
  // Changes to the kept tribes so far, and the count at each tribe's last change.
  uint64_t changes_ = 0;
  std::map<std::string, uint64_t> changedAt_;
  HookList<EventBlock> expelled_;
  HookList<EventBlock> joined_;
  HookList<EventBlock> left_;
  HookList<EventBlock> disbanded_;
  HookList<EventBlock> renamed_;
};

}  // namespace kits::messaging
