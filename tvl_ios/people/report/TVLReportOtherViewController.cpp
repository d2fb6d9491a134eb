/*
 * Drives the report screen. viewDidLoad asks for the reasons, and the first successful answer
 * builds a grouped table with a send footer; later answers only reload it. Section 0 has one
 * reason row per server entry, and section 1 is the single screenshot-and-text row. Choosing a
 * reason keeps indexInt_ and the typeSelected flags in step, while the input row writes the typed
 * reason into contentStr_ and shares picturesArray_. Sending checks the choice and the user, then
 * either posts at once or first compresses and uploads the screenshots; paramsForApi builds the
 * request from this state.
 */
#include "tvl_ios/people/report/TVLReportOtherViewController.h"

#include <mutex>

#include <nlohmann/json.hpp>

#include "platform/base/dispatch_group.h"
#include "platform/base/dispatch_queue.h"
#include "platform/base/global_queue.h"
#include "platform/base/value_readers.h"
#include "platform/ui/app/screen.h"
#include "platform/ui/controllers/navigation_controller.h"
#include "platform/ui/controllers/tab_bar.h"
#include "platform/ui/controllers/tab_bar_controller.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/text/font.h"
#include "tvl_ios/ToolModles/Error/log.log/TVLLog.h"
#include "tvl_ios/people/photo_pager/TVLDeletePhotoViewController.h"
#include "tvl_ios/people/report/TVLReportOtherTableViewCell.h"
#include "tvl_ios/session/TVLUserPassport.h"
#include "tvl_ios/ui/feedback/UIViewController+HUD.h"
#include "tvl_ios/ui/pictures/UIImage+TVLCompression.h"
#include "tvl_ios/ui/text/NSString+JSON.h"
#include "tvl_ios/ui/views/RGBColor.h"
#include "tvl_ios/ui/views/TVLScreenSize.h"

namespace {

// Height of each section header and of the header view built for it; the footer height is kept
// just above zero.
constexpr double kHeaderHeight = 40;
constexpr double kFooterHeight = 0.01;
constexpr double kSendFooterHeight = 165;
// The first title heads the reason list; the second heads the input row, and any section other
// than 0 gets it.
const char* const kSectionTitles[] = {"请选择举报原因", "你可以上传4张截图并输入举报理由"};

// Dark colour for a chosen reason's text and for the section titles. The grey of unchosenColor is
// the colour the reason row's label is built with.
ui::Color chosenColor() {
  return rgbColor(43, 43, 54);
}

ui::Color unchosenColor() {
  return rgbColor(136, 136, 136);
}

// The compressed screenshots, each in the place of its screenshot.
struct CompressedScreenshots {
  // Guards datas: compression tasks write into it from global-queue threads, and the notify block
  // moves it out.
  std::mutex mutex;
  // Sized to the screenshot count before any task starts, so each task writes only its own slot i
  // and the order is kept. With three screenshots, the task for i = 1 may finish first and still
  // lands in datas[1].
  std::vector<std::vector<uint8_t>> datas;
};

}  // namespace

// The reasons start as an empty array and the screenshot list exists from construction, so the
// table and paramsForApi have something to read before any answer.
TVLReportOtherViewController::TVLReportOtherViewController()
    : typesArray_(std::make_unique<base::Value>(base::Value::array())),
      picturesArray_(std::make_shared<TVLPhotoList>()) {}

TVLReportOtherViewController::~TVLReportOtherViewController() = default;

const std::shared_ptr<TVLReasonsListAPIManager>&
TVLReportOtherViewController::reasonListAPIManager() {
  return screenManager(reasonListAPIManager_);
}

const std::shared_ptr<TVLReportCommentAPIManager>&
TVLReportOtherViewController::reportCommentAPIManager() {
  return screenManager(reportCommentAPIManager_);
}

void TVLReportOtherViewController::viewDidLoad() {
  TVLBaseViewController::viewDidLoad();
  foreverFullScreenFit();
  // Made before any send, so a later upload always finds an uploader.
  uploadPhoto_ = TVLQiniuUploadPhontos::create();
  // Starts the reasons request; the table itself is built only when the answer arrives, in
  // managerCallAPIDidSuccess.
  reasonListAPIManager()->loadData();
  // No reason is chosen until the user taps one.
  indexInt_ = -1;
  createNavBarViewTitle("举报", "", std::nullopt, &TVLBaseViewController::backAction, nullptr);
}

