/*
 * Serves tribes from the device store and from the relay. Reads go straight to the MessageStore,
 * and relay calls go through call(); their answers, like poll events in handleEvent(), are written
 * back through keep(), which saves the tribe and its members. Each save or removal of a tribe is
 * numbered by noteChanged(), so fetchAllTribes() can tell which tribes changed while its list was
 * on its way and leave those alone. Hooks are told through tell() on a later turn, after the store
 * already holds the change. Leaving or dissolving marks the tribe in the session's tribesLeft
 * until its closing event arrives.
 */
#include "platform/kits/messaging/tribe_service.h"

#include <nlohmann/json.hpp>

#include "platform/base/run_loop.h"
#include "platform/kits/messaging/messaging_error.h"

namespace kits::messaging {
namespace {

// Empty for a non-object, a missing key or a non-text value, so callers treat a missing id and a
// malformed id alike.
std::string textOf(const base::Value& object, const char* key) {
  if (!object.is_object()) return "";
  auto it = object.find(key);
  return it != object.end() && it->is_string() ? it->get<std::string>() : "";
}

}  // namespace

// Needs a signed-in session, while the single-tribe and member reads below also serve a store
// opened before sign-in.
std::vector<Tribe> TribeService::localTribes() {
  return session_->isOpen() ? session_->store->tribes() : std::vector<Tribe>{};
}

std::optional<Tribe> TribeService::localTribe(const std::string& tribeId) {
  return session_->hasStore() ? session_->store->tribe(tribeId) : std::nullopt;
}

std::vector<TribeMember> TribeService::localMembers(const std::string& tribeId) {
  if (!session_->hasStore()) return {};
  return session_->store->members(tribeId, session_->appKey);
}

// Scans the stored members in order and returns the first whose person equals `person`; nothing
// when there is no store or no match.
std::optional<TribeMember> TribeService::localMember(const std::string& tribeId,
                                                     const Person& person) {
  for (auto& member : localMembers(tribeId)) {
    if (member.person == person) return member;
  }
  return std::nullopt;
}

void TribeService::call(const std::string& method, const std::string& path,
                        const base::Value& arguments,
                        std::function<void(const base::Value& data, const Error& error)> done) {
  // Signed out, the relay is not asked; the not-signed-in error still arrives through
  // dispatchMain, so `done` never runs inside this call.
  if (!session_->isOpen()) {
    base::dispatchMain([done = std::move(done)] {
      done(base::Value(), internal::serviceError(kServiceErrorNotSignedIn));
    });
    return;
  }
  session_->relay->call(method, path, arguments,
                        [done = std::move(done)](const internal::RelayConnection::Reply& reply) {
                          // Every reply, failed or not, reaches `done`; reply.data is passed as it
                          // came, so callers test the error before reading it.
                          done(reply.data, internal::serviceError(reply.code));
                        });
}

std::optional<Tribe> TribeService::keep(const base::Value& value) {
  std::string id = textOf(value, "id");
  // Without an id, or with only a store readied before sign-in, nothing is written and the caller
  // gets no tribe.
  if (id.empty() || !session_->isOpen()) return std::nullopt;
  Tribe tribe{id, textOf(value, "name"), textOf(value, "notice"), textOf(value, "owner")};
  std::vector<TribeMember> members;
  auto list = value.find("members");
  if (list != value.end() && list->is_array()) {
    for (const auto& m : *list) {
      auto role = m.is_object() ? m.find("role") : m.end();
      // A member counts as owner only when "role" is the integer 1; any other or missing role
      // makes a plain member, and a member with no text id gets an empty person id.
      bool owner = role != m.end() && role->is_number_integer() && role->get<int>() == 1;
      members.push_back(TribeMember{Person(textOf(m, "id"), session_->appKey),
                                    owner ? TribeRole::kOwner : TribeRole::kMember,
                                    textOf(m, "nickname")});
    }
  }
  // The kept copy is read before saving so its name can be compared; a first save, with no kept
  // copy, never fires the renamed hooks.
  auto kept = session_->store->tribe(id);
  session_->store->saveTribe(tribe, members);
  // Every save is counted, so a list requested before this point will neither overwrite nor drop
  // the tribe.
  noteChanged(id);
  if (kept && kept->name != tribe.name) tell(renamed_, TribeEvent{id, Person("", "")});
  return tribe;
}

void TribeService::fetchAllTribes(TribesCompletion completion) {
  // A tribe kept or removed while the list is on its way (made, joined, left) stays as it is:
  // the list tells of the relay before that change.
  uint64_t asked = changes_;
  call("GET", "/tribe/mine", base::Value::object(),
       [weak = weak_from_this(), asked, completion](const base::Value& data, const Error& error) {
         std::vector<Tribe> tribes;
         auto self = weak.lock();
         // On a failed call, a reply that is not an array, or a sign-out meanwhile, the store is
         // left as it is and the completion gets an empty list with the error.
         if (self && error.code == 0 && data.is_array() && self->session_->isOpen()) {
           // Kept tribes unchanged since the request are dropped first; those still listed are
           // saved again just below, so only tribes missing from the list vanish.
           for (const auto& old : self->session_->store->tribes()) {
             if (!self->changedSince(old.tribeId, asked)) {
               self->session_->store->removeTribe(old.tribeId);
             }
           }
           for (const auto& value : data) {
             std::string id = textOf(value, "id");
             // A tribe changed meanwhile keeps its stored form; if it was left or dissolved
             // meanwhile, localTribe finds nothing and it is left out. Once kept here a tribe
             // counts as changed, so an id listed twice reads the copy just saved.
             auto tribe = self->changedSince(id, asked) ? self->localTribe(id) : self->keep(value);
             if (tribe) tribes.push_back(*tribe);
           }
         }
         if (completion) completion(tribes, error);
       });
}

void TribeService::noteChanged(const std::string& tribeId) {
  // Pre-increment makes the first change 1, so a count of 0 taken before any change still sees it.
  changedAt_[tribeId] = ++changes_;
}

bool TribeService::changedSince(const std::string& tribeId, uint64_t count) const {
  auto it = changedAt_.find(tribeId);
  // Strictly after `count`; a tribe never noted counts as unchanged.
  return it != changedAt_.end() && it->second > count;
}

void TribeService::fetchTribe(const std::string& tribeId, TribeCompletion completion) {
  call("GET", "/tribe/one", base::Value{{"tribe", tribeId}},
       [weak = weak_from_this(), completion](const base::Value& data, const Error& error) {
         auto self = weak.lock();
         std::optional<Tribe> tribe;
         // A successful reply without an id gives no tribe together with error code 0.
         if (self && error.code == 0) tribe = self->keep(data);
         if (completion) completion(tribe, error);
       });
}

void TribeService::fetchMembers(const std::string& tribeId, MembersCompletion completion) {
  call("GET", "/tribe/members", base::Value{{"tribe", tribeId}},
       [weak = weak_from_this(), tribeId, completion](const base::Value& data, const Error& error) {
         auto self = weak.lock();
         std::vector<TribeMember> members;
         // The members are read back from the store for the app key rather than taken from the
         // reply, and stay empty when the reply held no tribe id.
         if (self && error.code == 0 && self->keep(data)) members = self->localMembers(tribeId);
         if (completion) completion(members, error);
       });
}

void TribeService::createTribe(const TribeDescription& description, TribeCompletion completion) {
  call("POST", "/tribe/create",
       base::Value{
           {"name", description.name}, {"notice", description.notice}, {"type", description.type}},
       [weak = weak_from_this(), completion](const base::Value& data, const Error& error) {
         auto self = weak.lock();
         std::optional<Tribe> tribe;
         if (self && error.code == 0) tribe = self->keep(data);
         if (completion) completion(tribe, error);
       });
}

void TribeService::addMembers(const std::vector<TribeMember>& members, const std::string& tribeId,
                              Completion completion) {
  base::Value list = base::Value::array();
  for (const auto& m : members) {
    // Only id and nickname go to the relay; the role given with each member is not sent.
    list.push_back({{"id", m.person.personId()}, {"nickname", m.nickname}});
  }
  call("POST", "/tribe/add", base::Value{{"tribe", tribeId}, {"members", list}},
       [weak = weak_from_this(), completion](const base::Value& data, const Error& error) {
         auto self = weak.lock();
         // The reply is taken as the tribe's new description; its data is not passed on, only the
         // error.
         if (self && error.code == 0) self->keep(data);
         if (completion) completion(error);
       });
}

void TribeService::expel(const Person& person, const std::string& tribeId, Completion completion) {
  // The store is not touched here; the stored members change only when keep() stores a later
  // description, as handleEvent() does for an expelled event about another member.
  call("POST", "/tribe/expel", base::Value{{"tribe", tribeId}, {"person", person.personId()}},
       [completion](const base::Value&, const Error& error) {
         if (completion) completion(error);
       });
}

void TribeService::leave(const std::string& path, const std::string& tribeId,
                         Completion completion) {
  call("POST", path, base::Value{{"tribe", tribeId}},
       [weak = weak_from_this(), tribeId, completion](const base::Value&, const Error& error) {
         auto self = weak.lock();
         // The tribe stays stored; only its messages still on their way are held back, and its
         // removal waits for the closing event in handleEvent().
         if (self && error.code == 0 && self->session_->isOpen()) {
           self->session_->tribesLeft.insert(tribeId);
         }
         if (completion) completion(error);
       });
}

void TribeService::dissolve(const std::string& tribeId, Completion completion) {
  leave("/tribe/dissolve", tribeId, std::move(completion));
}

void TribeService::exit(const std::string& tribeId, Completion completion) {
  leave("/tribe/exit", tribeId, std::move(completion));
}

void TribeService::modifyName(const std::string& name, const std::string& notice,
                              const std::string& tribeId, Completion completion) {
  base::Value arguments{{"tribe", tribeId}, {"name", name}};
  if (!notice.empty()) arguments["notice"] = notice;
  call("POST", "/tribe/rename", arguments,
       [weak = weak_from_this(), completion](const base::Value& data, const Error& error) {
         auto self = weak.lock();
         if (self && error.code == 0) self->keep(data);
         if (completion) completion(error);
       });
}

void TribeService::handleEvent(const base::Value& event) {
  if (!session_->isOpen()) return;
  std::string kind = textOf(event, "event");
  // A missing or non-object event yields an empty tribe, so the id is empty and keep() below
  // stores nothing.
  base::Value tribe = event.is_object() ? event.value("tribe", base::Value()) : base::Value();
  std::string tribeId = textOf(tribe, "id");
  TribeEvent heard{tribeId, Person(textOf(event, "person"), session_->appKey)};
  bool aboutMe = heard.person == *session_->person;
  // Example: a "left" event whose person is another member is not gone, so the tribe is saved
  // again with its new members; the same event about the signed-in person removes it.
  bool gone = kind == "dissolved" || ((kind == "left" || kind == "expelled") && aboutMe);
  if (gone) {
    session_->store->removeTribe(tribeId);
    noteChanged(tribeId);
    // The relay brings no message of the tribe after its closing event.
    session_->tribesLeft.erase(tribeId);
  } else {
    // Here a rename or member change reaches the store, and keep() itself tells the renamed hooks
    // when the name differs.
    keep(tribe);
  }
  if (kind == "joined") {
    // Several who joined at once come in one event.
    std::vector<TribeEvent> joined;
    auto persons = event.find("persons");
    // With no non-empty persons array, the event's single "person" is the one who joined; non-text
    // entries of the array are skipped below.
    if (persons == event.end() || !persons->is_array() || persons->empty()) {
      joined.push_back(heard);
    } else {
      for (const auto& person : *persons) {
        if (!person.is_string()) continue;
        joined.push_back(TribeEvent{tribeId, Person(person.get<std::string>(), session_->appKey)});
      }
    }
    for (const auto& one : joined) {
      // Joined anew, the person hears the tribe again.
      if (one.person == *session_->person) session_->tribesLeft.erase(tribeId);
      tell(joined_, one);
    }
  }
  if (kind == "left") tell(left_, heard);
  // The expelled hook is about the signed-in person; another member's expulsion only changes
  // the members kept above.
  if (kind == "expelled" && aboutMe) tell(expelled_, heard);
  if (kind == "dissolved") tell(disbanded_, heard);
}

void TribeService::tell(const HookList<EventBlock>& hooks, const TribeEvent& event) {
  // The blocks are copied now, so a hook added or removed before the dispatched turn neither hears
  // nor misses this event; the store already holds the change when they run.
  base::dispatchMain([blocks = hooks.blocks(), event] {
    for (const auto& block : blocks) block(event);
  });
}

// These add and remove pairs only hand key, priority and block to each event's HookList, which
// decides order and replacement.
void TribeService::addExpelledBlock(EventBlock block, const std::string& key, int priority) {
  expelled_.add(key, priority, std::move(block));
}
void TribeService::addMemberJoinedBlock(EventBlock block, const std::string& key, int priority) {
  joined_.add(key, priority, std::move(block));
}
void TribeService::addMemberLeftBlock(EventBlock block, const std::string& key, int priority) {
  left_.add(key, priority, std::move(block));
}
void TribeService::addDisbandedBlock(EventBlock block, const std::string& key, int priority) {
  disbanded_.add(key, priority, std::move(block));
}
void TribeService::removeExpelledBlockForKey(const std::string& key) {
  expelled_.remove(key);
}
void TribeService::removeMemberJoinedBlockForKey(const std::string& key) {
  joined_.remove(key);
}
void TribeService::removeMemberLeftBlockForKey(const std::string& key) {
  left_.remove(key);
}
void TribeService::removeDisbandedBlockForKey(const std::string& key) {
  disbanded_.remove(key);
}
void TribeService::addRenamedBlock(EventBlock block, const std::string& key, int priority) {
  renamed_.add(key, priority, std::move(block));
}
void TribeService::removeRenamedBlockForKey(const std::string& key) {
  renamed_.remove(key);
}

}  // namespace kits::messaging
