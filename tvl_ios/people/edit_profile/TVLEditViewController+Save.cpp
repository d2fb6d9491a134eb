// The profile editor's avatar change and its save: uploads, checks, the update request and its
// answer.
#include <mutex>

#include <nlohmann/json.hpp>

#include "platform/base/dispatch_group.h"
#include "platform/base/dispatch_queue.h"
#include "platform/base/format.h"
#include "platform/base/global_queue.h"
#include "platform/base/text.h"
#include "platform/base/value_readers.h"
#include "platform/kits/image_loader/web_image.h"
#include "platform/ui/controllers/navigation_controller.h"
#include "tvl_ios/ToolModles/Error/log.log/TVLLog.h"
#include "tvl_ios/account/shared/TVLOpenCreditPopView.h"
#include "tvl_ios/network/request/TVLFailureDisplays.h"
#include "tvl_ios/people/edit_profile/TVLEditViewController.h"
#include "tvl_ios/people/edit_profile/TVLPersonalInfoAvatarCell.h"
#include "tvl_ios/session/TVLUserPassport.h"
#include "tvl_ios/ui/feedback/UIViewController+HUD.h"
#include "tvl_ios/ui/pictures/UIImage+TVLCompression.h"

namespace {

constexpr const char* kSavingHint = "加载中...";
constexpr int kProfileCompletedReward = 2;

// The compressed photos of one save, each in the place of its photo.
struct CompressedPhotos {
  // Each compression task writes only its own slot i; the mutex orders those writes against the
  // final read on the notify queue.
  std::mutex mutex;
  std::vector<std::vector<uint8_t>> datas;
};

}  // namespace

// --- The avatar.

void TVLEditViewController::changeAvatar() {
  avatarImagePicker_->setMaxImageNumber(0);
  std::weak_ptr<TVLEditViewController> weak = selfAs<TVLEditViewController>();
  avatarImagePicker_->imagePickerSelectorWithSuperVC(selfAs<TVLEditViewController>(), true,
                                                     [weak](std::shared_ptr<ui::Image> image) {
                                                       // Ignores a dismissed picker (no image) and a screen
                                                       // already closed.
                                                       if (auto self = weak.lock(); self && image)
                                                         self->avatarPicked(image);
                                                     });
}

void TVLEditViewController::avatarPicked(const std::shared_ptr<ui::Image>& image) {
  // Stored first, so a reload of row 0 from avatarRow keeps showing the new picture rather than
  // the stored address.
  pickedAvatar_ = image;
  if (auto cell = std::dynamic_pointer_cast<TVLPersonalInfoAvatarCell>(
          myTableView_->cellForRowAtIndexPath({0, 0}))) {
    // The stored avatar may still be loading: it must not arrive over the new picture.
    kits::cancelCurrentImageLoad(*cell->avatarImageView());
    cell->avatarImageView()->setImage(image);
  }
  // The HUD stays up until avatarUploaded hides it, whatever the outcome.
  chatShowHudInView(view(), "");
  std::vector<uint8_t> data = compressTolimitByte(*image, kImageBytes);
  std::weak_ptr<TVLEditViewController> weak = selfAs<TVLEditViewController>();
  uploadPhoto_->qiNiuUpLoadPhoto(std::move(data), "", [weak](bool ok, const std::string& address) {
    if (auto self = weak.lock()) self->avatarUploaded(ok, address);
  });
}

void TVLEditViewController::avatarUploaded(bool ok, const std::string& address) {
  hideChatHud();
  // On success only the address changes. pickedAvatar_ stays set, so the row keeps the local
  // picture instead of loading the address.
  if (ok && !address.empty()) {
    draft_.avatarString = address;
    return;
  }
  // The stored avatar stays the profile's: show it again rather than a picture nobody has.
  pickedAvatar_.reset();
  myTableView_->reloadRowsAtIndexPaths({{0, 0}}, ui::TableViewRowAnimation::None);
  chatShowHint("头像上传失败，请重试");
}

