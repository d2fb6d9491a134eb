/*
 * Shows the signed-in user's liked activities and liked invitations as two tables side by side in
 * a scroll view that only the two tab buttons move. viewDidLoad wires the swipe handler, the
 * launch gate and the close-invitation observer, builds the strip and the pages, and then asks for
 * both lists. The managers come from screenManager, and paramsForApi and the answer handlers tell
 * them apart by identity. A swipe removes the row at once and then sends the unlike; whether that
 * succeeds or fails, the matching list is asked for again. isInvitationTable_ decides which table
 * a swipe acts on.
 */
#include "tvl_ios/invitation/mine/TVLMyCollectionVC.h"

#include <nlohmann/json.hpp>

#include "platform/base/format.h"
#include "platform/base/value_readers.h"
#include "platform/kits/statistics/usage_statistics.h"
#include "platform/ui/controllers/navigation_controller.h"
#include "platform/ui/text/font.h"
#include "tvl_ios/ToolModles/Error/log.log/TVLLog.h"
#include "tvl_ios/activity/detail/TVLPlayDetailViewController.h"
#include "tvl_ios/activity/shared/TVLPlayListViewCellNib.h"
#include "tvl_ios/session/TVLAppNotifications.h"
#include "tvl_ios/session/TVLUserPassport.h"
#include "tvl_ios/ui/lists/TVLPagedListRefresh.h"
#include "tvl_ios/ui/pictures/TVLLookBigPictureView.h"
#include "tvl_ios/ui/views/RGBColor.h"
#include "tvl_ios/ui/views/TVLScreenSize.h"

namespace {

constexpr double kSliderHeight = 3;
constexpr double kFirstHeaderHeight = 15;
// Used for every footer and for every header after the first section's.
constexpr double kNoHeight = 0.01;

// darkTitle marks the tab being shown and greyTitle the other one; showPage swaps them.
ui::Color darkTitle() {
  return rgbColor(43, 43, 54);
}
ui::Color greyTitle() {
  return rgbColor(136, 136, 136);
}
ui::Color pageGrey() {
  return rgbColor(247, 247, 247);
}

}  // namespace

// Both lists start as empty arrays, so counts and emptiness checks work before any answer arrives.
TVLMyCollectionVC::TVLMyCollectionVC()
    : invitationListArray_(std::make_unique<base::Value>(base::Value::array())),
      playListArray_(std::make_unique<base::Value>(base::Value::array())) {
  setHidesBottomBarWhenPushed(true);
}

TVLMyCollectionVC::~TVLMyCollectionVC() = default;

// --- Managers.

const std::shared_ptr<TVLInviteCollectListAPIManager>& TVLMyCollectionVC::inviteAPIManager() {
  // Only the two list managers get the screen as interceptor, and only once, when first made;
  // managerAfterPerformSuccessWithResponse handles just these two.
  if (!inviteAPIManager_)
    screenManager(inviteAPIManager_)->setInterceptor(selfAs<TVLMyCollectionVC>());
  return inviteAPIManager_;
}

const std::shared_ptr<TVLActivityCollectListAPIManager>& TVLMyCollectionVC::activityAPIManager() {
  if (!activityAPIManager_)
    screenManager(activityAPIManager_)->setInterceptor(selfAs<TVLMyCollectionVC>());
  return activityAPIManager_;
}

const std::shared_ptr<TVLDelCollectInviteAPIManager>& TVLMyCollectionVC::delInvAPIManager() {
  return screenManager(delInvAPIManager_);
}

const std::shared_ptr<TVLDelCollectActivityAPIManager>& TVLMyCollectionVC::delActAPIManager() {
  return screenManager(delActAPIManager_);
}

const std::shared_ptr<TVLCollectActivityAPIManager>& TVLMyCollectionVC::collectionAPIManager() {
  return screenManager(collectionAPIManager_);
}

// --- Building.

