// The base of the two activation success screens (code, address book): both end with the same
// entry into the application. enterApplication() signs in to messaging with the session's
// messaging name and password; once messaging accepts it hides the HUD, reports the login time,
// asks for the daily reward, dismisses the presentation that holds the screen, posts
// KTVLLoginStatusChangeNotification, uploads the position and opens the user's store. A
// refusal shows TVLShowMessagingRefusal's alert; the screen stays either way, so the user can
// try again (the activated session stays stored). A reward above 0 shows the pop-up while the
// screen still exists. Main thread only.
#pragma once

#include <memory>

#include "platform/kits/error.h"
#include "tvl_ios/account/shared/TVLCreditAPIManagers.h"
#include "tvl_ios/account/shared/TVLLoginAPIManager.h"
#include "tvl_ios/screen/TVLBaseViewController.h"
#include "tvl_ios/session/TVLAppNotifications.h"

class TVLActivationSuccessVC : public TVLBaseViewController,
                               public RTAPIManagerApiCallBackDelegate,
                               public RTAPIManagerParamSourceDelegate {
 public:
  void enterApplication();

  // The login-time report and the reward; subclasses pass other managers' calls on here.
  base::Value paramsForApi(RTAPIBaseManager& manager) override;
  void managerCallAPIDidSuccess(RTAPIBaseManager& manager) override;
  void managerCallAPIDidFailed(RTAPIBaseManager& manager) override;

  const std::shared_ptr<TVLLoginTimeManager>& loginTimeManager();
  const std::shared_ptr<TVLGetCreditAPIManager>& getCreditAPIManager();

 private:
  void messagingAccepted();
  void messagingRefused(const kits::Error& error);

  std::shared_ptr<TVLLoginTimeManager> loginTimeManager_;
  std::shared_ptr<TVLGetCreditAPIManager> getCreditAPIManager_;
};
