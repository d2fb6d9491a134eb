#include "devserver/messaging_relay.h"

#include <chrono>
#include <cmath>
#include <map>

#include <nlohmann/json.hpp>

#include "devserver/form_text.h"
#include "platform/base/file_io.h"
#include "platform/base/log_sink.h"

namespace devserver {
namespace {

constexpr const char* kJson = "application/json; charset=utf-8";

HttpServer::Response answerOf(const ImState::Outcome& outcome) {
  HttpServer::Response res;
  res.status = outcome.code == im::kSignedInElsewhere || outcome.code == im::kNoSession ? 401
               : outcome.code == im::kBadRequest                                        ? 400
               : outcome.code == im::kNotSaved                                          ? 503
               : outcome.code == im::kTooLarge                                          ? 413
               : outcome.code == im::kTooManyAttempts                                   ? 429
                                                                                        : 200;
  res.body = base::dumpJson(base::Value{{"code", outcome.code}, {"data", outcome.data}});
  res.contentType = kJson;
  return res;
}

void answer(const std::shared_ptr<HttpServer::Reply>& reply, const ImState::Outcome& outcome) {
  reply->send(answerOf(outcome));
}

// The query of a GET as an object of texts.
base::Value queryValue(const HttpServer::Request& req) {
  base::Value query = base::Value::object();
  for (const auto& [name, value] : parseFormText(req.query)) query[name] = value;
  return query;
}

// The JSON body of a POST.
base::Value bodyValue(const HttpServer::Request& req) {
  auto parsed = base::parseJson(req.body);
  return parsed && parsed->is_object() ? *parsed : base::Value();
}

// A JSON text may spell a character in up to six bytes ("\u0041"), so a send whose declared
// length is over six times the limit (and room for its other fields) cannot hold a body within it.
constexpr size_t kEscapedBytesPerByte = 6;
constexpr size_t kSendFieldsBytes = 4096;
// What other calls carry: ids, names, a member list.
constexpr size_t kMostCallBytes = 1 << 20;

std::string messagingRelayText(const base::Value& object, const char* key) {
  if (!object.is_object()) return "";
  auto it = object.find(key);
  return it != object.end() && it->is_string() ? it->get<std::string>() : "";
}

}  // namespace

MessagingRelay::MessagingRelay(Options options)
    : options_(std::move(options)),
      state_(options_.openRegistration),
      signIns_(options_.signInLimits) {
  state_.setMaxMessageBytes(options_.maxMessageBytes);
}

base::Value MessagingRelay::readSeed(const std::string& path) const {
  if (path.empty()) return nullptr;
  auto seed = base::readFile(path);
  auto value = seed ? base::parseJson(*seed) : std::nullopt;
  if (!value) base::logWarning("messaging relay: cannot read the seed " + path);
  return value ? *value : base::Value();
}

MessagingRelay::~MessagingRelay() {
  stop();
}

bool MessagingRelay::open() {
  {
    std::lock_guard lock(mu_);
    installed_ = true;
    base::Value seed = readSeed(options_.seedFile);
    profiles_ = options_.profilesFile == options_.seedFile ? seed : readSeed(options_.profilesFile);
    state_.setProfiles(profiles_, "");
    if (options_.stateFile.empty()) {
      state_.seed(seed);
      state_.clearChanges();
    } else {
      store_ = RelayStore::open(options_.stateFile, {seed, options_.startAfresh}, &state_);
      if (!store_) return false;
    }
  }
  holdTimer_ = std::thread([this] { holdTimer(); });
  return true;
}

const std::map<std::string, MessagingRelay::Route>& MessagingRelay::routes() {
  using R = MessagingRelay;
  static const std::map<std::string, R::Route> table = {
      {"/im/logout", {"POST", &R::logout}},
      {"/im/send", {"POST", &R::send}},
      {"/im/tribe/create", {"POST", &R::tribeCreate}},
      {"/im/tribe/add", {"POST", &R::tribeAdd}},
      {"/im/tribe/expel", {"POST", &R::tribeExpel}},
      {"/im/tribe/exit", {"POST", &R::tribeExit}},
      {"/im/tribe/dissolve", {"POST", &R::tribeDissolve}},
      {"/im/tribe/rename", {"POST", &R::tribeRename}},
      {"/im/tribe/mine", {"GET", &R::tribesMine}},
      {"/im/tribe/one", {"GET", &R::tribeOne}},
      {"/im/tribe/members", {"GET", &R::tribeOne}},
      {"/im/tribe/receive", {"GET", &R::receiveGet}},
      {"/im/blacklist", {"GET", &R::blacklist}},
      {"/im/blacklist/add", {"POST", &R::blacklistAdd}},
      {"/im/blacklist/remove", {"POST", &R::blacklistRemove}},
      {"/im/profile", {"GET", &R::profile}},
  };
  return table;
}

bool MessagingRelay::handles(const HttpServer::Request& req) const {
  bool get = req.method == "GET" || req.method == "HEAD";
  if (req.path == "/im/login") return req.method == "POST";
  if (req.path == "/im/poll") return get;
  // Both ways: GET reads a tribe's receive value, POST sets it.
  if (req.path == "/im/tribe/receive") return get || req.method == "POST";
  auto it = routes().find(req.path);
  return it != routes().end() && (get ? "GET" : req.method) == std::string(it->second.method);
}

void MessagingRelay::handle(const HttpServer::Request& req,
                            const std::shared_ptr<HttpServer::Reply>& reply) {
  if (req.path == "/im/login") return login(req, reply);
  if (req.path == "/im/poll") return poll(req, reply);
  if (req.path == "/im/tribe/receive" && req.method == "POST") {
    return call(req, Route{"POST", &MessagingRelay::receiveSet}, reply);
  }
  call(req, routes().at(req.path), reply);
}

HttpServer::BodyLimit MessagingRelay::bodyLimit(const std::string& path) const {
  size_t bytes = path == "/im/send"
                     ? options_.maxMessageBytes * kEscapedBytesPerByte + kSendFieldsBytes
                     : kMostCallBytes;
  size_t limit = path == "/im/send" ? options_.maxMessageBytes : kMostCallBytes;
  return {bytes, answerOf(ImState::Outcome{im::kTooLarge, base::Value{{"limit", limit}}})};
}

void MessagingRelay::login(const HttpServer::Request& req,
                           const std::shared_ptr<HttpServer::Reply>& reply) {
  base::Value request = bodyValue(req);
  std::string id = messagingRelayText(request, "id");
  std::string password = messagingRelayText(request, "password");
  std::string name = messagingRelayText(request, "name");
  std::unique_lock lock(mu_);
  SignInThrottle::Key key{
      id, cookieDevice(state_.deviceKey(), id, messagingRelayText(request, "device"))};
  // Refused without a look at the password, and at once.
  if (double wait = signIns_.admit(key); wait > 0) {
    return answer(reply, ImState::Outcome{
                             im::kTooManyAttempts,
                             base::Value{{"retryAfter", static_cast<int64_t>(std::ceil(wait))}}});
  }
  if (auto refused = state_.refuseLogin(id, password, name)) {
    signIns_.settle(key, SignInThrottle::Result::kNeither);
    return answer(reply, *refused);
  }
  // The digest is the slow part: everyone else's calls go on meanwhile. Made again only when
  // another sign-in made the account in between, which happens once.
  ImState::PasswordCheck check{state_.loginSalt(id), ""};
  std::optional<ImState::Outcome> outcome;
  while (!outcome) {
    lock.unlock();
    if (options_.beforePasswordDigest) options_.beforePasswordDigest();
    check.digest = passwordDigest(password, check.salt);
    lock.lock();
    outcome = state_.loginWith(id, check, name);
    if (!outcome) check.salt = state_.loginSalt(id);
  }
  signIns_.settle(key, outcome->code == im::kWrongPassword ? SignInThrottle::Result::kWrong
                       : outcome->code == 0                ? SignInThrottle::Result::kRight
                                                           : SignInThrottle::Result::kNeither);
  if (outcome->code == 0) {
    // A device keeps the name it had; one without a cookie gets a name of its own.
    outcome->data["device"] =
        deviceCookie(state_.deviceKey(), id, key.device.empty() ? randomHex(16) : key.device);
  }
  if (!storeChanges()) outcome = ImState::Outcome{im::kNotSaved, nullptr};
  answer(reply, *outcome);
  answerHeldPolls();
}

void MessagingRelay::call(const HttpServer::Request& req, const Route& route,
                          const std::shared_ptr<HttpServer::Reply>& reply) {
  base::Value request = route.method == std::string("GET") ? queryValue(req) : bodyValue(req);
  HttpServer::Response res;
  {
    std::lock_guard lock(mu_);
    int code = 0;
    currentToken_ = req.header("x-im-token");
    auto person = state_.personOf(currentToken_, &code);
    if (!person) return answer(reply, ImState::Outcome{code, nullptr});
    auto outcome = (this->*route.handler)(*person, request);
    if (!storeChanges()) outcome = ImState::Outcome{im::kNotSaved, nullptr};
    res = answerOf(outcome);
    answerHeldPolls();
  }
  answerHolds_.waitIfHeld(req.path, request);
  reply->send(std::move(res));
}

void MessagingRelay::poll(const HttpServer::Request& req,
                          const std::shared_ptr<HttpServer::Reply>& reply) {
  HeldPoll poll;
  poll.token = req.header("x-im-token");
  poll.reply = reply;
  try {
    auto query = parseFormText(req.query);
    poll.after = query.contains("after") ? std::stoll(query["after"]) : 0;
  } catch (const std::exception&) {
    return answer(reply, ImState::Outcome{im::kBadRequest, nullptr});
  }
  poll.deadline = std::chrono::steady_clock::now() +
                  std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                      std::chrono::duration<double>(options_.pollHoldSeconds));
  std::lock_guard lock(mu_);
  if (answerPoll(poll, stopping_ || options_.pollHoldSeconds <= 0)) return;
  // In the order of their deadlines, as the hold time is the same for all.
  heldPolls_.push_back(std::move(poll));
  heldChanged_.notify_all();
}

