/*
 * Loads one activity's detail through the detail manager and, on success, copies the answer into
 * dataSource_ and the two list arrays, which then drive the header, the empty-state view, the
 * bottom like button and a table of one or two sections. viewDidLoad must run first: it builds the
 * table, bottom bar, empty view and input bar, then calls requestData, and it subscribes to
 * notifications that either reload the detail or replace isOnInvite_. Every request manager
 * reports to the same paramsForApi and success and failure callbacks, which tell managers apart by
 * comparing addresses with the stored members. Row taps, the header block and the map button open
 * other screens through pushScreen.
 */
#include "tvl_ios/activity/detail/TVLPlayDetailViewController.h"

#include <nlohmann/json.hpp>

#include "platform/base/format.h"
#include "platform/base/notification_center.h"
#include "platform/base/user_defaults.h"
#include "platform/base/value_readers.h"
#include "platform/kits/keyboard/keyboard_manager.h"
#include "platform/kits/statistics/usage_statistics.h"
#include "platform/ui/app/application.h"
#include "platform/ui/app/screen.h"
#include "platform/ui/app/window.h"
#include "platform/ui/controllers/navigation_controller.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/drawing/image.h"
#include "platform/ui/gestures/tap_gesture_recognizer.h"
#include "platform/ui/text/font.h"
#include "tvl_ios/ToolModles/Error/log.log/TVLLog.h"
#include "tvl_ios/activity/detail/TVLPlayDetailInterestCellNib.h"
#include "tvl_ios/activity/detail/TVLPlayDetailViewCellNib.h"
#include "tvl_ios/activity/places/TVLMapViewController.h"
#include "tvl_ios/activity/shared/TVLDetailRowParts.h"
#include "tvl_ios/activity/shared/TVLPlaylistRefresh.h"
#include "tvl_ios/invitation/detail/TVLInvitationDetailVC.h"
#include "tvl_ios/people/other_personal/TVLOtherPersonalViewController.h"
#include "tvl_ios/session/TVLAppNotifications.h"
#include "tvl_ios/session/TVLUserPassport.h"
#include "tvl_ios/shell/TVLBaseWebViewController.h"
#include "tvl_ios/ui/pictures/TVLLookBigPictureView.h"
#include "tvl_ios/ui/views/RGBColor.h"
#include "tvl_ios/ui/views/TVLScreenSize.h"

namespace {

// Used both as the table header height and as the empty view's top offset below the navigation
// bar, so the empty-state text starts just under the header.
constexpr double kHeaderHeight = 145;
// The same name is passed to beginPage and endPage, so the two calls pair up.
constexpr const char* kStatisticsPage = "PlayDetailPage";

ui::Color lineColour() {
  return rgbColor(225, 225, 225);
}

// A separator strip filled with lineColour, used in the bottom bar, the empty view and each
// section header.
std::shared_ptr<ui::View> line(const ui::Rect& frame) {
  auto view = std::make_shared<ui::View>(frame);
  view->setBackgroundColor(lineColour());
  return view;
}

// "launchList" or "collectList" of the record: an array, or an empty one.
base::Value listOf(const base::Value& record, const char* key) {
  // Anything that is not an array becomes an empty array, so the table code can always call size()
  // and index the result.
  const base::Value& list = base::member(record, key);
  return list.is_array() ? list : base::Value::array();
}

// Unset: missing, "" or null.
bool isUnset(const char* key) {
  // Any other value, such as a number or a non-empty string, counts as set; the "isFirst" string
  // stored by showFirstVisitOverlay is what marks the overlay as seen.
  base::Value value = base::UserDefaults::standard().objectForKey(key);
  return value.is_null() || (value.is_string() && value.get<std::string>().empty());
}

}  // namespace

// The three values start as an empty object and two empty arrays, so dataSource() and the row
// counts are valid before the first answer; applyDetailAnswer overwrites them in place.
TVLPlayDetailViewController::TVLPlayDetailViewController()
    : dataSource_(std::make_unique<base::Value>(base::Value::object())),
      launchListArray_(std::make_unique<base::Value>(base::Value::array())),
      collectListArray_(std::make_unique<base::Value>(base::Value::array())) {
  setHidesBottomBarWhenPushed(true);
}

