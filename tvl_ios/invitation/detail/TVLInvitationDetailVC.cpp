/*
 * Drives the invitation detail screen. It loads one invitation record through the detail request
 * and keeps the reformed record as the table source: section 0 holds the header row and section 1
 * the comments. The header row is turned into flags that set the bottom tool bar's state word, the
 * heart image and the first-visit coach marks. Every request manager reports back through
 * paramsForApi, managerCallAPIDidSuccess and managerCallAPIDidFailed, which tell managers apart by
 * comparing the caller's address with each stored manager. Views are built lazily by their
 * accessors, and closures kept by views hold the screen weakly, so they do nothing once it is
 * gone.
 */
#include "tvl_ios/invitation/detail/TVLInvitationDetailVC.h"

#include <nlohmann/json.hpp>

#include "platform/base/notification_center.h"
#include "platform/base/user_defaults.h"
#include "platform/base/value_readers.h"
#include "platform/kits/hud/toast_view.h"
#include "platform/kits/keyboard/keyboard_manager.h"
#include "platform/kits/statistics/usage_statistics.h"
#include "platform/ui/app/screen.h"
#include "platform/ui/controllers/navigation_controller.h"
#include "platform/ui/controls/image_view.h"
#include "platform/ui/drawing/image.h"
#include "platform/ui/gestures/tap_gesture_recognizer.h"
#include "tvl_ios/ToolModles/Error/log.log/TVLLog.h"
#include "tvl_ios/account/activation/TVLRegisterActiveViewController.h"
#include "tvl_ios/account/register/TVLRegisterStepOneVC.h"
#include "tvl_ios/invitation/detail/TVLInvitationDetailState.h"
#include "tvl_ios/invitation/shared/TVLInvitationDetailNib.h"
#include "tvl_ios/people/other_personal/TVLOtherPersonalViewController.h"
#include "tvl_ios/screen/TVLBaseNavigationController.h"
#include "tvl_ios/session/TVLAppNotifications.h"
#include "tvl_ios/session/TVLUserPassport.h"
#include "tvl_ios/shell/TVLBaseWebViewController.h"
#include "tvl_ios/ui/views/RGBColor.h"
#include "tvl_ios/ui/views/TVLScreenSize.h"

namespace {

// The same page name is passed to beginPage and endPage, so the two calls pair up in the usage
// statistics.
constexpr const char* kStatisticsPage = "InvitationDetailPage";

// One device pixel in points, 1 divided by the screen scale; with scale 2 it is 0.5, with scale 3
// about 0.333. It is used for section headers and for every footer but section 0's.
double pixel() {
  return 1 / ui::Screen::mainScreen().scale();
}

// Unset: missing, "" or null.
bool isUnset(const char* key) {
  base::Value value = base::UserDefaults::standard().objectForKey(key);
  // Any other stored value, such as a number or the "isFirst" string written by showCoachMarks,
  // counts as set, so that coach mark is not shown again.
  return value.is_null() || (value.is_string() && value.get<std::string>().empty());
}

}  // namespace

// The four Values start as an empty array, an empty object and two nulls, so table callbacks,
// infoText and paramsForApi can read them before any record arrives.
TVLInvitationDetailVC::TVLInvitationDetailVC(std::string inviteID,
                                             std::optional<ui::IndexPath> indexPath)
    : invitationID_(std::move(inviteID)),
      indexPath_(std::move(indexPath)),
      datasource_(std::make_unique<base::Value>(base::Value::array())),
      infoDict_(std::make_unique<base::Value>(base::Value::object())),
      replyUserInfo_(std::make_unique<base::Value>()),
      commentBeTreatedData_(std::make_unique<base::Value>()) {
  setHidesBottomBarWhenPushed(true);
}

TVLInvitationDetailVC::~TVLInvitationDetailVC() = default;

