/*
 * Keeps the whole state of a development messaging relay in memory: accounts with salted password
 * digests, sessions keyed by the digest of their token, groups called tribes, blacklists,
 * per-tribe receive settings and a numbered event queue for each person. Each change calls touch
 * with a section, a key and sometimes an item. changes() turns those marks back into records
 * through recordValue, records() lists every record, and save() folds them into one nested JSON
 * object. An event body is stored once in bodies_ with a count of the queue entries that name it,
 * so acknowledging through eventsAfter frees a body once no queue holds it. Loading goes through
 * loadParts, which fills a fresh ImState from a saved object plus separate rows and replaces this
 * one only when every part reads.
 */
#include "devserver/im_state.h"

#include <algorithm>
#include <initializer_list>
#include <optional>
#include <string_view>

#include <nlohmann/json.hpp>

#include "devserver/fixtures.h"
#include "platform/base/clock.h"
#include "platform/base/digest.h"
#include "platform/base/log_sink.h"

namespace devserver {
namespace {

// PBKDF2 iteration count for passwordDigest. Accounts keep only salt and digest, not the rounds,
// so changing this makes every stored digest stop matching.
constexpr int kDigestRounds = 10000;

// Returns the string under key, or empty when the value is not an object, the key is missing or
// its value is not a string. Callers treat empty as absent, so an empty string and a missing key
// look the same.
std::string text(const base::Value& object, const char* key) {
  if (!object.is_object()) return "";
  auto it = object.find(key);
  return it != object.end() && it->is_string() ? it->get<std::string>() : "";
}

// One named text and its byte limit for refuseOversize. text is a view, so the string it points
// into must live until the check returns.
struct SizedText {
  const char* field;
  std::string_view text;
  size_t limit;
};

// The refusal of the first text over its limit; nullopt when all fit.
std::optional<ImState::Outcome> refuseOversize(std::initializer_list<SizedText> texts) {
  for (const auto& t : texts) {
    if (t.text.size() > t.limit) {
      // The refusal names the field and its limit, so the client learns which text was too long.
      // Sizes are bytes, not characters.
      return ImState::Outcome{im::kTooLarge, base::Value{{"limit", t.limit}, {"field", t.field}}};
    }
  }
  return std::nullopt;
}

// Clients may send only two body shapes: text with a non-empty text, or picture with a non-empty
// url. Anything else is refused by send, including custom cards, which reach queues only through
// postSystemMessage.
bool isClientBody(const base::Value& body) {
  std::string type = text(body, "type");
  if (type == "text") return !text(body, "text").empty();
  if (type == "picture") return !text(body, "url").empty();
  return false;
}

}  // namespace

std::string randomHex(size_t bytes) {
  return base::randomHex(bytes);
}

std::string passwordDigest(const std::string& password, const std::string& salt) {
  return base::pbkdf2Sha256Hex(password, salt, kDigestRounds);
}

// loginWith stores sessions under this digest, not under the token it hands out.
std::string tokenDigest(const std::string& token) {
  return base::sha256Hex(token);
}

// Shared counter for both system message ids and tribe ids. Tribes pass an empty prefix, so their
// ids are bare numbers: with nextId_ at 7 the result is "sys7" or "7", and nextId_ becomes 8. The
// touch comes before the increment, but recordValue reads the counter later and sees 8.
std::string ImState::nextId(const std::string& prefix) {
  touch("meta", "nextId");
  return prefix + std::to_string(nextId_++);
}

// Overwrites any account with that id, drawing a fresh 16-byte salt. Sessions already open for the
// id stay open.
void ImState::addAccount(const std::string& id, const std::string& password,
                         const std::string& displayName) {
  std::string salt = randomHex(16);
  accounts_[id] = Account{salt, passwordDigest(password, salt), displayName};
  touch("accounts", id);
}

// Takes an id out of open registration. loginWith finds the account and never creates one for it.
// Its display name equals the id, so nameOf falls back to a profile name.
void ImState::reserveAccount(const std::string& id) {
  if (id.empty()) return;
  // An empty digest: no password's digest equals it.
  accounts_[id] = Account{"", "", id};
  touch("accounts", id);
}

// The key is made on first use and saved as a meta record. After that it changes only when a
// loaded state has no deviceKey.
const std::string& ImState::deviceKey() {
  if (deviceKey_.empty()) {
    deviceKey_ = randomHex(32);
    touch("meta", "deviceKey");
  }
  return deviceKey_;
}

// registrationClosed_ is saved and read back, so a reload does not reopen registration.
// openRegistration_ itself comes from the constructor and is not saved.
void ImState::closeRegistration() {
  registrationClosed_ = true;
  touch("meta", "registrationClosed");
}

// Runs refuseLogin, loginSalt and loginWith in sequence. For a new id, the fresh salt from
// loginSalt becomes the account's salt. loginWith returns nullopt only on a salt mismatch, and the
// dereference here counts on that not happening.
ImState::Outcome ImState::login(const std::string& id, const std::string& password,
                                const std::string& displayName) {
  if (auto refused = refuseLogin(id, password, displayName)) return *refused;
  // Nothing changes the account between the steps here, so the salt still holds at loginWith.
  std::string salt = loginSalt(id);
  return *loginWith(id, PasswordCheck{salt, passwordDigest(password, salt)}, displayName);
}

// Refusals that need no digest: an empty id or password, an oversize id or name, and an unknown id
// while registration is not open. The password itself is checked later by loginWith.
std::optional<ImState::Outcome> ImState::refuseLogin(const std::string& id,
                                                     const std::string& password,
                                                     const std::string& displayName) const {
  if (id.empty() || password.empty()) return fail(im::kEmptyCredentials);
  if (auto refused =
          refuseOversize({{"id", id, im::kMaxIdBytes}, {"name", displayName, im::kMaxNameBytes}})) {
    return *refused;
  }
  // loginWith repeats this registration check because the three login steps can run apart, with
  // the state changing between them.
  if (!accounts_.contains(id) && (!openRegistration_ || registrationClosed_)) {
    return fail(im::kNoSuchAccount);
  }
  return std::nullopt;
}

std::string ImState::loginSalt(const std::string& id) const {
  auto it = accounts_.find(id);
  return it == accounts_.end() ? randomHex(16) : it->second.salt;
}

// Either creates the account or compares digests, then replaces every existing session of the
// person with one new one.
std::optional<ImState::Outcome> ImState::loginWith(const std::string& id,
                                                   const PasswordCheck& check,
                                                   const std::string& displayName) {
  auto it = accounts_.find(id);
  if (it == accounts_.end()) {
    if (!openRegistration_ || registrationClosed_) return fail(im::kNoSuchAccount);
    // A new account takes the given salt and digest, and its display name starts as the id. A
    // non-empty displayName below replaces it.
    it = accounts_.emplace(id, Account{check.salt, check.digest, id}).first;
  } else if (it->second.salt != check.salt) {
    // A different salt means the digest was made for another account state, so it says nothing
    // about the password. The result is nullopt, not kWrongPassword.
    return std::nullopt;
  } else if (check.digest != it->second.digest) {
    return fail(im::kWrongPassword);
  }
  if (!displayName.empty()) it->second.displayName = displayName;
  touch("accounts", id);
  // Only one session per person. Each earlier session is erased and kept in endedSessions_, so
  // personOfSession reports kSignedInElsewhere for it instead of kNoSession.
  for (auto s = sessions_.begin(); s != sessions_.end();) {
    if (s->second == id) {
      endedSessions_.insert(s->first);
      touch("ended", s->first);
      touch("sessions", s->first);
      s = sessions_.erase(s);
    } else {
      ++s;
    }
  }
  // The client receives the raw token. Only its digest is kept in sessions_ and saved.
  std::string token = randomHex(24);
  sessions_[tokenDigest(token)] = id;
  touch("sessions", tokenDigest(token));
  concerned_.insert(id);  // the ended session's poll hears of it
  return Outcome{0, base::Value{{"token", token}, {"person", id}}};
}

// session is a token digest. On a miss, the reason is written through code, which must not be
// null; on a hit, code is left untouched.
std::optional<std::string> ImState::personOfSession(const std::string& session, int* code) const {
  auto it = sessions_.find(session);
  if (it != sessions_.end()) return it->second;
  *code = endedSessions_.contains(session) ? im::kSignedInElsewhere : im::kNoSession;
  return std::nullopt;
}

// An unknown session is ignored. Unlike the sessions loginWith ends, this one is not added to
// endedSessions_, so afterwards it reads as kNoSession.
void ImState::logoutSession(const std::string& session) {
  auto it = sessions_.find(session);
  if (it == sessions_.end()) return;
  concerned_.insert(it->second);
  sessions_.erase(it);
  touch("sessions", session);
}

// Stores the event once and appends an entry to each receiver's queue, numbered by that queue's
// own counter, so one body can carry different seq numbers per person. receivers is a set, so the
// body's count equals its number of entries. An empty set stores nothing and uses no body number.
void ImState::push(const std::set<std::string>& receivers, base::Value event) {
  if (receivers.empty()) return;
  int64_t body = nextBody_++;
  touch("meta", "nextBody");
  bodies_[body] = Body{std::move(event), static_cast<int64_t>(receivers.size())};
  touch("bodies", std::to_string(body));
  for (const auto& person : receivers) {
    Queue& queue = queues_[person];
    Entry entry{queue.nextSeq++, body};
    queue.events.push_back(entry);
    // The queue's record (its next number) waits for the next acknowledgement: until then its
    // last event tells the number.
    touch("events", person, std::to_string(entry.seq));
    concerned_.insert(person);
  }
}

// Releases one queue's hold on a body, and erases the body when its count falls to zero. The
// caller removes the entry from its queue.
void ImState::dropEntry(const std::string& person, const Entry& entry) {
  auto it = bodies_.find(entry.body);
  if (it != bodies_.end() && --it->second.receivers <= 0) {
    bodies_.erase(it);
    touch("bodies", std::to_string(entry.body));
  }
  // A null event: the person's events up to this one are gone.
  touch("events", person, std::to_string(entry.seq));
  touch("queues", person);
}

// Copies the stored body and adds this queue's seq to it. A missing body gives an event holding
// only seq.
base::Value ImState::eventValue(const Entry& entry) const {
  auto it = bodies_.find(entry.body);
  base::Value event = it == bodies_.end() ? base::Value::object() : it->second.value;
  event["seq"] = entry.seq;
  // A card's picture names the server as it runs now. The service may have queued a body of any
  // shape: one that is no card goes out as it is.
  auto message = event.find("message");
  if (message == event.end() || !message->is_object()) return event;
  auto body = message->find("body");
  if (body == message->end() || text(*body, "type") != "custom") return event;
  auto content = body->find("content");
  if (content != body->end() && content->is_string()) {
    *content = fillServerAddress(content->get<std::string>(), serverAddress_);
  }
  return event;
}

// A poll both acknowledges and fetches: entries up to after are dropped and the rest returned.
// E.g. a queue holding 3, 4 and 5 with nextSeq 6: after=4 drops 3 and 4 and returns 5, while
// after=9 becomes 0 and returns all three.
base::Value ImState::eventsAfter(const std::string& person, int64_t after) {
  // A person with no queue gets an empty one here. It is not touched, so it reaches the store only
  // once another change marks it.
  Queue& queue = queues_[person];
  // A client ahead of the queue knew a relay that has lost its state since: none of these
  // events reached it yet.
  if (after >= queue.nextSeq) after = 0;
  while (!queue.events.empty() && queue.events.front().seq <= after) {
    dropEntry(person, queue.events.front());
    queue.events.pop_front();
  }
  base::Value events = base::Value::array();
  for (const auto& e : queue.events) events.push_back(eventValue(e));
  return events;
}

// For a tribe, receivers are every member except the sender, or all members with echo; an unknown
// tribe drops the message with no error. For a direct message, the receiver is the to id plus,
// with echo, the sender.
void ImState::deliver(const base::Value& message, bool echo) {
  std::string from = text(message, "from");
  std::string tribeId = text(message, "tribe");
  std::set<std::string> receivers;
  if (!tribeId.empty()) {
    auto it = tribes_.find(tribeId);
    if (it == tribes_.end()) return;
    for (const auto& [person, member] : it->second.members) {
      if (person != from || echo) receivers.insert(person);
    }
  } else {
    receivers.insert(text(message, "to"));
    if (echo) receivers.insert(from);
  }
  push(receivers, base::Value{{"kind", "message"}, {"message", message}});
}

// Order of preference: an account name set apart from the id, then a seeded profile name, then the
// account name (the id) or the bare id. E.g. account "u1" named "u1" with profile "Ann" shows
// "Ann"; once renamed "Bo" it shows "Bo".
std::string ImState::nameOf(const std::string& person) const {
  auto account = accounts_.find(person);
  bool named = account != accounts_.end() && !account->second.displayName.empty() &&
               account->second.displayName != person;
  if (named) return account->second.displayName;
  auto profile = profiles_.find(person);
  if (profile != profiles_.end() && !profile->second.name.empty()) return profile->second.name;
  return account != accounts_.end() ? account->second.displayName : person;
}

// Shape and id size are checked first, then duplicates. So a resent client id answers status 0
// with its first id, and no time, even if the body, tribe or blacklist would now refuse it. The
// stored id joins sender and client id with a slash, which rememberSent splits on.
ImState::Outcome ImState::send(const std::string& from, const base::Value& request) {
  std::string clientId = text(request, "id");
  std::string to = text(request, "to");
  std::string tribeId = text(request, "tribe");
  const base::Value& body =
      request.is_object() && request.contains("body") ? request["body"] : base::Value();
  // Exactly one of to and tribe must be set: the equality holds when both are empty or both are
  // set.
  if (clientId.empty() || to.empty() == tribeId.empty()) return fail(im::kBadRequest);
  if (auto refused = refuseOversize({{"id", clientId, im::kMaxIdBytes}})) return *refused;
  std::string id = from + "/" + clientId;
  if (sentIds_.contains(id)) return Outcome{0, base::Value{{"id", id}}};
  if (!isClientBody(body)) return fail(im::kBodyRefused);
  // The limit counts the body's serialized JSON, so quotes, keys and escapes count toward
  // maxMessageBytes_.
  if (auto refused = refuseOversize({{"body", base::dumpJson(body), maxMessageBytes_}})) {
    return *refused;
  }
  if (!tribeId.empty()) {
    auto it = tribes_.find(tribeId);
    if (it == tribes_.end()) return fail(im::kNoSuchTribe);
    if (!it->second.members.contains(from)) return fail(im::kNotMember);
  } else {
    if (!isPerson(to)) return fail(im::kNoSuchPerson);
    // Indexing makes an empty list for a recipient without one. It is not touched, and recordValue
    // reports empty lists as null, so records() leaves them out.
    if (blacklists_[to].contains(from)) return fail(im::kBlacklisted);
  }
  base::Value message{{"id", id}, {"from", from}, {"time", base::now()}, {"body", body}};
  message["fromName"] = nameOf(from);
  if (tribeId.empty()) {
    message["to"] = to;
  } else {
    message["tribe"] = tribeId;
  }
  rememberSent(id);
  deliver(message, false);
  return Outcome{0, base::Value{{"id", id}, {"time", message["time"]}}};
}

// Sends as from without send's checks on membership, blacklist or body shape; only a card's
// content is capped. Echo is on, so the sender's queue gets the message too. Returns the new sys
// id, or empty when refused.
std::string ImState::postSystemMessage(const std::string& from, const std::string& to, bool toTribe,
                                       const base::Value& body) {
  if (text(body, "type") == "custom" && text(body, "content").size() > im::kMaxCardBytes) {
    base::logWarning("messaging relay: a card from " + from + " to " + to + " is over " +
                     std::to_string(im::kMaxCardBytes) + " bytes of content; not sent");
    return "";
  }
  std::string id = nextId("sys");
  base::Value message{{"id", id}, {"from", from}, {"time", base::now()}, {"body", body}};
  message["fromName"] = nameOf(from);
  message[toTribe ? "tribe" : "to"] = to;
  deliver(message, true);
  return id;
}

// Linear scan returning the first id, in map order, whose name matches, or empty. createTribe does
// not keep names unique.
std::string ImState::tribeNamed(const std::string& name) const {
  for (const auto& [id, tribe] : tribes_) {
    if (tribe.name == name) return id;
  }
  return "";
}

base::Value ImState::tribeValue(const std::string& id, const Tribe& tribe) const {
  base::Value members = base::Value::array();
  for (const auto& [person, member] : tribe.members) {
    members.push_back({{"id", person}, {"role", member.role}, {"nickname", member.nickname}});
  }
  return base::Value{{"id", id},
                     {"name", tribe.name},
                     {"notice", tribe.notice},
                     {"owner", tribe.owner},
                     {"members", members}};
}

// Tells every current member plus alsoTell, which lets expel and exitTribe reach the person
// already removed. persons must not be empty: its first entry goes out as person.
void ImState::tellTribe(const std::string& id, const Tribe& tribe, const std::string& event,
                        const std::vector<std::string>& persons,
                        const std::set<std::string>& alsoTell) {
  base::Value value{{"kind", "tribe"},
                    {"event", event},
                    {"tribe", tribeValue(id, tribe)},
                    {"person", persons.front()},
                    {"persons", persons}};
  std::set<std::string> told = alsoTell;
  for (const auto& [member, _] : tribe.members) told.insert(member);
  push(told, std::move(value));
}

// The owner becomes the only member, with role 1 and their current name as nickname. The id is a
// bare number from nextId.
ImState::Outcome ImState::createTribe(const std::string& owner, const std::string& name,
                                      const std::string& notice) {
  if (name.empty()) return fail(im::kBadRequest);
  if (auto refused = refuseOversize(
          {{"name", name, im::kMaxNameBytes}, {"notice", notice, im::kMaxNoticeBytes}})) {
    return *refused;
  }
  std::string id = nextId("");
  Tribe& tribe = tribes_[id];
  tribe.name = name;
  tribe.notice = notice;
  tribe.owner = owner;
  tribe.members[owner] = Member{1, nameOf(owner)};
  touch("tribes", id);
  touch("members", id, owner);
  return Outcome{0, tribeValue(id, tribe)};
}

// Any member may add people. Every entry is checked before any is added, so one unknown person or
// long nickname refuses the whole list and changes nothing. People already in the tribe keep their
// role and nickname. Newcomers get role 3 and, without a nickname, their current name.
ImState::Outcome ImState::addMembers(const std::string& by, const std::string& tribeId,
                                     const base::Value& members) {
  auto it = tribes_.find(tribeId);
  if (it == tribes_.end()) return fail(im::kNoSuchTribe);
  Tribe& tribe = it->second;
  if (!tribe.members.contains(by)) return fail(im::kNotMember);
  if (!members.is_array()) return fail(im::kBadRequest);
  for (const auto& m : members) {
    if (!isPerson(text(m, "id"))) return fail(im::kNoSuchPerson);
    if (auto refused = refuseOversize({{"nickname", text(m, "nickname"), im::kMaxNameBytes}})) {
      return *refused;
    }
  }
  std::vector<std::string> joined;
  for (const auto& m : members) {
    std::string person = text(m, "id");
    if (tribe.members.contains(person)) continue;
    std::string nickname = text(m, "nickname");
    tribe.members[person] = Member{3, nickname.empty() ? nameOf(person) : nickname};
    touch("members", tribeId, person);
    joined.push_back(person);
  }
  // One event for all who joined, not one per person: each would carry the whole tribe.
  if (!joined.empty()) tellTribe(tribeId, tribe, "joined", joined);
  return Outcome{0, tribeValue(tribeId, tribe)};
}

ImState::Outcome ImState::expel(const std::string& by, const std::string& tribeId,
                                const std::string& person) {
  auto it = tribes_.find(tribeId);
  if (it == tribes_.end()) return fail(im::kNoSuchTribe);
  Tribe& tribe = it->second;
  if (tribe.owner != by) return fail(im::kNotOwner);
  // erase returns how many entries it removed, so zero means the person was not a member. The
  // owner cannot expel themselves.
  if (person == by || !tribe.members.erase(person)) return fail(im::kNotMember);
  touch("members", tribeId, person);
  tellTribe(tribeId, tribe, "expelled", {person}, {person});
  return Outcome{0, nullptr};
}

ImState::Outcome ImState::exitTribe(const std::string& by, const std::string& tribeId) {
  auto it = tribes_.find(tribeId);
  if (it == tribes_.end()) return fail(im::kNoSuchTribe);
  Tribe& tribe = it->second;
  // The owner dissolves instead of leaving a tribe without one.
  if (tribe.owner == by) return fail(im::kNotOwner);
  if (!tribe.members.erase(by)) return fail(im::kNotMember);
  touch("members", tribeId, by);
  tellTribe(tribeId, tribe, "left", {by}, {by});
  return Outcome{0, nullptr};
}

// Only the owner may dissolve. Members are told before the erase, because tellTribe reads the
// member list. Each member record is touched, so changes() reports it with a null value through
// recordValue.
ImState::Outcome ImState::dissolve(const std::string& by, const std::string& tribeId) {
  auto it = tribes_.find(tribeId);
  if (it == tribes_.end()) return fail(im::kNoSuchTribe);
  if (it->second.owner != by) return fail(im::kNotOwner);
  tellTribe(tribeId, it->second, "dissolved", {by});
  for (const auto& [person, _] : it->second.members) touch("members", tribeId, person);
  tribes_.erase(it);
  touch("tribes", tribeId);
  return Outcome{0, nullptr};
}

// Any member may rename. Without a notice the old one stays, and the size check then measures an
// empty text.
ImState::Outcome ImState::rename(const std::string& by, const std::string& tribeId,
                                 const std::string& name,
                                 const std::optional<std::string>& notice) {
  auto it = tribes_.find(tribeId);
  if (it == tribes_.end()) return fail(im::kNoSuchTribe);
  Tribe& tribe = it->second;
  if (!tribe.members.contains(by)) return fail(im::kNotMember);
  if (name.empty()) return fail(im::kBadRequest);
  if (auto refused = refuseOversize({{"name", name, im::kMaxNameBytes},
                                     {"notice", notice.value_or(""), im::kMaxNoticeBytes}})) {
    return *refused;
  }
  tribe.name = name;
  // Leaving notice absent keeps the old one, while an empty string clears it.
  if (notice) tribe.notice = *notice;
  touch("tribes", tribeId);
  tellTribe(tribeId, tribe, "renamed", {by});
  return Outcome{0, tribeValue(tribeId, tribe)};
}

// Scans every tribe, so the cost grows with the number of tribes, not with the person's
// memberships.
ImState::Outcome ImState::tribesOf(const std::string& person) const {
  base::Value list = base::Value::array();
  for (const auto& [id, tribe] : tribes_) {
    if (tribe.members.contains(person)) list.push_back(tribeValue(id, tribe));
  }
  return Outcome{0, list};
}

ImState::Outcome ImState::tribe(const std::string& by, const std::string& tribeId) const {
  auto it = tribes_.find(tribeId);
  if (it == tribes_.end()) return fail(im::kNoSuchTribe);
  if (!it->second.members.contains(by)) return fail(im::kNotMember);
  return Outcome{0, tribeValue(tribeId, it->second)};
}

ImState::Outcome ImState::blacklist(const std::string& owner) const {
  base::Value list = base::Value::array();
  auto it = blacklists_.find(owner);
  if (it != blacklists_.end()) {
    for (const auto& person : it->second) list.push_back(person);
  }
  return Outcome{0, list};
}

// person need not be an account, so an id can be blocked before it exists; the size cap bounds
// such ids. Turning one off still creates the owner's list, empty.
ImState::Outcome ImState::setBlacklisted(const std::string& owner, const std::string& person,
                                         bool on) {
  if (person.empty() || person == owner) return fail(im::kBadRequest);
  if (auto refused = refuseOversize({{"person", person, im::kMaxIdBytes}})) return *refused;
  if (on) {
    blacklists_[owner].insert(person);
  } else {
    blacklists_[owner].erase(person);
  }
  touch("blacklists", owner);
  return Outcome{0, nullptr};
}

// avatar appears only when the profile has a non-empty one.
ImState::Outcome ImState::profile(const std::string& person) const {
  if (!isPerson(person)) return fail(im::kNoSuchPerson);
  base::Value answer{{"id", person}, {"name", nameOf(person)}};
  auto it = profiles_.find(person);
  if (it != profiles_.end() && !it->second.avatar.empty()) answer["avatar"] = it->second.avatar;
  return Outcome{0, answer};
}

// Replaces all profiles and the address filled into avatars and card pictures. Neither is part of
// the saved state; loadParts carries both across a load.
void ImState::setProfiles(const base::Value& seed, const std::string& address) {
  serverAddress_ = address;
  profiles_.clear();
  if (!seed.is_object()) return;
  for (const auto& p : seed.value("profiles", base::Value::array())) {
    std::string id = text(p, "id");
    if (id.empty()) continue;
    profiles_[id] = Profile{text(p, "name"), fillServerAddress(text(p, "avatar"), address)};
  }
}

// Only 1 or 2 are stored, the same values read accepts through readChoice.
ImState::Outcome ImState::setReceive(const std::string& person, const std::string& tribeId,
                                     int value) {
  if (value != 1 && value != 2) return fail(im::kBadRequest);
  auto it = tribes_.find(tribeId);
  if (it == tribes_.end()) return fail(im::kNoSuchTribe);
  if (!it->second.members.contains(person)) return fail(im::kNotMember);
  receive_[person][tribeId] = value;
  touch("receive", person);
  return Outcome{0, nullptr};
}

ImState::Outcome ImState::receive(const std::string& person, const std::string& tribeId) const {
  int value = 2;  // heard until told otherwise
  auto p = receive_.find(person);
  if (p != receive_.end()) {
    auto t = p->second.find(tribeId);
    if (t != p->second.end()) value = t->second;
  }
  return Outcome{0, base::Value{{"value", value}}};
}

// Returns the current value of one record, or null when it no longer exists; changes() passes null
// on as a deletion. key selects the entry in the section, and item the member or event within it.
// These cases must match what records() lists and what read and readRows accept.
base::Value ImState::recordValue(const std::string& section, const std::string& key,
                                 const std::string& item) const {
  auto find = [&key](const auto& map) {
    return map.find(key) == map.end() ? nullptr : &map.at(key);
  };
  if (section == "accounts") {
    const Account* a = find(accounts_);
    if (!a) return nullptr;
    return {{"salt", a->salt}, {"digest", a->digest}, {"name", a->displayName}};
  }
  if (section == "sessions") {
    const std::string* person = find(sessions_);
    return person ? base::Value(*person) : base::Value();
  }
  if (section == "ended") return endedSessions_.contains(key) ? base::Value(true) : base::Value();
  if (section == "sent") {
    auto it = sentIds_.find(key);
    return it == sentIds_.end() ? base::Value() : base::Value(it->second);
  }
  if (section == "tribes") {
    const Tribe* t = find(tribes_);
    if (!t) return nullptr;
    return {{"name", t->name}, {"notice", t->notice}, {"owner", t->owner}};
  }
  if (section == "members") {
    const Tribe* t = find(tribes_);
    // The default iterator is never compared, because !t is tested first.
    auto m = t ? t->members.find(item) : std::map<std::string, Member>::const_iterator();
    if (!t || m == t->members.end()) return nullptr;
    return {{"role", m->second.role}, {"nickname", m->second.nickname}};
  }
  if (section == "blacklists") {
    const auto* list = find(blacklists_);
    return list && !list->empty() ? base::Value(*list) : base::Value();
  }
  if (section == "receive") {
    const auto* values = find(receive_);
    return values ? base::Value(*values) : base::Value();
  }
  if (section == "queues") {
    const Queue* q = find(queues_);
    return q ? base::Value{{"nextSeq", q->nextSeq}} : base::Value();
  }
  // The value is the body number the entry names. Entries are kept in rising seq order, so a
  // binary search finds the one for item.
  if (section == "events") {
    const Queue* q = find(queues_);
    if (!q) return nullptr;
    int64_t seq = std::stoll(item);
    auto e = std::lower_bound(q->events.begin(), q->events.end(), seq,
                              [](const Entry& entry, int64_t s) { return entry.seq < s; });
    return e != q->events.end() && e->seq == seq ? base::Value(e->body) : base::Value();
  }
  if (section == "bodies") {
    auto b = bodies_.find(std::stoll(key));
    return b == bodies_.end() ? base::Value() : b->second.value;
  }
  if (section == "meta" && key == "nextId") return nextId_;
  if (section == "meta" && key == "nextBody") return nextBody_;
  if (section == "meta" && key == "deviceKey") {
    return deviceKey_.empty() ? base::Value() : base::Value(deviceKey_);
  }
  if (section == "meta" && key == "registrationClosed") {
    return registrationClosed_ ? base::Value(true) : base::Value();
  }
  return nullptr;
}

// Lists each tribe before its members and each queue before its events, an order save relies on.
// Records whose value is null are left out, such as empty blacklists and unset meta keys.
std::vector<ImState::Record> ImState::records() const {
  std::vector<Record> out;
  auto add = [&](const char* section, const std::string& key, const std::string& item = "") {
    base::Value value = recordValue(section, key, item);
    if (!value.is_null()) out.push_back(Record{section, key, std::move(value), item});
  };
  for (const auto& [id, _] : accounts_) add("accounts", id);
  for (const auto& [digest, _] : sessions_) add("sessions", digest);
  for (const auto& digest : endedSessions_) add("ended", digest);
  for (const auto& [id, tribe] : tribes_) {
    add("tribes", id);
    for (const auto& [person, _] : tribe.members) add("members", id, person);
  }
  for (const auto& [owner, _] : blacklists_) add("blacklists", owner);
  for (const auto& [person, _] : receive_) add("receive", person);
  for (const auto& [person, queue] : queues_) {
    add("queues", person);
    for (const auto& e : queue.events) add("events", person, std::to_string(e.seq));
  }
  for (const auto& [id, _] : bodies_) add("bodies", std::to_string(id));
  // Sent ids come from the windows, so only ids still inside a window are listed.
  for (const auto& [sender, window] : sent_) {
    for (const auto& [n, id] : window.ids) add("sent", id);
  }
  add("meta", "nextId");
  add("meta", "nextBody");
  add("meta", "registrationClosed");
  add("meta", "deviceKey");
  return out;
}

// Values are read now, not when touched, so a key changed several times reports only its last
// state, and a removed one reports null.
std::vector<ImState::Record> ImState::changes() const {
  std::vector<Record> out;
  for (const auto& [section, key, item] : changed_) {
    out.push_back(Record{section, key, recordValue(section, key, item), item});
  }
  return out;
}

// Folds records into one nested object: members under their tribe, events under their queue with
// bodies inlined, and ended and sent as plain lists. Body records and nextBody are skipped, since
// read rebuilds bodies from the inline events.
base::Value ImState::save() const {
  base::Value out = base::Value::object();
  for (const auto& [section, key, value, item] : records()) {
    if (section == "ended" || section == "sent") {
      out[section].push_back(key);
    } else if (section == "meta") {
      if (key != "nextBody") out[key] = value;
    } else if (section == "members") {
      out["tribes"][key]["members"][item] = value;
    } else if (section == "events") {
      // Each event is saved through eventValue, so a card's picture is saved with the server
      // address already filled in.
      out["queues"][key]["events"].push_back(
          eventValue(Entry{std::stoll(item), value.get<int64_t>()}));
    } else if (section != "bodies") {
      out[section][key] = value;  // before its members or events: records() lists it first
    }
  }
  // Every tribe and queue has its list, even an empty one.
  if (out.contains("tribes")) {
    for (auto& tribe : out["tribes"]) {
      if (!tribe.contains("members")) tribe["members"] = base::Value::object();
    }
  }
  if (out.contains("queues")) {
    for (auto& queue : out["queues"]) {
      if (!queue.contains("events")) queue["events"] = base::Value::array();
    }
  }
  return out;
}

// Splits stored records. Members, events, bodies and sent go as rows to readRows; ended, meta and
// the other sections are gathered into one object for read. A tribe or queue record that holds its
// nested list marks the nested layout and sets needsRewrite_.
bool ImState::loadRecords(const std::vector<Record>& records) {
  base::Value saved = base::Value::object();
  std::vector<Record> rows;
  bool earlier = false;
  for (const auto& record : records) {
    const auto& [section, key, value, item] = record;
    if (section == "members" || section == "events" || section == "bodies" || section == "sent") {
      rows.push_back(record);
    } else if (section == "ended") {
      saved[section].push_back(key);
    } else if (section == "meta") {
      saved[key] = value;
    } else {
      // A tribe with its members, or a queue with its events: the records of earlier versions.
      if ((section == "tribes" && value.contains("members")) ||
          (section == "queues" && value.contains("events"))) {
        earlier = true;
      }
      saved[section][key] = value;
    }
  }
  if (!loadParts(saved, rows)) return false;
  // (Or ids beyond the windows, which stores of earlier versions kept.)
  needsRewrite_ = earlier || needsRewrite_;
  return true;
}

namespace {

// Counters go no higher, so counting on from a saved one never overflows.
constexpr int64_t kMaxCount = int64_t{1} << 53;

// A counter from a saved state: an integer from 1 to kMaxCount.
bool readCount(const base::Value& value, int64_t* out) {
  // Unsigned JSON numbers are read apart because a value above the int64 range would not convert
  // through get<int64_t>.
  if (value.is_number_unsigned()) {
    uint64_t n = value.get<uint64_t>();
    if (n < 1 || n > static_cast<uint64_t>(kMaxCount)) return false;
    *out = static_cast<int64_t>(n);
    return true;
  }
  if (!value.is_number_integer()) return false;
  int64_t n = value.get<int64_t>();
  if (n < 1 || n > kMaxCount) return false;
  *out = n;
  return true;
}

// A small saved number that must be one of `allowed`.
bool readChoice(const base::Value& value, std::initializer_list<int> allowed, int* out) {
  if (!value.is_number_integer()) return false;
  int64_t n = value.get<int64_t>();
  for (int a : allowed) {
    if (n == a) {
      *out = a;
      return true;
    }
  }
  return false;
}

// The object (or array) under `key`, empty when missing; a value of another kind throws.
const base::Value& section(const base::Value& saved, const char* key, const base::Value& empty) {
  auto it = saved.find(key);
  if (it == saved.end()) return empty;
  if (it->type() != empty.type()) throw std::invalid_argument(key);
  return *it;
}

}  // namespace

// Fills this state from the nested shape save writes. A bad count or choice returns false, while a
// missing key or wrong type throws; loadParts turns both into a refusal. Nothing is cleared first,
// so it is called only on a fresh ImState.
bool ImState::read(const base::Value& saved) {
  const base::Value noObject = base::Value::object();
  const base::Value noArray = base::Value::array();
  for (const auto& [id, a] : section(saved, "accounts", noObject).items()) {
    accounts_[id] = Account{a.at("salt").get<std::string>(), a.at("digest").get<std::string>(),
                            a.at("name").get<std::string>()};
  }
  for (const auto& [digest, person] : section(saved, "sessions", noObject).items()) {
    sessions_[digest] = person.get<std::string>();
  }
  for (const auto& digest : section(saved, "ended", noArray)) {
    endedSessions_.insert(digest.get<std::string>());
  }
  for (const auto& [id, t] : section(saved, "tribes", noObject).items()) {
    Tribe tribe{t.at("name").get<std::string>(),
                t.at("notice").get<std::string>(),
                t.at("owner").get<std::string>(),
                {}};
    // The store keeps members as rows of their own (readRows).
    for (const auto& [p, m] : section(t, "members", noObject).items()) {
      Member member{0, m.at("nickname").get<std::string>()};
      if (!readChoice(m.at("role"), {1, 3}, &member.role)) return false;
      tribe.members[p] = std::move(member);
    }
    tribes_[id] = std::move(tribe);
  }
  for (const auto& [owner, list] : section(saved, "blacklists", noObject).items()) {
    for (const auto& person : list) blacklists_[owner].insert(person.get<std::string>());
  }
  for (const auto& [person, values] : section(saved, "receive", noObject).items()) {
    for (const auto& [tribe, value] : values.items()) {
      if (!readChoice(value, {1, 2}, &receive_[person][tribe])) return false;
    }
  }
  for (const auto& [person, q] : section(saved, "queues", noObject).items()) {
    Queue queue;
    if (!readCount(q.at("nextSeq"), &queue.nextSeq)) return false;
    int64_t previous = 0;
    // The store keeps events as rows of their own (readRows).
    for (const auto& e : section(q, "events", noArray)) {
      // Every kept event has its number, in order and below the next one.
      int64_t seq = 0;
      if (!e.is_object() || !readCount(e.at("seq"), &seq)) return false;
      if (seq <= previous || seq >= queue.nextSeq) return false;
      previous = seq;
      base::Value body = e;
      body.erase("seq");
      // Each inline event gets its own body with count 1, numbered from nextBody_. A body that
      // several queues shared when saved is therefore stored once per queue after loading.
      bodies_[nextBody_] = Body{std::move(body), 1};
      queue.events.push_back(Entry{seq, nextBody_++});
    }
    queues_[person] = std::move(queue);
  }
  for (const auto& id : section(saved, "sent", noArray)) rememberSent(id.get<std::string>());
  if (saved.contains("nextId") && !readCount(saved["nextId"], &nextId_)) return false;
  int64_t nextBody = 1;
  if (saved.contains("nextBody") && !readCount(saved["nextBody"], &nextBody)) return false;
  // nextBody_ has already passed every body made from inline events, so the saved value can only
  // raise it.
  nextBody_ = std::max(nextBody_, nextBody);
  if (saved.contains("registrationClosed")) {
    registrationClosed_ = saved["registrationClosed"].get<bool>();
  }
  if (saved.contains("deviceKey")) deviceKey_ = saved["deviceKey"].get<std::string>();
  return true;
}

// Merges rows onto what read built, in three passes. The first reads members and bodies, each body
// starting at count zero. The second reads events, each of which must name a known body and raises
// its count. The third reads sent ids.
bool ImState::readRows(const std::vector<Record>& rows) {
  // Bodies first: events name them.
  for (const auto& [section, key, value, item] : rows) {
    if (section == "members") {
      auto tribe = tribes_.find(key);
      if (tribe == tribes_.end()) return false;
      Member member{0, value.at("nickname").get<std::string>()};
      if (!readChoice(value.at("role"), {1, 3}, &member.role)) return false;
      tribe->second.members[item] = std::move(member);
    } else if (section == "bodies") {
      int64_t id = 0;
      // key is a decimal body number. std::stoll throws on non-numeric text, and loadParts catches
      // it.
      if (!readCount(std::stoll(key), &id) || !value.is_object()) return false;
      bodies_[id] = Body{value, 0};
      nextBody_ = std::max(nextBody_, id + 1);
    }
  }
  std::map<std::string, std::vector<Entry>> events;
  for (const auto& [section, key, value, item] : rows) {
    if (section != "events") continue;
    Entry entry;
    if (!readCount(std::stoll(item), &entry.seq) || !value.is_number_integer()) return false;
    entry.body = value.get<int64_t>();
    auto body = bodies_.find(entry.body);
    if (body == bodies_.end()) return false;
    ++body->second.receivers;
    events[key].push_back(entry);
  }
  // Each person's row events are sorted, then must come after any inline events of that queue with
  // strictly rising seqs; a repeated seq fails the load. E.g. nextSeq 4 with rows 4 and 7 gives
  // nextSeq 8.
  for (auto& [person, entries] : events) {
    Queue& queue = queues_[person];
    std::sort(entries.begin(), entries.end(),
              [](const Entry& a, const Entry& b) { return a.seq < b.seq; });
    int64_t previous = queue.events.empty() ? 0 : queue.events.back().seq;
    for (const auto& entry : entries) {
      if (entry.seq <= previous || entry.seq >= kMaxCount) return false;
      previous = entry.seq;
      queue.events.push_back(entry);
    }
    // The queue's record is written at acknowledgements only; later events count on from it.
    queue.nextSeq = std::max(queue.nextSeq, previous + 1);
  }
  // Drops bodies that no event names, such as leftover body rows.
  std::erase_if(bodies_, [](const auto& body) { return body.second.receivers == 0; });
  // Sent ids in each sender's order; those of earlier versions (no number) first.
  std::vector<std::pair<int64_t, std::string>> sent;
  for (const auto& [section, key, value, item] : rows) {
    if (section != "sent") continue;
    int64_t n = 0;
    // A boolean value marks an id stored without a number. It keeps n at 0, so rememberSent gives
    // it the window's next number, and stable_sort places such ids first, in their stored order.
    if (!value.is_boolean() && !readCount(value, &n)) return false;
    sent.emplace_back(n, key);
  }
  std::stable_sort(sent.begin(), sent.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  for (const auto& [n, id] : sent) {
    if (!rememberSent(id, n)) needsRewrite_ = true;
  }
  // Fewer ids kept than rows means some were duplicates or fell out of a window, so the store is
  // rewritten.
  if (sentIds_.size() < sent.size()) needsRewrite_ = true;
  return true;
}

// Keeps the last kSentWindow ids per sender, numbered in sending order. An id without a slash is
// not kept and returns false, and an n of 0 takes the window's next number. When the window
// overflows, the lowest number leaves both maps and is touched, so its removal is saved.
bool ImState::rememberSent(const std::string& id, int64_t n) {
  size_t slash = id.find('/');
  if (slash == std::string::npos) return false;
  SentWindow& window = sent_[id.substr(0, slash)];
  if (n == 0) n = window.next;
  // next only rises, so a loaded high number is never handed out again.
  window.next = std::max(window.next, n + 1);
  // A store's damaged numbers (an id twice, a number twice) leave nothing behind.
  if (auto known = sentIds_.find(id); known != sentIds_.end()) window.ids.erase(known->second);
  if (auto taken = window.ids.find(n); taken != window.ids.end()) sentIds_.erase(taken->second);
  window.ids[n] = id;
  sentIds_[id] = n;
  touch("sent", id);
  while (window.ids.size() > kSentWindow) {
    auto oldest = window.ids.begin();
    sentIds_.erase(oldest->second);
    touch("sent", oldest->second);
    window.ids.erase(oldest);
  }
  return true;
}

// Reads a saved object alone, with no rows.
bool ImState::load(const base::Value& saved) {
  return loadParts(saved, {});
}

// Reads into a new ImState with the same registration setting and swaps it in only on success, so
// a failed load leaves this state as it was. Profiles, server address and message limit are not
// saved, so they move over from this instance.
bool ImState::loadParts(const base::Value& saved, const std::vector<Record>& rows) {
  if (!saved.is_object()) return false;
  ImState loaded(openRegistration_);
  try {
    if (!loaded.read(saved) || !loaded.readRows(rows)) return false;
  } catch (const std::exception&) {  // a missing key, a value of the wrong kind, not a number
    return false;
  }
  loaded.profiles_ = std::move(profiles_);
  loaded.serverAddress_ = serverAddress_;
  loaded.maxMessageBytes_ = maxMessageBytes_;
  *this = std::move(loaded);
  return true;
}

// Adds fixture accounts, tribes and messages on top of the current state, touching what it
// changes. An account that gives a digest is taken as stored; otherwise its password is hashed. A
// tribe is skipped unless its owner has an account, and only listed members with accounts join,
// with role 3. Tribes come before messages so that tribe messages find their receivers.
void ImState::seed(const base::Value& seed) {
  if (!seed.is_object()) return;
  for (const auto& a : seed.value("accounts", base::Value::array())) {
    std::string id = text(a, "id");
    if (id.empty()) continue;
    std::string digest = text(a, "digest");
    if (digest.empty()) {
      addAccount(id, text(a, "password"), text(a, "name"));
    } else {
      accounts_[id] = Account{text(a, "salt"), digest, text(a, "name")};
      touch("accounts", id);
    }
  }
  for (const auto& t : seed.value("tribes", base::Value::array())) {
    std::string owner = text(t, "owner");
    if (!accounts_.contains(owner)) continue;
    std::string id = text(t, "id");
    // The fixture's own id is used, so a repeated id overwrites name and owner and merges members.
    Tribe& tribe = tribes_[id];
    tribe.name = text(t, "name");
    tribe.notice = text(t, "notice");
    tribe.owner = owner;
    tribe.members[owner] = Member{1, nameOf(owner)};
    for (const auto& m : t.value("members", base::Value::array())) {
      if (m.is_string() && accounts_.contains(m.get<std::string>())) {
        tribe.members[m.get<std::string>()] = Member{3, nameOf(m.get<std::string>())};
      }
    }
    touch("tribes", id);
    for (const auto& [person, _] : tribe.members) touch("members", id, person);
  }
  for (const auto& m : seed.value("messages", base::Value::array())) {
    bool toTribe = m.contains("tribe");
    std::string to = text(m, toTribe ? "tribe" : "to");
    if (to.empty() || !m.contains("body")) continue;
    postSystemMessage(text(m, "from"), to, toTribe, m["body"]);
  }
}

}  // namespace devserver
