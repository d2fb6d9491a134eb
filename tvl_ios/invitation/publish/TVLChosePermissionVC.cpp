/*
 * Lets the user choose which of three audiences can see an invitation, stored in dataSource_ under
 * kKeys with 2 for visible and 1 for hidden. Each cell's check button calls toggle(row) through a
 * weak pointer. toggle refuses to hide the last visible audience, using willCheck(), and reloads
 * the table. When the screen disappears, ChoseItemBlock receives the current states, but only if a
 * block was given and the states are not null.
 */
#include "tvl_ios/invitation/publish/TVLChosePermissionVC.h"

#include <nlohmann/json.hpp>

#include "platform/base/format.h"
#include "platform/base/value_readers.h"
#include "platform/ui/app/screen.h"
#include "platform/ui/controllers/alert_view.h"
#include "platform/ui/controllers/navigation_controller.h"
#include "tvl_ios/invitation/publish/TVLPermissionCells.h"

namespace {

constexpr const char* kCellIdentifier = "kTVLChosePermissionCellReuseIdentifer";
// Key order matches the row order and kTitles in cellForRowAtIndexPath.
constexpr const char* kKeys[] = {"friends", "circles", "strangers"};
constexpr long kRows = 3;

}  // namespace

TVLChosePermissionVC::TVLChosePermissionVC() : dataSource_(std::make_unique<base::Value>()) {
  setHidesBottomBarWhenPushed(true);
}

TVLChosePermissionVC::~TVLChosePermissionVC() = default;

void TVLChosePermissionVC::setDataSource(const base::Value& dataSource) {
  *dataSource_ = dataSource;
}

void TVLChosePermissionVC::viewDidLoad() {
  TVLBaseViewController::viewDidLoad();
  createNavBarViewTitle("谁可以看", "", std::nullopt, &TVLBaseViewController::backAction);
  double width = ui::Screen::mainScreen().bounds().width();
  // The table starts 64 points down, under the navigation bar, and is shortened by the same
  // amount.
  myTableView_ = std::make_shared<ui::TableView>(
      ui::Rect(0, 64, width, view()->bounds().height() - 64), ui::TableViewStyle::Grouped);
  myTableView_->setShowsVerticalScrollIndicator(false);
  myTableView_->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
  myTableView_->registerNib([] { return TVLChosePermissionCell::fromNib(kCellIdentifier); },
                            kCellIdentifier);
  auto self = selfAs<TVLChosePermissionVC>();
  myTableView_->setDataSource(self);
  myTableView_->setDelegate(self);
  view()->addSubview(myTableView_);
}

void TVLChosePermissionVC::viewWillDisappear(bool animated) {
  TVLBaseViewController::viewWillDisappear(animated);
  // Runs on every disappearance. If setDataSource was never called, dataSource_ stays null and
  // nothing is reported.
  if (choseItemBlock_ && !dataSource_->is_null()) choseItemBlock_(*dataSource_);
}

// Counts the keys whose integer value is 1. Missing keys and other values do not count. For
// example, friends 1, circles 1 and strangers 2 gives true.
bool TVLChosePermissionVC::willCheck() const {
  int hidden = 0;
  for (const char* key : kKeys) {
    if (base::intValue(*dataSource_, key) == 1) ++hidden;
  }
  return hidden == 2;
}

void TVLChosePermissionVC::toggle(long row) {
  // Rows outside 0 to 2 are ignored.
  if (row < 0 || row >= kRows) return;
  const char* key = kKeys[row];
  // A visible audience becomes hidden unless two are already hidden, in which case an alert is
  // shown and nothing changes. Any other value, including a missing key, becomes "2" (visible).
  if (base::intValue(*dataSource_, key) == 2) {
    if (willCheck()) {
      auto alert = std::make_shared<ui::AlertView>(
          std::nullopt, "至少勾选一项可见权限", std::weak_ptr<ui::AlertViewDelegate>(), "我知道了");
      alert->show();
      return;
    }
    (*dataSource_)[key] = "1";
  } else {
    (*dataSource_)[key] = "2";
  }
  // Checking the table lets toggle run before viewDidLoad has built it.
  if (myTableView_) myTableView_->reloadData();
}

long TVLChosePermissionVC::numberOfRowsInSection(const std::shared_ptr<ui::TableView>&, long) {
  return kRows;
}

std::shared_ptr<ui::TableViewCell> TVLChosePermissionVC::cellForRowAtIndexPath(
    const std::shared_ptr<ui::TableView>& tableView, const ui::IndexPath& indexPath) {
  // The cast relies on the factory registered under kCellIdentifier in viewDidLoad.
  auto cell = std::static_pointer_cast<TVLChosePermissionCell>(
      tableView->dequeueReusableCellWithIdentifier(kCellIdentifier));
  long row = indexPath.row;
  // Indexed by row, which numberOfRowsInSection keeps within 0 to 2.
  static const char* const kTitles[] = {"好友", "圈子", "陌生人"};
  cell->titleLabel()->setText(kTitles[row]);
  switch (row) {
    case 0:
      cell->detailLabel()->setText(base::format("您的全部好友共有%ld人", friendsNum_));
      break;
    case 1:
      cell->detailLabel()->setText(base::format("您好友的好友共%ld人", mutualFriendsNum_));
      break;
    default:
      cell->detailLabel()->setText("和您兴趣相投，但没有社交关系的人");
      break;
  }
  // Value 2 maps to cell state 1 and value 1 to cell state 2; any other value leaves the dequeued
  // cell's state unchanged.
  int value = base::intValue(*dataSource_, kKeys[row]);
  if (value == 2) cell->setState(1);
  if (value == 1) cell->setState(2);
  std::weak_ptr<TVLChosePermissionVC> weak = selfAs<TVLChosePermissionVC>();
  // The button is bound again on each dequeue, so a reused cell always toggles the row it now
  // shows.
  cell->setCheckBlock([weak, row] {
    if (auto self = weak.lock()) self->toggle(row);
  });
  return cell;
}

std::optional<double> TVLChosePermissionVC::heightForRowAtIndexPath(
    const std::shared_ptr<ui::TableView>&, const ui::IndexPath&) {
  return 60;
}

std::optional<double> TVLChosePermissionVC::heightForHeaderInSection(
    const std::shared_ptr<ui::TableView>&, long) {
  return 10;
}

std::optional<double> TVLChosePermissionVC::heightForFooterInSection(
    const std::shared_ptr<ui::TableView>&, long) {
  return 0.01;
}
