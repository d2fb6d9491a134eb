/*
 * Runs the evaluation screen. viewDidLoad builds the refreshable grouped table and requests the
 * record. recordLoaded splits the reformed record into the header dictionary (the first item of
 * element 0), ifEval_, and the evaluation list (element 1), reloading the table as each part
 * arrives. inputSection derives the section layout from ifEval_ and the list. The level row and
 * text row write evaluateState_ and evaluateContent_ through their blocks. paramsForApi sends both
 * values with a submit, and a successful submit requests the record again. Both managers report to
 * the same two callbacks, which tell them apart by address.
 */
#include "tvl_ios/invitation/evaluate/TVLEvaluteViewController.h"

#include <nlohmann/json.hpp>

#include "platform/base/value_readers.h"
#include "platform/ui/app/screen.h"
#include "platform/ui/controllers/navigation_controller.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/text/font.h"
#include "tvl_ios/ToolModles/Error/log.log/TVLLog.h"
#include "tvl_ios/invitation/evaluate/TVLEvaluateCellsNib.h"
#include "tvl_ios/invitation/evaluate/TVLEvaluationListCellNib.h"
#include "tvl_ios/invitation/shared/TVLInvitationDetailNib.h"
#include "tvl_ios/people/other_personal/TVLOtherPersonalViewController.h"
#include "tvl_ios/session/TVLUserPassport.h"
#include "tvl_ios/shell/TVLBaseWebViewController.h"
#include "tvl_ios/ui/feedback/UIAlertView+MTFramework.h"
#include "tvl_ios/ui/views/RGBColor.h"
#include "tvl_ios/ui/views/TVLScreenSize.h"

namespace {

// The footer holds the 45-point commit button at y 15, leaving 30 points below it.
constexpr double kFooterHeight = 90;
// Height for sections that show no header or footer.
constexpr double kNoHeight = 0.01;

// A missing key or a non-string value reads as "".
std::string evaluteTextOf(const base::Value& record, const char* key) {
  const base::Value& value = base::member(record, key);
  return value.is_string() ? value.get<std::string>() : "";
}

// nullopt and "" both count as no text.
bool isPresent(const std::optional<std::string>& text) {
  return text && !text->empty();
}

}  // namespace

// The containers start empty, so hasRecord, inputSection and the table methods can read them
// before the first load.
TVLEvaluteViewController::TVLEvaluteViewController(std::string invitationID)
    : invitationID_(std::move(invitationID)),
      invitationDetailDatasource_(std::make_unique<base::Value>(base::Value::array())),
      invitationDetailInfoDict_(std::make_unique<base::Value>(base::Value::object())),
      evaluateListsInfoArray_(std::make_unique<base::Value>(base::Value::array())) {}

TVLEvaluteViewController::~TVLEvaluteViewController() = default;

void TVLEvaluteViewController::viewDidLoad() {
  TVLBaseViewController::viewDidLoad();
  auto me = selfAs<TVLEvaluteViewController>();
  double width = ui::Screen::mainScreen().bounds().size.width;
  invitationDetailTableV_ = std::make_shared<TVLRefreshTableView>(
      ui::Rect(0, kTVLNavBarHeight, width, view()->bounds().size.height - kTVLNavBarHeight),
      ui::TableViewStyle::Grouped);
  invitationDetailTableV_->setBackgroundColor(rgbColor(247, 247, 247));
  invitationDetailTableV_->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
  invitationDetailTableV_->setDelegate(me);
  invitationDetailTableV_->setDataSource(me);
  std::weak_ptr<TVLEvaluteViewController> weak = me;
  // Pull-down goes straight to the manager's refreshData, without the HUD that
  // reqInvitationDetailAPI shows. The block captures the screen weakly because the table the
  // screen owns holds the block.
  invitationDetailTableV_->setHeadRefresh([weak] {
    if (auto screen = weak.lock()) screen->evaluateAPIManager()->refreshData();
  });
  view()->addSubview(invitationDetailTableV_);

  createNavBarViewTitle("约会评价", "", std::nullopt, &TVLBaseViewController::backAction, nullptr);
  reqInvitationDetailAPI();
}

