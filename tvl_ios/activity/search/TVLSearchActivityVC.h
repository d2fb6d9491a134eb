// Activity search, presented as the root of its own navigation: a field in a dark bar with
// "取消", the current city's activities whose name matches in activity rows, and the
// nothing-found view. Every end of editing decides: an empty field clears the rows and shows
// the nothing-found view without a request; any other text asks the first page for it. A
// further page asks for the query of the rows shown, whatever the field holds by then. Each
// answer posts KTVLPlaylistRefreshNotification with the open-invitation state. A login, logout
// or closed invitation repeats the search once one was made. Rows open the activity detail,
// their posters full screen, and their launch button runs the launch gate (sign-in only here).
// The hot words and their grid are built by buildHotWords, which nothing calls.
// Main thread only.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/base/notification.h"
#include "platform/ui/lists/collection_view.h"
#include "platform/ui/lists/table_view.h"
#include "platform/ui/lists/table_view_delegate.h"
#include "platform/ui/text/text_field.h"
#include "tvl_ios/activity/shared/TVLActivityLikeAPIManagers.h"
#include "tvl_ios/activity/shared/TVLActivityListAPIManager.h"
#include "tvl_ios/activity/shared/TVLLaunchGate.h"
#include "tvl_ios/activity/shared/TVLPlayListViewCell.h"
#include "tvl_ios/screen/TVLBaseViewController.h"
#include "tvl_ios/session/TVLAppNotifications.h"
#include "tvl_ios/ui/feedback/TVLNullView.h"
#include "tvl_ios/ui/lists/TVLRefreshTableView.h"

inline constexpr const char* kSearchListTableViewCellReuseIdentifier =
    "kSearchListTableViewCellReuseIdentifier";

class TVLSearchActivityVC : public TVLBaseViewController,
                            public ui::TextFieldDelegate,
                            public ui::TableViewDataSource,
                            public ui::TableViewDelegate,
                            public ui::CollectionViewDataSource,
                            public ui::CollectionViewDelegate,
                            public TVLPlayListViewCellDelegate,
                            public RTAPIManagerApiCallBackDelegate,
                            public RTAPIManagerParamSourceDelegate,
                            public RTAPIManagerInterceptor {
 public:
  TVLSearchActivityVC();
  ~TVLSearchActivityVC() override;

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;

  const std::shared_ptr<ui::TextField>& searchTextField() const { return searchTextField_; }
  const std::shared_ptr<ui::Button>& cancelButton() const { return cancelButton_; }
  const std::shared_ptr<TVLRefreshTableView>& myTableView() const { return myTableView_; }
  const std::shared_ptr<TVLNullView>& searchNullView() const { return searchNullView_; }
  const base::Value& dataSource() const { return *dataSource_; }
  const std::string& inviteID() const { return inviteID_; }
  bool isCollected() const { return launchGate_ && launchGate_->isCollected(); }
  const std::vector<std::string>& hotWordArray() const { return hotWordArray_; }
  // Null until buildHotWords.
  const std::shared_ptr<ui::CollectionView>& hotWordCollection() const {
    return hotWordCollection_;
  }
  // Null until the first search.
  const std::shared_ptr<TVLActivityListAPIManager>& searManagerIfMade() const {
    return searManager_;
  }

  const std::shared_ptr<TVLActivityListAPIManager>& searManager();
  const std::shared_ptr<TVLCollectActivityAPIManager>& collectionAPIManager();

  // "取消": ends editing (searching once more with text), then closes the modal stack.
  void cancelAction();
  // The "热门搜索" label and the grid of hot words.
  void buildHotWords();

  // --- The field.
  std::optional<bool> textFieldShouldReturn(
      const std::shared_ptr<ui::TextField>& textField) override;
  void textFieldDidEndEditing(const std::shared_ptr<ui::TextField>& textField) override;

  // --- Requests.
  base::Value paramsForApi(RTAPIBaseManager& manager) override;
  void managerCallAPIDidSuccess(RTAPIBaseManager& manager) override;
  void managerCallAPIDidFailed(RTAPIBaseManager& manager) override;

  // --- The rows.
  void lookPicture(const std::string& url, const std::shared_ptr<ui::Image>& thumbnail) override;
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

  // --- The hot words.
  long numberOfItemsInSection(const std::shared_ptr<ui::CollectionView>& collectionView,
                              long section) override;
  std::shared_ptr<ui::CollectionViewCell> cellForItemAtIndexPath(
      const std::shared_ptr<ui::CollectionView>& collectionView,
      const ui::IndexPath& indexPath) override;
  void didSelectItemAtIndexPath(const std::shared_ptr<ui::CollectionView>& collectionView,
                                const ui::IndexPath& indexPath) override;

 private:
  void buildSearchBar();
  void buildTable();
  void searchAgain(const base::Notification& notification);

  std::shared_ptr<ui::TextField> searchTextField_;
  std::shared_ptr<ui::Button> cancelButton_;
  std::shared_ptr<TVLRefreshTableView> myTableView_;
  std::shared_ptr<TVLNullView> searchNullView_;
  std::shared_ptr<ui::CollectionView> hotWordCollection_;
  std::unique_ptr<base::Value> dataSource_;
  std::string activityID_;
  std::string inviteID_;
  // The query of the first page asked last, and of the rows shown; further pages ask for the
  // latter.
  std::string askedQuery_;
  std::string shownQuery_;
  std::vector<std::string> hotWordArray_;
  std::shared_ptr<TVLLaunchGate> launchGate_;

  std::shared_ptr<TVLActivityListAPIManager> searManager_;
  std::shared_ptr<TVLCollectActivityAPIManager> collectionAPIManager_;
};
