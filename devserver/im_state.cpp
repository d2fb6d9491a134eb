#include "devserver/im_state.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <nlohmann/json.hpp>

#include "platform/base/clock.h"

namespace devserver {
namespace {

constexpr int kDigestRounds = 10000;

std::string hex(const unsigned char* bytes, size_t n) {
  static const char kHex[] = "0123456789abcdef";
  std::string out;
  for (size_t i = 0; i < n; ++i) {
    out += kHex[bytes[i] >> 4];
    out += kHex[bytes[i] & 0xF];
  }
  return out;
}

std::string text(const base::Value& object, const char* key) {
  if (!object.is_object()) return "";
  auto it = object.find(key);
  return it != object.end() && it->is_string() ? it->get<std::string>() : "";
}

bool isClientBody(const base::Value& body) {
  std::string type = text(body, "type");
  if (type == "text") return !text(body, "text").empty();
  if (type == "picture") return !text(body, "url").empty();
  return false;
}

}  // namespace

std::string randomHex(size_t bytes) {
  std::string raw(bytes, '\0');
  RAND_bytes(reinterpret_cast<unsigned char*>(raw.data()), static_cast<int>(bytes));
  return hex(reinterpret_cast<const unsigned char*>(raw.data()), bytes);
}

std::string passwordDigest(const std::string& password, const std::string& salt) {
  unsigned char out[32];
  PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()),
                    reinterpret_cast<const unsigned char*>(salt.data()),
                    static_cast<int>(salt.size()), kDigestRounds, EVP_sha256(), sizeof out, out);
  return hex(out, sizeof out);
}

std::string tokenDigest(const std::string& token) {
  unsigned char out[EVP_MAX_MD_SIZE];
  unsigned int n = 0;
  EVP_Digest(token.data(), token.size(), out, &n, EVP_sha256(), nullptr);
  return hex(out, n);
}

std::string ImState::nextId(const std::string& prefix) {
  touch("meta", "nextId");
  return prefix + std::to_string(nextId_++);
}

void ImState::addAccount(const std::string& id, const std::string& password,
                         const std::string& displayName) {
  std::string salt = randomHex(16);
  accounts_[id] = Account{salt, passwordDigest(password, salt), displayName};
  touch("accounts", id);
}

void ImState::reserveAccount(const std::string& id) {
  if (id.empty()) return;
  // An empty digest: no password's digest equals it.
  accounts_[id] = Account{"", "", id};
  touch("accounts", id);
}

void ImState::closeRegistration() {
  registrationClosed_ = true;
  touch("meta", "registrationClosed");
}

ImState::Outcome ImState::login(const std::string& id, const std::string& password,
                                const std::string& displayName) {
  if (id.empty() || password.empty()) return fail(im::kEmptyCredentials);
  auto it = accounts_.find(id);
  if (it == accounts_.end()) {
    if (!openRegistration_ || registrationClosed_) return fail(im::kNoSuchAccount);
    addAccount(id, password, displayName.empty() ? id : displayName);
    it = accounts_.find(id);
  } else if (passwordDigest(password, it->second.salt) != it->second.digest) {
    return fail(im::kWrongPassword);
  }
  if (!displayName.empty()) it->second.displayName = displayName;
  touch("accounts", id);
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
  std::string token = randomHex(24);
  sessions_[tokenDigest(token)] = id;
  touch("sessions", tokenDigest(token));
  ++generation_;  // wakes the ended session's poll
  return Outcome{0, base::Value{{"token", token}, {"person", id}}};
}

std::optional<std::string> ImState::personOf(const std::string& token, int* code) const {
  std::string digest = tokenDigest(token);
  auto it = sessions_.find(digest);
  if (it != sessions_.end()) return it->second;
  *code = endedSessions_.contains(digest) ? im::kSignedInElsewhere : im::kNoSession;
  return std::nullopt;
}

bool ImState::isEndedSession(const std::string& token) const {
  return endedSessions_.contains(tokenDigest(token));
}

void ImState::logout(const std::string& token) {
  sessions_.erase(tokenDigest(token));
  touch("sessions", tokenDigest(token));
  ++generation_;
}

void ImState::push(const std::string& person, base::Value event) {
  Queue& queue = queues_[person];
  event["seq"] = queue.nextSeq++;
  queue.events.push_back(std::move(event));
  touch("queues", person);
  ++generation_;
}

