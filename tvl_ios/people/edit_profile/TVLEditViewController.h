// Editing the signed-in user's own profile, opened with the profile record (setDataSource) and
// pushed. The screen keeps a working copy (TVLEditProfileDraft) and shows it in four sections:
// the avatar, the photo strip, the basic rows (nickname, birthday, height, hometown,
// signature) and the further rows (industry, company, job title, school, salary, hobbies,
// self-introduction). The option rows open their pickers from the value label; the pickers
// exist once the industry and salary options have arrived.
//
// Saving ends any editing first, uploads the new photos (compressed to 307200 bytes, one
// global-queue task each) and sends the whole copy; the stored photo addresses travel in their
// order on screen. A save waits for the options when they are missing (asking for them again)
// and never sends an empty industry or salary code in place of a shown one. A failed or partial
// upload sends nothing. A new avatar is uploaded when it is picked; a failed upload keeps the
// stored avatar. One save at a time; a screen closed meanwhile sends nothing. Main thread only
// (but the compression).
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/ui/lists/table_view.h"
#include "platform/ui/lists/table_view_delegate.h"
#include "tvl_ios/activity/shared/TVLCitySelectPickerView.h"
#include "tvl_ios/network/request/RTAPIBaseManager.h"
#include "tvl_ios/network/services/TVLQiniuUploadPhontos.h"
#include "tvl_ios/people/edit_profile/TVLEditPersonalIntroductionsCell.h"
#include "tvl_ios/people/edit_profile/TVLEditProfileDraft.h"
#include "tvl_ios/people/edit_profile/TVLShowPhotoCell.h"
#include "tvl_ios/people/edit_profile/TVLUpdatePersoninfoAPIManager.h"
#include "tvl_ios/people/shared/TVLGetUserOptionsAPIManager.h"
#include "tvl_ios/people/shared/TVLPhotoList.h"
#include "tvl_ios/screen/TVLBaseViewController.h"
#include "tvl_ios/ui/lists/TVLDatePickerView.h"
#include "tvl_ios/ui/lists/TVLPickerView.h"
#include "tvl_ios/ui/pictures/TVLImagePicker.h"

