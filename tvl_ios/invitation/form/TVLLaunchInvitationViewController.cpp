/*
 * Runs the launch form. viewDidLoad sets the initial state, the bar, the "下一步" footer and the
 * shared form, then requests the defaults behind a hud. A successful answer fills the shared
 * choices, keeps the credit, friend counts and share link, and points each choice row at the value
 * that will be sent. The table adds the time row, grey placeholder until a date is picked, and a
 * share row whose platform is tracked in sharePlat_. "下一步" fetches the defaults again until they
 * have arrived, requires a time, then pushes the credit step with the collected fields.
 */
#include "tvl_ios/invitation/form/TVLLaunchInvitationViewController.h"

#include <nlohmann/json.hpp>

#include "platform/base/value_readers.h"
#include "platform/kits/keyboard/keyboard_manager.h"
#include "platform/kits/statistics/usage_statistics.h"
#include "platform/ui/app/screen.h"
#include "platform/ui/controllers/navigation_controller.h"
#include "tvl_ios/invitation/form/TVLInvitationFriendCell.h"
#include "tvl_ios/invitation/publish/TVLEditCreditViewController.h"
#include "tvl_ios/network/request/TVLFailureDisplays.h"
#include "tvl_ios/session/TVLUserPassport.h"
#include "tvl_ios/ui/views/RGBColor.h"
#include "tvl_ios/ui/views/UIButton+UIFactory.h"

namespace {

constexpr const char* kPageName = "PlayLaunchPage";
constexpr const char* kNoTimeText = "请选择约会时间";
constexpr const char* kFriendCellIdentifier = "TVLInvitationFriendCellReuseIdentifier";
constexpr double kShareRowHeight = 50;
constexpr double kFooterHeight = 100;

const TVLInviteFormIdentifiers kIdentifiers{
    "TVLLaunchCostCellReuseIdentifier", "TVLLaunchThemeCellCellReuseIdentifier",
    "TVLLaunchTimeCellReuseIdentifier", "TVLAcivityDetailCellReuseIdentifier"};

}  // namespace

TVLLaunchInvitationViewController::TVLLaunchInvitationViewController()
    : TVLInviteFormScreen(kIdentifiers, 3) {}

TVLLaunchInvitationViewController::~TVLLaunchInvitationViewController() = default;

void TVLLaunchInvitationViewController::viewDidLoad() {
  TVLInviteFormScreen::viewDidLoad();
  initFormState();
  createNavBarViewTitle("发起同去", "", "", &TVLBaseViewController::backAction, nullptr);
  // The footer exists before buildForm makes the table, which asks for section 2's footer view.
  setupFooterButton();
  buildForm();
  loadDefaults();
}

void TVLLaunchInvitationViewController::viewWillAppear(bool animated) {
  TVLInviteFormScreen::viewWillAppear(animated);
  kits::KeyboardManager& keyboard = kits::KeyboardManager::sharedManager();
  keyboard.setEnable(false);
  keyboard.setEnableAutoToolbar(false);
  // Paired with endPage under the same page name in viewWillDisappear.
  kits::UsageStatistics::shared().beginPage(kPageName);
}

void TVLLaunchInvitationViewController::viewWillDisappear(bool animated) {
  TVLInviteFormScreen::viewWillDisappear(animated);
  kits::UsageStatistics::shared().endPage(kPageName);
}

void TVLLaunchInvitationViewController::loadDefaults() {
  // Both the success and the failure callbacks hide this hud.
  chatShowHudInView(view(), "");
  dataManager()->loadData();
}