bool MessagingRelay::answerPoll(HeldPoll& poll, bool expired) {
  int code = 0;
  auto person = state_.personOf(poll.token, &code);
  if (!person) {
    answer(poll.reply, ImState::Outcome{code, nullptr});
    return true;
  }
  poll.generation = state_.generation();
  base::Value events = state_.eventsAfter(*person, poll.after);
  storeChanges();  // what was acknowledged; kept for later when it cannot be stored now
  if (events.empty() && !expired) return false;
  recordHanded(*person, events);
  answer(poll.reply, ImState::Outcome{0, base::Value{{"events", events}}});
  return true;
}

void MessagingRelay::answerHeldPolls() {
  bool answered = false;
  for (auto it = heldPolls_.begin(); it != heldPolls_.end();) {
    if (it->generation != state_.generation() && answerPoll(*it, stopping_)) {
      it = heldPolls_.erase(it);
      answered = true;
    } else {
      ++it;
    }
  }
  if (answered) heldChanged_.notify_all();
}

void MessagingRelay::holdTimer() {
  std::unique_lock lock(mu_);
  while (!stopping_) {
    auto now = std::chrono::steady_clock::now();
    while (!heldPolls_.empty() && heldPolls_.front().deadline <= now) {
      answerPoll(heldPolls_.front(), true);
      heldPolls_.pop_front();
      heldChanged_.notify_all();
    }
    if (heldPolls_.empty()) {
      heldChanged_.wait(lock);
    } else {
      auto deadline = heldPolls_.front().deadline;  // the poll may be answered meanwhile
      heldChanged_.wait_until(lock, deadline);
    }
  }
}

