#include "devserver/messaging_relay.h"

#include <httplib.h>

#include <chrono>
#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/base/file_io.h"
#include "platform/base/log_sink.h"

namespace devserver {
namespace {

constexpr const char* kJson = "application/json; charset=utf-8";

void answer(httplib::Response& res, const ImState::Outcome& outcome) {
  res.status = outcome.code == im::kSignedInElsewhere || outcome.code == im::kNoSession ? 401
               : outcome.code == im::kBadRequest                                        ? 400
               : outcome.code == im::kNotSaved                                          ? 503
               : outcome.code == im::kTooLarge                                          ? 413
               : outcome.code == im::kTooManyAttempts                                   ? 429
                                                                                        : 200;
  res.set_content(base::dumpJson(base::Value{{"code", outcome.code}, {"data", outcome.data}}),
                  kJson);
}

// The query of a GET as an object of texts.
base::Value queryValue(const httplib::Request& req) {
  base::Value query = base::Value::object();
  for (const auto& [name, value] : req.params) query[name] = value;
  return query;
}

// The JSON body of a POST. Read through `reader`: the DevServer's catch-all POST route reads
// bodies this way, and httplib tries such routes before plain ones.
base::Value bodyValue(const httplib::ContentReader& reader) {
  std::string body;
  reader([&](const char* data, size_t n) {
    body.append(data, n);
    return true;
  });
  auto parsed = base::parseJson(body);
  return parsed && parsed->is_object() ? *parsed : base::Value();
}

std::string messagingRelayText(const base::Value& object, const char* key) {
  if (!object.is_object()) return "";
  auto it = object.find(key);
  return it != object.end() && it->is_string() ? it->get<std::string>() : "";
}

}  // namespace

MessagingRelay::MessagingRelay(Options options)
    : options_(std::move(options)), state_(options_.openRegistration) {
  state_.setMaxMessageBytes(options_.maxMessageBytes);
}

base::Value MessagingRelay::readSeed(const std::string& path) const {
  if (path.empty()) return nullptr;
  auto seed = base::readFile(path);
  auto value = seed ? base::parseJson(*seed) : std::nullopt;
  if (!value) base::logWarning("messaging relay: cannot read the seed " + path);
  return value ? *value : base::Value();
}

bool MessagingRelay::install(httplib::Server& server) {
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

  server.Post("/im/login", [this](const httplib::Request&, httplib::Response& res,
                                  const httplib::ContentReader& reader) {
    base::Value request = bodyValue(reader);
    std::string id = messagingRelayText(request, "id");
    std::lock_guard lock(mu_);
    // Refused without a look at the password, and at once: a held answer would hold a thread.
    if (double wait = signIns_.lockedFor(id); wait > 0) {
      return answer(res, ImState::Outcome{
                             im::kTooManyAttempts,
                             base::Value{{"retryAfter", static_cast<int64_t>(std::ceil(wait))}}});
    }
    auto outcome = state_.login(id, messagingRelayText(request, "password"),
                                messagingRelayText(request, "name"));
    if (outcome.code == im::kWrongPassword) signIns_.failed(id);
    if (outcome.code == 0) signIns_.succeeded(id);
    if (!storeChanges()) outcome = ImState::Outcome{im::kNotSaved, nullptr};
    answer(res, outcome);
    changed_.notify_all();
  });
  server.Get("/im/poll",
             [this](const httplib::Request& req, httplib::Response& res) { poll(req, res); });
  route(server, "POST", "/im/logout", &MessagingRelay::logout);
  route(server, "POST", "/im/send", &MessagingRelay::send);
  route(server, "POST", "/im/tribe/create", &MessagingRelay::tribeCreate);
  route(server, "POST", "/im/tribe/add", &MessagingRelay::tribeAdd);
  route(server, "POST", "/im/tribe/expel", &MessagingRelay::tribeExpel);
  route(server, "POST", "/im/tribe/exit", &MessagingRelay::tribeExit);
  route(server, "POST", "/im/tribe/dissolve", &MessagingRelay::tribeDissolve);
  route(server, "POST", "/im/tribe/rename", &MessagingRelay::tribeRename);
  route(server, "GET", "/im/tribe/mine", &MessagingRelay::tribesMine);
  route(server, "GET", "/im/tribe/one", &MessagingRelay::tribeOne);
  route(server, "GET", "/im/tribe/members", &MessagingRelay::tribeOne);
  route(server, "GET", "/im/tribe/receive", &MessagingRelay::receiveGet);
  route(server, "POST", "/im/tribe/receive", &MessagingRelay::receiveSet);
  route(server, "GET", "/im/blacklist", &MessagingRelay::blacklist);
  route(server, "POST", "/im/blacklist/add", &MessagingRelay::blacklistAdd);
  route(server, "POST", "/im/blacklist/remove", &MessagingRelay::blacklistRemove);
  route(server, "GET", "/im/profile", &MessagingRelay::profile);
  return true;
}

void MessagingRelay::route(httplib::Server& server, const std::string& method,
                           const std::string& path, Handler handler) {
  auto serve = [this, handler, path](const httplib::Request& req, httplib::Response& res,
                                     const base::Value& request) {
    {
      std::lock_guard lock(mu_);
      int code = 0;
      currentToken_ = req.get_header_value("X-IM-Token");
      auto person = state_.personOf(currentToken_, &code);
      if (!person) return answer(res, ImState::Outcome{code, nullptr});
      auto outcome = (this->*handler)(*person, request);
      if (!storeChanges()) outcome = ImState::Outcome{im::kNotSaved, nullptr};
      answer(res, outcome);
      changed_.notify_all();
    }
    answerHolds_.waitIfHeld(path, request);
  };
  if (method == "GET") {
    server.Get(path, [serve](const httplib::Request& req, httplib::Response& res) {
      serve(req, res, queryValue(req));
    });
  } else {
    server.Post(path, [serve](const httplib::Request& req, httplib::Response& res,
                              const httplib::ContentReader& reader) {
      serve(req, res, bodyValue(reader));
    });
  }
}

void MessagingRelay::poll(const httplib::Request& req, httplib::Response& res) {
  std::string token = req.get_header_value("X-IM-Token");
  int64_t after = 0;
  try {
    after = req.has_param("after") ? std::stoll(req.get_param_value("after")) : 0;
  } catch (const std::exception&) {
    return answer(res, ImState::Outcome{im::kBadRequest, nullptr});
  }
  std::unique_lock lock(mu_);
  bool held = false;
  auto deadline = std::chrono::steady_clock::now() +
                  std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                      std::chrono::duration<double>(options_.pollHoldSeconds));
  for (;;) {
    int code = 0;
    auto person = state_.personOf(token, &code);
    if (!person) {
      if (held) --heldPolls_;
      return answer(res, ImState::Outcome{code, nullptr});
    }
    base::Value events = state_.eventsAfter(*person, after);
    storeChanges();  // what was acknowledged; kept for later when it cannot be stored now
    bool mayHold = held || heldPolls_ < options_.maxHeldPolls;
    if (!events.empty() || stopping_ || !mayHold || std::chrono::steady_clock::now() >= deadline) {
      if (held) --heldPolls_;
      recordHanded(*person, events);
      return answer(res, ImState::Outcome{0, base::Value{{"events", events}}});
    }
    if (!held) {
      held = true;
      ++heldPolls_;
      heldChanged_.notify_all();
    }
    uint64_t generation = state_.generation();
    changed_.wait_until(lock, deadline,
                        [&] { return stopping_ || state_.generation() != generation; });
  }
}

bool MessagingRelay::waitForHeldPolls(int count, double timeoutSeconds) {
  std::unique_lock lock(mu_);
  return heldChanged_.wait_for(lock, std::chrono::duration<double>(timeoutSeconds),
                               [&] { return heldPolls_ >= count; });
}

void MessagingRelay::stop() {
  {
    std::lock_guard lock(mu_);
    if (stopping_ || !installed_) return;
    stopping_ = true;
  }
  changed_.notify_all();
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
  }
  changed_.notify_all();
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
