// Choosing the current city on the grid of the stored city list: the mark, a tap that changes
// the city (stored before observers run, then the screen closes), taps that change nothing.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/base/clock.h"
#include "platform/base/notification_center.h"
#include "platform/base/run_loop.h"
#include "platform/base/value_readers.h"
#include "platform/driving/ui/lists.h"
#include "platform/driving/ui/touches.h"
#include "platform/ui/app/window.h"
#include "tests/support/screen_fixture.h"
#include "tests/support/settle.h"
#include "tests/support/test_environment.h"
#include "tvl_ios/activity/places/TVLCityListCollectionViewCell.h"
#include "tvl_ios/activity/places/TVLCityListCollectionViewHeadView.h"
#include "tvl_ios/activity/places/TVLCityListVC.h"
#include "tvl_ios/network/services/AIFLocationManager.h"
#include "tvl_ios/screen/TVLBaseNavigationController.h"
#include "tvl_ios/screen/TVLBaseViewController.h"
#include "tvl_ios/session/TVLUserPassport.h"
#include "tvl_ios/ui/views/RGBColor.h"

namespace {

using base::Value;

// Only the first entry has pinyin, Hangzhou's id is a number, and the sixth entry has no id. The
// tests rely on item 4 being Hangzhou and item 5 being the entry without an id.
const Value kSevenCities = Value::array({
    {{"cityID", "110100"}, {"cityName", "北京"}, {"pinyin", "beijing"}},
    {{"cityID", "310100"}, {"cityName", "上海"}},
    {{"cityID", "440100"}, {"cityName", "广州"}},
    {{"cityID", "440300"}, {"cityName", "深圳"}},
    {{"cityID", 330100}, {"cityName", "杭州"}},  // a number compares as its text
    {{"cityName", "无编号"}},
    {{"cityID", "510100"}, {"cityName", "成都"}},
});

class CityListScreenTest
    : public tvltest::ScreenTest<TVLBaseViewController, TVLBaseNavigationController> {
 protected:
  // The manual clock is installed before showHome, so every settle below drives time step by step.
  // For each city-change notification the observer records its object and the current city read at
  // that moment. That is how a test proves the city was stored before observers ran.
  void SetUp() override {
    clock = base::testing::installManualClock();
    showHome();
    manager = AIFLocationManager::sharedInstance()->cityListManager();
    observer = base::NotificationCenter::defaultCenter().addObserverForName(
        TVLLocationManagerCityChangeNotification, nullptr, [this](const base::Notification& note) {
          posts.push_back(note.object());
          citiesSeen.push_back(TVLUserPassport::getCurrentCity());
        });
  }
  // Removes the observer so notifications in later tests don't reach this fixture after it is
  // gone.
  void TearDown() override {
    base::NotificationCenter::defaultCenter().removeObserver(observer.get());
  }

  std::shared_ptr<TVLCityListVC> open(const Value& cities) {
    // The list is stored in the shared manager before the push, so the screen finds it when built.
    // nullptr stands for no stored list.
    manager->setCityData(cities);
    auto screen = std::make_shared<TVLCityListVC>();
    navigation->pushViewController(screen, true);
    tvltest::settle(*clock);
    return screen;
  }
  std::shared_ptr<TVLCityListCollectionViewCell> cell(TVLCityListVC& screen, long item) {
    return std::dynamic_pointer_cast<TVLCityListCollectionViewCell>(
        screen.cityCollectionView()->cellForItemAtIndexPath(
            ui::IndexPath::indexPathForItem(item, 0)));
  }
  // The names of the marked cells.
  std::vector<std::string> marked(TVLCityListVC& screen) {
    // Every visible cell must be either marked (red 251,94,94 background with white text) or plain
    // (white background with grey 102 text). Any other colours fail an expectation here.
    std::vector<std::string> names;
    for (const auto& visible : screen.cityCollectionView()->visibleCells()) {
      auto city = std::dynamic_pointer_cast<TVLCityListCollectionViewCell>(visible);
      if (city->cityNameLabel()->backgroundColor() == rgbColor(251, 94, 94)) {
        EXPECT_EQ(city->cityNameLabel()->textColor(), ui::Color::whiteColor());
        names.push_back(city->cityNameLabel()->text());
      } else {
        EXPECT_EQ(city->cityNameLabel()->backgroundColor(), ui::Color::whiteColor());
        EXPECT_EQ(city->cityNameLabel()->textColor(), rgbColor(102, 102, 102));
      }
    }
    return names;
  }
  void tap(TVLCityListVC& screen, long item) {
    // Taps an item of section 0 through the driving layer, the way a touch would, rather than
    // calling the screen.
    ui::driving::tapItem(screen.cityCollectionView(), ui::IndexPath::indexPathForItem(item, 0));
  }

  std::shared_ptr<AIFCityListManager> manager;
  std::shared_ptr<base::NotificationObserver> observer;
  std::vector<std::shared_ptr<void>> posts;
  std::vector<Value> citiesSeen;
};

TEST_F(CityListScreenTest, NoStoredListShowsAnEmptyGridUnderTheHeader) {
  // With no stored list the grid has no items, but its section header is still supplied with its
  // title.
  auto screen = open(nullptr);
  EXPECT_TRUE(screen->hidesBottomBarWhenPushed());
  EXPECT_EQ(screen->superNavBarView()->titleLabel()->text(), "选择城市");
  EXPECT_EQ(screen->cityCollectionView()->frame(), ui::Rect(0, 64, 363, 603));
  EXPECT_EQ(screen->cityCollectionView()->numberOfItemsInSection(0), 0);
  auto header = std::dynamic_pointer_cast<TVLCityListCollectionViewHeadView>(
      screen->cityCollectionView()->supplementaryViewForElementKind(
          ui::CollectionElementKindSectionHeader, ui::IndexPath::indexPathForItem(0, 0)));
  ASSERT_NE(header, nullptr);
  EXPECT_EQ(header->title()->text(), "热门城市");
  EXPECT_EQ(header->title()->superview(), header);
  picture("city_list_empty");
}

TEST_F(CityListScreenTest, SevenCitiesFillThreeRowsAndTheNationwideDefaultMarksNone) {
  auto screen = open(kSevenCities);
  // With nothing saved, the current city is the manager's nationwide default. None of the seven
  // entries matches it, so no cell is marked.
  EXPECT_EQ(TVLUserPassport::getCurrentCity(), AIFCityListManager::nationwideCity());
  ASSERT_EQ(screen->cityCollectionView()->visibleCells().size(), 7u);
  // Three columns across 363 points make each cell 121 wide, with rows 60 apart from y 45. Item 4
  // sits in column 1 of row 1: x 121, y 105, 121 by 40.
  const double width = 363.0 / 3;
  for (long item = 0; item < 7; ++item) {
    SCOPED_TRACE(item);
    auto city = cell(*screen, item);
    ASSERT_NE(city, nullptr);
    EXPECT_EQ(city->frame(), ui::Rect(width * (item % 3), 45 + 60 * (item / 3), width, 40));
    EXPECT_EQ(city->cityNameLabel()->frame(), ui::Rect(12, 0, width - 12, 40));
    EXPECT_EQ(city->cityNameLabel()->text(), base::stringValue(kSevenCities[item], "cityName"));
  }
  EXPECT_TRUE(marked(*screen).empty());

  // A list holding the nationwide id marks that entry.
  Value withNationwide = kSevenCities;
  // Appending the nationwide entry makes an eighth item, and its name is expected to be the only
  // one marked.
  withNationwide.push_back(AIFCityListManager::nationwideCity());
  // Pops first, so the second screen is pushed onto home rather than onto the first screen.
  navigation->popViewControllerAnimated(false);
  screen = open(withNationwide);
  EXPECT_EQ(marked(*screen), std::vector<std::string>{"全国"});
}

TEST_F(CityListScreenTest, ChoosingAnotherCityStoresItAnnouncesItAndCloses) {
  // Saving Shanghai first makes it the current city, so its cell starts marked.
  manager->saveCityToPlistWithData(kSevenCities[1]);
  auto screen = open(kSevenCities);
  EXPECT_EQ(marked(*screen), std::vector<std::string>{"上海"});
  picture("city_list");

  tap(*screen, 4);
  // Stored before the observers ran; the mark moved at once; the screen closes a turn later.
  ASSERT_EQ(posts.size(), 1u);
  EXPECT_EQ(posts[0], std::static_pointer_cast<void>(screen));
  // The stored Hangzhou keeps its numeric id as given, and it was already current when the
  // observer ran.
  EXPECT_EQ(citiesSeen[0], (Value{{"cityID", 330100}, {"cityName", "杭州"}}));
  EXPECT_EQ(marked(*screen), std::vector<std::string>{"杭州"});
  EXPECT_EQ(navigation->topViewController(), screen);
  picture("city_list_chosen");
  // The pop only happens once the clock is settled, bringing home back on top.
  tvltest::settle(*clock);
  EXPECT_EQ(navigation->topViewController(), home);
  EXPECT_EQ(base::stringValue(TVLUserPassport::getCurrentCity(), "cityName"), "杭州");
}

TEST_F(CityListScreenTest, TheCurrentCityAnEntryWithoutIdAndTheBackButtonChangeNothing) {
  manager->saveCityToPlistWithData(kSevenCities[0]);
  auto screen = open(kSevenCities);
  tap(*screen, 0);  // already current
  tap(*screen, 5);  // no id: nothing could be stored, so nothing is announced
  tvltest::settle(*clock);
  EXPECT_TRUE(posts.empty());
  EXPECT_EQ(navigation->topViewController(), screen);
  EXPECT_EQ(TVLUserPassport::getCurrentCity(), (Value{{"cityID", "110100"}, {"cityName", "北京"}}));
  EXPECT_EQ(marked(*screen), std::vector<std::string>{"北京"});

  // The back button pops the screen; it posts nothing and leaves Beijing as the current city.
  ui::driving::tapView(screen->superNavBarView()->leftButton());
  tvltest::settle(*clock);
  EXPECT_EQ(navigation->topViewController(), home);
  EXPECT_TRUE(posts.empty());
  EXPECT_EQ(base::stringValue(TVLUserPassport::getCurrentCity(), "cityID"), "110100");
}

}  // namespace
