#include "devserver/held_polls.h"

#include <vector>

namespace devserver {

std::optional<HeldPolls::Poll> HeldPolls::hold(Poll poll) {
  std::optional<Poll> older;
  if (auto it = bySession_.find(poll.session); it != bySession_.end()) older = take(it->second);
  order_.push_back(std::move(poll));
  Entry entry = std::prev(order_.end());
  bySession_.emplace(entry->session, entry);
  byPerson_.emplace(entry->person, entry);
  return older;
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

bool HeldPolls::drop(const std::string& session, const HttpServer::Reply* reply) {
  auto it = bySession_.find(session);
  if (it == bySession_.end() || it->second->reply.get() != reply) return false;
  take(it->second);
  return true;
}

std::optional<HeldPolls::Clock::time_point> HeldPolls::nextDeadline() const {
  if (order_.empty()) return std::nullopt;
  return order_.front().deadline;
}

HeldPolls::Poll HeldPolls::take(Entry entry) {
  bySession_.erase(entry->session);
  auto [first, last] = byPerson_.equal_range(entry->person);
  for (auto it = first; it != last; ++it) {
    if (it->second == entry) {
      byPerson_.erase(it);
      break;
    }
  }
  Poll poll = std::move(*entry);
  order_.erase(entry);
  return poll;
}

}  // namespace devserver
