#include "tvl_ios/chat/shared/TVLChatKit.h"

#include <algorithm>
#include <cstdint>

#include <nlohmann/json.hpp>

#include "platform/base/log_sink.h"
#include "platform/base/notification_center.h"
#include "platform/base/process_wide.h"
#include "platform/base/run_loop.h"
#include "platform/base/settings.h"
#include "platform/base/value_readers.h"
#include "platform/kits/messaging/messaging_api.h"
#include "platform/kits/statistics/usage_statistics.h"
#include "platform/ui/controllers/alert_view.h"
#include "tvl_ios/ToolModles/Error/log.log/TVLLog.h"
#include "tvl_ios/account/shared/TVLCreditAPIManagers.h"
#include "tvl_ios/account/shared/TVLLoginAPIManager.h"
#include "tvl_ios/account/shared/TVLOpenCreditPopView.h"
#include "tvl_ios/chat/tribe/shared/TVLGetGroupAvatar.h"
#include "tvl_ios/network/request/AIFAnswerConsole.h"
#include "tvl_ios/network/services/TVLComUtil.h"
#include "tvl_ios/people/shared/TVLPersonDetailAPIManager.h"
#include "tvl_ios/session/TVLAppNotifications.h"
#include "tvl_ios/session/TVLUserPassport.h"

namespace {

using kits::messaging::ConnectionStatus;

// The daily reward waits a moment after a launch-time sign-in, so it shows over the tabs.
constexpr double kDailyRewardDelay = 1.8;
constexpr double kProfileCacheExpiry = 3600;
// A launch sign-in the relay did not answer is made again after 1, 2, 4 ... at most 8 seconds.
constexpr double kFirstLaunchRetry = 1;
constexpr double kLongestLaunchRetry = 8;
// The kit's service answer that lets the client go on without a kit object.
constexpr int kStartWithoutKit = 100;

void showAlert(const std::string& title, const std::string& message) {
  std::make_shared<ui::AlertView>(title, message, std::weak_ptr<ui::AlertViewDelegate>(), "OK")
      ->show();
}

}  // namespace

std::shared_ptr<TVLChatKit> TVLChatKit::sharedInstance() {
  return base::sharedProcessWide<TVLChatKit>();
}

TVLChatKit::TVLChatKit() = default;
TVLChatKit::~TVLChatKit() = default;

std::string TVLChatKit::description() const {
  return "<TVLChatKit: " + std::to_string(reinterpret_cast<uintptr_t>(this)) + ">";
}

// --- Start.

bool TVLChatKit::chatKitInit() {
  auto& api = kits::messaging::MessagingAPI::sharedInstance();
  api.setEnvironment(1);
  api.setLogEnabled(false);
  base::logLine(base::LogLevel::kInfo,
                base::format("SDKVersion:%@", kits::messaging::MessagingAPI::sdkVersion()));
  kits::Error error =
      api.syncInitWithOwnAppKey(base::Settings::shared().string("messaging.app_key"));
  if (error.code == 0) {
    messagingKit_ = api.fetchKit();
    return true;
  }
  return error.code == kStartWithoutKit;
}

void TVLChatKit::callThisInDidFinishLaunching() {
  if (!chatKitInit()) {
    showAlert("错误", "SDK初始化失败,请检查网络后重试");
    return;
  }
  handleAPNSPush();
  listenMyMessageLife();
  // The conversations, names and pictures kept for the stored account show at once, whether or
  // not the relay answers the sign-in below.
  preLoginWithLoginId(TVLUserPassport::getImName(), nullptr);
  // Without a stored user the name and password are empty: the hooks go in and the sign-in
  // fails quietly with code 2.
  std::weak_ptr<TVLChatKit> weak = weak_from_this();
  callThisAfterISAccountLoginSuccessWithYWLoginId(
      TVLUserPassport::getImName(), TVLUserPassport::getImPwd(), [] {},
      [weak] {
        if (auto chat = weak.lock()) chat->launchSignInSucceeded();
      },
      [weak](const kits::Error& error) {
        if (auto chat = weak.lock()) chat->retryLaunchSignIn(error, 0);
      });
}

