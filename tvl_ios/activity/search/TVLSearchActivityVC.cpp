/*
 * Runs activity search. viewDidLoad builds the bar and the table, registers for the login and
 * invitation notifications, creates the launch gate and opens the keyboard. Ending the field's
 * editing starts a first-page request, paramsForApi supplies its query, and
 * managerCallAPIDidSuccess copies the manager's list into dataSource_, which the table reads as
 * one section per record. The like manager is started only by the launch gate's callback. On
 * success it marks the gate collected and repeats the search. The hot-word grid reads
 * hotWordArray_ once buildHotWords has made it.
 */
#include "tvl_ios/activity/search/TVLSearchActivityVC.h"

#include <nlohmann/json.hpp>

#include "platform/base/log_sink.h"
#include "platform/base/notification_center.h"
#include "platform/base/value_readers.h"
#include "platform/kits/keyboard/keyboard_manager.h"
#include "platform/ui/app/screen.h"
#include "platform/ui/controllers/navigation_controller.h"
#include "platform/ui/controls/image_view.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/drawing/image.h"
#include "platform/ui/lists/collection_view_flow_layout.h"
#include "platform/ui/text/font.h"
#include "tvl_ios/ToolModles/Error/log.log/TVLLog.h"
#include "tvl_ios/activity/detail/TVLPlayDetailViewController.h"
#include "tvl_ios/activity/search/TVLHotWordCollectionCell.h"
#include "tvl_ios/activity/shared/TVLPlayListViewCellNib.h"
#include "tvl_ios/activity/shared/TVLPlaylistRefresh.h"
#include "tvl_ios/session/TVLAppNotifications.h"
#include "tvl_ios/session/TVLUserPassport.h"
#include "tvl_ios/ui/pictures/TVLLookBigPictureView.h"
#include "tvl_ios/ui/views/RGBColor.h"
#include "tvl_ios/ui/views/TVLScreenSize.h"

namespace {}  // namespace

TVLSearchActivityVC::TVLSearchActivityVC()
    : dataSource_(std::make_unique<base::Value>(base::Value::array())) {}

TVLSearchActivityVC::~TVLSearchActivityVC() = default;

const std::shared_ptr<TVLActivityListAPIManager>& TVLSearchActivityVC::searManager() {
  // The interceptor is set only on the call that makes the manager, while searManager_ is still
  // null, so later calls do no extra work.
  if (!searManager_) screenManager(searManager_)->setInterceptor(selfAs<TVLSearchActivityVC>());
  return searManager_;
}

const std::shared_ptr<TVLCollectActivityAPIManager>& TVLSearchActivityVC::collectionAPIManager() {
  return screenManager(collectionAPIManager_);
}

// --- Life cycle.

void TVLSearchActivityVC::viewDidLoad() {
  TVLBaseViewController::viewDidLoad();
  hotWordArray_ = {"圣诞", "下午茶", "晚餐", "情侣", "活动", "读书", "brunch", "邀请"};
  view()->setBackgroundColor(ui::Color::whiteColor());
  *dataSource_ = base::Value::array();
  buildSearchBar();
  buildTable();

  // The gate's closures hold only a weak reference to the screen, so once it is gone they return
  // "" or do nothing, and the gate does not keep it alive.
  auto screen = selfAs<TVLSearchActivityVC>();
  std::weak_ptr<TVLSearchActivityVC> weak = screen;
  auto& center = base::NotificationCenter::defaultCenter();
  for (const char* name : {KTVLLoginStatusChangeNotification, KTVLCloseInvitationNotification}) {
    center.addObserver(screen, &TVLSearchActivityVC::searchAgain, name);
  }
  // The gate gets three closures: the open-invitation state from the search manager, the inviteID_
  // of the last answer, and a like request for an activity id. The third stores the id in
  // activityID_ so that paramsForApi can build TVLActivityLikeParams from it.
  launchGate_ =
      TVLLaunchGate::create(TVLLaunchGate::Site::kActivitySearch, weak,
                            {[weak] {
                               auto strong = weak.lock();
                               return strong ? strong->searManager()->isOnInvite() : std::string();
                             },
                             [weak] {
                               auto strong = weak.lock();
                               return strong ? strong->inviteID_ : std::string();
                             },
                             [weak](const std::string& activityID) {
                               auto strong = weak.lock();
                               if (!strong) return;
                               strong->activityID_ = activityID;
                               strong->collectionAPIManager()->loadData();
                             }});
  // Opens the keyboard as soon as the screen loads, so typing can start at once.
  searchTextField_->becomeFirstResponder();
}

