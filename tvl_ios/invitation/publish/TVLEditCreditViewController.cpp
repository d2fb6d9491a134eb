/*
 * Runs the final step of launching an invitation. The user enters the credit to spend, sees the
 * balance and an expected ranking, can require applicants to put up a guarantee, chooses who may
 * see the invitation, then confirms and publishes. Three API managers share one set of callbacks,
 * and paramsForApi and the success and failure handlers tell them apart by address. The ranking is
 * re-requested on every accepted edit, and only the answer for the current amount is shown.
 * Publishing waits for both the server's answer and the avatar download; whichever arrives last
 * calls finishPublish, which shares the invitation and pushes the summary screen.
 */
#include "tvl_ios/invitation/publish/TVLEditCreditViewController.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/base/format.h"
#include "platform/base/notification_center.h"
#include "platform/base/value_readers.h"
#include "platform/kits/hud/toast_view.h"
#include "platform/kits/image_loader/image_loader.h"
#include "platform/ui/app/application.h"
#include "platform/ui/app/screen.h"
#include "platform/ui/controllers/navigation_controller.h"
#include "platform/ui/text/font.h"
#include "platform/ui/text/text_measurement.h"
#include "tvl_ios/account/shared/TVLActivationSupport.h"
#include "tvl_ios/account/shared/TVLPhoneList.h"
#include "tvl_ios/credit/TVLCreditManagerVC.h"
#include "tvl_ios/invitation/publish/TVLChosePermissionVC.h"
#include "tvl_ios/invitation/publish/TVLCreditBalanceViewCell.h"
#include "tvl_ios/invitation/publish/TVLLaunchOverViewController.h"
#include "tvl_ios/invitation/publish/TVLLaunchSwitchCells.h"
#include "tvl_ios/invitation/publish/TVLPermissionCells.h"
#include "tvl_ios/invitation/shared/TVLEditCreditRules.h"
#include "tvl_ios/network/request/TVLFailureDisplays.h"
#include "tvl_ios/session/TVLAppNotifications.h"
#include "tvl_ios/session/TVLUserPassport.h"
#include "tvl_ios/shell/shared/TVLSocialShareManager.h"
#include "tvl_ios/ui/views/RGBColor.h"
#include "tvl_ios/ui/views/TVLScreenSize.h"

namespace {

// These identifiers only key the table's reuse queue. The credit, balance and empty rows are built
// in code, while the other three rows come from the nibs registered in loadBaseUI.
constexpr const char* kCreditCellIdentifier = "OneCellReuseIdentifer";
constexpr const char* kBalanceCellIdentifier = "TwoCellReuseIdentifer";
constexpr const char* kSwitchCellIdentifier = "TreeCellReuseIdentifer";
constexpr const char* kEnsureCellIdentifier = "FourCellReuseIdentifer";
constexpr const char* kPermissionCellIdentifier = "kTVLSetPermissionCellReuseIdentifer";
constexpr const char* kEmptyCellIdentifier = "EmptyCellReuseIdentifer";
constexpr double kRowHeight = 50;
constexpr double kGuaranteeAnimation = 0.15;

// Zeroes the margins and stops inheriting the superview's, so separators and content reach the
// edges.
void zeroMargins(ui::View& view) {
  view.setLayoutMargins({0, 0, 0, 0});
  view.setPreservesSuperviewLayoutMargins(false);
}

// Missing, empty and "0" all mean no guarantee.
bool hasGuaranteeValue(const std::string& value) {
  return !value.empty() && value != "0";
}

}  // namespace

// The three Values are allocated here so that the setters, paramsForApi and uploadAddressBook can
// always dereference them.
TVLEditCreditViewController::TVLEditCreditViewController()
    : dataSource_(std::make_unique<base::Value>(base::Value::object())),
      activityInfo_(std::make_unique<base::Value>(base::Value::object())),
      addressBookArray_(std::make_unique<base::Value>()) {
  setHidesBottomBarWhenPushed(true);
}

TVLEditCreditViewController::~TVLEditCreditViewController() {
  // An avatarLoad_ of 0 means no download is pending; any other value is a load that is still
  // running and is cancelled here.
  if (avatarLoad_ != 0) kits::ImageLoader::shared().cancel(avatarLoad_);
}