// --- Saving.

void TVLEditViewController::saveAction() {
  // saving_ stops a second tap while a save is under way; only saveEnded clears it.
  if (saving_) return;
  // A field still being edited hands its text over first.
  view()->endEditing(true);
  // This check comes before saving_ is set, so failing it needs no saveEnded.
  if (draft_.avatarString.empty()) {
    TVLAlertWithOK("头像不能为空");
    return;
  }
  saving_ = true;
  chatShowHudInView(view(), kSavingHint);
  if (!optionsArrived_) {
    // Without the options the shown industry and salary have no codes to send.
    saveAfterOptions_ = true;
    if (!getUserOptionsManager()->isLoading()) getUserOptionsManager()->loadData();
    return;
  }
  if (!optionsChosen()) {
    saveEnded();
    return;
  }
  // Rebuilt on every save, so a retry after a failed upload starts again from the stored
  // addresses.
  imgs_.clear();
  std::vector<std::pair<size_t, std::shared_ptr<ui::Image>>> uploads;
  for (const TVLPhotoEntry& entry : picturesArray_->entries()) {
    if (entry->kind() == TVLPhotoKind::kAddress) {
      imgs_.push_back(entry->address());
    } else if (auto image = entry->fullImage()) {
      // Each new photo records its index in the final list: the count of entries kept before it.
      // For [address A, new X, address B, new Y], X gets 1 and Y gets 3, while imgs_ holds [A, B].
      uploads.emplace_back(imgs_.size() + uploads.size(), std::move(image));
    }
  }
  if (uploads.empty()) {
    // With no new photos there is nothing to upload, and the request goes out at once.
    sendUpdate();
  } else {
    uploadPhotos(std::move(uploads));
  }
}

bool TVLEditViewController::optionsChosen() {
  const struct {
    const std::string& shown;
    const std::optional<std::string>& code;
    const char* row;
  } rows[] = {{draft_.jobString, draft_.job, "行业"}, {draft_.salaryString, draft_.salary, "月薪"}};
  for (const auto& row : rows) {
    // An empty shown text passes and is sent with an empty code; only a shown text without a code
    // stops the save.
    if (!row.shown.empty() && !row.code) {
      // The HUD is hidden before the alert; the caller then ends the save.
      hideChatHud();
      TVLAlertWithOK(base::format("请重新选择%@", base::Value(row.row)));
      return false;
    }
  }
  return true;
}

void TVLEditViewController::uploadPhotos(
    std::vector<std::pair<size_t, std::shared_ptr<ui::Image>>> uploads) {
  auto results = std::make_shared<CompressedPhotos>();
  // Sized up front, so slot i lines up with places[i] and with the uploader's i-th address.
  results->datas.resize(uploads.size());
  std::vector<size_t> places;
  base::DispatchGroup group;
  for (size_t i = 0; i < uploads.size(); ++i) {
    places.push_back(uploads[i].first);
    group.enter();
    // Compression runs off the main thread, one task per photo.
    base::dispatchGlobal(base::QueuePriority::kDefault,
                         [image = uploads[i].second, i, results, group] {
                           std::vector<uint8_t> data = compressTolimitByte(*image, kImageBytes);
                           {
                             std::lock_guard<std::mutex> lock(results->mutex);
                             results->datas[i] = std::move(data);
                           }
                           group.leave();
                         });
  }
  std::weak_ptr<TVLEditViewController> weak = selfAs<TVLEditViewController>();
  // Runs once every task has left the group; the datas then stay in upload order, which places
  // maps back to list positions.
  group.notify(base::DispatchQueue::global(), [results, uploader = uploadPhoto_, weak, places] {
    std::vector<std::vector<uint8_t>> datas;
    {
      std::lock_guard<std::mutex> lock(results->mutex);
      datas = std::move(results->datas);
    }
    uploader->qiNiuUpLoadPhotos(std::move(datas), "",
                                [weak, places](bool ok, const std::vector<std::string>& addresses) {
                                  // A screen closed during the upload drops the answer.
                                  if (auto self = weak.lock())
                                    self->photosUploaded(ok, places, addresses);
                                });
  });
}

