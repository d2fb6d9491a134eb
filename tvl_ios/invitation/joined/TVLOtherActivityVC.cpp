/*
 * Runs another user's invitation page. It has at most one ongoing section on top and then one
 * section per joined entry that is not hidden. The ongoing and joined managers load side by side.
 * Each success callback updates only its own half and the hasInvit_ and hasPart_ flags, and then
 * redraws. All section math goes through ongoingSections() and joinedEntry(), so every table
 * callback agrees on which section is which.
 */
#include "tvl_ios/invitation/joined/TVLOtherActivityVC.h"

#include <nlohmann/json.hpp>

#include "platform/base/log_sink.h"
#include "platform/base/value_readers.h"
#include "platform/kits/statistics/usage_statistics.h"
#include "platform/ui/app/screen.h"
#include "platform/ui/controllers/navigation_controller.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/text/font.h"
#include "tvl_ios/invitation/detail/TVLInvitationDetailVC.h"
#include "tvl_ios/invitation/joined/TVLParticipateViewCellNib.h"
#include "tvl_ios/invitation/joined/TVLSeeOtherJoinInviteEvaluateViewController.h"
#include "tvl_ios/invitation/joined/TVLSendInvViewCellNib.h"
#include "tvl_ios/session/TVLUserPassport.h"
#include "tvl_ios/shell/TVLBaseWebViewController.h"
#include "tvl_ios/ui/views/RGBColor.h"
#include "tvl_ios/ui/views/TVLScreenSize.h"

namespace {

constexpr const char* kPageName = "OtherInvitationPage";
constexpr double kOngoingRowHeight = 140;
constexpr double kBandHeight = 45;

// Builds a 45-high grey header band whose label fills it and shows the title centred in 13-point
// text.
std::shared_ptr<ui::View> band(const std::string& title) {
  auto view = std::make_shared<ui::View>(ui::Rect(0, 0, TVLScreenWidth(), kBandHeight));
  view->setBackgroundColor(rgbColor(247, 247, 247));
  auto label = std::make_shared<ui::Label>(view->bounds());
  label->setFont(ui::Font::systemFontOfSize(13));
  label->setTextColor(rgbColor(68, 68, 68));
  label->setTextAlignment(ui::TextAlignment::Center);
  label->setText(title);
  view->addSubview(label);
  return view;
}

}  // namespace

TVLOtherActivityVC::TVLOtherActivityVC()
    : invitationData_(std::make_unique<base::Value>(base::Value::object())),
      participateList_(std::make_unique<base::Value>(base::Value::array())) {}

TVLOtherActivityVC::~TVLOtherActivityVC() = default;

const std::shared_ptr<TVLOngoingInviteManager>& TVLOtherActivityVC::ongoingManager() {
  return screenManager(ongoingManager_);
}

const std::shared_ptr<TVLJoinInviteListAPIManager>& TVLOtherActivityVC::inviteAPIManager() {
  return screenManager(inviteAPIManager_);
}

void TVLOtherActivityVC::viewDidLoad() {
  TVLBaseViewController::viewDidLoad();
  initalizedProperty();
  setupNavBar();
  loadBaseUI();
  reqInvitationAPI();
}

void TVLOtherActivityVC::viewWillAppear(bool animated) {
  // Appearing only starts usage tracking. The page reloads only through a pull-down.
  TVLBaseViewController::viewWillAppear(animated);
  kits::UsageStatistics::shared().beginPage(kPageName);
}

void TVLOtherActivityVC::viewWillDisappear(bool animated) {
  TVLBaseViewController::viewWillDisappear(animated);
  kits::UsageStatistics::shared().endPage(kPageName);
}

void TVLOtherActivityVC::initalizedProperty() {
  *invitationData_ = base::Value::object();
  *participateList_ = base::Value::array();
  hasInvit_ = false;
  hasPart_ = false;
}

void TVLOtherActivityVC::setupNavBar() {
  createNavBarViewTitle("TA的邀约", "", std::nullopt, &TVLBaseViewController::backAction, nullptr);
}

