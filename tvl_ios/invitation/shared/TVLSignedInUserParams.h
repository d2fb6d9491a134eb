// The personal lists ask for the signed-in user's rows unless the screen names a user.
#pragma once

#include "platform/base/value.h"

// `params` (an object) with "userID" set to TVLUserPassport::getUserID() when it is missing,
// null or not a non-empty text.
base::Value TVLParamsWithSignedInUserID(base::Value params);
