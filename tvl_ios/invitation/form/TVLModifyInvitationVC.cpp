/*
 * Runs the modify-invitation screen on top of the shared invite form, adding the one-time time
 * change with its reason, the credit top-up and guarantee rows, and the save. Loading is a chain:
 * the form defaults (dataManager) come first, the published invitation (updateInitManager) then
 * overwrites them, and finally a ranking is asked for the total credit. Every answer lands in
 * managerCallAPIDidSuccess, told apart by which manager called. Section 3 grows and shrinks with
 * the two switches, and the row index helpers keep cells, heights and row animations in agreement.
 * canCommit checks the form and saveParams supplies what updateInviteAPIManager sends.
 */
#include "tvl_ios/invitation/form/TVLModifyInvitationVC.h"

#include <nlohmann/json.hpp>

#include "platform/base/date_format.h"
#include "platform/base/format.h"
#include "platform/base/notification_center.h"
#include "platform/base/saturating.h"
#include "platform/base/text.h"
#include "platform/base/value_readers.h"
#include "platform/kits/keyboard/keyboard_manager.h"
#include "platform/kits/statistics/usage_statistics.h"
#include "platform/ui/app/screen.h"
#include "platform/ui/controllers/navigation_controller.h"
#include "platform/ui/gestures/swipe_gesture_recognizer.h"
#include "platform/ui/gestures/tap_gesture_recognizer.h"
#include "platform/ui/text/font.h"
#include "tvl_ios/credit/TVLCreditManagerVC.h"
#include "tvl_ios/invitation/publish/TVLEditCreditHeaderViews.h"
#include "tvl_ios/network/request/TVLFailureDisplays.h"
#include "tvl_ios/session/TVLAppNotifications.h"
#include "tvl_ios/session/TVLUserPassport.h"
#include "tvl_ios/ui/text/NSString+TVLCategories.h"
#include "tvl_ios/ui/views/RGBColor.h"
#include "tvl_ios/ui/views/TVLScreenSize.h"

namespace {

constexpr const char* kPageName = "ModifyInvitaionPage";
constexpr const char* kSwitchCellIdentifier = "kTVLSwitchCreditCellReuseIdentifer";
constexpr const char* kAddCreditCellIdentifier = "kTVLAddCreditCellReuseIdentifer";
constexpr const char* kEnsureCellIdentifier = "kTVLEnsureCreditCellReuseIdentifer";
constexpr const char* kTotalPrefix = "当前的Tamblet总额：";
constexpr double kSwitchRowHeight = 50;
constexpr double kFooterHeight = 100;
constexpr double kRowAnimation = 0.15;
constexpr double kLiftAnimation = 0.2;
// The longest change reason the input toolbar accepts.
constexpr long kReasonMaxCharacters = 50;

// Reuse identifiers the shared form uses for its cost, theme, time and activity rows.
const TVLInviteFormIdentifiers kIdentifiers{
    "kTVLModifyCostCellReuseIdentifier", "kTVLModifyThemeCellReuseIdentifier",
    "kTVLModifyTimeCellReuseIdentifier", "kTVLAcivityInfoCellReuseIdentifier"};

// Treats a missing text and an empty one alike.
bool isBlank(const std::optional<std::string>& text) {
  return !text || text->empty();
}

}  // namespace

TVLModifyInvitationVC::TVLModifyInvitationVC() : TVLInviteFormScreen(kIdentifiers, 5) {}

TVLModifyInvitationVC::~TVLModifyInvitationVC() = default;

