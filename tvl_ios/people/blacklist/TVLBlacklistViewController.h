// "黑名单": the people the signed-in user has blacklisted, pushed from the
// settings. The list lives with the messaging kit's contact service, which
// gives only person ids; one member-info request per reading turns them into
// rows (name, avatar, job line) in the server's order. The pull-down reads
// everything again. Each row's remove button takes that person off the kit's
// list without asking, says "已从黑名单中移除" and reads everything again, or
// says "从黑名单移除失败". An empty list shows the nothing-found view without a
// button; a failed fetch (also without a messaging kit) or member-info request
// keeps the rows shown. A tap opens the person's page (a numeric "userID" by
// its digits). Main thread only; the kit's callbacks come on it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/base/value.h"
#include "platform/ui/lists/table_view_delegate.h"
#include "tvl_ios/chat/tribe/shared/TVLTribeMembersInfoManager.h"
#include "tvl_ios/network/request/RTAPIManagerProtocols.h"
#include "tvl_ios/screen/TVLBaseViewController.h"
#include "tvl_ios/ui/lists/TVLRefreshTableView.h"

class TVLBlacklistViewController : public TVLBaseViewController,
                                   public RTAPIManagerApiCallBackDelegate,
                                   public RTAPIManagerParamSourceDelegate,
                                   public ui::TableViewDataSource,
                                   public ui::TableViewDelegate {
 public:
  static constexpr const char* kCellReuseIdentifier = "kTVLBlackListCellReuseIdentifer";

  TVLBlacklistViewController();
  ~TVLBlacklistViewController() override;

  void viewDidLoad() override;

  // Made on first use.
  const std::shared_ptr<TVLTribeMembersInfoManager>& membersInfoManager();
  const std::shared_ptr<TVLRefreshTableView>& myTableView() const { return myTableView_; }
  // The blacklisted persons' ids in the kit's order.
  const std::vector<std::string>& personIDAry() const { return personIDAry_; }
  // The rows shown.
  const base::Value& dataSource() const { return *dataSource_; }

  // The progress HUD, then the kit's blacklist.
  void loadData();

  base::Value paramsForApi(RTAPIBaseManager& manager) override;
  void managerCallAPIDidSuccess(RTAPIBaseManager& manager) override;
  void managerCallAPIDidFailed(RTAPIBaseManager& manager) override;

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
  // What the kit's fetch answered: person ids, or an error code (0 for none).
  void blacklistFetched(std::vector<std::string> personIDs, int errorCode);
  // Takes `personID` off the kit's list, then says how it went.
  void removeFromBlacklist(const std::string& personID);

  std::shared_ptr<TVLTribeMembersInfoManager> membersInfoManager_;
  std::shared_ptr<TVLRefreshTableView> myTableView_;
  std::vector<std::string> personIDAry_;
  std::unique_ptr<base::Value> dataSource_;
};