void TVLOtherActivityVC::loadBaseUI() {
  // The table is sized from the main screen, starting 64 points down.
  ui::Size screen = ui::Screen::mainScreen().bounds().size;
  myTableView_ = std::make_shared<TVLRefreshTableView>(
      ui::Rect(0, 64, screen.width, screen.height - 64), ui::TableViewStyle::Grouped);
  myTableView_->setShowsVerticalScrollIndicator(false);
  myTableView_->setBackgroundColor(rgbColor(247, 247, 247));
  myTableView_->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
  myTableView_->setDelegate(selfAs<TVLOtherActivityVC>());
  myTableView_->setDataSource(selfAs<TVLOtherActivityVC>());
  std::weak_ptr<TVLOtherActivityVC> weak = selfAs<TVLOtherActivityVC>();
  myTableView_->setHeadRefresh(
      [weak] {
        if (auto screen = weak.lock()) {
          // A pull-down refreshes both halves, but loading more only pages the joined list.
          screen->ongoingManager()->refreshData();
          screen->inviteAPIManager()->refreshData();
        }
      },
      [weak] {
        if (auto screen = weak.lock()) screen->reqNextInvitationAPI();
      });
  view()->addSubview(myTableView_);
}

void TVLOtherActivityVC::reqInvitationAPI() {
  // One HUD covers both requests, and the first callback to arrive hides it.
  chatShowHudInView(view(), "加载中...");
  ongoingManager()->loadData();
  inviteAPIManager()->loadData();
}

void TVLOtherActivityVC::reqNextInvitationAPI() {
  inviteAPIManager()->loadNextPage();
}

base::Value TVLOtherActivityVC::paramsForApi(RTAPIBaseManager& manager) {
  // The ongoing request sends only the viewed user. The joined list sends the viewed user plus the
  // signed-in user as currentUserID.
  if (&manager == ongoingManager_.get()) return {{"userID", userID_}};
  return {
      {"userID", userID_}, {"currentUserID", TVLUserPassport::getUserID()}, {"pn", 1}, {"ps", 20}};
}

void TVLOtherActivityVC::managerCallAPIDidSuccess(RTAPIBaseManager& manager) {
  hideChatHud();
  myTableView_->downRefresh();
  if (&manager == ongoingManager_.get()) {
    base::logLine(base::LogLevel::kInfo, "正在发起的邀约 成功");
    *invitationData_ = ongoingManager_->dataSource();
    // The ongoing half counts only when the kept data is a non-empty dictionary.
    hasInvit_ = invitationData_->is_object() && !invitationData_->empty();
  }
  if (&manager == inviteAPIManager_.get()) {
    *participateList_ = base::Value::array();
    const base::Value& rows = inviteAPIManager_->dataSurce();
    if (rows.is_array()) {
      for (const base::Value& entry : rows) {
        // Only entries whose "hidden" is "2" are dropped. For example, rows with "2", "1" and no
        // "hidden" at all leave two entries.
        if (base::stringValue(entry, "hidden") != "2") participateList_->push_back(entry);
      }
    }
    hasPart_ = !participateList_->empty();
  }
  // downRefresh made the footer idle; it stays so unless the list is complete.
  if (inviteAPIManager_ && inviteAPIManager_->noMoreData()) {
    if (auto footer = myTableView_->footer()) footer->endRefreshingWithNoMoreData();
  }
  // The exception view shows only when both halves are empty.
  if (!hasInvit_ && !hasPart_) {
    showExceptionViewType(3, nullptr);
  } else {
    hiddenExceptionView();
  }
  myTableView_->reloadData();
}

// A failure of either request leaves both halves and the table as they were. It only stops the
// spinners and keeps the footer in line with the joined list.
void TVLOtherActivityVC::managerCallAPIDidFailed(RTAPIBaseManager&) {
  hideChatHud();
  myTableView_->downRefresh();
  if (inviteAPIManager_ && inviteAPIManager_->noMoreData()) {
    if (auto footer = myTableView_->footer()) footer->endRefreshingWithNoMoreData();
  }
}

long TVLOtherActivityVC::joinedSections() const {
  // hasPart_ is set exactly when the filtered list is non-empty, so this is simply the shown
  // joined count.
  return hasPart_ ? static_cast<long>(participateList_->size()) : 0;
}

const base::Value* TVLOtherActivityVC::joinedEntry(long section) const {
  // Joined sections come after the ongoing one. With an ongoing invitation, section 1 is entry 0;
  // without one, section 0 is entry 0.
  long index = section - ongoingSections();
  if (index < 0 || index >= joinedSections()) return nullptr;
  return &(*participateList_)[static_cast<size_t>(index)];
}

std::optional<long> TVLOtherActivityVC::numberOfSectionsInTableView(
    const std::shared_ptr<ui::TableView>&) {
  return ongoingSections() + joinedSections();
}

long TVLOtherActivityVC::numberOfRowsInSection(const std::shared_ptr<ui::TableView>&, long) {
  return 1;
}