void TVLReportOtherViewController::addMainView() {
  const double width = TVLScreenWidth();
  auto self = selfAs<TVLReportOtherViewController>();
  // The table starts 64 points down, below the navigation bar, and fills the rest of the view's
  // height.
  reportTableView_ = std::make_shared<ui::TableView>(
      ui::Rect(0, 64, width, view()->bounds().height() - 64), ui::TableViewStyle::Grouped);
  reportTableView_->setShowsVerticalScrollIndicator(false);
  reportTableView_->setSeparatorInset(ui::EdgeInsets{});
  reportTableView_->setLayoutMargins(ui::EdgeInsets{});
  reportTableView_->setDataSource(self);
  reportTableView_->setDelegate(self);

  // The footer holds the send button 60 points below the last section, on the table's own
  // background.
  auto footer = std::make_shared<ui::View>(ui::Rect(0, 0, width, kSendFooterHeight));
  footer->setBackgroundColor(reportTableView_->backgroundColor());
  sendButton_ = std::make_shared<ui::Button>(ui::Rect(8, 60, width - 16, 45));
  sendButton_->layer().setCornerRadius(3);
  sendButton_->layer().setMasksToBounds(true);
  sendButton_->setBackgroundColor(rgbColor(43, 43, 54));
  sendButton_->setTitle("确认发送", ui::ControlStateNormal);
  // Each tap goes to sendReport, which stops further taps until the send ends.
  sendButton_->addTarget(self, &TVLReportOtherViewController::sendReport,
                         ui::ControlEventTouchUpInside);
  footer->addSubview(sendButton_);
  reportTableView_->setTableFooterView(footer);
  view()->addSubview(reportTableView_);
}

// --- Requests.

base::Value TVLReportOtherViewController::paramsForApi(RTAPIBaseManager& manager) {
  // Only the report request takes parameters; the reasons request gets an empty object.
  if (&manager != reportCommentAPIManager_.get()) return base::Value::object();
  base::Value params{
      {"reportedUserID", userID_},
      {"userID", TVLUserPassport::getUserID()},
      {"reportID",
       base::stringValue(base::element(*typesArray_, static_cast<size_t>(indexInt_)), "reportID")},
  };
  if (!imgs_.empty()) {
    // The addresses go as one JSON text of the whole array; if encoding gives nothing, imgs is
    // left out.
    if (auto json = toJSONData(base::Value(imgs_))) params["imgs"] = *json;
  }
  // An empty reason is left out of the request rather than sent as an empty string.
  if (!contentStr_.empty()) params["reason"] = contentStr_;
  return params;
}

void TVLReportOtherViewController::managerCallAPIDidSuccess(RTAPIBaseManager& manager) {
  hideChatHud();
  if (&manager == reasonListAPIManager_.get()) {
    const base::Value& reasons = reasonListAPIManager_->dataSource();
    *typesArray_ = reasons.is_array() ? reasons : base::Value::array();
    // One cleared flag per reason and no choice, since a new list need not match the rows of the
    // old one.
    dataArray_.assign(typesArray_->size(), TVLReportOtherItem{});
    indexInt_ = -1;
    // The first answer builds the table; later ones only reload it.
    if (reportTableView_) {
      reportTableView_->reloadData();
    } else {
      addMainView();
    }
    return;
  }
  if (&manager == reportCommentAPIManager_.get()) {
    ::chatShowHint(*view(), "举报成功");
    // The button is freed before the screen closes.
    sendEnded();
    backAction();
  }
}

void TVLReportOtherViewController::managerCallAPIDidFailed(RTAPIBaseManager& manager) {
  hideChatHud();
  TVLLog::info("失败：\n%@", manager.methodName());
  // Only a failed report frees the button. A failed reasons request before any success leaves the
  // screen with no table.
  if (&manager == reportCommentAPIManager_.get()) sendEnded();
}

// --- Choosing a reason.

void TVLReportOtherViewController::typeSelected(const std::shared_ptr<ui::Button>& button) {
  // Reason buttons are tagged 1000 plus their row, so tag 1003 chooses row 3.
  if (button) chooseReason(button->tag() - kReasonButtonTag);
}

void TVLReportOtherViewController::chooseReason(long row) {
  // Tapping the chosen row again keeps it chosen, with no toggling off, and rows outside the
  // reasons are ignored.
  if (row == indexInt_ || row < 0 || row >= static_cast<long>(dataArray_.size())) return;
  // Clearing the old flag first keeps at most one flag set: the one at indexInt_.
  if (indexInt_ >= 0) dataArray_[static_cast<size_t>(indexInt_)].typeSelected = false;
  indexInt_ = row;
  dataArray_[static_cast<size_t>(row)].typeSelected = true;
  reportTableView_->reloadData();
}

// --- Screenshots.

