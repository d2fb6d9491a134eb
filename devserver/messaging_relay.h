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
// A held poll waits in a list, holding no thread: a change answers the polls it brings events to,
// a timer those held for the hold time, and stop() all of them (and later ones at once). A body
// over the size limit is refused from the length it declares, before it is read.
// With a state file every change is stored (relay_store.h) before its call is answered; a change
// that cannot be stored answers status 503 with code 5000 and is undone (the state is read back
// from the store), so nobody hears of it and a retry under the same id goes out once.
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
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "devserver/answer_holds.h"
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

  // The service's side, for tests and the seed.
  void addAccount(const std::string& id, const std::string& password,
                  const std::string& displayName);
  // A body of any kind (a card {"type":"custom","content","summary"}, a notice
  // {"type":"notice","content"}) from `from` to a person or a tribe; the message's id, or "" for
  // a card over its content limit (im_state.h).
  std::string postSystemMessage(const std::string& from, const std::string& to, bool toTribe,
                                const base::Value& body);
  // The name and avatar the relay shows for `person` ({"id", "name"[, "avatar"]}, as
  // /im/profile answers); null for nobody it knows.
  base::Value profileOf(const std::string& person);
  // Tests: the next `count` writes to the store fail (as a full disk would); false without one.
  bool failNextStoreWrites(int count);
  // Tests: waits until `count` polls are held; false when `timeoutSeconds` of real time pass.
  bool waitForHeldPolls(int count, double timeoutSeconds = 60);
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
  // A poll that found no events, until a change brings some or its hold ends.
  struct HeldPoll {
    std::string token;
    int64_t after = 0;
    std::chrono::steady_clock::time_point deadline;
    uint64_t generation = 0;  // the state's when it last looked
    std::shared_ptr<HttpServer::Reply> reply;
  };

  static const std::map<std::string, Route>& routes();
  void login(const HttpServer::Request& req, const std::shared_ptr<HttpServer::Reply>& reply);
  void call(const HttpServer::Request& req, const Route& route,
            const std::shared_ptr<HttpServer::Reply>& reply);
  void poll(const HttpServer::Request& req, const std::shared_ptr<HttpServer::Reply>& reply);
  // Answers `poll` when it has events, its session ended or `expired`; false when it waits on.
  // REQUIRES: mu_ held.
  bool answerPoll(HeldPoll& poll, bool expired);
  // Looks again at every held poll after a change. REQUIRES: mu_ held.
  void answerHeldPolls();
  // Answers the polls whose hold ended, until stop.
  void holdTimer();
  // REQUIRES: mu_ held.
  void recordHanded(const std::string& person, const base::Value& events);
  base::Value readSeed(const std::string& path) const;
  // Stores the state's changes; false (and the changes undone) when they could not be.
  // REQUIRES: mu_ held.
  bool storeChanges();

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
  std::condition_variable heldChanged_;  // a poll held or answered, or stop
  ImState state_;
  std::unique_ptr<RelayStore> store_;
  base::Value profiles_;           // the profiles file, read at install
  std::list<HeldPoll> heldPolls_;  // guarded by mu_
  std::thread holdTimer_;
  AnswerHolds answerHolds_;
  bool installed_ = false;
  bool stopping_ = false;
  // The token of the request being handled (logout needs it). Guarded by mu_.
  std::string currentToken_;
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