void TVLEditCreditViewController::setDataSource(const base::Value& dataSource) {
  *dataSource_ = dataSource;
}

void TVLEditCreditViewController::setActivityInfo(const base::Value& activityInfo) {
  *activityInfo_ = activityInfo;
}

void TVLEditCreditViewController::viewDidLoad() {
  TVLBaseViewController::viewDidLoad();
  initalizedProperty();
  setupNavigationBar();
  setupFooterView();
  loadBaseUI();
  // Asks for the ranking of the starting amount straight away, using the creditNum_ that
  // initalizedProperty has just filled in.
  rankApiManager()->loadData();
}

void TVLEditCreditViewController::initalizedProperty() {
  // An empty amount falls back to the minimum, so the first ranking request is for the least
  // spend.
  if (creditNum_.empty()) creditNum_ = leastCredit_;
  ensureCreditNum_ = "0";
  isRequireApply_ = false;
  isShowOneMsg_ = false;
  isShowTwoMsg_ = false;
  // All three audience groups start in state 2, and the chooser screen and TVLAudienceSummary are
  // given these values as they are.
  friednsState_ = circlesState_ = strangersState_ = 2;
  totalMsgOne_ =
      "1.花费的Tamblet值越高，越能体现自己的诚意，在热门排行里越靠前，更容易被更多人看到\n"
      "2.发布的约会若无人报名，扣除一个Tamblet后剩余的全部退还";
  totalMsagTwo_ =
      "1.开启报名需担保后，至少支付担保Tamblet数值大小的Tamblet才能报名\n"
      "2.确认为约会对象的担保Tamblet会被扣除，其他报名者的担保Tamblet全部退还";
}

void TVLEditCreditViewController::setupNavigationBar() {
  createNavBarViewTitle("Tamblet", "", std::nullopt, &TVLBaseViewController::backAction);
}

void TVLEditCreditViewController::setupFooterView() {
  double width = TVLScreenWidth();
  tableFooterView_ = std::make_shared<ui::View>(ui::Rect(0, 0, width, 100));
  // Scales with the screen: on a 375-wide screen the button sits 49 down and is 48 high, inside
  // the 100-high footer.
  commitBtn_ =
      std::make_shared<ui::Button>(ui::Rect(25, width * 49 / 375, width - 50, width * 48 / 375));
  commitBtn_->setBackgroundColor(rgbColor(251, 94, 94));
  commitBtn_->setTitle("下一步", ui::ControlStateNormal);
  commitBtn_->setTitleColor(ui::Color::whiteColor(), ui::ControlStateNormal);
  commitBtn_->addTarget(selfAs<TVLEditCreditViewController>(),
                        &TVLEditCreditViewController::commitInvitation,
                        ui::ControlEventTouchUpInside);
  tableFooterView_->addSubview(commitBtn_);
}

void TVLEditCreditViewController::loadBaseUI() {
  double width = TVLScreenWidth();
  myTableView_ = std::make_shared<ui::TableView>(
      ui::Rect(0, 64, width, view()->bounds().height() - 64), ui::TableViewStyle::Grouped);
  myTableView_->setRowHeight(kRowHeight);
  myTableView_->setSeparatorInset({0, 0, 0, 0});
  zeroMargins(*myTableView_);
  myTableView_->setTableFooterView(tableFooterView_);
  // cellForRowAtIndexPath dequeues these three rows with static_pointer_cast and no null check, so
  // it relies on these registrations to supply the cells.
  myTableView_->registerNib([] { return TVLapplyEnsureViewCell::fromNib(kSwitchCellIdentifier); },
                            kSwitchCellIdentifier);
  myTableView_->registerNib([] { return TVLEnsureValueViewCell::fromNib(kEnsureCellIdentifier); },
                            kEnsureCellIdentifier);
  myTableView_->registerNib([] { return TVLSetPermissionCell::fromNib(kPermissionCellIdentifier); },
                            kPermissionCellIdentifier);
  auto me = selfAs<TVLEditCreditViewController>();
  myTableView_->setDataSource(me);
  myTableView_->setDelegate(me);
  view()->addSubview(myTableView_);

  // A single field belongs to the screen and is added to whichever cell shows row 0, so the typed
  // amount lives with the screen rather than with a reusable cell.
  editCreditTextField_ = std::make_shared<ui::TextField>(ui::Rect(15, 10, width - 30, 30));
  editCreditTextField_->setFont(ui::Font::systemFontOfSize(15));
  editCreditTextField_->setTextColor(rgbColor(43, 43, 54));
  editCreditTextField_->setPlaceholder("请输入你愿意花费的信用金");
  editCreditTextField_->setKeyboardType(ui::KeyboardType::NumberPad);
  // Makes shouldChangeCharactersInRange vet every edit of the amount.
  editCreditTextField_->setDelegate(me);
}