std::shared_ptr<ui::TableViewCell> TVLOtherActivityVC::cellForRowAtIndexPath(
    const std::shared_ptr<ui::TableView>& tableView, const ui::IndexPath& indexPath) {
  if (indexPath.section < ongoingSections()) {
    auto cell = std::dynamic_pointer_cast<TVLSendInvViewCell>(
        tableView->dequeueReusableCellWithIdentifier(kTVLSendInvViewCellReuseIdentifer));
    if (!cell) cell = TVLSendInvViewCellFromNib();
    cell->configWithData(*invitationData_);
    cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    return cell;
  }
  // The copy gets the viewed user's "userID", so the cell sees whose list it belongs to. The
  // stored entry stays unchanged.
  if (const base::Value* entry = joinedEntry(indexPath.section)) {
    auto cell = std::dynamic_pointer_cast<TVLParticipateViewCell>(
        tableView->dequeueReusableCellWithIdentifier(kTVLParticipateViewCellReuseIdentifer));
    if (!cell) cell = TVLParticipateViewCellFromNib();
    base::Value shown = *entry;
    if (shown.is_object()) shown["userID"] = userID_;
    cell->setData(shown);
    std::weak_ptr<TVLOtherActivityVC> weak = selfAs<TVLOtherActivityVC>();
    cell->setEvalutBlock([weak](const std::string& inviteID) {
      if (auto screen = weak.lock()) screen->showEvaluations(inviteID);
    });
    cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    return cell;
  }
  // A section that is neither ongoing nor joined gets a blank cell, which matches its zero height
  // below.
  return std::make_shared<ui::TableViewCell>(ui::TableViewCellStyle::Default, "");
}

std::optional<double> TVLOtherActivityVC::heightForRowAtIndexPath(
    const std::shared_ptr<ui::TableView>&, const ui::IndexPath& indexPath) {
  if (indexPath.section < ongoingSections()) return kOngoingRowHeight;
  if (const base::Value* entry = joinedEntry(indexPath.section)) {
    return TVLParticipateViewCell::heightForRowWithData(*entry);
  }
  return 0;
}

std::optional<double> TVLOtherActivityVC::heightForHeaderInSection(
    const std::shared_ptr<ui::TableView>&, long section) {
  // Section 0 always gets a 45-high band. With an ongoing invitation the first joined section,
  // section 1, gets one as well, and every later section gets a 10-point gap.
  bool banded = section < ongoingSections() || section == ongoingSections();
  return banded ? kBandHeight : 10;
}

std::optional<double> TVLOtherActivityVC::heightForFooterInSection(
    const std::shared_ptr<ui::TableView>&, long) {
  return 0.01;
}

std::shared_ptr<ui::View> TVLOtherActivityVC::viewForHeaderInSection(
    const std::shared_ptr<ui::TableView>&, long section) {
  if (section < ongoingSections()) return band("——— 正发起的 ———");
  if (section == ongoingSections()) return band("——— 参与的 ———");
  // Later sections have no view, so their 10-point gap shows the table's grey background.
  return nullptr;
}

void TVLOtherActivityVC::didSelectRowAtIndexPath(const std::shared_ptr<ui::TableView>&,
                                                 const ui::IndexPath& indexPath) {
  auto navigation = navigationController();
  if (!navigation) return;
  if (indexPath.section < ongoingSections()) {
    // The ongoing row opens the invitation detail for the kept "inviteID".
    navigation->pushViewController(std::make_shared<TVLInvitationDetailVC>(
                                       base::stringValue(*invitationData_, "inviteID"), indexPath),
                                   true);
    return;
  }
  const base::Value* entry = joinedEntry(indexPath.section);
  // An out-of-range section does nothing.
  if (!entry) return;
  auto web = std::make_shared<TVLBaseWebViewController>();
  web->setTitleString(kTVLActivityDetailTitle);
  web->setDataSource(*entry);
  const base::Value& link = base::member(*entry, "activityLink");
  // A joined row opens its activity page in a web screen. A non-text "activityLink" gives an empty
  // address.
  web->setLoadUrlString(link.is_string() ? link.get<std::string>() : "");
  navigation->pushViewController(web, true);
}

void TVLOtherActivityVC::showEvaluations(const std::string& inviteID) {
  if (auto navigation = navigationController()) {
    navigation->pushViewController(
        std::make_shared<TVLSeeOtherJoinInviteEvaluateViewController>(inviteID, userID_), true);
  }
}