void TVLEvaluteViewController::reqInvitationDetailAPI() {
  chatShowHudInView(view(), "加载中...");
  evaluateAPIManager()->loadData();
}

bool TVLEvaluteViewController::hasRecord() const {
  // Before any load the datasource is an empty array, so this is false until a record with a
  // non-empty element 0 is stored.
  const base::Value& section = base::element(*invitationDetailDatasource_, 0);
  return section.is_array() && !section.empty();
}

std::optional<long> TVLEvaluteViewController::inputSection() const {
  if (ifEval_ == "1") return std::nullopt;
  // Example: with no evaluations the input rows follow the header as section 1. With evaluations
  // they move to section 2.
  return evaluateListsInfoArray_->empty() ? 1 : 2;
}

// --- Table.

std::optional<long> TVLEvaluteViewController::numberOfSectionsInTableView(
    const std::shared_ptr<ui::TableView>&) {
  // With three sections the order is header, evaluations, input. With two, section 1 is either the
  // input or the evaluations. Once the viewer has evaluated and there are none, section 1 has no
  // rows.
  return inputSection() == 2 ? 3 : 2;
}

long TVLEvaluteViewController::numberOfRowsInSection(const std::shared_ptr<ui::TableView>&,
                                                     long section) {
  if (section == 0) return 1;
  // This check comes before the evaluation count because, when inputSection is 1, section 1 holds
  // the two input rows rather than the list.
  if (inputSection() == section) return 2;
  return section == 1 ? static_cast<long>(evaluateListsInfoArray_->size()) : 0;
}

std::shared_ptr<ui::TableViewCell> TVLEvaluteViewController::cellForRowAtIndexPath(
    const std::shared_ptr<ui::TableView>& tableView, const ui::IndexPath& indexPath) {
  if (indexPath.section == 0) return headerCell(tableView);
  if (inputSection() == indexPath.section) {
    return indexPath.row == 0 ? levelCell(tableView, indexPath) : textCell(tableView, indexPath);
  }
  auto cell = std::dynamic_pointer_cast<TVLEvaluationListCell>(
      tableView->dequeueReusableCellWithIdentifier(kTVLEvaluteListCellReuseIdentifier));
  // When dequeuing yields no cell of this type, one is built from the interface file.
  if (!cell) cell = TVLEvaluationListCellFromNib();
  const base::Value& evaluation =
      base::element(*evaluateListsInfoArray_, static_cast<size_t>(indexPath.row));
  cell->configWithData(evaluation);
  // The user ID is copied into the block. Each configure replaces the block, so a reused row opens
  // its current evaluator's page.
  std::string userID =
      base::stringValue(base::member(evaluation, TVLInvitationEvaluationReformerKeyEvalUserID));
  std::weak_ptr<TVLEvaluteViewController> weak = selfAs<TVLEvaluteViewController>();
  cell->setShowPersonalVCBlock([weak, userID] {
    if (auto screen = weak.lock()) screen->pushPersonalPage(userID);
  });
  cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
  return cell;
}

std::shared_ptr<ui::TableViewCell> TVLEvaluteViewController::headerCell(
    const std::shared_ptr<ui::TableView>& tableView) {
  auto cell = std::dynamic_pointer_cast<TVLInvitationDetailInfoCell>(
      tableView->dequeueReusableCellWithIdentifier(kTVLInvitationDetailCellReuseIdentifier));
  if (!cell) cell = TVLInvitationDetailInfoCellFromNib();
  std::weak_ptr<TVLEvaluteViewController> weak = selfAs<TVLEvaluteViewController>();
  // Without a record the header is left unconfigured; heightForRowAtIndexPath gives it 0 points
  // then.
  if (hasRecord()) {
    cell->setIsEvaluteSource(true);
    cell->configWithData(*invitationDetailInfoDict_);
    std::string userID = base::stringValue(
        base::member(*invitationDetailInfoDict_, TVLInvitationEvaluationReformerKeyUserID));
    cell->setShowPersonalVCBlock([weak, userID] {
      if (auto screen = weak.lock()) screen->pushPersonalPage(userID);
    });
  }
  // A reused header keeps one action.
  cell->activityDetailImgV->removeTarget(selfAs<TVLEvaluteViewController>(),
                                         ui::ControlEventTouchUpInside);
  cell->activityDetailImgV->addTarget(selfAs<TVLEvaluteViewController>(),
                                      &TVLEvaluteViewController::gotoActivityH5,
                                      ui::ControlEventTouchUpInside);
  return cell;
}