const std::shared_ptr<TVLRankingAPIManager>& TVLEditCreditViewController::rankApiManager() {
  return screenManager(rankApiManager_);
}

const std::shared_ptr<TVLReleaseInviteAPIManager>&
TVLEditCreditViewController::launchInvitApiManager() {
  return screenManager(launchInvitApiManager_);
}

const std::shared_ptr<TVLActiveForAddressBookAPIManager>&
TVLEditCreditViewController::activeForAddressBookManager() {
  return screenManager(activeForAddressBookManager_);
}

// --- Table.

std::optional<ui::IndexPath> TVLEditCreditViewController::permissionIndexPath() const {
  // The permission row exists only when this is not the first invitation. It follows the switch
  // row, and also the guarantee value row when that row is shown: row 2 with the guarantee on, row
  // 1 with it off.
  if (isFirstInvite_) return std::nullopt;
  return ui::IndexPath::indexPathForRow(isRequireApply_ ? 2 : 1, 1);
}

std::optional<long> TVLEditCreditViewController::numberOfSectionsInTableView(
    const std::shared_ptr<ui::TableView>&) {
  return 2;
}

long TVLEditCreditViewController::numberOfRowsInSection(const std::shared_ptr<ui::TableView>&,
                                                        long section) {
  if (section == 0) return 2;
  // Section 1 always has the switch row, plus the value row while a guarantee is required, plus
  // the permission row when this is not the first invitation. For example, a guarantee that is on
  // and an invitation that is not the first give 3 rows.
  return 1 + (isRequireApply_ ? 1 : 0) + (isFirstInvite_ ? 0 : 1);
}

