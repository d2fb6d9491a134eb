/*
 * Builds the activity map screen from an activity record, turning lat and lng into numbers through
 * their text form. It gives the screen a titled bar whose back button pops it.
 */
#include "tvl_ios/activity/TVLMapViewController.h"

#include <nlohmann/json.hpp>

#include "platform/base/value_readers.h"
#include "platform/ui/controllers/navigation_controller.h"

TVLMapViewController::TVLMapViewController(const base::Value& merchentInfo)
    : latitude_(base::doubleValue(base::stringValue(base::member(merchentInfo, "lat")))),
      longitude_(base::doubleValue(base::stringValue(base::member(merchentInfo, "lng")))),
      activityName_(base::stringValue(merchentInfo, "activityName")),
      activityAddress_(base::stringValue(merchentInfo, "activityAddress")),
      activityLink_(base::stringValue(merchentInfo, "activityLink")) {
  // Hides the tab bar while this screen is on a navigation stack.
  setHidesBottomBarWhenPushed(true);
}

void TVLMapViewController::viewDidLoad() {
  TVLBaseViewController::viewDidLoad();
  createNavBarViewTitle(activityName_, "", std::nullopt, &TVLMapViewController::backSuperVC);
}

void TVLMapViewController::backSuperVC() {
  // Does nothing when the screen is not inside a navigation controller.
  if (auto navigation = navigationController()) navigation->popViewControllerAnimated(true);
}
