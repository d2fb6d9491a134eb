/*
 * Indexes held polls four ways: order_ owns them in deadline order, sessions_ keeps each session's
 * polls and newest, byPerson_ maps people to newest polls only, and byReply_ maps replies. hold()
 * makes each new poll its session's newest, retire() and makeNewest() move a poll out of or into
 * the person index, and take() removes an entry from every index.
 */
#include "devserver/held_polls.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace devserver {

HeldPolls::HeldPolls() : HeldPolls(Allowance{}) {}

std::optional<HeldPolls::Poll> HeldPolls::hold(Poll poll, Clock::time_point now) {
  auto [found, fresh] = sessions_.try_emplace(poll.session);
  Session& session = found->second;
  if (fresh) {
    session.atOnce = allowance_.atOnce;
  } else {
    // The allowance refills at perSecond up to atOnce; with 8 and 1, a session that spent all 8
    // and waits 3 seconds may answer 3 more at once.
    std::chrono::duration<double> since = now - session.counted;
    session.atOnce =
        std::min(allowance_.atOnce, session.atOnce + since.count() * allowance_.perSecond);
  }
  session.counted = now;
  // The older poll loses its place as newest whether it is answered now or held on.
  std::optional<Entry> older = std::exchange(session.newest, std::nullopt);
  bool answerOlder = older && session.atOnce >= 1;
  if (answerOlder) session.atOnce -= 1;
  // Retired before the new one goes in, so byPerson_ holds at most one poll per session.
  if (older) retire(*older);

  order_.push_back(std::move(poll));
  Entry entry = std::prev(order_.end());
  session.polls.push_back(entry);
  makeNewest(session, entry);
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
  // Every hold is as long, so order_ runs in deadline order and only its front needs checking.
  while (!order_.empty() && order_.front().deadline <= now) {
    Poll poll = take(order_.begin());
    answer(poll);
  }
}

void HeldPolls::clear(const Answer& answer) {
  expire(Clock::time_point::max(), answer);
}

std::optional<HeldPolls::Poll> HeldPolls::drop(const HttpServer::Reply* reply) {
  auto it = byReply_.find(reply);
  if (it == byReply_.end()) return std::nullopt;
  Poll dropped = take(it->second);
  // The session's other polls would otherwise hear nothing to the end of their holds.
  if (auto session = sessions_.find(dropped.session);
      dropped.newest && session != sessions_.end()) {
    // A session whose last poll this was was erased by take(), and nothing is promoted.
    makeNewest(session->second, session->second.polls.back());
  }
  return dropped;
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

void HeldPolls::makeNewest(Session& session, Entry entry) {
  entry->newest = true;
  session.newest = entry;
  byPerson_.emplace(entry->person, entry);
}

HeldPolls::Poll HeldPolls::take(Entry entry) {
  auto session = sessions_.find(entry->session);
  bool wasNewest = entry->newest;
  if (wasNewest) {
    retire(entry);
    session->second.newest.reset();
  }
  std::erase(session->second.polls, entry);
  // A session is forgotten with its last poll; one polling on any connection keeps one.
  if (session->second.polls.empty()) sessions_.erase(session);
  byReply_.erase(entry->reply.get());
  // Moved out before order_ erases the node, which frees it.
  Poll poll = std::move(*entry);
  poll.newest = wasNewest;
  order_.erase(entry);
  return poll;
}

}  // namespace devserver
