/*
 * Extends the kit's conversation list. On load it listens for sign-in changes, builds the empty
 * state and the search bar, and sends picked conversations to didSelect. The empty state has three
 * forms, chosen from TVLUserPassport: sign in, activate, or no results. Picking a one-to-one
 * conversation opens it and stores the partner's id. It then starts the add-contact request, whose
 * parameters paramsForApi reads from that id, and a success posts
 * KTVLAddContactsSuccessNotification. Appearing styles the bar and begins page statistics, and
 * disappearing ends them.
 */
#include "tvl_ios/chat/chat_list/TVLChatListViewController.h"

#include <nlohmann/json.hpp>

#include "platform/base/main_thread.h"
#include "platform/base/notification_center.h"
#include "platform/kits/statistics/usage_statistics.h"
#include "platform/ui/app/screen.h"
#include "platform/ui/controllers/navigation_bar.h"
#include "platform/ui/controllers/navigation_controller.h"
#include "platform/ui/drawing/color.h"
#include "platform/ui/text/search_bar.h"
#include "tvl_ios/ToolModles/Error/log.log/TVLLog.h"
#include "tvl_ios/account/activation/TVLRegisterActiveViewController.h"
#include "tvl_ios/account/register/TVLRegisterStepOneVC.h"
#include "tvl_ios/chat/shared/TVLChatKit.h"
#include "tvl_ios/people/shared/TVLAddLinkmanAPIManager.h"
#include "tvl_ios/session/TVLAppNotifications.h"
#include "tvl_ios/session/TVLUserPassport.h"
#include "tvl_ios/ui/feedback/TVLNullView.h"

namespace {

// The same page name is used for begin and end, so the statistics pair up.
constexpr const char* kPageName = "ChatListPage";
constexpr const char* kQuietMessage = "清风徐来，水波不兴";

// Turns 0–255 components into an opaque colour; for example, 40 becomes about 0.157.
ui::Color rgb(int r, int g, int b) {
  return ui::Color::colorWithRed(r / 255.0, g / 255.0, b / 255.0, 1);
}

}  // namespace

TVLChatListViewController::TVLChatListViewController() = default;
TVLChatListViewController::~TVLChatListViewController() = default;

void TVLChatListViewController::viewDidLoad() {
  TVL_ASSERT_MAIN_THREAD();
  ConversationListController::viewDidLoad();
  // Registered before the first loadNullView, so every later sign-in change rebuilds the empty
  // state.
  base::NotificationCenter::defaultCenter().addObserver(
      selfAs<TVLChatListViewController>(), &TVLChatListViewController::loginStateChanged,
      KTVLLoginStatusChangeNotification);
  setTitle("聊天");
  loadNullView();
  setupBaseUI();
}

void TVLChatListViewController::loadNullView() {
  // Removing the previous empty view first keeps repeated rebuilds from stacking views.
  if (nullView_) nullView_->removeFromSuperview();
  // The empty view starts 64 points down and is 113 points shorter than the screen's view; a
  // 667-point view gives 554.
  double height = view()->bounds().height() - 49 - 64;
  ui::Rect frame(0, 64, ui::Screen::mainScreen().bounds().width(), height);
  // The button blocks hold the screen weakly; the screen owns nullView_ and the view owns the
  // block, so a strong capture would keep all three alive.
  std::weak_ptr<TVLChatListViewController> weak = selfAs<TVLChatListViewController>();
  // Checked in order: not signed in, then signed in but not activated, then the plain empty list
  // with no button.
  if (!TVLUserPassport::isLogined()) {
    nullView_ = std::make_shared<TVLNullView>(frame, "noLoggingTip", kQuietMessage, "点击登录");
    nullView_->setIsShowBtn(true);
    nullView_->setLoginBlock([weak] {
      if (auto list = weak.lock()) list->presentRegistration();
    });
  } else if (TVLUserPassport::needsActivation()) {
    nullView_ = std::make_shared<TVLNullView>(frame, "noLoggingTip", kQuietMessage, "点击激活");
    nullView_->setIsShowBtn(true);
    nullView_->setLoginBlock([weak] {
      if (auto list = weak.lock()) list->presentActivation();
    });
  } else {
    nullView_ = std::make_shared<TVLNullView>(frame, "noLoggingTip", "抱歉，没有找到任何资源", "");
    nullView_->setIsShowBtn(false);
  }
  // Its height follows the screen's, which reaches its final size after it loaded.
  nullView_->setAutoresizingMask(ui::ViewAutoresizingFlexibleHeight);
  setEmptyView(nullView_);
}

