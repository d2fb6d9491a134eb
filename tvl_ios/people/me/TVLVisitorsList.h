// The signed-in user's recent visitors, opened from the me tab and pushed: a grid of three a
// row in the server's order, loaded once when the screen opens. A long press drags a visitor to
// another place (the two swap; nothing is sent); a tap opens the visitor's page. No visitors
// show the nothing-found page; a failure keeps what the grid showed. Main thread only.
#pragma once

#include <memory>

#include "platform/ui/gestures/long_press_gesture_recognizer.h"
#include "platform/ui/lists/collection_view.h"
#include "platform/ui/lists/collection_view_delegate.h"
#include "tvl_ios/network/request/RTAPIBaseManager.h"
#include "tvl_ios/people/me/TVLVisitorsListAPIManager.h"
#include "tvl_ios/screen/TVLBaseViewController.h"

class TVLVisitorsList : public TVLBaseViewController,
                        public RTAPIManagerApiCallBackDelegate,
                        public RTAPIManagerParamSourceDelegate,
                        public ui::CollectionViewDataSource,
                        public ui::CollectionViewDelegateFlowLayout {
 public:
  static constexpr const char* kStatisticsPage = "RecentVisitorPage";

  TVLVisitorsList();
  ~TVLVisitorsList() override;

  // The visit records shown, in the grid's order.
  const base::Value& visitorsList() const { return *visitorsList_; }
  const std::shared_ptr<ui::CollectionView>& visitorsCollectionView() const {
    return visitorsCollectionView_;
  }
  const std::shared_ptr<TVLVisitorsListAPIManager>& visitorsListAPIManager();
  // The size of one visitor: a third of the screen's width, 168 points scaled by the screen's
  // height / 667 (but on 736-point screens).
  static ui::Size itemSize();

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;

  // The long press's action: it drives the grid's interactive movement.
  void handleLongPress(const std::shared_ptr<ui::LongPressGestureRecognizer>& press);

  base::Value paramsForApi(RTAPIBaseManager& manager) override;
  void managerCallAPIDidSuccess(RTAPIBaseManager& manager) override;
  void managerCallAPIDidFailed(RTAPIBaseManager& manager) override;

  long numberOfItemsInSection(const std::shared_ptr<ui::CollectionView>& collectionView,
                              long section) override;
  std::shared_ptr<ui::CollectionViewCell> cellForItemAtIndexPath(
      const std::shared_ptr<ui::CollectionView>& collectionView,
      const ui::IndexPath& indexPath) override;
  std::optional<bool> canMoveItemAtIndexPath(
      const std::shared_ptr<ui::CollectionView>& collectionView,
      const ui::IndexPath& indexPath) override;
  void moveItemAtIndexPath(const std::shared_ptr<ui::CollectionView>& collectionView,
                           const ui::IndexPath& sourceIndexPath,
                           const ui::IndexPath& destinationIndexPath) override;
  void didSelectItemAtIndexPath(const std::shared_ptr<ui::CollectionView>& collectionView,
                                const ui::IndexPath& indexPath) override;

 private:
  std::unique_ptr<base::Value> visitorsList_;
  std::shared_ptr<ui::CollectionView> visitorsCollectionView_;
  std::shared_ptr<TVLVisitorsListAPIManager> visitorsListAPIManager_;
};