// A relay that cannot be reached or sign in at launch, or that holds the account off for a while,
// must not leave the user out of messaging until the next launch: the sign-in is made again once
// the wait the relay named is over, else after a growing wait, for as long as it takes. It stops
// when someone is signed in or signing in, or the stored account is no longer the one it was
// made for.
void TVLChatKit::retryLaunchSignIn(const kits::Error& error, double lastWait) {
  double wait = 0;
  if (error.code == kits::messaging::kLoginErrorTooManyAttempts && error.retryAfterSeconds > 0) {
    wait = error.retryAfterSeconds;
  } else if (error.code == kits::messaging::kServiceErrorNoAnswer ||
             error.code == kits::messaging::kLoginErrorUnavailable) {
    wait = lastWait <= 0 ? kFirstLaunchRetry : std::min(lastWait * 2, kLongestLaunchRetry);
  } else {
    return;
  }
  std::weak_ptr<TVLChatKit> weak = weak_from_this();
  std::string loginId = TVLUserPassport::getImName();
  base::RunLoop::main().postDelayed(wait, [weak, loginId, wait] {
    auto chat = weak.lock();
    if (!chat || !chat->messagingKit_) return;
    auto login = chat->messagingKit_->core()->loginService();
    std::string password = TVLUserPassport::getImPwd();
    if (login->isCurrentLogined() || login->isLoginInFlight() || password.empty() ||
        TVLUserPassport::getImName() != loginId) {
      return;
    }
    chat->loginWithUserID(
        loginId, password,
        [weak] {
          if (auto chat = weak.lock()) chat->launchSignInSucceeded();
        },
        [weak, wait](const kits::Error& error) {
          if (auto chat = weak.lock()) chat->retryLaunchSignIn(error, wait);
        });
  });
}

void TVLChatKit::launchSignInSucceeded() {
  loginTimeManager()->loadData();
  personalAPIManager()->loadData();
  if (TVLComUtil::shareTVLComUtil()->appOpenSate() != TVLLaunchKindNormal) return;
  std::weak_ptr<TVLChatKit> weak = weak_from_this();
  base::RunLoop::main().postDelayed(kDailyRewardDelay, [weak] {
    if (auto chat = weak.lock()) chat->getCreditAPIManager()->loadData();
  });
}

// --- Sign-in.

void TVLChatKit::preLoginWithLoginId(const std::string& loginId,
                                     std::function<void()> successBlock) {
  if (!messagingKit_) return;
  kits::messaging::Person person(loginId, messagingKit_->appKey());
  if (messagingKit_->core()->loginService()->preLogin(person) && successBlock) successBlock();
}

void TVLChatKit::callThisAfterISAccountLoginSuccessWithYWLoginId(const std::string& loginId,
                                                                 const std::string& passWord,
                                                                 std::function<void()>,
                                                                 std::function<void()> successBlock,
                                                                 FailedBlock failedBlock) {
  if (messagingKit_) {
    messagingKit_->setProfileCacheExpiry(kProfileCacheExpiry);
    messagingKit_->core()->conversationService()->setAutoLocalRoamingEnabled(false);
  }
  listenConnectionStatus();
  setAudioCategory();
  setAvatarStyle();
  setProfile();
  setMaxBubbleWidth();
  listenNewMessage();
  setNotificationBlock();
  listenOnClickAvatar();
  listenOnClickUrl();
  listenOnPreviewImage();
  customUISkin();
  enableTribeAtMessage();
  // Without a kit object no login could ever answer; the caller hears a failure instead of
  // waiting for good.
  if (loginId.empty() || passWord.empty() || !messagingKit_) {
    if (failedBlock) {
      failedBlock(kits::messaging::loginError(kits::messaging::kLoginErrorEmptyCredentials,
                                              "empty messaging account or password"));
    }
    return;
  }
  loginWithUserID(loginId, passWord, std::move(successBlock), std::move(failedBlock));
}

