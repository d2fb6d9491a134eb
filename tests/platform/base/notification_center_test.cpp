/*
 * Registers observers on the shared default center by name, optionally filtered by the posted
 * object, and records each delivery as "label:name" in the fixture's log so order can be checked
 * by comparing vectors. Observers are either callbacks, which return a handle for removal, or
 * target objects with a member function or callable. The tests cover delivery order, object
 * filtering, user info, removal during a post, targets whose owner is gone, removal for one name,
 * and the delivering thread.
 */
#include "platform/base/notification_center.h"

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/driving/base/relaunch.h"

namespace base {
namespace {

// Appends its label and the notification name to a log it does not own, so the fixture's log must
// outlive it.
struct Listener {
  std::vector<std::string>* log;
  std::string label;
  void onNotification(const Notification& n) { log->push_back(label + ":" + n.name()); }
};

class NotificationCenterTest : public ::testing::Test {
 protected:
  NotificationCenter& center = NotificationCenter::defaultCenter();
  std::vector<std::string> log;

  // Targets are passed as shared_ptr; the tests reset that pointer to check that a target that no
  // longer exists is not called.
  std::shared_ptr<Listener> listener(const std::string& label) {
    return std::make_shared<Listener>(Listener{&log, label});
  }
  // A null object means no sender filter, so such an observer hears posts about any object or
  // none.
  std::shared_ptr<NotificationObserver> block(const std::string& name, const std::string& label,
                                              std::shared_ptr<void> object = nullptr) {
    return center.addObserverForName(name, object, [this, label](const Notification& n) {
      log.push_back(label + ":" + n.name());
    });
  }
};

// A post about a reaches the two unfiltered callbacks and the target filtered on a, in the order
// they were added. Posts about b or about nothing skip the target.
TEST_F(NotificationCenterTest, DeliversInRegistrationOrderFilteredByObject) {
  auto a = std::make_shared<int>(1);
  auto b = std::make_shared<int>(2);
  auto t = listener("target");
  Value seenInfo;
  std::shared_ptr<void> seenObject;
  auto first = center.addObserverForName("N", nullptr, [&](const Notification& n) {
    log.push_back("first:N");
    seenInfo = n.userInfo();
    seenObject = n.object();
  });
  center.addObserver(t, &Listener::onNotification, "N", a);
  auto last = block("N", "last");
  auto other = block("Other", "other");

  center.postNotificationName("N", a, Value{{"height", 216}});
  EXPECT_EQ(log, (std::vector<std::string>{"first:N", "target:N", "last:N"}));
  EXPECT_EQ(seenInfo, (Value{{"height", 216}}));
  EXPECT_EQ(seenObject, a);

  log.clear();
  center.postNotificationName("N", b);  // the target only wants posts about `a`
  center.postNotificationName("N");
  EXPECT_EQ(log, (std::vector<std::string>{"first:N", "last:N", "first:N", "last:N"}));
  EXPECT_TRUE(seenInfo.is_null());

  driving::simulateRelaunch();  // a new process has no observers
  log.clear();
  center.postNotificationName("N", a);
  EXPECT_TRUE(log.empty());
}

// first removes both later observers while the post is walking the list, and neither runs in this
// post or the next.
TEST_F(NotificationCenterTest, ObserverRemovedDuringDeliveryIsNotCalled) {
  auto t = listener("target");
  std::shared_ptr<NotificationObserver> second;
  auto first = center.addObserverForName("N", nullptr, [&](const Notification&) {
    log.push_back("first");
    center.removeObserver(second.get());
    center.removeObserver(t.get());
  });
  second = block("N", "second");
  center.addObserver(t, &Listener::onNotification, "N");
  center.postNotificationName("N");
  center.postNotificationName("N");
  EXPECT_EQ(log, (std::vector<std::string>{"first", "first"}));
}

// gone is released before the post, and diesMidway during it by the first observer; the expected
// log shows neither target runs.
TEST_F(NotificationCenterTest, TargetThatNoLongerExistsIsNeverCalled) {
  auto gone = listener("gone");
  auto diesMidway = listener("midway");
  auto killer = center.addObserverForName("N", nullptr, [&](const Notification&) {
    log.push_back("killer");
    diesMidway.reset();  // the last owner of a later observer goes away during the post
  });
  center.addObserver(gone, &Listener::onNotification, "N");
  center.addObserver(
      diesMidway, [](Listener& l, const Notification& n) { l.onNotification(n); }, "N");
  gone.reset();
  center.postNotificationName("N");
  EXPECT_EQ(log, (std::vector<std::string>{"killer"}));
}

TEST_F(NotificationCenterTest, RemovalForOneNameKeepsTheOthers) {
  auto t = listener("t");
  center.addObserver(t, &Listener::onNotification, "A");
  center.addObserver(t, &Listener::onNotification, "B");
  // Removing for one name keeps the target's other registration; removing with no name drops the
  // rest.
  center.removeObserver(t.get(), "A");
  center.postNotificationName("A");
  center.postNotificationName("B");
  EXPECT_EQ(log, (std::vector<std::string>{"t:B"}));
  center.removeObserver(t.get());
  center.postNotificationName("B");
  EXPECT_EQ(log.size(), 1u);
}

// The callback records the worker's id, not the main thread's, because delivery runs on the thread
// that posts.
TEST_F(NotificationCenterTest, DeliversOnThePostingThread) {
  std::thread::id deliveredOn;
  auto handle = center.addObserverForName(
      "N", nullptr, [&](const Notification&) { deliveredOn = std::this_thread::get_id(); });
  std::thread::id poster;
  std::thread worker([&] {
    poster = std::this_thread::get_id();
    center.postNotificationName("N");
  });
  worker.join();
  EXPECT_EQ(deliveredOn, poster);
  // Removed explicitly because the callback captures locals by reference, and the shared center
  // outlives this test.
  center.removeObserver(handle.get());
}

}  // namespace
}  // namespace base