std::shared_ptr<ui::TableViewCell> TVLEvaluteViewController::levelCell(
    const std::shared_ptr<ui::TableView>& tableView, const ui::IndexPath& indexPath) {
  auto cell = std::dynamic_pointer_cast<TVLEvaluateStateCell>(
      tableView->dequeueReusableCellWithIdentifier(kTVLEvaluateStateCellReuseIdentifier));
  if (!cell) cell = TVLEvaluateStateCellFromNib();
  // evaluateState_ starts at 1, so the first level is shown as chosen before any touch.
  cell->setState(evaluateState_);
  cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
  std::weak_ptr<TVLEvaluteViewController> weak = selfAs<TVLEvaluteViewController>();
  cell->setSelectedBlock([weak, indexPath](long tag) {
    auto screen = weak.lock();
    if (!screen) return;
    // Ends editing in the text row before the reload.
    screen->view()->endEditing(true);
    // Tags 101 to 103 map to levels 1 to 3. For example, a touch on tag 102 stores level 2.
    screen->evaluateState_ = tag - 100;
    // Reloads only this row. levelCell runs again and calls setState with the new level.
    screen->invitationDetailTableV_->reloadRowsAtIndexPaths({indexPath},
                                                            ui::TableViewRowAnimation::Automatic);
  });
  return cell;
}

std::shared_ptr<ui::TableViewCell> TVLEvaluteViewController::textCell(
    const std::shared_ptr<ui::TableView>& tableView, const ui::IndexPath& indexPath) {
  auto cell = std::dynamic_pointer_cast<TVLEvaluateCell>(
      tableView->dequeueReusableCellWithIdentifier(kTVLEvaluteCellReuseIdentifier));
  if (!cell) cell = TVLEvaluateCellFromNib();
  cell->setDelegate(selfAs<TVLEvaluteViewController>());
  cell->setMaxInputNumber(kTextLimit);
  // The last height the text row reported, 30 points until it reports one.
  cell->setOrigHeight(orightHeigth_);
  cell->showText(evaluateContent_.value_or(""));
  cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
  std::weak_ptr<TVLEvaluteViewController> weak = selfAs<TVLEvaluteViewController>();
  // Stores the text, and the row it came from, so textFieldFrameChangedToHeight knows which row to
  // reload.
  cell->setInputBlock([weak, indexPath](const std::string& text) {
    auto screen = weak.lock();
    if (!screen) return;
    screen->evaluateContent_ = text;
    screen->editIndexPath_ = indexPath;
  });
  return cell;
}

std::optional<double> TVLEvaluteViewController::heightForRowAtIndexPath(
    const std::shared_ptr<ui::TableView>&, const ui::IndexPath& indexPath) {
  if (indexPath.section == 0) {
    // The header takes no space while there is no record.
    if (!hasRecord()) return 0;
    return TVLInvitationDetailInfoCell::cellHeightForContent(
        base::member(*invitationDetailInfoDict_, TVLInvitationEvaluationReformerKeyContent), true);
  }
  if (inputSection() == indexPath.section) {
    // The text row's height follows the stored text, so it grows as the viewer types.
    return indexPath.row == 0
               ? TVLEvaluateStateCell::kHeight
               : TVLEvaluateCell::heighForRowWithContent(evaluateContent_.value_or(""));
  }
  return TVLEvaluationListCell::cellHeightWithData(
      base::element(*evaluateListsInfoArray_, static_cast<size_t>(indexPath.row)));
}