std::shared_ptr<ui::TableViewCell> TVLEditCreditViewController::cellForRowAtIndexPath(
    const std::shared_ptr<ui::TableView>& tableView, const ui::IndexPath& indexPath) {
  std::shared_ptr<ui::TableViewCell> cell;
  std::weak_ptr<TVLEditCreditViewController> weak = selfAs<TVLEditCreditViewController>();
  if (indexPath.section == 0 && indexPath.row == 0) {
    cell = tableView->dequeueReusableCellWithIdentifier(kCreditCellIdentifier);
    if (!cell) {
      cell = std::make_shared<ui::TableViewCell>(ui::TableViewCellStyle::Default,
                                                 kCreditCellIdentifier);
    }
    cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    // The same field instance is added every time, so the amount survives reloads and reuse of
    // this row.
    cell->contentView()->addSubview(editCreditTextField_);
  } else if (indexPath.section == 0 && indexPath.row == 1) {
    auto balance = std::dynamic_pointer_cast<TVLCreditBalanceViewCell>(
        tableView->dequeueReusableCellWithIdentifier(kBalanceCellIdentifier));
    if (!balance) {
      balance = TVLCreditBalanceViewCell::initWithStyle(ui::TableViewCellStyle::Default,
                                                        kBalanceCellIdentifier);
    }
    balance->setRestCreditNum(restCreditNum_);
    // The block is set again on each dequeue because the cell may be reused. It holds the screen
    // weakly and pushes the credit screen.
    balance->setGoBuyCredit([weak] {
      if (auto screen = weak.lock()) screen->pushCreditManager();
    });
    cell = balance;
  } else if (indexPath.section == 1 && indexPath.row == 0) {
    auto guarantee = std::static_pointer_cast<TVLapplyEnsureViewCell>(
        tableView->dequeueReusableCellWithIdentifier(kSwitchCellIdentifier));
    guarantee->titleLabel()->setText("报名需担保");
    guarantee->applySwith()->setOn(isRequireApply_);
    std::weak_ptr<TVLapplyEnsureViewCell> weakCell = guarantee;
    // Reads the switch state through a weak cell pointer when the block runs, so the block neither
    // keeps the cell alive nor passes on a stale state.
    guarantee->setSwitchBlock([weak, weakCell] {
      auto screen = weak.lock();
      auto switchCell = weakCell.lock();
      if (screen && switchCell) screen->guaranteeSwitched(switchCell->applySwith()->isOn());
    });
    cell = guarantee;
  } else if (indexPath.section == 1 && indexPath.row == 1 && isRequireApply_) {
    auto value = std::static_pointer_cast<TVLEnsureValueViewCell>(
        tableView->dequeueReusableCellWithIdentifier(kEnsureCellIdentifier));
    // A stored value that is missing, empty or 0 shows as an empty field rather than as 0.
    value->ensureValueTextField()->setText(hasGuaranteeValue(ensureCreditNum_) ? ensureCreditNum_
                                                                               : "");
    value->setIsRequireApply(isRequireApply_);
    // Stores each value the cell reports as it stands; canCommitInvitation checks it only when the
    // user commits.
    value->setEnsureCreditBlock([weak](const std::string& reported) {
      if (auto screen = weak.lock()) screen->ensureCreditNum_ = reported;
    });
    cell = value;
  } else if (permissionIndexPath() == indexPath) {
    auto permission = std::static_pointer_cast<TVLSetPermissionCell>(
        tableView->dequeueReusableCellWithIdentifier(kPermissionCellIdentifier));
    permission->detailLabel()->setText(
        TVLAudienceSummary(friednsState_, circlesState_, strangersState_));
    cell = permission;
  } else {
    // Any path not claimed above gets a plain cell, so the table never receives a null cell.
    cell = tableView->dequeueReusableCellWithIdentifier(kEmptyCellIdentifier);
    if (!cell) {
      cell = std::make_shared<ui::TableViewCell>(ui::TableViewCellStyle::Default,
                                                 kEmptyCellIdentifier);
    }
  }
  zeroMargins(*cell);
  return cell;
}

std::optional<double> TVLEditCreditViewController::heightForRowAtIndexPath(
    const std::shared_ptr<ui::TableView>&, const ui::IndexPath&) {
  return kRowHeight;
}

std::optional<double> TVLEditCreditViewController::heightForHeaderInSection(
    const std::shared_ptr<ui::TableView>&, long section) {
  if (section == 0) return 40;
  // Grows by the explanation's height only while the explanation is shown. For example, a text
  // measuring 45 gives 40 + 65 = 105.
  return 40 + (isShowOneMsg_ ? heighForRowWithContent(totalMsgOne_) : 0);
}

std::optional<double> TVLEditCreditViewController::heightForFooterInSection(
    const std::shared_ptr<ui::TableView>&, long section) {
  // A tiny positive height leaves section 0 with no visible footer.
  if (section == 0) return 0.01;
  return 40 + (isShowTwoMsg_ ? heighForRowWithContent(totalMsagTwo_) : 0);
}

std::shared_ptr<ui::View> TVLEditCreditViewController::viewForHeaderInSection(
    const std::shared_ptr<ui::TableView>&, long section) {
  if (section == 0) {
    // Built from leastCredit_ rather than creditNum_, so the header always states the minimum,
    // whatever amount has been typed.
    auto header = TVLEditCreditSectionOneHeaderView::initWithCreditNum(leastCredit_);
    // The header is rebuilt on every reload, so the last ranking received is applied again here.
    header->setRankNum(rankNum_);
    return header;
  }
  auto header =
      TVLEditCreditSectionTwoHeaderView::initWithMsgTitle("为什么Tamblet越高越好", totalMsgOne_);
  header->setDelegate(selfAs<TVLEditCreditViewController>());
  header->totalMsgLabel()->setHidden(!isShowOneMsg_);
  std::weak_ptr<TVLEditCreditViewController> weak = selfAs<TVLEditCreditViewController>();
  header->setShowAllMsgBlock([weak] {
    // Passes this section's flag by reference, so the toggle flips it and reloads; the reload
    // rebuilds the header with the explanation shown or hidden.
    if (auto screen = weak.lock()) screen->toggleExplanation(screen->isShowOneMsg_);
  });
  return header;
}

