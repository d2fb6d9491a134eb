// A user's profile: "interface=User&api=PersonDetail" (POST, never cached) with the parameters
// "userID" and "visitorID" of its source. personalInfo() is an empty object until a success and
// then the answer's "data" object, the profile record (it carries "accountStatus"). A failure
// logs the server's "msg". Same threads as RTAPIBaseManager.
#pragma once

#include <memory>
#include <string>

#include "platform/base/value.h"
#include "tvl_ios/network/RTAPIBaseManager.h"

class TVLPersonDetailAPIManager : public RTAPIBaseManager, public RTAPIManagerValidator {
 public:
  static std::shared_ptr<TVLPersonDetailAPIManager> create() {
    return makeManager<TVLPersonDetailAPIManager>();
  }
  TVLPersonDetailAPIManager();
  ~TVLPersonDetailAPIManager() override;

  std::string methodName() const override { return "interface=User&api=PersonDetail"; }
  std::string serviceType() const override { return kAIFServiceTvl; }
  RTAPIRequestMethod requestType() const override { return RTAPIRequestMethodPOST; }
  bool isCorrectWithParamsData(RTAPIBaseManager&, const base::Value&) override { return true; }
  bool isCorrectWithCallBackData(RTAPIBaseManager&, const base::Value& data) override;
  void beforePerformSuccessWithResponse(const AIFURLResponsePtr& response) override;
  void beforePerformFailWithResponse(const AIFURLResponsePtr& response) override;

  const base::Value& personalInfo() const { return *personalInfo_; }

 private:
  std::unique_ptr<base::Value> personalInfo_;
};