TVLPlayDetailViewController::~TVLPlayDetailViewController() = default;

// All four accessors return the members that paramsForApi and the callbacks compare by address, so
// a request must be made through these accessors to be recognised.
const std::shared_ptr<TVLActivityDetailAPIManager>& TVLPlayDetailViewController::apiManager() {
  return screenManager(apiManager_);
}
const std::shared_ptr<TVLCollectActivityAPIManager>&
TVLPlayDetailViewController::collectionAPIManager() {
  return screenManager(collectionAPIManager_);
}
const std::shared_ptr<TVLUpdateContentManager>&
TVLPlayDetailViewController::updataContentManager() {
  return screenManager(updataContentManager_);
}
const std::shared_ptr<TVLDelCollectActivityAPIManager>&
TVLPlayDetailViewController::delCollectActivityAPIManager() {
  return screenManager(delCollectActivityAPIManager_);
}

// --- Life cycle.

void TVLPlayDetailViewController::viewDidLoad() {
  TVLBaseViewController::viewDidLoad();
  auto screen = selfAs<TVLPlayDetailViewController>();
  auto& center = base::NotificationCenter::defaultCenter();
  // These three notifications all reload the whole detail; the playlist refresh below only
  // replaces isOnInvite_ and does not reload.
  for (const char* name :
       {KTVLComfirmApplicationNotification, KTVLLaunchInvitationSuccessNotification,
        KTVLCloseInvitationNotification}) {
    center.addObserver(screen, &TVLPlayDetailViewController::reloadOnNotification, name);
  }
  center.addObserver(screen, &TVLPlayDetailViewController::refreshInviteStatus,
                     KTVLPlaylistRefreshNotification);

  // The right bar button calls shareAction; the left one goes back.
  createNavBarViewTitle("活动邀约", "", "", &TVLBaseViewController::backAction,
                        &TVLPlayDetailViewController::shareAction);
  setNavBarViewLeftBtnImageName("", "rightShare.png");
  const auto& share = superNavBarView()->rightButton();
  share->setAccessibilityLabel("分享");
  mapBtn_ = ui::Button::buttonWithType(ui::ButtonType::Custom);
  // The frame is derived from the share button, so this must follow createNavBarViewTitle; the map
  // button sits 44 points left of share and is 44 by 44 at y 20.
  mapBtn_->setFrame(ui::Rect(share->frame().origin.x - 44, 20, 44, 44));
  auto mapIcon = ui::Image::imageNamed("actMapIcon.png");
  mapBtn_->setImage(mapIcon, ui::ControlStateNormal);
  mapBtn_->setImage(mapIcon, ui::ControlStateHighlighted);
  mapBtn_->setAccessibilityLabel("地图");
  mapBtn_->addTarget(screen, &TVLPlayDetailViewController::mapAction,
                     ui::ControlEventTouchUpInside);
  superNavBarView()->addSubview(mapBtn_);

  // Later subviews lie above earlier ones: table, then bottom bar, empty view and input bar on
  // top; requestData comes last because its answer touches all of these views.
  buildTable();
  buildBottomBar();
  buildNullView();
  view()->addSubview(inputToolbarView());
  requestData();
}

void TVLPlayDetailViewController::viewWillAppear(bool animated) {
  TVLBaseViewController::viewWillAppear(animated);
  // The input bar follows the keyboard itself.
  kits::KeyboardManager::sharedManager().setEnable(false);
  // Turned off on every appearance and not turned back on in viewWillDisappear.
  kits::KeyboardManager::sharedManager().setEnableAutoToolbar(false);
  kits::UsageStatistics::shared().beginPage(kStatisticsPage);
}

void TVLPlayDetailViewController::viewWillDisappear(bool animated) {
  TVLBaseViewController::viewWillDisappear(animated);
  kits::UsageStatistics::shared().endPage(kStatisticsPage);
  // The overlay lies on the window; it must not stay over the screen shown next.
  if (indicatorView_) {
    indicatorView_->removeFromSuperview();
    // Clearing the member here means a later tap on a removed overlay finds a different pointer
    // and leaves indicatorView_ alone.
    indicatorView_.reset();
  }
}

void TVLPlayDetailViewController::touchesBegan(const ui::TouchSet&, const ui::Event*) {
  view()->endEditing(true);
}

