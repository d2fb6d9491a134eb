#include "tvl_ios/account/shared/TVLLoginSequence.h"

#include <memory>

#include "platform/kits/error.h"
#include "tvl_ios/chat/shared/TVLChatKit.h"

void TVLSignInToMessaging(const std::string& imName, const std::string& imPwd,
                          std::function<void()> success, std::function<void(int code)> failure) {
  TVLChatKit::sharedInstance()->callThisAfterISAccountLoginSuccessWithYWLoginId(
      imName, imPwd, nullptr, std::move(success),
      [failure = std::move(failure)](const kits::Error& error) { failure(error.code); });
}

void TVLCloseAccountScreens(const ui::ViewController& screen) {
  // Whether the screen is presented itself or inside a presented stack.
  if (auto presenting = screen.presentingViewController()) {
    presenting->dismissViewControllerAnimated(true);
  }
}
