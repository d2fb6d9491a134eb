/*
 * Runs the signed-in user's joined-invitation list screen. viewDidLoad builds the table and sends
 * the first list request. Each list answer replaces the whole data source, and the table is
 * redrawn from it with one section and one row per entry. An eye tap sends the hide request. Its
 * answer flips that row's eye on the spot and then reloads the list. Both managers ask this screen
 * for their parameters and report back to it, and the manager that calls back picks the branch.
 */
#include "tvl_ios/invitation/joined/TVLMyParticipateViewController.h"

#include <nlohmann/json.hpp>

#include "platform/base/format.h"
#include "platform/base/log_sink.h"
#include "platform/base/value_readers.h"
#include "platform/kits/statistics/usage_statistics.h"
#include "platform/ui/app/screen.h"
#include "platform/ui/controllers/navigation_controller.h"
#include "tvl_ios/invitation/detail/TVLInvitationDetailVC.h"
#include "tvl_ios/invitation/joined/TVLParticipateTableViewCell.h"
#include "tvl_ios/session/TVLUserPassport.h"
#include "tvl_ios/ui/views/RGBColor.h"
#include "tvl_ios/ui/views/TVLScreenSize.h"

namespace {

constexpr const char* kPageName = "SelfParticipatePage";

}  // namespace

// The data source starts as an empty array, so the table counts zero sections until the first
// answer arrives.
TVLMyParticipateViewController::TVLMyParticipateViewController()
    : dataSource_(std::make_unique<base::Value>(base::Value::array())) {
  setHidesBottomBarWhenPushed(true);
}

TVLMyParticipateViewController::~TVLMyParticipateViewController() = default;

const std::shared_ptr<TVLJoinInviteListAPIManager>&
TVLMyParticipateViewController::inviteAPIManager() {
  return screenManager(inviteAPIManager_);
}

const std::shared_ptr<TVLHideOrShowInviteAPIManager>&
TVLMyParticipateViewController::hideAPIManager() {
  return screenManager(hideAPIManager_);
}

void TVLMyParticipateViewController::viewDidLoad() {
  TVLBaseViewController::viewDidLoad();
  // These steps run in this order because the answer handlers use myTableView_. The table must
  // exist before requestData can get an answer.
  initalizedProperty();
  loadBaseUI();
  requestData();
}

void TVLMyParticipateViewController::viewWillAppear(bool animated) {
  TVLBaseViewController::viewWillAppear(animated);
  kits::UsageStatistics::shared().beginPage(kPageName);
  // The first time the load of viewDidLoad is still under way, and this asks nothing.
  inviteAPIManager()->refreshData();
}

void TVLMyParticipateViewController::viewWillDisappear(bool animated) {
  TVLBaseViewController::viewWillDisappear(animated);
  kits::UsageStatistics::shared().endPage(kPageName);
}

void TVLMyParticipateViewController::initalizedProperty() {
  inviteID_.clear();
  *dataSource_ = base::Value::array();
}

void TVLMyParticipateViewController::loadBaseUI() {
  double height = view()->bounds().size.height;
  // The table starts 64 points down and is that much shorter than the view. For example, a view
  // 667 high gives a table 603 high.
  myTableView_ = std::make_shared<TVLRefreshTableView>(
      ui::Rect(0, 64, TVLScreenWidth(), height - 64), ui::TableViewStyle::Grouped);
  myTableView_->setShowsVerticalScrollIndicator(false);
  myTableView_->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
  myTableView_->setDelegate(selfAs<TVLMyParticipateViewController>());
  myTableView_->setDataSource(selfAs<TVLMyParticipateViewController>());
  // The closures hold the screen weakly. The screen owns the table that keeps them, so a strong
  // hold would keep the screen alive, and a call after the screen is gone does nothing.
  std::weak_ptr<TVLMyParticipateViewController> weak = selfAs<TVLMyParticipateViewController>();
  myTableView_->setHeadRefresh(
      [weak] {
        if (auto screen = weak.lock()) screen->inviteAPIManager()->refreshData();
      },
      [weak] {
        if (auto screen = weak.lock()) screen->inviteAPIManager()->loadNextPage();
      });
  view()->addSubview(myTableView_);
  createNavBarViewTitle("我参与的", "", std::nullopt, &TVLBaseViewController::backAction, nullptr);
}