// --- Views.

void TVLPlayDetailViewController::buildTable() {
  double width = TVLScreenSize().width;
  auto screen = selfAs<TVLPlayDetailViewController>();
  // The table starts below the navigation bar but takes the full view height; the bottom content
  // inset of 114 points lets the last rows scroll clear of the bottom bar.
  myTableView_ = std::make_shared<ui::TableView>(
      ui::Rect(0, kTVLNavBarHeight, width, view()->bounds().size.height),
      ui::TableViewStyle::Grouped);
  myTableView_->setBackgroundColor(ui::Color::whiteColor());
  myTableView_->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
  myTableView_->setSeparatorInset(ui::EdgeInsets{});
  myTableView_->setContentInset(ui::EdgeInsets{0, 0, 114, 0});
  myTableView_->setDataSource(screen);
  myTableView_->setDelegate(screen);
  // These identifiers must match the ones dequeued in cellForRowAtIndexPath, one per section kind.
  myTableView_->registerNib([] { return TVLPlayDetailViewCellFromNib(); },
                            kTVLLaunchListCellReuseIdentifier);
  myTableView_->registerNib([] { return TVLPlayDetailInterestCellFromNib(); },
                            kTVLPlayDetailInterestCellIdentifier);
  // Stays hidden until applyDetailAnswer shows it, so an empty table never flashes before the
  // first answer.
  myTableView_->setHidden(true);

  tableHeaderView_ = TVLDetailHeaderView::create(ui::Rect(0, 0, width, kHeaderHeight));
  tableHeaderView_->setDelegate(screen);
  std::weak_ptr<TVLPlayDetailViewController> weak = screen;
  // Captures the screen weakly so the header does not keep it alive; tapping the header opens the
  // activity's web page.
  tableHeaderView_->setHeaderViewBlock([weak] {
    if (auto strong = weak.lock()) strong->openWebPage();
  });
  myTableView_->setTableHeaderView(tableHeaderView_);
  view()->addSubview(myTableView_);
}

void TVLPlayDetailViewController::buildBottomBar() {
  double width = TVLScreenSize().width;
  auto screen = selfAs<TVLPlayDetailViewController>();
  auto bar = std::make_shared<ui::View>(
      ui::Rect(0, view()->bounds().size.height - kBottomBarHeight, width, kBottomBarHeight));
  bar->setBackgroundColor(ui::Color::whiteColor());
  bar->setAutoresizingMask(ui::ViewAutoresizingFlexibleTopMargin);
  bar->addSubview(line(ui::Rect(0, 0, width, 1)));

  collectionBtn_ = ui::Button::buttonWithType(ui::ButtonType::Custom);
  // The like button takes the left half and the launch button the right half; the icon sits at
  // width / 4 - 25 and is centred vertically, e.g. width 375 gives x 68.75 and y (50 - 14.5) / 2 =
  // 17.75, while the title inset shifts the text right of it.
  collectionBtn_->setFrame(ui::Rect(0, 0, width / 2, kBottomBarHeight));
  collectionBtn_->setTitle("喜欢", ui::ControlStateNormal);
  collectionBtn_->titleLabel()->setFont(ui::Font::systemFontOfSize(16));
  collectionBtn_->setTitleEdgeInsets(ui::EdgeInsets{0, 0, 0, -25});
  collectionBtn_->addTarget(screen, &TVLPlayDetailViewController::collectInvite,
                            ui::ControlEventTouchUpInside);
  collectionIcon_ = std::make_shared<ui::ImageView>(
      ui::Rect(width / 4 - 25, (kBottomBarHeight - 14.5) / 2, 16, 14.5));
  collectionBtn_->addSubview(collectionIcon_);
  bar->addSubview(collectionBtn_);

  launchBtn_ = ui::Button::buttonWithType(ui::ButtonType::Custom);
  launchBtn_->setFrame(ui::Rect(width / 2, 0, width / 2, kBottomBarHeight));
  launchBtn_->setBackgroundColor(rgbColor(251, 94, 94));
  launchBtn_->setTitle("发起邀约", ui::ControlStateNormal);
  launchBtn_->setTitleColor(ui::Color::whiteColor(), ui::ControlStateNormal);
  launchBtn_->titleLabel()->setFont(ui::Font::systemFontOfSize(16));
  launchBtn_->addTarget(screen, &TVLPlayDetailViewController::launchInvitation,
                        ui::ControlEventTouchUpInside);
  bar->addSubview(launchBtn_);
  // Needs collectionBtn_ and collectionIcon_ to exist; the button shows as not liked until an
  // answer says otherwise.
  setCollectLook(false);
  view()->addSubview(bar);
}

