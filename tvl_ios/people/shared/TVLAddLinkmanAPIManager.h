// Records another user as a contact of the signed-in user: "interface=User&api=AddLinkman" with
// the caller's "userID" (own id) and "contactID". Any answer counts and nothing is kept; a
// success logs the answer's "data"; a failure is only logged (TVLLoggedFailureEndpoint), shows
// nothing and runs no base failure hook. Same threads as RTAPIBaseManager.
#pragma once

#include <memory>
#include <string>

#include "tvl_ios/network/request/TVLLoggedFailureEndpoint.h"

class TVLAddLinkmanAPIManager : public TVLLoggedFailureEndpoint {
 public:
  static std::shared_ptr<TVLAddLinkmanAPIManager> create() {
    return makeManager<TVLAddLinkmanAPIManager>();
  }
  TVLAddLinkmanAPIManager() : TVLLoggedFailureEndpoint(FailureHook::kLineOnly) {}
  std::string methodName() const override { return "interface=User&api=AddLinkman"; }
  void beforePerformSuccessWithResponse(const AIFURLResponsePtr& response) override;
};
