/*
 * Screen of recent visitors. viewDidLoad shows a loading HUD, starts the visitors request and
 * builds a three-column grid. The request's success callback copies the manager's list into
 * visitorsList_, and the grid's data source and delegate then read that list by item index. A
 * long-press drag swaps two records in the local list only, and a tap pushes that visitor's
 * personal page. Page statistics begin and end in step with the screen appearing and disappearing.
 */
#include "tvl_ios/people/me/TVLVisitorsList.h"

#include <utility>

#include <nlohmann/json.hpp>

#include "platform/base/value_readers.h"
#include "platform/kits/statistics/usage_statistics.h"
#include "platform/ui/app/screen.h"
#include "platform/ui/controllers/navigation_controller.h"
#include "platform/ui/lists/collection_view_flow_layout.h"
#include "tvl_ios/ToolModles/Error/log.log/TVLLog.h"
#include "tvl_ios/people/me/TVLVisitorsCell.h"
#include "tvl_ios/people/other_personal/TVLOtherPersonalViewController.h"
#include "tvl_ios/session/TVLUserPassport.h"
#include "tvl_ios/ui/feedback/UIViewController+HUD.h"
#include "tvl_ios/ui/views/TVLScreenSize.h"

TVLVisitorsList::TVLVisitorsList()
    : visitorsList_(std::make_unique<base::Value>(base::Value::array())) {
  setHidesBottomBarWhenPushed(true);
}

TVLVisitorsList::~TVLVisitorsList() = default;

const std::shared_ptr<TVLVisitorsListAPIManager>& TVLVisitorsList::visitorsListAPIManager() {
  return screenManager(visitorsListAPIManager_);
}

ui::Size TVLVisitorsList::itemSize() {
  const ui::Size screen = ui::Screen::mainScreen().bounds().size;
  // A third of the screen's width, so with zero spacing and zero insets exactly three items fill
  // each row; a 375-point screen gives 125-point cells.
  return ui::Size{screen.width / 3, TVLScaledHeight(168)};
}

void TVLVisitorsList::viewDidLoad() {
  TVLBaseViewController::viewDidLoad();
  createNavBarViewTitle("最近来访", "", std::nullopt, &TVLBaseViewController::backAction, nullptr);
  chatShowHudInView(view(), "加载中...");
  visitorsListAPIManager()->loadData();

  const ui::Size screen = ui::Screen::mainScreen().bounds().size;
  auto layout = std::make_shared<ui::CollectionViewFlowLayout>();
  layout->setItemSize(itemSize());
  layout->setMinimumLineSpacing(0);
  layout->setMinimumInteritemSpacing(0);
  layout->setSectionInset(ui::EdgeInsets{});
  visitorsCollectionView_ = std::make_shared<ui::CollectionView>(
      ui::Rect(0, 64, screen.width, screen.height - 64), layout);
  visitorsCollectionView_->setBackgroundColor(ui::Color::whiteColor());
  visitorsCollectionView_->setShowsVerticalScrollIndicator(false);
  visitorsCollectionView_->setShowsHorizontalScrollIndicator(false);
  visitorsCollectionView_->setContentInset(ui::EdgeInsets{0, 0, 20, 0});
  auto self = selfAs<TVLVisitorsList>();
  visitorsCollectionView_->setDataSource(self);
  visitorsCollectionView_->setDelegate(self);
  // Registered under the same identifier that cellForItemAtIndexPath dequeues, which is what lets
  // that method cast the result straight to TVLVisitorsCell.
  visitorsCollectionView_->registerClass<TVLVisitorsCell>(TVLVisitorsCell::kReuseIdentifier);
  auto press = std::make_shared<ui::LongPressGestureRecognizer>();
  press->addTarget(self, &TVLVisitorsList::handleLongPress);
  visitorsCollectionView_->addGestureRecognizer(press);
  view()->addSubview(visitorsCollectionView_);
}

void TVLVisitorsList::viewWillAppear(bool animated) {
  TVLBaseViewController::viewWillAppear(animated);
  kits::UsageStatistics::shared().beginPage(kStatisticsPage);
}

void TVLVisitorsList::viewWillDisappear(bool animated) {
  TVLBaseViewController::viewWillDisappear(animated);
  kits::UsageStatistics::shared().endPage(kStatisticsPage);
}

