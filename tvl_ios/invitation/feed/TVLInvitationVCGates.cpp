// What the invitations tab does by the session, the device and other screens: the circle gate,
// the address-book import, the location-off view, the notifications, the check-in row's tap,
// the first-visit tip and the usage-statistics page names.
#include <nlohmann/json.hpp>

#include "platform/base/notification_center.h"
#include "platform/base/run_loop.h"
#include "platform/base/user_defaults.h"
#include "platform/base/value_readers.h"
#include "platform/kits/statistics/usage_statistics.h"
#include "platform/ui/app/application.h"
#include "platform/ui/app/screen.h"
#include "platform/ui/app/window.h"
#include "platform/ui/controllers/alert_controller.h"
#include "platform/ui/controllers/navigation_controller.h"
#include "platform/ui/drawing/image.h"
#include "platform/ui/gestures/tap_gesture_recognizer.h"
#include "tvl_ios/account/activation/TVLRegisterActiveViewController.h"
#include "tvl_ios/account/register/TVLRegisterStepOneVC.h"
#include "tvl_ios/account/shared/TVLActivationSupport.h"
#include "tvl_ios/activity/board/TVLWantPlayMsgViewController.h"
#include "tvl_ios/activity/board/TVLWantToPlayViewController.h"
#include "tvl_ios/invitation/feed/TVLInvitationVC.h"
#include "tvl_ios/network/services/AIFLocationManager.h"
#include "tvl_ios/screen/TVLBaseNavigationController.h"
#include "tvl_ios/session/TVLAppNotifications.h"
#include "tvl_ios/session/TVLUserPassport.h"
#include "tvl_ios/ui/views/TVLScreenSize.h"

namespace {

// The hint importAddressBook shows when the book read back is not an array or is an empty one; no
// request is sent in that case.
constexpr char kImportFailed[] = "导入通讯录失败";

}  // namespace

// --- Notifications.

void TVLInvitationVC::registNotifiction() {
  // Five observers, each added through a weak pointer to this screen: city changes go to
  // cityChange, login status to loginStateChange, and the launch-success, want-play-state and
  // close-invitation notifications all go to refreshShown.
  base::NotificationCenter& center = base::NotificationCenter::defaultCenter();
  std::weak_ptr<TVLInvitationVC> weak = selfAs<TVLInvitationVC>();
  center.addObserver(weak, &TVLInvitationVC::cityChange, TVLLocationManagerCityChangeNotification);
  center.addObserver(weak, &TVLInvitationVC::refreshShown, KTVLLaunchInvitationSuccessNotification);
  center.addObserver(weak, &TVLInvitationVC::refreshShown, KTVLWantPlayStateChangeNotification);
  center.addObserver(weak, &TVLInvitationVC::loginStateChange, KTVLLoginStatusChangeNotification);
  center.addObserver(weak, &TVLInvitationVC::refreshShown, KTVLCloseInvitationNotification);
}

void TVLInvitationVC::loginStateChange(const base::Notification&) {
  // Only while the circle page's sort is shown does the login state gate the refresh. Its null
  // view is rebuilt first, then isLoginAndActive reveals it when the user is out or not activated,
  // and the refresh is skipped. On other pages the data is refreshed whatever the login state.
  if (sortType_ == pages_[kCirclePage].sortType) {
    loadCircleNullView();
    if (!isLoginAndActive()) return;
  }
  reqRefreshDataInvitationData();
}

// --- The circle gate.

bool TVLInvitationVC::isLoginAndActive() {
  // The button is shown before the check, so a true result leaves it visible. A false one hides it
  // again and reveals the circle page's null view when that view exists, so every call changes the
  // screen as well as answering.
  filterBtn()->setHidden(false);
  if (TVLUserPassport::isLogined() && !TVLUserPassport::needsActivation()) {
    return true;
  }
  if (const auto& nullView = pages_[kCirclePage].nullView) nullView->setHidden(false);
  filterBtn()->setHidden(true);
  return false;
}

void TVLInvitationVC::presentModally(const std::shared_ptr<ui::ViewController>& screen,
                                     bool inNavigation) {
  // As used in wantPlayRowTapped, the register screen is wrapped in a navigation controller and
  // the activation screen is presented bare.
  if (inNavigation) {
    presentViewController(std::make_shared<TVLBaseNavigationController>(screen), true);
  } else {
    presentViewController(screen, true);
  }
}