std::optional<double> TVLEvaluteViewController::heightForHeaderInSection(
    const std::shared_ptr<ui::TableView>&, long section) {
  // Only section 1 gets a 15-point gap above it.
  return section == 1 ? 15 : kNoHeight;
}

std::optional<double> TVLEvaluteViewController::heightForFooterInSection(
    const std::shared_ptr<ui::TableView>&, long section) {
  return inputSection() == section ? kFooterHeight : kNoHeight;
}

std::shared_ptr<ui::View> TVLEvaluteViewController::viewForFooterInSection(
    const std::shared_ptr<ui::TableView>&, long section) {
  // Only the input section gets a footer, the commit button. Every other section returns none.
  if (inputSection() != section) return nullptr;
  double width = ui::Screen::mainScreen().bounds().size.width;
  auto footer = std::make_shared<ui::View>(ui::Rect(0, 0, width, kFooterHeight));
  auto commit = std::make_shared<ui::Button>(ui::Rect(15, 15, width - 30, 45));
  commit->setTitle("发表评价", ui::ControlStateNormal);
  commit->setTitleColor(ui::Color::whiteColor(), ui::ControlStateNormal);
  commit->titleLabel()->setFont(ui::Font::systemFontOfSize(15));
  commit->setBackgroundColor(rgbColor(251, 94, 94));
  commit->addTarget(selfAs<TVLEvaluteViewController>(), &TVLEvaluteViewController::commitAction,
                    ui::ControlEventTouchUpInside);
  footer->addSubview(commit);
  return footer;
}

// --- Actions.

void TVLEvaluteViewController::textFieldFrameChangedToHeight(double height) {
  // The new height is stored, then the edited row is reloaded so textCell and
  // heightForRowAtIndexPath see it.
  orightHeigth_ = height;
  invitationDetailTableV_->reloadRowsAtIndexPaths({editIndexPath_},
                                                  ui::TableViewRowAnimation::Automatic);
  auto cell = std::dynamic_pointer_cast<TVLEvaluateCell>(
      invitationDetailTableV_->cellForRowAtIndexPath(editIndexPath_));
  // After the reload, focus returns to the text field so typing continues. When the row is not on
  // screen, no cell is found and nothing is focused.
  if (cell) cell->evaluteContent->becomeFirstResponder();
}

void TVLEvaluteViewController::commitAction() {
  // Submits only with non-empty text. The level always has a value, since it starts at 1.
  if (isPresent(evaluateContent_)) {
    chatShowHudInView(view(), "加载中...");
    sendInviteCommentAPIManager()->loadData();
    return;
  }
  showAlertViewWithTitle(std::nullopt, "说点什么吧", "好的", {}, nullptr, nullptr);
}

void TVLEvaluteViewController::gotoActivityH5() {
  TVLLog::debug("查看活动详情");
  // Without a record the header's data is empty, so the tap does nothing.
  if (!hasRecord()) return;
  const base::Value& info = *invitationDetailInfoDict_;
  // The place details are copied from the header dictionary under the keys the web page reads.
  base::Value place{
      {"lat", base::member(info, TVLInvitationEvaluationReformerKeyLat)},
      {"lng", base::member(info, TVLInvitationEvaluationReformerKeyLng)},
      {"activityName", base::member(info, TVLInvitationEvaluationReformerKeyActivityName)},
      {"activityAddress", base::member(info, TVLInvitationEvaluationReformerKeyActivityAddress)},
      {"activityLink", base::member(info, TVLInvitationEvaluationReformerKeyactivityLink)}};
  auto page = std::make_shared<TVLBaseWebViewController>();
  page->setTitleString("活动详情");
  page->setDataSource(place);
  // A non-string link gives the page "" as its address.
  page->setLoadUrlString(evaluteTextOf(info, TVLInvitationEvaluationReformerKeyactivityLink));
  if (auto navigation = navigationController()) navigation->pushViewController(page, true);
}