bool MessagingRelay::waitForHeldPolls(int count, double timeoutSeconds) {
  std::unique_lock lock(mu_);
  return heldChanged_.wait_for(lock, std::chrono::duration<double>(timeoutSeconds),
                               [&] { return heldPolls_.size() >= static_cast<size_t>(count); });
}

void MessagingRelay::stop() {
  {
    std::lock_guard lock(mu_);
    if (stopping_ || !installed_) return;
    stopping_ = true;
    for (auto& poll : heldPolls_) answerPoll(poll, true);
    heldPolls_.clear();
  }
  heldChanged_.notify_all();
  if (holdTimer_.joinable()) holdTimer_.join();
  answerHolds_.releaseAll(true);
}

void MessagingRelay::setServerAddress(const std::string& address) {
  std::lock_guard lock(mu_);
  state_.setProfiles(profiles_, address);
}

void MessagingRelay::recordHanded(const std::string& person, const base::Value& events) {
  if (!options_.recordHandedEvents) return;
  for (const auto& event : events) {
    size_t bytes = base::dumpJson(event).size();
    handed_.push_back(Handed{person, event, bytes});
    handedBytes_ += bytes;
  }
  while (!handed_.empty() &&
         (handed_.size() > kRecordedEvents || handedBytes_ > options_.recordedEventBytes)) {
    handedBytes_ -= handed_.front().bytes;
    handed_.pop_front();
  }
}

std::vector<base::Value> MessagingRelay::handedEvents(const std::string& person) {
  std::lock_guard lock(mu_);
  std::vector<base::Value> events;
  for (const auto& handed : handed_) {
    if (handed.person == person) events.push_back(handed.event);
  }
  return events;
}

bool MessagingRelay::failNextStoreWrites(int count) {
  std::lock_guard lock(mu_);
  if (!store_) return false;
  store_->failWrites(count);
  return true;
}

