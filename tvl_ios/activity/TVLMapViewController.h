// The map of an activity's place, made from the activity record: "lat" and "lng" (any kind,
// read as text, then as numbers), "activityName", "activityAddress" and "activityLink". For now
// it keeps them and shows its bar; the map and the hand-off to navigation apps of the
// activities module grow here. Main thread only.
#pragma once

#include <string>

#include "platform/base/value.h"
#include "tvl_ios/shell/TVLBaseViewController.h"

class TVLMapViewController : public TVLBaseViewController {
 public:
  explicit TVLMapViewController(const base::Value& merchentInfo);

  double latitude() const { return latitude_; }
  double longitude() const { return longitude_; }
  const std::string& activityName() const { return activityName_; }
  const std::string& activityAddress() const { return activityAddress_; }
  const std::string& activityLink() const { return activityLink_; }

  void viewDidLoad() override;

 private:
  void backSuperVC();

  double latitude_ = 0;
  double longitude_ = 0;
  std::string activityName_;
  std::string activityAddress_;
  std::string activityLink_;
};