const std::shared_ptr<TVLInvitationDetailAPIManager>&
TVLInvitationDetailVC::invitationDetailAPIManager() {
  // Each accessor passes its own member slot, and the callbacks compare against that member, so a
  // manager can only be matched there after its accessor has run once; before that the member is
  // null and never equals a real caller.
  return screenManager(invitationDetailAPIManager_);
}
const std::shared_ptr<TVLJoinInviteAPIManager>& TVLInvitationDetailVC::joinInviteAPIManager() {
  return screenManager(joinInviteAPIManager_);
}
const std::shared_ptr<TVLCancelInviteAPIManager>& TVLInvitationDetailVC::cancelInviteAPIManager() {
  return screenManager(cancelInviteAPIManager_);
}
const std::shared_ptr<TVLCloseInviteAPIManager>& TVLInvitationDetailVC::closeInviteAPIManager() {
  return screenManager(closeInviteAPIManager_);
}
const std::shared_ptr<TVLAddLinkmanAPIManager>& TVLInvitationDetailVC::addContactAPIManager() {
  return screenManager(addContactAPIManager_);
}
const std::shared_ptr<TVLChatDeductionAPIManager>&
TVLInvitationDetailVC::chatDeductionAPIManager() {
  return screenManager(chatDeductionAPIManager_);
}
const std::shared_ptr<TVLReleaseCommentAPIManager>&
TVLInvitationDetailVC::releaseCommentAPIManager() {
  return screenManager(releaseCommentAPIManager_);
}
const std::shared_ptr<TVLDeleteCommentAPIManager>&
TVLInvitationDetailVC::deleteCommentAPIManager() {
  return screenManager(deleteCommentAPIManager_);
}
const std::shared_ptr<TVLCollectInviteAPIManager>& TVLInvitationDetailVC::collectionAPIManager() {
  return screenManager(collectionAPIManager_);
}
const std::shared_ptr<TVLDelCollectInviteAPIManager>&
TVLInvitationDetailVC::delCollectInviteAPIManager() {
  return screenManager(delCollectInviteAPIManager_);
}

// --- Views.

const std::shared_ptr<TVLRefreshTableView>& TVLInvitationDetailVC::invitationDetailTableV() {
  if (!invitationDetailTableV_) {
    // The table spans the screen width and the height between the nav bar and the bottom tool bar,
    // so view() needs its final bounds when this first runs.
    double width = ui::Screen::mainScreen().bounds().size.width;
    double height =
        view()->bounds().size.height - kTVLNavBarHeight - TVLInvitationDetailBottomToolBar::kHeight;
    invitationDetailTableV_ = std::make_shared<TVLRefreshTableView>(
        ui::Rect(0, kTVLNavBarHeight, width, height), ui::TableViewStyle::Grouped);
    invitationDetailTableV_->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
    auto screen = selfAs<TVLInvitationDetailVC>();
    invitationDetailTableV_->setDelegate(screen);
    invitationDetailTableV_->setDataSource(screen);
    // The refresh handler holds the screen weakly, so the table, which the screen owns, does not
    // keep the screen alive through its own closure.
    std::weak_ptr<TVLInvitationDetailVC> weak = screen;
    invitationDetailTableV_->setHeadRefresh([weak] {
      if (auto strong = weak.lock()) strong->invitationDetailAPIManager()->refreshData();
    });
  }
  return invitationDetailTableV_;
}

const std::shared_ptr<TVLInvitationDetailBottomToolBar>& TVLInvitationDetailVC::bottomToolBar() {
  if (!bottomToolBar_) {
    bottomToolBar_ = TVLInvitationDetailBottomToolBarFromNib();
    double width = ui::Screen::mainScreen().bounds().size.width;
    double height = view()->bounds().size.height;
    // The bar sits flush with the bottom of the view at its fixed height, across the full screen
    // width.
    bottomToolBar_->setFrame(ui::Rect(0, height - TVLInvitationDetailBottomToolBar::kHeight, width,
                                      TVLInvitationDetailBottomToolBar::kHeight));
    bottomToolBar_->setInvitationDetailState(0);
    bottomToolBar_->setDelegate(selfAs<TVLInvitationDetailVC>());
  }
  return bottomToolBar_;
}

const std::shared_ptr<ui::Button>& TVLInvitationDetailVC::collectBtn() {
  if (!collectBtn_) {
    // When the nav bar or its right button is not there yet, the share button is assumed to start
    // 44 points from the right; the heart sits just left of it, 44 by 44 at y 20. Example: width
    // 375 and no right button gives a heart at x 287.
    double shareLeft = ui::Screen::mainScreen().bounds().size.width - 44;
    if (superNavBarView() && superNavBarView()->rightButton()) {
      shareLeft = superNavBarView()->rightButton()->frame().origin.x;
    }
    collectBtn_ = ui::Button::buttonWithType(ui::ButtonType::Custom);
    collectBtn_->setFrame(ui::Rect(shareLeft - 44, 20, 44, 44));
    collectBtn_->setAccessibilityLabel("喜欢");
    // Starts with the unliked image; applyDetailAnswer sets it from the record's collect flag.
    setCollectImage(false);
    collectBtn_->addTarget(selfAs<TVLInvitationDetailVC>(), &TVLInvitationDetailVC::collectInvite,
                           ui::ControlEventTouchUpInside);
  }
  return collectBtn_;
}

