// The evaluation screen's two requests, never cached; each shows a failed answer's "msg" as a
// toast on the window.
// - TVLEvaluateAPIManager: "interface=Comment&api=EvaluationInit" with "userID" and "inviteID":
//   the invitation and the evaluations so far (read through TVLInvitationEvaluateReformer).
// - TVLSendInviteCommentAPIManager: "interface=Comment&api=InviteComment" with "userID",
//   "inviteID", "content" (the text) and "evaluation" (1 good, 2 medium, 3 bad); the answer's
//   data is not used.
#pragma once

#include <memory>
#include <string>

#include "tvl_ios/network/request/TVLMessageShowingAPIManagers.h"

class TVLEvaluateAPIManager : public TVLToastOnFailureAPIManager {
 public:
  static std::shared_ptr<TVLEvaluateAPIManager> create() {
    return makeManager<TVLEvaluateAPIManager>();
  }
  std::string methodName() const override { return "interface=Comment&api=EvaluationInit"; }
};

class TVLSendInviteCommentAPIManager : public TVLToastOnFailureAPIManager {
 public:
  static std::shared_ptr<TVLSendInviteCommentAPIManager> create() {
    return makeManager<TVLSendInviteCommentAPIManager>();
  }
  std::string methodName() const override { return "interface=Comment&api=InviteComment"; }
};
