// "interface=Group&api=deleteGroup": tells the server a tribe was dissolved by its owner or left
// by a member, with the caller's "userID" and "groupID". Keeps nothing; a success writes
// "data:%@" to the console.
#pragma once

#include <memory>
#include <string>

#include "tvl_ios/chat/tribe/shared/TVLGroupEndpoint.h"

class TVLDeleteGroupManager : public TVLGroupEndpoint {
 public:
  static std::shared_ptr<TVLDeleteGroupManager> create() {
    return makeManager<TVLDeleteGroupManager>();
  }
  std::string methodName() const override { return "interface=Group&api=deleteGroup"; }
  void beforePerformSuccessWithResponse(const AIFURLResponsePtr& response) override;
};
