// The share manager: configures the share kit once at start-up, then posts a share (title, text,
// image, link) to one or several outside platforms in turn and, when the last platform answers
// 200 and the caller gave a completion, asks the server for the share reward and shows the
// award pop-up.
//
// A share reports once, after its last platform, with the last platform's response; when the
// last went well but an earlier platform failed (a code other than 200 and 5052), with that
// failure instead, so a failure is never swallowed. A key the kit does not know fails that
// platform (kShareResponseCodeFailed) rather than ending the share silently. A share started
// while another runs takes over; the older one reports the response it gets next and posts
// nothing more.
//
// One per process (dropped on a simulated relaunch). Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/kits/share/share_kit.h"
#include "platform/kits/share/share_ui_delegate.h"
#include "tvl_ios/account/shared/TVLCreditAPIManagers.h"
#include "tvl_ios/network/request/RTAPIManagerProtocols.h"

namespace ui {
class Image;
class ViewController;
}  // namespace ui

inline constexpr const char* kTVLDefaultShareText = "DAVORI·去邀约";

class TVLSocialShareManager : public RTAPIManagerApiCallBackDelegate,
                              public RTAPIManagerParamSourceDelegate,
                              public kits::ShareUIDelegate,
                              public std::enable_shared_from_this<TVLSocialShareManager> {
 public:
  using Completion = std::function<void(const kits::ShareResponse& response)>;

  static std::shared_ptr<TVLSocialShareManager> defaultTVLSocialShareManager();

  // Gives the share kit its keys (the "share.*" settings) and platforms.
  void configData();

  // Starts a share. An empty text becomes kTVLDefaultShareText, a null image "shareAppIcon".
  // With no platform nothing is posted and `completion` never runs; otherwise it runs once
  // (when given).
  static void shareWithPresentView(const std::shared_ptr<ui::ViewController>& presentView,
                                   const std::string& shareText, const std::string& shareTitle,
                                   std::shared_ptr<ui::Image> shareImage,
                                   const std::string& shareUrl,
                                   const std::vector<std::string>& snsTypes, Completion completion);

  // Posts the first platform still to post of the running share.
  void sharePlatforms();

  // The running (or last) share: platforms still to post, the first being posted now.
  std::vector<std::string> snsTypes() const;
  std::string shareText() const;
  std::string shareTitle() const;
  std::shared_ptr<ui::Image> shareImage() const;
  std::string url() const;
  // Null until a share was answered 200 with a completion.
  const std::shared_ptr<TVLGetCreditAPIManager>& getCreditAPIManager() const {
    return getCreditAPIManager_;
  }

  base::Value paramsForApi(RTAPIBaseManager& manager) override;
  void managerCallAPIDidSuccess(RTAPIBaseManager& manager) override;
  void managerCallAPIDidFailed(RTAPIBaseManager& manager) override;

  // The kit's page questions, answered with fixed values; the manager is not registered for
  // them, so they are asked only by whoever registers it: the sign-in page may close, the icon
  // sheet does not share at once, and the two notices are ignored.
  bool closeOauthWebViewController(const std::shared_ptr<ui::ViewController>& controller,
                                   kits::ShareKit& socialControllerService) override {
    return true;
  }
  bool isDirectShareInIconActionSheet() override { return false; }

  TVLSocialShareManager() = default;

 private:
  struct Share;

  // What the share kit answered for the first platform of `share`.
  void platformDidFinish(const std::shared_ptr<Share>& share, const kits::ShareResponse& response);
  void finish(const std::shared_ptr<Share>& share, const kits::ShareResponse& last);
  void askShareReward();

  std::shared_ptr<Share> share_;
  std::shared_ptr<TVLGetCreditAPIManager> getCreditAPIManager_;
};
