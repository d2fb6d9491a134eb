// The check-in prompt, pushed with a plain initialiser by the invitations tab's check-in row
// before the day's first check-in; it hides the tab bar. "打开今日签到" over an evening picture,
// the explanation, "打 开" (check in, then the board is pushed, which checks in once more) and
// "退 出" (check out, then back to the navigation root), both behind the sign-in and activation
// gates, and the check box "下次不再提示", stored through the session store's do-not-remind
// value ("0" ticked: the row goes straight to the board; "1" not). Each appearance stores "1"
// when nothing is stored and shows the box as the stored value says, so box, picture and stored
// value always agree. Every successful PlayState posts KTVLWantPlayStateChangeNotification.
// Main thread only.
#pragma once

#include <memory>
#include <string>

#include "platform/ui/controls/button.h"
#include "platform/ui/controls/label.h"
#include "tvl_ios/activity/board/TVLWantPlayAPIManagers.h"
#include "tvl_ios/screen/TVLBaseViewController.h"
#include "tvl_ios/session/TVLAppNotifications.h"

class TVLWantPlayMsgViewController : public TVLBaseViewController,
                                     public RTAPIManagerParamSourceDelegate,
                                     public RTAPIManagerApiCallBackDelegate {
 public:
  TVLWantPlayMsgViewController();
  ~TVLWantPlayMsgViewController() override;

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;

  // "1" join, "2" leave: what the next PlayState sends.
  const std::string& state() const { return state_; }
  bool checkBoxTicked() const { return checkBoxTicked_; }

  const std::shared_ptr<ui::Label>& subtTitleLable() const { return subtTitleLable_; }
  const std::shared_ptr<ui::Button>& selectShowTipBtn() const { return selectShowTipBtn_; }
  const std::shared_ptr<ui::Button>& closeButton() const { return closeButton_; }
  const std::shared_ptr<ui::Button>& openButton() const { return openButton_; }
  const std::shared_ptr<ui::Button>& backButton() const { return backButton_; }

  // Made on first use, with the prompt as delegate and parameter source.
  const std::shared_ptr<TVLPlayStateAPIManager>& playStateManager();

  void selectNeedShowTips();
  void openWantToPlay();
  void closeWantToPlay();

  base::Value paramsForApi(RTAPIBaseManager& manager) override;
  void managerCallAPIDidSuccess(RTAPIBaseManager& manager) override;
  void managerCallAPIDidFailed(RTAPIBaseManager& manager) override;

 private:
  void loadSubView();
  // The box's picture for the ticked state.
  void showCheckBox();
  // True when signed in and activated; otherwise presents registration or activation.
  bool passesAccountGates();
  void sendState(const char* state);
  std::shared_ptr<ui::Button> framedButton(const std::string& title, const ui::Rect& frame);

  std::string state_;
  bool checkBoxTicked_ = false;
  std::shared_ptr<ui::Label> subtTitleLable_;
  std::shared_ptr<ui::Button> selectShowTipBtn_;
  std::shared_ptr<ui::Button> closeButton_;
  std::shared_ptr<ui::Button> openButton_;
  std::shared_ptr<ui::Button> backButton_;
  std::shared_ptr<TVLPlayStateAPIManager> playStateManager_;
};
