/*
 * Passes the messaging sign-in through to the chat facade and turns a refused sign-in into a
 * "登录失败" alert, with the message picked by the error code. Also dismisses the presentation around
 * an account screen. waitText turns the retry delay of the too-many-attempts error into seconds or
 * rounded-up minutes.
 */
#include "tvl_ios/account/shared/TVLLoginSequence.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "platform/kits/error.h"
#include "platform/kits/messaging/messaging_error.h"
#include "platform/ui/controllers/alert_view.h"
#include "tvl_ios/chat/shared/TVLChatKit.h"
#include "tvl_ios/network/request/AIFAnswerMessage.h"

namespace {

// "30秒" under a minute, else whole minutes rounded up ("5分钟").
std::string waitText(double seconds) {
  // The value is clamped to between 1 second and 24 hours first, so 0 or a negative delay shows
  // "1秒". Example: 61.2 rounds up to 62, then (62+59)/60 = 2 gives "2分钟"; 30 gives "30秒".
  int whole = static_cast<int>(std::ceil(std::clamp(seconds, 1.0, 24.0 * 3600)));
  if (whole < 60) return std::to_string(whole) + "秒";
  return std::to_string((whole + 59) / 60) + "分钟";
}

}  // namespace

void TVLSignInToMessaging(const std::string& imName, const std::string& imPwd,
                          std::function<void()> success,
                          std::function<void(const kits::Error& error)> failure) {
  TVLChatKit::sharedInstance()->callThisAfterISAccountLoginSuccessWithYWLoginId(
      imName, imPwd, nullptr, std::move(success), std::move(failure));
}

void TVLShowMessagingRefusal(const kits::Error& error) {
  std::string message;
  using namespace kits::messaging;
  if (error.code == kLoginErrorWrongPassword || error.code == kLoginErrorEmptyCredentials ||
      error.code == kLoginErrorNoSuchAccount) {
    message = "请确认帐号、密码是否正确";
  } else if (error.code == kLoginErrorTooManyAttempts) {
    message = "尝试次数过多,请" + waitText(error.retryAfterSeconds) + "后再试";
  } else if (error.code == kLoginErrorUnavailable) {
    message = kTVLServerBusyMessage;
  } else {
    // Other codes return before any alert is built, so nothing is shown.
    return;
  }
  // The alert has an empty delegate and a single "OK" button.
  std::make_shared<ui::AlertView>("登录失败", message, std::weak_ptr<ui::AlertViewDelegate>(), "OK")
      ->show();
}

void TVLCloseAccountScreens(const ui::ViewController& screen) {
  // Whether the screen is presented itself or inside a presented stack.
  if (auto presenting = screen.presentingViewController()) {
    presenting->dismissViewControllerAnimated(true);
  }
}
