// A second request for the server's city list, kept apart from the city-list manager: it keeps
// a copy of the answer's "data"."city" array in cityList() and stores nothing. Parameters
// {"userID"} come from its parameter source; an answer counts when it is a dictionary. A failed
// answer's "msg" shows as a 1.5-second toast at the bottom of the window. Same threads as
// RTAPIBaseManager.
#pragma once

#include <memory>
#include <string>

#include "tvl_ios/network/request/RTAPIBaseManager.h"

class TVLCityListAPIManager : public RTAPIBaseManager, public RTAPIManagerValidator {
 public:
  static std::shared_ptr<TVLCityListAPIManager> create();

  TVLCityListAPIManager();
  ~TVLCityListAPIManager() override;

  // The session store's current city.
  static base::Value currentCity();

  // An empty array until an answer carried a city array.
  const base::Value& cityList() const { return *cityList_; }

  std::string methodName() const override { return "interface=Base&api=CityList"; }
  std::string serviceType() const override { return kAIFServiceTvl; }
  RTAPIRequestMethod requestType() const override { return RTAPIRequestMethodPOST; }
  bool isCorrectWithParamsData(RTAPIBaseManager&, const base::Value&) override { return true; }
  bool isCorrectWithCallBackData(RTAPIBaseManager&, const base::Value& data) override;
  void beforePerformSuccessWithResponse(const AIFURLResponsePtr& response) override;
  void beforePerformFailWithResponse(const AIFURLResponsePtr& response) override;

 private:
  std::unique_ptr<base::Value> cityList_;
};