void TVLReportOtherViewController::deleteImageAtIndex(long index,
                                                      const std::shared_ptr<TVLPhotoList>& images) {
  // Pushes a pager over the shared screenshot list, starting at the tapped one. Whatever it
  // deletes is removed from picturesArray_, which the input row shares, and then the table
  // reloads.
  auto pager = std::make_shared<TVLDeletePhotoViewController>();
  pager->setArr(images);
  pager->setIndex(index);
  // Held weakly, so a delete that arrives after this screen is gone does nothing.
  std::weak_ptr<TVLReportOtherViewController> weak = selfAs<TVLReportOtherViewController>();
  pager->setDeletePhotoBlock([weak](const std::vector<TVLPhotoEntry>& deleted) {
    auto self = weak.lock();
    if (!self) return;
    self->picturesArray_->removeEntries(deleted);
    if (self->reportTableView_) self->reportTableView_->reloadData();
  });
  if (auto navigation = navigationController()) navigation->pushViewController(pager, true);
}

// --- Sending.

void TVLReportOtherViewController::sendReport() {
  // With no reason chosen, or a choice past the reasons, the user gets a hint, nothing is sent and
  // the button stays free.
  if (indexInt_ < 0 || indexInt_ >= static_cast<long>(typesArray_->size())) {
    ::chatShowHint(*view(), "您还未选择举报原因");
    return;
  }
  // Stops before the button is disabled, so the screen stays usable.
  if (userID_.empty()) {
    TVLLog::warn("report screen without a reported user: nothing sent");
    return;
  }
  sendButton_->setUserInteractionEnabled(false);
  // Addresses from an earlier attempt must not go out with this one.
  imgs_.clear();
  // Without screenshots the report is posted at once; otherwise it waits for the upload.
  if (picturesArray_->empty()) {
    reportCommentAPIManager()->loadData();
  } else {
    uploadScreenshots();
  }
}

void TVLReportOtherViewController::uploadScreenshots() {
  std::vector<std::shared_ptr<ui::Image>> images;
  // Only album items and plain images that give a full picture are sent; other entries are
  // skipped.
  for (const TVLPhotoEntry& entry : picturesArray_->entries()) {
    const TVLPhotoKind kind = entry->kind();
    if (kind != TVLPhotoKind::kAlbumItem && kind != TVLPhotoKind::kImage) continue;
    if (auto image = entry->fullImage()) images.push_back(std::move(image));
  }
  // Screenshots that are present but none usable end like a failed upload: a hint, and the button
  // freed.
  if (images.empty()) {
    screenshotsUploaded(false, {});
    return;
  }
  auto results = std::make_shared<CompressedScreenshots>();
  results->datas.resize(images.size());
  base::DispatchGroup group;
  for (size_t i = 0; i < images.size(); ++i) {
    // Each task enters the group before it is queued and leaves after storing its data, so notify
    // runs only once every slot is filled.
    group.enter();
    base::dispatchGlobal(base::QueuePriority::kDefault, [image = images[i], i, results, group] {
      // Each screenshot is compressed toward kScreenshotBytes on its own global-queue task.
      std::vector<uint8_t> data = compressTolimitByte(*image, kScreenshotBytes);
      {
        std::lock_guard<std::mutex> lock(results->mutex);
        results->datas[i] = std::move(data);
      }
      group.leave();
    });
  }
  std::weak_ptr<TVLReportOtherViewController> weak = selfAs<TVLReportOtherViewController>();
  // When all tasks are done, the data are moved out under the lock and handed to the uploader in
  // screenshot order. The screen is held weakly, so an upload that finishes after it closes is
  // dropped.
  group.notify(base::DispatchQueue::global(), [results, uploader = uploadPhoto_, weak] {
    std::vector<std::vector<uint8_t>> datas;
    {
      std::lock_guard<std::mutex> lock(results->mutex);
      datas = std::move(results->datas);
    }
    uploader->qiNiuUpLoadPhotos(std::move(datas), "",
                                [weak](bool ok, const std::vector<std::string>& addresses) {
                                  if (auto self = weak.lock()) {
                                    self->screenshotsUploaded(ok, addresses);
                                  }
                                });
  });
}

void TVLReportOtherViewController::screenshotsUploaded(bool ok,
                                                       const std::vector<std::string>& addresses) {
  // A failed upload posts nothing, shows a hint and frees the button.
  if (!ok) {
    ::chatShowHint(*view(), "截图上传失败，请重试");
    sendEnded();
    return;
  }
  // These addresses become imgs in paramsForApi, in the order the uploader returns them.
  imgs_ = addresses;
  reportCommentAPIManager()->loadData();
}

void TVLReportOtherViewController::sendEnded() {
  if (sendButton_) sendButton_->setUserInteractionEnabled(true);
}

// --- The table.

std::optional<long> TVLReportOtherViewController::numberOfSectionsInTableView(
    const std::shared_ptr<ui::TableView>&) {
  return 2;
}

long TVLReportOtherViewController::numberOfRowsInSection(const std::shared_ptr<ui::TableView>&,
                                                         long section) {
  // Section 0 has one row per reason; any other section has the single input row.
  return section == 0 ? static_cast<long>(typesArray_->size()) : 1;
}

