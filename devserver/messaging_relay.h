// The messaging service's stand-in, served by the DevServer under /im/: JSON over HTTP, events
// by long poll. Every answer is {"code": N, "data": ...} (codes in im_state.h); a call without a
// live session answers status 401 with code 1000 (signed in elsewhere) or 1001.
//
//   POST /im/login {"id","password","name"[,"device"]} -> {"token","person","device"} (no token
//        needed): "device" is the device cookie, sent back at later sign-ins from that device.
//        Wrong passwords in a row lock the account for strangers and a device with a cookie for
//        itself only, and wrong ones across all accounts are bounded (sign_in_throttle.h):
//        status 429, code 1002 and {"retryAfter": seconds}. The password's digest is made
//        outside the relay's lock.
//   POST /im/logout
//   GET  /im/poll?after=<seq>  -> {"events":[...]}: held up to the hold time until an event
//        later than <seq> exists; events up to <seq> count as acknowledged and are dropped.
//   POST /im/send {"id" (the client's), "to" | "tribe", "body"} -> {"id","time"}
//   POST /im/tribe/{create,add,expel,exit,dissolve,rename}, GET /im/tribe/{mine,one,members}?tribe=
//   GET  /im/blacklist, POST /im/blacklist/{add,remove} {"person"}
//   GET  /im/profile?id= -> {"id","name"[,"avatar"]}, GET /im/tribe/receive?tribe=,
//   POST /im/tribe/receive {"tribe","value"}
// The session token travels in the "X-IM-Token" header. A text over its size limit (the body's,
// or one of im_state.h) answers status 413, code 2007 and {"limit": bytes, "field"}.
//
// A session's newest poll is the one a change answers: a newer one answers the older at once (no
// events), or, when the session has done so a few times in a row, holds the older on to the end
// of its hold (held_polls.h), so that polls of one session never answer each other without end;
// one held on is answered empty then, as what came went to the newer. When the newest poll's
// client goes, the newest held on takes its place at once.
// A held poll holds no thread: a change answers the polls of the people it concerns that it
// brings events to, a timer those held for the hold time, and stop() all of them (and later
// ones at once); one whose client went away is dropped. A body over the size limit is refused
// from the length it declares, before it is read.
// With a state file every change is stored (relay_store.h) before anything that may show it is
// answered: the changes that arrive while one batch is written go into the next, one transaction,
// written by a thread of its own outside the lock. A batch that cannot be stored is undone with
// every change after it (the state is read back from the store): their calls answer status 503
// with code 5000, so nobody hears of them and a retry under the same id goes out once, and
// their polls look again. When the store can then not be read back either, the relay stops
// serving (it says so on the console): every call and poll answers 503 with code 5000 until it
// is started again, so nothing of a change in memory that the store refused goes out.
// Thread-safe.
#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "devserver/answer_holds.h"
#include "devserver/held_polls.h"
#include "devserver/http_server.h"
#include "devserver/im_state.h"
#include "devserver/relay_store.h"
#include "devserver/sign_in_throttle.h"

namespace devserver {

class MessagingRelay {
 public:
  struct Options {
    // An unknown login name becomes an account with the first password it signs in with.
    bool openRegistration = true;
    double pollHoldSeconds = 25;
    // How often a session's newer poll answers the older at once (held_polls.h).
    HeldPolls::Allowance pollsAnsweredAtOnce;
    // The store (relay_store.h); empty: kept in memory only.
    std::string stateFile;
    // A state file that cannot be read is moved aside instead of refusing to start.
    bool startAfresh = false;
    // Read into a new state; empty: none.
    std::string seedFile;
    // A seed document whose "profiles" (ImState::setProfiles) are read at every start; empty:
    // none. May be the seed file itself.
    std::string profilesFile;
    // The largest message body a client may send (its JSON text, in bytes).
    size_t maxMessageBytes = 64 * 1024;
    // Tests: keeps the events handed out for handedEvents(): the latest kRecordedEvents, and
    // fewer while their JSON text holds more than `recordedEventBytes`.
    bool recordHandedEvents = false;
    size_t recordedEventBytes = 16 << 20;
    // Wrong passwords of sign-ins without a device cookie, across all accounts.
    SignInThrottle::Limits signInLimits;
    // Tests: runs as a sign-in starts its password's digest, outside the relay's lock.
    std::function<void()> beforePasswordDigest;
  };

  explicit MessagingRelay(Options options);
  ~MessagingRelay();

