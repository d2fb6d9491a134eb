// What the endpoints of the server's "Group" module share: the service, POST, never cached,
// the caller's parameters sent unchanged, every parameter set and answer accepted. A failure
// only writes "ERROR:%@" with the whole answer to the console (the members' endpoint writes its
// "msg" instead); the caller's failure callback says what the user sees. Main thread only.
#pragma once

#include <string>
#include <vector>

#include "tvl_ios/invitation/shared/TVLAnswerValidators.h"
#include "tvl_ios/network/request/RTAPIBaseManager.h"

class TVLGroupEndpoint : public RTAPIBaseManager, public TVLAnyAnswerValidator {
 public:
  std::string serviceType() const override { return kAIFServiceTvl; }
  RTAPIRequestMethod requestType() const override { return RTAPIRequestMethodPOST; }
  void cleanData() override {}
  void beforePerformFailWithResponse(const AIFURLResponsePtr& response) override;

 protected:
  // The answer's "data", or null.
  const base::Value& answerData() const;
  // Writes "data:%@" with the answer's "data" to the console.
  void logAnswerData() const;
};

// User ids or tribe ids as the Group endpoints take them: joined with "," and no blanks, in the
// given order ("" for none).
std::string TVLJoinedGroupIDs(const std::vector<std::string>& ids);
