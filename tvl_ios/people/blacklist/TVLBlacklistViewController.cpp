/*
 * Runs the blacklist screen's load in two steps. loadData shows a HUD and asks the messaging kit's
 * contact service for the blacklisted persons. blacklistFetched keeps their ids and starts the
 * members-info request, whose parameters join those ids; its success fills dataSource_ and ends
 * the pull-down refresh. Each row's remove block asks the kit to unblock that person and, on
 * success, reloads from the start. A tap pushes the person's page.
 */
#include "tvl_ios/people/blacklist/TVLBlacklistViewController.h"

#include <nlohmann/json.hpp>

#include "platform/base/log_sink.h"
#include "platform/base/settings.h"
#include "platform/kits/messaging/messaging_kit.h"
#include "platform/ui/controllers/navigation_controller.h"
#include "tvl_ios/chat/shared/TVLChatKit.h"
#include "tvl_ios/people/blacklist/TVLBlackListCell.h"
#include "tvl_ios/people/other_personal/TVLOtherPersonalViewController.h"
#include "tvl_ios/people/shared/TVLPersonRowParts.h"
#include "tvl_ios/session/TVLUserPassport.h"
#include "tvl_ios/ui/views/TVLScreenSize.h"

namespace {

constexpr double kBlacklistNoHeight = 0.01;
// Error code used when no messaging kit exists; it goes down the same paths as an error from the
// kit.
constexpr int kNoKitError = -1;

// The separator goes only between parts: {"a", "b", "c"} with "," gives "a,b,c", and no parts give
// "".
std::string joined(const std::vector<std::string>& parts, const std::string& separator) {
  std::string text;
  for (const std::string& part : parts) text += (text.empty() ? "" : separator) + part;
  return text;
}

}  // namespace

TVLBlacklistViewController::TVLBlacklistViewController()
    : dataSource_(std::make_unique<base::Value>(base::Value::array())) {
  // Set in the constructor so it is in place before the screen is pushed.
  setHidesBottomBarWhenPushed(true);
}

TVLBlacklistViewController::~TVLBlacklistViewController() = default;

const std::shared_ptr<TVLTribeMembersInfoManager>&
TVLBlacklistViewController::membersInfoManager() {
  return screenManager(membersInfoManager_);
}

void TVLBlacklistViewController::viewDidLoad() {
  TVLBaseViewController::viewDidLoad();
  // Each load starts with no ids and no rows.
  personIDAry_.clear();
  *dataSource_ = base::Value::array();
  createNavBarViewTitle("黑名单", "", std::nullopt, &TVLBaseViewController::backAction, nullptr);
  std::weak_ptr<TVLBlacklistViewController> weak = selfAs<TVLBlacklistViewController>();
  ui::Rect bounds = view()->bounds();
  myTableView_ = std::make_shared<TVLRefreshTableView>(
      ui::Rect(0, kTVLNavBarHeight, bounds.width(), bounds.height() - kTVLNavBarHeight),
      ui::TableViewStyle::Grouped);
  myTableView_->setShowsHorizontalScrollIndicator(false);
  myTableView_->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
  myTableView_->setDataSource(weak);
  myTableView_->setDelegate(weak);
  // Pulling down runs the whole two-step load again.
  myTableView_->setHeadRefresh([weak] {
    if (auto screen = weak.lock()) screen->loadData();
  });
  view()->addSubview(myTableView_);
  loadData();
}

void TVLBlacklistViewController::loadData() {
  chatShowHudInView(view(), "");
  std::weak_ptr<TVLBlacklistViewController> weak = selfAs<TVLBlacklistViewController>();
  auto kit = TVLChatKit::sharedInstance()->messagingKit();
  // Without a kit the load ends as a failed fetch, so the HUD and any refresh still end.
  if (!kit) {
    blacklistFetched({}, kNoKitError);
    return;
  }
  kit->core()->contactService()->fetchBlacklist(
      [weak](const std::vector<kits::messaging::Person>& persons, const kits::Error& error) {
        auto screen = weak.lock();
        // An answer that arrives after the screen is gone is dropped.
        if (!screen) return;
        std::vector<std::string> ids;
        for (const auto& person : persons) ids.push_back(person.personId());
        screen->blacklistFetched(std::move(ids), error.code);
      });
}

void TVLBlacklistViewController::blacklistFetched(std::vector<std::string> personIDs,
                                                  int errorCode) {
  // A failed fetch keeps the rows already shown.
  if (errorCode != 0) {
    hideChatHud();
    myTableView_->downRefresh();
    return;
  }
  // An empty blacklist shows exception view 3 and sends no members-info request; dataSource_ is
  // left as it was.
  if (personIDs.empty()) {
    showExceptionViewType(3, nullptr);
    hideChatHud();
    return;
  }
  hiddenExceptionView();
  // The ids are kept for paramsForApi, which the members-info request reads; the HUD stays up
  // until that request answers.
  personIDAry_ = std::move(personIDs);
  membersInfoManager()->loadData();
}

