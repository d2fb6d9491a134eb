/*
 * Shows the location service's city list as a three-column grid and lets a tap change the current
 * city. viewDidLoad copies the list once into cityList_, and the collection view is built on first
 * use with a TVLChipGrid as both delegate and data source; the grid's hooks call back into
 * entryAt, paintCity and chooseCity. The current city is read again from the city list manager on
 * every paint and every tap. A change is stored, the grid repainted and the notification posted
 * before the screen is popped.
 */
#include "tvl_ios/activity/places/TVLCityListVC.h"

#include <nlohmann/json.hpp>

#include "platform/base/notification_center.h"
#include "platform/base/run_loop.h"
#include "platform/base/value_readers.h"
#include "platform/ui/app/screen.h"
#include "platform/ui/controllers/navigation_controller.h"
#include "platform/ui/lists/collection_view_flow_layout.h"
#include "tvl_ios/ToolModles/Error/log.log/TVLLog.h"
#include "tvl_ios/activity/places/TVLCityListCollectionViewCell.h"
#include "tvl_ios/activity/places/TVLCityListCollectionViewHeadView.h"
#include "tvl_ios/network/services/AIFLocationManager.h"
#include "tvl_ios/session/TVLUserPassport.h"
#include "tvl_ios/ui/views/RGBColor.h"
#include "tvl_ios/ui/views/TVLScreenSize.h"

namespace {

// Each call asks the shared location manager again; nothing here keeps the manager.
std::shared_ptr<AIFCityListManager> cityListManager() {
  return AIFLocationManager::sharedInstance()->cityListManager();
}

std::string cityIDOf(const base::Value& city) {
  return base::stringValue(city, "cityID");
}

// What the city list manager stores as the current city: an entry with both an id and a name.
bool isStorableCity(const base::Value& city) {
  return !base::isNull(base::member(city, "cityID")) &&
         !base::isNull(base::member(city, "cityName"));
}

}  // namespace

// Starts as an empty array, so cityList() and the grid's chip count are usable before viewDidLoad.
TVLCityListVC::TVLCityListVC() : cityList_(std::make_unique<base::Value>(base::Value::array())) {}

TVLCityListVC::~TVLCityListVC() = default;

void TVLCityListVC::viewDidLoad() {
  TVLBaseViewController::viewDidLoad();
  initNavigationBar();
  base::Value cities = cityListManager()->cities();
  *cityList_ = cities.is_array() ? std::move(cities) : base::Value::array();
  view()->setBackgroundColor(rgbColor(247, 247, 247));
  view()->addSubview(cityCollectionView());
}

void TVLCityListVC::initNavigationBar() {
  createNavBarViewTitle("选择城市", "", std::nullopt, &TVLBaseViewController::backAction, nullptr);
}

const std::shared_ptr<ui::CollectionView>& TVLCityListVC::cityCollectionView() {
  if (cityCollectionView_) return cityCollectionView_;
  auto layout = std::make_shared<ui::CollectionViewFlowLayout>();
  layout->setScrollDirection(ui::CollectionViewScrollDirection::Vertical);
  layout->setMinimumLineSpacing(20);
  layout->setMinimumInteritemSpacing(0);
  // The 64 points below the top are left for the navigation bar.
  const double height = view()->bounds().height() - 64;
  cityCollectionView_ = std::make_shared<ui::CollectionView>(
      ui::Rect(0, 64, TVLScreenWidth() - 12, height), std::move(layout));
  cityCollectionView_->setBackgroundColor(rgbColor(247, 247, 247));
  cityCollectionView_->registerClass<TVLCityListCollectionViewCell>(
      kTVLCityListCollectionViewCellIndentifier);
  cityCollectionView_->registerClass<TVLCityListCollectionViewHeadView>(
      ui::CollectionElementKindSectionHeader, kTVLCityListCollectionViewHeadViewIndentifier);
  TVLChipGridHooks hooks;
  hooks.chipIdentifier = kTVLCityListCollectionViewCellIndentifier;
  hooks.titleIdentifier = kTVLCityListCollectionViewHeadViewIndentifier;
  // Every section gets the same count; the grid only ever asks for the one header shown.
  hooks.chipCount = [this](long) { return static_cast<long>(cityList_->size()); };
  hooks.fillChip = [this](ui::CollectionViewCell& cell, const ui::IndexPath& place) {
    if (auto* city = dynamic_cast<TVLCityListCollectionViewCell*>(&cell)) {
      paintCity(*city, place.item());
    }
  };
  hooks.fillTitle = [](ui::CollectionReusableView& view, long) {
    if (auto* head = dynamic_cast<TVLCityListCollectionViewHeadView*>(&view)) {
      head->title()->setText("热门城市");
    }
  };
  hooks.chipSize = [](const ui::IndexPath&) { return ui::Size{(TVLScreenWidth() - 12) / 3, 40}; };
  hooks.chose = [this](const ui::IndexPath& place) { chooseCity(place.item()); };
  grid_ = std::make_shared<TVLChipGrid>(std::move(hooks));
  cityCollectionView_->setDelegate(grid_);
  cityCollectionView_->setDataSource(grid_);
  return cityCollectionView_;
}

const base::Value& TVLCityListVC::entryAt(long item) const {
  // A negative item would wrap to a huge index when cast to size_t, so it is turned into null
  // first.
  if (item < 0) return base::nullValue();
  return base::element(*cityList_, static_cast<size_t>(item));
}

void TVLCityListVC::paintCity(TVLCityListCollectionViewCell& cell, long item) {
  const base::Value& entry = entryAt(item);
  if (entry.is_null()) return;
  const auto& label = cell.cityNameLabel();
  label->setText(base::stringValue(entry, "cityName"));
  // The current city is read afresh here, so after chooseCity stores a new one, reloadData paints
  // that city red.
  base::Value current = cityListManager()->loadCurrentCityDataFromPlist();
  // The cell is laid out before it is coloured.
  cell.setNeedsLayout();
  cell.layoutIfNeeded();
  const bool isCurrent = cityIDOf(entry) == cityIDOf(current);
  label->setBackgroundColor(isCurrent ? rgbColor(251, 94, 94) : ui::Color::whiteColor());
  label->setTextColor(isCurrent ? ui::Color::whiteColor() : rgbColor(102, 102, 102));
}

void TVLCityListVC::chooseCity(long item) {
  TVLLog::debug("选择城市-");
  const base::Value entry = entryAt(item);
  if (entry.is_null()) return;
  // An entry the manager cannot store would leave the current city as it was: it counts as
  // the current one, so nothing is announced and the screen stays.
  if (!isStorableCity(entry)) return;
  auto manager = cityListManager();
  // Tapping the city that is already current does nothing: nothing is stored, posted or closed.
  if (cityIDOf(entry) == cityIDOf(manager->loadCurrentCityDataFromPlist())) return;
  // Stored before reloadData, so the repaint reads the new city as current.
  manager->saveCityToPlistWithData(entry);
  TVLUserPassport::setCurrentCity(entry);
  cityCollectionView()->reloadData();
  base::NotificationCenter::defaultCenter().postNotificationName(
      TVLLocationManagerCityChangeNotification, sharedController());
  // The pop waits for the next turn of the main loop. The weak pointer lets it do nothing if the
  // screen is gone by then.
  std::weak_ptr<ui::ViewController> weak = sharedController();
  base::dispatchMain([weak] {
    auto self = weak.lock();
    if (!self) return;
    if (auto navigation = self->navigationController()) {
      navigation->popViewControllerAnimated(true);
    }
  });
}
