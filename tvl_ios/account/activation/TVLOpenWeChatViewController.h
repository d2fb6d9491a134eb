// The activation-failed screen ("刷脸失败"): nobody the user knows was found, so it offers the
// official WeChat account that hands out invitation codes. "复制并去微信添加" copies the
// account id, closes the account screens, posts KTVLLoginStatusChangeNotification, goes to the
// first tab and opens the account's WeChat QR link. An empty id shows and copies the default
// account "davoriapp". Main thread only.
#pragma once

#include <memory>
#include <string>

#include "platform/ui/controls/button.h"
#include "platform/ui/controls/label.h"
#include "tvl_ios/screen/TVLBaseViewController.h"
#include "tvl_ios/session/TVLAppNotifications.h"

inline constexpr const char* kTVLDefaultWeChatAccount = "davoriapp";

class TVLOpenWeChatViewController : public TVLBaseViewController {
 public:
  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;

  const std::string& wcMemID() const { return wcMemID_; }
  void setWcMemID(const std::string& wcMemID) { wcMemID_ = wcMemID; }
  // The account shown and copied.
  std::string shownAccount() const;

  void openWeChat();

  const std::shared_ptr<ui::Label>& accountLabel() const { return accountLabel_; }
  const std::shared_ptr<ui::Button>& openButton() const { return openButton_; }

 private:
  std::string wcMemID_;
  std::shared_ptr<ui::Label> accountLabel_;
  std::shared_ptr<ui::Button> openButton_;
};