void TVLMyCollectionVC::viewDidLoad() {
  TVLBaseViewController::viewDidLoad();
  // Every closure below holds only this weak pointer and does nothing once the screen is gone.
  std::weak_ptr<TVLMyCollectionVC> weak = selfAs<TVLMyCollectionVC>();
  base::NotificationCenter::defaultCenter().addObserver(
      weak, &TVLMyCollectionVC::closeInvitationNotification, KTVLCloseInvitationNotification);
  // The first callback deletes a swiped row; the second opens a tapped picture full size.
  swipe_ = std::make_shared<TVLLikedRowsSwipe>(
      [weak](const std::shared_ptr<kits::SwipeTableCell>& cell) {
        if (auto screen = weak.lock()) screen->deleteItem(cell);
      },
      [weak](const std::string& url, const std::shared_ptr<ui::Image>& thumbnail) {
        if (auto screen = weak.lock()) screen->lookPicture(url, thumbnail);
      });
  // The gate reads isOnInvite from the activity list manager's last answer and inviteID_ from
  // activityListAnswered. Its third callback sends the like, whose parameters take the gate's
  // activityID. Each getter gives "" once the screen is gone.
  launchGate_ = TVLLaunchGate::create(TVLLaunchGate::Site::kMyLikedList, weak,
                                      {[weak] {
                                         auto screen = weak.lock();
                                         return screen ? screen->activityAPIManager()->isOnInvite()
                                                       : std::string();
                                       },
                                       [weak] {
                                         auto screen = weak.lock();
                                         return screen ? screen->inviteID_ : std::string();
                                       },
                                       [weak](const std::string&) {
                                         if (auto screen = weak.lock())
                                           screen->collectionAPIManager()->loadData();
                                       }});

  createNavBarViewTitle("我喜欢的", "", std::nullopt, &TVLBaseViewController::backAction, nullptr);
  buildTabStrip();
  buildPages();
  // Both tables must exist before the requests, because each request puts its loading indicator on
  // its table.
  requestAllData();
}

void TVLMyCollectionVC::buildTabStrip() {
  // The strip sits under the bar, with two half-width buttons. The activities tab starts selected:
  // dark title, slider under the left half.
  double width = view()->bounds().width();
  auto strip = std::make_shared<ui::View>(ui::Rect(0, kTVLNavBarHeight, width, kTabHeight));
  strip->setBackgroundColor(ui::Color::whiteColor());
  view()->addSubview(strip);
  auto makeButton = [&](const std::string& title, double x, const ui::Color& color) {
    auto button = std::make_shared<ui::Button>(ui::Rect(x, 0, width / 2, kTabHeight));
    button->setTitle(title, ui::ControlStateNormal);
    button->setTitleColor(color, ui::ControlStateNormal);
    button->titleLabel()->setFont(ui::Font::systemFontOfSize(15));
    strip->addSubview(button);
    return button;
  };
  actCollectionBtn_ = makeButton("活动", 0, darkTitle());
  invCollectionBtn_ = makeButton("邀约", width / 2, greyTitle());
  actCollectionBtn_->addTarget(selfAs<TVLMyCollectionVC>(),
                               &TVLMyCollectionVC::actCollectionBtnClick,
                               ui::ControlEventTouchUpInside);
  invCollectionBtn_->addTarget(selfAs<TVLMyCollectionVC>(),
                               &TVLMyCollectionVC::invCollectionBtnClick,
                               ui::ControlEventTouchUpInside);
  // A 3-point line at the strip's bottom, half as wide as the screen; showPage slides it between
  // halves.
  sliderLine_ =
      std::make_shared<ui::View>(ui::Rect(0, kTabHeight - kSliderHeight, width / 2, kSliderHeight));
  sliderLine_->setBackgroundColor(rgbColor(40, 40, 40));
  strip->addSubview(sliderLine_);
}

// Each table fills the scroll view's bounds at x, so the activities page sits at 0 and the
// invitations page one screen width to the right.
std::shared_ptr<TVLRefreshTableView> TVLMyCollectionVC::makeTable(double x) {
  std::weak_ptr<TVLMyCollectionVC> weak = selfAs<TVLMyCollectionVC>();
  auto table = TVLPersonalListTable(
      ui::Rect(x, 0, mainScrollView_->bounds().width(), mainScrollView_->bounds().height()), weak,
      weak);
  table->setBackgroundColor(pageGrey());
  mainScrollView_->addSubview(table);
  return table;
}

