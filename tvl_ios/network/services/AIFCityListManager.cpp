/*
 * Keeps the city list in memory and in a property list through AIFPListManager, and the current
 * city in its own property list written directly. create() seeds the current-city file with the
 * nationwide entry when it reads back as null, then loads the stored list. A successful CityList
 * call replaces the in-memory list with the answer's data.city array, with nulls removed, and
 * writes it out. Every lookup scans the whole array in order and keeps the last match.
 */
#include "tvl_ios/network/services/AIFCityListManager.h"

#include <filesystem>

#include <nlohmann/json.hpp>

#include "platform/base/file_io.h"
#include "platform/base/log_sink.h"
#include "platform/base/property_list.h"
#include "platform/base/value_readers.h"
#include "platform/kits/hud/toast_view.h"
#include "tvl_ios/network/request/AIFAnswerMessage.h"
#include "tvl_ios/session/TVLUserPassport.h"

namespace {

constexpr double kFailureToastSeconds = 1.5;

// The last entry of `list` whose `key`, read as text, is `value`; null when none.
base::Value lastEntryWith(const base::Value& list, const char* key, const std::string& value) {
  base::Value found;
  // A list that is not an array (nothing loaded) gives null, which callers treat as not found.
  if (!list.is_array()) return found;
  for (const base::Value& entry : list) {
    const base::Value& field = base::member(entry, key);
    // Entries whose key is absent or null are skipped; when two entries share a value, the later
    // one is returned.
    if (!base::isNull(field) && base::stringValue(field) == value) found = entry;
  }
  return found;
}

}  // namespace

std::shared_ptr<AIFCityListManager> AIFCityListManager::create() {
  auto manager = makeManager<AIFCityListManager>();
  // A first run, or a file that does not parse to a dictionary, gets the nationwide entry written
  // before the list is read.
  if (manager->loadCurrentCityDataFromPlist().is_null()) {
    manager->saveCityToPlistWithData(nationwideCity());
  }
  *manager->cityData_ = manager->loadCityListDataFromPlist();
  return manager;
}

AIFCityListManager::AIFCityListManager() : cityData_(std::make_unique<base::Value>()) {}

AIFCityListManager::~AIFCityListManager() = default;

base::Value AIFCityListManager::nationwideCity() {
  return base::Value{{"cityID", "0000000"}, {"cityName", "全国"}};
}

base::Value AIFCityListManager::cities() const {
  // Callers that need to iterate get null instead of a non-array value.
  return cityData_->is_array() ? *cityData_ : base::Value();
}

void AIFCityListManager::setCityData(const base::Value& cityData) {
  *cityData_ = base::withoutNulls(cityData);
}

std::string AIFCityListManager::cityNameWithcityID(const std::string& cityID) const {
  return base::stringValue(lastEntryWith(*cityData_, "cityID", cityID), "cityName");
}

base::Value AIFCityListManager::cityInfoWithcityID(const std::string& cityID) const {
  return lastEntryWith(*cityData_, "cityID", cityID);
}

base::Value AIFCityListManager::cityInfoWithCityName(const std::string& cityName) const {
  std::string name = cityName;
  // Only these two exact spellings are mapped; any other name is compared exactly as given.
  if (name == "Beijin") name = "北京";
  if (name == "Shanghai") name = "上海";
  base::Value found;
  if (!cityData_->is_array()) return found;
  for (const base::Value& entry : *cityData_) {
    const base::Value& field = base::member(entry, "cityName");
    // Names that are not text never match; the last matching entry wins.
    if (field.is_string() && field.get<std::string>() == name) found = entry;
  }
  return found;
}

void AIFCityListManager::saveCityToPlistWithData(const base::Value& entry) {
  const base::Value& cityID = base::member(entry, "cityID");
  const base::Value& cityName = base::member(entry, "cityName");
  // Without a name the entry cannot be shown as the current city, so it is not stored.
  if (base::isNull(cityID) || base::isNull(cityName)) return;
  std::string path = AIFPListManager::libraryPath(kCurrentCityFileName);
  std::string error;
  // The file is written with mode 0600 (owner read and write only). A failed write is only logged,
  // and the caller is not told.
  if (!base::writePropertyList(path, base::Value{{"cityID", cityID}, {"cityName", cityName}}, 0600,
                               &error)) {
    base::logLine(base::LogLevel::kError, "Error saving plist: " + error);
  }
}

base::Value AIFCityListManager::loadCurrentCityDataFromPlist() {
  std::string path = AIFPListManager::libraryPath(kCurrentCityFileName);
  std::error_code ec;
  // A missing file is first created empty; whatever does not read back as a dictionary returns
  // null.
  if (!std::filesystem::exists(path, ec)) base::writeFileAtomically(path, "");
  std::optional<base::Value> city = base::readPropertyList(path);
  if (!city || !city->is_object()) return base::Value();
  return *city;
}

bool AIFCityListManager::saveCityList() {
  return plistManager().saveData(*cityData_, kCityListFileName);
}

base::Value AIFCityListManager::loadCityListDataFromPlist() {
  return plistManager().loadDataWithFileName(kCityListFileName);
}

AIFPListManager& AIFCityListManager::plistManager() {
  // Created on first use and then reused for every list read and write.
  if (!plistManager_) plistManager_ = std::make_unique<AIFPListManager>();
  return *plistManager_;
}

base::Value AIFCityListManager::paramsForApi(RTAPIBaseManager&) {
  return base::Value{{"userID", TVLUserPassport::getUserID()}};
}

bool AIFCityListManager::isCorrectWithCallBackData(RTAPIBaseManager&, const base::Value& data) {
  const base::Value& list = base::member(base::member(data, "data"), "city");
  // Because only a non-empty data.city array counts, an empty list from the server never replaces
  // the kept one.
  return list.is_array() && !list.empty();
}

void AIFCityListManager::managerCallAPIDidSuccess(RTAPIBaseManager&) {
  // The validator has already checked this path. The list is stored without nulls and saved;
  // saveCityList's result is ignored.
  setCityData(base::member(base::member(fetchedRawData(), "data"), "city"));
  saveCityList();
}

void AIFCityListManager::beforePerformFailWithResponse(const AIFURLResponsePtr& response) {
  std::string message = AIFAnswerTextMessage(response);
  if (!message.empty()) {
    // This toast stays at the bottom for 1.5 seconds, unlike the centred one from
    // TVLToastOnWindow. It runs before the base hook.
    kits::ToastView::makeToastOnKeyWindow(message, kFailureToastSeconds,
                                          kits::ToastPosition::Bottom);
  }
  RTAPIBaseManager::beforePerformFailWithResponse(response);
}