void TVLInvitationDetailVC::setCollectImage(bool liked) {
  // The same image is set for the normal and highlighted states, so pressing the heart does not
  // switch to a different picture.
  auto image = ui::Image::imageNamed(liked ? "inv_like" : "inv_unlike");
  collectBtn()->setImage(image, ui::ControlStateNormal);
  collectBtn()->setImage(image, ui::ControlStateHighlighted);
}

// --- Life cycle.

void TVLInvitationDetailVC::viewDidLoad() {
  TVLBaseViewController::viewDidLoad();
  auto screen = selfAs<TVLInvitationDetailVC>();
  auto& center = base::NotificationCenter::defaultCenter();
  // Any of these three notifications leads to a full reload with the HUD through
  // reloadOnNotification.
  for (const char* name : {KTVLLoginStatusChangeNotification, KTVLComfirmApplicationNotification,
                           KTVLGuaranteeSignupNotification}) {
    center.addObserver(screen, &TVLInvitationDetailVC::reloadOnNotification, name);
  }
  // Adding both here also creates them, since their accessors build on first use; the tool bar is
  // added after the table and so lies above it.
  view()->addSubview(invitationDetailTableV());
  view()->addSubview(bottomToolBar());
  reqInvitationDetailAPI();
  createNavBarViewTitle("邀约详情", "", "", &TVLBaseViewController::backAction,
                        &TVLInvitationDetailVC::rightBtnEvent);
  setNavBarViewLeftBtnImageName("", "rightShare");
  superNavBarView()->rightButton()->setAccessibilityLabel("分享");
  // Share stays disabled until applyDetailAnswer accepts a record array.
  superNavBarView()->rightButton()->setEnabled(false);
  // The heart is placed against the right button created just above, unless a record applied
  // earlier had already built it with the fallback position.
  superNavBarView()->addSubview(collectBtn());
}

void TVLInvitationDetailVC::viewWillAppear(bool animated) {
  TVLBaseViewController::viewWillAppear(animated);
  kits::KeyboardManager::sharedManager().setEnable(false);
  kits::KeyboardManager::sharedManager().setEnableAutoToolbar(false);
  kits::UsageStatistics::shared().beginPage(kStatisticsPage);
  // A new input bar is made on each appearance because viewWillDisappear drops it; it spans the
  // full screen, starts hidden and sends its events to this screen.
  if (!inputToolbarView_) {
    ui::Size screen = ui::Screen::mainScreen().bounds().size;
    inputToolbarView_ = BHInputToolbarView::createWithSuperViewFrame(
        ui::Rect(0, 0, screen.width, screen.height), 255, 0, "发送");
    inputToolbarView_->setInputDelegate(selfAs<TVLInvitationDetailVC>());
    inputToolbarView_->setDefaultShowToolBar(false);
  }
  // Added on every appearance; viewWillDisappear removes and releases it, so one bar is never
  // added twice.
  view()->addSubview(inputToolbarView_);
}

void TVLInvitationDetailVC::viewWillDisappear(bool animated) {
  TVLBaseViewController::viewWillDisappear(animated);
  kits::UsageStatistics::shared().endPage(kStatisticsPage);
  if (inputToolbarView_) {
    // Notifications are unregistered before removal; while the screen is hidden inputToolbarView()
    // is null, and a comment request would then send empty text.
    inputToolbarView_->registNotification(false);
    inputToolbarView_->removeFromSuperview();
    inputToolbarView_.reset();
  }
}

// --- Loading.

void TVLInvitationDetailVC::reqInvitationDetailAPI() {
  chatShowHudInView(view(), "加载中...");
  // The answer comes back through managerCallAPIDidSuccess or managerCallAPIDidFailed, and each of
  // them hides the HUD first.
  invitationDetailAPIManager()->loadData();
}

// The notification's content is ignored; every observed name leads to the same reload.
void TVLInvitationDetailVC::reloadOnNotification(const base::Notification&) {
  reqInvitationDetailAPI();
}