class TVLEditViewController : public TVLBaseViewController,
                              public RTAPIManagerApiCallBackDelegate,
                              public RTAPIManagerParamSourceDelegate,
                              public ui::TableViewDataSource,
                              public ui::TableViewDelegate,
                              public TVLShowPhotoCellDelegate,
                              public TVLPersonalIntroductionsCellDelegate,
                              public TVLDatePickerViewDelegate,
                              public TVLPickerViewDelegate {
 public:
  static constexpr size_t kImageBytes = 307200;
  static constexpr const char* kStatisticsPage = "EditInfoPage";
  static constexpr const char* kHometownPlaceholder = "呀，我的家乡";
  // Index paths of the option rows.
  static constexpr ui::IndexPath kBirthdayRow{2, 1};
  static constexpr ui::IndexPath kHeightRow{2, 2};
  static constexpr ui::IndexPath kHometownRow{2, 3};
  static constexpr ui::IndexPath kIndustryRow{3, 0};
  static constexpr ui::IndexPath kSalaryRow{3, 4};

  TVLEditViewController();
  ~TVLEditViewController() override;

  // The profile record; set before the push.
  void setDataSource(base::Value record);
  const base::Value& dataSource() const { return *dataSource_; }

  // The working copy and what the screen keeps beside it.
  const TVLEditProfileDraft& draft() const { return draft_; }
  const std::shared_ptr<TVLPhotoList>& picturesArray() const { return picturesArray_; }
  const std::vector<std::string>& basicInfoAry() const { return basicInfoAry_; }
  const std::vector<std::string>& jobAry() const { return jobOptions_.descs; }
  const std::vector<std::string>& salaryAry() const { return salaryOptions_.descs; }
  const std::vector<std::string>& heighAry() const { return heighAry_; }
  const std::optional<ui::IndexPath>& editIndexPath() const { return editIndexPath_; }
  const std::optional<ui::IndexPath>& editIndexPath2() const { return editIndexPath2_; }
  // The last height each text row reported.
  const std::map<ui::IndexPath, double>& inputHeightDict() const { return inputHeightDict_; }
  // The stored addresses the last save sent or is sending.
  const std::vector<std::string>& imgs() const { return imgs_; }
  bool isSaving() const { return saving_; }

  const std::shared_ptr<ui::TableView>& myTableView() const { return myTableView_; }
  // Null until the options have arrived.
  const std::shared_ptr<TVLDatePickerView>& datePickerView() const { return datePickerView_; }
  const std::shared_ptr<TVLPickerView>& heightPicker() const { return heightPicker_; }
  const std::shared_ptr<TVLPickerView>& jobPicker() const { return jobPicker_; }
  const std::shared_ptr<TVLPickerView>& salaryPicker() const { return salaryPicker_; }
  const std::shared_ptr<TVLCitySelectPickerView>& citiesSelectPickerView() const {
    return citiesSelectPickerView_;
  }
  const std::shared_ptr<TVLGetUserOptionsAPIManager>& getUserOptionsManager();
  const std::shared_ptr<TVLUpdatePersoninfoAPIManager>& saveInfoManager();

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;

  // Actions.
  void saveAction();
  // The avatar row's picture was tapped.
  void changeAvatar();
  // The picker handed back a new avatar: shown at once and uploaded.
  void avatarPicked(const std::shared_ptr<ui::Image>& image);

  base::Value paramsForApi(RTAPIBaseManager& manager) override;
  void managerCallAPIDidSuccess(RTAPIBaseManager& manager) override;
  void managerCallAPIDidFailed(RTAPIBaseManager& manager) override;

  void deleteImageAtIndex(long index, const std::shared_ptr<TVLPhotoList>& images) override;
  void textFieldFrameChangedToHeight(double height) override;
  void selectedItem(const std::shared_ptr<ui::DatePicker>& datePicker,
                    const std::string& item) override;
  void selectedItem(const std::shared_ptr<ui::PickerView>& pickerView,
                    const std::optional<std::string>& item) override;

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
  std::shared_ptr<ui::View> viewForHeaderInSection(const std::shared_ptr<ui::TableView>& tableView,
                                                   long section) override;
  void willDisplayCell(const std::shared_ptr<ui::TableView>& tableView,
                       const std::shared_ptr<ui::TableViewCell>& cell,
                       const ui::IndexPath& indexPath) override;

 private:
  // --- Set-up and the table (TVLEditViewController.cpp).
  void initializedProperty();
  void setupNavigationBar();
  void requestData();
  void setupTableView();
  void optionsArrived();
  void setupPickerView();
  std::shared_ptr<TVLPickerView> listPicker(const std::vector<std::string>& rows, long startRow);
  std::shared_ptr<ui::TableViewCell> avatarRow();
  std::shared_ptr<ui::TableViewCell> photoRow();
  std::shared_ptr<ui::TableViewCell> nicknameRow();
  std::shared_ptr<ui::TableViewCell> optionRow(const ui::IndexPath& indexPath);
  std::shared_ptr<ui::TableViewCell> textRow(const ui::IndexPath& indexPath);
  // The shown value of an option row ("" shows the placeholder).
  std::string optionValue(const ui::IndexPath& indexPath) const;
  void showPicker(const ui::IndexPath& indexPath);
  void textRowChanged(const ui::IndexPath& indexPath, const std::string& text);
  // Puts the chosen text into the option row's label.
  void showChosen(const ui::IndexPath& indexPath, const std::string& text);

  // --- The avatar and saving (TVLEditViewController+Save.cpp).
  void avatarUploaded(bool ok, const std::string& address);
  // Whether the shown industry and salary have their codes; alerts otherwise.
  bool optionsChosen();
  void uploadPhotos(std::vector<std::pair<size_t, std::shared_ptr<ui::Image>>> uploads);
  void photosUploaded(bool ok, const std::vector<size_t>& places,
                      const std::vector<std::string>& addresses);
  bool paramsIsCorrect();
  void sendUpdate();
  void saveEnded();

  std::unique_ptr<base::Value> dataSource_;
  TVLEditProfileDraft draft_;
  std::shared_ptr<TVLPhotoList> picturesArray_;
  std::vector<std::string> imgs_;
  std::vector<std::string> basicInfoAry_;
  TVLProfileOptions jobOptions_;
  TVLProfileOptions salaryOptions_;
  std::vector<std::string> heighAry_;
  std::optional<ui::IndexPath> editIndexPath_;
  std::optional<ui::IndexPath> editIndexPath2_;
  std::map<ui::IndexPath, double> inputHeightDict_;
  // The avatar picked and being uploaded (or uploaded), shown instead of the stored one.
  std::shared_ptr<ui::Image> pickedAvatar_;
  bool optionsArrived_ = false;
  bool saving_ = false;
  // A save waits for the options.
  bool saveAfterOptions_ = false;

  std::shared_ptr<TVLDatePickerView> datePickerView_;
  std::shared_ptr<TVLPickerView> heightPicker_;
  std::shared_ptr<TVLPickerView> jobPicker_;
  std::shared_ptr<TVLPickerView> salaryPicker_;
  std::shared_ptr<TVLCitySelectPickerView> citiesSelectPickerView_;
  std::shared_ptr<TVLImagePicker> avatarImagePicker_;
  std::shared_ptr<TVLQiniuUploadPhontos> uploadPhoto_;
  std::shared_ptr<TVLGetUserOptionsAPIManager> getUserOptionsManager_;
  std::shared_ptr<TVLUpdatePersoninfoAPIManager> saveInfoManager_;
  std::shared_ptr<ui::TableView> myTableView_;
};
