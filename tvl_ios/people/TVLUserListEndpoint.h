// What the two "FriendsManager" endpoints that answer a list of user rows share (my friends,
// users found by phone): a POST to the application's service, never cached, every answer
// accepted. A success keeps "data" when it is a list and keeps the previous list otherwise
// (null before any); a failure is only logged. Same threads as RTAPIBaseManager.
#pragma once

#include <memory>
#include <string>

#include "tvl_ios/invitation/shared/TVLAnswerValidators.h"
#include "tvl_ios/network/request/RTAPIBaseManager.h"

class TVLUserListEndpoint : public RTAPIBaseManager, public TVLAnyAnswerValidator {
 public:
  TVLUserListEndpoint();
  ~TVLUserListEndpoint() override;

  std::string serviceType() const override { return kAIFServiceTvl; }
  RTAPIRequestMethod requestType() const override { return RTAPIRequestMethodPOST; }
  void cleanData() override {}

  void beforePerformSuccessWithResponse(const AIFURLResponsePtr& response) override;
  void beforePerformFailWithResponse(const AIFURLResponsePtr& response) override;

 protected:
  const base::Value& userRows() const { return *userRows_; }

 private:
  std::unique_ptr<base::Value> userRows_;
};
