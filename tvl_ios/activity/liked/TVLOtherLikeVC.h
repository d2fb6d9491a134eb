// Another user's liked activities ("TA喜欢的"), opened from that user's page with the user's id:
// activity rows (poster tap off, launch button hidden), a row opening the activity's web page,
// pull-down and load-more, a cached first page followed by a network refresh, and the
// nothing-found page when the list is empty.
//
// Two paths nothing reaches are built as well: the rows' launch block (the launch gate of
// another user's liked list) and taking back a like of a row (deleteLikedActivity). Both the
// like and the un-like go out in the signed-in user's name, for the row's activity, as every
// other like does. Main thread only.
#pragma once

#include <memory>
#include <string>

#include "platform/ui/lists/table_view.h"
#include "platform/ui/lists/table_view_delegate.h"
#include "tvl_ios/activity/shared/TVLActivityCollectListAPIManager.h"
#include "tvl_ios/activity/shared/TVLActivityLikeAPIManagers.h"
#include "tvl_ios/activity/shared/TVLLaunchGate.h"
#include "tvl_ios/screen/TVLBaseViewController.h"
#include "tvl_ios/ui/lists/TVLRefreshTableView.h"

inline constexpr const char* kTVLOtherLikeCellReuseIdentifer = "kTVLOtherLikeCellReuseIdentifer";

class TVLOtherLikeVC : public TVLBaseViewController,
                       public ui::TableViewDataSource,
                       public ui::TableViewDelegate,
                       public RTAPIManagerApiCallBackDelegate,
                       public RTAPIManagerParamSourceDelegate,
                       public RTAPIManagerInterceptor {
 public:
  TVLOtherLikeVC();
  ~TVLOtherLikeVC() override;

  void setUserID(std::string userID) { userID_ = std::move(userID); }
  const std::string& userID() const { return userID_; }

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;

  const std::shared_ptr<TVLRefreshTableView>& myTableView() const { return myTableView_; }
  const base::Value& likeList() const { return *likeList_; }
  bool isCollected() const { return launchGate_ && launchGate_->isCollected(); }
  const std::shared_ptr<TVLLaunchGate>& launchGate() const { return launchGate_; }

  const std::shared_ptr<TVLActivityCollectListAPIManager>& activityAPIManager();
  const std::shared_ptr<TVLCollectActivityAPIManager>& collectionAPIManager();
  const std::shared_ptr<TVLDelCollectActivityAPIManager>& delActAPIManager();

  // Removes the row of `section` and takes its like back.
  void deleteLikedActivity(long section);

  base::Value paramsForApi(RTAPIBaseManager& manager) override;
  void managerCallAPIDidSuccess(RTAPIBaseManager& manager) override;
  void managerCallAPIDidFailed(RTAPIBaseManager& manager) override;
  void managerAfterPerformSuccessWithResponse(RTAPIBaseManager& manager,
                                              const AIFURLResponsePtr& response) override;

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
  void didSelectRowAtIndexPath(const std::shared_ptr<ui::TableView>& tableView,
                               const ui::IndexPath& indexPath) override;

 private:
  std::string userID_;
  std::unique_ptr<base::Value> likeList_;
  // The activity of a pending un-like and of a pending like.
  std::string actCollectID_;
  std::string activityID_;

  std::shared_ptr<TVLRefreshTableView> myTableView_;
  std::shared_ptr<TVLLaunchGate> launchGate_;
  std::shared_ptr<TVLActivityCollectListAPIManager> activityAPIManager_;
  std::shared_ptr<TVLCollectActivityAPIManager> collectionAPIManager_;
  std::shared_ptr<TVLDelCollectActivityAPIManager> delActAPIManager_;
};
