/*
 * Runs the sheet and the pickers behind it. A selector call stores the presenting screen, the
 * editing flag and a callback, then loadActionSheet slides the button panel up over a darkening
 * mask on the key window. A button, or a tap on the mask, leads to hiddenBgView. The camera and
 * album buttons then choose a path by maxImageNumber_: above zero, the multi-photo screens report
 * to multiBlock_; otherwise, the system picker reports to singleBlock_ through the delegate
 * methods at the end.
 */
#include "tvl_ios/ui/pictures/TVLImagePicker.h"

#include <cmath>

#include "platform/kits/media/camera.h"
#include "platform/kits/photos/album_picker_controller.h"
#include "platform/kits/photos/camera_picker_controller.h"
#include "platform/ui/app/application.h"
#include "platform/ui/app/screen.h"
#include "platform/ui/app/window.h"
#include "platform/ui/controllers/alert_view.h"
#include "platform/ui/gestures/tap_gesture_recognizer.h"
#include "platform/ui/text/font.h"
#include "tvl_ios/ui/pictures/TVLImagePickerVC.h"
#include "tvl_ios/ui/views/RGBColor.h"

namespace {

void showAlert(std::optional<std::string> title, const std::string& message) {
  auto alert = std::make_shared<ui::AlertView>(std::move(title), message,
                                               std::weak_ptr<ui::AlertViewDelegate>(), "确定");
  alert->show();
}

}  // namespace

TVLImagePicker::TVLImagePicker()
    : buttons_({{"拍照", kTakePhotoTag}, {"相册", kAlbumTag}, {"取消", kCancelTag}}) {}

double TVLImagePicker::sheetHeight(double width) const {
  // Each row is W x 45 / 375 high with a 1-point gap, hence 45 per button plus 2 over a 375-point
  // width: at W = 375 with three buttons the sheet is 137 high.
  return width * (45 * static_cast<double>(buttons_.size()) + 2) / 375;
}

std::shared_ptr<TVLImagePicker> TVLImagePicker::imagePicker() {
  // Built once on the first call, with new because the constructor is private; being owned by a
  // shared_ptr is what makes the shared_from_this calls below valid.
  static const std::shared_ptr<TVLImagePicker> picker(new TVLImagePicker);
  return picker;
}

void TVLImagePicker::imagePickerSelectorWithSuperVC(
    const std::shared_ptr<ui::ViewController>& superVC, bool isEditing, SingleBlock finished) {
  superVC_ = superVC;
  isEditing_ = isEditing;
  singleBlock_ = std::move(finished);
  // Zero sends takePicture and openAlbum to the system picker.
  maxImageNumber_ = 0;
  loadActionSheet();
}

void TVLImagePicker::imagePickerMulitSelectorWithSuperVC(
    const std::shared_ptr<ui::ViewController>& superVC, bool isEditing, MultiBlock finished) {
  superVC_ = superVC;
  isEditing_ = isEditing;
  multiBlock_ = std::move(finished);
  // maxImageNumber_ is left as set, so setMaxImageNumber must come first; only a value above zero
  // reaches the multi-photo screens.
  loadActionSheet();
}

void TVLImagePicker::loadActionSheet() {
  auto window = ui::Application::sharedApplication().keyWindow();
  if (!window) return;
  // A sheet still up is removed at once, so repeated calls do not stack masks.
  if (mask_) mask_->removeFromSuperview();
  ui::Size s = ui::Screen::mainScreen().bounds().size;
  const double W = s.width;
  const double H = s.height;
  mask_ = std::make_shared<ui::View>(ui::Rect(0, 0, W, H));
  mask_->setOpaque(false);
  mask_->setBackgroundColor(ui::Color::clearColor());
  auto tap = std::make_shared<ui::TapGestureRecognizer>();
  tap->addTarget(shared_from_this(), &TVLImagePicker::hiddenBgView);
  mask_->addGestureRecognizer(tap);
  window->addSubview(mask_);

  const double sheet = sheetHeight(W);
  // The panel starts just below the screen (y = H) and the animation below slides it up.
  panel_ = std::make_shared<ui::View>(ui::Rect(0, H, W, sheet));
  panel_->setBackgroundColor(ui::Color::whiteColor());
  mask_->addSubview(panel_);
  const double G = W * 45 / 375;
  for (size_t i = 0; i < buttons_.size(); ++i) {
    auto button = std::make_shared<ui::Button>(
        ui::Rect(0, std::floor((G + 1) * static_cast<double>(i)), std::floor(W), std::floor(G)));
    button->setTitle(buttons_[i].title, ui::ControlStateNormal);
    button->setTitleColor(rgbColor(122, 122, 122), ui::ControlStateNormal);
    button->titleLabel()->setFont(ui::Font::systemFontOfSize(15));
    button->setTag(buttons_[i].tag);
    button->addTarget(shared_from_this(), &TVLImagePicker::btnClick, ui::ControlEventTouchUpInside);
    panel_->addSubview(button);
    auto line = std::make_shared<ui::View>(
        ui::Rect(0, std::floor(button->frame().maxY()), std::floor(W), 1));
    line->setBackgroundColor(rgbColor(225, 225, 225));
    panel_->addSubview(line);
  }

  // Local copies let the animation block hold the views without capturing this.
  auto mask = mask_;
  auto panel = panel_;
  ui::View::animateWithDuration(kAnimationDuration, [mask, panel, W, H, sheet] {
    panel->setFrame(ui::Rect(0, std::floor(H - sheet), W, sheet));
    mask->setBackgroundColor(ui::Color(0, 0, 0, 0.5));
  });
}

