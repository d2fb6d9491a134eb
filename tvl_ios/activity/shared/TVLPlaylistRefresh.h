// KTVLPlaylistRefreshNotification carries the user's open-invitation state text (the last list
// or search answer's "isOnInvite") as its object. These two keep the object's type in one place
// for the lists that post it and the detail that follows it. Main thread only.
#pragma once

#include <string>

#include "platform/base/notification.h"
#include "tvl_ios/session/TVLAppNotifications.h"

void TVLPostPlaylistRefresh(const std::string& isOnInvite);

// The state text the notification carries; "" when it carries none.
std::string TVLPlaylistRefreshState(const base::Notification& notification);