void TVLLaunchInvitationViewController::setupFooterButton() {
  double width = ui::Screen::mainScreen().bounds().width();
  footerView_ = std::make_shared<ui::View>(ui::Rect(0, 0, width, kFooterHeight));
  // Scaled to the screen width: at 375 points the button is 325 wide, 48 high and starts at y 49,
  // so it ends at 97 inside the 100-point footer.
  nextButton_ =
      customButtonWithTitle("下一步", ui::Rect(25, width * 49 / 375, width - 50, width * 48 / 375));
  nextButton_->setBackgroundColor(rgbColor(251, 94, 94));
  nextButton_->setTitleColor(ui::Color::whiteColor(), ui::ControlStateNormal);
  nextButton_->layer().setCornerRadius(3);
  nextButton_->addTarget(selfAs<TVLLaunchInvitationViewController>(),
                         &TVLLaunchInvitationViewController::gotoCreditVC,
                         ui::ControlEventTouchUpInside);
  footerView_->addSubview(nextButton_);
}

// --- Table.

std::optional<long> TVLLaunchInvitationViewController::numberOfSectionsInTableView(
    const std::shared_ptr<ui::TableView>&) {
  return 3;
}

long TVLLaunchInvitationViewController::numberOfRowsInSection(const std::shared_ptr<ui::TableView>&,
                                                              long section) {
  // Section 2's three rows are time, activity and the share row.
  return section == 0 ? 1 : 3;
}

std::shared_ptr<ui::TableViewCell> TVLLaunchInvitationViewController::cellForRowAtIndexPath(
    const std::shared_ptr<ui::TableView>& tableView, const ui::IndexPath& indexPath) {
  // Checked before formCell, which does not build the time row.
  if (indexPath == timeIndexPath()) {
    bool chosen = !timeString().empty();
    return timeCell(tableView, chosen ? timeString() : kNoTimeText,
                    chosen ? rgbColor(43, 43, 54) : rgbColor(174, 174, 174), kTimeLabelTag);
  }
  // Any row formCell does not build (section 2, row 2) is the share row.
  if (auto cell = formCell(tableView, indexPath)) return cell;
  auto share = std::dynamic_pointer_cast<TVLInvitationFriendCell>(
      tableView->dequeueReusableCellWithIdentifier(kFriendCellIdentifier));
  if (!share) {
    share = TVLInvitationFriendCell::initWithStyle(ui::TableViewCellStyle::Default,
                                                   kFriendCellIdentifier);
  }
  share->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
  share->setLayoutMargins({0, 0, 0, 0});
  share->setPreservesSuperviewLayoutMargins(false);
  // Read again each time the row is built; the block below keeps it current when the platform
  // changes.
  sharePlat_ = share->selectedIndex();
  std::weak_ptr<TVLLaunchInvitationViewController> weak =
      selfAs<TVLLaunchInvitationViewController>();
  std::weak_ptr<TVLInvitationFriendCell> weakShare = share;
  // Weak pointers keep the cell's block from holding the screen or the cell alive.
  share->setPlatBlock([weak, weakShare] {
    auto screen = weak.lock();
    auto cell = weakShare.lock();
    if (screen && cell) screen->sharePlat_ = cell->selectedIndex();
  });
  return share;
}

std::optional<double> TVLLaunchInvitationViewController::heightForRowAtIndexPath(
    const std::shared_ptr<ui::TableView>&, const ui::IndexPath& indexPath) {
  // Both the time row and the share row fall back to 50 points.
  return formRowHeight(indexPath).value_or(kShareRowHeight);
}

std::optional<double> TVLLaunchInvitationViewController::heightForFooterInSection(
    const std::shared_ptr<ui::TableView>&, long section) {
  // Every section except section 2 gets a near-zero footer.
  return section == 2 ? kFooterHeight : 0.01;
}

std::shared_ptr<ui::View> TVLLaunchInvitationViewController::viewForFooterInSection(
    const std::shared_ptr<ui::TableView>&, long section) {
  return section == 2 ? footerView_ : nullptr;
}

// --- Time.

void TVLLaunchInvitationViewController::onTimeTapped() {
  showDatePicker();
}

