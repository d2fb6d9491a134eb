// "interface=Group&api=setGroupInfo": records a new tribe's avatar on the server, with the
// caller's "userID", "groupID" (the tribe id), "groupImg" (the avatar's address, "" for none)
// and, from the applicant screen, "inviteID". Keeps nothing; a success writes "data:%@" to the
// console.
#pragma once

#include <memory>
#include <string>

#include "tvl_ios/chat/tribe/shared/TVLGroupEndpoint.h"

class TVLSetGroupInfoManager : public TVLGroupEndpoint {
 public:
  static std::shared_ptr<TVLSetGroupInfoManager> create() {
    return makeManager<TVLSetGroupInfoManager>();
  }
  std::string methodName() const override { return "interface=Group&api=setGroupInfo"; }
  void beforePerformSuccessWithResponse(const AIFURLResponsePtr& response) override;
};