void TVLEditViewController::photosUploaded(bool ok, const std::vector<size_t>& places,
                                           const std::vector<std::string>& addresses) {
  // A count mismatch is treated as failure too, because the addresses could not be matched to
  // their places.
  if (!ok || addresses.size() != places.size()) {
    hideChatHud();
    chatShowHint("图片上传失败，请重新保存");
    saveEnded();
    return;
  }
  // Each new photo's address goes where the photo stands on screen.
  for (size_t i = 0; i < places.size(); ++i) {
    // Inserting in ascending order rebuilds the screen's order. With imgs_ [A, B], places [1, 3]
    // and addresses [x, y]: x goes in at 1 giving [A, x, B], then y at 3 giving [A, x, B, y].
    // std::min puts a place beyond the end at the end.
    imgs_.insert(imgs_.begin() + static_cast<long>(std::min(places[i], imgs_.size())),
                 addresses[i]);
  }
  sendUpdate();
}

bool TVLEditViewController::paramsIsCorrect() {
  hideChatHud();
  // The trimmed nickname is written back, so it is also what gets sent.
  draft_.userName = base::trimWhitespaceAndNewlines(draft_.userName);
  if (draft_.userName.empty()) {
    TVLAlertWithOK("昵称不能为空");
    return false;
  }
  if (draft_.duties.empty()) {
    TVLAlertWithOK("职务不能为空");
    return false;
  }
  return true;
}

void TVLEditViewController::sendUpdate() {
  if (!paramsIsCorrect()) {
    saveEnded();
    return;
  }
  // The request takes its parameters from paramsForApi.
  saveInfoManager()->loadData();
}

void TVLEditViewController::saveEnded() {
  saving_ = false;
  saveAfterOptions_ = false;
}

// --- Requests.

base::Value TVLEditViewController::paramsForApi(RTAPIBaseManager& manager) {
  // Any other manager gets null parameters.
  if (&manager != saveInfoManager_.get()) return nullptr;
  return draft_.updateParams(TVLUserPassport::getUserID(), imgs_);
}

void TVLEditViewController::managerCallAPIDidSuccess(RTAPIBaseManager& manager) {
  if (&manager == getUserOptionsManager_.get()) {
    optionsArrived();
    // A save that waited for the options clears its flags first; otherwise the guard at the top of
    // saveAction would return at once.
    if (saveAfterOptions_) {
      saveEnded();
      hideChatHud();
      saveAction();
    }
    return;
  }
  if (&manager != saveInfoManager_.get()) return;
  hideChatHud();
  saveEnded();
  // A credit of 1 or more opens the credit pop-up with the value as decimal text (3 becomes "3");
  // 0 or a missing member shows the success message.
  const long credit = base::intValue(base::member(saveInfoManager_->dataSource(), "credit"));
  if (credit >= 1) {
    TVLOpenCreditPopView::showNumberOfCreditValue(
        base::Value(base::format("%d", static_cast<int>(credit))), kProfileCompletedReward);
  } else {
    showSuccessMessage("资料修改成功");
  }
  // Leaves the screen after every successful save.
  if (auto navigation = navigationController()) navigation->popViewControllerAnimated(true);
}

void TVLEditViewController::managerCallAPIDidFailed(RTAPIBaseManager& manager) {
  hideChatHud();
  TVLLog::info("失败：\n%@", manager.methodName());
  // When the options fail, any save waiting on them ends; the options can load again on the next
  // save tap.
  if (&manager == getUserOptionsManager_.get()) {
    saveEnded();
    TVLAlertWithOK("资料选项加载失败，请稍后重试");
    return;
  }
  // Failures of other managers are only logged, after the HUD is hidden.
  if (&manager != saveInfoManager_.get()) return;
  saveEnded();
  TVLAlertWithOK("保存失败请重新保存");
}