  // Opens the state (or the seed); false (with the reason on the console) when the state file
  // cannot be used.
  bool open();
  // Whether `request` is one of the relay's calls.
  bool handles(const HttpServer::Request& request) const;
  // Answers one of them through `reply`, now or (a held poll) later.
  void handle(const HttpServer::Request& request, const std::shared_ptr<HttpServer::Reply>& reply);
  // What a call on `path` may carry: a send, a message body's worth.
  HttpServer::BodyLimit bodyLimit(const std::string& path) const;
  // The server's own address, for the seed's profile avatars; call once it is known.
  void setServerAddress(const std::string& address);
  // Wakes the held polls. Idempotent.
  void stop();
  // Closes the store; call once no request is being handled.
  void closeStore();

  // The service's side, for tests and the seed. Each answers once its change is stored: code 0,
  // or im::kNotSaved when the store refused it (and it was undone).
  [[nodiscard]] ImState::Outcome addAccount(const std::string& id, const std::string& password,
                                            const std::string& displayName);
  // A body of any kind (a card {"type":"custom","content","summary"}, a notice
  // {"type":"notice","content"}) from `from` to a person or a tribe; {"id"} of the message, or
  // im::kTooLarge with {"limit","field"} for a card over its content limit (im_state.h).
  [[nodiscard]] ImState::Outcome postSystemMessage(const std::string& from, const std::string& to,
                                                   bool toTribe, const base::Value& body);
  // The name and avatar the relay shows for `person` ({"id", "name"[, "avatar"]}, as
  // /im/profile answers); null for nobody it knows.
  base::Value profileOf(const std::string& person);
  // The id of a tribe named `name`, or "" for none (ImState::tribeNamed).
  std::string tribeNamed(const std::string& name);
  // Tests: the next `count` writes to the store fail (as a full disk would), and with
  // `readsToo` the reading back that follows as well; false without a store.
  bool failNextStoreWrites(int count, bool readsToo = false);
  // Tests: waits until at least (or, `atMost`, at most) `count` polls are held; false when
  // `timeoutSeconds` of real time pass.
  bool waitForHeldPolls(int count, double timeoutSeconds = 60, bool atMost = false);
  // Tests: while paused no batch is stored, so the changes made meanwhile go into one.
  void pauseCommits(bool paused);
  // Tests: waits until `count` answers wait for their changes to be stored.
  bool waitForAnswersAwaitingStore(size_t count, double timeoutSeconds = 60);
  // Tests: the transactions the store wrote.
  size_t storeCommits();
  // Tests: answers held back until released (answer_holds.h); stop() releases them.
  AnswerHolds& answerHolds() { return answerHolds_; }
  // Tests: the events recently handed to `person`'s polls (see Options::recordHandedEvents),
  // oldest first; an event handed again before it was acknowledged counts again. Empty unless
  // recorded.
  std::vector<base::Value> handedEvents(const std::string& person);
  static constexpr size_t kRecordedEvents = 1000;

 private:
  using Handler = ImState::Outcome (MessagingRelay::*)(const std::string& person,
                                                       const base::Value& request);
  struct Route {
    const char* method;
    Handler handler;
  };
  using Poll = HeldPolls::Poll;
  // An answer made under the lock, sent outside it once what it may show is stored.
  struct Answer {
    std::shared_ptr<HttpServer::Reply> reply;
    ImState::Outcome outcome;
    std::string path = {};  // a call's (answerHolds_ may hold it back); empty for others
    base::Value request = {};
  };
  using Outbox = std::vector<Answer>;
  // An answer waiting for the batch that holds the last change made before it.
  struct Awaiting {
    uint64_t batch = 0;
    Answer answer;
    std::optional<Poll> poll;  // looked at again when the batch cannot be stored
  };

