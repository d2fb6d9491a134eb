/*
 * Supplies CreditInit's only parameter, the signed-in user's ID.
 */
#include "tvl_ios/credit/TVLCreditManagerAPIManager.h"

#include <nlohmann/json.hpp>

#include "tvl_ios/session/TVLUserPassport.h"

base::Value TVLCreditManagerAPIManager::paramsForApi(RTAPIBaseManager&) {
  return {{"userID", TVLUserPassport::getUserID()}};
}
