/*
 * Serves the messaging calls over HTTP: each request is checked against a live session and passed
 * to one ImState call under mu_, and its outcome becomes a JSON answer with an HTTP status.
 * Changes go into numbered batches that a committer thread, or the handler when there is none,
 * writes to the store; an answer that follows an unstored change waits until its batch is stored.
 * Polls with nothing to hand are held until events arrive, their client goes, or the hold timer
 * passes their deadline. A failed write is undone by reloading the store, or else every later call
 * is refused.
 */
#include "devserver/messaging_relay.h"

#include <charconv>
#include <chrono>
#include <cmath>
#include <limits>
#include <map>
#include <set>

#include <nlohmann/json.hpp>

#include "devserver/form_text.h"
#include "platform/base/file_io.h"
#include "platform/base/log_sink.h"

namespace devserver {
namespace {

constexpr const char* kJson = "application/json; charset=utf-8";

HttpServer::Response answerOf(const ImState::Outcome& outcome) {
  HttpServer::Response res;
  // Only session, request, store, size and throttle codes change the status; refusals such as
  // kNoSuchTribe or kBlacklisted stay 200, with the reason in "code". For example, kTooLarge
  // answers 413 and kNotSaved answers 503.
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

// The query of a GET as an object of texts.
base::Value queryValue(const HttpServer::Request& req) {
  base::Value query = base::Value::object();
  for (const auto& [name, value] : parseFormText(req.query)) query[name] = value;
  return query;
}

// A poll's cursor: a whole number (0 when there is none); nullopt when it is not one.
std::optional<int64_t> cursorOf(const HttpServer::Request& req) {
  auto query = parseFormText(req.query);
  auto it = query.find("after");
  if (it == query.end()) return 0;
  const std::string& text = it->second;
  int64_t after = 0;
  const char* end = text.data() + text.size();
  // from_chars alone takes a leading "-" and stops at the first other character.
  auto [stop, error] = std::from_chars(text.data(), end, after);
  // An absent "after" gives 0, so every unacknowledged event is handed. "12" gives 12, while "-3",
  // "12x" and an empty "after=" give nullopt, which the poll answers with 400.
  if (text.empty() || text[0] == '-' || error != std::errc() || stop != end) return std::nullopt;
  return after;
}

// The JSON body of a POST.
base::Value bodyValue(const HttpServer::Request& req) {
  auto parsed = base::parseJson(req.body);
  // A body that is not a JSON object becomes null, so every text the handlers read from it is "".
  return parsed && parsed->is_object() ? *parsed : base::Value();
}

// A JSON text may spell a character in up to six bytes ("\u0041"), so a send whose declared
// length is over six times the limit (and room for its other fields) cannot hold a body within it.
constexpr size_t kEscapedBytesPerByte = 6;
// Room for the send's fields other than the body, such as "to", "tribe" and "id".
constexpr size_t kSendFieldsBytes = 4096;
// What other calls carry: ids, names, a member list.
constexpr size_t kMostCallBytes = 1 << 20;

ImState::Outcome notSaved() {
  return ImState::Outcome{im::kNotSaved, nullptr};
}

// Gives "" for a missing key, a value that is not a string, or a request that is not an object, so
// a numeric "id" reads as "".
std::string messagingRelayText(const base::Value& object, const char* key) {
  if (!object.is_object()) return "";
  auto it = object.find(key);
  return it != object.end() && it->is_string() ? it->get<std::string>() : "";
}

}  // namespace

MessagingRelay::MessagingRelay(Options options)
    : options_(std::move(options)),
      state_(options_.openRegistration),
      held_(options_.pollsAnsweredAtOnce),
      signIns_(options_.signInLimits) {
  // ImState makes the send's own size check; bodyLimit() only bounds the raw request.
  state_.setMaxMessageBytes(options_.maxMessageBytes);
}

base::Value MessagingRelay::readSeed(const std::string& path) const {
  // No path and an unreadable or unparsable seed both give a null value; only the failure logs a
  // warning.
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
    // Makes stop() do its work from here on, even when the open fails below.
    installed_ = true;
    base::Value seed = readSeed(options_.seedFile);
    // When the seed and the profiles share one path, the file is read only once.
    profiles_ = options_.profilesFile == options_.seedFile ? seed : readSeed(options_.profilesFile);
    // No address is known yet; setServerAddress() applies the profiles again with the address.
    state_.setProfiles(profiles_, "");
    if (options_.stateFile.empty()) {
      // Without a state file, the seed lives in memory only, and its changes are cleared because
      // there is no store to write them to.
      state_.seed(seed);
      state_.clearChanges();
    } else {
      store_ = RelayStore::open(options_.stateFile, {seed, options_.startAfresh}, &state_);
      // Nothing has been started yet, so a failed store leaves no thread to stop.
      if (!store_) return false;
    }
  }
  // Each thread takes mu_ as it starts, so it begins once open() has released the lock.
  holdTimer_ = std::thread([this] { holdTimer(); });
  if (store_) {
    committerRunning_ = true;
    committer_ = std::thread([this] { commitLoop(); });
  }
  return true;
}

const std::map<std::string, MessagingRelay::Route>& MessagingRelay::routes() {
  using R = MessagingRelay;
  // A function-local static is built once, on the first call, in a thread-safe way. Login, poll
  // and the POST form of "/im/tribe/receive" are handled by handle() before this table is
  // consulted.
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
  // HEAD counts as GET, so a HEAD of a GET route or of the poll is taken too; for example, POST
  // "/im/tribe/mine" is not.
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
  // Expects handles() to have accepted the request; routes().at() throws for a path that is not in
  // the table.
  call(req, routes().at(req.path), reply);
}

HttpServer::BodyLimit MessagingRelay::bodyLimit(const std::string& path) const {
  // A limit near the largest size has no larger one to leave room within.
  constexpr size_t kLargestSendLimit =
      (std::numeric_limits<size_t>::max() - kSendFieldsBytes) / kEscapedBytesPerByte;
  // With the default limit of 65536, a send may carry 65536 × 6 + 4096 = 397312 bytes. Above
  // kLargestSendLimit that product would overflow, so the request is left unbounded and ImState's
  // own check remains.
  size_t bytes = path != "/im/send" ? kMostCallBytes
                 : options_.maxMessageBytes > kLargestSendLimit
                     ? std::numeric_limits<size_t>::max()
                     : options_.maxMessageBytes * kEscapedBytesPerByte + kSendFieldsBytes;
  // The answer names the body limit the client knows (65536 for a send), not the raw request size.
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
  if (storeLost_) return finish(lock, Answer{reply, notSaved()});
  // The throttle counts attempts per id and per device, where the device is what cookieDevice
  // reads from the request's "device" with the relay's key.
  SignInThrottle::Key key{
      id, cookieDevice(state_.deviceKey(), id, messagingRelayText(request, "device"))};
  // Refused without a look at the password, and at once.
  if (double wait = signIns_.admit(key); wait > 0) {
    return finish(
        lock,
        Answer{reply, ImState::Outcome{
                          im::kTooManyAttempts,
                          base::Value{{"retryAfter", static_cast<int64_t>(std::ceil(wait))}}}});
  }
  if (auto refused = state_.refuseLogin(id, password, name)) {
    // Refused before any password matters, so the attempt counts as neither right nor wrong.
    signIns_.settle(key, SignInThrottle::Result::kNeither);
    return finish(lock, Answer{reply, std::move(*refused)});
  }
  // The digest is the slow part: everyone else's calls go on meanwhile. Made again only when
  // another sign-in made the account in between, which happens once.
  ImState::PasswordCheck check{state_.loginSalt(id), ""};
  std::optional<ImState::Outcome> outcome;
  // The lock is released for each digest, so the state may change meanwhile. loginWith() answers
  // nullopt when the account's salt moved, and the digest is made again with the new salt.
  while (!outcome) {
    lock.unlock();
    // The hook runs unlocked, before every digest, including the repeated ones.
    if (options_.beforePasswordDigest) options_.beforePasswordDigest();
    check.digest = passwordDigest(password, check.salt);
    lock.lock();
    // The store may have been lost while the lock was free, so this is checked again before the
    // state is used.
    if (storeLost_) return finish(lock, Answer{reply, notSaved()});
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
  finish(lock, Answer{reply, std::move(*outcome)});
}

void MessagingRelay::call(const HttpServer::Request& req, const Route& route,
                          const std::shared_ptr<HttpServer::Reply>& reply) {
  // GET routes read the query; every other route reads the JSON body.
  base::Value request = route.method == std::string("GET") ? queryValue(req) : bodyValue(req);
  std::string session = tokenDigest(req.header("x-im-token"));  // outside the lock
  std::unique_lock lock(mu_);
  if (storeLost_) return finish(lock, Answer{reply, notSaved()});
  int code = 0;
  auto person = state_.personOfSession(session, &code);
  // With no live session the handler never runs, and the code from personOfSession() is answered
  // as it stands.
  if (!person) return finish(lock, Answer{reply, ImState::Outcome{code, nullptr}});
  // Read by logout(), which needs the token's digest rather than the person; it is only meaningful
  // during this handler call, under the lock.
  currentSession_ = session;
  auto outcome = (this->*route.handler)(*person, request);
  // Path and request travel with the answer so that answerHolds_ can hold it back.
  finish(lock, Answer{reply, std::move(outcome), req.path, std::move(request)});
}

void MessagingRelay::poll(const HttpServer::Request& req,
                          const std::shared_ptr<HttpServer::Reply>& reply) {
  auto after = cursorOf(req);
  // A malformed cursor is answered at once, without taking the lock, since no state is touched.
  if (!after) return reply->send(answerOf(ImState::Outcome{im::kBadRequest, nullptr}));
  // The person stays empty until answerPoll() finds the session live; the deadline is set only if
  // the poll is held.
  Poll poll{tokenDigest(req.header("x-im-token")), "", *after, {}, reply};
  std::unique_lock lock(mu_);
  Outbox out;
  answerOrHold(std::move(poll), out);
  finish(lock, std::move(out));
}

void MessagingRelay::answerOrHold(Poll poll, Outbox& out) {
  // The poll is answered even with no events when the relay is stopping or holding is turned off
  // (pollHoldSeconds ≤ 0).
  if (answerPoll(poll, stopping_ || options_.pollHoldSeconds <= 0, out)) return;
  // Taken under the lock, so that the polls are held in the order of their deadlines.
  auto now = std::chrono::steady_clock::now();
  // Fractional seconds count; for example, 2.5 gives a deadline 2500 ms from now.
  poll.deadline = now + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                            std::chrono::duration<double>(options_.pollHoldSeconds));
  // A client that goes away takes its poll with it at once.
  poll.reply->onGone([this, reply = poll.reply] { dropPoll(reply.get()); });
  // No events tell nothing, so nothing need be stored first.
  if (auto older = held_.hold(std::move(poll), now)) {
    // Holding may return an older poll that this one displaces; that older poll is answered with
    // no events.
    out.push_back(
        Answer{older->reply, ImState::Outcome{0, base::Value{{"events", base::Value::array()}}}});
  }
  heldChanged_.notify_all();
}

void MessagingRelay::dropPoll(const HttpServer::Reply* reply) {
  std::unique_lock lock(mu_);
  auto dropped = held_.drop(reply);
  // The reply was already answered or let go, so there is nothing to do.
  if (!dropped) return;
  heldChanged_.notify_all();
  Outbox out;
  // The poll that took its place may have events waiting.
  if (dropped->newest) {
    held_.answerOf(dropped->person, [&](Poll& poll) { return answerPoll(poll, false, out); });
  }
  finish(lock, std::move(out));
}

void MessagingRelay::answerLetGo(Poll& poll, Outbox& out) {
  // What came after the cursor of one held on went to its session's newer poll.
  if (poll.newest || storeLost_) {
    answerPoll(poll, true, out);
    return;
  }
  // No events tell nothing, so nothing need be stored first.
  out.push_back(
      Answer{poll.reply, ImState::Outcome{0, base::Value{{"events", base::Value::array()}}}});
}

// Returns true once the poll is answered. It returns false only when the session is live, nothing
// follows the cursor, and the poll has not expired, and then the caller holds it. Events up to the
// cursor are dropped even then, and that drop is a change that the caller's settle() stores.
bool MessagingRelay::answerPoll(Poll& poll, bool expired, Outbox& out) {
  if (storeLost_) {
    respond(out, Answer{poll.reply, notSaved()});
    return true;
  }
  int code = 0;
  auto person = state_.personOfSession(poll.session, &code);
  if (!person) {
    // The poll goes along so that, if this answer has to wait for the store and that write is
    // undone, the poll is run again instead of being failed.
    respond(out, Answer{poll.reply, ImState::Outcome{code, nullptr}}, &poll);
    return true;
  }
  poll.person = *person;
  base::Value events = state_.eventsAfter(*person, poll.after);
  if (events.empty() && !expired) return false;
  recordHanded(*person, events);
  // Tests may hold back an answer that hands events (answer_holds.h).
  std::string path = events.empty() ? "" : "/im/poll";
  respond(out,
          Answer{poll.reply, ImState::Outcome{0, base::Value{{"events", std::move(events)}}},
                 std::move(path), base::Value{{"person", *person}}},
          &poll);
  return true;
}

void MessagingRelay::respond(Outbox& out, Answer answer, const Poll* poll) {
  // An answer that follows a change made during this call depends on the batch that nextBatch_
  // will number. One that made no change still waits for lastChanged_, so no answer overtakes an
  // earlier change that is not yet stored. For example, with stored_ = 4 and lastChanged_ = 6, the
  // answer is parked until batch 6 is stored.
  if (state_.hasChanges()) lastChanged_ = nextBatch_;
  if (lastChanged_ <= stored_) {
    out.push_back(std::move(answer));
    return;
  }
  // lastChanged_ never decreases, so awaiting_ stays ordered by batch, and commitBatch can release
  // it from the front.
  awaiting_.push_back(
      Awaiting{lastChanged_, std::move(answer), poll ? std::optional<Poll>(*poll) : std::nullopt});
  storedChanged_.notify_all();
}

void MessagingRelay::settle(std::unique_lock<std::mutex>& lock, Outbox& out) {
  if (!state_.hasChanges()) return;
  lastChanged_ = nextBatch_;
  // The committer writes the batch with the lock released; the answers that wait for it were
  // already parked by respond().
  if (committerRunning_) return commitWanted_.notify_one();
  // No committer (no store, or stopped): stored here, under the lock.
  while (state_.hasChanges()) commitBatch(lock, false, out);
}

// Answers go out only after mu_ is released, so no reply is sent while the lock is held.
void MessagingRelay::finish(std::unique_lock<std::mutex>& lock, Outbox out) {
  settle(lock, out);
  lock.unlock();
  sendAnswers(out);
}

void MessagingRelay::finish(std::unique_lock<std::mutex>& lock, Answer answer) {
  Outbox out;
  respond(out, std::move(answer));
  finish(lock, std::move(out));
}

void MessagingRelay::sendAnswers(Outbox& out) {
  for (auto& answer : out) {
    HttpServer::Response response = answerOf(answer.outcome);
    // Answers with a path pass through answerHolds_, which may keep them back; the rest are sent
    // at once.
    if (answer.path.empty()) {
      answer.reply->send(std::move(response));
      continue;
    }
    answerHolds_.sendOrHold(answer.path, answer.request,
                            [reply = answer.reply, response = std::move(response)]() mutable {
                              reply->send(std::move(response));
                            });
  }
  // Cleared so that callers in loops can reuse the same outbox.
  out.clear();
}

void MessagingRelay::commitBatch(std::unique_lock<std::mutex>& lock, bool aside, Outbox& out) {
  // The changes, their concerned people and the batch number are all taken under the lock, so a
  // change made after this belongs to a later batch.
  std::vector<ImState::Record> records = state_.changes();
  state_.clearChanges();
  std::set<std::string> concerned = state_.takeConcerned();
  uint64_t batch = nextBatch_++;
  if (store_) {
    // With aside set, other calls go on during the write, and their changes go into the next
    // batch.
    if (aside) lock.unlock();
    bool stored = store_->write(records);
    if (aside) lock.lock();
    if (!stored) return undoUnstored(out);
  }
  stored_ = batch;
  for (const auto& person : concerned) {
    // Held polls of people with news are tried again; when stopping they are answered even with no
    // events.
    held_.answerOf(person, [&](Poll& poll) { return answerPoll(poll, stopping_, out); });
  }
  // Every answer waiting on this batch or an earlier one is released, in order.
  while (!awaiting_.empty() && awaiting_.front().batch <= stored_) {
    out.push_back(std::move(awaiting_.front().answer));
    awaiting_.pop_front();
  }
  heldChanged_.notify_all();
  storedChanged_.notify_all();
}

// Called with the failed batch already counted in nextBatch_ but not in stored_.
void MessagingRelay::undoUnstored(Outbox& out) {
  // Undone, so that nobody hears of a change the caller is told failed.
  if (store_->reload(&state_)) {
    base::logWarning("messaging relay: cannot store a change; it was undone");
  } else {
    // What is in memory may hold the refused changes: none of it goes out from now on.
    storeLost_ = true;
    // Discarded, so no later settle() tries to store them.
    state_.clearChanges();
    base::logLine(base::LogLevel::kError,
                  "messaging relay: cannot store a change, nor read the store back; every call "
                  "is refused (503, code 5000) until the devserver is started again");
  }
  // Every change not stored went with it: the batch that failed and those made since.
  for (StoreWait* wait : storeWaits_) {
    // Each batch above stored_ was either the failed one or made since then, and those changes are
    // gone with the reload.
    if (wait->batch > stored_) wait->undone = true;
  }
  // A fresh number above every pending batch wakes every waiter and marks nothing as unstored. For
  // example, with stored_ = 4, failed batch 5 and nextBatch_ = 6, stored_ and lastChanged_ become
  // 6 and nextBatch_ becomes 7.
  stored_ = lastChanged_ = nextBatch_++;
  std::deque<Awaiting> undone;
  undone.swap(awaiting_);
  for (auto& awaiting : undone) {
    if (awaiting.poll) {
      // A poll runs again against the reloaded state, and may be held again; any other answer is
      // turned into 5000.
      answerOrHold(std::move(*awaiting.poll), out);
    } else {
      awaiting.answer.outcome = ImState::Outcome{im::kNotSaved, nullptr};
      out.push_back(std::move(awaiting.answer));
    }
  }
  if (storeLost_) {
    // With the store lost, every held poll is let go, and answerPoll answers each one with 5000.
    held_.clear([&](Poll& poll) {
      answerLetGo(poll, out);
      return true;
    });
  }
  heldChanged_.notify_all();
  storedChanged_.notify_all();
}

bool MessagingRelay::waitStored(std::unique_lock<std::mutex>& lock) {
  // Known before settle(), which may store or undo the changes at once.
  StoreWait wait{state_.hasChanges() ? nextBatch_ : lastChanged_};
  // Registered before settle(), so an undo during that call marks this wait.
  storeWaits_.push_back(&wait);
  Outbox out;
  settle(lock, out);
  // An inline commit can release other answers; they are sent unlocked before this thread sleeps.
  if (!out.empty()) {
    lock.unlock();
    sendAnswers(out);
    lock.lock();
  }
  storedChanged_.wait(lock, [&] { return stored_ >= wait.batch; });
  // The wait lives on this stack frame, so its pointer is removed before returning.
  std::erase(storeWaits_, &wait);
  return !wait.undone;
}

void MessagingRelay::commitLoop() {
  std::unique_lock lock(mu_);
  Outbox out;
  for (;;) {
    // While paused, changes accumulate without being written. Once stopping_ is set and nothing is
    // left to store, the loop ends.
    commitWanted_.wait(lock, [&] {
      return (state_.hasChanges() && !commitsPaused_) || (stopping_ && !state_.hasChanges());
    });
    if (!state_.hasChanges()) break;  // stopping, with everything stored
    commitBatch(lock, true, out);
    lock.unlock();
    sendAnswers(out);
    lock.lock();
  }
  // Later changes are stored by their handlers.
  committerRunning_ = false;
}

void MessagingRelay::holdTimer() {
  std::unique_lock lock(mu_);
  while (!stopping_) {
    Outbox out;
    bool expired = false;
    // Each expired poll is let go: with events if it is its session's newest, with an empty answer
    // otherwise.
    held_.expire(std::chrono::steady_clock::now(), [&](Poll& poll) {
      expired = true;
      answerLetGo(poll, out);
      return true;
    });
    if (expired) {
      heldChanged_.notify_all();
      // Letting polls go can drop acknowledged events, and those changes are stored before the
      // answers leave.
      settle(lock, out);
      lock.unlock();
      sendAnswers(out);
      lock.lock();
    } else if (auto deadline = held_.nextDeadline()) {
      // Wakes at the earliest deadline, or sooner when polls are held or answered; the loop then
      // checks again.
      heldChanged_.wait_until(lock, *deadline);  // the poll may be answered meanwhile
    } else {
      heldChanged_.wait(lock);
    }
  }
}

bool MessagingRelay::waitForHeldPolls(int count, double timeoutSeconds, bool atMost) {
  std::unique_lock lock(mu_);
  return heldChanged_.wait_for(lock, std::chrono::duration<double>(timeoutSeconds), [&] {
    // atMost waits for the number of held polls to fall to count, otherwise for it to reach count;
    // false on timeout.
    return atMost ? held_.size() <= static_cast<size_t>(count)
                  : held_.size() >= static_cast<size_t>(count);
  });
}

void MessagingRelay::pauseCommits(bool paused) {
  {
    std::lock_guard lock(mu_);
    // Once stopping, commits cannot be paused, so that stop() can drain them.
    commitsPaused_ = paused && !stopping_;
  }
  commitWanted_.notify_all();
}

bool MessagingRelay::waitForAnswersAwaitingStore(size_t count, double timeoutSeconds) {
  std::unique_lock lock(mu_);
  return storedChanged_.wait_for(lock, std::chrono::duration<double>(timeoutSeconds),
                                 [&] { return awaiting_.size() >= count; });
}

size_t MessagingRelay::storeCommits() {
  std::lock_guard lock(mu_);
  // 0 without a store.
  return store_ ? store_->commits() : 0;
}

void MessagingRelay::stop() {
  std::unique_lock lock(mu_);
  // Runs once, and only after open() was called.
  if (stopping_ || !installed_) return;
  stopping_ = true;
  commitsPaused_ = false;
  Outbox out;
  // Held polls are answered before the threads stop; polls that arrive later are answered at once,
  // because stopping_ is set.
  held_.clear([&](Poll& poll) {
    answerLetGo(poll, out);
    return true;
  });
  heldChanged_.notify_all();
  commitWanted_.notify_all();
  // finish() releases mu_, which the committer and the timer need in order to end. The committer
  // is woken, stores what is left, and exits.
  finish(lock, std::move(out));
  if (committer_.joinable()) committer_.join();
  if (holdTimer_.joinable()) holdTimer_.join();
  // Answers kept back by answerHolds_ are released after the threads have stopped.
  answerHolds_.releaseAll(true);
}

void MessagingRelay::setServerAddress(const std::string& address) {
  std::lock_guard lock(mu_);
  // The seed's profiles are applied again, now with the address that fills their placeholders.
  state_.setProfiles(profiles_, address);
}

void MessagingRelay::recordHanded(const std::string& person, const base::Value& events) {
  if (!options_.recordHandedEvents) return;
  for (const auto& event : events) {
    size_t bytes = base::dumpJson(event).size();
    handed_.push_back(Handed{person, event, bytes});
    handedBytes_ += bytes;
  }
  // The record is trimmed from the oldest end until it is within both the count cap and the byte
  // cap. For example, with a 1000-byte cap and two events of 600 bytes, the first is dropped.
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

bool MessagingRelay::failNextStoreWrites(int count, bool readsToo) {
  std::lock_guard lock(mu_);
  // False without a store; otherwise the next count writes fail, and reads too when readsToo is
  // set.
  if (!store_) return false;
  store_->failWrites(count);
  if (readsToo) store_->failReads(count);
  return true;
}

void MessagingRelay::closeStore() {
  std::lock_guard lock(mu_);
  // Later batches count as stored without being written.
  store_.reset();
}

ImState::Outcome MessagingRelay::addAccount(const std::string& id, const std::string& password,
                                            const std::string& displayName) {
  std::unique_lock lock(mu_);
  if (storeLost_) return notSaved();
  state_.addAccount(id, password, displayName);
  // Returns only after the account is stored, or 5000 if its batch was undone.
  return waitStored(lock) ? ImState::Outcome{0, nullptr} : notSaved();
}

ImState::Outcome MessagingRelay::postSystemMessage(const std::string& from, const std::string& to,
                                                   bool toTribe, const base::Value& body) {
  std::unique_lock lock(mu_);
  if (storeLost_) return notSaved();
  std::string id = state_.postSystemMessage(from, to, toTribe, body);
  // An empty id means the card was over kMaxCardBytes, and nothing was posted.
  if (id.empty()) {
    return ImState::Outcome{im::kTooLarge,
                            base::Value{{"limit", im::kMaxCardBytes}, {"field", "content"}}};
  }
  if (!waitStored(lock)) return notSaved();
  return ImState::Outcome{0, base::Value{{"id", id}}};
}

base::Value MessagingRelay::profileOf(const std::string& person) {
  std::lock_guard lock(mu_);
  ImState::Outcome outcome = storeLost_ ? notSaved() : state_.profile(person);
  // A lost store and a failed profile lookup both give null.
  return outcome.code == 0 ? outcome.data : base::Value();
}

std::string MessagingRelay::tribeNamed(const std::string& name) {
  std::lock_guard lock(mu_);
  return storeLost_ ? "" : state_.tribeNamed(name);
}

ImState::Outcome MessagingRelay::logout(const std::string&, const base::Value&) {
  // Ends the session whose token call() checked, not every session of the person.
  state_.logoutSession(currentSession_);
  return ImState::Outcome{0, nullptr};
}

ImState::Outcome MessagingRelay::send(const std::string& person, const base::Value& request) {
  return state_.send(person, request);
}

ImState::Outcome MessagingRelay::tribeCreate(const std::string& person, const base::Value& r) {
  return state_.createTribe(person, messagingRelayText(r, "name"), messagingRelayText(r, "notice"));
}

ImState::Outcome MessagingRelay::tribeAdd(const std::string& person, const base::Value& r) {
  // The members value goes to ImState as it is; a missing one becomes null.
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
  // A notice that is absent or not a string stays nullopt, which is kept apart from an empty
  // notice.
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
  // A missing or non-integer value becomes 0, and setReceive() judges it.
  int value = r.is_object() && r.contains("value") && r["value"].is_number_integer()
                  ? r["value"].get<int>()
                  : 0;
  return state_.setReceive(person, messagingRelayText(r, "tribe"), value);
}

}  // namespace devserver
