// What stands between an activity and the launch form, run by the discover tab, activity
// search, the activity detail, another user's liked list and the user's own liked list. In order:
// nobody signed in -> registration step one; at the discover tab and the detail, an account not
// activated (status 0 or 2) -> the activation screen (both presented in a new navigation
// controller); the open- invitation state "1" -> the alert tagged 1234 offering to like the
// activity instead; "3" -> the alert tagged 4321 offering to close the open invitation first;
// anything else -> the launch form with the activity hand-off dictionary, pushed. The sites differ
// as the Site values below say. One gate per site screen, which holds it; it is the alerts'
// delegate. Main thread only.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "platform/base/value.h"
#include "platform/ui/controllers/alert_view.h"
#include "platform/ui/controllers/view_controller.h"

inline constexpr long kTVLLaunchGateLikeAlertTag = 1234;
inline constexpr long kTVLLaunchGateCloseAlertTag = 4321;

// The activity record's keys the launch form gets, in its order.
inline constexpr std::array<const char*, 10> kTVLActivityHandOffKeys = {
    "posterImg", "activityName", "activityTime", "activityAddress",
    "price",     "launchNum",    "activityID",   "activityLink",
    "lat",       "lng"};

// The hand-off dictionary: each of the keys above that `record` has, with its value unchanged.
base::Value TVLActivityHandOff(const base::Value& record);

class TVLLaunchGate : public ui::AlertViewDelegate,
                      public std::enable_shared_from_this<TVLLaunchGate> {
 public:
  enum class Site { kDiscoverTab, kActivitySearch, kActivityDetail, kOtherLikedList, kMyLikedList };

  struct Hooks {
    // The site's open-invitation state and the id of that invitation, read when needed.
    std::function<std::string()> isOnInvite;
    std::function<std::string()> inviteID;
    // "喜欢": the list sites send the like request for `activityID` (not called when the
    // activity is already liked); the detail runs its own like action.
    std::function<void(const std::string& activityID)> like;
  };

  // `host` presents and pushes; held weakly.
  static std::shared_ptr<TVLLaunchGate> create(Site site, std::weak_ptr<ui::ViewController> host,
                                               Hooks hooks);
  TVLLaunchGate(Site site, std::weak_ptr<ui::ViewController> host, Hooks hooks);

  // Runs the gate for the activity record (the detail: its answer).
  void run(const base::Value& record);

  // The like offer's state: the activity is liked already, and which one to like. Set by run()
  // at the list sites (the discover tab, search and the own liked list for the state "1" only,
  // another user's liked list always); the discover tab and the own liked list mark a
  // successful like.
  bool isCollected() const { return isCollected_; }
  void setIsCollected(bool isCollected) { isCollected_ = isCollected; }
  const std::string& activityID() const { return activityID_; }

  // Only the first button acts: "喜欢" likes, "去关闭" opens the open invitation.
  void clickedButtonAtIndex(const std::shared_ptr<ui::AlertView>& alertView,
                            long buttonIndex) override;

 private:
  void noteLikeState(const base::Value& record);
  void showAlert(long tag, const std::string& message, const std::string& firstButton);
  void present(const std::shared_ptr<ui::ViewController>& screen);
  void push(const std::shared_ptr<ui::ViewController>& screen);
  void openOpenInvitation();

  Site site_;
  std::weak_ptr<ui::ViewController> host_;
  Hooks hooks_;
  bool isCollected_ = false;
  std::string activityID_;
};
