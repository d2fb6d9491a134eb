// What the launch form and the modify screen share: the form state (invited sex, people count,
// fee type, theme, time, the activity), the form-defaults request, the grouped table's first
// rows (choices, theme, activity) and the two picker sheets. Each screen adds its bar, its time
// row, its last rows and its own requests. The table:
//   section 0: invited sex ("对象");
//   section 1: people count ("人数", the second choice opens the count picker), fee type
//              ("费用"), theme ("邀约");
//   section 2: time, activity, then the screen's own rows.
// Main thread only.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/base/value.h"
#include "platform/ui/lists/table_view.h"
#include "platform/ui/lists/table_view_delegate.h"
#include "tvl_ios/invitation/form/TVLInviteFormRules.h"
#include "tvl_ios/invitation/form/TVLInviteInitAPIManager.h"
#include "tvl_ios/invitation/form/TVLLaunchThemeCell.h"
#include "tvl_ios/network/request/RTAPIManagerProtocols.h"
#include "tvl_ios/screen/TVLBaseViewController.h"
#include "tvl_ios/ui/lists/TVLDatePickerView.h"
#include "tvl_ios/ui/lists/TVLPickerView.h"

// The reuse identifiers a screen gives its shared rows.
struct TVLInviteFormIdentifiers {
  const char* cost;
  const char* theme;
  const char* time;
  const char* activity;
};

class TVLInviteFormScreen : public TVLBaseViewController,
                            public ui::TableViewDataSource,
                            public ui::TableViewDelegate,
                            public TVLPickerViewDelegate,
                            public TVLDatePickerViewDelegate,
                            public RTAPIManagerApiCallBackDelegate,
                            public RTAPIManagerParamSourceDelegate,
                            public TVLLaunchThemeCellDelegate {
 public:
  static constexpr long kThemeMaxBytes = 510;
  static ui::IndexPath sexIndexPath() { return ui::IndexPath::indexPathForRow(0, 0); }
  static ui::IndexPath countIndexPath() { return ui::IndexPath::indexPathForRow(0, 1); }
  static ui::IndexPath feeIndexPath() { return ui::IndexPath::indexPathForRow(1, 1); }
  static ui::IndexPath themeIndexPath() { return ui::IndexPath::indexPathForRow(2, 1); }
  static ui::IndexPath timeIndexPath() { return ui::IndexPath::indexPathForRow(0, 2); }
  static ui::IndexPath activityIndexPath() { return ui::IndexPath::indexPathForRow(1, 2); }

  ~TVLInviteFormScreen() override;

  // --- Input: the activity record ("activityID", "activityLink", "posterImg", "activityName",
  // "activityTime", "activityAddress", "price").
  void setActivityInfo(const base::Value& activityInfo);
  const base::Value& activityInfo() const { return *activityInfo_; }

  // --- State.
  const base::Value& invObjectArray() const { return *invObjectArray_; }
  const base::Value& invCountArray() const { return *invCountArray_; }
  const base::Value& feeTypeArray() const { return *feeTypeArray_; }
  long inviteObject() const { return inviteObject_; }
  long inviteNum() const { return inviteNum_; }
  long payType() const { return payType_; }
  long sexIndex() const { return sexIndex_; }
  long invNumIndex() const { return invNumIndex_; }
  long payTypeIndex() const { return payTypeIndex_; }
  const std::string& illustrateString() const { return illustrateString_; }
  const std::string& timeString() const { return timeString_; }
  const std::string& restCreditNum() const { return restCreditNum_; }
  double orightHeigth() const { return orightHeigth_; }
  // Stores the count and rebuilds the count choices (the row is not reloaded).
  void setInviteNum(long inviteNum);

  const std::shared_ptr<ui::TableView>& myTableView() const { return myTableView_; }
  const std::shared_ptr<TVLPickerView>& pickerView() const { return pickerView_; }
  const std::shared_ptr<TVLDatePickerView>& datePickerView() const { return datePickerView_; }
  // Made on first use, with the screen as delegate and parameter source.
  const std::shared_ptr<TVLInviteInitAPIManager>& dataManager();

  // --- Table, shared part.
  std::optional<double> heightForHeaderInSection(const std::shared_ptr<ui::TableView>& tableView,
                                                 long section) override;
  void didSelectRowAtIndexPath(const std::shared_ptr<ui::TableView>& tableView,
                               const ui::IndexPath& indexPath) override;

  // --- The count picker, the theme row.
  void selectedItem(const std::shared_ptr<ui::PickerView>& pickerView,
                    const std::optional<std::string>& item) override;
  void textFieldFrameChangedToHeight(double height) override;
  void textViewShouldBeginEditing() override;

  void touchesBegan(const ui::TouchSet& touches, const ui::Event* event) override;
  void reloadTableView();

 protected:
  TVLInviteFormScreen(TVLInviteFormIdentifiers identifiers, int firstDateDaysAhead);

  // The initial state: no choices, indexes 0, count 1, fee 0, invited sex -1, height 34.
  void initFormState();
  // The grouped table under the bar with a clear 80-point footer, and the two picker sheets
  // (the date sheet's first date `firstDateDaysAhead` days ahead at 18:00), all in the view.
  void buildForm();
  // The defaults of the last form-defaults answer applied to the form; what they were.
  TVLInviteInitDefaults applyInviteInitDefaults();

  // The shared rows' cells and heights (sections 0-1 and the activity row); null/none for
  // another row.
  std::shared_ptr<ui::TableViewCell> formCell(const std::shared_ptr<ui::TableView>& tableView,
                                              const ui::IndexPath& indexPath);
  std::optional<double> formRowHeight(const ui::IndexPath& indexPath) const;
  // The time row, with the label's text, colour and tag; taps run onTimeTapped().
  std::shared_ptr<ui::TableViewCell> timeCell(const std::shared_ptr<ui::TableView>& tableView,
                                              const std::string& text, const ui::Color& color,
                                              long tag);
  virtual void onTimeTapped() = 0;

  void reloadRow(const ui::IndexPath& indexPath);
  void showDatePicker();
  void setTimeString(std::string timeString) { timeString_ = std::move(timeString); }
  void setIllustrateString(std::string text) { illustrateString_ = std::move(text); }
  void setRestCreditNum(std::string restCreditNum) { restCreditNum_ = std::move(restCreditNum); }
  void setChoice(long& index, long& value, const base::Value& item, long itemIndex,
                 const ui::IndexPath& row);

  long inviteObject_ = -1;
  long inviteNum_ = 1;
  long payType_ = 0;
  long sexIndex_ = 0;
  long invNumIndex_ = 0;
  long payTypeIndex_ = 0;
  std::unique_ptr<base::Value> invObjectArray_;
  std::unique_ptr<base::Value> invCountArray_;
  std::unique_ptr<base::Value> feeTypeArray_;

 private:
  void openActivityPage();
  void showCountPicker();

  TVLInviteFormIdentifiers identifiers_;
  int firstDateDaysAhead_;
  std::unique_ptr<base::Value> activityInfo_;
  std::string illustrateString_;
  std::string timeString_;
  std::string restCreditNum_;
  double orightHeigth_ = TVLLaunchThemeCell::kMinTextHeight;

  std::shared_ptr<ui::TableView> myTableView_;
  std::shared_ptr<TVLPickerView> pickerView_;
  std::shared_ptr<TVLDatePickerView> datePickerView_;
  std::shared_ptr<TVLInviteInitAPIManager> dataManager_;
};
