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
  return prefix + std::to_string(nextId_++);
}

void ImState::addAccount(const std::string& id, const std::string& password,
                         const std::string& displayName) {
  std::string salt = randomHex(16);
  accounts_[id] = Account{salt, passwordDigest(password, salt), displayName};
}

ImState::Outcome ImState::login(const std::string& id, const std::string& password,
                                const std::string& displayName) {
  if (id.empty() || password.empty()) return fail(im::kEmptyCredentials);
  auto it = accounts_.find(id);
  if (it == accounts_.end()) {
    if (!openRegistration_) return fail(im::kNoSuchAccount);
    addAccount(id, password, displayName.empty() ? id : displayName);
    it = accounts_.find(id);
  } else if (passwordDigest(password, it->second.salt) != it->second.digest) {
    return fail(im::kWrongPassword);
  }
  if (!displayName.empty()) it->second.displayName = displayName;
  for (auto s = sessions_.begin(); s != sessions_.end();) {
    if (s->second == id) {
      endedSessions_.insert(s->first);
      s = sessions_.erase(s);
    } else {
      ++s;
    }
  }
  std::string token = randomHex(24);
  sessions_[tokenDigest(token)] = id;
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
  ++generation_;
}

void ImState::push(const std::string& person, base::Value event) {
  Queue& queue = queues_[person];
  event["seq"] = queue.nextSeq++;
  queue.events.push_back(std::move(event));
  ++generation_;
}

base::Value ImState::eventsAfter(const std::string& person, int64_t after) {
  Queue& queue = queues_[person];
  // A client ahead of the queue knew a relay that has lost its state since: none of these
  // events reached it yet.
  if (after >= queue.nextSeq) after = 0;
  while (!queue.events.empty() && queue.events.front()["seq"].get<int64_t>() <= after) {
    queue.events.pop_front();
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
  tellTribe(tribeId, tribe, "left", by, {by});
  return Outcome{0, nullptr};
}

ImState::Outcome ImState::dissolve(const std::string& by, const std::string& tribeId) {
  auto it = tribes_.find(tribeId);
  if (it == tribes_.end()) return fail(im::kNoSuchTribe);
  if (it->second.owner != by) return fail(im::kNotOwner);
  tellTribe(tribeId, it->second, "dissolved", by);
  tribes_.erase(it);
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

base::Value ImState::save() const {
  base::Value out = base::Value::object();
  for (const auto& [id, a] : accounts_) {
    out["accounts"][id] = {{"salt", a.salt}, {"digest", a.digest}, {"name", a.displayName}};
  }
  out["sessions"] = sessions_;
  out["ended"] = endedSessions_;
  for (const auto& [id, t] : tribes_) {
    base::Value members = base::Value::object();
    for (const auto& [p, m] : t.members) members[p] = {{"role", m.role}, {"nickname", m.nickname}};
    out["tribes"][id] = {
        {"name", t.name}, {"notice", t.notice}, {"owner", t.owner}, {"members", members}};
  }
  out["blacklists"] = blacklists_;
  out["receive"] = receive_;
  for (const auto& [p, q] : queues_) {
    out["queues"][p] = {{"nextSeq", q.nextSeq}, {"events", q.events}};
  }
  out["sent"] = sentIds_;
  out["nextId"] = nextId_;
  return out;
}

bool ImState::load(const base::Value& saved) {
  if (!saved.is_object()) return false;
  ImState loaded(openRegistration_);
  try {
    const base::Value accounts = saved.value("accounts", base::Value::object());
    const base::Value tribes = saved.value("tribes", base::Value::object());
    const base::Value queues = saved.value("queues", base::Value::object());
    for (const auto& [id, a] : accounts.items()) {
      loaded.accounts_[id] = Account{a.at("salt"), a.at("digest"), a.at("name")};
    }
    loaded.sessions_ = saved.value("sessions", std::map<std::string, std::string>{});
    loaded.endedSessions_ = saved.value("ended", std::set<std::string>{});
    for (const auto& [id, t] : tribes.items()) {
      Tribe tribe{t.at("name"), t.at("notice"), t.at("owner"), {}};
      for (const auto& [p, m] : t.at("members").items()) {
        tribe.members[p] = Member{m.at("role").get<int>(), m.at("nickname")};
      }
      loaded.tribes_[id] = std::move(tribe);
    }
    loaded.blacklists_ = saved.value("blacklists", std::map<std::string, std::set<std::string>>{});
    loaded.receive_ = saved.value("receive", std::map<std::string, std::map<std::string, int>>{});
    for (const auto& [p, q] : queues.items()) {
      Queue queue;
      queue.nextSeq = q.at("nextSeq").get<int64_t>();
      for (const auto& e : q.at("events")) {
        if (!e.at("seq").is_number_integer()) return false;  // every kept event has its number
        queue.events.push_back(e);
      }
      loaded.queues_[p] = std::move(queue);
    }
    loaded.sentIds_ = saved.value("sent", std::set<std::string>{});
    loaded.nextId_ = saved.value("nextId", int64_t{1});
  } catch (const nlohmann::json::exception&) {
    return false;
  }
  loaded.generation_ = generation_ + 1;
  *this = std::move(loaded);
  return true;
}

void ImState::seed(const base::Value& seed) {
  if (!seed.is_object()) return;
  for (const auto& a : seed.value("accounts", base::Value::array())) {
    addAccount(text(a, "id"), text(a, "password"), text(a, "name"));
  }
  for (const auto& t : seed.value("tribes", base::Value::array())) {
    std::string owner = text(t, "owner");
    if (!accounts_.contains(owner)) continue;
    Tribe& tribe = tribes_[text(t, "id")];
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
  }
  for (const auto& m : seed.value("messages", base::Value::array())) {
    bool toTribe = m.contains("tribe");
    std::string to = text(m, toTribe ? "tribe" : "to");
    if (to.empty() || !m.contains("body")) continue;
    postSystemMessage(text(m, "from"), to, toTribe, m["body"]);
  }
}

}  // namespace devserver
