/*
 * Shows an activity's place on a map and hands navigation to an outside map app. The constructor
 * reads name, address, link and a lat/lng pair from the activity record; only a pair that parses
 * sets hasPlace_. hasPlace_ decides whether the red pin and the "导航" button exist. viewDidLoad
 * builds three navigation entries from the apps the device can open, starts the location service
 * and makes the map. The button opens an action sheet of the available titles, and the chosen
 * title picks how the destination is handed over. The map and location delegates are set while the
 * screen is visible and cleared when it goes.
 */
#include "tvl_ios/activity/places/TVLMapViewController.h"

#include <cmath>
#include <cstdlib>
#include <map>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/base/format.h"
#include "platform/base/log_sink.h"
#include "platform/base/value_readers.h"
#include "platform/kits/map/annotation_view.h"
#include "platform/kits/map/coordinate_converter.h"
#include "platform/kits/map/map_item.h"
#include "platform/kits/map/navigation.h"
#include "platform/ui/app/application.h"
#include "platform/ui/app/screen.h"
#include "platform/ui/controllers/navigation_controller.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/controls/label.h"
#include "tvl_ios/session/TVLUserPassport.h"
#include "tvl_ios/ui/text/NSString+HTML.h"
#include "tvl_ios/ui/views/RGBColor.h"
#include "tvl_ios/ui/views/TVLScreenSize.h"

namespace {

constexpr const char* kLocalMapTitle = "使用本地地图导航";
constexpr const char* kBaiduMapTitle = "使用百度地图导航";
constexpr const char* kAutoMapTitle = "使用高德地图导航";
constexpr const char* kLocalMapURL = "maps://";
constexpr const char* kBaiduMapURL = "baidumap://map/";
constexpr const char* kAutoMapURL = "iosamap://";
constexpr const char* kMerchentAnnotationIdentifier = "merAnnoMark";
constexpr const char* kUserAnnotationIdentifier = "userAnnoMark";

// A degree value of the record: a number, or a text that is a number as a whole.
std::optional<double> degrees(const base::Value& record, const char* key) {
  const base::Value& value = base::member(record, key);
  if (value.is_number()) return base::doubleValue(value);
  if (!value.is_string()) return std::nullopt;
  const std::string text = base::stringValue(value);
  if (text.empty()) return std::nullopt;
  char* end = nullptr;
  double parsed = std::strtod(text.c_str(), &end);
  if (*end != '\0' || !std::isfinite(parsed)) return std::nullopt;
  return parsed;
}

// The record's place, when both parts are numbers and form a coordinate on the earth.
std::optional<kits::Coordinate> placeOf(const base::Value& record) {
  auto latitude = degrees(record, "lat");
  auto longitude = degrees(record, "lng");
  // A record missing either part has no place, so the map shows no pin and offers no navigation.
  if (!latitude || !longitude) return std::nullopt;
  kits::Coordinate place{*latitude, *longitude};
  if (!kits::isValidCoordinate(place)) return std::nullopt;
  return place;
}

}  // namespace

TVLMapViewController::TVLMapViewController(const base::Value& merchentInfo)
    : merchentName_(base::stringValue(merchentInfo, "activityName")),
      merchentAdress_(base::stringValue(merchentInfo, "activityAddress")),
      merchentUrl_(base::stringValue(merchentInfo, "activityLink")),
      mapNavigationArr_(std::make_unique<base::Value>(base::Value::array())) {
  if (auto place = placeOf(merchentInfo)) {
    merchentLatitude_ = place->latitude;
    merchentLongitude_ = place->longitude;
    // Only set here; the default coordinates are never used for a pin or a route when this stays
    // false.
    hasPlace_ = true;
  }
}

TVLMapViewController::~TVLMapViewController() {
  // Nobody else reads the user's position once the screen is gone.
  if (locService_) locService_->stopUserLocationService();
}

void TVLMapViewController::viewDidLoad() {
  TVLBaseViewController::viewDidLoad();
  // Built before the navigation button exists, so rightBtnEvent always finds three entries.
  buildNavigationEntries();
  if (hasPlace_) {
    createNavBarViewTitle("地图", "", "导航", &TVLBaseViewController::backAction,
                          &TVLMapViewController::rightBtnEvent);
  } else {
    createNavBarViewTitle("地图", "", std::nullopt, &TVLBaseViewController::backAction, nullptr);
  }
  locService_ = kits::MapLocationService::create();
  // Location updates begin before the map exists. Callbacks only reach this screen once
  // viewWillAppear sets the delegates.
  locService_->startUserLocationService();
  mapView_ =
      std::make_shared<kits::MapView>(ui::Rect(0, 64, TVLScreenWidth(), TVLScreenHeight() - 64));
  mapView_->setShowsUserLocation(true);
  mapView_->setZoomLevel(16);
  if (hasPlace_) addMerchentAnnotation();
  view()->addSubview(mapView_);
}