void TVLPlayDetailViewController::buildNullView() {
  ui::Size size = TVLScreenSize();
  nullView_ = std::make_shared<ui::View>(
      ui::Rect(0, kTVLNavBarHeight + kHeaderHeight, size.width, size.height - 259));
  nullView_->setBackgroundColor(ui::Color::whiteColor());
  nullView_->setHidden(true);
  nullView_->addSubview(line(ui::Rect(0, 0, size.width, 0.5)));
  auto text = std::make_shared<ui::Label>(
      ui::Rect((size.width - 250) / 2, size.width * 150 / 375, 250, 60));
  text->setText("快发起DAVORI找人同去吧\n也可以点击喜欢一起相遇哦");
  text->setNumberOfLines(0);
  text->setTextAlignment(ui::TextAlignment::Center);
  text->setFont(ui::Font::systemFontOfSize(15));
  text->setTextColor(rgbColor(174, 174, 174));
  nullView_->addSubview(text);
  view()->addSubview(nullView_);
}

const std::shared_ptr<BHInputToolbarView>& TVLPlayDetailViewController::inputToolbarView() {
  // Made once and then reused; viewDidLoad adds this same instance to the view, and later calls
  // return it without rebuilding.
  if (!inputToolbarView_) {
    ui::Size size = TVLScreenSize();
    inputToolbarView_ = BHInputToolbarView::createWithSuperViewFrame(
        ui::Rect(0, 0, size.width, size.height), kMaxLikeMessage, 0, "发送");
    inputToolbarView_->setInputDelegate(selfAs<TVLPlayDetailViewController>());
    inputToolbarView_->textView()->setPlaceholder("添加喜欢感言");
    inputToolbarView_->setDefaultShowToolBar(false);
  }
  return inputToolbarView_;
}

void TVLPlayDetailViewController::setCollectLook(bool liked) {
  // Liked draws the title red with the filled icon; not liked uses the dark title and the outline
  // icon.
  collectionBtn_->setTitleColor(liked ? rgbColor(251, 94, 94) : rgbColor(43, 43, 54),
                                ui::ControlStateNormal);
  collectionIcon_->setImage(
      ui::Image::imageNamed(liked ? "actCollection.png" : "actUncollection.png"));
}

// --- Loading.

void TVLPlayDetailViewController::requestData() {
  // The result comes back through managerCallAPIDidSuccess or managerCallAPIDidFailed.
  apiManager()->loadData();
}

void TVLPlayDetailViewController::reloadOnNotification(const base::Notification&) {
  requestData();
}

void TVLPlayDetailViewController::refreshInviteStatus(const base::Notification& notification) {
  // Only replaces the stored state; the table and bottom bar are not redrawn here.
  isOnInvite_ = TVLPlaylistRefreshState(notification);
}

base::Value TVLPlayDetailViewController::paramsForApi(RTAPIBaseManager& manager) {
  std::string userID = TVLUserPassport::getUserID();
  // The like-message request reads eventRID_ and sentMessage_ as they stand when the request is
  // made, so both must be set before it is sent.
  if (&manager == updataContentManager_.get()) {
    return {{"userID", userID}, {"eventRID", eventRID_}, {"content", sentMessage_}};
  }
  if (&manager == apiManager_.get()) return TVLActivityDetailParams(activityID_);
  // Every other manager, including the like and the like-removal managers, gets the activity's
  // like parameters.
  return TVLActivityLikeParams(activityID_);
}

// A manager matching none of the four members is ignored.
void TVLPlayDetailViewController::managerCallAPIDidSuccess(RTAPIBaseManager& manager) {
  RTAPIBaseManager* m = &manager;
  if (m == apiManager_.get()) {
    TVLLog::info("成功：\n%@", manager.methodName());
    applyDetailAnswer();
  } else if (m == collectionAPIManager_.get()) {
    // The first argument tells which request answered (like or removal), the second whether it
    // succeeded.
    onCollectAnswered(true, true);
  } else if (m == delCollectActivityAPIManager_.get()) {
    onCollectAnswered(false, true);
  } else if (m == updataContentManager_.get()) {
    TVLLog::info("发表 成功");
    onLikeMessageSent();
  }
}

