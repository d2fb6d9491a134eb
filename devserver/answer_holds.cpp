/*
 * Lets tests hold back the sending of chosen answers. holdNext queues a rule, and sendOrHold uses
 * up the first rule that matches a call, parking its `send` instead of running it. waitForHeld
 * blocks until enough sends are parked, and releaseAll runs them. One mutex guards every member,
 * and `changed_` is signalled whenever a send is parked or released.
 */
#include "devserver/answer_holds.h"

#include <algorithm>
#include <chrono>

#include <nlohmann/json.hpp>

namespace devserver {

void AnswerHolds::holdNext(const std::string& path, const std::string& field,
                           const std::string& value) {
  std::lock_guard lock(mu_);
  // Once releaseAll(true) has run, new holds are dropped, so a stopping server never parks an
  // answer.
  if (!stopped_) pending_.push_back({path, field, value});
}

void AnswerHolds::sendOrHold(const std::string& path, const base::Value& request,
                             std::function<void()> send) {
  std::unique_lock lock(mu_);
  // Holds are tried in the order they were queued. A hold with a field matches only an object
  // request whose field is a string equal to `value`, so a number 5 does not match "5".
  auto hold = std::find_if(pending_.begin(), pending_.end(), [&](const Hold& h) {
    if (h.path != path) return false;
    if (h.field.empty()) return true;
    if (!request.is_object()) return false;
    auto it = request.find(h.field);
    return it != request.end() && it->is_string() && it->get<std::string>() == h.value;
  });
  if (hold == pending_.end()) {
    // The lock is let go before sending, since a send that called back into this class would
    // deadlock on the non-recursive mutex.
    lock.unlock();
    return send();
  }
  pending_.erase(hold);
  held_.push_back(std::move(send));
  changed_.notify_all();
}

bool AnswerHolds::waitForHeld(size_t count, double timeoutSeconds) {
  std::unique_lock lock(mu_);
  return changed_.wait_for(lock, std::chrono::duration<double>(timeoutSeconds),
                           [&] { return held_.size() >= count; });
}

void AnswerHolds::releaseAll(bool forever) {
  std::vector<std::function<void()>> released;
  {
    std::lock_guard lock(mu_);
    released.swap(held_);
    if (forever) {
      stopped_ = true;
      pending_.clear();
    }
  }
  changed_.notify_all();
  // Held sends run outside the lock, in the order they were held.
  for (auto& send : released) send();
}

}  // namespace devserver
