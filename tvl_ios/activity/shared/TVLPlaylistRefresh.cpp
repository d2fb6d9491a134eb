/*
 * Posts and reads the playlist refresh notification, carrying the invitation state text as a
 * shared string in the notification's object.
 */
#include "tvl_ios/activity/shared/TVLPlaylistRefresh.h"

#include <memory>

#include "platform/base/notification_center.h"
#include "tvl_ios/session/TVLAppNotifications.h"

void TVLPostPlaylistRefresh(const std::string& isOnInvite) {
  base::NotificationCenter::defaultCenter().postNotificationName(
      KTVLPlaylistRefreshNotification, std::make_shared<std::string>(isOnInvite));
}

std::string TVLPlaylistRefreshState(const base::Notification& notification) {
  auto state = std::static_pointer_cast<std::string>(notification.object());
  // A notification without an object reads as "".
  return state ? *state : "";
}