void TVLMyCollectionVC::buildPages() {
  double width = view()->bounds().width();
  double top = kTVLNavBarHeight + kTabHeight;
  // With scrolling turned off, pages change only through showPage. On a 375-point screen the
  // content is 750 wide and the invitation table starts at x 375.
  mainScrollView_ = std::make_shared<ui::ScrollView>(
      ui::Rect(0, top, width, view()->bounds().height() - kTVLNavBarHeight - kTabHeight));
  mainScrollView_->setPagingEnabled(true);
  mainScrollView_->setBounces(false);
  mainScrollView_->setScrollEnabled(false);
  mainScrollView_->setShowsHorizontalScrollIndicator(false);
  mainScrollView_->setContentSize(ui::Size{width * 2, mainScrollView_->bounds().height()});
  view()->addSubview(mainScrollView_);

  std::weak_ptr<TVLMyCollectionVC> weak = selfAs<TVLMyCollectionVC>();
  activityTable_ = makeTable(0);
  // The activity list is one request for page 1, so it has only pull-to-refresh; the invitation
  // list also loads more at the bottom.
  activityTable_->setHeadRefresh([weak] {
    if (auto screen = weak.lock()) screen->activityAPIManager()->refreshData();
  });
  invitationTable_ = makeTable(width);
  invitationTable_->setHeadRefresh(
      [weak] {
        if (auto screen = weak.lock()) screen->inviteAPIManager()->refreshData();
      },
      [weak] {
        if (auto screen = weak.lock()) screen->reqNextInviteAPIData();
      });
  // The state views start with no frame; showState sizes them each time one is shown.
  activityState_ = std::make_shared<TVLExceptionView>(ui::Rect());
  invitationState_ = std::make_shared<TVLExceptionView>(ui::Rect());
}

void TVLMyCollectionVC::viewWillAppear(bool animated) {
  TVLBaseViewController::viewWillAppear(animated);
  // Begins the statistics page here and ends it in viewWillDisappear, as a pair.
  kits::UsageStatistics::shared().beginPage(kPageName);
}

void TVLMyCollectionVC::viewWillDisappear(bool animated) {
  TVLBaseViewController::viewWillDisappear(animated);
  kits::UsageStatistics::shared().endPage(kPageName);
}

// --- Requests.

void TVLMyCollectionVC::requestAllData() {
  // Both lists are asked for at once, each with its own indicator.
  reqActivityAPIData();
  reqInviteAPIData();
}

void TVLMyCollectionVC::reqActivityAPIData() {
  chatShowHudInView(activityTable_, "加载中...");
  activityAPIManager()->loadData();
}

void TVLMyCollectionVC::reqInviteAPIData() {
  chatShowHudInView(invitationTable_, "加载中...");
  inviteAPIManager()->loadData();
}

// paramsForApi sends the manager's nextPageNumber as "pn".
void TVLMyCollectionVC::reqNextInviteAPIData() {
  inviteAPIManager()->loadNextPage();
}

// Closing an invitation reloads only the activity list, whose answer carries the isOnInvite and
// inviteID the launch gate reads.
void TVLMyCollectionVC::closeInvitationNotification(const base::Notification&) {
  reqActivityAPIData();
}

// The delete parameters read InvCollectID_ and actCollectID_, so deleteItem sets them before
// calling loadData. The activity list always asks for page 1. A manager this screen does not know
// gets an empty dictionary.
base::Value TVLMyCollectionVC::paramsForApi(RTAPIBaseManager& manager) {
  std::string userID = TVLUserPassport::getUserID();
  if (&manager == inviteAPIManager_.get()) {
    return {{"userID", userID},
            {"pn", inviteAPIManager_->nextPageNumber()},
            {"ps", TVLInviteCollectListAPIManager::kPageSize}};
  }
  if (&manager == activityAPIManager_.get()) {
    return {{"userID", userID}, {"pn", 1}, {"ps", TVLActivityCollectListAPIManager::kPageSize}};
  }
  if (&manager == delInvAPIManager_.get()) {
    return {{"userID", userID}, {"inviteID", InvCollectID_}};
  }
  if (&manager == delActAPIManager_.get()) return TVLActivityLikeParams(actCollectID_);
  if (&manager == collectionAPIManager_.get()) {
    return TVLActivityLikeParams(launchGate_->activityID());
  }
  return base::Value::object();
}

void TVLMyCollectionVC::managerAfterPerformSuccessWithResponse(RTAPIBaseManager& manager,
                                                               const AIFURLResponsePtr& response) {
  // Reached only by the two list managers, the ones with the screen as interceptor.
  if (&manager == inviteAPIManager_.get()) {
    TVLRefreshAfterCachedFirstPage(*inviteAPIManager_, response, invitationTable_);
  } else if (&manager == activityAPIManager_.get()) {
    TVLRefreshAfterCachedFirstPage(*activityAPIManager_, response, activityTable_);
  }
}