base::Value TVLInvitationDetailVC::paramsForApi(RTAPIBaseManager& manager) {
  std::string userID = TVLUserPassport::getUserID();
  RTAPIBaseManager* m = &manager;
  // Cancel, add contact, chat deduction, release comment and delete comment each get their own
  // body. Every other manager, including detail, join, close and both collect managers, falls
  // through to userID plus inviteID.
  if (m == cancelInviteAPIManager_.get()) {
    // applyID and contactID are read from the header row kept in infoDict_, so these requests
    // follow the last applied record.
    return {{"userID", userID},
            {"applyID", base::member(*infoDict_, TVLInvitationDetailReformerKeyApplyID)}};
  }
  if (m == addContactAPIManager_.get()) {
    return {{"userID", userID},
            {"contactID", base::member(*infoDict_, TVLInvitationDetailReformerKeyUserID)}};
  }
  if (m == chatDeductionAPIManager_.get()) return {{"userID", userID}, {"type", 1}};
  if (m == releaseCommentAPIManager_.get()) {
    // The text view is read only when the input bar exists; with no bar both strings are empty.
    const auto& textView = inputToolbarView_ ? inputToolbarView_->textView() : nullptr;
    std::string placeholder = textView ? textView->placeholder() : "";
    std::string text = textView ? textView->text() : "";
    // content is the placeholder followed by the typed text, so placeholder "P" and text "hi" give
    // "Phi".
    base::Value params = {
        {"userID", userID}, {"inviteID", invitationID_}, {"content", placeholder + text}};
    // For a reply, toUserID is the comment author's ID held in replyUserInfo_, or an empty string
    // when that value is not a string, such as the initial null.
    if (isReply_) {
      const base::Value& to =
          base::member(*replyUserInfo_, TVLInvitationDetailReformerKeyCommentUserID);
      params["toUserID"] = to.is_string() ? to.get<std::string>() : "";
    }
    return params;
  }
  if (m == deleteCommentAPIManager_.get()) {
    // commentID comes from the row stored in commentBeTreatedData_, not from the table, so it must
    // be set before this request starts.
    return {{"userID", userID},
            {"commentID",
             base::member(*commentBeTreatedData_, TVLInvitationDetailReformerKeyCommentID)}};
  }
  return {{"userID", userID}, {"inviteID", invitationID_}};
}

void TVLInvitationDetailVC::managerCallAPIDidSuccess(RTAPIBaseManager& manager) {
  // The HUD is hidden for every answer, whichever manager it came from.
  hideAllChatHudInView(view());
  RTAPIBaseManager* m = &manager;
  if (m == invitationDetailAPIManager_.get()) {
    applyDetailAnswer();
  } else if (m == joinInviteAPIManager_.get()) {
    onSignUpSucceeded();
  } else if (m == cancelInviteAPIManager_.get()) {
    TVLLog::info("退出报名 成功");
    kits::ToastView::makeToast(view(), "已成功退出邀约");
    // Quitting reloads with the HUD, so the tool bar state is recomputed from the fresh record.
    reqInvitationDetailAPI();
  } else if (m == closeInviteAPIManager_.get()) {
    onCloseSucceeded();
  } else if (m == addContactAPIManager_.get()) {
    TVLLog::info("添加联系人 成功");
    base::NotificationCenter::defaultCenter().postNotificationName(
        KTVLAddContactsSuccessNotification);
  } else if (m == chatDeductionAPIManager_.get()) {
    TVLLog::debug("扣取信用金聊天 成功");
    // The conversation opens only after the deduction succeeds; on failure a toast asks the user
    // to retry.
    openConversation();
  } else if (m == releaseCommentAPIManager_.get()) {
    onCommentSent();
  } else if (m == deleteCommentAPIManager_.get()) {
    // The toast wording follows isReply_, the flag left by the last comment or reply input.
    kits::ToastView::makeToast(view(), isReply_ ? "删除回复成功" : "删除评论成功");
  } else if (m == collectionAPIManager_.get()) {
    // Both collect answers go to onCollectAnswered with the direction of the action and whether it
    // succeeded.
    onCollectAnswered(true, true);
  } else if (m == delCollectInviteAPIManager_.get()) {
    onCollectAnswered(false, true);
  }
}

