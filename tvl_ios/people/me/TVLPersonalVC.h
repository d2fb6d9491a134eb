// The me tab (the fifth tab, "自己"). Signed out it shows the sign-in prompt; signed in but not
// activated, the activation prompt; activated, the user's own summary: the profile row (opens
// the editor), the credit row (the balance screen and how to earn credit), the launched,
// signed-up, taken-part and liked lists with their counts, the recent visitors and inviting
// friends. The bar's right button opens the settings (hidden while signed out).
//
// The own record is fetched, without a HUD, every time the tab appears for an activated user;
// a failure shows the load-failed page, whose button asks again. Each answer sets the
// session's credit and stored avatar, and the first one of an installation shows the coach
// mark. The record shown is always the signed-in user's: a change of user clears it, and an
// answer for a user no longer signed in is dropped. Main thread only.
#pragma once

#include <memory>
#include <string>

#include "platform/ui/lists/table_view_delegate.h"
#include "tvl_ios/network/request/RTAPIBaseManager.h"
#include "tvl_ios/people/me/TVLPersonalTableView.h"
#include "tvl_ios/people/shared/TVLPersonDetailAPIManager.h"
#include "tvl_ios/screen/TVLBaseViewController.h"

inline constexpr const char* kTVLisFirstIntoPersonalVC = "kTVLisFirstIntoPersonalVC";

class TVLPersonalVC : public TVLBaseViewController,
                      public RTAPIManagerApiCallBackDelegate,
                      public RTAPIManagerParamSourceDelegate,
                      public ui::TableViewDataSource,
                      public ui::TableViewDelegate {
 public:
  static constexpr const char* kStatisticsPage = "SelfPage";

  TVLPersonalVC();
  ~TVLPersonalVC() override;

  // The signed-in user's record as last received; empty before one (and after a change of
  // user).
  const base::Value& personalInfo() const { return *personalInfo_; }
  const std::shared_ptr<TVLPersonalTableView>& myTableView() const { return myTableView_; }
  // The coach mark while it shows, else null.
  const std::shared_ptr<ui::View>& indicatorView() const { return indicatorView_; }
  const std::shared_ptr<TVLPersonDetailAPIManager>& personalAPIManager();

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;

  // The notification's action: the prompt or the rows, for whoever is signed in now.
  void loginStatusChanged();
  void requestData();
  // The settings entry.
  void gotoSetting();

  base::Value paramsForApi(RTAPIBaseManager& manager) override;
  void managerCallAPIDidSuccess(RTAPIBaseManager& manager) override;
  void managerCallAPIDidFailed(RTAPIBaseManager& manager) override;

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
  void willDisplayCell(const std::shared_ptr<ui::TableView>& tableView,
                       const std::shared_ptr<ui::TableViewCell>& cell,
                       const ui::IndexPath& indexPath) override;
  void didSelectRowAtIndexPath(const std::shared_ptr<ui::TableView>& tableView,
                               const ui::IndexPath& indexPath) override;

 private:
  void setupTableView();
  void showCoachMark();
  // "好像失败了" over the tab; its button asks again.
  void showFailurePage();
  void push(const std::shared_ptr<ui::ViewController>& screen);
  std::shared_ptr<ui::TableViewCell> avatarRow();
  std::shared_ptr<ui::TableViewCell> creditRow();
  std::shared_ptr<ui::TableViewCell> entryRow(const ui::IndexPath& indexPath);

  std::unique_ptr<base::Value> personalInfo_;
  // Whose record personalInfo() is, and whom the request in flight asks for.
  std::string shownUserID_;
  std::string requestedUserID_;
  std::shared_ptr<TVLPersonalTableView> myTableView_;
  std::shared_ptr<ui::View> indicatorView_;
  std::shared_ptr<TVLPersonDetailAPIManager> personalAPIManager_;
};
