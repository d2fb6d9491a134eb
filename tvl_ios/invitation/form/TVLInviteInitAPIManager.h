// The launch form's defaults ("interface=Base&api=InviteInit"): "userID" from the parameter
// source. Every parameter set and answer is accepted and a failure shows nothing (the screens
// say what they do then). Same threads as RTAPIBaseManager.
#pragma once

#include <memory>
#include <string>

#include "tvl_ios/network/request/RTAPIBaseManager.h"
#include "tvl_ios/network/request/TVLAnswerValidators.h"

class TVLInviteInitAPIManager : public RTAPIBaseManager, public TVLAnyAnswerValidator {
 public:
  static std::shared_ptr<TVLInviteInitAPIManager> create() {
    return makeManager<TVLInviteInitAPIManager>();
  }
  TVLInviteInitAPIManager();
  ~TVLInviteInitAPIManager() override;

  std::string methodName() const override { return "interface=Base&api=InviteInit"; }
  std::string serviceType() const override { return kAIFServiceTvl; }
  RTAPIRequestMethod requestType() const override { return RTAPIRequestMethodPOST; }
  void cleanData() override {}
  void beforePerformSuccessWithResponse(const AIFURLResponsePtr& response) override;

  // The last answer's "data" when it was a dictionary; kept when a later "data" is not (null at
  // first).
  const base::Value& dataSource() const { return *dataSource_; }
  // Whether an answer has come since the last loadData.
  bool hasAnswered() const { return answered_; }
  long long loadData() override;

 private:
  std::unique_ptr<base::Value> dataSource_;
  bool answered_ = false;
};