void TVLMapViewController::buildNavigationEntries() {
  auto& application = ui::Application::sharedApplication();
  // Each entry is a one-member object from title to URL scheme. An app the device cannot open gets
  // an entry whose title is empty, so the array always has three members in a fixed order.
  auto entry = [](const char* title, const char* url) { return base::Value{{title, url}}; };
  const base::Value none = base::Value{{"", ""}};
  mapNavigationArr_->push_back(entry(kLocalMapTitle, kLocalMapURL));
  mapNavigationArr_->push_back(
      application.canOpenURL(kBaiduMapURL) ? entry(kBaiduMapTitle, kBaiduMapURL) : none);
  mapNavigationArr_->push_back(
      application.canOpenURL(kAutoMapURL) ? entry(kAutoMapTitle, kAutoMapURL) : none);
  // Reads the key of the object's first member, which is the title.
  auto titleOf = [](const base::Value& pair) { return pair.begin().key(); };
  localMapString_ = titleOf((*mapNavigationArr_)[0]);
  baiduMapString_ = titleOf((*mapNavigationArr_)[1]);
  autoMapString_ = titleOf((*mapNavigationArr_)[2]);
}

const std::shared_ptr<kits::PointAnnotation>& TVLMapViewController::merchentAnnotation() {
  if (!merchentAnnotation_) merchentAnnotation_ = std::make_shared<kits::PointAnnotation>();
  return merchentAnnotation_;
}

void TVLMapViewController::addMerchentAnnotation() {
  const auto& annotation = merchentAnnotation();
  annotation->setCoordinate(merchentCoordinate());
  annotation->setTitle(merchentAdress_);
  mapView_->addAnnotation(annotation);
  mapView_->selectAnnotation(annotation, true);
  mapView_->setCenterCoordinate(merchentCoordinate());
}

const std::shared_ptr<kits::PointAnnotation>& TVLMapViewController::userAnnotation() {
  if (!userAnnotation_) {
    base::Value stored = TVLUserPassport::getCurrentCLLocation();
    userAnnotation_ = std::make_shared<kits::PointAnnotation>();
    userAnnotation_->setCoordinate(
        {base::doubleValue(stored, "latitude"), base::doubleValue(stored, "longitude")});
    userAnnotation_->setTitle("我的位置");
  }
  return userAnnotation_;
}

void TVLMapViewController::viewWillAppear(bool animated) {
  TVLBaseViewController::viewWillAppear(animated);
  // mapView_ is made in viewDidLoad; before that there is nothing to forward to.
  if (!mapView_) return;
  mapView_->viewWillAppear();
  auto self = selfAs<TVLMapViewController>();
  mapView_->setDelegate(self);
  locService_->setDelegate(self);
}

void TVLMapViewController::viewWillDisappear(bool animated) {
  TVLBaseViewController::viewWillDisappear(animated);
  if (!mapView_) return;
  mapView_->viewWillDisappear();
  // Cleared on disappear so that neither the map nor the location service calls back into a hidden
  // screen.
  mapView_->setDelegate({});
  locService_->setDelegate({});
}

void TVLMapViewController::rightBtnEvent() {
  base::logLine(base::LogLevel::kInfo, "导航");
  // The local map is always offered; an app whose entry title is empty is left out of the sheet.
  std::vector<std::string> titles{localMapString_};
  if (!baiduMapString_.empty()) titles.push_back(baiduMapString_);
  if (!autoMapString_.empty()) titles.push_back(autoMapString_);
  auto sheet = std::make_shared<ui::ActionSheet>(std::nullopt, selfAs<TVLMapViewController>(),
                                                 "取消", std::nullopt, std::move(titles));
  sheet->setActionSheetStyle(ui::ActionSheetStyle::BlackOpaque);
  sheet->showInView(view());
}

void TVLMapViewController::clickedButtonAtIndex(const std::shared_ptr<ui::ActionSheet>& actionSheet,
                                                long buttonIndex) {
  if (buttonIndex == actionSheet->cancelButtonIndex()) return;
  // Matched by title, not index, because indices shift when an app is missing. With only the third
  // app installed the sheet shows [local, auto], and index 1 is the kAutoMapTitle entry.
  const std::string title = actionSheet->buttonTitleAtIndex(buttonIndex);
  if (title == kLocalMapTitle) {
    openLocalMap();
  } else if (title == kBaiduMapTitle) {
    openBaiduMap();
  } else if (title == kAutoMapTitle) {
    openAutoMap();
  }
}

void TVLMapViewController::openLocalMap() {
  if (!kits::MapItem::canOpenMapsWithItems()) return;
  // The stored coordinate is converted with bd09ToGcj02 before it is passed to the system maps.
  // The route runs from the current location and uses driving mode.
  kits::MapItem place(kits::MapPlacemark{kits::bd09ToGcj02(merchentCoordinate())});
  place.setName(merchentName_);
  kits::MapItem::openMapsWithItems(
      {kits::MapItem::mapItemForCurrentLocation(), place},
      {{kits::kLaunchOptionsDirectionsModeKey, kits::kLaunchOptionsDirectionsModeDriving}});
}

