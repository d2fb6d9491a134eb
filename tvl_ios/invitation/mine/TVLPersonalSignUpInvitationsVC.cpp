/*
 * Shows the invitations the user signed up for, as sections taken from one unpaged answer; there
 * is no load-more handler. invitationsList_ holds one array of records per section. section()
 * checks both the bounds and the element type, and every row, header and selection lookup goes
 * through it. List answers replace the whole list. hasRecords() decides whether the empty or
 * failure view covers the table. A swipe deletes through the delete manager, and its success or
 * failure both reload the list.
 */
#include "tvl_ios/invitation/mine/TVLPersonalSignUpInvitationsVC.h"

#include <nlohmann/json.hpp>

#include "platform/base/log_sink.h"
#include "platform/kits/statistics/usage_statistics.h"
#include "platform/ui/controllers/navigation_controller.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/text/font.h"
#include "tvl_ios/ToolModles/Error/log.log/TVLLog.h"
#include "tvl_ios/network/request/AIFAnswerConsole.h"
#include "tvl_ios/session/TVLUserPassport.h"
#include "tvl_ios/ui/views/RGBColor.h"
#include "tvl_ios/ui/views/TVLScreenSize.h"

namespace {

// Header height for a section with no rows; a section with rows uses kHeaderHeight (45).
constexpr double kNoHeaderHeight = 0.1;
constexpr double kFooterHeight = 0.01;
// Indexed by section number. Only sections 0 and 1 have a title, and viewForHeaderInSection
// enforces that bound.
constexpr const char* kSectionTitles[] = {"—— 已被确认 ——", "—— 未被确认 ——"};

}  // namespace

TVLPersonalSignUpInvitationsVC::TVLPersonalSignUpInvitationsVC()
    : invitationsList_(std::make_unique<base::Value>(base::Value::array())) {
  setHidesBottomBarWhenPushed(true);
}

TVLPersonalSignUpInvitationsVC::~TVLPersonalSignUpInvitationsVC() = default;

const std::shared_ptr<TVLSignUpInvitationsAPIManager>&
TVLPersonalSignUpInvitationsVC::invitationAPIManager() {
  if (!invitationAPIManager_)
    screenManager(invitationAPIManager_)->setInterceptor(selfAs<TVLPersonalSignUpInvitationsVC>());
  return invitationAPIManager_;
}

const std::shared_ptr<TVLDelSignUpInvitationManager>&
TVLPersonalSignUpInvitationsVC::delInvAPIManager() {
  return screenManager(delInvAPIManager_);
}

void TVLPersonalSignUpInvitationsVC::viewDidLoad() {
  TVLBaseViewController::viewDidLoad();
  std::weak_ptr<TVLPersonalSignUpInvitationsVC> weak = selfAs<TVLPersonalSignUpInvitationsVC>();
  swipe_ = TVLDeleteSwipe::create([weak](const std::shared_ptr<kits::SwipeTableCell>& cell) {
    if (auto screen = weak.lock()) screen->deleteItem(cell);
  });

  ui::Rect bounds = view()->bounds();
  invitaitonTable_ = TVLPersonalListTable(
      ui::Rect(0, kTVLNavBarHeight, bounds.width(), bounds.height() - kTVLNavBarHeight), weak,
      weak);
  invitaitonTable_->setBackgroundColor(rgbColor(247, 247, 247));
  // Only a head-refresh handler is set, because the answer is not paged.
  invitaitonTable_->setHeadRefresh([weak] {
    if (auto screen = weak.lock()) screen->invitationAPIManager()->refreshData();
  });
  view()->addSubview(invitaitonTable_);

  createNavBarViewTitle("我报名的", "", std::nullopt, &TVLBaseViewController::backAction, nullptr);
  reqInvitationAPI();
  view()->setBackgroundColor(rgbColor(247, 247, 247));
}

void TVLPersonalSignUpInvitationsVC::viewWillAppear(bool animated) {
  TVLBaseViewController::viewWillAppear(animated);
  kits::UsageStatistics::shared().beginPage(kPageName);
}