// --- Answers.

void TVLMyCollectionVC::managerCallAPIDidSuccess(RTAPIBaseManager& manager) {
  TVLLog::info("成功：\n%@", manager.methodName());
  if (&manager == inviteAPIManager_.get()) {
    inviteListAnswered();
  } else if (&manager == activityAPIManager_.get()) {
    activityListAnswered();
  } else if (&manager == delInvAPIManager_.get()) {
    inviteAPIManager()->refreshData();
  } else if (&manager == delActAPIManager_.get()) {
    activityAPIManager()->refreshData();
  } else if (&manager == collectionAPIManager_.get()) {
    launchGate_->setIsCollected(true);
    // The like changed the liked activities, so that is the list to load again.
    activityAPIManager()->refreshData();
  }
}

// A records value that is not an array leaves the rows, the tab title and the footer as they were.
void TVLMyCollectionVC::inviteListAnswered() {
  hideAllChatHudInView(invitationTable_);
  TVLDroppedLoadMore loadMore(*inviteAPIManager_, *invitationTable_);
  invitationTable_->downRefresh();
  base::Value records = inviteAPIManager_->fetchDataWithReformer(&invitationListReformer_);
  invCollectNum_ = inviteAPIManager_->collecNum();
  if (!records.is_array()) return;
  // A next page is added after the rows already shown, so ten rows plus a page of ten gives
  // twenty; any other answer replaces the list.
  if (inviteAPIManager_->isLoadNextPage()) {
    for (base::Value& record : records) invitationListArray_->push_back(std::move(record));
  } else {
    *invitationListArray_ = std::move(records);
  }
  invitationTable_->reloadData();
  // The tab shows the server's count, as "邀约(12)", not the number of rows loaded.
  invCollectionBtn_->setTitle(base::format("邀约(%ld)", invCollectNum_), ui::ControlStateNormal);
  if (inviteAPIManager_->noMoreData()) {
    if (auto footer = invitationTable_->footer()) footer->endRefreshingWithNoMoreData();
  }
  // An empty list after the answer shows the type-3 state view; a non-empty one removes it.
  showEmptyState(invitationTable_, *invitationListArray_, invitationState_);
  loadMore.resume();
}

void TVLMyCollectionVC::activityListAnswered() {
  // The activity answer replaces the whole list. It also keeps the inviteID the launch gate reads.
  hideAllChatHudInView(activityTable_);
  *playListArray_ = activityAPIManager_->playListArray();
  actCollectNum_ = activityAPIManager_->collectNum();
  inviteID_ = activityAPIManager_->inviteID();
  activityTable_->downRefresh();
  activityTable_->reloadData();
  actCollectionBtn_->setTitle(base::format("活动(%ld)", actCollectNum_), ui::ControlStateNormal);
  showEmptyState(activityTable_, *playListArray_, activityState_);
}

void TVLMyCollectionVC::managerCallAPIDidFailed(RTAPIBaseManager& manager) {
  TVLLog::info("失败：\n%@", manager.methodName());
  // Each list ends its own indicator (listFailed); the other may still be loading.
  if (&manager == inviteAPIManager_.get()) {
    // A failed refresh keeps any rows already shown; only an empty list gets the type-2 state
    // view.
    listFailed(invitationTable_, *invitationListArray_, invitationState_);
  } else if (&manager == activityAPIManager_.get()) {
    listFailed(activityTable_, *playListArray_, activityState_);
  } else if (&manager == delInvAPIManager_.get()) {
    // The row went before the request; the list as the server has it brings it back.
    inviteAPIManager()->refreshData();
  } else if (&manager == delActAPIManager_.get()) {
    // The activity row was already removed, so the list is asked for again, as with invitations.
    activityAPIManager()->refreshData();
  }
}

void TVLMyCollectionVC::listFailed(const std::shared_ptr<TVLRefreshTableView>& table,
                                   const base::Value& list,
                                   const std::shared_ptr<TVLExceptionView>& state) {
  hideAllChatHudInView(table);
  table->downRefresh();
  if (list.empty()) showState(table, state, 2);
}

