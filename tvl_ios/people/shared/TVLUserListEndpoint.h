// What the two "FriendsManager" endpoints that answer a list of user rows share (my friends,
// users found by phone): a logged failure that runs the base hook (TVLLoggedFailureEndpoint), and
// a success keeps "data"
// when it is a list and keeps the previous list otherwise (null before any). Same threads as
// RTAPIBaseManager.
#pragma once

#include <memory>
#include <string>

#include "tvl_ios/network/request/TVLLoggedFailureEndpoint.h"

class TVLUserListEndpoint : public TVLLoggedFailureEndpoint {
 public:
  TVLUserListEndpoint();
  ~TVLUserListEndpoint() override;

  void beforePerformSuccessWithResponse(const AIFURLResponsePtr& response) override;

 protected:
  const base::Value& userRows() const { return *userRows_; }

 private:
  std::unique_ptr<base::Value> userRows_;
};
