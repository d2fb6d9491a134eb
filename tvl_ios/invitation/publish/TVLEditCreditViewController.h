// The last step of launching an invitation. The launch form pushes it with the invitation's
// fields; here the launcher chooses how much credit to spend (at least leastCredit, with the
// expected place in today's ranking fetched for each amount typed), whether applicants must put
// up a guarantee and how much, and (unless this is the first invitation) who can see it. The
// button runs the checks in order, asks for confirmation and publishes; after a publish the
// rest of the client is told, the invitation is shared to the platform chosen on the form and
// the finished screen is pushed.
//
// Who can see, for an account activated without its address book (status 1): the address book
// is read and uploaded first (the one phone-list builder, TVLPhoneList.h), then the chooser
// opens. Main thread only.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/base/value.h"
#include "platform/ui/controllers/alert_view.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/drawing/image.h"
#include "platform/ui/lists/table_view.h"
#include "platform/ui/lists/table_view_delegate.h"
#include "platform/ui/text/text_field.h"
#include "tvl_ios/account/shared/TVLActiveForAddressBookAPIManager.h"
#include "tvl_ios/invitation/publish/TVLEditCreditHeaderViews.h"
#include "tvl_ios/invitation/publish/TVLRankingAPIManager.h"
#include "tvl_ios/invitation/publish/TVLReleaseInviteAPIManager.h"
#include "tvl_ios/network/request/RTAPIManagerProtocols.h"
#include "tvl_ios/screen/TVLBaseViewController.h"

inline constexpr long kTVLRechargeAlertTag = 34567;
inline constexpr long kTVLConfirmPublishAlertTag = 34568;
inline constexpr long kTVLAddressBookDeniedAlertTag = 34569;

