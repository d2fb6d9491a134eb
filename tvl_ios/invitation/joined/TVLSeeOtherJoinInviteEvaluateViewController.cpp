/*
 * Shows another user's evaluations of one joined invitation: a summary row followed by one row for
 * each evaluation. viewDidLoad builds the pull-to-refresh table and starts the first load. Every
 * load, whether first, pulled or retried, goes through joinInviteInfoAPIManager, and its results
 * come back through managerCallAPIDidSuccess or managerCallAPIDidFailed. A good answer replaces
 * joinInviteInfoDict_ and joinInviteListArray_, which the table callbacks read. userID_ never goes
 * into the request; it is only copied into each evaluation before that evaluation reaches its
 * cell.
 */
#include "tvl_ios/invitation/joined/TVLSeeOtherJoinInviteEvaluateViewController.h"

#include <nlohmann/json.hpp>

#include "platform/base/log_sink.h"
#include "platform/base/value_readers.h"
#include "platform/ui/controllers/navigation_controller.h"
#include "tvl_ios/invitation/joined/TVLJoinInviteEvaluatCell.h"
#include "tvl_ios/invitation/joined/TVLJoinInviteInfoCell.h"
#include "tvl_ios/session/TVLUserPassport.h"

TVLSeeOtherJoinInviteEvaluateViewController::TVLSeeOtherJoinInviteEvaluateViewController(
    std::string inviteID, std::string userID)
    : inviteID_(std::move(inviteID)),
      userID_(std::move(userID)),
      joinInviteInfoDict_(std::make_unique<base::Value>(base::Value::object())),
      joinInviteListArray_(std::make_unique<base::Value>(base::Value::array())) {}

TVLSeeOtherJoinInviteEvaluateViewController::~TVLSeeOtherJoinInviteEvaluateViewController() =
    default;

const std::shared_ptr<TVLJoinInviteInfoAPIManager>&
TVLSeeOtherJoinInviteEvaluateViewController::joinInviteInfoAPIManager() {
  return screenManager(joinInviteInfoAPIManager_);
}

void TVLSeeOtherJoinInviteEvaluateViewController::viewDidLoad() {
  TVLBaseViewController::viewDidLoad();
  ui::Size size = view()->bounds().size;
  // Leaves the top 64 points for the navigation bar created below, and takes the rest of the
  // view's height.
  joinInviteInfoTabVC_ = std::make_shared<TVLRefreshTableView>(
      ui::Rect(0, 64, size.width, size.height - 64), ui::TableViewStyle::Plain);
  joinInviteInfoTabVC_->setTableFooterView(std::make_shared<ui::View>());
  joinInviteInfoTabVC_->setSeparatorInset(ui::EdgeInsets{0, 0, 0, 0});
  joinInviteInfoTabVC_->setDataSource(selfAs<TVLSeeOtherJoinInviteEvaluateViewController>());
  joinInviteInfoTabVC_->setDelegate(selfAs<TVLSeeOtherJoinInviteEvaluateViewController>());
  // Captured weakly so the table's stored refresh action does not keep this screen alive; once the
  // screen is gone, a pull does nothing.
  std::weak_ptr<TVLSeeOtherJoinInviteEvaluateViewController> weak =
      selfAs<TVLSeeOtherJoinInviteEvaluateViewController>();
  joinInviteInfoTabVC_->setHeadRefresh([weak] {
    if (auto screen = weak.lock()) screen->joinInviteInfoAPIManager()->refreshData();
  });
  view()->addSubview(joinInviteInfoTabVC_);
  createNavBarViewTitle("约会评价", "", std::nullopt, &TVLBaseViewController::backAction, nullptr);
  // The first load runs only after the table exists, because the callbacks use it.
  reqJoinInviteInfoAPI();
}

// Every exception view gets its own weak retry, which reruns the full load with its loading HUD.
std::function<void()> TVLSeeOtherJoinInviteEvaluateViewController::retry() {
  std::weak_ptr<TVLSeeOtherJoinInviteEvaluateViewController> weak =
      selfAs<TVLSeeOtherJoinInviteEvaluateViewController>();
  return [weak] {
    if (auto screen = weak.lock()) screen->reqJoinInviteInfoAPI();
  };
}

void TVLSeeOtherJoinInviteEvaluateViewController::reqJoinInviteInfoAPI() {
  chatShowHudInView(view(), "加载中...");
  joinInviteInfoAPIManager()->loadData();
}

base::Value TVLSeeOtherJoinInviteEvaluateViewController::paramsForApi(RTAPIBaseManager&) {
  // The request carries the signed-in user's ID from the passport, not userID_, along with the
  // invitation's ID.
  return {{"userID", TVLUserPassport::getUserID()}, {"inviteID", inviteID_}};
}

