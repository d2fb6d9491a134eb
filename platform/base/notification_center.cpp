/*
 * Keeps registrations in a vector under one mutex and delivers posts to them with the mutex
 * released. Adding prunes registrations that can no longer fire, and removal marks the matches as
 * removed and takes them out of the vector. Posting snapshots the matching live registrations
 * under the lock, then calls each one after checking again that it is still live. Because blocks
 * run with the lock released, they can add, remove or post on the same centre without deadlock.
 */
#include "platform/base/notification_center.h"

#include <algorithm>
#include <atomic>

#include "platform/base/process_wide.h"

namespace base {

struct NotificationCenter::Registration {
  const void* observer = nullptr;
  std::shared_ptr<NotificationObserver> handle;  // block observers: keeps the identity unique
  bool hasTarget = false;
  std::weak_ptr<const void> target;
  std::string name;              // "" = every name
  const void* object = nullptr;  // nullptr = every object
  std::weak_ptr<void> objectAlive;
  Block block;
  std::atomic<bool> removed{false};

  // True once the registration can never be called again.
  bool dead() const {
    // A registration dies when removed, when its target has expired, or when it was tied to an
    // object that has since gone; a registration made with a null object never dies that way.
    return removed.load() || (hasTarget && target.expired()) || (object && objectAlive.expired());
  }
  bool matches(const Notification& n) const {
    if (!name.empty() && name != n.name()) return false;
    // Objects are compared by address only, and a registration with a null object matches any
    // notification.
    return !object || object == n.object().get();
  }
};

NotificationCenter& NotificationCenter::defaultCenter() {
  // Built once and handed to processWide together with a clean-up that removes every registration.
  static NotificationCenter& center =
      base::processWide(new NotificationCenter, [](auto& c) { c.removeAll(); });
  return center;
}

NotificationCenter::NotificationCenter() = default;

std::shared_ptr<NotificationObserver> NotificationCenter::addObserverForName(
    const std::string& name, const std::shared_ptr<void>& object, Block block) {
  auto handle = std::make_shared<NotificationObserver>();
  auto r = std::make_shared<Registration>();
  // The handle's address is the observer identity; the registration holds the handle too, so no
  // other handle can take that address while the registration lives.
  r->observer = handle.get();
  r->handle = handle;
  r->name = name;
  r->object = object.get();
  r->objectAlive = object;
  r->block = std::move(block);
  add(std::move(r));
  return handle;
}

void NotificationCenter::addTargetObserver(const void* target, std::weak_ptr<const void> alive,
                                           const std::string& name,
                                           const std::shared_ptr<void>& object, Block block) {
  auto r = std::make_shared<Registration>();
  r->observer = target;
  r->hasTarget = true;
  r->target = std::move(alive);
  r->name = name;
  r->object = object.get();
  r->objectAlive = object;
  r->block = std::move(block);
  add(std::move(r));
}

void NotificationCenter::add(std::shared_ptr<Registration> registration) {
  // A registration without a block is not added.
  if (!registration->block) return;
  std::lock_guard<std::mutex> lock(mu_);
  // Dead registrations are pruned on each add, so expired targets do not pile up between removals.
  std::erase_if(registrations_, [](const auto& r) { return r->dead(); });
  registrations_.push_back(std::move(registration));
}

void NotificationCenter::removeIf(const std::function<bool(const Registration&)>& match) {
  std::vector<std::shared_ptr<Registration>> dropped;  // destroyed outside the lock
  std::lock_guard<std::mutex> lock(mu_);
  // stable_partition keeps the survivors in registration order, which delivery order follows.
  auto keep = std::stable_partition(registrations_.begin(), registrations_.end(),
                                    [&](const auto& r) { return !match(*r); });
  for (auto it = keep; it != registrations_.end(); ++it) {
    (*it)->removed = true;
    dropped.push_back(std::move(*it));
  }
  registrations_.erase(keep, registrations_.end());
}

void NotificationCenter::removeObserver(const void* observer) {
  // A null observer removes nothing.
  if (!observer) return;
  removeIf([observer](const Registration& r) { return r.observer == observer; });
}

void NotificationCenter::removeObserver(const void* observer, const std::string& name,
                                        const std::shared_ptr<void>& object) {
  if (!observer) return;
  // An empty name or a null object widens the match; e.g. (obs, "", nullptr) removes all of obs's
  // registrations, like the one-argument form.
  removeIf([&](const Registration& r) {
    return r.observer == observer && (name.empty() || r.name == name) &&
           (!object || r.object == object.get());
  });
}

void NotificationCenter::removeAll() {
  removeIf([](const Registration&) { return true; });
}

void NotificationCenter::postNotificationName(const std::string& name,
                                              const std::shared_ptr<void>& object) {
  postNotification(Notification(name, object));
}

void NotificationCenter::postNotificationName(const std::string& name,
                                              const std::shared_ptr<void>& object,
                                              const Value& userInfo) {
  postNotification(Notification(name, object, userInfo));
}

void NotificationCenter::postNotification(const Notification& notification) {
  std::vector<std::shared_ptr<Registration>> targets;
  {
    std::lock_guard<std::mutex> lock(mu_);
    for (const auto& r : registrations_) {
      // The snapshot holds shared_ptrs, so a registration removed during delivery stays alive
      // until this post is done.
      if (!r->dead() && r->matches(notification)) targets.push_back(r);
    }
  }
  for (const auto& r : targets) {
    // Looked at again just before each call: an earlier observer may have removed this one.
    if (r->dead()) continue;
    r->block(notification);
  }
}

}  // namespace base