void TVLModifyInvitationVC::viewDidLoad() {
  TVLInviteFormScreen::viewDidLoad();
  initFormState();
  createNavBarViewTitle("修改约会", "", "", &TVLBaseViewController::backAction, nullptr);
  setupFooterView();
  buildForm();
  // Until the invitation arrives, the time shows the picker's current date, cut to the first 16
  // characters of its description.
  setTimeString(base::dateDescription(datePickerView()->datePicker()->date()).substr(0, 16));
  myTableView()->registerNib([] { return TVLapplyEnsureViewCell::fromNib(kSwitchCellIdentifier); },
                             kSwitchCellIdentifier);
  myTableView()->registerNib(
      [] { return TVLModifyInvAddCreditViewCell::fromNib(kAddCreditCellIdentifier); },
      kAddCreditCellIdentifier);
  myTableView()->registerNib([] { return TVLEnsureValueViewCell::fromNib(kEnsureCellIdentifier); },
                             kEnsureCellIdentifier);
  // Added after the form is built, so when shown it lies above everything else.
  setupMasker();
  // Starts the load chain; the later steps follow in managerCallAPIDidSuccess.
  dataManager()->loadData();
}

void TVLModifyInvitationVC::viewWillAppear(bool animated) {
  TVLInviteFormScreen::viewWillAppear(animated);
  kits::KeyboardManager& keyboard = kits::KeyboardManager::sharedManager();
  // The shared keyboard manager is off on this screen; the credit fields move the view themselves
  // through liftView.
  keyboard.setEnable(false);
  keyboard.setEnableAutoToolbar(false);
  kits::UsageStatistics::shared().beginPage(kPageName);
  // The toolbar is added on each appearance and removed on each disappearance.
  view()->addSubview(inputToolbarView());
}

void TVLModifyInvitationVC::viewWillDisappear(bool animated) {
  TVLInviteFormScreen::viewWillDisappear(animated);
  kits::UsageStatistics::shared().endPage(kPageName);
  if (inputToolbarView_) inputToolbarView_->removeFromSuperview();
  // Dropping it makes the next appearance build a fresh toolbar through inputToolbarView().
  inputToolbarView_.reset();
}

const std::shared_ptr<BHInputToolbarView>& TVLModifyInvitationVC::inputToolbarView() {
  // Built lazily from the current view bounds; the typed reason comes back through
  // inputButtonPressed.
  if (!inputToolbarView_) {
    inputToolbarView_ = BHInputToolbarView::createWithSuperViewFrame(
        view()->bounds(), kReasonMaxCharacters, 1, "确认");
    inputToolbarView_->textView()->setPlaceholder("请输入邀约变更理由");
    inputToolbarView_->setDefaultShowToolBar(false);
    inputToolbarView_->setInputDelegate(selfAs<BHInputToolbarViewDelegate>());
  }
  return inputToolbarView_;
}

const std::shared_ptr<TVLUpdateInviteInitAPIManager>& TVLModifyInvitationVC::updateInitManager() {
  // paramsForApi and the callbacks identify requests by comparing against this member's address,
  // so requests must go through this accessor.
  return screenManager(updateInitManager_);
}

const std::shared_ptr<TVLUpdateInviteAPIManager>& TVLModifyInvitationVC::updateInviteAPIManager() {
  return screenManager(updateInviteAPIManager_);
}

const std::shared_ptr<TVLRankingAPIManager>& TVLModifyInvitationVC::rankApiManager() {
  return screenManager(rankApiManager_);
}

void TVLModifyInvitationVC::setupFooterView() {
  double width = TVLScreenWidth();
  double y = TVLScaledHeight(14);
  footerView_ = std::make_shared<ui::View>(ui::Rect(0, 0, width, kFooterHeight));
  commitBtn_ = ui::Button::buttonWithType(ui::ButtonType::Custom);
  commitBtn_->setFrame(ui::Rect(25, y, width - 50, 45));
  commitBtn_->setBackgroundColor(rgbColor(251, 94, 94));
  commitBtn_->setTitle("完成", ui::ControlStateNormal);
  commitBtn_->setTitleColor(ui::Color::whiteColor(), ui::ControlStateNormal);
  commitBtn_->layer().setCornerRadius(3);
  commitBtn_->addTarget(selfAs<TVLModifyInvitationVC>(), &TVLModifyInvitationVC::commitAction,
                        ui::ControlEventTouchUpInside);
  footerView_->addSubview(commitBtn_);
}

