#include "devserver/held_polls.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace devserver {

std::optional<HeldPolls::Poll> HeldPolls::hold(Poll poll, Clock::time_point now) {
  Session& session = sessions_[poll.session];
  std::chrono::duration<double> since = now - session.counted;
  session.atOnce =
      std::min(kAnsweredAtOnce, session.atOnce + since.count() * kAnsweredAtOncePerSecond);
  session.counted = now;
  std::optional<Entry> older = std::exchange(session.newest, std::nullopt);
  bool answerOlder = older && session.atOnce >= 1;
  if (answerOlder) session.atOnce -= 1;
  if (older) retire(*older);

  poll.newest = true;
  order_.push_back(std::move(poll));
  Entry entry = std::prev(order_.end());
  session.newest = entry;
  ++session.polls;
  byPerson_.emplace(entry->person, entry);
  byReply_.emplace(entry->reply.get(), entry);
  // Taken out last, so that the session (holding the new one now) stays.
  if (answerOlder) return take(*older);
  return std::nullopt;
}

void HeldPolls::answerOf(const std::string& person, const Answer& answer) {
  // Collected first: taking one out would upset the range.
  std::vector<Entry> polls;
  auto [first, last] = byPerson_.equal_range(person);
  for (auto it = first; it != last; ++it) polls.push_back(it->second);
  for (Entry entry : polls) {
    if (answer(*entry)) take(entry);
  }
}

void HeldPolls::expire(Clock::time_point now, const Answer& answer) {
  while (!order_.empty() && order_.front().deadline <= now) {
    Poll poll = take(order_.begin());
    answer(poll);
  }
}

void HeldPolls::clear(const Answer& answer) {
  expire(Clock::time_point::max(), answer);
}

bool HeldPolls::drop(const HttpServer::Reply* reply) {
  auto it = byReply_.find(reply);
  if (it == byReply_.end()) return false;
  take(it->second);
  return true;
}

std::optional<HeldPolls::Clock::time_point> HeldPolls::nextDeadline() const {
  if (order_.empty()) return std::nullopt;
  return order_.front().deadline;
}

void HeldPolls::retire(Entry entry) {
  auto [first, last] = byPerson_.equal_range(entry->person);
  for (auto it = first; it != last; ++it) {
    if (it->second == entry) {
      byPerson_.erase(it);
      break;
    }
  }
  entry->newest = false;
}

HeldPolls::Poll HeldPolls::take(Entry entry) {
  auto session = sessions_.find(entry->session);
  if (entry->newest) {
    retire(entry);
    session->second.newest.reset();
  }
  // A session is forgotten with its last poll; one polling on any connection keeps one.
  if (--session->second.polls == 0) sessions_.erase(session);
  byReply_.erase(entry->reply.get());
  Poll poll = std::move(*entry);
  order_.erase(entry);
  return poll;
}

}  // namespace devserver