void TVLMyParticipateViewController::requestData() {
  // The HUD is hidden again by either callback, success or failure.
  chatShowHudInView(view(), "加载中...");
  inviteAPIManager()->loadData();
}

base::Value TVLMyParticipateViewController::paramsForApi(RTAPIBaseManager& manager) {
  std::string userID = TVLUserPassport::getUserID();
  // The hide request names only the user and the invitation remembered by hideTapped. Every other
  // manager gets the list parameters, with the signed-in user as both the listed user and the
  // current user.
  if (&manager == hideAPIManager_.get()) return {{"userID", userID}, {"inviteID", inviteID_}};
  return {{"userID", userID}, {"currentUserID", userID}, {"pn", 1}, {"ps", 20}};
}

void TVLMyParticipateViewController::managerCallAPIDidSuccess(RTAPIBaseManager& manager) {
  // The manager that answered is matched by address, so an answer from any other manager is
  // ignored.
  if (&manager == inviteAPIManager_.get()) listAnswered();
  if (&manager == hideAPIManager_.get()) toggleAnswered();
}

void TVLMyParticipateViewController::listAnswered() {
  hideChatHud();
  // Ends the pull-down spinner before the footer state is set below.
  myTableView_->downRefresh();
  *dataSource_ = inviteAPIManager_->dataSurce();
  // Anything other than an array becomes an empty array, so the size and element calls made by the
  // table stay on an array.
  if (!dataSource_->is_array()) *dataSource_ = base::Value::array();
  if (inviteAPIManager_->noMoreData()) {
    if (auto footer = myTableView_->footer()) footer->endRefreshingWithNoMoreData();
  }
  if (dataSource_->empty()) {
    // With no entries the exception view replaces the empty table. Any entries hide it again.
    showExceptionViewType(3, nullptr);
  } else {
    hiddenExceptionView();
  }
  myTableView_->reloadData();
}

// editIndexPath_ is set only by hideTapped. Without one, only the reload below happens.
void TVLMyParticipateViewController::toggleAnswered() {
  if (editIndexPath_) {
    auto cell = std::dynamic_pointer_cast<TVLParticipateTableViewCell>(
        myTableView_->cellForRowAtIndexPath(*editIndexPath_));
    // The eye is flipped locally because the server toggles with no direction in the request. The
    // cell is only changed if it is currently on screen as a participate cell.
    if (cell) cell->setHiddenEye(!cell->hiddenEye());
  }
  // Reloads the list so the entries match the server after the toggle. Through the manager's
  // setting, this keeps the no-more-data footer state as it was.
  inviteAPIManager()->loadData();
}

void TVLMyParticipateViewController::managerCallAPIDidFailed(RTAPIBaseManager& manager) {
  hideChatHud();
  // Logs the failed manager's method name. Any failure only ends the spinners and leaves the data
  // source and table as they were.
  base::logLine(base::LogLevel::kInfo,
                base::format("失败：\n%@", base::Value(manager.methodName())));
  myTableView_->downRefresh();
}

void TVLMyParticipateViewController::hideTapped(const ui::IndexPath& indexPath,
                                                const std::string& inviteID) {
  if (hideAPIManager()->isLoading()) return;
  // The index path and id must be stored before loadData, because paramsForApi and toggleAnswered
  // read them.
  editIndexPath_ = indexPath;
  inviteID_ = inviteID;
  hideAPIManager()->loadData();
}

void TVLMyParticipateViewController::openDetail(const ui::IndexPath& indexPath,
                                                const std::string& inviteID) {
  auto navigation = navigationController();
  // Without a navigation controller the tap does nothing.
  if (!navigation) return;
  navigation->pushViewController(std::make_shared<TVLInvitationDetailVC>(inviteID, indexPath),
                                 true);
}

