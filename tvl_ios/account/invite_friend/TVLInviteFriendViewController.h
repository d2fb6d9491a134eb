// "邀请好友": the signed-in user's own invitation codes under "——专属邀请码——", used ones
// marked. The page is built once the codes have arrived; a failed request leaves only the
// bar. Main thread only.
#pragma once

#include <memory>

#include "platform/base/value.h"
#include "platform/ui/controls/image_view.h"
#include "platform/ui/lists/table_view.h"
#include "platform/ui/lists/table_view_delegate.h"
#include "tvl_ios/account/invite_friend/TVLInviteCodeListAPIManager.h"
#include "tvl_ios/screen/TVLBaseViewController.h"

class TVLInviteFriendViewController : public TVLBaseViewController,
                                      public ui::TableViewDataSource,
                                      public ui::TableViewDelegate,
                                      public RTAPIManagerApiCallBackDelegate,
                                      public RTAPIManagerParamSourceDelegate {
 public:
  TVLInviteFriendViewController();
  ~TVLInviteFriendViewController() override;

  void viewDidLoad() override;
  // The tab bar stays hidden while the screen is shown, whoever pushes it.
  bool hidesBottomBarWhenPushed() const override { return true; }

  base::Value paramsForApi(RTAPIBaseManager& manager) override;
  void managerCallAPIDidSuccess(RTAPIBaseManager& manager) override;
  void managerCallAPIDidFailed(RTAPIBaseManager& manager) override;

  long numberOfRowsInSection(const std::shared_ptr<ui::TableView>& tableView,
                             long section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(
      const std::shared_ptr<ui::TableView>& tableView, const ui::IndexPath& indexPath) override;
  std::optional<double> heightForRowAtIndexPath(const std::shared_ptr<ui::TableView>& tableView,
                                                const ui::IndexPath& indexPath) override;
  // Any row, a used code's too, shares its link through the share sheet.
  void didSelectRowAtIndexPath(const std::shared_ptr<ui::TableView>& tableView,
                               const ui::IndexPath& indexPath) override;

  const std::shared_ptr<TVLInviteCodeListAPIManager>& inviteCodeAPIManager();
  const std::shared_ptr<ui::TableView>& inviteCodeListTableView() const {
    return inviteCodeListTableView_;
  }
  const base::Value& inviteCodeListDataArray() const { return *inviteCodeListDataArray_; }
  const std::shared_ptr<ui::ImageView>& viewBackImageView() const { return viewBackImageView_; }

 private:
  void loadUI();

  std::shared_ptr<TVLInviteCodeListAPIManager> inviteCodeAPIManager_;
  std::shared_ptr<ui::TableView> inviteCodeListTableView_;
  std::shared_ptr<ui::ImageView> viewBackImageView_;
  std::unique_ptr<base::Value> inviteCodeListDataArray_;
};
