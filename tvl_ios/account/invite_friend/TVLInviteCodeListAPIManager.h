// The signed-in user's own invitation codes ("interface=User&api=myInviteCode"): rows of
// {"code", "canUse" (0 or missing: still free), "shareUrl"}. Everything is accepted; a "data"
// that is not an array keeps the rows held. A failure is only printed. Same threads as
// RTAPIBaseManager.
#pragma once

#include <memory>
#include <string>

#include "tvl_ios/network/request/RTAPIBaseManager.h"

class TVLInviteCodeListAPIManager : public RTAPIBaseManager, public RTAPIManagerValidator {
 public:
  static std::shared_ptr<TVLInviteCodeListAPIManager> create() {
    return makeManager<TVLInviteCodeListAPIManager>();
  }
  TVLInviteCodeListAPIManager();
  ~TVLInviteCodeListAPIManager() override;

  std::string methodName() const override { return "interface=User&api=myInviteCode"; }
  std::string serviceType() const override { return kAIFServiceTvl; }
  RTAPIRequestMethod requestType() const override { return RTAPIRequestMethodPOST; }
  bool isCorrectWithParamsData(RTAPIBaseManager&, const base::Value&) override { return true; }
  bool isCorrectWithCallBackData(RTAPIBaseManager&, const base::Value&) override { return true; }
  void beforePerformSuccessWithResponse(const AIFURLResponsePtr& response) override;
  void beforePerformFailWithResponse(const AIFURLResponsePtr& response) override;

  // An array of code rows; empty before the first answer.
  const base::Value& codeListArr() const { return *codeListArr_; }

 private:
  std::unique_ptr<base::Value> codeListArr_;
};