void TVLPlayDetailViewController::managerCallAPIDidFailed(RTAPIBaseManager& manager) {
  RTAPIBaseManager* m = &manager;
  if (m == apiManager_.get()) {
    TVLLog::info("失败：\n%@", manager.methodName());
    std::weak_ptr<TVLPlayDetailViewController> weak = selfAs<TVLPlayDetailViewController>();
    // Shows failure page type 2 with a retry that reloads the detail, holding the screen weakly so
    // the page does not keep it alive.
    showExceptionViewType(2, view(), [weak] {
      if (auto strong = weak.lock()) strong->requestData();
    });
    // The failure page stops above the bottom bar, which stays usable.
    exceptionView()->setFrame(
        ui::Rect(0, kTVLNavBarHeight, view()->bounds().size.width, TVLScreenSize().height - 114));
    // Keeps the input bar above the failure page.
    view()->bringSubviewToFront(inputToolbarView());
  } else if (m == collectionAPIManager_.get()) {
    onCollectAnswered(true, false);
  } else if (m == delCollectActivityAPIManager_.get()) {
    onCollectAnswered(false, false);
  } else if (m == updataContentManager_.get()) {
    TVLLog::info("失败：\n%@", manager.methodName());
    hideChatHud();
    // The bar emptied itself when the message was taken; give it back so nothing is lost.
    inputToolbarView()->textView()->setText(sentMessage_);
  }
}

void TVLPlayDetailViewController::applyDetailAnswer() {
  // The table is shown and any failure page hidden before the data goes in, so a successful retry
  // clears the earlier failure.
  myTableView_->setHidden(false);
  hiddenExceptionView();
  *dataSource_ = apiManager()->dataSource();
  tableHeaderView_->setData(*dataSource_);
  *launchListArray_ = listOf(*dataSource_, "launchList");
  *collectListArray_ = listOf(*dataSource_, "collectList");
  // These two flags decide the section layout everywhere else; with both false the empty view
  // shows and scrolling is turned off, while the table keeps one empty likes section.
  hasLaunchList_ = !launchListArray_->empty();
  hasCollectList_ = !collectListArray_->empty();
  bool empty = !hasLaunchList_ && !hasCollectList_;
  nullView_->setHidden(!empty);
  myTableView_->setScrollEnabled(!empty);
  const base::Value& ifCollect = base::member(*dataSource_, "ifCollect");
  // Only the string "2" counts as liked; a number 2, another string or a missing key all leave the
  // button unliked.
  isCollect_ = ifCollect.is_string() && ifCollect.get_ref<const std::string&>() == "2";
  setCollectLook(isCollect_);
  myTableView_->reloadData();
  // Runs after every successful answer, but does anything only while the first-visit key is unset.
  showFirstVisitOverlay();
}

void TVLPlayDetailViewController::showFirstVisitOverlay() {
  if (!isUnset(kTVLisFirstIntoPlayDetail)) return;
  auto window = ui::Application::sharedApplication().keyWindow();
  // Without a key window the flag is not stored, so the next successful answer tries again.
  if (!window) return;
  // The flag is stored before the overlay is built, so the overlay shows at most once even if the
  // screen loads again.
  base::UserDefaults::standard().setString("isFirst", kTVLisFirstIntoPlayDetail);
  ui::Size size = TVLScreenSize();
  // The picture scales with the screen and is bottom-aligned: height 667 gives 175.5 points tall,
  // and width 375 gives x 66 and width 236.5.
  double height = 175.5 * size.height / 667;
  auto overlay = std::make_shared<ui::View>(ui::Rect(0, 0, size.width, size.height));
  overlay->setBackgroundColor(ui::Color::blackColor().colorWithAlphaComponent(0.5));
  auto image = std::make_shared<ui::ImageView>(
      ui::Rect(size.width * 66 / 375, size.height - height, size.width * 236.5 / 375, height));
  image->setImage(ui::Image::imageNamed("indicator_playDetail"));
  overlay->addSubview(image);
  std::weak_ptr<TVLPlayDetailViewController> weak = selfAs<TVLPlayDetailViewController>();
  std::weak_ptr<ui::View> weakOverlay = overlay;
  auto tap = std::make_shared<ui::TapGestureRecognizer>();
  // Both pointers are weak, so the recognizer held by the overlay neither keeps the overlay nor
  // the screen alive; the member is cleared only if it still holds this overlay.
  tap->addAction([weak, weakOverlay](const std::shared_ptr<ui::GestureRecognizer>&) {
    auto shown = weakOverlay.lock();
    if (!shown) return;
    shown->removeFromSuperview();
    if (auto strong = weak.lock(); strong && strong->indicatorView_ == shown) {
      strong->indicatorView_.reset();
    }
  });
  overlay->addGestureRecognizer(tap);
  window->addSubview(overlay);
  // Kept so viewWillDisappear can take the overlay off the window.
  indicatorView_ = overlay;
}

