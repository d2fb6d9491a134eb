/*
 * Carries out the entry into the application that both activation success screens share.
 * enterApplication shows the HUD and signs in to messaging. On acceptance it sends the login-time
 * report and the reward request, closes the account screens, announces the login, uploads the
 * position and sets up the URL cache. On refusal it hides the HUD and shows the refusal alert. As
 * parameter source and callback delegate, the screen supplies both requests' parameters and shows
 * the pop-up for a reward above 0.
 */
#include "tvl_ios/account/activation/TVLActivationSuccessVC.h"

#include <nlohmann/json.hpp>

#include "platform/base/notification_center.h"
#include "platform/base/value_readers.h"
#include "platform/ui/controllers/alert_view.h"
#include "tvl_ios/account/shared/TVLLoginSequence.h"
#include "tvl_ios/account/shared/TVLOpenCreditPopView.h"
#include "tvl_ios/network/services/TVLUploadLocationAPIManager.h"
#include "tvl_ios/network/stores/TVLStorage.h"
#include "tvl_ios/session/TVLAppNotifications.h"
#include "tvl_ios/session/TVLUserPassport.h"

const std::shared_ptr<TVLLoginTimeManager>& TVLActivationSuccessVC::loginTimeManager() {
  return screenManager(loginTimeManager_);
}

const std::shared_ptr<TVLGetCreditAPIManager>& TVLActivationSuccessVC::getCreditAPIManager() {
  return screenManager(getCreditAPIManager_);
}

void TVLActivationSuccessVC::enterApplication() {
  // A HUD that is already shown is reused rather than stacked.
  if (!chatHUD() || !chatHUD()->isShown()) chatShowHudInView(view(), "");
  // The success holds the screen until its requests are sent; a refusal only acts on a screen
  // that is still there.
  auto screen = selfAs<TVLActivationSuccessVC>();
  std::weak_ptr<TVLActivationSuccessVC> weak = screen;
  TVLSignInToMessaging(
      TVLUserPassport::getImName(), TVLUserPassport::getImPwd(),
      [screen] { screen->messagingAccepted(); },
      [weak](const kits::Error& error) {
        if (auto alive = weak.lock()) alive->messagingRefused(error);
      });
}

void TVLActivationSuccessVC::messagingAccepted() {
  hideChatHud();
  // Both requests are sent before TVLCloseAccountScreens dismisses the screen.
  loginTimeManager()->loadData();
  getCreditAPIManager()->loadData();
  TVLCloseAccountScreens(*this);
  base::NotificationCenter::defaultCenter().postNotificationName(KTVLLoginStatusChangeNotification);
  TVLUploadLocationAPIManager::shareUploadLocationAPIManager()->loadData();
  TVLStorage::setupURLCache();
}

void TVLActivationSuccessVC::messagingRefused(const kits::Error& error) {
  hideChatHud();
  TVLShowMessagingRefusal(error);
}

base::Value TVLActivationSuccessVC::paramsForApi(RTAPIBaseManager& manager) {
  // Managers are compared by address: the reward call gets "type" "1", and every other manager,
  // the login-time report among them, gets only the user ID.
  if (&manager == getCreditAPIManager_.get()) {
    return {{"userID", TVLUserPassport::getUserID()}, {"type", "1"}};
  }
  return {{"userID", TVLUserPassport::getUserID()}};
}

void TVLActivationSuccessVC::managerCallAPIDidSuccess(RTAPIBaseManager& manager) {
  hideChatHud();
  // credit() is text, so "5" gives 5 and the pop-up with type 0, the daily-login texts, while "0"
  // shows none.
  if (&manager == getCreditAPIManager_.get() &&
      base::intValue(getCreditAPIManager_->credit()) > 0) {
    TVLOpenCreditPopView::showNumberOfCreditValue(getCreditAPIManager_->credit(), 0);
  }
}

void TVLActivationSuccessVC::managerCallAPIDidFailed(RTAPIBaseManager&) {
  // A failure only ends the HUD; nothing is retried.
  hideChatHud();
}