std::shared_ptr<ui::View> TVLEditCreditViewController::viewForFooterInSection(
    const std::shared_ptr<ui::TableView>&, long section) {
  // Section 0 has no footer view; its height comes from heightForFooterInSection.
  if (section == 0) return nullptr;
  auto footer =
      TVLEditCreditSectionTwoHeaderView::initWithMsgTitle("什么是报名需担保", totalMsagTwo_);
  footer->setDelegate(selfAs<TVLEditCreditViewController>());
  footer->totalMsgLabel()->setHidden(!isShowTwoMsg_);
  std::weak_ptr<TVLEditCreditViewController> weak = selfAs<TVLEditCreditViewController>();
  footer->setShowAllMsgBlock([weak] {
    if (auto screen = weak.lock()) screen->toggleExplanation(screen->isShowTwoMsg_);
  });
  return footer;
}

void TVLEditCreditViewController::didSelectRowAtIndexPath(
    const std::shared_ptr<ui::TableView>& tableView, const ui::IndexPath& indexPath) {
  tableView->deselectRowAtIndexPath(indexPath, true);
  // Only the permission row reacts. Its path is kept so that chosenStates can reload that row once
  // the chooser reports back.
  if (permissionIndexPath() != indexPath) return;
  selectIndex_ = indexPath;
  openPermission();
}

double TVLEditCreditViewController::heighForRowWithContent(const std::string& text) {
  ui::Rect rect = ui::boundingRectWithSize(
      text, ui::Size{TVLScreenWidth() - 30, 0}, ui::StringDrawingUsesLineFragmentOrigin,
      {{ui::FontAttributeName, ui::Font::systemFontOfSize(13)}});
  // Example: a text measuring 52.3 rounds up to 53 and returns 73. Short texts are raised to 30
  // and return 50.
  return std::max(30.0, std::ceil(rect.height())) + 20;
}

void TVLEditCreditViewController::reloadTableView() {
  if (myTableView_) myTableView_->reloadData();
}

void TVLEditCreditViewController::toggleExplanation(bool& flag) {
  // Ends editing before the reload rebuilds the rows and headers.
  view()->endEditing(true);
  flag = !flag;
  reloadTableView();
}

void TVLEditCreditViewController::guaranteeSwitched(bool on) {
  // The flag is set before the row update, so that numberOfRowsInSection already counts the change
  // when the table checks the insert or delete against it.
  isRequireApply_ = on;
  // Row 1 of section 1 is the guarantee value row; the permission row, if present, moves below or
  // above it.
  ui::IndexPath valueRow = ui::IndexPath::indexPathForRow(1, 1);
  myTableView_->beginUpdates();
  ui::View::animateWithDuration(kGuaranteeAnimation, [&] {
    if (on) {
      myTableView_->insertRowsAtIndexPaths({valueRow}, ui::TableViewRowAnimation::Automatic);
    } else {
      myTableView_->deleteRowsAtIndexPaths({valueRow}, ui::TableViewRowAnimation::Automatic);
    }
  });
  myTableView_->endUpdates();
}

void TVLEditCreditViewController::pushCreditManager() {
  if (auto navigation = navigationController()) {
    navigation->pushViewController(std::make_shared<TVLCreditManagerVC>(), true);
  }
}

// --- Credit field.

std::optional<bool> TVLEditCreditViewController::shouldChangeCharactersInRange(
    const std::shared_ptr<ui::TextField>& textField, ui::Range range, const std::string& string) {
  // Judges the whole text as it would be after this edit, not the typed characters alone.
  std::string newText = TVLTextReplacingRange(textField->text(), range, string);
  switch (TVLCreditEditVerdict(newText)) {
    case TVLCreditEdit::kRefuseNotDigits:
      return false;
    case TVLCreditEdit::kRefuseLeadingZero:
      // A refused edit leaves the field unchanged; only the leading-zero case also tells the user
      // why.
      TVLAlertWithOK("请输入大于0个Tamblet");
      return false;
    case TVLCreditEdit::kAccept:
      break;
  }
  // When the field is cleared, the minimum is ranked instead, while the field itself stays empty
  // and canCommitInvitation still refuses it.
  creditNum_ = newText.empty() ? leastCredit_ : newText;
  // Sends one ranking request per accepted edit. rankingAnswered drops answers for amounts that
  // are no longer current.
  rankApiManager()->loadData();
  return true;
}