std::optional<long> TVLMyParticipateViewController::numberOfSectionsInTableView(
    const std::shared_ptr<ui::TableView>&) {
  // One section per entry. For example, 20 entries give 20 sections of one row each.
  return static_cast<long>(dataSource_->size());
}

long TVLMyParticipateViewController::numberOfRowsInSection(const std::shared_ptr<ui::TableView>&,
                                                           long) {
  return 1;
}

std::shared_ptr<ui::TableViewCell> TVLMyParticipateViewController::cellForRowAtIndexPath(
    const std::shared_ptr<ui::TableView>& tableView, const ui::IndexPath& indexPath) {
  auto cell = std::dynamic_pointer_cast<TVLParticipateTableViewCell>(
      tableView->dequeueReusableCellWithIdentifier(kTVLParticipateTableViewCellReuseIdentifer));
  if (!cell) {
    cell = std::make_shared<TVLParticipateTableViewCell>(
        ui::TableViewCellStyle::Default, kTVLParticipateTableViewCellReuseIdentifer);
  }
  // Cells are reused, so the hide control is made visible again on every fill.
  cell->hiddenView->setHidden(false);
  // A section's entry is its index in the data source.
  cell->setData(base::element(*dataSource_, static_cast<size_t>(indexPath.section)));
  cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
  std::weak_ptr<TVLMyParticipateViewController> weak = selfAs<TVLMyParticipateViewController>();
  // The closures capture this row's index path by value. A tap reports the path the row had when
  // it was filled.
  cell->setHiddenBlock([weak, indexPath](const std::string& inviteID) {
    if (auto screen = weak.lock()) screen->hideTapped(indexPath, inviteID);
  });
  auto open = [weak, indexPath](const std::string& inviteID) {
    if (auto screen = weak.lock()) screen->openDetail(indexPath, inviteID);
  };
  // Seeing one's own evaluation and writing one both open the invitation detail.
  cell->setSeeSelfBlock(open);
  cell->setEvalutBlock(open);
  return cell;
}

std::optional<double> TVLMyParticipateViewController::heightForRowAtIndexPath(
    const std::shared_ptr<ui::TableView>&, const ui::IndexPath& indexPath) {
  const base::Value& entry = base::element(*dataSource_, static_cast<size_t>(indexPath.section));
  const base::Value& evaluations = base::member(entry, "evalList");
  // A row without any evaluation has a fixed height of 150.
  if (!evaluations.is_array() || evaluations.empty()) return 150;
  const base::Value& content = base::member(evaluations[0], "evalContent");
  // Only the first evaluation's text is measured. Content that is not text counts as an empty
  // string.
  double h = TVLParticipateTableViewCell::evaluationTextHeight(
      content.is_string() ? content.get<std::string>() : "");
  double width = TVLScreenWidth();
  // The height is the text height plus 120, plus a part that scales with the screen width, plus
  // 35. On a 375-wide screen the scaled part is 35, so the row is the text height plus 190.
  return h + 120 + width * 35 / 375 + 35;
}

std::optional<double> TVLMyParticipateViewController::heightForHeaderInSection(
    const std::shared_ptr<ui::TableView>&, long section) {
  // The first section gets an almost zero header, so the list starts right at the table top. Every
  // later section gets a 10-point band.
  return section == 0 ? 0.01 : 10;
}

std::optional<double> TVLMyParticipateViewController::heightForFooterInSection(
    const std::shared_ptr<ui::TableView>&, long) {
  return 0.01;
}

std::shared_ptr<ui::View> TVLMyParticipateViewController::viewForHeaderInSection(
    const std::shared_ptr<ui::TableView>&, long section) {
  // No band view for the first section, which matches its near-zero header height.
  if (section == 0) return nullptr;
  // The grey band fills the 10-point header height returned above.
  auto band = std::make_shared<ui::View>(ui::Rect(0, 0, TVLScreenWidth(), 10));
  band->setBackgroundColor(rgbColor(247, 247, 247));
  return band;
}