base::Value ImState::eventsAfter(const std::string& person, int64_t after) {
  Queue& queue = queues_[person];
  // A client ahead of the queue knew a relay that has lost its state since: none of these
  // events reached it yet.
  if (after >= queue.nextSeq) after = 0;
  while (!queue.events.empty() && queue.events.front()["seq"].get<int64_t>() <= after) {
    queue.events.pop_front();
    touch("queues", person);
  }
  base::Value events = base::Value::array();
  for (const auto& e : queue.events) events.push_back(e);
  return events;
}

void ImState::deliver(const base::Value& message, bool echo) {
  base::Value event{{"kind", "message"}, {"message", message}};
  std::string from = text(message, "from");
  std::string tribeId = text(message, "tribe");
  if (!tribeId.empty()) {
    auto it = tribes_.find(tribeId);
    if (it == tribes_.end()) return;
    for (const auto& [person, member] : it->second.members) {
      if (person != from || echo) push(person, event);
    }
    return;
  }
  push(text(message, "to"), event);
  if (echo) push(from, event);
}

ImState::Outcome ImState::send(const std::string& from, const base::Value& request) {
  std::string clientId = text(request, "id");
  std::string to = text(request, "to");
  std::string tribeId = text(request, "tribe");
  const base::Value& body =
      request.is_object() && request.contains("body") ? request["body"] : base::Value();
  if (clientId.empty() || to.empty() == tribeId.empty()) return fail(im::kBadRequest);
  std::string id = from + "/" + clientId;
  if (sentIds_.contains(id)) return Outcome{0, base::Value{{"id", id}}};
  if (!isClientBody(body)) return fail(im::kBodyRefused);
  if (!tribeId.empty()) {
    auto it = tribes_.find(tribeId);
    if (it == tribes_.end()) return fail(im::kNoSuchTribe);
    if (!it->second.members.contains(from)) return fail(im::kNotMember);
  } else {
    if (!accounts_.contains(to)) return fail(im::kNoSuchPerson);
    if (blacklists_[to].contains(from)) return fail(im::kBlacklisted);
  }
  base::Value message{{"id", id}, {"from", from}, {"time", base::now()}, {"body", body}};
  message["fromName"] = accounts_[from].displayName;
  if (tribeId.empty()) {
    message["to"] = to;
  } else {
    message["tribe"] = tribeId;
  }
  sentIds_.insert(id);
  touch("sent", id);
  deliver(message, false);
  return Outcome{0, base::Value{{"id", id}, {"time", message["time"]}}};
}