// A non-empty list hides the state view and detaches it from the table.
void TVLMyCollectionVC::showEmptyState(const std::shared_ptr<TVLRefreshTableView>& table,
                                       const base::Value& list,
                                       const std::shared_ptr<TVLExceptionView>& state) {
  if (!list.empty()) {
    state->setHidden(true);
    state->removeFromSuperview();
    return;
  }
  showState(table, state, 3);
}

// The state view's button is hidden and its handler cleared, so it cannot retry. It covers the
// table at the screen's width and the table's height.
void TVLMyCollectionVC::showState(const std::shared_ptr<TVLRefreshTableView>& table,
                                  const std::shared_ptr<TVLExceptionView>& state,
                                  unsigned long type) {
  state->setExceptionViewType(type);
  state->handleBtn()->setHidden(true);
  state->setHandle(nullptr);
  state->setFrame(ui::Rect(0, 0, view()->bounds().width(), table->bounds().height()));
  state->setHidden(false);
  table->addSubview(state);
}

// --- Pages.

void TVLMyCollectionVC::invCollectionBtnClick() {
  // Asks again only when the list is empty, then switches page.
  if (invitationListArray_->empty()) reqInviteAPIData();
  showPage(true);
}

void TVLMyCollectionVC::actCollectionBtnClick() {
  if (playListArray_->empty()) reqActivityAPIData();
  showPage(false);
}

// The scroll and the slider move right away, but isInvitationTable_ and the title colours change
// only when the slide ends. A swipe during the slide still acts on the previous page. On a
// 375-point screen the invitations page is at offset 375 and the slider at x 187.5.
void TVLMyCollectionVC::showPage(bool invitations) {
  double width = view()->bounds().width();
  mainScrollView_->setContentOffset(ui::Point{invitations ? width : 0, 0}, true);
  std::weak_ptr<TVLMyCollectionVC> weak = selfAs<TVLMyCollectionVC>();
  ui::View::animateWithDuration(
      kSlideSeconds,
      [weak, invitations, width] {
        auto screen = weak.lock();
        if (!screen) return;
        ui::Rect frame = screen->sliderLine_->frame();
        screen->sliderLine_->setFrame(
            ui::Rect(invitations ? width / 2 : 0, frame.minY(), frame.width(), frame.height()));
      },
      [weak, invitations](bool) {
        auto screen = weak.lock();
        if (!screen) return;
        screen->isInvitationTable_ = invitations;
        screen->invCollectionBtn_->setTitleColor(invitations ? darkTitle() : greyTitle(),
                                                 ui::ControlStateNormal);
        screen->actCollectionBtn_->setTitleColor(invitations ? greyTitle() : darkTitle(),
                                                 ui::ControlStateNormal);
      });
}

// --- Rows.

void TVLMyCollectionVC::deleteItem(const std::shared_ptr<kits::SwipeTableCell>& cell) {
  // Activities are one per section, so the section is the index. A cell not in the table, or a
  // section past the list, does nothing. A non-string "activityID" is sent as "".
  if (!isInvitationTable_) {
    std::optional<ui::IndexPath> indexPath = activityTable_->indexPathForCell(cell);
    if (!indexPath || indexPath->section >= static_cast<long>(playListArray_->size())) return;
    base::Value activity = (*playListArray_)[indexPath->section];
    playListArray_->erase(playListArray_->begin() + indexPath->section);
    activityTable_->beginUpdates();
    activityTable_->deleteSections(ui::IndexSet{indexPath->section},
                                   ui::TableViewRowAnimation::Left);
    activityTable_->endUpdates();
    const base::Value& activityID = base::member(activity, "activityID");
    actCollectID_ = activityID.is_string() ? activityID.get<std::string>() : "";
    delActAPIManager()->loadData();
    return;
  }
  // When TVLTakeRecordAt gives no record, nothing is sent.
  std::optional<ui::IndexPath> indexPath = invitationTable_->indexPathForCell(cell);
  std::optional<base::Value> record =
      indexPath ? TVLTakeRecordAt(*invitationTable_, invitationListArray_.get(), *indexPath)
                : std::nullopt;
  if (!record) return;
  InvCollectID_ = TVLRecordInviteID(*record);
  delInvAPIManager()->loadData();
}

// The activity table has one section per activity with one row each; the invitation table has one
// section with a row per record.
std::optional<long> TVLMyCollectionVC::numberOfSectionsInTableView(
    const std::shared_ptr<ui::TableView>& tableView) {
  if (tableView == activityTable_) return static_cast<long>(playListArray_->size());
  return 1;
}

