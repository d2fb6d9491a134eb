// The signed-in user's credit balance and the recharge packages ("interface=base&api=CreditInit"):
// "data" is {"credit", "creditList": [{"money", "info", "discount"}], "getCreditUrl"}. It asks
// for the signed-in user itself; the answer must be a dictionary, and a failure's "msg" is a
// toast on the window. Same threads as RTAPIBaseManager.
#pragma once

#include <memory>
#include <string>

#include "tvl_ios/network/request/TVLMessageShowingAPIManagers.h"

class TVLCreditManagerAPIManager : public TVLToastOnFailureAPIManager,
                                   public RTAPIManagerParamSourceDelegate {
 public:
  static std::shared_ptr<TVLCreditManagerAPIManager> create() {
    return makeManager<TVLCreditManagerAPIManager>();
  }
  std::string methodName() const override { return "interface=base&api=CreditInit"; }
  // {"userID": the signed-in user's id}.
  base::Value paramsForApi(RTAPIBaseManager& manager) override;
};