std::string ImState::postSystemMessage(const std::string& from, const std::string& to, bool toTribe,
                                       const base::Value& body) {
  std::string id = nextId("sys");
  base::Value message{{"id", id}, {"from", from}, {"time", base::now()}, {"body", body}};
  auto account = accounts_.find(from);
  message["fromName"] = account == accounts_.end() ? from : account->second.displayName;
  message[toTribe ? "tribe" : "to"] = to;
  sentIds_.insert(id);
  touch("sent", id);
  deliver(message, true);
  return id;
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

void ImState::tellTribe(const std::string& id, const Tribe& tribe, const std::string& event,
                        const std::string& person, const std::set<std::string>& alsoTell) {
  base::Value value{
      {"kind", "tribe"}, {"event", event}, {"tribe", tribeValue(id, tribe)}, {"person", person}};
  std::set<std::string> told = alsoTell;
  for (const auto& [member, _] : tribe.members) told.insert(member);
  for (const auto& member : told) push(member, value);
}

ImState::Outcome ImState::createTribe(const std::string& owner, const std::string& name,
                                      const std::string& notice) {
  if (name.empty()) return fail(im::kBadRequest);
  std::string id = nextId("");
  Tribe& tribe = tribes_[id];
  tribe.name = name;
  tribe.notice = notice;
  tribe.owner = owner;
  tribe.members[owner] = Member{1, accounts_[owner].displayName};
  touch("tribes", id);
  return Outcome{0, tribeValue(id, tribe)};
}

ImState::Outcome ImState::addMembers(const std::string& by, const std::string& tribeId,
                                     const base::Value& members) {
  auto it = tribes_.find(tribeId);
  if (it == tribes_.end()) return fail(im::kNoSuchTribe);
  Tribe& tribe = it->second;
  if (!tribe.members.contains(by)) return fail(im::kNotMember);
  if (!members.is_array()) return fail(im::kBadRequest);
  for (const auto& m : members) {
    std::string person = text(m, "id");
    if (!accounts_.contains(person)) return fail(im::kNoSuchPerson);
  }
  for (const auto& m : members) {
    std::string person = text(m, "id");
    if (tribe.members.contains(person)) continue;
    std::string nickname = text(m, "nickname");
    tribe.members[person] = Member{3, nickname.empty() ? accounts_[person].displayName : nickname};
    touch("tribes", tribeId);
    tellTribe(tribeId, tribe, "joined", person);
  }
  return Outcome{0, tribeValue(tribeId, tribe)};
}

ImState::Outcome ImState::expel(const std::string& by, const std::string& tribeId,
                                const std::string& person) {
  auto it = tribes_.find(tribeId);
  if (it == tribes_.end()) return fail(im::kNoSuchTribe);
  Tribe& tribe = it->second;
  if (tribe.owner != by) return fail(im::kNotOwner);
  if (person == by || !tribe.members.erase(person)) return fail(im::kNotMember);
  touch("tribes", tribeId);
  tellTribe(tribeId, tribe, "expelled", person, {person});
  return Outcome{0, nullptr};
}

ImState::Outcome ImState::exitTribe(const std::string& by, const std::string& tribeId) {
  auto it = tribes_.find(tribeId);
  if (it == tribes_.end()) return fail(im::kNoSuchTribe);
  Tribe& tribe = it->second;
  // The owner dissolves instead of leaving a tribe without one.
  if (tribe.owner == by) return fail(im::kNotOwner);
  if (!tribe.members.erase(by)) return fail(im::kNotMember);
  touch("tribes", tribeId);
  tellTribe(tribeId, tribe, "left", by, {by});
  return Outcome{0, nullptr};
}

ImState::Outcome ImState::dissolve(const std::string& by, const std::string& tribeId) {
  auto it = tribes_.find(tribeId);
  if (it == tribes_.end()) return fail(im::kNoSuchTribe);
  if (it->second.owner != by) return fail(im::kNotOwner);
  tellTribe(tribeId, it->second, "dissolved", by);
  tribes_.erase(it);
  touch("tribes", tribeId);
  return Outcome{0, nullptr};
}

ImState::Outcome ImState::rename(const std::string& by, const std::string& tribeId,
                                 const std::string& name,
                                 const std::optional<std::string>& notice) {
  auto it = tribes_.find(tribeId);
  if (it == tribes_.end()) return fail(im::kNoSuchTribe);
  Tribe& tribe = it->second;
  if (!tribe.members.contains(by)) return fail(im::kNotMember);
  if (name.empty()) return fail(im::kBadRequest);
  tribe.name = name;
  if (notice) tribe.notice = *notice;
  touch("tribes", tribeId);
  tellTribe(tribeId, tribe, "renamed", by);
  return Outcome{0, tribeValue(tribeId, tribe)};
}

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

ImState::Outcome ImState::setBlacklisted(const std::string& owner, const std::string& person,
                                         bool on) {
  if (person.empty() || person == owner) return fail(im::kBadRequest);
  if (on) {
    blacklists_[owner].insert(person);
  } else {
    blacklists_[owner].erase(person);
  }
  touch("blacklists", owner);
  return Outcome{0, nullptr};
}

ImState::Outcome ImState::profile(const std::string& person) const {
  auto it = accounts_.find(person);
  if (it == accounts_.end()) return fail(im::kNoSuchPerson);
  return Outcome{0, base::Value{{"id", person}, {"name", it->second.displayName}}};
}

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
  int value = 1;
  auto p = receive_.find(person);
  if (p != receive_.end()) {
    auto t = p->second.find(tribeId);
    if (t != p->second.end()) value = t->second;
  }
  return Outcome{0, base::Value{{"value", value}}};
}

base::Value ImState::recordValue(const std::string& section, const std::string& key) const {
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
  if (section == "sent") return sentIds_.contains(key) ? base::Value(true) : base::Value();
  if (section == "tribes") {
    const Tribe* t = find(tribes_);
    if (!t) return nullptr;
    base::Value members = base::Value::object();
    for (const auto& [p, m] : t->members) members[p] = {{"role", m.role}, {"nickname", m.nickname}};
    return {{"name", t->name}, {"notice", t->notice}, {"owner", t->owner}, {"members", members}};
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
    if (!q) return nullptr;
    return {{"nextSeq", q->nextSeq}, {"events", q->events}};
  }
  if (section == "meta" && key == "nextId") return nextId_;
  if (section == "meta" && key == "registrationClosed") {
    return registrationClosed_ ? base::Value(true) : base::Value();
  }
  return nullptr;
}