void TVLEvaluteViewController::pushPersonalPage(const std::string& userID) {
  auto person = std::make_shared<TVLOtherPersonalViewController>();
  person->setUserID(userID);
  if (auto navigation = navigationController()) navigation->pushViewController(person, true);
}

// --- Requests.

base::Value TVLEvaluteViewController::paramsForApi(RTAPIBaseManager& manager) {
  // Both requests carry the user ID and the invitation ID. Only the submit adds the text and the
  // level.
  base::Value params{{"userID", TVLUserPassport::getUserID()}, {"inviteID", invitationID_}};
  if (&manager == sendInviteCommentAPIManager_.get()) {
    params["content"] = evaluateContent_.value_or("");
    params["evaluation"] = evaluateState_;
  }
  return params;
}

void TVLEvaluteViewController::recordLoaded() {
  TVLLog::info("邀约详情拉取 成功");
  // Ends the pull-down state whether or not the record turns out to be usable.
  invitationDetailTableV_->downRefresh();
  base::Value record = evaluateAPIManager()->fetchDataWithReformer(&evaluateReformer_);
  // A non-array result leaves the stored data and the table as they were.
  if (!record.is_array()) return;
  *invitationDetailDatasource_ = record;
  invitationDetailTableV_->reloadData();
  const base::Value& info = base::element(record, 0);
  // An empty record, or an element 0 that is not an array, shows exception view 3 with a retry.
  if (record.empty() || !info.is_array()) {
    std::weak_ptr<TVLEvaluteViewController> weak = selfAs<TVLEvaluteViewController>();
    showExceptionViewType(3, [weak] {
      if (auto screen = weak.lock()) screen->reqInvitationDetailAPI();
    });
    return;
  }
  // When element 0 is empty, the header dictionary and ifEval_ keep their earlier values.
  if (!info.empty()) {
    *invitationDetailInfoDict_ = info[0];
    // ifEval_ decides inputSection; "1" removes the input rows and the commit footer.
    ifEval_ = evaluteTextOf(info[0], TVLInvitationEvaluationReformerKeyIfEval);
    invitationDetailTableV_->reloadData();
  }
  // The evaluation list is replaced only when element 1 is an array; otherwise the earlier list
  // stays.
  const base::Value& evaluations = base::element(record, 1);
  if (evaluations.is_array()) {
    *evaluateListsInfoArray_ = evaluations;
    invitationDetailTableV_->reloadData();
  }
  hiddenExceptionView();
}

void TVLEvaluteViewController::managerCallAPIDidSuccess(RTAPIBaseManager& manager) {
  // The HUD is hidden for either manager, on success or failure.
  hideChatHud();
  if (&manager == evaluateAPIManager_.get()) {
    recordLoaded();
  } else if (&manager == sendInviteCommentAPIManager_.get()) {
    TVLLog::info("邀约评价发送成功");
    // After a successful submit the record is requested again, and its ifEval_ decides whether the
    // input rows remain.
    reqInvitationDetailAPI();
  }
}

void TVLEvaluteViewController::managerCallAPIDidFailed(RTAPIBaseManager& manager) {
  hideChatHud();
  if (&manager == evaluateAPIManager_.get()) {
    TVLLog::info("邀约详情拉取 失败");
    invitationDetailTableV_->downRefresh();
    // An earlier record stays on screen after a failed reload. Only with no record is exception
    // view 2 shown, with a retry.
    if (hasRecord()) {
      hiddenExceptionView();
    } else {
      std::weak_ptr<TVLEvaluteViewController> weak = selfAs<TVLEvaluteViewController>();
      showExceptionViewType(2, [weak] {
        if (auto screen = weak.lock()) screen->reqInvitationDetailAPI();
      });
    }
  } else if (&manager == sendInviteCommentAPIManager_.get()) {
    // A failed submit is only logged; the text and the level stay in place for another try.
    TVLLog::info("邀约评价发送失败");
  }
}
