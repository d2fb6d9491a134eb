// Liking an activity ("interface=Event&api=CollectActivity"), taking the like back
// ("interface=Event&api=DelCollectActivity") and writing the message that goes with a like
// ("interface=User&api=UpdateContent", "userID", "eventRID", "content"). None keeps anything of
// an answer or is cached. On failure the like toasts the server's message on the window unless
// it begins with "信息" (those refusals are the server's notes, not errors) and must have been
// answered with a JSON object; the other two show a non-empty message in an "OK" alert. Same
// threads as RTAPIBaseManager.
#pragma once

#include <memory>
#include <string>

#include "platform/base/value.h"
#include "tvl_ios/network/request/TVLMessageShowingAPIManagers.h"

class TVLCollectActivityAPIManager : public TVLToastOnFailureAPIManager {
 public:
  static std::shared_ptr<TVLCollectActivityAPIManager> create() {
    return makeManager<TVLCollectActivityAPIManager>();
  }
  std::string methodName() const override { return "interface=Event&api=CollectActivity"; }
  // The base hook, then the toast as above.
  void beforePerformFailWithResponse(const AIFURLResponsePtr& response) override;
};

class TVLDelCollectActivityAPIManager : public TVLAlertOnFailureAPIManager {
 public:
  static std::shared_ptr<TVLDelCollectActivityAPIManager> create() {
    return makeManager<TVLDelCollectActivityAPIManager>();
  }
  std::string methodName() const override { return "interface=Event&api=DelCollectActivity"; }
};

class TVLUpdateContentManager : public TVLAlertOnFailureAPIManager {
 public:
  static std::shared_ptr<TVLUpdateContentManager> create() {
    return makeManager<TVLUpdateContentManager>();
  }
  std::string methodName() const override { return "interface=User&api=UpdateContent"; }
};

// The like and un-like parameters: {"userID": the signed-in user's id, "activityID":
// `activityID` when it is a text, else ""}.
base::Value TVLActivityLikeParams(const base::Value& activityID);