// --- Who can see.

void TVLEditCreditViewController::openPermission() {
  // Only account status 1 goes through the address-book import first; any other status opens the
  // chooser at once.
  if (TVLUserPassport::getUserAccountStatus() != 1) {
    chosePermissionVC();
    return;
  }
  std::weak_ptr<TVLEditCreditViewController> weak = selfAs<TVLEditCreditViewController>();
  // The authorization answer can come later, so the screen is captured weakly and the block does
  // nothing if the screen has gone.
  TVLUserPassport::CheckAddressBookAuthorization([weak](bool granted) {
    auto screen = weak.lock();
    if (!screen) return;
    if (!granted) {
      auto alert = std::make_shared<ui::AlertView>("您没有访问通讯录的权限",
                                                   "请到设置里打开本应用的权限设置", screen, "取消",
                                                   std::vector<std::string>{"确定"});
      // The tag lets clickedButtonAtIndex open the system settings when the user confirms.
      alert->setTag(kTVLAddressBookDeniedAlertTag);
      alert->show();
      return;
    }
    screen->uploadAddressBook();
  });
}

void TVLEditCreditViewController::uploadAddressBook() {
  *addressBookArray_ = TVLUserPassport::getBook();
  // A book that is not an array, or is empty, counts as a failed import, and the chooser is not
  // opened.
  if (!addressBookArray_->is_array() || addressBookArray_->empty()) {
    chatShowHint("导入通讯录失败");
    return;
  }
  activeForAddressBookManager()->loadData();
}

void TVLEditCreditViewController::chosePermissionVC() {
  auto chooser = std::make_shared<TVLChosePermissionVC>();
  // Gives the chooser the current states so it starts from the last choice. The new states come
  // back through chosenStates.
  chooser->setDataSource(
      {{"friends", friednsState_}, {"circles", circlesState_}, {"strangers", strangersState_}});
  chooser->setFriendsNum(friendsNum_);
  chooser->setMutualFriendsNum(mutualFriendsNum_);
  chooser->setStrangerNum(strangerNum_);
  std::weak_ptr<TVLEditCreditViewController> weak = selfAs<TVLEditCreditViewController>();
  chooser->setChoseItemBlock([weak](const base::Value& states) {
    if (auto screen = weak.lock()) screen->chosenStates(states);
  });
  if (auto navigation = navigationController()) navigation->pushViewController(chooser, true);
}

void TVLEditCreditViewController::chosenStates(const base::Value& states) {
  friednsState_ = base::intValue(states, "friends");
  circlesState_ = base::intValue(states, "circles");
  strangersState_ = base::intValue(states, "strangers");
  // Reloads only the permission row so its summary shows the new audience. Nothing is reloaded if
  // the row was never tapped.
  if (selectIndex_ && myTableView_) {
    myTableView_->reloadRowsAtIndexPaths({*selectIndex_}, ui::TableViewRowAnimation::Automatic);
  }
}

// --- Checks and publishing.

void TVLEditCreditViewController::commitInvitation() {
  view()->endEditing(true);
  // The checks run before the confirmation alert, so a confirmed publish always follows a form
  // that passed them.
  if (!canCommitInvitation()) return;
  auto alert = std::make_shared<ui::AlertView>("发布邀约", "发布成功后，所设置的信息不可修改",
                                               selfAs<TVLEditCreditViewController>(), "返回修改",
                                               std::vector<std::string>{"确认发布"});
  alert->setTag(kTVLConfirmPublishAlertTag);
  alert->show();
}

