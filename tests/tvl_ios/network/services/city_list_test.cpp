// The city list: the bundled fallback, the stored list, the request that replaces it, lookups
// and the current city.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "platform/base/property_list.h"
#include "platform/driving/kits/shown_feedback.h"
#include "platform/kits/hud/toast_view.h"
#include "platform/ui/app/window.h"
#include "tests/tvl_ios/network/request_layer_fixture.h"
#include "tvl_ios/network/services/AIFCityListManager.h"

namespace {

using base::Value;

constexpr const char* kCityList = "interface=Base&api=CityList";

// A file that is missing or unreadable reads as a null Value.
Value readLibraryPlist(const char* name) {
  return base::readPropertyList(AIFPListManager::libraryPath(name)).value_or(Value());
}

class CityListTest : public reqtest::RequestLayerTest {
 protected:
  // Sends the request and waits for its answer.
  void load(const std::shared_ptr<AIFCityListManager>& manager) {
    // An ASSERT inside a helper only leaves the helper, so callers of load carry on after a
    // timeout.
    manager->loadData();
    ASSERT_TRUE(pumpUntil([&] { return !manager->isLoading(); }));
  }
};

// On the first run, before any request, the current city is nationwide. The list is the bundled
// plist, and no CityList file has been written yet.
TEST_F(CityListTest, FirstRunIsNationwideWithTheBundledList) {
  auto manager = AIFCityListManager::create();
  EXPECT_EQ(readLibraryPlist("CurrentCity"), AIFCityListManager::nationwideCity());
  Value bundled = base::readPropertyList(tvltest::sourceDir() + "/tvl_ios/resources/CityList.plist")
                      .value_or(Value());
  ASSERT_TRUE(bundled.is_array());
  EXPECT_EQ(manager->cities(), bundled);
  EXPECT_EQ(manager->cityInfoWithCityName("深圳"),
            (Value{{"cityID", "440300"}, {"cityName", "深圳"}}));
  EXPECT_FALSE(std::filesystem::exists(AIFPListManager::libraryPath("CityList")));
}

TEST_F(CityListTest, AnAnswerIsStoredWithoutNullsAndReloaded) {
  // Two entries share a name while one of them has a numeric id, and one entry carries a null.
  // Together they exercise the duplicate, numeric-id and null paths.
  Value cities = Value::array({
      {{"cityID", "1"}, {"cityName", "北京"}, {"pinyin", nullptr}},
      {{"cityID", 2}, {"cityName", "北京"}},
      {{"cityID", "3"}, {"cityName", "上海"}},
  });
  server->setAnswer(kCityList,
                    devserver::Answer::json(Value{{"code", 200}, {"data", {{"city", cities}}}}));
  auto manager = AIFCityListManager::create();
  load(manager);
  // With nobody signed in, the request still carries a userID field, and it is empty.
  EXPECT_EQ(server->requests(kCityList).at(0).form["userID"], "");

  // The list is stored without its null members, and a new manager reads that stored copy back.
  Value stored = base::withoutNulls(cities);
  EXPECT_EQ(readLibraryPlist("CityList"), stored);
  auto reloaded = AIFCityListManager::create();
  EXPECT_EQ(reloaded->cities(), stored);

  // Lookups keep the last match; ids compare as text, names exactly.
  EXPECT_EQ(base::stringValue(reloaded->cityInfoWithCityName("北京"), "cityID"), "2");
  EXPECT_EQ(base::stringValue(reloaded->cityInfoWithCityName("Beijin"), "cityID"), "2");
  EXPECT_EQ(base::stringValue(reloaded->cityInfoWithCityName("Shanghai"), "cityID"), "3");
  EXPECT_TRUE(reloaded->cityInfoWithCityName("beijin").is_null());
  // The id "2" is given as text yet matches the entry whose id is the number 2.
  EXPECT_EQ(reloaded->cityNameWithcityID("2"), "北京");
  EXPECT_EQ(reloaded->cityInfoWithcityID("1"), stored[0]);
  EXPECT_TRUE(reloaded->cityInfoWithcityID("9").is_null());
  EXPECT_EQ(reloaded->cityNameWithcityID("9"), "");
}

TEST_F(CityListTest, AnAnswerWithoutCitiesKeepsTheStoredListAndShowsTheMessage) {
  // A key, visible window is needed for the toast to be shown.
  auto window = std::make_shared<ui::Window>();
  window->makeKeyAndVisible();
  auto manager = AIFCityListManager::create();
  load(manager);  // the fixture's list
  Value before = readLibraryPlist("CityList");
  ASSERT_TRUE(before.is_array());

  // A successful answer with an empty city array counts as an invalid response.
  server->setAnswer(
      kCityList,
      devserver::Answer::json(
          Value{{"code", 200}, {"msg", "城市列表更新中"}, {"data", {{"city", Value::array()}}}}));
  load(manager);
  // The stored list survives in memory and on disk, and the answer's msg appears as a toast at the
  // bottom for 1.5 seconds.
  EXPECT_EQ(manager->errorType(), RTAPIErrorKindInvalidResponse);
  EXPECT_EQ(manager->cities(), before);
  EXPECT_EQ(readLibraryPlist("CityList"), before);
  auto toast = kits::driving::lastShownToast();
  ASSERT_TRUE(toast);
  EXPECT_EQ(toast->text(), "城市列表更新中");
  EXPECT_EQ(toast->position(), kits::ToastPosition::Bottom);
  EXPECT_EQ(toast->duration(), 1.5);
}

// Only cityID and cityName are kept, so the extra "hot" member is dropped.
TEST_F(CityListTest, TheCurrentCityKeepsOnlyItsIdAndName) {
  auto manager = AIFCityListManager::create();
  manager->saveCityToPlistWithData(Value{{"cityID", "440300"}, {"cityName", "深圳"}, {"hot", 1}});
  Value shenzhen{{"cityID", "440300"}, {"cityName", "深圳"}};
  EXPECT_EQ(manager->loadCurrentCityDataFromPlist(), shenzhen);
  // An entry missing either field, or with a null id, is ignored, and the earlier city stays
  // stored.
  for (const Value& incomplete : {Value{{"cityName", "上海"}}, Value{{"cityID", "310100"}},
                                  Value{{"cityID", nullptr}, {"cityName", "上海"}}}) {
    manager->saveCityToPlistWithData(incomplete);
    EXPECT_EQ(manager->loadCurrentCityDataFromPlist(), shenzhen) << incomplete;
  }
}

}  // namespace
