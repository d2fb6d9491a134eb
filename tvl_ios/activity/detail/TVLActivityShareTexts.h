// What sharing an activity from its detail says and where it points. Pure functions of the
// detail record; thread-safe.
#pragma once

#include <string>

#include "platform/base/value.h"

inline constexpr const char* kTVLActivityShareText = "我在 DAVORI 发现一个不错的活动！";

// "%@\n%@": "activityName" and "activityTime" (each "" when it is no text).
std::string TVLActivityShareTitle(const base::Value& record);

// "%@?activityID=%@": the share page "url" ("" when it is no text) and the record's
// "activityID", percent-escaped as a query value (an ordinary id is unchanged).
std::string TVLActivityShareURL(const base::Value& record);
