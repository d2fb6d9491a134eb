// "新消息通知", pushed from the settings: the switches for new chat messages. Receiving them at
// all (section 0); the sound and vibration (section 1, shown only while receiving is on).
// Turning receiving on or off turns both others the same way; turning off the last of sound and
// vibration turns receiving off. Each change stores all three switches as "1" or "0".
//
// Opening reads the stored switches: a usable one is rewritten as "1" or "0", a missing one
// takes its default (TVLNewMessageSettings) and stays unstored until a switch changes. Main
// thread only.
#pragma once

#include <memory>

#include "platform/ui/lists/table_view.h"
#include "platform/ui/lists/table_view_delegate.h"
#include "tvl_ios/screen/TVLBaseViewController.h"

class TVLNewMsgNotifyViewController : public TVLBaseViewController,
                                      public ui::TableViewDataSource,
                                      public ui::TableViewDelegate {
 public:
  TVLNewMsgNotifyViewController() { setHidesBottomBarWhenPushed(true); }

  bool isReceiveNewMsg() const { return isReceiveNewMsg_; }
  bool isVoiceOn() const { return isVoiceOn_; }
  bool isShakeOn() const { return isShakeOn_; }
  const std::shared_ptr<ui::TableView>& myTableView() const { return myTableView_; }

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewDidLayoutSubviews() override;

  // After a switch changed: 0 receiving, 1 sound, 2 vibration; stores the three and reloads.
  void changeSwitchAtIndex(long index);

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

 private:
  void storeSwitches();

  bool isReceiveNewMsg_ = true;
  bool isVoiceOn_ = true;
  bool isShakeOn_ = false;
  std::shared_ptr<ui::TableView> myTableView_;
};
