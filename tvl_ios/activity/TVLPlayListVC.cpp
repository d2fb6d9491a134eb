/*
 * Runs the discover tab's activity list. viewDidLoad builds a table between the 64-point bar and
 * the 49-point tab bar, makes this screen its data source and delegate, and starts the list
 * manager's load. The manager asks this screen for the userID and the current city's cityID, and
 * each success reloads the table from the manager's activityListArray. Rows use the nib cell with
 * its invitation button hidden. A tap pushes the detail with the row's activityID and the
 * manager's isOnInvite.
 */
#include "tvl_ios/activity/TVLPlayListVC.h"

#include <nlohmann/json.hpp>

#include "platform/base/value_readers.h"
#include "platform/ui/app/screen.h"
#include "platform/ui/controllers/navigation_controller.h"
#include "tvl_ios/account/TVLUserPassport.h"
#include "tvl_ios/activity/TVLPlayDetailViewController.h"
#include "tvl_ios/activity/TVLPlayListViewCellNib.h"
#include "tvl_ios/activity/TVLSearchActivityVC.h"
#include "tvl_ios/shell/TVLBaseNavigationController.h"

namespace {

constexpr double kBarHeight = 64;
constexpr double kTabBarHeight = 49;

}  // namespace

const std::shared_ptr<TVLActivityListAPIManager>& TVLPlayListVC::listManager() {
  return screenManager(listManager_);
}

void TVLPlayListVC::viewDidLoad() {
  TVLBaseViewController::viewDidLoad();
  createNavBarViewTitle("发现", std::nullopt, "搜索", nullptr, &TVLPlayListVC::searchAction);
  ui::Size size = ui::Screen::mainScreen().bounds().size;
  // Example: on a 667-point screen the table starts at y 64 and is 667 - 64 - 49 = 554 points
  // tall.
  tableView_ = std::make_shared<ui::TableView>(
      ui::Rect(0, kBarHeight, size.width, size.height - kBarHeight - kTabBarHeight),
      ui::TableViewStyle::Plain);
  tableView_->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
  // selfAs supplies the shared pointer the table keeps as its source and delegate.
  auto screen = selfAs<TVLPlayListVC>();
  tableView_->setDataSource(screen);
  tableView_->setDelegate(screen);
  view()->addSubview(tableView_);
  // Loaded only after tableView_ exists, because a success reloads it.
  listManager()->loadData();
}

void TVLPlayListVC::searchAction() {
  presentViewController(
      std::make_shared<TVLBaseNavigationController>(std::make_shared<TVLSearchActivityVC>()), true);
}

base::Value TVLPlayListVC::paramsForApi(RTAPIBaseManager&) {
  return {{"userID", TVLUserPassport::getUserID()},
          {"cityID", base::stringValue(TVLUserPassport::getCurrentCity(), "cityID")}};
}

void TVLPlayListVC::managerCallAPIDidSuccess(RTAPIBaseManager&) {
  tableView_->reloadData();
}

// A failure leaves the table showing whatever it had.
void TVLPlayListVC::managerCallAPIDidFailed(RTAPIBaseManager&) {}

long TVLPlayListVC::numberOfRowsInSection(const std::shared_ptr<ui::TableView>&, long) {
  return static_cast<long>(listManager()->activityListArray().size());
}

std::shared_ptr<ui::TableViewCell> TVLPlayListVC::cellForRowAtIndexPath(
    const std::shared_ptr<ui::TableView>& tableView, const ui::IndexPath& indexPath) {
  auto cell = std::dynamic_pointer_cast<TVLPlayListViewCell>(
      tableView->dequeueReusableCellWithIdentifier("TVLPlayListViewCell"));
  // When nothing can be reused, a fresh cell comes from the nib.
  if (!cell) cell = TVLPlayListViewCellFromNib();
  cell->setData(listManager()->activityListArray()[indexPath.row]);
  // Hidden on every call, so a reused cell never shows the button.
  cell->InvitationButton->setHidden(true);
  return cell;
}

std::optional<double> TVLPlayListVC::heightForRowAtIndexPath(const std::shared_ptr<ui::TableView>&,
                                                             const ui::IndexPath&) {
  return TVLPlayListViewCell::kRowHeight;
}

void TVLPlayListVC::didSelectRowAtIndexPath(const std::shared_ptr<ui::TableView>&,
                                            const ui::IndexPath& indexPath) {
  auto detail = std::make_shared<TVLPlayDetailViewController>();
  detail->setActivityID(
      base::stringValue(listManager()->activityListArray()[indexPath.row], "activityID"));
  detail->setIsOnInvite(listManager()->isOnInvite());
  // Without a navigation controller the detail is built but never shown.
  if (auto navigation = navigationController()) navigation->pushViewController(detail, true);
}
