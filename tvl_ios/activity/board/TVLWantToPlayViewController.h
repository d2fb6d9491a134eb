// The daily check-in board, pushed with a plain initialiser by the invitations tab's check-in
// row and by the check-in prompt; it hides the tab bar.
//
// Opening, every pull-down and every posted mood line check the user in again (PlayState 1,
// under the HUD) and ask for the list only once that succeeded; the keyboard rises for the
// day's mood line on the first opening of a day. The bar carries back (to the navigation root),
// the title "我已签到" whose menu holds "取消签到" (an alert, then PlayState 2 and back to the
// root) and the "筛选" drop-down, which edits this board's own selection array and loads the
// first page without a check-in; a choice made while a list request runs is sent when that
// answer arrives. Rows and avatars open the user's page; the input bar (30 UTF-16 units, the
// return key a line break) posts the mood line and gets the text back when the post fails.
// Every successful PlayState posts KTVLWantPlayStateChangeNotification. Nothing is stored:
// filters start afresh at each opening. Main thread only.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/base/value.h"
#include "platform/ui/controllers/alert_view.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/lists/table_view_delegate.h"
#include "tvl_ios/activity/board/TVLWantPlayAPIManagers.h"
#include "tvl_ios/activity/board/TVLWantPlayFilterButton.h"
#include "tvl_ios/screen/TVLBaseViewController.h"
#include "tvl_ios/session/TVLAppNotifications.h"
#include "tvl_ios/ui/input/BHInputToolbarView.h"
#include "tvl_ios/ui/lists/TVLRefreshTableView.h"

class TVLWantToPlayViewController : public TVLBaseViewController,
                                    public ui::AlertViewDelegate,
                                    public ui::TableViewDataSource,
                                    public ui::TableViewDelegate,
                                    public BHInputToolbarViewDelegate,
                                    public RTAPIManagerApiCallBackDelegate,
                                    public RTAPIManagerParamSourceDelegate {
 public:
  static constexpr int kMaxMoodLine = 30;

  TVLWantToPlayViewController();
  ~TVLWantToPlayViewController() override;

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;

  // --- State.
  const base::Value& dataSource() const { return *dataSource_; }
  const base::Value& filterDataSource() const { return *filterDataSource_; }
  const std::shared_ptr<base::Value>& filterDefaultSelection() const {
    return filterDefaultSelection_;
  }
  long sex() const { return sex_; }
  long type() const { return type_; }
  long playState() const { return playState_; }
  const std::string& content() const { return content_; }
  // Whether a filter choice waits for the list request under way.
  bool filterPending() const { return filterPending_; }

  // --- Views.
  const std::shared_ptr<TVLRefreshTableView>& myTableView() const { return myTableView_; }
  const std::shared_ptr<ui::View>& barView() const { return barView_; }
  const std::shared_ptr<ui::Button>& backButton() const { return backButton_; }
  const std::shared_ptr<TVLWantPlayFilterButton>& filterBtn() const { return filterBtn_; }
  const std::shared_ptr<ui::Button>& wantToPlay() const { return wantToPlay_; }
  const std::shared_ptr<ui::Button>& unWantToPlay() const { return unWantToPlay_; }
  const std::shared_ptr<ui::View>& maskerView() const { return maskerView_; }
  // Made on first use.
  const std::shared_ptr<BHInputToolbarView>& inputToolbarView();

  // --- Requests (made on first use, with the board as delegate and parameter source).
  const std::shared_ptr<TVLIwantPlayAPIManager>& playListManager();
  const std::shared_ptr<TVLPlayStateAPIManager>& playStateManager();
  const std::shared_ptr<TVLReleaseContentAPIManager>& releaseManager();

  base::Value paramsForApi(RTAPIBaseManager& manager) override;
  void managerCallAPIDidSuccess(RTAPIBaseManager& manager) override;
  void managerCallAPIDidFailed(RTAPIBaseManager& manager) override;

  // --- Actions.
  // Checks in under the HUD; the list follows the check-in's success.
  void requestData();
  void requestNextPageData();
  // Reads sex and order from a selection array; unknown texts leave them as they are.
  void reloadFilterData(const base::Value& selection);
  void backSuperVC();
  void titleSelected();
  void showTitleView();
  void hiddenTitleView();
  void closeWantToPlay();
  void clickedButtonAtIndex(const std::shared_ptr<ui::AlertView>& alertView,
                            long buttonIndex) override;

  // --- The input bar.
  std::optional<bool> inputButtonPressed(const std::string& text) override;
  std::optional<bool> expandingTextViewShouldReturn(
      const std::shared_ptr<BHExpandingTextView>& expandingTextView) override;

  // --- The list.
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
  void initalizedProperty();
  void setupNavigationBar();
  void setupTableView();
  // "我已签到" and "取消签到": the same frame and look, the title's menu behind it.
  std::shared_ptr<ui::Button> titleButton(const std::string& title,
                                          std::shared_ptr<ui::Button> button);
  void setMenuEntryFrame(double y);
  void onFilterChosen(const base::Value& selection);
  void loadFirstPageForFilter();
  void onListAnswered();
  // The page over the list (type 3 nothing found, 2 failed with a retry); a pull on it still
  // reaches the list.
  void showListException(unsigned long type);
  void onCheckedInOrOut();
  void onMoodLinePosted();
  void pushPersonalPage(const base::Value& record);

  std::unique_ptr<base::Value> dataSource_;
  std::unique_ptr<base::Value> filterDataSource_;
  std::shared_ptr<base::Value> filterDefaultSelection_;
  long sex_ = -1;
  long type_ = 1;
  long playState_ = 1;
  std::string content_;
  bool filterPending_ = false;

  std::shared_ptr<TVLRefreshTableView> myTableView_;
  std::shared_ptr<ui::View> barView_;
  std::shared_ptr<ui::Button> backButton_;
  std::shared_ptr<TVLWantPlayFilterButton> filterBtn_;
  std::shared_ptr<ui::Button> wantToPlay_;
  std::shared_ptr<ui::Button> unWantToPlay_;
  std::shared_ptr<ui::View> maskerView_;
  std::shared_ptr<BHInputToolbarView> inputToolbarView_;

  std::shared_ptr<TVLIwantPlayAPIManager> playListManager_;
  std::shared_ptr<TVLPlayStateAPIManager> playStateManager_;
  std::shared_ptr<TVLReleaseContentAPIManager> releaseManager_;
};