// --- The table.

bool TVLPlayDetailViewController::isLaunchSection(long section) const {
  // Section 0 shows launches only when there are launches; otherwise every section shows likes,
  // e.g. no launches and three likes gives one section of three like rows.
  return hasLaunchList_ && section == 0;
}

std::optional<long> TVLPlayDetailViewController::numberOfSectionsInTableView(
    const std::shared_ptr<ui::TableView>&) {
  // Two sections only when both lists have rows; otherwise one, which has zero rows when both are
  // empty.
  return hasLaunchList_ && hasCollectList_ ? 2 : 1;
}

long TVLPlayDetailViewController::numberOfRowsInSection(const std::shared_ptr<ui::TableView>&,
                                                        long section) {
  return static_cast<long>(isLaunchSection(section) ? launchListArray_->size()
                                                    : collectListArray_->size());
}

std::shared_ptr<ui::TableViewCell> TVLPlayDetailViewController::cellForRowAtIndexPath(
    const std::shared_ptr<ui::TableView>& tableView, const ui::IndexPath& indexPath) {
  std::weak_ptr<TVLPlayDetailViewController> weak = selfAs<TVLPlayDetailViewController>();
  if (isLaunchSection(indexPath.section)) {
    auto cell = std::dynamic_pointer_cast<TVLPlayDetailViewCell>(
        tableView->dequeueReusableCellWithIdentifier(kTVLLaunchListCellReuseIdentifier));
    // Falls back to a fresh nib cell when dequeueing returns nothing or a cell of another type.
    if (!cell) cell = TVLPlayDetailViewCellFromNib();
    // The row is copied so the block below keeps its own value even after applyDetailAnswer
    // replaces the array.
    base::Value entry = (*launchListArray_)[indexPath.row];
    cell->setData(entry);
    // The last launch row hides its bottom line.
    bool last = indexPath.row + 1 == static_cast<long>(launchListArray_->size());
    if (auto bottomLine = cell->lineLabel.lock()) bottomLine->setHidden(last);
    cell->setShowPersonalVCBlock([weak, entry] {
      if (auto strong = weak.lock()) strong->pushPerson(entry);
    });
    return cell;
  }
  auto cell = std::dynamic_pointer_cast<TVLPlayDetailInterestCell>(
      tableView->dequeueReusableCellWithIdentifier(kTVLPlayDetailInterestCellIdentifier));
  if (!cell) cell = TVLPlayDetailInterestCellFromNib();
  base::Value entry = (*collectListArray_)[indexPath.row];
  cell->setData(entry);
  cell->setShowPersonalVCBlock([weak, entry] {
    if (auto strong = weak.lock()) strong->pushPerson(entry);
  });
  // The index path is captured when the cell is configured and passed on to editLikeMessage.
  cell->setEditBlock([weak, entry, indexPath] {
    if (auto strong = weak.lock()) strong->editLikeMessage(entry, indexPath);
  });
  return cell;
}

std::optional<double> TVLPlayDetailViewController::heightForRowAtIndexPath(
    const std::shared_ptr<ui::TableView>&, const ui::IndexPath& indexPath) {
  if (isLaunchSection(indexPath.section)) {
    // Row height comes from the row's "content" text, measured by the matching cell class.
    return TVLPlayDetailViewCell::heightForRowWithContent(
        TVLDetailText((*launchListArray_)[indexPath.row], "content"));
  }
  return TVLPlayDetailInterestCell::heightForRowWithContent(
      TVLDetailText((*collectListArray_)[indexPath.row], "content"));
}