void TVLSearchActivityVC::viewWillAppear(bool animated) {
  TVLBaseViewController::viewWillAppear(animated);
  // The screen keeps its field in its own bar; the keyboard manager would move it.
  kits::KeyboardManager::sharedManager().setEnable(false);
  kits::KeyboardManager::sharedManager().setEnableAutoToolbar(false);
}

void TVLSearchActivityVC::buildSearchBar() {
  // Cancel takes the right 60 points and the field spans from 15 to width - 60, so the two meet.
  // For example, on a 375-wide screen the field covers 15 to 315 and the button 315 to 375.
  double width = TVLScreenSize().width;
  auto bar = std::make_shared<ui::View>(ui::Rect(0, 0, width, kTVLNavBarHeight));
  bar->setBackgroundColor(rgbColor(40, 40, 40));

  cancelButton_ = ui::Button::buttonWithType(ui::ButtonType::Custom);
  cancelButton_->setFrame(ui::Rect(width - 60, 27, 60, 30));
  cancelButton_->setTitle("取消", ui::ControlStateNormal);
  cancelButton_->setTitleColor(ui::Color::whiteColor(), ui::ControlStateNormal);
  cancelButton_->titleLabel()->setFont(ui::Font::systemFontOfSize(15));
  cancelButton_->addTarget(selfAs<TVLSearchActivityVC>(), &TVLSearchActivityVC::cancelAction,
                           ui::ControlEventTouchUpInside);
  bar->addSubview(cancelButton_);

  searchTextField_ = std::make_shared<ui::TextField>(ui::Rect(15, 27, width - 75, 30));
  searchTextField_->setBackgroundColor(ui::Color::whiteColor());
  searchTextField_->setReturnKeyType(ui::ReturnKeyType::Search);
  searchTextField_->setPlaceholder("请输入名称");
  searchTextField_->setClearButtonMode(ui::TextFieldViewMode::WhileEditing);
  auto icon = std::make_shared<ui::ImageView>(ui::Rect(0, 0, 30, 30));
  icon->setImage(ui::Image::imageNamed("seachActivityIcon.png"));
  icon->setContentMode(ui::ContentMode::Center);
  searchTextField_->setLeftView(icon);
  searchTextField_->setLeftViewMode(ui::TextFieldViewMode::Always);
  // A radius of 15 is half the field's height of 30, which gives rounded ends. clipsToBounds makes
  // the white background follow the corners.
  searchTextField_->layer().setCornerRadius(15);
  searchTextField_->setClipsToBounds(true);
  searchTextField_->setFont(ui::Font::systemFontOfSize(13));
  searchTextField_->setDelegate(selfAs<TVLSearchActivityVC>());
  bar->addSubview(searchTextField_);
  view()->addSubview(bar);
}

void TVLSearchActivityVC::buildTable() {
  ui::Size size = TVLScreenSize();
  auto screen = selfAs<TVLSearchActivityVC>();
  std::weak_ptr<TVLSearchActivityVC> weak = screen;
  // The table sits below the bar and fills the rest of the screen's height.
  myTableView_ = std::make_shared<TVLRefreshTableView>(
      ui::Rect(0, kTVLNavBarHeight, size.width, size.height - kTVLNavBarHeight),
      ui::TableViewStyle::Grouped);
  myTableView_->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
  myTableView_->setDataSource(screen);
  myTableView_->setDelegate(screen);
  // The first closure asks for the first page again, the second for the next page. Each one only
  // acts while the screen is still alive.
  myTableView_->setHeadRefresh(
      [weak] {
        if (auto strong = weak.lock()) strong->searManager()->refreshData();
      },
      [weak] {
        if (auto strong = weak.lock()) strong->searManager()->loadNextPage();
      });
  view()->addSubview(myTableView_);

  // Starts hidden. Only an empty field at the end of editing, or an empty answer, shows it.
  searchNullView_ = std::make_shared<TVLNullView>(
      ui::Rect(0, kTVLNavBarHeight, size.width, view()->bounds().size.height - kTVLNavBarHeight),
      "noLoggingTip", "抱歉，没有搜索到相关活动~", "");
  searchNullView_->setIsShowBtn(false);
  searchNullView_->setHidden(true);
  view()->addSubview(searchNullView_);
}

