// Sends a report about a user, "interface=Feedback&api=Report": the parameters come from the
// report screen ("reportedUserID", "userID", "reportID", and "imgs" and "reason" when there
// are any). Never cached; only a dictionary answer counts. Keeps nothing; a failure runs the
// base hook, then shows the answer's "msg" as a toast on the window. Same threads as
// RTAPIBaseManager.
#pragma once

#include <memory>
#include <string>

#include "tvl_ios/network/request/TVLMessageShowingAPIManagers.h"

class TVLReportCommentAPIManager : public TVLToastOnFailureAPIManager {
 public:
  static std::shared_ptr<TVLReportCommentAPIManager> create() {
    return makeManager<TVLReportCommentAPIManager>();
  }
  std::string methodName() const override { return "interface=Feedback&api=Report"; }
};