void TVLInvitationDetailVC::managerCallAPIDidFailed(RTAPIBaseManager& manager) {
  hideAllChatHudInView(view());
  RTAPIBaseManager* m = &manager;
  if (m == invitationDetailAPIManager_.get()) {
    // The pull-down spinner is stopped on failure too.
    invitationDetailTableV()->downRefresh();
    // When rows are already shown, the error view is hidden and the old record stays. Only an
    // empty source shows the exception view, whose retry reloads with the HUD.
    if (!datasource_->empty()) {
      hiddenExceptionView();
    } else {
      std::weak_ptr<TVLInvitationDetailVC> weak = selfAs<TVLInvitationDetailVC>();
      showExceptionViewType(2, [weak] {
        if (auto strong = weak.lock()) strong->reqInvitationDetailAPI();
      });
    }
  } else if (m == joinInviteAPIManager_.get()) {
    TVLLog::info("报名 失败");
  } else if (m == cancelInviteAPIManager_.get()) {
    TVLLog::info("退出报名 失败");
  } else if (m == closeInviteAPIManager_.get()) {
    TVLLog::info("关闭邀约 失败");
  } else if (m == addContactAPIManager_.get()) {
    TVLLog::info("添加联系人 失败");
  } else if (m == chatDeductionAPIManager_.get()) {
    kits::ToastView::makeToast(view(), "扣取Tamblet失败,请重试");
  } else if (m == releaseCommentAPIManager_.get()) {
    TVLLog::info("评论 失败");
  } else if (m == deleteCommentAPIManager_.get()) {
    TVLLog::info("删除评论 失败");
    // The row left the screen when the delete was asked; the record brings it back.
    invitationDetailAPIManager()->refreshData();
  } else if (m == collectionAPIManager_.get()) {
    onCollectAnswered(true, false);
  } else if (m == delCollectInviteAPIManager_.get()) {
    onCollectAnswered(false, false);
  }
}

void TVLInvitationDetailVC::applyDetailAnswer() {
  // The spinner stops and the bar is shown before the answer is checked, so a non-array answer
  // still leaves the bar visible.
  invitationDetailTableV()->downRefresh();
  bottomToolBar()->setHidden(false);
  // The reformer is made once and reused for every answer.
  if (!invitationDetailReformer_)
    invitationDetailReformer_ = std::make_shared<TVLInvitationDetailReformer>();
  base::Value record =
      invitationDetailAPIManager()->fetchDataWithReformer(invitationDetailReformer_.get());
  // A non-array answer is dropped, and the old source, flags and table stay as they were.
  if (!record.is_array()) return;
  *datasource_ = std::move(record);
  invitationDetailTableV()->reloadData();
  superNavBarView()->rightButton()->setEnabled(true);
  // Reset to 0 before the header is read, so a record with an empty header section leaves the bar
  // in state 0.
  bottomToolBar()->setInvitationDetailState(0);
  const base::Value& section0 = base::element(*datasource_, 0);
  // A first section that is not an array hides the bar and shows the exception view, whose retry
  // reloads with the HUD.
  if (!section0.is_array()) {
    bottomToolBar()->setHidden(true);
    std::weak_ptr<TVLInvitationDetailVC> weak = selfAs<TVLInvitationDetailVC>();
    showExceptionViewType(3, [weak] {
      if (auto strong = weak.lock()) strong->reqInvitationDetailAPI();
    });
    return;
  }
  // An empty header section skips every flag update, so the flags and hasRecord_ keep whatever an
  // earlier record set.
  if (!section0.empty()) {
    *infoDict_ = section0.at(0);
    hasRecord_ = true;
    isEditOff_ = infoText(TVLInvitationDetailReformerKeyEditOff);
    // The invitation counts as ended unless the edit-off text is exactly "0" or "9"; "2" and the
    // empty string both give true.
    isInvitationEnd_ = !(isEditOff_ == "0" || isEditOff_ == "9");
    setCredit_ = infoText(TVLInvitationDetailReformerKeySetCredit);
    invitationState_ = infoText(TVLInvitationDetailReformerKeyState);
    const base::Value& launcher = base::member(*infoDict_, TVLInvitationDetailReformerKeyUserID);
    // The user is the launcher when the header's user ID string equals the signed-in ID; a
    // non-string ID is compared as the empty string.
    isCreater_ =
        (launcher.is_string() ? launcher.get<std::string>() : "") == TVLUserPassport::getUserID();
    // Liked only when the collect text is exactly "2".
    isCollect_ = infoText(TVLInvitationDetailReformerKeyCollect) == "2";
    // Coach marks run after isCreater_ and isEditOff_ are set, because the second mark depends on
    // both.
    showCoachMarks();
    bottomToolBar()->setInvitationDetailState(
        TVLInvitationDetailStateWord(isCreater_, isEditOff_, invitationState_, setCredit_));
  }
  // The heart and the error view are updated even when the header section was empty.
  setCollectImage(isCollect_);
  hiddenExceptionView();
}

std::string TVLInvitationDetailVC::infoText(const char* key) const {
  return base::stringValue(*infoDict_, key);
}

base::Value* TVLInvitationDetailVC::commentRows() {
  // Returns null unless the source has at least two sections and the second one is an array.
  if (datasource_->size() < 2 || !(*datasource_)[1].is_array()) return nullptr;
  return &(*datasource_)[1];
}

