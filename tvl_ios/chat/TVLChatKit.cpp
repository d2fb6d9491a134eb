/*
 * Runs the messaging kit's lifecycle through one shared facade. Launch initialises the kit and
 * stores its object in imKit_, which later sign-ins and sign-outs check first. Sign-in gives the
 * credentials to the login service through a fetch block, then starts an asynchronous login.
 * Sign-out ends the app session whether or not messaging started. Opening a conversation reuses a
 * matching chat screen already on the navigation stack before pushing a new one.
 */
#include "tvl_ios/chat/TVLChatKit.h"

#include "platform/base/notification_center.h"
#include "platform/base/process_wide.h"
#include "platform/base/run_loop.h"
#include "platform/base/settings.h"
#include "platform/kits/messaging/messaging_api.h"
#include "platform/kits/statistics/usage_statistics.h"
#include "platform/ui/controllers/alert_view.h"
#include "platform/ui/controllers/navigation_controller.h"
#include "tvl_ios/account/TVLUserPassport.h"
#include "tvl_ios/chat/TVLConversationViewController.h"

std::shared_ptr<TVLChatKit> TVLChatKit::sharedInstance() {
  // One instance per process, as base::sharedProcessWide provides it.
  return base::sharedProcessWide<TVLChatKit>();
}

void TVLChatKit::callThisInDidFinishLaunching() {
  auto& api = kits::messaging::MessagingAPI::sharedInstance();
  kits::Error error =
      api.syncInitWithOwnAppKey(base::Settings::shared().string("messaging.app_key"));
  // Code 100 is the service letting the client go on without a kit object.
  if (error.code != 0 && error.code != 100) {
    // On this path imKit_ stays null, so later sign-ins fail at once and logout skips messaging.
    std::make_shared<ui::AlertView>("错误", "SDK初始化失败,请检查网络后重试",
                                    std::weak_ptr<ui::AlertViewDelegate>(), "OK")
        ->show();
    return;
  }
  imKit_ = api.fetchKit();
  // No stored user id means no session, so there is no automatic messaging sign-in; the empty
  // blocks ignore both outcomes.
  if (TVLUserPassport::getUserID().empty()) return;
  callThisAfterISAccountLoginSuccessWithYWLoginId(
      TVLUserPassport::getImName(), TVLUserPassport::getImPwd(), nullptr, [] {},
      [](const kits::Error&) {});
}

void TVLChatKit::callThisAfterISAccountLoginSuccessWithYWLoginId(
    const std::string& loginId, const std::string& passWord, std::function<void()>,
    std::function<void()> successBlock, std::function<void(const kits::Error& error)> failedBlock) {
  if (loginId.empty() || passWord.empty() || !imKit_) {
    if (failedBlock) {
      failedBlock(kits::messaging::loginError(kits::messaging::kLoginErrorEmptyCredentials,
                                              "empty messaging account or password"));
    }
    return;
  }
  std::shared_ptr<kits::messaging::LoginService> login = imKit_->core()->loginService();
  std::string displayName = TVLUserPassport::getUserName();
  // The service pulls the credentials through this block, which holds copies of them so they
  // outlive this call.
  login->setFetchLoginInfoBlock([loginId, passWord, displayName](auto reply) {
    reply(kits::messaging::LoginInfo{true, loginId, passWord, displayName});
  });
  // Held weakly inside the completion so the login service is not kept alive by its own callback.
  std::weak_ptr<kits::messaging::LoginService> weakLogin = login;
  login->asyncLoginWithCompletion([weakLogin, successBlock = std::move(successBlock),
                                   failedBlock = std::move(failedBlock)](const kits::Error& error) {
    auto service = weakLogin.lock();
    bool signedIn = service && service->isCurrentLogined();
    // An error still counts as success when the service reports being signed in; an error with the
    // service gone fails.
    if (error.code != 0 && !signedIn) {
      if (failedBlock) failedBlock(error);
    } else if (successBlock) {
      successBlock();
    }
  });
}

void TVLChatKit::logout() {
  auto finish = [](const kits::Error&) {
    TVLUserPassport::logout();
    kits::UsageStatistics::shared().signOff();
    base::NotificationCenter::defaultCenter().postNotificationName(
        KTVLLoginStatusChangeNotification);
  };
  if (!imKit_) {
    // Without messaging there is nothing to wait for; the session still ends.
    base::RunLoop::main().post([finish] { finish(kits::Error{}); });
    return;
  }
  imKit_->core()->loginService()->asyncLogoutWithCompletion(finish);
}

void TVLChatKit::openConversationViewControllerWithPerson(
    const kits::messaging::Person& person,
    const std::shared_ptr<ui::NavigationController>& navigationController) {
  if (!navigationController) return;
  for (const auto& controller : navigationController->viewControllers()) {
    auto chat = std::dynamic_pointer_cast<TVLConversationViewController>(controller);
    // People are compared with ==, while tribes below are matched by tribeId only.
    if (chat && chat->person() == person) {
      navigationController->popToViewController(chat, true);
      return;
    }
  }
  navigationController->pushViewController(std::make_shared<TVLConversationViewController>(person),
                                           true);
}

void TVLChatKit::openConversationViewControllerWithTribe(
    const kits::messaging::Tribe& tribe,
    const std::shared_ptr<ui::NavigationController>& navigationController) {
  if (!navigationController) return;
  for (const auto& controller : navigationController->viewControllers()) {
    auto chat = std::dynamic_pointer_cast<TVLConversationViewController>(controller);
    // tribe() is empty for one-to-one chats, so those screens never match here.
    if (chat && chat->tribe() && chat->tribe()->tribeId == tribe.tribeId) {
      navigationController->popToViewController(chat, true);
      return;
    }
  }
  navigationController->pushViewController(std::make_shared<TVLConversationViewController>(tribe),
                                           true);
}
