// The server's list of cities and the user's current city. The list is asked for once at
// start-up ("interface=Base&api=CityList") and kept in Library/CityList.plist; until an answer
// comes it is the stored file of an earlier run or, on a first run, the application's bundled
// copy. Lookups go by city id and by city name. The current city is one entry
// {"cityID", "cityName"} in Library/CurrentCity.plist, nationwide ("0000000", "全国") until
// another is written.
//
// The manager is its own parameter source ({"userID"}), validator (an answer counts only with a
// non-empty "data"."city" array) and delegate. A failed answer's "msg" shows as a 1.5-second
// toast at the bottom of the window; the kept list stays.
//
// The list is written whole and atomically, so a failed write keeps the earlier file; nulls in
// the server's entries have no property-list form and are left out, in memory and on disk
// alike. REQUIRES: main thread, except the current-city operations, which only touch the file.
#pragma once

#include <memory>
#include <string>

#include "tvl_ios/network/request/RTAPIBaseManager.h"
#include "tvl_ios/network/stores/AIFPListManager.h"

class AIFCityListManager : public RTAPIBaseManager,
                           public RTAPIManagerValidator,
                           public RTAPIManagerParamSourceDelegate,
                           public RTAPIManagerApiCallBackDelegate {
 public:
  static constexpr const char* kCityListFileName = "CityList";
  static constexpr const char* kCurrentCityFileName = "CurrentCity";

  // Writes the nationwide current city when none is stored, then reads the list.
  static std::shared_ptr<AIFCityListManager> create();

  AIFCityListManager();
  ~AIFCityListManager() override;

  // The list when it is an array; null otherwise.
  base::Value cities() const;
  // The kept list, whatever it is (null when nothing could be read).
  const base::Value& cityData() const { return *cityData_; }
  void setCityData(const base::Value& cityData);

  // Lookups walk the list and keep the last match. The name of the city with `cityID` ("" when
  // none), and the entry (null when none). An entry's "cityID" is compared as text.
  std::string cityNameWithcityID(const std::string& cityID) const;
  base::Value cityInfoWithcityID(const std::string& cityID) const;
  // "Beijin" and "Shanghai" (exactly) are looked up as 北京 and 上海; names compare exactly.
  base::Value cityInfoWithCityName(const std::string& cityName) const;

  // Writes {"cityID", "cityName"} of `entry` as the current city. An entry without both (or
  // with a null one) is ignored.
  void saveCityToPlistWithData(const base::Value& entry);
  // The stored current city; null when none is stored or the file cannot be read.
  base::Value loadCurrentCityDataFromPlist();

  bool saveCityList();
  base::Value loadCityListDataFromPlist();
  AIFPListManager& plistManager();

  std::string methodName() const override { return "interface=Base&api=CityList"; }
  std::string serviceType() const override { return kAIFServiceTvl; }
  RTAPIRequestMethod requestType() const override { return RTAPIRequestMethodPOST; }
  base::Value paramsForApi(RTAPIBaseManager& manager) override;
  bool isCorrectWithParamsData(RTAPIBaseManager&, const base::Value&) override { return true; }
  bool isCorrectWithCallBackData(RTAPIBaseManager& manager, const base::Value& data) override;
  // Keeps and stores the new list.
  void managerCallAPIDidSuccess(RTAPIBaseManager& manager) override;
  void managerCallAPIDidFailed(RTAPIBaseManager&) override {}
  // Shows the answer's "msg".
  void beforePerformFailWithResponse(const AIFURLResponsePtr& response) override;

  // The default current city.
  static base::Value nationwideCity();

 private:
  std::unique_ptr<base::Value> cityData_;
  std::unique_ptr<AIFPListManager> plistManager_;
};