// --- Coach marks.

void TVLInvitationDetailVC::showCoachMarks() {
  ui::Size screen = ui::Screen::mainScreen().bounds().size;
  // The mark height scales with the screen height: 204.5 on a screen 667 tall and 409 on one 1334
  // tall.
  double height = 204.5 * screen.height / 667;
  // Shown at most once per key: the key is written before the image shows. This mark also requires
  // setIsUser(true).
  if (isUnset(kTVLisFirstIntoInvDetailClose) && isUser_) {
    base::UserDefaults::standard().setString("isFirst", kTVLisFirstIntoInvDetailClose);
    // The width scales from 198.5 at a screen width of 375 and is centred; on 375 by 667 the image
    // spans x 88.25 to 286.75 in the bottom 204.5 points.
    double width = screen.width * 198.5 / 375;
    showIndicator("indicator_actOver",
                  ui::Rect((screen.width - width) / 2, screen.height - height, width, height));
  }
  // Only for the launcher, and only when the edit-off text reads as the integer 2. On a 375-wide
  // screen the image starts at x 196 and is 165 wide.
  if (isUnset(kTVLisFirstIntoInvDetailAppraise) && base::intValue(isEditOff_) == 2 && isCreater_) {
    base::UserDefaults::standard().setString("isFirst", kTVLisFirstIntoInvDetailAppraise);
    showIndicator("indicator_eval", ui::Rect(screen.width * 196 / 375, screen.height - height,
                                             screen.width * 165 / 375, height));
  }
}

void TVLInvitationDetailVC::showIndicator(const std::string& imageName,
                                          const ui::Rect& imageFrame) {
  auto overlay = std::make_shared<ui::View>(ui::Screen::mainScreen().bounds());
  // The overlay covers the whole screen in half-transparent black; a tap anywhere on it removes
  // it.
  overlay->setBackgroundColor(ui::Color::blackColor().colorWithAlphaComponent(0.5));
  auto image = std::make_shared<ui::ImageView>(imageFrame);
  image->setImage(ui::Image::imageNamed(imageName));
  overlay->addSubview(image);
  std::weak_ptr<TVLInvitationDetailVC> weak = selfAs<TVLInvitationDetailVC>();
  std::weak_ptr<ui::View> weakOverlay = overlay;
  auto tap = std::make_shared<ui::TapGestureRecognizer>();
  // The tap holds both the screen and the overlay weakly, so the recognizer does not keep its own
  // overlay alive in a cycle.
  tap->addAction([weak, weakOverlay](const std::shared_ptr<ui::GestureRecognizer>&) {
    auto shown = weakOverlay.lock();
    if (!shown) return;
    shown->removeFromSuperview();
    // indicatorView_ is cleared only if it still points at this overlay. When both marks show, the
    // second replaces the first there, so tapping the first leaves the second recorded.
    if (auto strong = weak.lock(); strong && strong->indicatorView_ == shown)
      strong->indicatorView_.reset();
  });
  overlay->addGestureRecognizer(tap);
  view()->addSubview(overlay);
  // Only the latest overlay is kept; each overlay stays on screen until it is tapped.
  indicatorView_ = overlay;
}

// --- The table.

std::optional<long> TVLInvitationDetailVC::numberOfSectionsInTableView(
    const std::shared_ptr<ui::TableView>&) {
  // One section per element of the record array, so there are none before a record is applied.
  return static_cast<long>(datasource_->size());
}

long TVLInvitationDetailVC::numberOfRowsInSection(const std::shared_ptr<ui::TableView>&,
                                                  long section) {
  const base::Value& rows = base::element(*datasource_, static_cast<std::size_t>(section));
  // A section that is not an array shows no rows.
  return rows.is_array() ? static_cast<long>(rows.size()) : 0;
}

