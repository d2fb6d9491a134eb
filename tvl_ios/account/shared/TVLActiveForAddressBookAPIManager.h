// The address-book upload ("interface=UserManager&api=phoneBook"): "userID" and "phoneList"
// (see TVLPhoneList.h) come from the parameter source unchanged. Every parameter set and answer
// is accepted; a "data" object is kept as data() ("inviterList", "accountStatus", "wxCode" and,
// when inviters were found, the user record); any other "data" keeps the previous one. A failure
// is only printed. Same threads as RTAPIBaseManager.
#pragma once

#include <memory>
#include <string>

#include "tvl_ios/network/request/RTAPIBaseManager.h"

class TVLActiveForAddressBookAPIManager : public RTAPIBaseManager, public RTAPIManagerValidator {
 public:
  static std::shared_ptr<TVLActiveForAddressBookAPIManager> create() {
    return makeManager<TVLActiveForAddressBookAPIManager>();
  }
  TVLActiveForAddressBookAPIManager();
  ~TVLActiveForAddressBookAPIManager() override;

  std::string methodName() const override { return "interface=UserManager&api=phoneBook"; }
  std::string serviceType() const override { return kAIFServiceTvl; }
  RTAPIRequestMethod requestType() const override { return RTAPIRequestMethodPOST; }
  bool isCorrectWithParamsData(RTAPIBaseManager&, const base::Value&) override { return true; }
  bool isCorrectWithCallBackData(RTAPIBaseManager&, const base::Value&) override { return true; }
  void beforePerformSuccessWithResponse(const AIFURLResponsePtr& response) override;
  void beforePerformFailWithResponse(const AIFURLResponsePtr& response) override;

  // The latest answer's "data" object; null before the first.
  const base::Value& data() const { return *data_; }

 private:
  std::unique_ptr<base::Value> data_;
};