bool TVLEditCreditViewController::canCommitInvitation() {
  // Checks run in a fixed order and only the first failure is reported: login, amount entered,
  // guarantee entered, balance, then minimum.
  const std::string& credit = editCreditTextField_->text();
  if (base::stringValue(*dataSource_, "userID").empty()) {
    TVLAlertWithOK("您还未登录");
    return false;
  }
  if (credit.empty()) {
    TVLAlertWithOK("请输入Tamblet");
    return false;
  }
  // ensureCreditNum_ starts as 0 and changes only when the value cell reports what the user typed.
  if (isRequireApply_ && ensureCreditNum_ == "0") {
    TVLAlertWithOK("请输入担保Tamblet");
    return false;
  }
  // The two values are compared as whole numbers. For example, an amount of 120 against a balance
  // of 100 opens the recharge alert instead of the error alert.
  if (base::longLongValue(credit) > base::longLongValue(restCreditNum_)) {
    auto alert = std::make_shared<ui::AlertView>("Tamblet余额不足", "Tamblet余额不足，请前往充值",
                                                 selfAs<TVLEditCreditViewController>(), "取消",
                                                 std::vector<std::string>{"前往充值"});
    alert->setTag(kTVLRechargeAlertTag);
    alert->show();
    return false;
  }
  if (base::longLongValue(credit) < base::longLongValue(leastCredit_)) {
    TVLAlertWithOK(base::format("Tamblet金数最少为%@", leastCredit_));
    return false;
  }
  return true;
}

void TVLEditCreditViewController::clickedButtonAtIndex(
    const std::shared_ptr<ui::AlertView>& alertView, long buttonIndex) {
  // Only the first other button acts; the cancel button returns without doing anything.
  if (buttonIndex != alertView->firstOtherButtonIndex()) return;
  switch (alertView->tag()) {
    case kTVLRechargeAlertTag:
      pushCreditManager();
      break;
    case kTVLConfirmPublishAlertTag:
      publish();
      break;
    case kTVLAddressBookDeniedAlertTag: {
      ui::Application& application = ui::Application::sharedApplication();
      if (application.canOpenURL(ui::ApplicationOpenSettingsURLString)) {
        application.openURL(ui::ApplicationOpenSettingsURLString);
      }
      break;
    }
    default:
      break;
  }
}

void TVLEditCreditViewController::publish() {
  chatShowHudInView(view(), "");
  // Resets both halves of the wait so that a new attempt cannot finish on an earlier attempt's
  // flags or image.
  published_ = false;
  avatarIn_ = false;
  avatar_.reset();
  if (avatarLoad_ != 0) kits::ImageLoader::shared().cancel(avatarLoad_);
  std::weak_ptr<TVLEditCreditViewController> weak = selfAs<TVLEditCreditViewController>();
  // The avatar download runs alongside the publish request. Each completion sets its own flag, and
  // the later of the two calls finishPublish.
  avatarLoad_ = kits::ImageLoader::shared().loadImageWithURL(
      TVLUserPassport::getAvater(),
      [weak](std::shared_ptr<ui::Image> image, const std::optional<kits::Error>&,
             kits::ImageCacheType, const std::string&) {
        // The loader's error is ignored, so a failed load still counts as arrived and the publish
        // can finish with whatever image was passed.
        if (auto screen = weak.lock()) screen->avatarArrived(std::move(image));
      });
  launchInvitApiManager()->loadData();
}

void TVLEditCreditViewController::avatarArrived(std::shared_ptr<ui::Image> avatar) {
  avatarLoad_ = 0;
  avatar_ = std::move(avatar);
  avatarIn_ = true;
  if (published_) finishPublish();
}

void TVLEditCreditViewController::publishSucceeded() {
  published_ = true;
  if (avatarIn_) finishPublish();
}

void TVLEditCreditViewController::finishPublish() {
  // Clears both flags first, so a later callback from the same attempt finds published_ false and
  // does not finish a second time.
  published_ = false;
  avatarIn_ = false;
  // Moves the image out of the member, so the screen stops holding it once the share has been
  // started.
  std::shared_ptr<ui::Image> avatar = std::move(avatar_);
  std::string inviteID = launchInvitApiManager()->inviteID();

  hideChatHud();
  base::NotificationCenter::defaultCenter().postNotificationName(
      KTVLLaunchInvitationSuccessNotification);
  showSuccessMessage("邀约成功");
  // Without the new invitation's id there is nothing to link to.
  std::vector<std::string> platforms =
      inviteID.empty() ? std::vector<std::string>{} : TVLSharePlatforms(sharePlat_);
  std::weak_ptr<TVLEditCreditViewController> weak = selfAs<TVLEditCreditViewController>();
  TVLSocialShareManager::shareWithPresentView(
      selfAs<TVLEditCreditViewController>(),
      base::format("我邀请你去%@！", base::stringValue(*activityInfo_, "activityName")),
      base::format("%@\n%@", base::stringValue(*dataSource_, "inviteTime"),
                   base::stringValue(*activityInfo_, "activityAddress")),
      avatar, TVLInvitationShareLink(shareUrl_, TVLUserPassport::getUserID(), inviteID), platforms,
      [weak](const kits::ShareResponse& response) {
        auto screen = weak.lock();
        if (!screen) return;
        kits::ToastView::makeToast(screen->view(), TVLShareOutcomeText(response.responseCode), 1.5,
                                   kits::ToastPosition::Center);
      });

  // The summary screen receives creditNum_, which is the typed amount, or the minimum while the
  // field is empty.
  auto over = std::make_shared<TVLLaunchOverViewController>();
  over->setCreditNum(creditNum_);
  over->setInviteID(inviteID);
  if (auto navigation = navigationController()) navigation->pushViewController(over, true);
}