std::shared_ptr<ui::TableViewCell> TVLInvitationDetailVC::cellForRowAtIndexPath(
    const std::shared_ptr<ui::TableView>& tableView, const ui::IndexPath& indexPath) {
  const base::Value& row =
      base::element(base::element(*datasource_, static_cast<std::size_t>(indexPath.section)),
                    static_cast<std::size_t>(indexPath.row));
  std::weak_ptr<TVLInvitationDetailVC> weak = selfAs<TVLInvitationDetailVC>();
  // Section 0 uses the info cell; every other section uses the comment cell.
  if (indexPath.section == 0) {
    auto cell = std::dynamic_pointer_cast<TVLInvitationDetailInfoCell>(
        tableView->dequeueReusableCellWithIdentifier(kTVLInvitationDetailCellReuseIdentifier));
    // If no cell is dequeued, or the dequeued cell has another type, a new cell is made from the
    // nib.
    if (!cell) cell = TVLInvitationDetailInfoCellFromNib();
    std::string userID = base::stringValue(row, TVLInvitationDetailReformerKeyUserID);
    // The block copies the row's user ID at configure time, so a reused cell opens the profile of
    // its current row.
    cell->setShowPersonalVCBlock([weak, userID] {
      if (auto strong = weak.lock()) strong->pushPerson(userID);
    });
    cell->setIsEvaluteSource(false);
    cell->configWithData(row);
    // Touch-up targets are removed before the action is added, so a reused cell does not pile up
    // one action per configuration.
    cell->activityDetailImgV->removeTarget(nullptr, ui::ControlEventTouchUpInside);
    cell->activityDetailImgV->addAction(
        [weak](const std::shared_ptr<ui::Control>&) {
          if (auto strong = weak.lock()) strong->openActivityPage();
        },
        ui::ControlEventTouchUpInside);
    return cell;
  }
  auto cell = std::dynamic_pointer_cast<TVLInvitationDetailCommentCell>(
      tableView->dequeueReusableCellWithIdentifier(kTVLInvitationDetailCommentCellReuseIdentifier));
  if (!cell) cell = TVLInvitationDetailCommentCellFromNib();
  // The screen becomes the cell's delegate, so the cell's swipe callbacks reach canSwipe and
  // swipeButtonsForDirection here.
  cell->setDelegate(selfAs<TVLInvitationDetailVC>());
  cell->configWithData(row);
  std::string userID = base::stringValue(row, TVLInvitationDetailReformerKeyCommentUserID);
  cell->setShowPersonalVCBlock([weak, userID] {
    if (auto strong = weak.lock()) strong->pushPerson(userID);
  });
  return cell;
}

std::optional<double> TVLInvitationDetailVC::heightForRowAtIndexPath(
    const std::shared_ptr<ui::TableView>&, const ui::IndexPath& indexPath) {
  const base::Value& rows =
      base::element(*datasource_, static_cast<std::size_t>(indexPath.section));
  // An index path outside the source gets height 0 instead of reading past the array.
  if (!rows.is_array() || static_cast<std::size_t>(indexPath.row) >= rows.size()) return 0.0;
  const base::Value& row = rows.at(static_cast<std::size_t>(indexPath.row));
  if (indexPath.section == 0) {
    // Row height depends only on the content value: the header row's content in section 0, and the
    // comment content elsewhere.
    return TVLInvitationDetailInfoCell::cellHeightForContent(
        base::member(row, TVLInvitationDetailReformerKeyContent), false);
  }
  return TVLInvitationDetailCommentCell::cellHeightForContent(
      base::member(row, TVLInvitationDetailReformerKeyCommentContent));
}

std::optional<double> TVLInvitationDetailVC::heightForHeaderInSection(
    const std::shared_ptr<ui::TableView>&, long) {
  return pixel();
}

std::optional<double> TVLInvitationDetailVC::heightForFooterInSection(
    const std::shared_ptr<ui::TableView>&, long section) {
  // Section 0 gets a 10-point footer drawn by viewForFooterInSection; other footers are one pixel.
  return section == 0 ? 10.0 : pixel();
}

std::shared_ptr<ui::View> TVLInvitationDetailVC::viewForFooterInSection(
    const std::shared_ptr<ui::TableView>& tableView, long section) {
  if (section != 0) return nullptr;
  // A light grey band the width of the table fills the 10-point gap under the header.
  auto footer = std::make_shared<ui::View>(ui::Rect(0, 0, tableView->bounds().size.width, 10));
  footer->setBackgroundColor(rgbColor(247, 247, 247));
  return footer;
}

void TVLInvitationDetailVC::willDisplayCell(const std::shared_ptr<ui::TableView>&,
                                            const std::shared_ptr<ui::TableViewCell>& cell,
                                            const ui::IndexPath&) {
  cell->setSeparatorInset(ui::EdgeInsets{});
  cell->setLayoutMargins(ui::EdgeInsets{});
  cell->setPreservesSuperviewLayoutMargins(false);
}

