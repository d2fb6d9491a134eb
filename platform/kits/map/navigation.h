// Hand-off of a destination to the map kit's own navigation app. The application fills a
// NaviPara (navigation type, end point, its own URL scheme for the way back) and the kit opens
// the app with it; see hand_off.h for the record each hand-off leaves. Thread-safe.
#pragma once

#include <string>

#include "platform/kits/location/coordinate.h"

namespace kits {

// A point of a route: a coordinate in the kit's system (BD-09) and its name.
struct PlanNode {
  Coordinate pt;
  std::string name;
};

// Turn-by-turn navigation in the app.
inline constexpr int kNaviTypeNative = 0;

struct NaviPara {
  int naviType = kNaviTypeNative;
  // The route starts at the current location.
  PlanNode endPoint;
  // The application's own URL scheme, e.g. "davori://", for the app's way back.
  std::string appScheme;
};

class Navigation {
 public:
  // The app's URL for `para`:
  //   baidumap://map/navi?type=<naviType>&lat=<%.8f>&lng=<%.8f>&coord=bd09&name=<name>&back=<scheme>
  // with the name and scheme form-escaped.
  static std::string urlForNavigation(const NaviPara& para);
  // Opens the app with `para`. False, and nothing opened, for an invalid end point; false
  // when the system does not take the URL.
  static bool openMapNavigation(const NaviPara& para);
};

}  // namespace kits