void TVLPersonalSignUpInvitationsVC::viewWillDisappear(bool animated) {
  TVLBaseViewController::viewWillDisappear(animated);
  kits::UsageStatistics::shared().endPage(kPageName);
}

void TVLPersonalSignUpInvitationsVC::reqInvitationAPI() {
  chatShowHudInView(view(), "加载中...");
  invitationAPIManager()->loadData();
}

base::Value TVLPersonalSignUpInvitationsVC::paramsForApi(RTAPIBaseManager& manager) {
  if (&manager == invitationAPIManager_.get()) {
    return {{"userID", TVLUserPassport::getUserID()}};
  }
  if (&manager == delInvAPIManager_.get()) {
    base::Value params = {{"userID", TVLUserPassport::getUserID()}, {"inviteID", InvCollectID_}};
    base::logLine(base::LogLevel::kInfo, AIFLogLineText("", manager.methodName(), params));
    return params;
  }
  return base::Value::object();
}

void TVLPersonalSignUpInvitationsVC::managerAfterPerformSuccessWithResponse(
    RTAPIBaseManager& manager, const AIFURLResponsePtr& response) {
  if (&manager == invitationAPIManager_.get()) {
    TVLRefreshAfterCachedFirstPage(*invitationAPIManager_, response, invitaitonTable_);
  }
}

// True when any section array has at least one record. For example, [[], [r]] gives true, but [[],
// []] gives false, so the empty view shows even though two sections exist.
bool TVLPersonalSignUpInvitationsVC::hasRecords() const {
  for (const base::Value& records : *invitationsList_) {
    if (records.is_array() && !records.empty()) return true;
  }
  return false;
}

void TVLPersonalSignUpInvitationsVC::managerCallAPIDidSuccess(RTAPIBaseManager& manager) {
  // A delete success only reloads the list; no notification is posted, and the hud and exception
  // view are left to the list's own answer.
  if (&manager == delInvAPIManager_.get()) {
    invitationAPIManager()->refreshData();
    return;
  }
  if (&manager != invitationAPIManager_.get()) return;
  hideChatHud();
  TVLLog::info("%@\n%@", "邀约列表拉取 成功", manager.methodName());
  invitaitonTable_->downRefresh();
  base::Value records = manager.fetchDataWithReformer(&invitationListReformer_);
  *invitationsList_ = records.is_array() ? std::move(records) : base::Value::array();
  invitaitonTable_->reloadData();
  // A success replaces whatever state a failed load left over the list.
  if (hasRecords()) {
    hiddenExceptionView();
  } else {
    showExceptionViewType(3, nullptr);
  }
}

// Either manager's failure hides the hud. A failed delete reloads the list so it matches the
// server again.
void TVLPersonalSignUpInvitationsVC::managerCallAPIDidFailed(RTAPIBaseManager& manager) {
  hideChatHud();
  if (&manager == invitationAPIManager_.get()) {
    TVLLog::info("%@\n%@", "邀约列表拉取 失败", manager.methodName());
    invitaitonTable_->downRefresh();
  } else if (&manager == delInvAPIManager_.get()) {
    invitationAPIManager()->refreshData();
  }
  // Type 2 is shown only when no section has rows; otherwise the rows already shown stay visible.
  if (hasRecords()) {
    hiddenExceptionView();
  } else {
    showExceptionViewType(2, nullptr);
  }
}

// Returns nullptr for an index outside the list or for a non-array element. Callers read that as
// zero rows, a near-zero header with no view, and an ignored tap.
base::Value* TVLPersonalSignUpInvitationsVC::section(long section) {
  if (section < 0 || section >= static_cast<long>(invitationsList_->size())) return nullptr;
  base::Value& records = (*invitationsList_)[section];
  return records.is_array() ? &records : nullptr;
}