void TVLModifyInvitationVC::setupMasker() {
  // A clear cover the size of the view, hidden at first. It is shown while a credit field lifts
  // the view, and a tap or upward swipe on it ends editing, which lets the view drop back.
  maskerView_ = std::make_shared<ui::View>(view()->bounds());
  maskerView_->setBackgroundColor(ui::Color::clearColor());
  maskerView_->setHidden(true);
  auto me = selfAs<TVLModifyInvitationVC>();
  auto tap = std::make_shared<ui::TapGestureRecognizer>();
  tap->addTarget(me, &TVLModifyInvitationVC::hiddenKeyBoard);
  maskerView_->addGestureRecognizer(tap);
  auto swipe = std::make_shared<ui::SwipeGestureRecognizer>();
  swipe->setDirection(ui::SwipeGestureRecognizerDirectionUp);
  swipe->addTarget(me, &TVLModifyInvitationVC::hiddenKeyBoard);
  maskerView_->addGestureRecognizer(swipe);
  view()->addSubview(maskerView_);
}

void TVLModifyInvitationVC::hiddenKeyBoard() {
  view()->endEditing(true);
}

ui::AttributedString TVLModifyInvitationVC::highlightStr(const std::string& highlight,
                                                         const std::string& total) {
  ui::AttributedString text(total);
  // Example: with total "当前的Tamblet总额：120" and highlight "120", the byte offset 25 (three 3-byte
  // characters, seven letters, three 3-byte characters) becomes UTF-16 index 13, with length 3.
  std::size_t at = highlight.empty() ? std::string::npos : total.find(highlight);
  // An empty highlight, or one not found, leaves the text plain.
  if (at == std::string::npos) return text;
  ui::Range range{base::utf16IndexOfByteOffset(total, at), base::utf16Length(highlight)};
  text.addAttribute(ui::ForegroundColorAttributeName, rgbColor(43, 43, 54), range);
  text.addAttribute(ui::FontAttributeName, ui::Font::systemFontOfSize(13), range);
  return text;
}

// --- Table.

std::optional<ui::IndexPath> TVLModifyInvitationVC::addCreditIndexPath() const {
  // Row 1 of section 3, present only while the top-up switch is on.
  if (!isAddCredit_) return std::nullopt;
  return ui::IndexPath::indexPathForRow(1, 3);
}

ui::IndexPath TVLModifyInvitationVC::guaranteeSwitchIndexPath() const {
  // The guarantee switch comes after the add-credit row when that row is shown: row 2 with it, row
  // 1 without.
  return ui::IndexPath::indexPathForRow(isAddCredit_ ? 2 : 1, 3);
}

std::optional<ui::IndexPath> TVLModifyInvitationVC::ensureIndexPath() const {
  if (!isRequireApply_) return std::nullopt;
  // Example: with both switches on, the rows are add switch 0, add credit 1, guarantee switch 2
  // and guarantee amount 3.
  return ui::IndexPath::indexPathForRow(guaranteeSwitchIndexPath().row + 1, 3);
}

std::optional<long> TVLModifyInvitationVC::numberOfSectionsInTableView(
    const std::shared_ptr<ui::TableView>&) {
  return 4;
}

long TVLModifyInvitationVC::numberOfRowsInSection(const std::shared_ptr<ui::TableView>&,
                                                  long section) {
  switch (section) {
    case 0:
      return 1;
    case 1:
      return 3;
    case 2:
      return 2;
    default:
      // Two switch rows always, plus one row for each switch that is on. This count must match the
      // flags at every insert or delete.
      return 2 + (isAddCredit_ ? 1 : 0) + (isRequireApply_ ? 1 : 0);
  }
}