void TVLSearchActivityVC::buildHotWords() {
  ui::Size size = TVLScreenSize();
  auto title = std::make_shared<ui::Label>(ui::Rect(10, 69, 100, 30));
  title->setText("热门搜索");
  title->setTextColor(rgbColor(102, 102, 102));
  title->setFont(ui::Font::systemFontOfSize(13));
  view()->addSubview(title);

  auto layout = std::make_shared<ui::CollectionViewFlowLayout>();
  layout->setMinimumInteritemSpacing(10);
  layout->setMinimumLineSpacing(10);
  // There are four columns. 50 is the 20 of side insets (the grid is width - 20 wide) plus three
  // gaps of 10. For example, a width of 375 gives (375 - 50) / 4 = 81.25 per item, and 4 × 81.25 +
  // 30 = 355 = 375 - 20.
  layout->setItemSize(ui::Size{(size.width - 50) / 4, 35});
  hotWordCollection_ = std::make_shared<ui::CollectionView>(
      ui::Rect(10, 104, size.width - 20, size.height - 104), layout);
  hotWordCollection_->setBackgroundColor(ui::Color::clearColor());
  hotWordCollection_->registerClass<TVLHotWordCollectionCell>(kHotWordCollectionCellReuseIdentifer);
  auto screen = selfAs<TVLSearchActivityVC>();
  hotWordCollection_->setDataSource(screen);
  hotWordCollection_->setDelegate(screen);
  view()->addSubview(hotWordCollection_);
}

void TVLSearchActivityVC::cancelAction() {
  base::logLine(base::LogLevel::kInfo, "取消");
  view()->endEditing(true);
  backAction();
}

void TVLSearchActivityVC::searchAgain(const base::Notification&) {
  // Does nothing before the first search has made the manager. Otherwise a first page is asked
  // again, with the field's current text as the query.
  if (searManager_) searManager_->refreshData();
}

// --- The field.

std::optional<bool> TVLSearchActivityVC::textFieldShouldReturn(
    const std::shared_ptr<ui::TextField>& textField) {
  // Return only ends editing. The search itself starts in textFieldDidEndEditing, which the
  // resignation triggers.
  textField->resignFirstResponder();
  return true;
}

void TVLSearchActivityVC::textFieldDidEndEditing(const std::shared_ptr<ui::TextField>& textField) {
  // An empty field sends no request. The rows are cleared and the nothing-found view appears at
  // once.
  if (textField->text().empty()) {
    *dataSource_ = base::Value::array();
    myTableView_->reloadData();
    searchNullView_->setHidden(false);
    return;
  }
  searManager()->refreshData();
}

// --- Requests.

base::Value TVLSearchActivityVC::paramsForApi(RTAPIBaseManager& manager) {
  std::string userID = TVLUserPassport::getUserID();
  // The like manager is told apart by its address. It gets only the user and the stored
  // activityID_, not the search parameters.
  if (&manager == collectionAPIManager_.get()) return TVLActivityLikeParams(activityID_);
  // A further page belongs to the rows shown, whatever the field holds by now.
  std::string query = searManager_->isLoadNextPage() ? shownQuery_ : searchTextField_->text();
  // Only a first page records its query. shownQuery_ takes it over on success, so further pages
  // follow the rows on screen. For example, if "晚餐" is shown and the field now says "读书",
  // scrolling still asks for "晚餐".
  if (!searManager_->isLoadNextPage()) askedQuery_ = query;
  return {{"userID", userID},
          {"cityID", base::stringValue(TVLUserPassport::getCurrentCity(), "cityID")},
          {"activityName", query},
          {"pn", 1},
          {"ps", RTAPIPagedManager::kDefaultPageSize}};
}

void TVLSearchActivityVC::managerCallAPIDidSuccess(RTAPIBaseManager& manager) {
  TVLLog::info("成功：\n%@", manager.methodName());
  // Both success and failure end the table's refresh and hide the hud, so neither stays on screen
  // after an answer.
  myTableView_->downRefresh();
  hideChatHud();
  if (&manager == searManager_.get()) {
    // A next page keeps shownQuery_. A first page makes the query just answered the shown one.
    if (!searManager_->isLoadNextPage()) shownQuery_ = askedQuery_;
    *dataSource_ = searManager_->activityListArray();
    inviteID_ = searManager_->inviteID();
    TVLPostPlaylistRefresh(searManager_->isOnInvite());
    // The nothing-found view follows whether the new list is empty.
    searchNullView_->setHidden(!dataSource_->empty());
    if (searManager_->noMoreData()) {
      if (auto footer = myTableView_->footer()) footer->endRefreshingWithNoMoreData();
    }
  } else if (&manager == collectionAPIManager_.get()) {
    // A successful like marks the gate collected and repeats the search, so the rows show the new
    // state.
    launchGate_->setIsCollected(true);
    searManager()->refreshData();
  }
  // Reloaded for either manager, after dataSource_ and the views are up to date.
  myTableView_->reloadData();
}

void TVLSearchActivityVC::managerCallAPIDidFailed(RTAPIBaseManager& manager) {
  TVLLog::info("失败：\n%@", manager.methodName());
  myTableView_->downRefresh();
  hideChatHud();
}