void TVLInvitationDetailVC::didSelectRowAtIndexPath(const std::shared_ptr<ui::TableView>&,
                                                    const ui::IndexPath& indexPath) {
  // Only rows of section 1 start a reply, and a row that is not an object is ignored.
  if (indexPath.section != 1) return;
  base::Value* rows = commentRows();
  if (!rows) return;
  const base::Value& row = base::element(*rows, static_cast<std::size_t>(indexPath.row));
  if (row.is_object()) reply(row);
}

void TVLInvitationDetailVC::pushPerson(const std::string& userID) {
  auto person = std::make_shared<TVLOtherPersonalViewController>();
  person->setUserID(userID);
  // Nothing is pushed when the screen has no navigation controller.
  if (auto navigation = navigationController()) navigation->pushViewController(person, true);
}

void TVLInvitationDetailVC::openActivityPage() {
  // Does nothing before a record array has been stored.
  if (datasource_->empty()) return;
  const base::Value& info = *infoDict_;
  auto web = std::make_shared<TVLBaseWebViewController>();
  web->setTitleString("活动详情");
  // The web page gets the coordinates, name, address and link from the header row, and loads the
  // link read as text.
  web->setDataSource(
      {{"lat", base::member(info, TVLInvitationDetailReformerKeyLat)},
       {"lng", base::member(info, TVLInvitationDetailReformerKeyLng)},
       {"activityName", base::member(info, TVLInvitationDetailReformerKeyActivityName)},
       {"activityAddress", base::member(info, TVLInvitationDetailReformerKeyActivityAddress)},
       {"activityLink", base::member(info, TVLInvitationDetailReformerKeyactivityLink)}});
  web->setLoadUrlString(infoText(TVLInvitationDetailReformerKeyactivityLink));
  if (auto navigation = navigationController()) navigation->pushViewController(web, true);
}

// --- The tool bar.

bool TVLInvitationDetailVC::passesGate() {
  auto navigation = navigationController();
  // Sign-in is checked before activation, so a user who is neither signed in nor activated sees
  // registration first.
  if (!TVLUserPassport::isLogined()) {
    if (navigation) {
      navigation->presentViewController(
          std::make_shared<TVLBaseNavigationController>(std::make_shared<TVLRegisterStepOneVC>()),
          true);
    }
    return false;
  }
  if (TVLUserPassport::needsActivation()) {
    if (navigation)
      navigation->presentViewController(std::make_shared<TVLRegisterActiveViewController>(), true);
    return false;
  }
  return true;
}

void TVLInvitationDetailVC::bottomToolBar(TVLInvitationDetailBottomToolBar& toolBar, long index) {
  // Before the first record the bar shows state 0 but there is nothing to act on.
  if (!hasRecord_) return;
  if (!passesGate()) return;
  // The state word is read from the bar itself, which applyDetailAnswer set last.
  unsigned long state = toolBar.invitationDetailState();
  // Button 0 means comment in every state.
  if (index == 0) {
    comment();
    return;
  }
  // For the launcher, button 1 edits only an open or taken-down invitation and otherwise shows a
  // toast with the reason; button 2 opens the applicants, and any other index does nothing.
  if (TVLDetailStateIsLauncher(state)) {
    if (index == 1) {
      if (state == kTVLDetailStateLauncherOpen || state == kTVLDetailStateLauncherTakeDown) {
        invitationEdit();
      } else if (state == kTVLDetailStateLauncherClosed) {
        kits::ToastView::makeToast(view(), "邀约已关闭");
      } else if (state == kTVLDetailStateLauncherExpired) {
        kits::ToastView::makeToast(view(), "邀约已过期");
      } else {
        kits::ToastView::makeToast(view(), "邀约已结束");
      }
    } else if (index == 2) {
      applicantsManager();
    }
    return;
  }
  // For a participant, button 1 offers the phone once confirmed or ended, and the chat otherwise.
  bool phoneStates = state == kTVLDetailStateConfirmed || state == kTVLDetailStateEnded;
  if (index == 1) {
    phoneStates ? sendPhone() : sendChat();
    return;
  }
  // Any index above 1 acts by state, and states not listed here do nothing.
  switch (state) {
    case kTVLDetailStateSignUp:
      invitationSignup();
      break;
    case kTVLDetailStateGuaranteeSignUp:
      invitationGuaranteeSignup();
      break;
    case kTVLDetailStateSignedUp:
    case kTVLDetailStateConfirmed:
      // Signed-up and confirmed participants both quit through the same action.
      invitationLogout();
      break;
    case kTVLDetailStateEnded:
      invitationAppraise();
      break;
    case kTVLDetailStateClosed:
      chatShowHint("此约会已关闭");
      break;
    default:
      break;
  }
}