// --- The address book.

const std::shared_ptr<TVLActiveForAddressBookAPIManager>&
TVLInvitationVC::activeForAddressBookManager() {
  return screenManager(activeForAddressBookManager_);
}

void TVLInvitationVC::offerAddressBookImport() {
  auto alert = ui::AlertController::alertControllerWithTitle(
      std::nullopt, "您还未导入通讯录，导入后发现更多邀约哦~", ui::AlertControllerStyle::Alert);
  alert->addAction(ui::AlertAction::actionWithTitle("取消", ui::AlertActionStyle::Cancel, nullptr));
  // Both closures hold only a weak pointer, so neither the alert action nor the authorization
  // callback keeps the screen alive; if it is gone when permission is answered, nothing happens.
  std::weak_ptr<TVLInvitationVC> weak = selfAs<TVLInvitationVC>();
  alert->addAction(ui::AlertAction::actionWithTitle(
      "立即导入", ui::AlertActionStyle::Default, [weak](const std::shared_ptr<ui::AlertAction>&) {
        TVLUserPassport::CheckAddressBookAuthorization([weak](bool granted) {
          auto screen = weak.lock();
          if (!screen) return;
          if (granted) {
            screen->importAddressBook();
          } else {
            screen->showAddressBookRefused();
          }
        });
      }));
  presentViewController(alert, true);
}

void TVLInvitationVC::importAddressBook() {
  *addressBookArray_ = TVLUserPassport::getBook();
  // The stored book is replaced before the check, so a failed read also drops any book kept from
  // an earlier import.
  if (!addressBookArray_->is_array() || addressBookArray_->empty()) {
    chatShowHint(kImportFailed);
    return;
  }
  activeForAddressBookManager()->loadData();
}

void TVLInvitationVC::showAddressBookRefused() {
  // Only the settings page opens: the book cannot be read while permission is still refused,
  // and the offer comes back at the next landing on the circle page.
  TVLShowAddressBookRefusedAlert();
}

void TVLInvitationVC::addressBookAnswered() {
  // Example: "accountStatus": "3" or 3 is stored as 3 and gives the success hint, while an empty
  // string or a missing key makes stored -1 and gives the failure hint.
  const base::Value& status = base::member(activeForAddressBookManager_->data(), "accountStatus");
  // An answer without a status leaves the stored one as it was.
  bool hasStatus =
      status.is_number() || (status.is_string() && !status.get_ref<const std::string&>().empty());
  long long stored = hasStatus ? base::longLongValue(status) : -1;
  if (hasStatus) TVLUserPassport::setUserAccountStatusWithStatus(stored);
  // Any other status the server sends is still stored above, but it gives the failure hint.
  chatShowHint(stored == 3 ? "导入通讯录成功" : "通讯录导入失败");
}

// --- The nearby page's location view.

void TVLInvitationVC::loadLocationMsgView() {
  const auto& table = pages_[kNearbyPage].table;
  // The view takes the nearby table's bounds at this moment and lies inside that table, hidden.
  // applyScrollsToTop dereferences locationView_ for the nearby page, so this must run before the
  // first call with that index.
  locationView_ = std::make_shared<TVLOpenLocationView>(table->bounds());
  locationView_->setHidden(true);
  table->addSubview(locationView_);
}

void TVLInvitationVC::applyScrollsToTop(int index) {
  // With location off, the nearby page shows its location view and returns before the loop, so
  // each table's scrollsToTop stays as the previous call left it.
  if (index == kNearbyPage && !TVLUserPassport::locationIsEnable()) {
    locationView_->setHidden(false);
    return;
  }
  if (index == kNearbyPage) locationView_->setHidden(true);
  // Exactly one table, the one at index, gets scrollsToTop; for example, index 1 sets table 1 true
  // and all others false.
  for (int i = 0; i < kPageCount; ++i) pages_[i].table->setScrollsToTop(i == index);
}

// --- The check-in row.

