// Targets and actions: what controls and gesture recognisers call when something happens.
// A target is held weakly (an action whose target has gone is dropped); the action is a member
// function taking nothing, the sender, or the sender and the event. Adding the same target and
// member function again only adds events to it, as on the phone, so configuring a reused cell
// twice does not fire twice. Main thread only.
#pragma once

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

namespace ui {

class Event;

template <class Sender>
class TargetActionList {
 public:
  using Block = std::function<void(const std::shared_ptr<Sender>& sender, const Event* event)>;

  template <class Target, class Owner>
  void add(const std::shared_ptr<Target>& target, void (Owner::*action)(), unsigned events) {
    addEntry(target, keyOf(action), events,
             [weak = std::weak_ptr<Target>(target), action](const std::shared_ptr<Sender>&,
                                                            const Event*) {
               auto t = weak.lock();
               if (!t) return false;
               ((*t).*action)();
               return true;
             });
  }

  template <class Target, class Owner, class S>
  void add(const std::shared_ptr<Target>& target, void (Owner::*action)(const std::shared_ptr<S>&),
           unsigned events) {
    addEntry(target, keyOf(action), events,
             [weak = std::weak_ptr<Target>(target), action](const std::shared_ptr<Sender>& sender,
                                                            const Event*) {
               auto t = weak.lock();
               if (!t) return false;
               ((*t).*action)(std::dynamic_pointer_cast<S>(sender));
               return true;
             });
  }

  template <class Target, class Owner, class S>
  void add(const std::shared_ptr<Target>& target,
           void (Owner::*action)(const std::shared_ptr<S>&, const Event*), unsigned events) {
    addEntry(target, keyOf(action), events,
             [weak = std::weak_ptr<Target>(target), action](const std::shared_ptr<Sender>& sender,
                                                            const Event* event) {
               auto t = weak.lock();
               if (!t) return false;
               ((*t).*action)(std::dynamic_pointer_cast<S>(sender), event);
               return true;
             });
  }

  // A block action; never merged with another.
  void addBlock(Block block, unsigned events) {
    entries_.push_back(Entry{
        {},
        false,
        {},
        events,
        [block = std::move(block)](const std::shared_ptr<Sender>& sender, const Event* event) {
          block(sender, event);
          return true;
        }});
  }

  // Drops `events` from the actions of `target` (null: of every target and block).
  void remove(const std::shared_ptr<void>& target, unsigned events) {
    for (Entry& e : entries_) {
      if (!target || (e.hasTarget && sameOwner(e.target, target))) e.events &= ~events;
    }
    prune();
  }

  // Calls, in the order they were added, every action registered for any of `events`.
  void send(const std::shared_ptr<Sender>& sender, unsigned events, const Event* event) {
    std::vector<Entry> copy = entries_;
    bool gone = false;
    for (Entry& e : copy) {
      if ((e.events & events) && !e.invoke(sender, event)) gone = true;
    }
    if (gone) prune();
  }

  unsigned allEvents() const {
    unsigned all = 0;
    for (const Entry& e : entries_) all |= e.events;
    return all;
  }
  size_t count() const { return entries_.size(); }

 private:
  using Invoke = std::function<bool(const std::shared_ptr<Sender>&, const Event*)>;
  struct Entry {
    std::weak_ptr<void> target;
    bool hasTarget;
    std::string key;  // the member function's type and bytes
    unsigned events;
    Invoke invoke;
  };

  template <class M>
  static std::string keyOf(M action) {
    std::string key = typeid(M).name();
    char bytes[sizeof(M)];
    std::memcpy(bytes, &action, sizeof(M));
    key.append(bytes, sizeof(M));
    return key;
  }

  static bool sameOwner(const std::weak_ptr<void>& a, const std::shared_ptr<void>& b) {
    return !a.owner_before(b) && !b.owner_before(a);
  }

  void addEntry(const std::shared_ptr<void>& target, std::string key, unsigned events,
                Invoke invoke) {
    if (!target) return;
    for (Entry& e : entries_) {
      if (e.hasTarget && e.key == key && sameOwner(e.target, target)) {
        e.events |= events;
        return;
      }
    }
    entries_.push_back(Entry{target, true, std::move(key), events, std::move(invoke)});
  }

  void prune() {
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(),
                                  [](const Entry& e) {
                                    return e.events == 0 || (e.hasTarget && e.target.expired());
                                  }),
                   entries_.end());
  }

  std::vector<Entry> entries_;
};

}  // namespace ui
