// Asks the server to make a charge for one credit package ("interface=PingxxPay&api=ChargeAuth");
// "data" is the charge object the payment client pays, passed on unread and never logged. The
// recharge screen is its parameter source; the answer must be a dictionary, and a failure's
// "msg" is a toast on the window. Same threads as RTAPIBaseManager.
#pragma once

#include <memory>
#include <string>

#include "tvl_ios/network/request/TVLMessageShowingAPIManagers.h"

class TVLChargeAuthAPIManager : public TVLToastOnFailureAPIManager {
 public:
  static std::shared_ptr<TVLChargeAuthAPIManager> create() {
    return makeManager<TVLChargeAuthAPIManager>();
  }
  std::string methodName() const override { return "interface=PingxxPay&api=ChargeAuth"; }
};