long TVLMyCollectionVC::numberOfRowsInSection(const std::shared_ptr<ui::TableView>& tableView,
                                              long) {
  if (tableView == activityTable_) return 1;
  return static_cast<long>(invitationListArray_->size());
}

std::shared_ptr<ui::TableViewCell> TVLMyCollectionVC::cellForRowAtIndexPath(
    const std::shared_ptr<ui::TableView>& tableView, const ui::IndexPath& indexPath) {
  // A row past the end of the list is built from this empty dictionary instead of reading outside
  // the list.
  static const base::Value kNoRecord = base::Value::object();
  if (tableView != activityTable_) {
    bool inside = indexPath.row < static_cast<long>(invitationListArray_->size());
    return TVLPersonalInvitationRow(*tableView, kInvitationCellReuseIdentifier,
                                    inside ? (*invitationListArray_)[indexPath.row] : kNoRecord,
                                    swipe_, selfAs<TVLMyCollectionVC>());
  }
  auto cell = std::dynamic_pointer_cast<TVLPlayListViewCell>(
      tableView->dequeueReusableCellWithIdentifier(kActivityCellReuseIdentifier));
  if (!cell) {
    cell = TVLPlayListViewCellFromNib();
    cell->setReuseIdentifier(kActivityCellReuseIdentifier);
  }
  bool inside = indexPath.section < static_cast<long>(playListArray_->size());
  base::Value activity = inside ? (*playListArray_)[indexPath.section] : kNoRecord;
  cell->setData(activity);
  cell->setDelegate(swipe_);
  cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
  std::weak_ptr<TVLLaunchGate> gate = launchGate_;
  // The button keeps its own activity and only a weak gate, so the tap does nothing once the gate
  // is gone.
  cell->setInvitBtnBlock([gate, activity] {
    if (auto launch = gate.lock()) launch->run(activity);
  });
  return cell;
}

std::optional<double> TVLMyCollectionVC::heightForRowAtIndexPath(
    const std::shared_ptr<ui::TableView>& tableView, const ui::IndexPath&) {
  return tableView == activityTable_ ? TVLPlayListViewCell::kRowHeight
                                     : TVLInvitationListCell::kRowHeight;
}

std::optional<double> TVLMyCollectionVC::heightForHeaderInSection(
    const std::shared_ptr<ui::TableView>&, long section) {
  // Only the first section gets a 15-point grey header, leaving a gap above the first row and
  // almost none between the activities.
  return section == 0 ? kFirstHeaderHeight : kNoHeight;
}

std::optional<double> TVLMyCollectionVC::heightForFooterInSection(
    const std::shared_ptr<ui::TableView>&, long) {
  return kNoHeight;
}

std::shared_ptr<ui::View> TVLMyCollectionVC::viewForHeaderInSection(
    const std::shared_ptr<ui::TableView>&, long section) {
  if (section != 0) return nullptr;
  auto header =
      std::make_shared<ui::View>(ui::Rect(0, 0, view()->bounds().width(), kFirstHeaderHeight));
  header->setBackgroundColor(pageGrey());
  return header;
}

void TVLMyCollectionVC::didSelectRowAtIndexPath(const std::shared_ptr<ui::TableView>& tableView,
                                                const ui::IndexPath& indexPath) {
  // A row past its list does nothing. A tapped invitation opens its detail; a tapped activity
  // opens the activity detail with its "activityID" and the list's isOnInvite.
  if (tableView != activityTable_) {
    if (indexPath.row >= static_cast<long>(invitationListArray_->size())) return;
    TVLPushInvitationDetail(*this, (*invitationListArray_)[indexPath.row], indexPath);
    return;
  }
  if (indexPath.section >= static_cast<long>(playListArray_->size())) return;
  auto navigation = navigationController();
  if (!navigation) return;
  auto detail = std::make_shared<TVLPlayDetailViewController>();
  detail->setActivityID(base::stringValue((*playListArray_)[indexPath.section], "activityID"));
  detail->setIsOnInvite(activityAPIManager()->isOnInvite());
  navigation->pushViewController(detail, true);
}

void TVLMyCollectionVC::lookPicture(const std::string& url,
                                    const std::shared_ptr<ui::Image>& thumbnail) {
  // The picture view goes on top of this screen's view.
  view()->addSubview(TVLLookBigPictureView::createWithImageUrl(url, thumbnail));
}
