// The add-friend screen: finds users by an 11-digit mobile number beginning
// with 1 and lists them; a tap opens the user's page on the presented stack,
// where the friend request is made. The friends tab presents it as the root of
// its own TVLBaseNavigationController; it draws its own dark top bar (the
// number field and "取消", which dismisses) instead of the base bar. On
// appearing it switches the keyboard-avoidance manager and its toolbar off and
// opens the keyboard; the next screen shown switches them on again.
//
// The field refuses an edit that would pass 11 characters, and closes the
// keyboard. The search key checks the text first: empty says
// "搜索内容不能为空!", anything but "1" and ten digits says
// "请输入正确的手机号码!" (toasts of 0.2 s), and neither sends anything. Each
// answer replaces the rows (an answer without a list shows the manager's
// previous list) and shows "抱歉，该用户不存在~" when there are none; a failed
// search changes nothing. Main thread only.
#pragma once

#include <memory>
#include <string>

#include "platform/base/value.h"
#include "platform/ui/lists/table_view.h"
#include "platform/ui/lists/table_view_delegate.h"
#include "platform/ui/text/text_field.h"
#include "tvl_ios/network/request/RTAPIManagerProtocols.h"
#include "tvl_ios/people/add_friend/TVLSearchUserManager.h"
#include "tvl_ios/screen/TVLBaseViewController.h"
#include "tvl_ios/ui/feedback/TVLNullView.h"

class TVLAddFriendsVC : public TVLBaseViewController,
                        public RTAPIManagerApiCallBackDelegate,
                        public RTAPIManagerParamSourceDelegate,
                        public ui::TextFieldDelegate,
                        public ui::TableViewDataSource,
                        public ui::TableViewDelegate {
 public:
  static constexpr const char* kCellReuseIdentifier = "kTVLSearchFriendViewCellReuseIdentifer";
  static constexpr size_t kPhoneLength = 11;
  static constexpr double kToastSeconds = 0.2;

  TVLAddFriendsVC();
  ~TVLAddFriendsVC() override;

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;

  // Made on first use.
  const std::shared_ptr<TVLSearchUserManager>& searchUserManager();
  const std::shared_ptr<ui::TableView>& myTableView() const { return myTableView_; }
  const std::shared_ptr<ui::TextField>& searchTextField() const { return searchTextField_; }
  const std::shared_ptr<TVLNullView>& searchNullView() const { return searchNullView_; }
  const std::shared_ptr<ui::Button>& cancelButton() const { return cancelButton_; }
  const base::Value& dataSource() const { return *dataSource_; }

  // Whether `text` is "1" followed by exactly ten decimal digits.
  static bool isPhoneNumber(const std::string& text);

  void cancelAction();

  std::optional<bool> shouldChangeCharactersInRange(const std::shared_ptr<ui::TextField>& textField,
                                                    ui::Range range,
                                                    const std::string& string) override;
  std::optional<bool> textFieldShouldReturn(
      const std::shared_ptr<ui::TextField>& textField) override;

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
  void buildTopBar();
  void showToast(const std::string& text);

  std::shared_ptr<TVLSearchUserManager> searchUserManager_;
  std::shared_ptr<ui::TableView> myTableView_;
  std::shared_ptr<ui::TextField> searchTextField_;
  std::shared_ptr<ui::Button> cancelButton_;
  std::shared_ptr<TVLNullView> searchNullView_;
  std::unique_ptr<base::Value> dataSource_;
};