std::vector<ImState::Record> ImState::records() const {
  std::vector<Record> out;
  auto add = [&](const char* section, const std::string& key) {
    base::Value value = recordValue(section, key);
    if (!value.is_null()) out.push_back(Record{section, key, std::move(value)});
  };
  for (const auto& [id, _] : accounts_) add("accounts", id);
  for (const auto& [digest, _] : sessions_) add("sessions", digest);
  for (const auto& digest : endedSessions_) add("ended", digest);
  for (const auto& [id, _] : tribes_) add("tribes", id);
  for (const auto& [owner, _] : blacklists_) add("blacklists", owner);
  for (const auto& [person, _] : receive_) add("receive", person);
  for (const auto& [person, _] : queues_) add("queues", person);
  for (const auto& id : sentIds_) add("sent", id);
  add("meta", "nextId");
  add("meta", "registrationClosed");
  return out;
}

std::vector<ImState::Record> ImState::changes() const {
  std::vector<Record> out;
  for (const auto& [section, key] : changed_) {
    out.push_back(Record{section, key, recordValue(section, key)});
  }
  return out;
}

base::Value ImState::save() const {
  base::Value out = base::Value::object();
  for (const auto& [section, key, value] : records()) {
    if (section == "ended" || section == "sent") {
      out[section].push_back(key);
    } else if (section == "meta") {
      out[key] = value;
    } else {
      out[section][key] = value;
    }
  }
  return out;
}

bool ImState::loadRecords(const std::vector<Record>& records) {
  base::Value saved = base::Value::object();
  for (const auto& [section, key, value] : records) {
    if (section == "ended" || section == "sent") {
      saved[section].push_back(key);
    } else if (section == "meta") {
      saved[key] = value;
    } else {
      saved[section][key] = value;
    }
  }
  return load(saved);
}

namespace {

// Counters go no higher, so counting on from a saved one never overflows.
constexpr int64_t kMaxCount = int64_t{1} << 53;

// A counter from a saved state: an integer from 1 to kMaxCount.
bool readCount(const base::Value& value, int64_t* out) {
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
    for (const auto& [p, m] : t.at("members").items()) {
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
    for (const auto& e : q.at("events")) {
      // Every kept event has its number, in order and below the next one.
      int64_t seq = 0;
      if (!e.is_object() || !readCount(e.at("seq"), &seq)) return false;
      if (seq <= previous || seq >= queue.nextSeq) return false;
      previous = seq;
      queue.events.push_back(e);
    }
    queues_[person] = std::move(queue);
  }
  for (const auto& id : section(saved, "sent", noArray)) sentIds_.insert(id.get<std::string>());
  if (saved.contains("nextId") && !readCount(saved["nextId"], &nextId_)) return false;
  if (saved.contains("registrationClosed")) {
    registrationClosed_ = saved["registrationClosed"].get<bool>();
  }
  return true;
}

bool ImState::load(const base::Value& saved) {
  if (!saved.is_object()) return false;
  ImState loaded(openRegistration_);
  try {
    if (!loaded.read(saved)) return false;
  } catch (const std::exception&) {  // a missing key or a value of the wrong kind
    return false;
  }
  loaded.generation_ = generation_ + 1;
  *this = std::move(loaded);
  return true;
}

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
    Tribe& tribe = tribes_[id];
    tribe.name = text(t, "name");
    tribe.notice = text(t, "notice");
    tribe.owner = owner;
    tribe.members[owner] = Member{1, accounts_[owner].displayName};
    for (const auto& m : t.value("members", base::Value::array())) {
      if (m.is_string() && accounts_.contains(m.get<std::string>())) {
        tribe.members[m.get<std::string>()] =
            Member{3, accounts_[m.get<std::string>()].displayName};
      }
    }
    touch("tribes", id);
  }
  for (const auto& m : seed.value("messages", base::Value::array())) {
    bool toTribe = m.contains("tribe");
    std::string to = text(m, toTribe ? "tribe" : "to");
    if (to.empty() || !m.contains("body")) continue;
    postSystemMessage(text(m, "from"), to, toTribe, m["body"]);
  }
}

}  // namespace devserver
