// The tribes the signed-in user belongs to, pushed from the friends tab: each row the tribe's
// avatar (from the server, "defaultTribeIcon.png" until it names one) and name; a tap opens the
// tribe's conversation. The kit's local tribes on every appearance, the messaging server's on a
// pull-down; "nothing found" (type 3) when there are none. While shown, the list follows the
// kit's events: the user expelled, leaving, or the tribe dissolved removes its row; the user
// joining appends it once. Main thread only.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/base/value.h"
#include "platform/kits/messaging/tribe_service.h"
#include "platform/ui/lists/table_view.h"
#include "platform/ui/lists/table_view_delegate.h"
#include "tvl_ios/screen/TVLBaseViewController.h"
#include "tvl_ios/ui/lists/TVLRefreshTableView.h"

class TVLGetGroupAvatar;

// The rows of `rows` (tribe row records {"groupID", "groupName", "groupImg"}, in the kit's
// order) with each "groupImg" taken from the first of `groups` (group info records) naming the
// same "groupID"; "" when none does. Every row stays, once, where it was.
base::Value TVLMergeTribeAvatars(const base::Value& rows, const base::Value& groups);

class TVLTribeListVC : public TVLBaseViewController,
                       public ui::TableViewDataSource,
                       public ui::TableViewDelegate {
 public:
  TVLTribeListVC();
  ~TVLTribeListVC() override;

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewDidDisappear(bool animated) override;

  // The key of the screen's kit event hooks.
  std::string description() const;

  const std::shared_ptr<TVLGetGroupAvatar>& getAvatar() const { return getAvatar_; }
  const std::shared_ptr<TVLRefreshTableView>& myTableView() const { return myTableView_; }
  const std::vector<std::string>& tribeIDAry() const { return tribeIDAry_; }
  // Tribe row records in display order.
  const base::Value& tribeAvatarAry() const { return *tribeAvatarAry_; }

  // The kit's local tribes.
  void loadData();
  // The messaging server's tribes (the pull-down).
  void refreshData();
  void getTribesAvatar();
  void deleteTribeFromTableViewWithTribeID(const std::string& tribeID);
  void insertTribeToTableViewWithTribeID(const std::string& tribeID);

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
  void loadBaseUI();
  void addTribeCallbackBlocks();
  void removeTribeCallbackBlocks();
  // Rebuilds both lists from `tribes` in their order.
  void showTribes(const std::vector<kits::messaging::Tribe>& tribes);
  // The kit's tribe service; null without a kit object.
  std::shared_ptr<kits::messaging::TribeService> tribeService() const;
  // The person signed in to messaging is `person`.
  bool isMe(const kits::messaging::Person& person) const;

  std::weak_ptr<kits::messaging::TribeService> hookedTribes_;
  std::shared_ptr<TVLGetGroupAvatar> getAvatar_;
  std::shared_ptr<TVLRefreshTableView> myTableView_;
  std::vector<std::string> tribeIDAry_;
  std::unique_ptr<base::Value> tribeAvatarAry_;
};