std::shared_ptr<ui::TableViewCell> TVLModifyInvitationVC::cellForRowAtIndexPath(
    const std::shared_ptr<ui::TableView>& tableView, const ui::IndexPath& indexPath) {
  // Checked first so the label can be greyed while the time cannot change; kTimeLabelTag lets
  // clickedButtonAtIndex find the label later.
  if (indexPath == timeIndexPath()) {
    return timeCell(tableView, timeString(),
                    inviteTimeEditale_ ? rgbColor(43, 43, 54) : rgbColor(174, 174, 174),
                    kTimeLabelTag);
  }
  // Any row the shared form builds is used as is; what remains is section 3.
  if (auto cell = formCell(tableView, indexPath)) return cell;
  // Blocks kept by the cells hold the screen weakly, so the cells never keep it alive.
  std::weak_ptr<TVLModifyInvitationVC> weak = selfAs<TVLModifyInvitationVC>();
  if (addCreditIndexPath() == indexPath) {
    auto add = std::static_pointer_cast<TVLModifyInvAddCreditViewCell>(
        tableView->dequeueReusableCellWithIdentifier(kAddCreditCellIdentifier));
    add->setDelegate(selfAs<TVLModifyInvAddCreditViewCellDelegate>());
    // The tags let setAddCreditNum and rankingAnswered update these labels later through
    // viewWithTag, without reloading the row.
    add->currentCredit()->setTag(kTotalLabelTag);
    add->currentCredit()->setAttributedText(
        highlightStr(totalCreditNum_, kTotalPrefix + totalCreditNum_));
    add->rankNumLabel()->setTag(kRankLabelTag);
    add->rankNumLabel()->setAttributedText(TVLRankingText(rankNum_));
    add->reastCreditLabel()->setText(base::format("剩余Tamblet:%@", restCreditNum()));
    // A stored "0", which is set whenever the switch toggles, shows as empty so the placeholder
    // appears.
    add->addCreditTextField()->setText(
        addCreditNum_.value_or("") == "0" ? "" : addCreditNum_.value_or(""));
    add->setInputBlock([weak](const std::string& text) {
      if (auto screen = weak.lock()) screen->setAddCreditNum(text);
    });
    add->setGotoChargeBlock([weak] {
      if (auto screen = weak.lock()) screen->pushCreditManager();
    });
    return add;
  }
  if (ensureIndexPath() == indexPath) {
    auto ensure = std::static_pointer_cast<TVLEnsureValueViewCell>(
        tableView->dequeueReusableCellWithIdentifier(kEnsureCellIdentifier));
    // Likewise, an empty or "0" guarantee shows as an empty field.
    bool shown = !ensureCreditNum_.empty() && ensureCreditNum_ != "0";
    ensure->ensureValueTextField()->setText(shown ? ensureCreditNum_ : "");
    ensure->setIsRequireApply(isRequireApply_);
    ensure->setDelegate(selfAs<TVLEnsureValueViewCellDelegate>());
    ensure->setEnsureCreditBlock([weak](const std::string& value) {
      if (auto screen = weak.lock()) screen->ensureCreditNum_ = value;
    });
    return ensure;
  }
  auto toggle = std::static_pointer_cast<TVLapplyEnsureViewCell>(
      tableView->dequeueReusableCellWithIdentifier(kSwitchCellIdentifier));
  // Any remaining row of section 3 is a switch, and row 0 is always the top-up switch.
  bool isAddSwitch = indexPath.row == 0;
  toggle->titleLabel()->setText(isAddSwitch ? "是否追加Tamblet" : "报名需担保");
  toggle->applySwith()->setOn(isAddSwitch ? isAddCredit_ : isRequireApply_);
  // Reads the switch when it is tapped, through a weak handle, rather than keeping the state it
  // had when the cell was built.
  std::weak_ptr<TVLapplyEnsureViewCell> weakToggle = toggle;
  toggle->setSwitchBlock([weak, weakToggle, isAddSwitch] {
    auto screen = weak.lock();
    auto cell = weakToggle.lock();
    if (!screen || !cell) return;
    bool on = cell->applySwith()->isOn();
    if (isAddSwitch) {
      screen->addCreditSwitched(on);
    } else {
      screen->guaranteeSwitched(on);
    }
  });
  return toggle;
}

