// The messaging kit's line to the relay (the devserver's /im/ paths): JSON calls with the
// session token in a header, and the long poll that brings events. Everything runs through
// net::HttpClient, so one held poll sits beside ordinary calls; completions come on the main
// loop.
//
// A poll that fails (no answer, or a server error) is tried again after 1, 2, 4 ... seconds, at
// most "messaging.longest_retry_seconds" (default 30), on run-loop timers, for as long as it
// takes: an unreachable relay does not end the session. The link block hears the line go away at
// the first failure and come back at the next answered poll. A poll answered 401 ends the session
// with the relay's code (1000 when the account signed in elsewhere), except 1001 (the relay no
// longer knows the session, as after losing its state): polling then pauses where it was, to go on
// with resume() once signed in again. A poll answered at once with no events (a relay that would
// not hold it) is followed by the next one only after 1, 2, 4 ... seconds, at most 8, so that a
// relay short of room is never asked again and again. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/base/value.h"

namespace net {
class HttpOperation;
}

namespace kits::messaging::internal {

class RelayConnection : public std::enable_shared_from_this<RelayConnection> {
 public:
  // The code of a call that got no usable answer.
  static constexpr int kNoAnswer = -1;
  struct Reply {
    int code = kNoAnswer;
    base::Value data;
    int status = 0;  // the HTTP status; 0 when nothing came back
  };
  using Done = std::function<void(const Reply& reply)>;
  // The events of one poll, oldest first; the poll after them acknowledges them.
  using EventsBlock = std::function<void(const base::Value& events)>;
  using OnlineBlock = std::function<void()>;
  using EndedBlock = std::function<void(int code)>;
  using LinkBlock = std::function<void(bool online)>;

  // The relay's code for a session it does not know.
  static constexpr int kNoSession = 1001;
  // The wait before the next try after `failures` in a row, and the longest one.
  static double retryDelay(int failures);
  static double longestRetryDelay();
  // An answer sooner than this after its poll was sent came at once; the wait after `count`
  // such empty answers in a row.
  static constexpr double kAtOnceSeconds = 0.5;
  static double quietRepollDelay(int count);

  // `address` is the relay's base URL ("http://host:port/im"); empty reads the setting
  // "messaging.address" at each call.
  explicit RelayConnection(std::string address);
  ~RelayConnection();

  RelayConnection(const RelayConnection&) = delete;
  RelayConnection& operator=(const RelayConnection&) = delete;

  std::string address() const;
  void setToken(std::string token) { token_ = std::move(token); }
  const std::string& token() const { return token_; }

  // GET with `arguments` (an object of texts) as the query, or POST with them as the JSON body.
  // `done` (may be empty) runs once on a later turn.
  void call(const std::string& method, const std::string& path, const base::Value& arguments,
            Done done);

  // Polls after `after` until stopped; `events` hears each non-empty batch, `online` every
  // answered poll, `link` each time the line goes away or comes back, `ended` once when the
  // session is over (polling then stops, or pauses for 1001).
  void startPolling(int64_t after, EventsBlock events, OnlineBlock online, LinkBlock link,
                    EndedBlock ended);
  // Goes on polling after a pause, with the token of a new session. Nothing when not paused.
  void resume(std::string token);
  void stopPolling();
  bool isPolling() const { return polling_; }
  // Polls in flight of all connections: requests the relay holds until it has events, which a
  // wait for a screen's answers leaves out.
  static size_t heldPollCount();
  // From the start of polling; false after a poll failed, until one is answered again.
  bool isOnline() const { return online_; }

 private:
  void poll();
  // Counts the poll in heldPollCount() while it is in flight.
  void holdPoll(bool held);
  void pollAnswered(uint64_t generation, const Reply& reply);
  void pollFailed(uint64_t generation);
  // Polls again, at once or (after an empty answer that came at once) after a wait.
  void pollAgain(uint64_t generation, bool emptyAtOnce);
  void end(int code);
  void pause(int code);

  std::string address_;
  std::string token_;
  bool polling_ = false;
  bool online_ = false;
  bool paused_ = false;
  int64_t after_ = 0;
  int failures_ = 0;
  int quietAnswers_ = 0;     // empty answers that came at once, in a row
  double pollSentAt_ = 0;    // monotonicNow() of the poll in flight
  uint64_t generation_ = 0;  // bumped by every start and stop, so stale answers are dropped
  EventsBlock events_;
  OnlineBlock onlineBlock_;
  LinkBlock link_;
  EndedBlock ended_;
  std::shared_ptr<net::HttpOperation> pollOperation_;
  bool pollHeld_ = false;
};

}  // namespace kits::messaging::internal