// --- The rows.

void TVLSearchActivityVC::lookPicture(const std::string& url,
                                      const std::shared_ptr<ui::Image>& thumbnail) {
  // The picture view is laid over this screen's view and is made from the tapped URL and its
  // thumbnail.
  view()->addSubview(TVLLookBigPictureView::createWithImageUrl(url, thumbnail));
}

std::optional<long> TVLSearchActivityVC::numberOfSectionsInTableView(
    const std::shared_ptr<ui::TableView>&) {
  // Each record is its own section with exactly one row, which gives the grouped table a gap
  // between records.
  return static_cast<long>(dataSource_->size());
}

long TVLSearchActivityVC::numberOfRowsInSection(const std::shared_ptr<ui::TableView>&, long) {
  return 1;
}

std::shared_ptr<ui::TableViewCell> TVLSearchActivityVC::cellForRowAtIndexPath(
    const std::shared_ptr<ui::TableView>& tableView, const ui::IndexPath& indexPath) {
  // A cell comes from the reuse queue when there is one. Otherwise a new one is made from the nib
  // and given the identifier, so it can be reused later.
  auto cell = std::dynamic_pointer_cast<TVLPlayListViewCell>(
      tableView->dequeueReusableCellWithIdentifier(kSearchListTableViewCellReuseIdentifier));
  if (!cell) {
    cell = TVLPlayListViewCellFromNib();
    cell->setReuseIdentifier(kSearchListTableViewCellReuseIdentifier);
  }
  // The record is copied out of dataSource_. The launch closure therefore keeps the record as it
  // was when the cell was filled, even if the rows are replaced later.
  base::Value record = (*dataSource_)[indexPath.section];
  cell->setData(record);
  cell->setDelegate(selfAs<TVLSearchActivityVC>());
  cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
  std::weak_ptr<TVLLaunchGate> gate = launchGate_;
  // The gate is captured weakly, so a tap after the screen is gone does nothing.
  cell->setInvitBtnBlock([gate, record] {
    if (auto strong = gate.lock()) strong->run(record);
  });
  return cell;
}

std::optional<double> TVLSearchActivityVC::heightForRowAtIndexPath(
    const std::shared_ptr<ui::TableView>&, const ui::IndexPath&) {
  return TVLPlayListViewCell::kRowHeight;
}

std::optional<double> TVLSearchActivityVC::heightForHeaderInSection(
    const std::shared_ptr<ui::TableView>&, long) {
  return 0.01;
}

std::optional<double> TVLSearchActivityVC::heightForFooterInSection(
    const std::shared_ptr<ui::TableView>&, long) {
  return 0.01;
}

void TVLSearchActivityVC::didSelectRowAtIndexPath(const std::shared_ptr<ui::TableView>&,
                                                  const ui::IndexPath& indexPath) {
  view()->endEditing(true);
  // Guards a tap on a section that no longer exists, for example after an empty field has cleared
  // the rows.
  if (indexPath.section >= static_cast<long>(dataSource_->size())) return;
  auto detail = std::make_shared<TVLPlayDetailViewController>();
  detail->setActivityID(base::stringValue((*dataSource_)[indexPath.section], "activityID"));
  // The detail screen receives the same open-invitation state as the list.
  detail->setIsOnInvite(searManager()->isOnInvite());
  if (auto navigation = navigationController()) navigation->pushViewController(detail, true);
}

// --- The hot words.

long TVLSearchActivityVC::numberOfItemsInSection(const std::shared_ptr<ui::CollectionView>&, long) {
  // One item per hot word, which gives eight items after viewDidLoad.
  return static_cast<long>(hotWordArray_.size());
}

std::shared_ptr<ui::CollectionViewCell> TVLSearchActivityVC::cellForItemAtIndexPath(
    const std::shared_ptr<ui::CollectionView>& collectionView, const ui::IndexPath& indexPath) {
  auto cell = std::dynamic_pointer_cast<TVLHotWordCollectionCell>(
      collectionView->dequeueReusableCellWithReuseIdentifier(kHotWordCollectionCellReuseIdentifer,
                                                             indexPath));
  if (!cell) return std::make_shared<TVLHotWordCollectionCell>();
  cell->hotWordBtn()->setTitle(hotWordArray_[indexPath.item()], ui::ControlStateNormal);
  return cell;
}

void TVLSearchActivityVC::didSelectItemAtIndexPath(const std::shared_ptr<ui::CollectionView>&,
                                                   const ui::IndexPath& indexPath) {
  // A hot-word tap only logs the word. It neither fills the field nor starts a search.
  base::logLine(base::LogLevel::kInfo, hotWordArray_[indexPath.item()]);
}
