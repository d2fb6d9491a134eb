// Reporting another user, opened with the reported user's id and pushed. The user chooses
// exactly one of the reasons the server lists, may type a reason of up to 30 characters and
// attach up to four screenshots, and sends. Screenshots are compressed to 307200 bytes each
// (one global-queue task each) and uploaded; their stored addresses travel as "imgs" in the
// order of the screenshots. A failed upload sends nothing and says so. From the tap until the
// send ends the button takes no touches; a success says "举报成功" and closes the screen.
// A screen without a reported user sends nothing. Main thread only (but the compression).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/controls/button.h"
#include "platform/ui/lists/table_view.h"
#include "platform/ui/lists/table_view_delegate.h"
#include "tvl_ios/network/request/RTAPIBaseManager.h"
#include "tvl_ios/network/services/TVLQiniuUploadPhontos.h"
#include "tvl_ios/people/report/TVLReasonsListAPIManager.h"
#include "tvl_ios/people/report/TVLReportCommentAPIManager.h"
#include "tvl_ios/people/report/TVLReportOtherItem.h"
#include "tvl_ios/people/report/TVLReportOtherWithImagesTableViewCell.h"
#include "tvl_ios/people/shared/TVLPhotoList.h"
#include "tvl_ios/screen/TVLBaseViewController.h"

class TVLReportOtherViewController : public TVLBaseViewController,
                                     public RTAPIManagerApiCallBackDelegate,
                                     public RTAPIManagerParamSourceDelegate,
                                     public ui::TableViewDataSource,
                                     public ui::TableViewDelegate,
                                     public TVLReportOtherWithImagesTableViewCellDelegate {
 public:
  static constexpr long kReasonButtonTag = 1000;
  static constexpr long kReasonLabelTag = 2000;
  static constexpr size_t kScreenshotBytes = 307200;

  TVLReportOtherViewController();
  ~TVLReportOtherViewController() override;

  void setUserID(std::string userID) { userID_ = std::move(userID); }
  const std::string& userID() const { return userID_; }

  // The reasons as the server sent them (an empty array before any), the chosen row (-1: none)
  // and its flags, the screenshots, the reason text and the addresses of the last upload.
  const base::Value& typesArray() const { return *typesArray_; }
  long indexInt() const { return indexInt_; }
  const std::vector<TVLReportOtherItem>& dataArray() const { return dataArray_; }
  const std::shared_ptr<TVLPhotoList>& picturesArray() const { return picturesArray_; }
  const std::string& contentStr() const { return contentStr_; }
  const std::vector<std::string>& imgs() const { return imgs_; }

  const std::shared_ptr<ui::TableView>& reportTableView() const { return reportTableView_; }
  const std::shared_ptr<ui::Button>& sendButton() const { return sendButton_; }
  const std::shared_ptr<TVLReasonsListAPIManager>& reasonListAPIManager();
  const std::shared_ptr<TVLReportCommentAPIManager>& reportCommentAPIManager();

  void viewDidLoad() override;

  // Actions.
  void typeSelected(const std::shared_ptr<ui::Button>& button);
  void sendReport();

  base::Value paramsForApi(RTAPIBaseManager& manager) override;
  void managerCallAPIDidSuccess(RTAPIBaseManager& manager) override;
  void managerCallAPIDidFailed(RTAPIBaseManager& manager) override;

  void deleteImageAtIndex(long index, const std::shared_ptr<TVLPhotoList>& images) override;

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
  void didSelectRowAtIndexPath(const std::shared_ptr<ui::TableView>& tableView,
                               const ui::IndexPath& indexPath) override;

 private:
  void addMainView();
  void chooseReason(long row);
  std::shared_ptr<ui::TableViewCell> reasonRow(long row);
  std::shared_ptr<ui::TableViewCell> inputRow();
  // Compresses and uploads the screenshots, then sends with their addresses.
  void uploadScreenshots();
  void screenshotsUploaded(bool ok, const std::vector<std::string>& addresses);
  // The send ended (sent, failed or refused): the button takes touches again.
  void sendEnded();

  std::string userID_;
  std::unique_ptr<base::Value> typesArray_;
  std::vector<TVLReportOtherItem> dataArray_;
  long indexInt_ = -1;
  std::shared_ptr<TVLPhotoList> picturesArray_;
  std::string contentStr_;
  std::vector<std::string> imgs_;
  std::shared_ptr<TVLQiniuUploadPhontos> uploadPhoto_;
  std::shared_ptr<TVLReasonsListAPIManager> reasonListAPIManager_;
  std::shared_ptr<TVLReportCommentAPIManager> reportCommentAPIManager_;
  std::shared_ptr<ui::TableView> reportTableView_;
  std::shared_ptr<ui::Button> sendButton_;
};
