/*
 * Holds the shared steps of signing in: TVLSignInToMessaging logs the session into the messaging
 * kit and reports either success or a failure code, and TVLCloseAccountScreens dismisses the
 * presentation that holds an account screen.
 */
#include "tvl_ios/account/TVLLoginSequence.h"

#include <memory>

#include "platform/kits/messaging/messaging_api.h"
#include "platform/ui/controllers/navigation_controller.h"
#include "tvl_ios/account/TVLUserPassport.h"

namespace {
// The code passed to failure when the messaging API gives no kit.
constexpr int kNoMessagingKit = -1;
}  // namespace

void TVLSignInToMessaging(const std::string& imName, const std::string& imPwd,
                          std::function<void()> success, std::function<void(int code)> failure) {
  using namespace kits::messaging;
  // An empty name or password fails at once with kLoginErrorEmptyCredentials, before any kit is
  // fetched.
  if (imName.empty() || imPwd.empty()) {
    failure(kLoginErrorEmptyCredentials);
    return;
  }
  const std::shared_ptr<MessagingKit>& kit = MessagingAPI::sharedInstance().fetchKit();
  if (!kit) {
    failure(kNoMessagingKit);
    return;
  }
  std::shared_ptr<LoginService> login = kit->core()->loginService();
  LoginInfo info{true, imName, imPwd, TVLUserPassport::getUserName()};
  // The login service pulls its credentials through this block, and info is captured by value so
  // that it outlives this call.
  login->setFetchLoginInfoBlock([info](LoginService::LoginInfoReply reply) { reply(info); });
  // Held weakly so the completion keeps no reference to the service it is handed to.
  std::weak_ptr<LoginService> weakLogin = login;
  login->asyncLoginWithCompletion([weakLogin, success = std::move(success),
                                   failure = std::move(failure)](const kits::Error& error) {
    auto service = weakLogin.lock();
    // An error still counts as success when the service is alive and already logged in; only a
    // nonzero code with no live, logged-in service reaches failure.
    if (error.code != 0 && !(service && service->isCurrentLogined())) {
      failure(error.code);
    } else {
      success();
    }
  });
}

void TVLCloseAccountScreens(const ui::ViewController& screen) {
  auto navigation = screen.navigationController();
  // Nothing happens when the screen has no navigation controller or that controller is not
  // presented.
  auto presenting = navigation ? navigation->presentingViewController() : nullptr;
  if (presenting) presenting->dismissViewControllerAnimated(true);
}