void TVLLaunchInvitationViewController::selectedItem(const std::shared_ptr<ui::DatePicker>&,
                                                     const std::string& item) {
  // The picked date is turned into text by TVLInviteTimeText and stored, so a later reload shows
  // the same text.
  setTimeString(TVLInviteTimeText(item));
  // Updates the visible label directly, found by tag, instead of reloading the row.
  if (auto label = std::dynamic_pointer_cast<ui::Label>(view()->viewWithTag(kTimeLabelTag))) {
    label->setText(timeString());
    label->setTextColor(rgbColor(43, 43, 54));
  }
}

// --- "下一步".

void TVLLaunchInvitationViewController::gotoCreditVC() {
  // Without the defaults the invited sex is -1 and the minimum credit unknown; publishing
  // those would make an invitation for nobody, so the defaults are fetched again instead.
  if (!hasDefaults_) {
    loadDefaults();
    return;
  }
  // The placeholder counts as no time.
  if (timeString().empty() || timeString() == kNoTimeText) {
    TVLAlertWithOK(kNoTimeText);
    return;
  }
  // Without a navigation controller the tap does nothing.
  if (auto navigation = navigationController())
    navigation->pushViewController(makeCreditStep(), true);
}

std::shared_ptr<TVLEditCreditViewController> TVLLaunchInvitationViewController::makeCreditStep() {
  auto step = std::make_shared<TVLEditCreditViewController>();
  step->setSharePlat(sharePlat_);
  step->setActivityInfo(activityInfo());
  // An empty string when no answer has given a minimum credit.
  step->setLeastCredit(needCreditNum_.value_or(""));
  step->setRestCreditNum(restCreditNum());
  step->setShareUrl(shareUrl_);
  step->setIsFirstInvite(isFirstInvite_);
  step->setFriendsNum(friendsNum_);
  step->setMutualFriendsNum(mutualFriendsNum_);
  step->setStrangerNum(strangerNum_);
  // The location is read when the step is made; longitude and latitude are sent as strings.
  base::Value location = TVLUserPassport::getCurrentCLLocation();
  step->setDataSource({{"userID", TVLUserPassport::getUserID()},
                       {"content", illustrateString()},
                       {"payType", payType()},
                       {"inviteObject", inviteObject()},
                       {"inviteNum", inviteNum()},
                       {"activityID", base::member(activityInfo(), "activityID")},
                       {"inviteTime", timeString()},
                       {"lng", base::stringValue(location, "longitude")},
                       {"lat", base::stringValue(location, "latitude")}});
  return step;
}

// --- The form defaults.

base::Value TVLLaunchInvitationViewController::paramsForApi(RTAPIBaseManager&) {
  return {{"userID", TVLUserPassport::getUserID()}};
}

void TVLLaunchInvitationViewController::managerCallAPIDidSuccess(RTAPIBaseManager&) {
  hideChatHud();
  TVLInviteInitDefaults defaults = applyInviteInitDefaults();
  // A minimum credit from an earlier answer is kept when this answer has none; the other fields
  // are always overwritten.
  if (defaults.needCreditNum) needCreditNum_ = defaults.needCreditNum;
  isFirstInvite_ = defaults.isFirstInvite;
  friendsNum_ = defaults.friendsNum;
  mutualFriendsNum_ = defaults.mutualFriendsNum;
  strangerNum_ = defaults.strangerNum;
  shareUrl_ = defaults.shareUrl;
  // Each row shows the entry that will be sent, whatever order the server lists them in.
  sexIndex_ = TVLIndexOfValue(*invObjectArray_, inviteObject_).value_or(0);
  payTypeIndex_ = TVLIndexOfValue(*feeTypeArray_, payType_).value_or(0);
  // Only a successful answer sets this, so gotoCreditVC keeps refetching until one arrives.
  hasDefaults_ = true;
  reloadTableView();
}

void TVLLaunchInvitationViewController::managerCallAPIDidFailed(RTAPIBaseManager&) {
  // hasDefaults_ stays unchanged, so after an unanswered first request the next "下一步" tap retries.
  hideChatHud();
}