void TVLInvitationVC::wantPlayRowTapped() {
  const auto& recommend = pages_[kRecommendPage].manager;
  std::string playState = recommend ? recommend->playState() : "";
  base::Value remind = TVLUserPassport::isRemindNextTime();
  // The message screen opens while the remind setting is unset, empty or "1"; any other stored
  // value such as "0" goes to the gate below. A missing recommend manager gives an empty play
  // state, which never opens it. The push comes before any login check.
  bool remindAgain =
      remind.is_null() || (remind.is_string() && (remind.get_ref<const std::string&>().empty() ||
                                                  remind.get_ref<const std::string&>() == "1"));
  if (playState == "2" && remindAgain) {
    if (auto navigation = navigationController()) {
      navigation->pushViewController(std::make_shared<TVLWantPlayMsgViewController>(), true);
    }
    return;
  }
  if (!TVLUserPassport::isLogined()) {
    presentModally(std::make_shared<TVLRegisterStepOneVC>(), true);
  } else if (TVLUserPassport::needsActivation()) {
    presentModally(std::make_shared<TVLRegisterActiveViewController>(), false);
  } else if (auto navigation = navigationController()) {
    navigation->pushViewController(std::make_shared<TVLWantToPlayViewController>(), true);
  }
}

// --- The first-visit tip.

void TVLInvitationVC::showFirstVisitTipOnce() {
  base::UserDefaults& defaults = base::UserDefaults::standard();
  base::Value seen = defaults.objectForKey(kTVLisFirstIntoInvFinder);
  if (!seen.is_null() && !(seen.is_string() && seen.get_ref<const std::string&>().empty())) return;
  // The flag is stored before the window check, so every later call returns above whether or not
  // the tip was shown.
  defaults.setObject("isFirst", kTVLisFirstIntoInvFinder);
  if (ui::Application::sharedApplication().keyWindow()) {
    showIndictorView();
    return;
  }
  // At launch the tabs load before their window becomes key; the tip follows a turn later.
  std::weak_ptr<TVLInvitationVC> weak = selfAs<TVLInvitationVC>();
  base::RunLoop::main().post([weak] {
    if (auto screen = weak.lock()) screen->showIndictorView();
  });
}

void TVLInvitationVC::showIndictorView() {
  std::shared_ptr<ui::Window> window = ui::Application::sharedApplication().keyWindow();
  if (!window) return;
  // The overlay is full-screen, 50% black, and sits on the key window above the tab's own views; a
  // tap anywhere on it calls removeIndicator.
  ui::Size screen = ui::Screen::mainScreen().bounds().size;
  indicatorView_ = std::make_shared<ui::View>(ui::Rect(0, 0, screen.width, screen.height));
  indicatorView_->setBackgroundColor(ui::Color::colorWithRed(0, 0, 0, 0.5));
  auto tap = std::make_shared<ui::TapGestureRecognizer>();
  tap->addTarget(selfAs<TVLInvitationVC>(), &TVLInvitationVC::removeIndicator);
  indicatorView_->addGestureRecognizer(tap);
  // The picture is bottom-aligned, with height 192 times TVLHeightScale and width 118/375 of the
  // screen (118 points on a 375-point screen). Its x of 0 is then replaced by centring, keeping y.
  double height = TVLHeightScale() * 192;
  auto picture = std::make_shared<ui::ImageView>(
      ui::Rect(0, screen.height - height, screen.width * 118 / 375, height));
  picture->setImage(ui::Image::imageNamed("indicator_finder"));
  picture->setContentMode(ui::ContentMode::ScaleAspectFit);
  ui::Point center = picture->center();
  picture->setCenter(ui::Point{screen.width / 2, center.y});
  indicatorView_->addSubview(picture);
  window->addSubview(indicatorView_);
}

void TVLInvitationVC::removeIndicator() {
  // With no tip shown, this does nothing. The reset releases the overlay, so the next
  // showIndictorView builds a new one.
  if (!indicatorView_) return;
  indicatorView_->removeFromSuperview();
  indicatorView_.reset();
}

// --- Usage statistics.

void TVLInvitationVC::reportLanding(int fromSort, int toSort) {
  // The page left ends and the one landed on begins, so every begin has its end.
  if (fromSort == toSort) return;
  // Example: going from sort 1 to sort 2 ends statisticsName(1), then begins statisticsName(2).
  kits::UsageStatistics& statistics = kits::UsageStatistics::shared();
  statistics.endPage(statisticsName(fromSort));
  statistics.beginPage(statisticsName(toSort));
}