void TVLChatListViewController::presentRegistration() {
  // Registration opens inside its own new navigation controller, while activation is presented
  // without one.
  presentViewController(
      std::make_shared<ui::NavigationController>(std::make_shared<TVLRegisterStepOneVC>()), true);
}

void TVLChatListViewController::presentActivation() {
  presentViewController(std::make_shared<TVLRegisterActiveViewController>(), true);
}

void TVLChatListViewController::loginStateChanged(const base::Notification&) {
  // The same three states as at load: an unactivated account keeps its "点击激活".
  loadNullView();
}

void TVLChatListViewController::setupBaseUI() {
  loadSearchBar();
  std::weak_ptr<TVLChatListViewController> weak = selfAs<TVLChatListViewController>();
  // Weak for the same reason as the empty view's blocks: the kit keeps this block for the screen's
  // lifetime.
  setDidSelectItemBlock([weak](const kits::messaging::Conversation& conversation) {
    if (auto list = weak.lock()) list->didSelect(conversation);
  });
}

void TVLChatListViewController::loadSearchBar() {
  const std::shared_ptr<ui::SearchBar>& bar = searchBar();
  bar->setBarTintColor(rgb(242, 244, 245));
  bar->setTintColor(ui::Color::blackColor());
  bar->layer().setBorderColor(rgb(242, 244, 245));
  bar->layer().setBorderWidth(1);
  const std::shared_ptr<ui::TableView>& table = tableView();
  table->setShowsVerticalScrollIndicator(false);
  table->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
  // The kit's search bar becomes the table's header, so it scrolls with the rows.
  table->setTableHeaderView(bar);
  // The list opens with the search bar scrolled out of sight above the first row.
  table->setContentOffset(ui::Point{0, bar->frame().height()}, false);
}

void TVLChatListViewController::didSelect(const kits::messaging::Conversation& conversation) {
  // Every kind of conversation opens; only the contact step below is limited to one-to-one.
  TVLChatKit::sharedInstance()->openConversationViewControllerWithConversation(
      conversation, navigationController());
  // Tribe and other conversations stop here and start no request.
  if (conversation.kind != kits::messaging::ConversationKind::kPerson) return;
  // Stored before loadData, because paramsForApi reads currentPersonId_ when the request builds
  // its parameters.
  currentPersonId_ = conversation.peerId;
  addContactAPIManager()->loadData();
}

const std::shared_ptr<TVLAddLinkmanAPIManager>& TVLChatListViewController::addContactAPIManager() {
  return screenManager(addContactAPIManager_);
}

base::Value TVLChatListViewController::paramsForApi(RTAPIBaseManager& manager) {
  // Any other manager gets an empty parameter object.
  if (&manager != addContactAPIManager_.get()) return base::Value::object();
  return {{"userID", TVLUserPassport::getUserID()}, {"contactID", currentPersonId_}};
}

void TVLChatListViewController::managerCallAPIDidSuccess(RTAPIBaseManager&) {
  // Other screens learn of the new contact only through this notification.
  base::NotificationCenter::defaultCenter().postNotificationName(
      KTVLAddContactsSuccessNotification);
  TVLLog::info("添加联系人 成功");
}

void TVLChatListViewController::managerCallAPIDidFailed(RTAPIBaseManager&) {
  // A failure is only logged; the user sees nothing.
  TVLLog::info("添加联系人 失败");
}

void TVLChatListViewController::viewWillAppear(bool animated) {
  TVL_ASSERT_MAIN_THREAD();
  ConversationListController::viewWillAppear(animated);
  if (auto navigation = navigationController()) {
    // Other screens on the same stack may have hidden the bar, so the list always shows it again
    // in its dark, opaque style.
    navigation->setNavigationBarHidden(false, animated);
    navigation->navigationBar()->setTranslucent(false);
    navigation->navigationBar()->setBarTintColor(rgb(40, 40, 40));
  }
  // Paired with endPage in viewWillDisappear.
  kits::UsageStatistics::shared().beginPage(kPageName);
}

void TVLChatListViewController::viewWillDisappear(bool animated) {
  TVL_ASSERT_MAIN_THREAD();
  ConversationListController::viewWillDisappear(animated);
  kits::UsageStatistics::shared().endPage(kPageName);
}