void TVLVisitorsList::handleLongPress(
    const std::shared_ptr<ui::LongPressGestureRecognizer>& press) {
  const auto& grid = visitorsCollectionView_;
  const ui::Point point = press->locationInView(grid.get());
  switch (press->state()) {
    case ui::GestureRecognizerState::Began:
      // A move starts only when the press lands on an item.
      if (auto indexPath = grid->indexPathForItemAtPoint(point)) {
        grid->beginInteractiveMovementForItemAtIndexPath(*indexPath);
      }
      break;
    case ui::GestureRecognizerState::Changed:
      grid->updateInteractiveMovementTargetPosition(point);
      break;
    case ui::GestureRecognizerState::Ended:
      grid->endInteractiveMovement();
      break;
    // Cancelled, failed and any other state abandon the move in progress.
    default:
      grid->cancelInteractiveMovement();
  }
}

// --- The request.

base::Value TVLVisitorsList::paramsForApi(RTAPIBaseManager&) {
  // The request carries only the signed-in user's ID.
  return base::Value{{"userID", TVLUserPassport::getUserID()}};
}

void TVLVisitorsList::managerCallAPIDidSuccess(RTAPIBaseManager& manager) {
  hideChatHud();
  *visitorsList_ = visitorsListAPIManager_->visitorsList();
  visitorsCollectionView_->reloadData();
  // The empty check follows the reload, so an empty answer clears the grid and then covers it with
  // the exception view.
  if (visitorsList_->empty()) {
    showExceptionViewType(3, nullptr);
  } else {
    hiddenExceptionView();
  }
  TVLLog::info("成功：\n%@", manager.methodName());
}

void TVLVisitorsList::managerCallAPIDidFailed(RTAPIBaseManager& manager) {
  // Only the HUD is removed; the grid keeps whatever it last showed.
  hideChatHud();
  TVLLog::info("失败：\n%@", manager.methodName());
}

// --- The grid.

long TVLVisitorsList::numberOfItemsInSection(const std::shared_ptr<ui::CollectionView>&, long) {
  return static_cast<long>(visitorsList_->size());
}

std::shared_ptr<ui::CollectionViewCell> TVLVisitorsList::cellForItemAtIndexPath(
    const std::shared_ptr<ui::CollectionView>& collectionView, const ui::IndexPath& indexPath) {
  auto cell = std::static_pointer_cast<TVLVisitorsCell>(
      collectionView->dequeueReusableCellWithReuseIdentifier(TVLVisitorsCell::kReuseIdentifier,
                                                             indexPath));
  cell->configWithData(base::element(*visitorsList_, static_cast<size_t>(indexPath.item())));
  return cell;
}

std::optional<bool> TVLVisitorsList::canMoveItemAtIndexPath(
    const std::shared_ptr<ui::CollectionView>&, const ui::IndexPath&) {
  // Every item may be dragged.
  return true;
}

void TVLVisitorsList::moveItemAtIndexPath(const std::shared_ptr<ui::CollectionView>& collectionView,
                                          const ui::IndexPath& sourceIndexPath,
                                          const ui::IndexPath& destinationIndexPath) {
  const size_t from = static_cast<size_t>(sourceIndexPath.item());
  const size_t to = static_cast<size_t>(destinationIndexPath.item());
  if (from < visitorsList_->size() && to < visitorsList_->size()) {
    // Swaps rather than shifts: moving item 0 to 4 exchanges those two records and leaves 1 to 3
    // in place. The reload then redraws the grid from the list so the two agree. Out-of-range
    // indices leave the list unchanged.
    std::swap((*visitorsList_)[from], (*visitorsList_)[to]);
  }
  collectionView->reloadData();
}

void TVLVisitorsList::didSelectItemAtIndexPath(const std::shared_ptr<ui::CollectionView>&,
                                               const ui::IndexPath& indexPath) {
  const base::Value& visit = base::element(*visitorsList_, static_cast<size_t>(indexPath.item()));
  auto page = std::make_shared<TVLOtherPersonalViewController>();
  page->setUserID(base::stringValue(base::member(visit, "visitorID")));
  // Nothing is pushed when the screen is not inside a navigation controller.
  if (auto navigation = navigationController()) navigation->pushViewController(page, true);
}