std::optional<double> TVLModifyInvitationVC::heightForRowAtIndexPath(
    const std::shared_ptr<ui::TableView>&, const ui::IndexPath& indexPath) {
  // Shared rows take their own height; the add-credit row is 85 points, and the switches and
  // guarantee amount row are 50.
  if (auto height = formRowHeight(indexPath)) return height;
  if (addCreditIndexPath() == indexPath) return TVLModifyInvAddCreditViewCell::kHeight;
  return kSwitchRowHeight;
}

std::optional<double> TVLModifyInvitationVC::heightForFooterInSection(
    const std::shared_ptr<ui::TableView>&, long section) {
  // Only section 3 carries the footer with the 完成 button.
  return section == 3 ? kFooterHeight : 0.01;
}

std::shared_ptr<ui::View> TVLModifyInvitationVC::viewForFooterInSection(
    const std::shared_ptr<ui::TableView>&, long section) {
  return section == 3 ? footerView_ : nullptr;
}

void TVLModifyInvitationVC::insertOrDelete(const ui::IndexPath& row, bool insert) {
  auto table = myTableView();
  // The flag has already changed when the table recounts rows at endUpdates, so the row count and
  // the inserted or deleted index agree.
  table->beginUpdates();
  ui::View::animateWithDuration(kRowAnimation, [&] {
    if (insert) {
      table->insertRowsAtIndexPaths({row}, ui::TableViewRowAnimation::Fade);
    } else {
      table->deleteRowsAtIndexPaths({row}, ui::TableViewRowAnimation::Fade);
    }
  });
  table->endUpdates();
}

void TVLModifyInvitationVC::addCreditSwitched(bool on) {
  // Must change before the row update, since numberOfRowsInSection reads it.
  isAddCredit_ = on;
  // Each toggle starts from no top-up: the total returns to the published credit and a new ranking
  // is asked for.
  setAddCreditNum("0");
  insertOrDelete(ui::IndexPath::indexPathForRow(1, 3), on);
}

void TVLModifyInvitationVC::guaranteeSwitched(bool on) {
  isRequireApply_ = on;
  // The amount row goes right after the guarantee switch, whose row depends on isAddCredit_. For
  // example, with top-up on it is row 3.
  insertOrDelete(ui::IndexPath::indexPathForRow(guaranteeSwitchIndexPath().row + 1, 3), on);
}

void TVLModifyInvitationVC::setAddCreditNum(const std::string& addCreditNum) {
  addCreditNum_ = addCreditNum;
  // Example: payCredit "100" and addCreditNum "20" give a total of "120"; the sum saturates
  // instead of wrapping.
  totalCreditNum_ = base::format(
      "%ld", static_cast<long>(base::saturatingAdd(base::longLongValue(payCreditNum_),
                                                   base::longLongValue(addCreditNum))));
  // Updates the label only if the tagged label is in the view; otherwise cellForRowAtIndexPath
  // shows the new total when it builds the row.
  if (auto label = std::dynamic_pointer_cast<ui::Label>(view()->viewWithTag(kTotalLabelTag))) {
    label->setAttributedText(highlightStr(totalCreditNum_, kTotalPrefix + totalCreditNum_));
  }
  // Every change of the total asks for a ranking; rankingAnswered drops answers for older totals.
  rankApiManager()->loadData();
}

void TVLModifyInvitationVC::pushCreditManager() {
  if (auto navigation = navigationController()) {
    navigation->pushViewController(std::make_shared<TVLCreditManagerVC>(), true);
  }
}

// --- Time and its reason.

void TVLModifyInvitationVC::onTimeTapped() {
  // When the invitation says the time is fixed, taps on the time row do nothing.
  if (!inviteTimeEditale_) return;
  showDatePicker();
}

void TVLModifyInvitationVC::selectedItem(const std::shared_ptr<ui::DatePicker>&,
                                         const std::string& item) {
  // Held until the user confirms the one-time change; cancelling leaves it unused.
  pendingTime_ = TVLInviteTimeText(item);
  auto alert = std::make_shared<ui::AlertView>(std::nullopt, "抱歉~时间只能修改一次\n是否确认修改",
                                               selfAs<ui::AlertViewDelegate>(), "取消",
                                               std::vector<std::string>{"确认"});
  alert->setTag(kTVLModifyTimeAlertTag);
  alert->show();
}