base::Value TVLEditCreditViewController::paramsForApi(RTAPIBaseManager& manager) {
  // The managers are told apart by address. Any manager that is neither the ranking manager nor
  // the address-book manager gets the publish parameters.
  if (&manager == rankApiManager_.get()) {
    return {{"userID", TVLUserPassport::getUserID()}, {"payCredit", creditNum_}};
  }
  if (&manager == activeForAddressBookManager_.get()) {
    std::string userID = TVLUserPassport::getUserID();
    return {{"userID", userID}, {"phoneList", TVLPhoneListFromBook(userID, *addressBookArray_)}};
  }
  // Starts from the invitation fields given through setDataSource, then overwrites the credit,
  // guarantee and audience keys.
  base::Value params = *dataSource_;
  if (!params.is_object()) params = base::Value::object();
  // The publish request sends the field's text, while the ranking request sends creditNum_, which
  // falls back to the minimum.
  params["payCredit"] = editCreditTextField_->text();
  // When the guarantee is off, any value typed earlier is sent as 0.
  params["setCredit"] = isRequireApply_ ? ensureCreditNum_ : "0";
  params["friends"] = friednsState_;
  params["circles"] = circlesState_;
  params["strangers"] = strangersState_;
  return params;
}

void TVLEditCreditViewController::managerCallAPIDidSuccess(RTAPIBaseManager& manager) {
  if (&manager == rankApiManager_.get()) {
    rankingAnswered(*rankApiManager_);
  } else if (&manager == launchInvitApiManager_.get()) {
    publishSucceeded();
  } else if (&manager == activeForAddressBookManager_.get()) {
    chatShowHint("导入通讯录成功");
    // A successful import and a failed one both end by opening the chooser.
    TVLStoreActivatedUserRecord(activeForAddressBookManager_->data());
    chosePermissionVC();
  }
}

void TVLEditCreditViewController::managerCallAPIDidFailed(RTAPIBaseManager& manager) {
  if (&manager == launchInvitApiManager_.get()) {
    hideChatHud();
    // On a failed publish the avatar download is stopped and its handle cleared. published_ stays
    // false, so this attempt cannot reach finishPublish.
    if (avatarLoad_ != 0) kits::ImageLoader::shared().cancel(avatarLoad_);
    avatarLoad_ = 0;
  } else if (&manager == activeForAddressBookManager_.get()) {
    chatShowHint("导入通讯录失败");
    chosePermissionVC();
  }
}

// Several rankings may be on their way; only the one for the amount asked now is shown.
void TVLEditCreditViewController::rankingAnswered(const TVLRankingAPIManager& manager) {
  // Example: answers for 10 and 12 are both in flight while the field now reads 12, so only the
  // answer for 12 is kept.
  if (manager.rankedCredit() != creditNum_) return;
  rankNum_ = manager.ranking();
  if (rankNum_.empty()) return;
  // Updates the header that is on screen in place, found by its tag, instead of reloading the
  // table. If that header is not showing, viewForHeaderInSection applies the stored rankNum_ when
  // it rebuilds it.
  if (auto label = std::dynamic_pointer_cast<ui::Label>(view()->viewWithTag(kTVLRankNumLabelTag))) {
    label->setAttributedText(TVLRankingText(rankNum_));
  }
}
