/*
 * Shows a grouped table with one switch row bound to the do-not-remind value kept by
 * TVLUserPassport. viewWillAppear reads that value into isShowWantMsg_ and reloads. The row is
 * made once and reused; it shows isShowWantMsg_, and on each flip it copies the switch into that
 * field. changeSwitch then stores the inverse as "1" or "0" and reloads.
 */
#include "tvl_ios/activity/board/TVLSetWantPlayStateVC.h"

#include <nlohmann/json.hpp>

#include "platform/base/format.h"
#include "platform/base/value_readers.h"
#include "platform/ui/app/screen.h"
#include "tvl_ios/session/TVLUserPassport.h"

TVLSetWantPlayStateVC::TVLSetWantPlayStateVC() = default;
TVLSetWantPlayStateVC::~TVLSetWantPlayStateVC() = default;

void TVLSetWantPlayStateVC::viewDidLoad() {
  TVLBaseViewController::viewDidLoad();
  createNavBarViewTitle("今晚我有空", "", "", &TVLBaseViewController::backAction, nullptr);
  auto screen = selfAs<TVLSetWantPlayStateVC>();
  // The table starts under the 64-point bar and fills the rest of the view's height.
  myTableView_ = std::make_shared<ui::TableView>(
      ui::Rect(0, 64, ui::Screen::mainScreen().bounds().width(), view()->bounds().height() - 64),
      ui::TableViewStyle::Grouped);
  myTableView_->setShowsVerticalScrollIndicator(false);
  myTableView_->setSeparatorInset(ui::EdgeInsets{});
  myTableView_->setLayoutMargins(ui::EdgeInsets{});
  myTableView_->setDataSource(screen);
  myTableView_->setDelegate(screen);
  view()->addSubview(myTableView_);
}

void TVLSetWantPlayStateVC::viewWillAppear(bool animated) {
  TVLBaseViewController::viewWillAppear(animated);
  base::Value stored = TVLUserPassport::isRemindNextTime();
  // Both a missing value and an empty string count as unset.
  bool unset = stored.is_null() || (stored.is_string() && stored.get<std::string>().empty());
  if (unset) {
    isShowWantMsg_ = false;
    // First visit: the switch shows off and "1" is stored, so the next visit reads the value as
    // set.
    TVLUserPassport::setIsRemindNextTime("1");
  } else {
    // The field is the inverse of the stored flag, matching what changeSwitch writes.
    isShowWantMsg_ = !base::boolValue(stored);
  }
  if (myTableView_) myTableView_->reloadData();
}

void TVLSetWantPlayStateVC::changeSwitch() {
  // Example: switching on makes isShowWantMsg_ true and stores "0"; switching off stores "1".
  TVLUserPassport::setIsRemindNextTime(base::format("%d", static_cast<int>(!isShowWantMsg_)));
  myTableView_->reloadData();
}

long TVLSetWantPlayStateVC::numberOfRowsInSection(const std::shared_ptr<ui::TableView>&, long) {
  return 1;
}

std::shared_ptr<ui::TableViewCell> TVLSetWantPlayStateVC::cellForRowAtIndexPath(
    const std::shared_ptr<ui::TableView>&, const ui::IndexPath&) {
  // The single row is built once and returned for every request, so its switch block is set only
  // once.
  if (!row_) {
    row_ = TVLMakeWantPlaySwitchRow();
    // Weak captures keep the row's block from holding the screen or the row alive.
    std::weak_ptr<TVLSetWantPlayStateVC> weak = selfAs<TVLSetWantPlayStateVC>();
    std::weak_ptr<TVLWantPlaySwitchRow> weakRow = row_;
    row_->setSwitchBlock([weak, weakRow] {
      auto strong = weak.lock();
      auto row = weakRow.lock();
      // Does nothing once either the screen or the row has gone.
      if (!strong || !row) return;
      strong->isShowWantMsg_ = row->switchControl()->isOn();
      strong->changeSwitch();
    });
  }
  auto cell = row_->cell();
  cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
  cell->setSeparatorInset(ui::EdgeInsets{});
  cell->setLayoutMargins(ui::EdgeInsets{});
  cell->setPreservesSuperviewLayoutMargins(false);
  row_->titleLabel()->setText("重复进入不再提示");
  // Set from the field on every call, so the reload after viewWillAppear shows the stored state.
  row_->switchControl()->setOn(isShowWantMsg_);
  return cell;
}

std::optional<double> TVLSetWantPlayStateVC::heightForRowAtIndexPath(
    const std::shared_ptr<ui::TableView>&, const ui::IndexPath&) {
  return 45;
}

std::optional<double> TVLSetWantPlayStateVC::heightForHeaderInSection(
    const std::shared_ptr<ui::TableView>&, long) {
  return 10;
}

std::optional<double> TVLSetWantPlayStateVC::heightForFooterInSection(
    const std::shared_ptr<ui::TableView>&, long) {
  return 0.01;
}
