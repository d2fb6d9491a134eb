// The process-wide image picker. A screen asks it for one image (the system picker, cropped
// when isEditing) or for several (the photo package's camera and album screens, up to
// maxImageNumber); it slides up a sheet of "拍照", "相册" and "取消" on the key window, checks
// the camera permission before the camera, and hands the result to the callback of the mode.
// It holds the presenting screen weakly and the last callbacks until they are replaced.
// Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/kits/photos/image_picker_controller.h"
#include "platform/kits/photos/picked_photo.h"
#include "platform/ui/controllers/view_controller.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/drawing/image.h"
#include "platform/ui/views/view.h"

class TVLImagePicker : public kits::ImagePickerControllerDelegate,
                       public std::enable_shared_from_this<TVLImagePicker> {
 public:
  using SingleBlock = std::function<void(std::shared_ptr<ui::Image> image)>;
  using MultiBlock = std::function<void(std::vector<std::shared_ptr<kits::PickedPhoto>> photos)>;

  static constexpr long kTakePhotoTag = 1000;
  static constexpr long kAlbumTag = 1001;
  static constexpr long kCancelTag = 1002;
  static constexpr double kAnimationDuration = 0.2;

  static std::shared_ptr<TVLImagePicker> imagePicker();

  // One image: maxImageNumber becomes 0.
  void imagePickerSelectorWithSuperVC(const std::shared_ptr<ui::ViewController>& superVC,
                                      bool isEditing, SingleBlock finished);
  // Several images, up to maxImageNumber (set it first).
  void imagePickerMulitSelectorWithSuperVC(const std::shared_ptr<ui::ViewController>& superVC,
                                           bool isEditing, MultiBlock finished);

  std::shared_ptr<ui::ViewController> superVC() const { return superVC_.lock(); }
  bool isEditing() const { return isEditing_; }
  long maxImageNumber() const { return maxImageNumber_; }
  void setMaxImageNumber(long number) { maxImageNumber_ = number; }
  const SingleBlock& singleBlock() const { return singleBlock_; }
  const MultiBlock& multiBlock() const { return multiBlock_; }

  // The sheet.
  void loadActionSheet();
  virtual void btnClick(const std::shared_ptr<ui::Button>& button);
  void takePicture();
  void openAlbum();
  void hiddenBgView();
  // The mask over the key window while the sheet is up (null otherwise) and the white panel.
  const std::shared_ptr<ui::View>& maskView() const { return mask_; }
  const std::shared_ptr<ui::View>& panelView() const { return panel_; }

  bool didFinishPickingMediaWithInfo(kits::ImagePickerController& picker,
                                     const kits::ImagePickerMediaInfo& info) override;
  bool imagePickerControllerDidCancel(kits::ImagePickerController& picker) override;

 protected:
  // One button of the sheet, from the top.
  struct SheetButton {
    const char* title;
    long tag;
  };
  // A picker whose sheet offers `buttons` (each W x 45 / 375 high, a line below each).
  explicit TVLImagePicker(std::vector<SheetButton> buttons) : buttons_(std::move(buttons)) {}

 private:
  TVLImagePicker();
  // The sheet's height on a screen `width` wide.
  double sheetHeight(double width) const;
  void presentSystemPicker(kits::ImagePickerSourceType source);
  void presentFromSuperVC(const std::shared_ptr<ui::ViewController>& controller);

  std::weak_ptr<ui::ViewController> superVC_;
  bool isEditing_ = false;
  long maxImageNumber_ = 0;
  SingleBlock singleBlock_;
  MultiBlock multiBlock_;
  std::shared_ptr<ui::View> mask_;
  std::shared_ptr<ui::View> panel_;
  std::vector<SheetButton> buttons_;
};