void TVLModifyInvitationVC::clickedButtonAtIndex(const std::shared_ptr<ui::AlertView>& alertView,
                                                 long buttonIndex) {
  // Only the confirm button (the first other button) acts; cancel does nothing on any of these
  // alerts.
  if (buttonIndex != alertView->firstOtherButtonIndex()) return;
  switch (alertView->tag()) {
    case kTVLModifyTimeAlertTag: {
      if (auto label = std::dynamic_pointer_cast<ui::Label>(view()->viewWithTag(kTimeLabelTag))) {
        label->setText(pendingTime_);
      }
      // Confirming the same time again does not count as a change, so no reason will be asked for.
      if (pendingTime_ != timeString()) timeIsChanged_ = true;
      setTimeString(pendingTime_);
      datePickerView()->cancelDatePickerView();
      // Opens the reason input right away, since canCommit wants a reason after a change.
      inputToolbarView()->textView()->internalTextView()->becomeFirstResponder();
      break;
    }
    case kTVLModifyReasonAlertTag:
      // The reminder from canCommit leads straight to the reason input.
      inputToolbarView()->textView()->internalTextView()->becomeFirstResponder();
      break;
    case kTVLModifyRechargeAlertTag:
      pushCreditManager();
      break;
    default:
      break;
  }
}

std::optional<bool> TVLModifyInvitationVC::inputButtonPressed(const std::string& text) {
  // An empty reason keeps the toolbar open and shows a toast; a non-empty one is kept for
  // saveParams.
  if (text.empty()) {
    TVLToastOnWindow("时间变更理由不能为空");
    return false;
  }
  eitReasonString_ = text;
  inputToolbarView()->registNotification(false);
  return true;
}

std::optional<bool> TVLModifyInvitationVC::expandingTextViewShouldReturn(
    const std::shared_ptr<BHExpandingTextView>&) {
  // The reason is submitted only with the toolbar's 确认 button, not with the return key.
  return false;
}

// --- Credit fields lift the view.

void TVLModifyInvitationVC::liftView(double lift) {
  // The masker shows while the view is lifted and hides when the lift is back to 0.
  maskerView_->setHidden(lift == 0);
  auto content = view();
  ui::View::animateWithDuration(
      kLiftAnimation, 0, ui::ViewAnimationOptionBeginFromCurrentState,
      [content, lift] {
        ui::Rect frame = content->frame();
        // Moves the whole view up by `lift` points; 0 puts it back.
        frame.origin.y = -lift;
        content->setFrame(frame);
      },
      nullptr);
}

void TVLModifyInvitationVC::addCreditTextFieldDidBeginEditing() {
  liftView(kAddCreditLift);
}

void TVLModifyInvitationVC::addCreditTextFieldDidEndEditing() {
  liftView(0);
}

void TVLModifyInvitationVC::ensureValueTextFieldDidBeginEditing() {
  liftView(kEnsureLift);
}

void TVLModifyInvitationVC::ensureValueTextFieldDidEndEditing() {
  liftView(0);
}

// --- Saving.

void TVLModifyInvitationVC::commitAction() {
  view()->endEditing(true);
  // Saving before both loads succeeded would write the launch form's defaults over the
  // published invitation; load what is missing instead.
  if (!isLoaded()) {
    // The HUD stays until a request finishes; both callbacks hide it.
    chatShowHudInView(view(), "");
    if (!defaultsLoaded_) {
      // Reloading the defaults also reloads the invitation, because a defaults success goes on to
      // updateInitManager.
      dataManager()->loadData();
    } else {
      updateInitManager()->loadData();
    }
    return;
  }
  if (!canCommit()) return;
  chatShowHudInView(view(), "提交中...");
  updateInviteAPIManager()->loadData();
}