void TVLBlacklistViewController::removeFromBlacklist(const std::string& personID) {
  std::weak_ptr<TVLBlacklistViewController> weak = selfAs<TVLBlacklistViewController>();
  // Both the kit's answer and the missing-kit case end here, and a success reloads the list
  // through loadData.
  auto done = [weak](const kits::Error& error) {
    auto screen = weak.lock();
    if (!screen) return;
    if (error.code != 0) {
      screen->chatShowHint("从黑名单移除失败");
      return;
    }
    screen->chatShowHint("已从黑名单中移除");
    screen->loadData();
  };
  auto kit = TVLChatKit::sharedInstance()->messagingKit();
  if (!kit) {
    done(kits::Error{"messaging", kNoKitError, "no messaging"});
    return;
  }
  // The person is named by the row's id and the "messaging.app_key" setting.
  kits::messaging::Person person(personID, base::Settings::shared().string("messaging.app_key"));
  kit->core()->contactService()->removeFromBlacklist(person, done);
}

base::Value TVLBlacklistViewController::paramsForApi(RTAPIBaseManager& manager) {
  if (&manager == membersInfoManager_.get()) {
    // Two ids "p1" and "p2" give membersID "p1,p2".
    return {{"userID", TVLUserPassport::getUserID()}, {"membersID", joined(personIDAry_, ",")}};
  }
  return base::Value::object();
}

void TVLBlacklistViewController::managerCallAPIDidSuccess(RTAPIBaseManager& manager) {
  if (&manager != membersInfoManager_.get()) return;
  hideChatHud();
  const base::Value& members = membersInfoManager_->membersInfoArr();
  *dataSource_ = members.is_array() ? members : base::Value::array();
  myTableView_->downRefresh();
  myTableView_->reloadData();
}

void TVLBlacklistViewController::managerCallAPIDidFailed(RTAPIBaseManager& manager) {
  if (&manager != membersInfoManager_.get()) return;
  hideChatHud();
  myTableView_->downRefresh();
  // A failure keeps the rows shown and is only logged.
  base::logLine(base::LogLevel::kInfo, "黑名单成员信息拉取 失败");
}

long TVLBlacklistViewController::numberOfRowsInSection(const std::shared_ptr<ui::TableView>&,
                                                       long) {
  return static_cast<long>(dataSource_->size());
}

std::shared_ptr<ui::TableViewCell> TVLBlacklistViewController::cellForRowAtIndexPath(
    const std::shared_ptr<ui::TableView>& tableView, const ui::IndexPath& indexPath) {
  auto cell = std::dynamic_pointer_cast<TVLBlackListCell>(
      tableView->dequeueReusableCellWithIdentifier(kCellReuseIdentifier));
  if (!cell) {
    cell = TVLBlackListCellFromNib();
    cell->setReuseIdentifier(kCellReuseIdentifier);
  }
  // An index past the rows returns the cell without new data or a new remove block.
  if (indexPath.row >= static_cast<long>(dataSource_->size())) return cell;
  const base::Value& row = (*dataSource_)[indexPath.row];
  cell->setData(row);
  std::weak_ptr<TVLBlacklistViewController> weak = selfAs<TVLBlacklistViewController>();
  // The id is copied into the block, so the block keeps working after dataSource_ is replaced; the
  // screen is held weakly.
  cell->setRemoveBlackList([weak, personID = TVLPersonRowUserID(row)] {
    if (auto screen = weak.lock()) screen->removeFromBlacklist(personID);
  });
  return cell;
}

std::optional<double> TVLBlacklistViewController::heightForRowAtIndexPath(
    const std::shared_ptr<ui::TableView>&, const ui::IndexPath&) {
  return TVLBlackListCell::kRowHeight;
}

std::optional<double> TVLBlacklistViewController::heightForHeaderInSection(
    const std::shared_ptr<ui::TableView>&, long) {
  return kBlacklistNoHeight;
}

std::optional<double> TVLBlacklistViewController::heightForFooterInSection(
    const std::shared_ptr<ui::TableView>&, long) {
  return kBlacklistNoHeight;
}

void TVLBlacklistViewController::didSelectRowAtIndexPath(const std::shared_ptr<ui::TableView>&,
                                                         const ui::IndexPath& indexPath) {
  // A tap past the rows, or from a screen outside a navigation stack, opens nothing.
  if (indexPath.row >= static_cast<long>(dataSource_->size()) || !navigationController()) return;
  auto personal = std::make_shared<TVLOtherPersonalViewController>();
  personal->setUserID(TVLPersonRowUserID((*dataSource_)[indexPath.row]));
  navigationController()->pushViewController(personal, true);
}