void TVLMapViewController::openBaiduMap() {
  kits::NaviPara para;
  para.naviType = kits::kNaviTypeNative;
  // Passed on unconverted, unlike the other two apps.
  para.endPoint = kits::PlanNode{merchentCoordinate(), merchentName_};
  para.appScheme = kAppScheme;
  kits::Navigation::openMapNavigation(para);
}

void TVLMapViewController::openAutoMap() {
  // Converted with bd09ToGcj02 like the local map. The URL is logged, then opened.
  const std::string url = amapURL(merchentName_, kits::bd09ToGcj02(merchentCoordinate()));
  base::logLine(base::LogLevel::kInfo, url);
  ui::Application::sharedApplication().openURL(url);
}

std::string TVLMapViewController::amapURL(const std::string& name, kits::Coordinate gcj02) {
  // The name is URL-encoded. The coordinates are written with eight decimal places, for example
  // 31.23456789.
  return base::format(
      "iosamap://viewMap?sourceApplication=DAVORI&backScheme=davori&poiname=%@&lat=%.8f&lon=%.8f&"
      "dev=0",
      urlencode(name), gcj02.latitude, gcj02.longitude);
}

kits::Coordinate TVLMapViewController::mapABCConvertToBaiDu(kits::Coordinate gcj02) {
  return kits::gcj02ToBd09(gcj02);
}

std::shared_ptr<kits::AnnotationView> TVLMapViewController::viewForAnnotation(
    kits::MapView& mapView, const std::shared_ptr<kits::PointAnnotation>& annotation) {
  // Only the merchant and user annotations get a custom view; any other annotation gets nullptr.
  const bool isMerchent = annotation && annotation == merchentAnnotation_;
  const bool isUser = annotation && annotation == userAnnotation_;
  if (!isMerchent && !isUser) return nullptr;
  const char* identifier = isMerchent ? kMerchentAnnotationIdentifier : kUserAnnotationIdentifier;
  auto pin = std::dynamic_pointer_cast<kits::PinAnnotationView>(
      mapView.dequeueReusableAnnotationViewWithIdentifier(identifier));
  // A reused view is given the new annotation and keeps the colour set when it was made for this
  // identifier.
  if (pin) {
    pin->setAnnotation(annotation);
    return pin;
  }
  pin = std::make_shared<kits::PinAnnotationView>(annotation, identifier);
  // The merchant pin is red, drops when added and can be dragged. The user pin is green.
  if (isMerchent) {
    pin->setPinColor(kits::PinAnnotationColorRed);
    pin->setAnimatesDrop(true);
    pin->setDraggable(true);
  } else {
    pin->setPinColor(kits::PinAnnotationColorGreen);
  }
  return pin;
}

void TVLMapViewController::didUpdateUserLocation(kits::MapLocationService&,
                                                 const kits::UserLocation& location) {
  if (mapView_) mapView_->updateLocationData(location);
}

void TVLMapViewController::didFailToLocateUserWithError(kits::MapLocationService&,
                                                        const kits::Error&) {
  base::logLine(base::LogLevel::kInfo, "定位失败");
}

std::shared_ptr<ui::View> TVLMapViewController::loadBottomView() {
  const double width = TVLScreenWidth();
  // The panel is a 95-point white strip at the bottom of the screen. It is added to the view and
  // also returned.
  auto bottom = std::make_shared<ui::View>(ui::Rect(0, TVLScreenHeight() - 95, width, 95));
  bottom->setBackgroundColor(ui::Color::whiteColor());
  auto name = std::make_shared<ui::Label>(ui::Rect(15, 10, width - 30, 16));
  name->setFont(ui::Font::boldSystemFontOfSize(16));
  name->setText(merchentName_);
  bottom->addSubview(name);
  auto address =
      std::make_shared<ui::Label>(ui::Rect(15, name->frame().maxY() + 10, width - 30, 14));
  address->setFont(ui::Font::systemFontOfSize(14));
  address->setTextColor(rgbColor(174, 174, 174));
  address->setText(merchentAdress_);
  bottom->addSubview(address);
  auto detail = std::make_shared<ui::Button>(ui::Rect(width - 100, 45, 100, 44));
  detail->setTitle("查看详情", ui::ControlStateNormal);
  detail->setTitleColor(ui::Color::blackColor(), ui::ControlStateNormal);
  detail->titleLabel()->setFont(ui::Font::systemFontOfSize(13));
  detail->setImage(ui::Image::imageNamed("map_rightRow.png"), ui::ControlStateNormal);
  // Shifting the title 30 points left and the image 70 points right puts the arrow image after the
  // text in the 100-point button.
  detail->setTitleEdgeInsets(ui::EdgeInsets{0, -30, 0, 0});
  detail->setImageEdgeInsets(ui::EdgeInsets{0, 70, 0, 0});
  bottom->addSubview(detail);
  view()->addSubview(bottom);
  return bottom;
}
