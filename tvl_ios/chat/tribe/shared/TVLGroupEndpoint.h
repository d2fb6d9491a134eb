// What the endpoints of the server's "Group" module share: a logged failure that runs the base
// hook (TVLLoggedFailureEndpoint; the members' endpoint writes its "msg" instead), the caller's
// parameters sent unchanged, and readers of the answer's "data". Main thread only.
#pragma once

#include <string>
#include <vector>

#include "tvl_ios/network/request/TVLLoggedFailureEndpoint.h"

class TVLGroupEndpoint : public TVLLoggedFailureEndpoint {
 protected:
  TVLGroupEndpoint() : TVLLoggedFailureEndpoint(FailureHook::kBase) {}
  // The answer's "data", or null.
  const base::Value& answerData() const;
  // Writes "data:%@" with the answer's "data" to the console.
  void logAnswerData() const;
};

// User ids or tribe ids as the Group endpoints take them: joined with "," and no blanks, in the
// given order ("" for none).
std::string TVLJoinedGroupIDs(const std::vector<std::string>& ids);