bool TVLModifyInvitationVC::canCommit() {
  // "请选择" stands for no time chosen yet.
  if (timeString().empty() || timeString() == "请选择") {
    TVLAlertWithOK("请选择约会时间");
    return false;
  }
  if (timeIsChanged_ && isBlank(eitReasonString_)) {
    auto alert = std::make_shared<ui::AlertView>(std::nullopt, "请输入邀约时间变更理由",
                                                 selfAs<ui::AlertViewDelegate>(), "取消",
                                                 std::vector<std::string>{"OK"});
    alert->setTag(kTVLModifyReasonAlertTag);
    alert->show();
    return false;
  }
  if (isAddCredit_) {
    if (isBlank(addCreditNum_)) {
      TVLAlertWithOK("请输入追加Tamblet");
      return false;
    }
    long long added = base::longLongValue(*addCreditNum_);
    // Checked before the lower bound, so an amount over the balance gets the recharge offer first.
    if (added > base::longLongValue(restCreditNum())) {
      auto alert = std::make_shared<ui::AlertView>("Tamblet余额不足", "Tamblet余额不足，请前往充值",
                                                   selfAs<ui::AlertViewDelegate>(), "取消",
                                                   std::vector<std::string>{"前往充值"});
      alert->setTag(kTVLModifyRechargeAlertTag);
      alert->show();
      return false;
    }
    // Catches amounts that parse to 0 or less, such as the "0" the field holds right after the
    // switch turns on.
    if (added <= 0) {
      TVLAlertWithOK("追加的Tamblet数最少为1");
      return false;
    }
  }
  if (isRequireApply_ && ensureCreditNum_ == "0") {
    TVLAlertWithOK("请输入担保Tamblet");
    return false;
  }
  return true;
}

base::Value TVLModifyInvitationVC::saveParams() {
  // Turning the guarantee off both sends and stores "0", so an amount typed earlier is dropped.
  if (!isRequireApply_) ensureCreditNum_ = "0";
  base::Value location = TVLUserPassport::getCurrentCLLocation();
  // payCredit carries the new total, the published credit plus the top-up, not the top-up alone;
  // setCredit carries the guarantee amount.
  base::Value params = {{"userID", TVLUserPassport::getUserID()},
                        {"content", illustrateString()},
                        {"payType", payType_},
                        {"inviteObject", inviteObject_},
                        {"inviteNum", inviteNum_},
                        {"inviteTime", timeString()},
                        {"lng", base::stringValue(location, "longitude")},
                        {"lat", base::stringValue(location, "latitude")},
                        {"inviteID", invitationID_},
                        {"payCredit", totalCreditNum_},
                        {"setCredit", ensureCreditNum_}};
  const base::Value& activityID = base::member(activityInfo(), "activityID");
  // activityID is sent only when the activity info holds one.
  if (!base::isNull(activityID)) params["activityID"] = activityID;
  // EITReason is sent only after a reason was entered.
  if (eitReasonString_) params["EITReason"] = *eitReasonString_;
  return params;
}

// --- Requests.

base::Value TVLModifyInvitationVC::paramsForApi(RTAPIBaseManager& manager) {
  std::string userID = TVLUserPassport::getUserID();
  // Requests are told apart by manager address; any other manager, such as the defaults request,
  // sends just the user ID.
  if (&manager == updateInitManager_.get())
    return {{"userID", userID}, {"inviteID", invitationID_}};
  if (&manager == rankApiManager_.get())
    return {{"userID", userID}, {"payCredit", totalCreditNum_}};
  if (&manager == updateInviteAPIManager_.get()) return saveParams();
  return {{"userID", userID}};
}

