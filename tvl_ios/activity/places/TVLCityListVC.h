// Choosing the city whose activities the discover tab lists: the location service's city list
// as a grid of three names a row under "热门城市", the current city marked in red. A tap on
// another city makes it the current city, posts TVLLocationManagerCityChangeNotification (the
// screen as object) and closes the screen on the next turn of the main loop. The current city,
// and an entry the city list manager cannot store (no id or no name), change nothing.
// Main thread only.
#pragma once

#include <memory>

#include "platform/base/value.h"
#include "platform/ui/lists/collection_view.h"
#include "tvl_ios/activity/places/TVLCityListCollectionViewCell.h"
#include "tvl_ios/screen/TVLBaseViewController.h"
#include "tvl_ios/ui/lists/TVLChipGrid.h"

inline constexpr const char* kTVLCityListCollectionViewCellIndentifier =
    "kTVLCityListCollectionViewCellIndentifier";
inline constexpr const char* kTVLCityListCollectionViewHeadViewIndentifier =
    "kTVLCityListCollectionViewHeadViewIndentifier";

class TVLCityListVC : public TVLBaseViewController {
 public:
  TVLCityListVC();
  ~TVLCityListVC() override;

  bool hidesBottomBarWhenPushed() const override { return true; }
  void viewDidLoad() override;

  // Made on first use.
  const std::shared_ptr<ui::CollectionView>& cityCollectionView();
  // The location service's city list as it was when the view loaded (an array).
  const base::Value& cityList() const { return *cityList_; }

  void initNavigationBar();

 private:
  // The entry at `item`; null past the end.
  const base::Value& entryAt(long item) const;
  // Names the city at `item` in `cell`, in red when it is the current city.
  void paintCity(TVLCityListCollectionViewCell& cell, long item);
  // A tap on the city at `item`.
  void chooseCity(long item);

  std::shared_ptr<ui::CollectionView> cityCollectionView_;
  std::unique_ptr<base::Value> cityList_;
  std::shared_ptr<TVLChipGrid> grid_;
};
