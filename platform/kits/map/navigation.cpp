/*
 * Builds the map kit app's navigation URL from a NaviPara. openMapNavigation checks the end point,
 * fills a HandOffRecord, and opens the URL through internal::handOff.
 */
#include "platform/kits/map/navigation.h"

#include "platform/kits/map/hand_off.h"
#include "platform/kits/map/url_text.h"

namespace kits {

std::string Navigation::urlForNavigation(const NaviPara& para) {
  return "baidumap://map/navi?type=" + std::to_string(para.naviType) +
         "&lat=" + internal::degreesText(para.endPoint.pt.latitude) +
         "&lng=" + internal::degreesText(para.endPoint.pt.longitude) +
         "&coord=bd09&name=" + internal::formEscaped(para.endPoint.name) +
         "&back=" + internal::formEscaped(para.appScheme);
}

bool Navigation::openMapNavigation(const NaviPara& para) {
  // An end point rejected by isValidCoordinate leaves no record. record.start stays nullopt,
  // meaning the current location.
  if (!isValidCoordinate(para.endPoint.pt)) return false;
  HandOffRecord record;
  record.app = kHandOffMapKitApp;
  record.destination = para.endPoint.pt;
  record.destinationName = para.endPoint.name;
  record.coordinateSystem = "bd09";
  record.naviType = para.naviType;
  record.backScheme = para.appScheme;
  record.url = urlForNavigation(para);
  return internal::handOff(std::move(record));
}

}  // namespace kits