  static const std::map<std::string, Route>& routes();
  void login(const HttpServer::Request& req, const std::shared_ptr<HttpServer::Reply>& reply);
  void call(const HttpServer::Request& req, const Route& route,
            const std::shared_ptr<HttpServer::Reply>& reply);
  void poll(const HttpServer::Request& req, const std::shared_ptr<HttpServer::Reply>& reply);
  // Answers `poll` when it has events, its session ended or `expired`; false when it waits on.
  // REQUIRES: mu_ held.
  bool answerPoll(Poll& poll, bool expired, Outbox& out);
  // Answers `poll` now or holds it (answering the session's older one). REQUIRES: mu_ held.
  void answerOrHold(Poll poll, Outbox& out);
  // Answers a poll taken out at the end of its hold or at the stop. REQUIRES: mu_ held.
  void answerLetGo(Poll& poll, Outbox& out);
  // The client of the held poll answering through `reply` went. REQUIRES: mu_ not held.
  void dropPoll(const HttpServer::Reply* reply);
  // Puts `answer` in `out`, or among the awaiting while a change it may show is not stored.
  // REQUIRES: mu_ held.
  void respond(Outbox& out, Answer answer, const Poll* poll = nullptr);
  // After a handler's changes: has them stored (by the committer, or at once without one).
  // REQUIRES: `lock` holds mu_.
  void settle(std::unique_lock<std::mutex>& lock, Outbox& out);
  // settle(), then sends `out` (or `answer`) with mu_ released.
  void finish(std::unique_lock<std::mutex>& lock, Outbox out);
  void finish(std::unique_lock<std::mutex>& lock, Answer answer);
  // Sends answers made under the lock. REQUIRES: mu_ not held.
  void sendAnswers(Outbox& out);
  // Stores the changes made so far as one batch (outside the lock when `aside`), then answers
  // the polls the batch concerns and what awaited it. REQUIRES: `lock` holds mu_.
  void commitBatch(std::unique_lock<std::mutex>& lock, bool aside, Outbox& out);
  // A batch could not be stored: undoes every change not stored, or stops serving when the
  // store cannot be read back. REQUIRES: mu_ held.
  void undoUnstored(Outbox& out);
  // Waits until the changes made so far are stored; false when they were undone instead.
  // REQUIRES: `lock` holds mu_.
  bool waitStored(std::unique_lock<std::mutex>& lock);
  // Stores batches as changes come, until stop.
  void commitLoop();
  // Answers the polls whose hold ended, until stop.
  void holdTimer();
  // REQUIRES: mu_ held.
  void recordHanded(const std::string& person, const base::Value& events);
  base::Value readSeed(const std::string& path) const;

  ImState::Outcome send(const std::string& person, const base::Value& request);
  ImState::Outcome logout(const std::string& person, const base::Value& request);
  ImState::Outcome tribeCreate(const std::string& person, const base::Value& request);
  ImState::Outcome tribeAdd(const std::string& person, const base::Value& request);
  ImState::Outcome tribeExpel(const std::string& person, const base::Value& request);
  ImState::Outcome tribeExit(const std::string& person, const base::Value& request);
  ImState::Outcome tribeDissolve(const std::string& person, const base::Value& request);
  ImState::Outcome tribeRename(const std::string& person, const base::Value& request);
  ImState::Outcome tribesMine(const std::string& person, const base::Value& request);
  ImState::Outcome tribeOne(const std::string& person, const base::Value& request);
  ImState::Outcome blacklist(const std::string& person, const base::Value& request);
  ImState::Outcome blacklistAdd(const std::string& person, const base::Value& request);
  ImState::Outcome blacklistRemove(const std::string& person, const base::Value& request);
  ImState::Outcome profile(const std::string& person, const base::Value& request);
  ImState::Outcome receiveGet(const std::string& person, const base::Value& request);
  ImState::Outcome receiveSet(const std::string& person, const base::Value& request);

  const Options options_;
  std::mutex mu_;
  std::condition_variable heldChanged_;    // a poll held or answered, or stop
  std::condition_variable commitWanted_;   // changes to store, or stop
  std::condition_variable storedChanged_;  // a batch stored, or answers came to await one
  ImState state_;
  std::unique_ptr<RelayStore> store_;
  base::Value profiles_;  // the profiles file, read at install
  HeldPolls held_;        // guarded by mu_
  std::thread holdTimer_;
  std::thread committer_;
  AnswerHolds answerHolds_;
  bool installed_ = false;
  bool stopping_ = false;
  // Batches, guarded by mu_: changes made now go into nextBatch_; the last change made went into
  // lastChanged_; those up to stored_ are stored (or undone). Answers wait for lastChanged_.
  uint64_t nextBatch_ = 1;
  uint64_t lastChanged_ = 0;
  uint64_t stored_ = 0;
  std::deque<Awaiting> awaiting_;  // by batch
  // The in-process callers waiting in waitStored(), told when their batch is undone.
  struct StoreWait {
    uint64_t batch = 0;
    bool undone = false;
  };
  std::vector<StoreWait*> storeWaits_;
  // The store could be neither written nor read back: the relay serves nothing more.
  bool storeLost_ = false;
  bool committerRunning_ = false;
  bool commitsPaused_ = false;
  // The session of the request being handled (logout needs it). Guarded by mu_.
  std::string currentSession_;
  SignInThrottle signIns_;  // guarded by mu_
  // What polls handed out, for handedEvents(): (person, event, its bytes). Guarded by mu_.
  struct Handed {
    std::string person;
    base::Value event;
    size_t bytes;
  };
  std::deque<Handed> handed_;
  size_t handedBytes_ = 0;
};

}  // namespace devserver
