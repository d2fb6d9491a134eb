/*
 * Supplies the signed-in user's ID to list requests that name no user.
 */
#include "tvl_ios/invitation/shared/TVLSignedInUserParams.h"

#include <nlohmann/json.hpp>

#include "platform/base/value_readers.h"
#include "tvl_ios/session/TVLUserPassport.h"

base::Value TVLParamsWithSignedInUserID(base::Value params) {
  // Any non-object input, null included, is replaced by an empty object.
  if (!params.is_object()) params = base::Value::object();
  if (!base::isNonEmptyString(base::member(params, "userID"))) {
    params["userID"] = TVLUserPassport::getUserID();
  }
  return params;
}
