// The long polls the messaging relay holds, found by session, by person, by reply and in the
// order of their deadlines, so that a change looks only at the polls of the people it concerns.
//
// A session's newest poll is the one a change answers. A newer one answers the older at once
// (empty) a few times in a row (kAnsweredAtOnce, one more for each second since); past that the
// older is held on, retired, to the end of its hold, offered no change. So a client polling for
// one session on several connections, each polling again as soon as it is answered, settles
// with every connection held instead of having its polls answer each other without end. When
// the newest goes (its client went), the newest of those held on takes its place.
// Not thread-safe (the relay's lock guards it).
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "devserver/http_server.h"

namespace devserver {

class HeldPolls {
 public:
  using Clock = std::chrono::steady_clock;
  struct Poll {
    std::string session;  // the digest of its token
    std::string person;
    int64_t after = 0;
    Clock::time_point deadline;
    std::shared_ptr<HttpServer::Reply> reply;
    // Its session's newest, offered changes; set by hold(). Kept in a poll taken out, so that
    // one held on is told apart at the end of its hold.
    bool newest = false;
  };
  // Answers a poll taken out; true when it did, false when it waits on.
  using Answer = std::function<bool(Poll& poll)>;

  // Replaced polls a session has answered at once, at most, and how many more a second.
  static constexpr double kAnsweredAtOnce = 8;
  static constexpr double kAnsweredAtOncePerSecond = 1;
  struct Allowance {
    double atOnce = kAnsweredAtOnce;
    double perSecond = kAnsweredAtOncePerSecond;
  };

  HeldPolls();
  explicit HeldPolls(Allowance allowance) : allowance_(allowance) {}

  // Holds `poll` as its session's newest, last in deadline order (every hold is as long); the
  // session's older poll when it is to be answered at once (else that one is retired).
  std::optional<Poll> hold(Poll poll, Clock::time_point now);
  // Offers the newest poll of each session of `person` to `answer`, dropping those it answered.
  void answerOf(const std::string& person, const Answer& answer);
  // Drops the polls whose deadline is at or before `now`, each given to `answer` first.
  void expire(Clock::time_point now, const Answer& answer);
  // Drops every poll, each given to `answer` first.
  void clear(const Answer& answer);
  // Drops the poll answering through `reply` (nullopt when it is not held). When it was its
  // session's newest, the newest held on takes its place (offer it what came meanwhile).
  std::optional<Poll> drop(const HttpServer::Reply* reply);
  std::optional<Clock::time_point> nextDeadline() const;
  // Every poll held, the retired included.
  size_t size() const { return order_.size(); }

 private:
  using Entry = std::list<Poll>::iterator;
  struct Session {
    std::optional<Entry> newest;
    std::vector<Entry> polls;   // in the order they were held
    double atOnce = 0;          // older polls it may have answered at once now
    Clock::time_point counted;  // when atOnce was last brought up to date
  };
  // Takes `entry` out of every index and hands it back.
  Poll take(Entry entry);
  // Takes the newest poll of a session out of the person index.
  void retire(Entry entry);
  // Makes `entry` its session's newest.
  void makeNewest(Session& session, Entry entry);

  const Allowance allowance_;
  std::list<Poll> order_;
  std::unordered_map<std::string, Session> sessions_;
  std::unordered_multimap<std::string, Entry> byPerson_;  // newest polls only
  std::unordered_map<const HttpServer::Reply*, Entry> byReply_;
};

}  // namespace devserver
