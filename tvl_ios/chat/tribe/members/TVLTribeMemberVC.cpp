/*
 * Lists the records handed in by setTribeMemberAry in a grouped table. setTribeMemberAry must run
 * before the view loads, because viewDidLoad both titles the screen with the record count and
 * builds the table. The controller is the table's data source and delegate. Each row reuses or
 * builds a member cell and fills it with the record at that row. A tap pushes a personal page for
 * that record's "userID".
 */
#include "tvl_ios/chat/tribe/members/TVLTribeMemberVC.h"

#include <nlohmann/json.hpp>

#include "platform/base/format.h"
#include "platform/base/value_readers.h"
#include "platform/ui/app/screen.h"
#include "platform/ui/controllers/navigation_controller.h"
#include "tvl_ios/chat/tribe/members/TVLTribeMemberCell.h"
#include "tvl_ios/people/other_personal/TVLOtherPersonalViewController.h"
#include "tvl_ios/ui/views/TVLScreenSize.h"

namespace {}  // namespace

TVLTribeMemberVC::TVLTribeMemberVC()
    : tribeMemberAry_(std::make_unique<base::Value>(base::Value::array())) {
  setHidesBottomBarWhenPushed(true);
}
TVLTribeMemberVC::~TVLTribeMemberVC() = default;

void TVLTribeMemberVC::setTribeMemberAry(const base::Value& members) {
  *tribeMemberAry_ = members.is_array() ? members : base::Value::array();
}

void TVLTribeMemberVC::viewDidLoad() {
  TVLBaseViewController::viewDidLoad();
  setupNavigationBar();
  loadBaseUI();
}

void TVLTribeMemberVC::setupNavigationBar() {
  // The count is taken once, here. For 12 records the title reads "群成员（12）", and a later
  // setTribeMemberAry leaves it unchanged.
  createNavBarViewTitle(base::format("群成员（%ld）", static_cast<long>(tribeMemberAry_->size())),
                        "", std::nullopt, &TVLBaseViewController::backAction, nullptr);
}

void TVLTribeMemberVC::loadBaseUI() {
  auto self = selfAs<TVLTribeMemberVC>();
  // The table starts under the navigation bar, is as wide as the main screen, and fills the rest
  // of the view's height.
  myTableView_ = std::make_shared<ui::TableView>(
      ui::Rect(0, kTVLNavBarHeight, ui::Screen::mainScreen().bounds().width(),
               view()->bounds().height() - kTVLNavBarHeight),
      ui::TableViewStyle::Grouped);
  myTableView_->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
  myTableView_->setShowsVerticalScrollIndicator(false);
  myTableView_->setDataSource(self);
  myTableView_->setDelegate(self);
  view()->addSubview(myTableView_);
}

long TVLTribeMemberVC::numberOfRowsInSection(const std::shared_ptr<ui::TableView>&, long) {
  return static_cast<long>(tribeMemberAry_->size());
}

std::shared_ptr<ui::TableViewCell> TVLTribeMemberVC::cellForRowAtIndexPath(
    const std::shared_ptr<ui::TableView>& tableView, const ui::IndexPath& indexPath) {
  auto cell = std::dynamic_pointer_cast<TVLTribeMemberCell>(
      tableView->dequeueReusableCellWithIdentifier(kTVLTribeMemberCellReuseIdentifer));
  // With no cell to reuse, a new one is built as wide as the table, so its own layout matches the
  // table.
  if (!cell) cell = TVLTribeMemberCell::fromNib(tableView->bounds().width());
  // Rows map one-to-one onto the records, in order, since the row count is the record count.
  cell->setData(base::element(*tribeMemberAry_, indexPath.row));
  return cell;
}

std::optional<double> TVLTribeMemberVC::heightForRowAtIndexPath(
    const std::shared_ptr<ui::TableView>&, const ui::IndexPath&) {
  return TVLTribeMemberCell::kHeight;
}

std::optional<double> TVLTribeMemberVC::heightForHeaderInSection(
    const std::shared_ptr<ui::TableView>&, long) {
  // A header of 0.01 rather than 0 keeps the grouped style's section gap all but gone; the footer
  // below does the same.
  return 0.01;
}

std::optional<double> TVLTribeMemberVC::heightForFooterInSection(
    const std::shared_ptr<ui::TableView>&, long) {
  return 0.01;
}

void TVLTribeMemberVC::didSelectRowAtIndexPath(const std::shared_ptr<ui::TableView>&,
                                               const ui::IndexPath& indexPath) {
  auto personal = std::make_shared<TVLOtherPersonalViewController>();
  // The personal page is told only the "userID" of the tapped record.
  personal->setUserID(base::stringValue(base::element(*tribeMemberAry_, indexPath.row), "userID"));
  // Without a navigation controller the tap does nothing.
  if (auto navigation = navigationController()) navigation->pushViewController(personal, true);
}
