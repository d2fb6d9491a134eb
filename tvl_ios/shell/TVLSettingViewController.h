// The settings screen, pushed from the me tab: the blacklist, new-message settings, clearing the
// caches (with the image cache's size), feedback to the support account, business cooperation,
// the about screen and signing out. Clearing and signing out ask first (alerts tagged 1000 and
// 2000). Main thread only.
#pragma once

#include <memory>
#include <string>

#include "platform/ui/controllers/alert_view.h"
#include "platform/ui/lists/table_view.h"
#include "platform/ui/lists/table_view_delegate.h"
#include "platform/ui/text/attributed_string.h"
#include "tvl_ios/screen/TVLBaseViewController.h"

inline constexpr long kTVLClearCacheAlertTag = 1000;
inline constexpr long kTVLLogoutAlertTag = 2000;

class TVLSettingViewController : public TVLBaseViewController,
                                 public ui::TableViewDataSource,
                                 public ui::TableViewDelegate,
                                 public ui::AlertViewDelegate {
 public:
  TVLSettingViewController() { setHidesBottomBarWhenPushed(true); }

  const std::shared_ptr<ui::TableView>& myTableView() const { return myTableView_; }
  // The image cache's size on disk in bytes, as last read for the clear-cache row.
  float clean() const { return clean_; }

  void viewDidLoad() override;
  void clearCache();
  void clearCacheForLogOut();

  long numberOfRowsInSection(const std::shared_ptr<ui::TableView>& tableView,
                             long section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(
      const std::shared_ptr<ui::TableView>& tableView, const ui::IndexPath& indexPath) override;
  std::optional<long> numberOfSectionsInTableView(
      const std::shared_ptr<ui::TableView>& tableView) override;
  std::optional<double> heightForRowAtIndexPath(const std::shared_ptr<ui::TableView>& tableView,
                                                const ui::IndexPath& indexPath) override;
  std::optional<double> heightForHeaderInSection(const std::shared_ptr<ui::TableView>& tableView,
                                                 long section) override;
  std::optional<double> heightForFooterInSection(const std::shared_ptr<ui::TableView>& tableView,
                                                 long section) override;
  void didSelectRowAtIndexPath(const std::shared_ptr<ui::TableView>& tableView,
                               const ui::IndexPath& indexPath) override;
  void clickedButtonAtIndex(const std::shared_ptr<ui::AlertView>& alertView,
                            long buttonIndex) override;

 private:
  void confirm(long tag, const std::string& title, const std::string& message);
  void clearCaches();
  void pushScreen(const std::shared_ptr<ui::ViewController>& screen);

  std::shared_ptr<ui::TableView> myTableView_;
  float clean_ = 0;
};

// "%.2fM" of `bytes` in mebibytes.
std::string TVLCacheSizeText(float bytes);
// `total` with the first occurrence of `part` light grey in the 13-point system font.
ui::AttributedString highlightStr(const std::string& part, const std::string& total);