void TVLModifyInvitationVC::managerCallAPIDidSuccess(RTAPIBaseManager& manager) {
  hideChatHud();
  if (&manager == dataManager().get()) {
    // Defaults are applied first and the invitation is loaded only afterwards, so the invitation's
    // own values overwrite them.
    applyInviteInitDefaults();
    defaultsLoaded_ = true;
    updateInitManager()->loadData();
  } else if (&manager == updateInitManager_.get()) {
    invitationArrived();
  } else if (&manager == rankApiManager_.get()) {
    rankingAnswered();
  } else if (&manager == updateInviteAPIManager_.get()) {
    // Posts the same notification as a successful launch.
    base::NotificationCenter::defaultCenter().postNotificationName(
        KTVLLaunchInvitationSuccessNotification);
    std::weak_ptr<TVLModifyInvitationVC> weak = selfAs<TVLModifyInvitationVC>();
    // The block runs after the success message, when the screen may already be gone; hence the
    // weak handle.
    showSuccessMessage("邀约修改成功", [weak] {
      auto screen = weak.lock();
      if (!screen) return;
      if (auto navigation = screen->navigationController()) {
        navigation->popToRootViewControllerAnimated(true);
      }
    });
  }
}

void TVLModifyInvitationVC::managerCallAPIDidFailed(RTAPIBaseManager& manager) {
  hideChatHud();
  // A failed load only hides the HUD; commitAction then loads again whatever is still missing.
  if (&manager == updateInviteAPIManager_.get()) showFailMessage("邀约修改失败");
}

void TVLModifyInvitationVC::invitationArrived() {
  const base::Value& data = updateInitManager_->dataSource();
  setInviteNum(static_cast<long>(base::longLongValue(data, "inviteNum")));
  // A value missing from its choice list keeps the current selection index.
  invNumIndex_ = TVLIndexOfValue(*invCountArray_, inviteNum_).value_or(invNumIndex_);
  payType_ = static_cast<long>(base::longLongValue(data, "payType"));
  payTypeIndex_ = TVLIndexOfValue(*feeTypeArray_, payType_).value_or(payTypeIndex_);
  inviteObject_ = static_cast<long>(base::longLongValue(data, "inviteObject"));
  sexIndex_ = TVLIndexOfValue(*invObjectArray_, inviteObject_).value_or(sexIndex_);
  // The time row is editable only when the response's inviteTimeEditale reads as false.
  inviteTimeEditale_ = !base::boolValue(data, "inviteTimeEditale");
  const base::Value& inviteTime = base::member(data, "inviteTime");
  setTimeString(inviteTime.is_string() ? inviteTime.get<std::string>() : "");
  // The picker starts at the published time when that time parses.
  if (auto date = convertDateFromString(timeString())) {
    datePickerView()->datePicker()->setDate(*date);
  }
  const base::Value& content = base::member(data, "content");
  setIllustrateString(content.is_string() ? content.get<std::string>() : "");
  payCreditNum_ = base::stringValue(data, "payCredit");
  // Before any top-up, the total equals the published credit, turned into a plain number.
  totalCreditNum_ = base::format("%ld", static_cast<long>(base::longLongValue(payCreditNum_)));
  // A missing guarantee is none, not an empty amount that would pass the check.
  ensureCreditNum_ = base::stringValue(data, "setCredit");
  if (ensureCreditNum_.empty()) ensureCreditNum_ = "0";
  // The guarantee switch starts on exactly when a guarantee other than "0" exists.
  isRequireApply_ = ensureCreditNum_ != "0";
  invitationLoaded_ = true;
  // Asks for the ranking of the loaded total, then rebuilds every row with the values that
  // arrived.
  rankApiManager()->loadData();
  reloadTableView();
}

// Several rankings may be on their way; only the one for the total asked now is shown.
void TVLModifyInvitationVC::rankingAnswered() {
  // Example: with 100 published, typing 2 and then 20 asks for totals 102 and 120; an answer for
  // 102 arriving last is ignored.
  if (rankApiManager_->rankedCredit() != totalCreditNum_) return;
  rankNum_ = rankApiManager_->ranking();
  // An empty ranking leaves the previous text in place.
  if (rankNum_.empty()) return;
  if (auto label = std::dynamic_pointer_cast<ui::Label>(view()->viewWithTag(kRankLabelTag))) {
    label->setAttributedText(TVLRankingText(rankNum_));
  }
}
