// One user's profile record, "interface=User&api=PersonDetail" with "visitorID" (the user
// shown) and "userID" (the viewer, only when someone is signed in; TVLPersonDetailParams).
// Never cached; every answer counts. Keeps the last dictionary "data" as personalInfo (an
// empty dictionary before the first); any other answer leaves it. A failure logs the answer's
// "msg" and runs the base hook; nothing is shown, and failedUnanswered() tells a failure the
// server never answered from one it did. Same threads as RTAPIBaseManager.
#pragma once

#include <memory>
#include <string>

#include "tvl_ios/network/request/RTAPIBaseManager.h"
#include "tvl_ios/network/request/TVLAnswerValidators.h"

class TVLPersonDetailAPIManager : public RTAPIBaseManager, public TVLAnyAnswerValidator {
 public:
  static std::shared_ptr<TVLPersonDetailAPIManager> create() {
    return makeManager<TVLPersonDetailAPIManager>();
  }

  TVLPersonDetailAPIManager();
  ~TVLPersonDetailAPIManager() override;

  std::string methodName() const override { return "interface=User&api=PersonDetail"; }
  std::string serviceType() const override { return kAIFServiceTvl; }
  RTAPIRequestMethod requestType() const override { return RTAPIRequestMethodPOST; }
  void cleanData() override {}

  const base::Value& personalInfo() const { return *personalInfo_; }
  // Whether the latest call failed without an answer from the server: no network, or no
  // connection or answer at all (refused, timed out). An answer refusing the call is not one.
  bool failedUnanswered() const { return failedUnanswered_; }

  void beforePerformSuccessWithResponse(const AIFURLResponsePtr& response) override;
  void beforePerformFailWithResponse(const AIFURLResponsePtr& response) override;

 private:
  std::unique_ptr<base::Value> personalInfo_;
  bool failedUnanswered_ = false;
};

// The parameters for the profile of `visitorID` seen by whoever is signed in: "visitorID",
// and "userID" only when a user is signed in.
base::Value TVLPersonDetailParams(const std::string& visitorID);