void TVLChatKit::loginWithUserID(const std::string& loginId, const std::string& password,
                                 std::function<void()> successBlock, FailedBlock failedBlock) {
  if (!messagingKit_) return;
  std::shared_ptr<kits::messaging::LoginService> login = messagingKit_->core()->loginService();
  login->setFetchLoginInfoBlock([loginId, password](auto reply) {
    reply(kits::messaging::LoginInfo{true, loginId, password, TVLUserPassport::getUserName()});
  });
  std::weak_ptr<kits::messaging::LoginService> weakLogin = login;
  login->asyncLoginWithCompletion([weakLogin, successBlock = std::move(successBlock),
                                   failedBlock = std::move(failedBlock)](const kits::Error& error) {
    base::logLine(
        base::LogLevel::kInfo,
        base::format("%@ %d %@", error.domain, error.code, error.message) +
            (error.retryAfterSeconds > 0 ? " (" + base::numberText(error.retryAfterSeconds) + " s)"
                                         : ""));
    auto service = weakLogin.lock();
    bool signedIn = service && service->isCurrentLogined();
    if (error.code != 0 && !signedIn) {
      base::logLine(base::LogLevel::kInfo, "登录失败");
      if (failedBlock) failedBlock(error);
      return;
    }
    base::logLine(base::LogLevel::kInfo, "登录成功..");
    if (successBlock) successBlock();
  });
}

void TVLChatKit::listenConnectionStatus() {
  if (!messagingKit_) return;
  messagingKit_->core()->loginService()->addConnectionStatusChangedBlock(
      [](ConnectionStatus status) {
        if (status == ConnectionStatus::kForceLogout) {
          endAppSession();
          showAlert("您的账号已在其它设备登录", "已被迫下线");
        } else if (status == ConnectionStatus::kAutoConnectFailed) {
          endAppSession();
          showAlert("链接失败", "您已被迫下线");
        }
      },
      description(), 1);
}

void TVLChatKit::endAppSession() {
  TVLUserPassport::logout();
  kits::UsageStatistics::shared().signOff();
  base::NotificationCenter::defaultCenter().postNotificationName(KTVLLoginStatusChangeNotification);
}

void TVLChatKit::logout() {
  // Without a kit there is nothing to wait for, and the user asked to leave all the same.
  if (!messagingKit_) {
    endAppSession();
    return;
  }
  messagingKit_->core()->loginService()->asyncLogoutWithCompletion(
      [](const kits::Error&) { endAppSession(); });
}

// --- Requests.

template <class Manager>
const std::shared_ptr<Manager>& TVLChatKit::ownManager(std::shared_ptr<Manager>& slot) {
  if (!slot) {
    slot = Manager::create();
    slot->setDelegate(
        std::static_pointer_cast<RTAPIManagerApiCallBackDelegate>(shared_from_this()));
    slot->setParamSource(
        std::static_pointer_cast<RTAPIManagerParamSourceDelegate>(shared_from_this()));
  }
  return slot;
}

const std::shared_ptr<TVLGetCreditAPIManager>& TVLChatKit::getCreditAPIManager() {
  return ownManager(getCreditAPIManager_);
}

const std::shared_ptr<TVLLoginTimeManager>& TVLChatKit::loginTimeManager() {
  return ownManager(loginTimeManager_);
}

const std::shared_ptr<TVLPersonDetailAPIManager>& TVLChatKit::personalAPIManager() {
  return ownManager(personalAPIManager_);
}

base::Value TVLChatKit::paramsForApi(RTAPIBaseManager& manager) {
  std::string userID = TVLUserPassport::getUserID();
  if (dynamic_cast<TVLGetCreditAPIManager*>(&manager)) {
    return {{"userID", userID}, {"type", "1"}};
  }
  if (dynamic_cast<TVLLoginTimeManager*>(&manager)) return {{"userID", userID}};
  if (&manager == personalAPIManager_.get()) return {{"userID", userID}, {"visitorID", userID}};
  return base::Value::object();
}

void TVLChatKit::managerCallAPIDidSuccess(RTAPIBaseManager& manager) {
  if (auto* credit = dynamic_cast<TVLGetCreditAPIManager*>(&manager)) {
    // "0", "" or no amount at all is no reward.
    if (base::intValue(credit->credit()) != 0) {
      TVLOpenCreditPopView::showNumberOfCreditValue(credit->credit(), 0);
    }
    return;
  }
  if (&manager == personalAPIManager_.get()) {
    TVLUserPassport::setUserAccountStatusWithStatus(
        base::longLongValue(personalAPIManager_->personalInfo(), "accountStatus"));
  }
}

void TVLChatKit::managerCallAPIDidFailed(RTAPIBaseManager& manager) {
  TVLLog::info("%@", AIFLogLineText(manager.methodName() + " ", manager.methodName(),
                                    manager.fetchedRawData()));
}
