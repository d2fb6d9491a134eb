// The place of an activity on the map, with the user's own position, and the hand-off of the
// place to a navigation app from the bar's "导航" sheet: the system maps app (always offered,
// driving directions to the GCJ-02 point), the map kit's own app (BD-09, back to "davori://")
// and the Amap app (its URL with GCJ-02 degrees), each of the last two only when the
// application's URL registry can open its scheme.
//
// Made from an activity record: "lat" and "lng" (BD-09 degrees, numbers or numeric text),
// "activityName", "activityAddress" and "activityLink". Without a usable "lat" and "lng" the
// map shows no marker and the bar offers no "导航", so nothing is ever sent to 0, 0.
// The location service runs from loading until the screen is released. Main thread only.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/base/value.h"
#include "platform/kits/location/coordinate.h"
#include "platform/kits/map/map_location_service.h"
#include "platform/kits/map/map_view.h"
#include "platform/kits/map/point_annotation.h"
#include "platform/ui/controllers/action_sheet.h"
#include "tvl_ios/screen/TVLBaseViewController.h"

class TVLMapViewController : public TVLBaseViewController,
                             public kits::MapViewDelegate,
                             public kits::MapLocationServiceDelegate,
                             public ui::ActionSheetDelegate {
 public:
  // The return scheme the navigation apps use to come back.
  static constexpr const char* kAppScheme = "davori://";

  explicit TVLMapViewController(const base::Value& merchentInfo);
  ~TVLMapViewController() override;

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;

  double merchentLatitude() const { return merchentLatitude_; }
  double merchentLongitude() const { return merchentLongitude_; }
  const std::string& merchentName() const { return merchentName_; }
  const std::string& merchentAdress() const { return merchentAdress_; }
  const std::string& merchentUrl() const { return merchentUrl_; }
  // Whether the record held a usable place.
  bool hasMerchentPlace() const { return hasPlace_; }

  const std::shared_ptr<kits::MapView>& mapView() const { return mapView_; }
  const std::shared_ptr<kits::MapLocationService>& locService() const { return locService_; }
  // Made on first use.
  const std::shared_ptr<kits::PointAnnotation>& merchentAnnotation();
  // The user's stored position titled "我的位置"; made on first use. Nothing shows it.
  const std::shared_ptr<kits::PointAnnotation>& userAnnotation();
  const std::string& localMapString() const { return localMapString_; }
  const std::string& baiduMapString() const { return baiduMapString_; }
  const std::string& autoMapString() const { return autoMapString_; }
  // Three entries {title: URL}; one the system cannot open is {"": ""}.
  const base::Value& mapNavigationArr() const { return *mapNavigationArr_; }

  // The "导航" sheet.
  void rightBtnEvent();
  // A white bar along the bottom with the name, the address and "查看详情"; nothing shows it.
  std::shared_ptr<ui::View> loadBottomView();

  // GCJ-02 to BD-09, the inverse of the conversion the hand-offs use.
  static kits::Coordinate mapABCConvertToBaiDu(kits::Coordinate gcj02);
  // The Amap app's URL for a place (GCJ-02) and a name.
  static std::string amapURL(const std::string& name, kits::Coordinate gcj02);

  // The map view's and location service's delegate operations.
  std::shared_ptr<kits::AnnotationView> viewForAnnotation(
      kits::MapView& mapView, const std::shared_ptr<kits::PointAnnotation>& annotation) override;
  void didUpdateUserLocation(kits::MapLocationService& service,
                             const kits::UserLocation& location) override;
  void didFailToLocateUserWithError(kits::MapLocationService& service,
                                    const kits::Error& error) override;
  void clickedButtonAtIndex(const std::shared_ptr<ui::ActionSheet>& actionSheet,
                            long buttonIndex) override;

 private:
  void buildNavigationEntries();
  void addMerchentAnnotation();
  kits::Coordinate merchentCoordinate() const { return {merchentLatitude_, merchentLongitude_}; }
  void openLocalMap();
  void openBaiduMap();
  void openAutoMap();

  double merchentLatitude_ = 0;
  double merchentLongitude_ = 0;
  std::string merchentName_;
  std::string merchentAdress_;
  std::string merchentUrl_;
  bool hasPlace_ = false;

  std::shared_ptr<kits::MapView> mapView_;
  std::shared_ptr<kits::MapLocationService> locService_;
  std::shared_ptr<kits::PointAnnotation> merchentAnnotation_;
  std::shared_ptr<kits::PointAnnotation> userAnnotation_;
  std::string localMapString_;
  std::string baiduMapString_;
  std::string autoMapString_;
  std::unique_ptr<base::Value> mapNavigationArr_;
};