void TVLImagePicker::btnClick(const std::shared_ptr<ui::Button>& button) {
  if (!button) return;
  switch (button->tag()) {
    case kTakePhotoTag:
      takePicture();
      break;
    case kAlbumTag:
      openAlbum();
      break;
    // kCancelTag and any unknown tag only hide the sheet.
    default:
      hiddenBgView();
      break;
  }
}

void TVLImagePicker::hiddenBgView() {
  // Already hidden: a second call does nothing.
  if (!mask_) return;
  // Moving the members out clears them at once, so loadActionSheet can build a new sheet while
  // this one fades.
  auto mask = std::move(mask_);
  auto panel = std::move(panel_);
  double H = ui::Screen::mainScreen().bounds().height();
  ui::View::animateWithDuration(
      kAnimationDuration,
      [mask, panel, H] {
        ui::Rect r = panel->frame();
        r.origin.y = std::floor(H);
        panel->setFrame(r);
        mask->setBackgroundColor(ui::Color::clearColor());
      },
      [mask](bool) { mask->removeFromSuperview(); });
}

void TVLImagePicker::takePicture() {
  kits::CameraAuthorizationStatus status = kits::Camera::authorizationStatus();
  if (status == kits::CameraAuthorizationStatus::kRestricted ||
      status == kits::CameraAuthorizationStatus::kDenied) {
    // Denied or restricted access leaves the sheet up; an undecided status goes on.
    showAlert("相机权限受限", "请到 设置->隐私 里面修改权限");
    return;
  }
  hiddenBgView();
  if (maxImageNumber_ > 0) {
    auto camera = std::make_shared<kits::CameraPickerController>(maxImageNumber_);
    // Weak, so the presented screen does not keep the picker alive; multiBlock_ is read at
    // completion, so the newest callback gets the photos.
    std::weak_ptr<TVLImagePicker> weak = shared_from_this();
    camera->setCompletion([weak](std::vector<std::shared_ptr<kits::PickedPhoto>> photos) {
      auto self = weak.lock();
      if (self && self->multiBlock_) self->multiBlock_(std::move(photos));
    });
    presentFromSuperVC(camera);
    return;
  }
  // Checked after the sheet is hidden, so a device without a camera ends with only the alert.
  if (!kits::ImagePickerController::isSourceTypeAvailable(kits::ImagePickerSourceType::kCamera)) {
    showAlert(std::nullopt, "该设备无摄像头");
    return;
  }
  presentSystemPicker(kits::ImagePickerSourceType::kCamera);
}

void TVLImagePicker::openAlbum() {
  hiddenBgView();
  if (maxImageNumber_ > 0) {
    auto album = std::make_shared<kits::AlbumPickerController>(maxImageNumber_);
    std::weak_ptr<TVLImagePicker> weak = shared_from_this();
    album->setCompletion([weak](std::vector<std::shared_ptr<kits::PickedPhoto>> photos) {
      auto self = weak.lock();
      if (self && self->multiBlock_) self->multiBlock_(std::move(photos));
    });
    presentFromSuperVC(album);
    return;
  }
  presentSystemPicker(kits::ImagePickerSourceType::kPhotoLibrary);
}

void TVLImagePicker::presentSystemPicker(kits::ImagePickerSourceType source) {
  auto picker = std::make_shared<TVLImagePickerVC>();
  picker->setSourceType(source);
  picker->setDelegate(shared_from_this());
  picker->setAllowsEditing(isEditing_);
  presentFromSuperVC(picker);
}

void TVLImagePicker::presentFromSuperVC(const std::shared_ptr<ui::ViewController>& controller) {
  // superVC_ is weak: once the presenting screen is gone, nothing is presented.
  if (auto screen = superVC()) screen->presentViewController(controller, true);
}

bool TVLImagePicker::didFinishPickingMediaWithInfo(kits::ImagePickerController& picker,
                                                   const kits::ImagePickerMediaInfo& info) {
  // With editing on, the edited image is passed; otherwise the original is.
  auto image = isEditing_ ? info.editedImage : info.originalImage;
  if (singleBlock_) singleBlock_(image);
  picker.dismissViewControllerAnimated(true);
  return true;
}

bool TVLImagePicker::imagePickerControllerDidCancel(kits::ImagePickerController& picker) {
  // A cancel only dismisses; no callback runs.
  picker.dismissViewControllerAnimated(true);
  return true;
}
