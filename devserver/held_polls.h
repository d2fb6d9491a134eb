// The long polls the messaging relay holds: at most one per session, found by session, by
// person and in the order of their deadlines, so that a change looks only at the polls of the
// people it concerns. Not thread-safe (the relay's lock guards it).
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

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
  };
  // Answers a poll taken out; true when it did, false when it waits on.
  using Answer = std::function<bool(Poll& poll)>;

  // Holds `poll`, last in deadline order (every hold is as long); the same session's older
  // poll it replaces, if any.
  std::optional<Poll> hold(Poll poll);
  // Offers each poll of `person` to `answer`, dropping those it answered.
  void answerOf(const std::string& person, const Answer& answer);
  // Drops the polls whose deadline is at or before `now`, each given to `answer` first.
  void expire(Clock::time_point now, const Answer& answer);
  // Drops every poll, each given to `answer` first.
  void clear(const Answer& answer);
  // Drops the poll of `session` if it answers through `reply`; false when it is not held.
  bool drop(const std::string& session, const HttpServer::Reply* reply);
  std::optional<Clock::time_point> nextDeadline() const;
  size_t size() const { return order_.size(); }

 private:
  using Entry = std::list<Poll>::iterator;
  // Takes `entry` out of every index and hands it back.
  Poll take(Entry entry);

  std::list<Poll> order_;
  std::unordered_map<std::string, Entry> bySession_;
  std::unordered_multimap<std::string, Entry> byPerson_;
};

}  // namespace devserver
