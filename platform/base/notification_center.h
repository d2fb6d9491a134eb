// The notification centre: observers register for a name, posters post by name, optionally
// about an object and with a user-info value. Delivery is synchronous, on the posting thread, in
// registration order.
//
// Two kinds of observer:
//   - a block, kept until removed through the handle addObserverForName() returns;
//   - a target held weakly with a member function or callable; once the target is gone the
//     observer is never called again (and is dropped).
// An observer removed while a post is being delivered, before its turn, is not called by that
// post. An empty name matches every name, as does an empty object every object.
//
// Thread-safe. Observers may add, remove and post from inside a delivery.
#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/base/main_thread.h"
#include "platform/base/notification.h"
#include "platform/base/value.h"

namespace base {

// The identity of a block observer; pass handle.get() to removeObserver().
class NotificationObserver {};

class NotificationCenter {
 public:
  using Block = std::function<void(const Notification&)>;

  static NotificationCenter& defaultCenter();

  NotificationCenter(const NotificationCenter&) = delete;
  NotificationCenter& operator=(const NotificationCenter&) = delete;

  // Calls `block` for every post of `name` (about `object` when one is given).
  std::shared_ptr<NotificationObserver> addObserverForName(const std::string& name,
                                                           const std::shared_ptr<void>& object,
                                                           Block block);

  // Calls `callback` on the target for every post of `name` (about `object` when given), while
  // the target lives. `callback` is a member function of T taking const Notification&, or any
  // callable taking (T&, const Notification&). The target's address identifies it for removal.
  // A MainThreadBound target must hear its posts on the main thread.
  template <class T, class F>
  void addObserver(const std::weak_ptr<T>& target, F callback, const std::string& name,
                   const std::shared_ptr<void>& object = nullptr) {
    auto alive = target.lock();
    if (!alive) return;
    addTargetObserver(alive.get(), std::weak_ptr<const void>(alive), name, object,
                      [target, callback = std::move(callback)](const Notification& n) {
                        if constexpr (std::is_base_of_v<MainThreadBound, T>) {
                          TVL_ASSERT_MAIN_THREAD();
                        }
                        if (auto t = target.lock()) std::invoke(callback, *t, n);
                      });
  }
  template <class T, class F>
  void addObserver(const std::shared_ptr<T>& target, F callback, const std::string& name,
                   const std::shared_ptr<void>& object = nullptr) {
    addObserver(std::weak_ptr<T>(target), std::move(callback), name, object);
  }

  // Removes every registration of `observer` (a target's address or a block handle's get()).
  void removeObserver(const void* observer);
  // Removes the registrations of `observer` for `name` ("" = all names) and `object`
  // (null = all objects).
  void removeObserver(const void* observer, const std::string& name,
                      const std::shared_ptr<void>& object = nullptr);

  void postNotificationName(const std::string& name, const std::shared_ptr<void>& object = nullptr);
  void postNotificationName(const std::string& name, const std::shared_ptr<void>& object,
                            const Value& userInfo);
  void postNotification(const Notification& notification);

 private:
  struct Registration;

  NotificationCenter();
  void addTargetObserver(const void* target, std::weak_ptr<const void> alive,
                         const std::string& name, const std::shared_ptr<void>& object, Block block);
  void add(std::shared_ptr<Registration> registration);
  void removeIf(const std::function<bool(const Registration&)>& match);
  void removeAll();

  std::mutex mu_;
  std::vector<std::shared_ptr<Registration>> registrations_;  // in registration order
};

}  // namespace base