std::shared_ptr<ui::TableViewCell> TVLReportOtherViewController::cellForRowAtIndexPath(
    const std::shared_ptr<ui::TableView>&, const ui::IndexPath& indexPath) {
  // Rows are built new for every request, not reused, so each reload shows the current flags, text
  // and pictures.
  auto cell = indexPath.section == 0 ? reasonRow(indexPath.row) : inputRow();
  cell->setLayoutMargins(ui::EdgeInsets{});
  return cell;
}

std::shared_ptr<ui::TableViewCell> TVLReportOtherViewController::reasonRow(long row) {
  auto cell = TVLReportOtherTableViewCellFromNib();
  cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
  // The bounds check leaves a row beyond the flags unchosen instead of reading past dataArray_.
  const bool chosen = row < static_cast<long>(dataArray_.size()) &&
                      dataArray_[static_cast<size_t>(row)].typeSelected;
  const base::Value& reason = base::element(*typesArray_, static_cast<size_t>(row));
  cell->typeContentLabel->setText(base::stringValue(reason, "reportInfo"));
  cell->typeContentLabel->setTextColor(chosen ? chosenColor() : unchosenColor());
  // The label is tagged 2000 plus its row and the button 1000 plus its row; typeSelected turns the
  // button tag back into the row.
  cell->typeContentLabel->setTag(kReasonLabelTag + row);
  cell->selectedButton->setSelected(chosen);
  cell->selectedButton->setTag(kReasonButtonTag + row);
  cell->selectedButton->addTarget(selfAs<TVLReportOtherViewController>(),
                                  &TVLReportOtherViewController::typeSelected,
                                  ui::ControlEventTouchUpInside);
  return cell;
}

std::shared_ptr<ui::TableViewCell> TVLReportOtherViewController::inputRow() {
  auto self = selfAs<TVLReportOtherViewController>();
  std::weak_ptr<TVLReportOtherViewController> weak = self;
  // A new input row each time. It shows contentStr_ and shares picturesArray_, so the screenshots
  // and text survive reloads.
  auto cell = std::make_shared<TVLReportOtherWithImagesTableViewCell>();
  cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
  // A rebuilt row shows what was typed, so the reason is never lost to a reload.
  cell->setText(contentStr_);
  cell->setPictures(picturesArray_);
  cell->setSuperVC(self);
  cell->setDelegate(self);
  // After the picker adds screenshots, only section 1 reloads, rebuilding this row with the new
  // tiles, and the tab bar is hidden.
  cell->setSelectedImagesBlock([weak] {
    auto self = weak.lock();
    if (!self || !self->reportTableView_) return;
    self->reportTableView_->reloadSections({1}, ui::TableViewRowAnimation::Automatic);
    if (auto tabs = self->tabBarController()) tabs->tabBar()->setHidden(true);
  });
  // Each handed-over text is kept in contentStr_, which paramsForApi sends as the reason.
  cell->setInputBlock([weak](const std::string& text) {
    if (auto self = weak.lock()) self->contentStr_ = text;
  });
  return cell;
}

std::optional<double> TVLReportOtherViewController::heightForRowAtIndexPath(
    const std::shared_ptr<ui::TableView>&, const ui::IndexPath& indexPath) {
  // Reason rows are 50 points high and the input row 250.
  return indexPath.section == 0 ? TVLReportOtherTableViewCell::kHeight
                                : TVLReportOtherWithImagesTableViewCell::kHeight;
}

std::optional<double> TVLReportOtherViewController::heightForHeaderInSection(
    const std::shared_ptr<ui::TableView>&, long) {
  return kHeaderHeight;
}

std::optional<double> TVLReportOtherViewController::heightForFooterInSection(
    const std::shared_ptr<ui::TableView>&, long) {
  return kFooterHeight;
}

std::shared_ptr<ui::View> TVLReportOtherViewController::viewForHeaderInSection(
    const std::shared_ptr<ui::TableView>&, long section) {
  const double width = TVLScreenWidth();
  auto header = std::make_shared<ui::View>(ui::Rect(0, 0, width, kHeaderHeight));
  auto label = std::make_shared<ui::Label>(ui::Rect(15, 5, width - 30, 30));
  label->setFont(ui::Font::systemFontOfSize(15));
  label->setTextColor(chosenColor());
  label->setText(kSectionTitles[section == 0 ? 0 : 1]);
  header->addSubview(label);
  return header;
}

void TVLReportOtherViewController::didSelectRowAtIndexPath(
    const std::shared_ptr<ui::TableView>& tableView, const ui::IndexPath& indexPath) {
  // The highlight is dropped at once. A tap anywhere on a reason row chooses it, just as its
  // button does.
  tableView->deselectRowAtIndexPath(indexPath, false);
  if (indexPath.section == 0) chooseReason(indexPath.row);
}