bool MessagingRelay::storeChanges() {
  if (store_ && !store_->write(state_.changes())) {
    // Undone, so that nobody hears of a change the caller is told failed.
    if (store_->reload(&state_)) {
      base::logWarning("messaging relay: cannot store a change; it was undone");
    } else {
      base::logWarning("messaging relay: cannot store a change, nor read the store back");
    }
    return false;
  }
  state_.clearChanges();
  return true;
}

void MessagingRelay::closeStore() {
  std::lock_guard lock(mu_);
  store_.reset();
}

void MessagingRelay::addAccount(const std::string& id, const std::string& password,
                                const std::string& displayName) {
  std::lock_guard lock(mu_);
  state_.addAccount(id, password, displayName);
  storeChanges();
}

std::string MessagingRelay::postSystemMessage(const std::string& from, const std::string& to,
                                              bool toTribe, const base::Value& body) {
  std::string id;
  {
    std::lock_guard lock(mu_);
    id = state_.postSystemMessage(from, to, toTribe, body);
    storeChanges();
    answerHeldPolls();
  }
  return id;
}

base::Value MessagingRelay::profileOf(const std::string& person) {
  std::lock_guard lock(mu_);
  ImState::Outcome outcome = state_.profile(person);
  return outcome.code == 0 ? outcome.data : base::Value();
}

ImState::Outcome MessagingRelay::logout(const std::string&, const base::Value&) {
  state_.logout(currentToken_);
  return ImState::Outcome{0, nullptr};
}

ImState::Outcome MessagingRelay::send(const std::string& person, const base::Value& request) {
  return state_.send(person, request);
}

ImState::Outcome MessagingRelay::tribeCreate(const std::string& person, const base::Value& r) {
  return state_.createTribe(person, messagingRelayText(r, "name"), messagingRelayText(r, "notice"));
}

ImState::Outcome MessagingRelay::tribeAdd(const std::string& person, const base::Value& r) {
  return state_.addMembers(person, messagingRelayText(r, "tribe"),
                           r.is_object() ? r.value("members", base::Value()) : base::Value());
}

ImState::Outcome MessagingRelay::tribeExpel(const std::string& person, const base::Value& r) {
  return state_.expel(person, messagingRelayText(r, "tribe"), messagingRelayText(r, "person"));
}

ImState::Outcome MessagingRelay::tribeExit(const std::string& person, const base::Value& r) {
  return state_.exitTribe(person, messagingRelayText(r, "tribe"));
}

ImState::Outcome MessagingRelay::tribeDissolve(const std::string& person, const base::Value& r) {
  return state_.dissolve(person, messagingRelayText(r, "tribe"));
}

ImState::Outcome MessagingRelay::tribeRename(const std::string& person, const base::Value& r) {
  std::optional<std::string> notice;
  if (r.is_object() && r.contains("notice") && r["notice"].is_string()) notice = r["notice"];
  return state_.rename(person, messagingRelayText(r, "tribe"), messagingRelayText(r, "name"),
                       notice);
}

ImState::Outcome MessagingRelay::tribesMine(const std::string& person, const base::Value&) {
  return state_.tribesOf(person);
}

ImState::Outcome MessagingRelay::tribeOne(const std::string& person, const base::Value& r) {
  return state_.tribe(person, messagingRelayText(r, "tribe"));
}

ImState::Outcome MessagingRelay::blacklist(const std::string& person, const base::Value&) {
  return state_.blacklist(person);
}

ImState::Outcome MessagingRelay::blacklistAdd(const std::string& person, const base::Value& r) {
  return state_.setBlacklisted(person, messagingRelayText(r, "person"), true);
}

ImState::Outcome MessagingRelay::blacklistRemove(const std::string& person, const base::Value& r) {
  return state_.setBlacklisted(person, messagingRelayText(r, "person"), false);
}

ImState::Outcome MessagingRelay::profile(const std::string&, const base::Value& r) {
  return state_.profile(messagingRelayText(r, "id"));
}

ImState::Outcome MessagingRelay::receiveGet(const std::string& person, const base::Value& r) {
  return state_.receive(person, messagingRelayText(r, "tribe"));
}

ImState::Outcome MessagingRelay::receiveSet(const std::string& person, const base::Value& r) {
  int value = r.is_object() && r.contains("value") && r["value"].is_number_integer()
                  ? r["value"].get<int>()
                  : 0;
  return state_.setReceive(person, messagingRelayText(r, "tribe"), value);
}

}  // namespace devserver