std::optional<double> TVLPlayDetailViewController::heightForHeaderInSection(
    const std::shared_ptr<ui::TableView>&, long) {
  return kSectionHeaderHeight;
}

std::optional<double> TVLPlayDetailViewController::heightForFooterInSection(
    const std::shared_ptr<ui::TableView>&, long) {
  // A near-zero height all but removes the grouped table's footer gap.
  return 0.01;
}

std::shared_ptr<ui::View> TVLPlayDetailViewController::viewForHeaderInSection(
    const std::shared_ptr<ui::TableView>&, long section) {
  double width = TVLScreenSize().width;
  bool launches = isLaunchSection(section);
  auto header = std::make_shared<ui::View>(ui::Rect(0, 0, width, kSectionHeaderHeight));
  header->setBackgroundColor(ui::Color::whiteColor());
  header->addSubview(line(ui::Rect(0, 0, width, 0.5)));
  // Hairlines at the top and at 49.5, the bottom edge of the 50-point header.
  header->addSubview(line(ui::Rect(0, 49.5, width, 0.5)));
  auto icon = std::make_shared<ui::ImageView>(launches ? ui::Rect(10, 17.5, 15, 15)
                                                       : ui::Rect(10, 18, 15, 13.5));
  icon->setImage(ui::Image::imageNamed(launches ? "gerenbianji.png" : "playDetail_headerLike"));
  header->addSubview(icon);
  auto label = std::make_shared<ui::Label>(
      ui::Rect(icon->frame().origin.x + icon->frame().size.width + 5, 15, width - 30, 20));
  label->setFont(ui::Font::systemFontOfSize(13));
  label->setTextColor(rgbColor(102, 102, 102));
  label->setText(launches
                     ? base::format("%@人发起DAVORI", base::member(*dataSource_, "launchNum"))
                     : base::format("%@人喜欢这个活动", base::member(*dataSource_, "collectNum")));
  header->addSubview(label);
  return header;
}

void TVLPlayDetailViewController::didSelectRowAtIndexPath(const std::shared_ptr<ui::TableView>&,
                                                          const ui::IndexPath& indexPath) {
  // A like row opens that person's page; a launch row opens the invitation detail for its
  // "inviteID", given this row's index path.
  if (!isLaunchSection(indexPath.section)) {
    pushPerson((*collectListArray_)[indexPath.row]);
    return;
  }
  const base::Value& entry = (*launchListArray_)[indexPath.row];
  pushScreen(std::make_shared<TVLInvitationDetailVC>(TVLDetailText(entry, "inviteID"), indexPath));
}

// --- Screens opened.

void TVLPlayDetailViewController::pushScreen(const std::shared_ptr<ui::ViewController>& screen) {
  // Without a navigation controller the screen is dropped and nothing opens.
  if (auto navigation = navigationController()) navigation->pushViewController(screen, true);
}

void TVLPlayDetailViewController::pushPerson(const base::Value& entry) {
  auto person = std::make_shared<TVLOtherPersonalViewController>();
  person->setUserID(TVLDetailText(entry, "userID"));
  pushScreen(person);
}

void TVLPlayDetailViewController::mapAction() {
  // The map screen gets the whole detail answer.
  pushScreen(std::make_shared<TVLMapViewController>(*dataSource_));
}

void TVLPlayDetailViewController::openWebPage() {
  auto page = std::make_shared<TVLBaseWebViewController>();
  page->setTitleString(kTVLActivityDetailTitle);
  page->setDataSource(*dataSource_);
  // The page loads the answer's "activityLink", with the whole detail passed along.
  page->setLoadUrlString(TVLDetailText(*dataSource_, "activityLink"));
  pushScreen(page);
}

void TVLPlayDetailViewController::lookPicture(const std::string& url,
                                              const std::shared_ptr<ui::Image>& thumbnail) {
  // The large picture view is laid over this screen's own view, above the table and bars.
  view()->addSubview(TVLLookBigPictureView::createWithImageUrl(url, thumbnail));
}