void TVLPersonalSignUpInvitationsVC::deleteItem(const std::shared_ptr<kits::SwipeTableCell>& cell) {
  std::optional<ui::IndexPath> indexPath = invitaitonTable_->indexPathForCell(cell);
  // The record is taken from its own section's array, so the row index is taken within that
  // section.
  std::optional<base::Value> record =
      indexPath ? TVLTakeRecordAt(*invitaitonTable_, section(indexPath->section), *indexPath)
                : std::nullopt;
  if (!record) return;
  // InvCollectID_ must be set before loadData because paramsForApi reads it for the delete
  // request.
  InvCollectID_ = TVLRecordInviteID(*record);
  delInvAPIManager()->loadData();
}

std::optional<long> TVLPersonalSignUpInvitationsVC::numberOfSectionsInTableView(
    const std::shared_ptr<ui::TableView>&) {
  // Counts every top-level element, including non-array ones, which then show zero rows through
  // section().
  return static_cast<long>(invitationsList_->size());
}

long TVLPersonalSignUpInvitationsVC::numberOfRowsInSection(const std::shared_ptr<ui::TableView>&,
                                                           long index) {
  base::Value* records = section(index);
  return records ? static_cast<long>(records->size()) : 0;
}

std::shared_ptr<ui::TableViewCell> TVLPersonalSignUpInvitationsVC::cellForRowAtIndexPath(
    const std::shared_ptr<ui::TableView>& tableView, const ui::IndexPath& indexPath) {
  static const base::Value kNoRecord = base::Value::object();
  base::Value* records = section(indexPath.section);
  // A missing section or an out-of-range row is drawn from an empty object.
  bool inside = records && indexPath.row < static_cast<long>(records->size());
  return TVLPersonalInvitationRow(*tableView, kCellReuseIdentifier,
                                  inside ? (*records)[indexPath.row] : kNoRecord, swipe_,
                                  selfAs<TVLPersonalSignUpInvitationsVC>());
}

std::optional<double> TVLPersonalSignUpInvitationsVC::heightForRowAtIndexPath(
    const std::shared_ptr<ui::TableView>&, const ui::IndexPath&) {
  return TVLInvitationListCell::kRowHeight;
}

std::optional<double> TVLPersonalSignUpInvitationsVC::heightForHeaderInSection(
    const std::shared_ptr<ui::TableView>&, long index) {
  base::Value* records = section(index);
  // For example, a section of 3 records gets 45 and an empty or invalid section gets 0.1.
  return records && !records->empty() ? kHeaderHeight : kNoHeaderHeight;
}

std::optional<double> TVLPersonalSignUpInvitationsVC::heightForFooterInSection(
    const std::shared_ptr<ui::TableView>&, long) {
  return kFooterHeight;
}

std::shared_ptr<ui::View> TVLPersonalSignUpInvitationsVC::viewForHeaderInSection(
    const std::shared_ptr<ui::TableView>&, long index) {
  base::Value* records = section(index);
  // The index > 1 check keeps kSectionTitles, which has two entries, from being read out of range,
  // so a third section would get no header view.
  if (!records || records->empty() || index > 1) return nullptr;
  // Both the header and its label span the full view width at kHeaderHeight, with the label's text
  // centred in it.
  double width = view()->bounds().width();
  auto header = std::make_shared<ui::View>(ui::Rect(0, 0, width, kHeaderHeight));
  header->setBackgroundColor(rgbColor(247, 247, 247));
  auto label = std::make_shared<ui::Label>(ui::Rect(0, 0, width, kHeaderHeight));
  label->setTextColor(rgbColor(43, 43, 54));
  label->setTextAlignment(ui::TextAlignment::Center);
  label->setFont(ui::Font::systemFontOfSize(15));
  label->setText(kSectionTitles[index]);
  header->addSubview(label);
  return header;
}

void TVLPersonalSignUpInvitationsVC::didSelectRowAtIndexPath(const std::shared_ptr<ui::TableView>&,
                                                             const ui::IndexPath& indexPath) {
  base::Value* records = section(indexPath.section);
  // Taps outside a valid section or past its last row are ignored.
  if (!records || indexPath.row >= static_cast<long>(records->size())) return;
  TVLPushInvitationDetail(*this, (*records)[indexPath.row], indexPath);
}