void TVLSeeOtherJoinInviteEvaluateViewController::managerCallAPIDidSuccess(RTAPIBaseManager&) {
  hideChatHud();
  base::logLine(base::LogLevel::kInfo, "邀约详情拉取 成功");
  // The refresh indicator is ended on every answer, success or failure, whether or not a pull
  // started it.
  joinInviteInfoTabVC_->downRefresh();
  const base::Value& data = joinInviteInfoAPIManager_->data();
  // A non-object or empty answer shows exception type 3 and returns before the stored summary and
  // rows are touched, so they stay as they were under the exception view.
  if (!data.is_object() || data.empty()) {
    showExceptionViewType(3, retry());
    return;
  }
  *joinInviteInfoDict_ = data;
  // The answer's evaluations replace the rows, also when it has none: older rows under a newer
  // summary would belong to another state of the invitation.
  const base::Value& evaluations = base::member(data, "evalList");
  *joinInviteListArray_ = evaluations.is_array() ? evaluations : base::Value::array();
  joinInviteInfoTabVC_->reloadData();
  hiddenExceptionView();
}

void TVLSeeOtherJoinInviteEvaluateViewController::managerCallAPIDidFailed(RTAPIBaseManager&) {
  hideChatHud();
  base::logLine(base::LogLevel::kInfo, "邀约详情拉取 失败");
  joinInviteInfoTabVC_->downRefresh();
  // With a summary from an earlier success the failure stays silent and the old rows remain; only
  // a screen that never loaded shows exception type 2.
  if (!joinInviteInfoDict_->empty()) {
    hiddenExceptionView();
  } else {
    showExceptionViewType(2, retry());
  }
}

long TVLSeeOtherJoinInviteEvaluateViewController::numberOfRowsInSection(
    const std::shared_ptr<ui::TableView>&, long) {
  // The summary row always counts, even before the first answer, when it shows the empty starting
  // object; 3 evaluations give 4 rows.
  return 1 + static_cast<long>(joinInviteListArray_->size());
}

std::shared_ptr<ui::TableViewCell>
TVLSeeOtherJoinInviteEvaluateViewController::cellForRowAtIndexPath(
    const std::shared_ptr<ui::TableView>& tableView, const ui::IndexPath& indexPath) {
  if (indexPath.row == 0) {
    auto cell = std::dynamic_pointer_cast<TVLJoinInviteInfoCell>(
        tableView->dequeueReusableCellWithIdentifier(kTVLJoinInviteInfoCell));
    if (!cell) cell = TVLJoinInviteInfoCellFromNib();
    cell->configWithData(*joinInviteInfoDict_);
    cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    return cell;
  }
  auto cell = std::dynamic_pointer_cast<TVLJoinInviteEvaluatCell>(
      tableView->dequeueReusableCellWithIdentifier(kTVLJoinInviteEvaluatCell));
  if (!cell) {
    cell = std::make_shared<TVLJoinInviteEvaluatCell>(ui::TableViewCellStyle::Default,
                                                      kTVLJoinInviteEvaluatCell);
  }
  // Row n shows evaluation n - 1, so row 3 reads element 2; a copy is taken, so adding "userID"
  // leaves the stored list unchanged.
  base::Value evaluation = base::element(*joinInviteListArray_, indexPath.row - 1);
  if (!evaluation.is_object()) evaluation = base::Value::object();
  // The viewed user's ID given to the constructor is added to every evaluation row's data.
  evaluation["userID"] = userID_;
  cell->configWithData(evaluation);
  cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
  return cell;
}

double TVLSeeOtherJoinInviteEvaluateViewController::rowHeightForEvaluation(
    const base::Value& evaluation) {
  // A non-object, an empty object or an entry without a "height" member gets 0; otherwise the
  // stored height plus 20, so 60 gives 80.
  if (!evaluation.is_object() || evaluation.empty() || !base::hasMember(evaluation, "height")) {
    return 0;
  }
  return base::doubleValue(evaluation, "height") + 20;
}

std::optional<double> TVLSeeOtherJoinInviteEvaluateViewController::heightForRowAtIndexPath(
    const std::shared_ptr<ui::TableView>&, const ui::IndexPath& indexPath) {
  // The summary row takes the info cell's fixed height.
  if (indexPath.row == 0) return TVLJoinInviteInfoCell::kRowHeight;
  return rowHeightForEvaluation(base::element(*joinInviteListArray_, indexPath.row - 1));
}