class TVLEditCreditViewController : public TVLBaseViewController,
                                    public ui::TableViewDataSource,
                                    public ui::TableViewDelegate,
                                    public ui::TextFieldDelegate,
                                    public ui::AlertViewDelegate,
                                    public RTAPIManagerApiCallBackDelegate,
                                    public RTAPIManagerParamSourceDelegate,
                                    public TVLEditCreditSectionTwoHeaderViewDelegate {
 public:
  TVLEditCreditViewController();
  ~TVLEditCreditViewController() override;

  // --- Inputs from the launch form, set before the push.
  // The invitation as request parameters ("userID", "content", "payType", "inviteObject",
  // "inviteNum", "activityID", "inviteTime", "lng", "lat").
  void setDataSource(const base::Value& dataSource);
  const base::Value& dataSource() const { return *dataSource_; }
  // The activity record ("activityName" and "activityAddress" are read).
  void setActivityInfo(const base::Value& activityInfo);
  void setLeastCredit(const std::string& leastCredit) { leastCredit_ = leastCredit; }
  void setRestCreditNum(const std::string& restCreditNum) { restCreditNum_ = restCreditNum; }
  void setShareUrl(const std::string& shareUrl) { shareUrl_ = shareUrl; }
  void setIsFirstInvite(bool isFirstInvite) { isFirstInvite_ = isFirstInvite; }
  void setFriendsNum(long friendsNum) { friendsNum_ = friendsNum; }
  void setMutualFriendsNum(long mutualFriendsNum) { mutualFriendsNum_ = mutualFriendsNum; }
  void setStrangerNum(long strangerNum) { strangerNum_ = strangerNum; }
  // 0 QQ, 1 Qzone, 2 WeChat session, 3 WeChat timeline, 4 none.
  void setSharePlat(long sharePlat) { sharePlat_ = sharePlat; }

  // --- State.
  const std::string& creditNum() const { return creditNum_; }
  const std::string& ensureCreditNum() const { return ensureCreditNum_; }
  const std::string& rankNum() const { return rankNum_; }
  bool isRequireApply() const { return isRequireApply_; }
  bool isShowOneMsg() const { return isShowOneMsg_; }
  bool isShowTwoMsg() const { return isShowTwoMsg_; }
  long friednsState() const { return friednsState_; }
  long circlesState() const { return circlesState_; }
  long strangersState() const { return strangersState_; }
  const std::shared_ptr<ui::TextField>& editCreditTextField() const { return editCreditTextField_; }
  const std::shared_ptr<ui::Button>& commitBtn() const { return commitBtn_; }
  const std::shared_ptr<ui::TableView>& myTableView() const { return myTableView_; }
  // The who-can-see row; none for a first invitation.
  std::optional<ui::IndexPath> permissionIndexPath() const;

  // Made on first use, with the screen as delegate and parameter source.
  const std::shared_ptr<TVLRankingAPIManager>& rankApiManager();
  const std::shared_ptr<TVLReleaseInviteAPIManager>& launchInvitApiManager();
  const std::shared_ptr<TVLActiveForAddressBookAPIManager>& activeForAddressBookManager();

  // --- Operations.
  void viewDidLoad() override;
  void commitInvitation();
  bool canCommitInvitation();
  void chosePermissionVC();
  void reloadTableView() override;
  // The height an expanded explanation adds to its header: the text at 13 points in the screen
  // width less 30, rounded up, at least 30, plus 20.
  static double heighForRowWithContent(const std::string& text);

  // --- Table.
  std::optional<long> numberOfSectionsInTableView(
      const std::shared_ptr<ui::TableView>& tableView) override;
  long numberOfRowsInSection(const std::shared_ptr<ui::TableView>& tableView,
                             long section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(
      const std::shared_ptr<ui::TableView>& tableView, const ui::IndexPath& indexPath) override;
  std::optional<double> heightForRowAtIndexPath(const std::shared_ptr<ui::TableView>& tableView,
                                                const ui::IndexPath& indexPath) override;
  std::optional<double> heightForHeaderInSection(const std::shared_ptr<ui::TableView>& tableView,
                                                 long section) override;
  std::optional<double> heightForFooterInSection(const std::shared_ptr<ui::TableView>& tableView,
                                                 long section) override;
  std::shared_ptr<ui::View> viewForHeaderInSection(const std::shared_ptr<ui::TableView>& tableView,
                                                   long section) override;
  std::shared_ptr<ui::View> viewForFooterInSection(const std::shared_ptr<ui::TableView>& tableView,
                                                   long section) override;
  void didSelectRowAtIndexPath(const std::shared_ptr<ui::TableView>& tableView,
                               const ui::IndexPath& indexPath) override;

  // --- Credit field, alerts, requests.
  std::optional<bool> shouldChangeCharactersInRange(const std::shared_ptr<ui::TextField>& textField,
                                                    ui::Range range,
                                                    const std::string& string) override;
  void clickedButtonAtIndex(const std::shared_ptr<ui::AlertView>& alertView,
                            long buttonIndex) override;
  base::Value paramsForApi(RTAPIBaseManager& manager) override;
  void managerCallAPIDidSuccess(RTAPIBaseManager& manager) override;
  void managerCallAPIDidFailed(RTAPIBaseManager& manager) override;

 private:
  void initalizedProperty();
  void setupNavigationBar();
  void loadBaseUI();
  void setupFooterView();
  void guaranteeSwitched(bool on);
  void toggleExplanation(bool& flag);
  void pushCreditManager();
  // Who can see: the address book first for status 1, then the chooser.
  void openPermission();
  void uploadAddressBook();
  void chosenStates(const base::Value& states);
  // Publishing: the avatar for the share is fetched beside the request; the steps after a
  // publish run once both are in.
  void publish();
  void avatarArrived(std::shared_ptr<ui::Image> avatar);
  void publishSucceeded();
  void finishPublish();
  void rankingAnswered(const TVLRankingAPIManager& manager);

  std::unique_ptr<base::Value> dataSource_;
  std::unique_ptr<base::Value> activityInfo_;
  std::string leastCredit_;
  std::string restCreditNum_;
  std::string shareUrl_;
  bool isFirstInvite_ = false;
  long friendsNum_ = 0;
  long mutualFriendsNum_ = 0;
  long strangerNum_ = 0;
  long sharePlat_ = 3;

  std::string creditNum_;
  std::string ensureCreditNum_ = "0";
  std::string rankNum_;
  bool isRequireApply_ = false;
  bool isShowOneMsg_ = false;
  bool isShowTwoMsg_ = false;
  long friednsState_ = 2;
  long circlesState_ = 2;
  long strangersState_ = 2;
  std::optional<ui::IndexPath> selectIndex_;
  std::unique_ptr<base::Value> addressBookArray_;
  std::string totalMsgOne_;
  std::string totalMsagTwo_;

  std::shared_ptr<ui::TextField> editCreditTextField_;
  std::shared_ptr<ui::Button> commitBtn_;
  std::shared_ptr<ui::TableView> myTableView_;
  std::shared_ptr<ui::View> tableFooterView_;

  std::shared_ptr<TVLRankingAPIManager> rankApiManager_;
  std::shared_ptr<TVLReleaseInviteAPIManager> launchInvitApiManager_;
  std::shared_ptr<TVLActiveForAddressBookAPIManager> activeForAddressBookManager_;

  std::shared_ptr<ui::Image> avatar_;
  uint64_t avatarLoad_ = 0;
  bool avatarIn_ = false;
  bool published_ = false;
};
