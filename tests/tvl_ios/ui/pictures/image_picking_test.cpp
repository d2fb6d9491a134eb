// Picking images through the shared picker (the sheet, camera permission, one image with and
// without cropping, several photos up to a maximum), the full-screen picture view and the
// single-photo zoom; rendered sheet, picture view and zoomed photo.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/base/clock.h"
#include "platform/base/file_io.h"
#include "platform/base/run_loop.h"
#include "platform/base/settings.h"
#include "platform/driving/ui/alerts.h"
#include "platform/driving/ui/touches.h"
#include "platform/kits/photos/album_picker_controller.h"
#include "platform/kits/photos/camera_picker_controller.h"
#include "platform/kits/photos/photo_album.h"
#include "platform/kits/photos/zooming_photo_view.h"
#include "platform/ui/app/window.h"
#include "platform/ui/controllers/bar_button_item.h"
#include "platform/ui/controllers/navigation_bar.h"
#include "platform/ui/controllers/navigation_item.h"
#include "platform/ui/drawing/renderer.h"
#include "tests/support/settle.h"
#include "tests/support/test_environment.h"
#include "tvl_ios/ui/pictures/PhotoBrowser+SignlePhotoBrowser.h"
#include "tvl_ios/ui/pictures/TVLImagePicker.h"
#include "tvl_ios/ui/pictures/TVLImagePickerVC.h"
#include "tvl_ios/ui/pictures/TVLLookBigPictureView.h"
#include "tvl_ios/ui/views/RGBColor.h"

namespace {

// A profile screen in a key window and an album of three photos of different sizes.
class ImagePickingTest : public ::testing::Test {
 protected:
  // Three differently sized photos are written in order, so the album's indices 0, 1 and 2 map to
  // 40×30, 20×50 and 60×60. The window is made key because the picker puts its dark mask on it.
  void SetUp() override {
    clock = base::testing::installManualClock();
    std::filesystem::create_directories(kits::PhotoAlbum::directory());
    int i = 0;
    for (ui::Size size : {ui::Size{40, 30}, ui::Size{20, 50}, ui::Size{60, 60}}) {
      auto png = ui::Image::imageWithColor(ui::Color(0.3 * ++i, 0.5, 0.8), size)->pngData();
      base::writeFileAtomically(
          kits::PhotoAlbum::directory() + "/photo" + std::to_string(i) + ".png",
          {reinterpret_cast<const char*>(png.data()), png.size()});
    }
    window = std::make_shared<ui::Window>();
    screen = std::make_shared<ui::ViewController>();
    window->setRootViewController(screen);
    window->makeKeyAndVisible();
    screen->view()->setBackgroundColor(ui::Color::whiteColor());
    // `imagePicker` hands back the same object on each call, as the first test checks.
    picker = TVLImagePicker::imagePicker();
  }
  void TearDown() override {
    // Hides a sheet still showing and lets its slide-out finish.
    if (picker->maskView()) picker->hiddenBgView();
    tvltest::settle(*clock);
  }
  std::shared_ptr<ui::Button> sheetButton(long tag) {
    // The three sheet buttons carry consecutive tags from `kTakePhotoTag` in the order camera,
    // album, cancel.
    return std::dynamic_pointer_cast<ui::Button>(picker->panelView()->viewWithTag(tag));
  }
  void pickOne(bool editing) {
    // Single-image mode; every delivered image is appended to `images`.
    picker->imagePickerSelectorWithSuperVC(screen, editing,
                                           [this](auto image) { images.push_back(image); });
  }

  std::shared_ptr<base::ManualClock> clock;
  std::shared_ptr<ui::Window> window;
  std::shared_ptr<ui::ViewController> screen;
  std::shared_ptr<TVLImagePicker> picker;
  std::vector<std::shared_ptr<ui::Image>> images;
};

TEST_F(ImagePickingTest, SheetSlidesUpOnTheWindowAndTheDarkAreaClosesItLikeCancel) {
  EXPECT_EQ(TVLImagePicker::imagePicker(), picker);
  pickOne(false);
  auto mask = picker->maskView();
  ASSERT_NE(mask, nullptr);
  EXPECT_EQ(mask->superview(), window);
  // The 137-point panel sits at 667 − 137 = 530. Its 45-point buttons step by 46, leaving a
  // 1-point gap between them.
  EXPECT_EQ(picker->panelView()->frame(), ui::Rect(0, 530, 375, 137));
  EXPECT_EQ(mask->backgroundColor(), ui::Color(0, 0, 0, 0.5));
  const char* titles[] = {"拍照", "相册", "取消"};
  for (long i = 0; i < 3; ++i) {
    auto button = sheetButton(TVLImagePicker::kTakePhotoTag + i);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->currentTitle(), titles[i]);
    EXPECT_EQ(button->frame(), ui::Rect(0, 46.0 * static_cast<double>(i), 375, 45));
  }
  tvltest::settle(*clock);
  ASSERT_TRUE(ui::Renderer::writePNG(*window, tvltest::artifactDir() + "/image_picker_sheet.png"));

  ui::driving::tap(window, ui::Point{200, 200});
  // The picker forgets the mask at once, but the mask stays on the window until its slide
  // finishes.
  EXPECT_EQ(picker->maskView(), nullptr);
  EXPECT_EQ(mask->superview(), window);  // slides out first
  tvltest::settle(*clock);
  EXPECT_EQ(mask->superview(), nullptr);
  EXPECT_EQ(screen->presentedViewController(), nullptr);

  pickOne(false);
  auto again = picker->maskView();
  ui::driving::tapView(sheetButton(TVLImagePicker::kCancelTag));
  tvltest::settle(*clock);
  EXPECT_EQ(again->superview(), nullptr);
  EXPECT_TRUE(images.empty());
}

TEST_F(ImagePickingTest, CameraNeedsPermissionAndACameraForOneImage) {
  struct Case {
    const char* authorization;
    bool available;
    const char* alertTitle;  // "" for none
    const char* alertMessage;
    bool sheetStays;
    bool presented;
  };
  // Denied or restricted shows an alert and keeps the sheet. Not-determined presents the camera
  // without an alert. With no camera, an alert without a title appears and the sheet closes. A
  // null message means no alert is expected.
  const Case cases[] = {
      {"denied", true, "相机权限受限", "请到 设置->隐私 里面修改权限", true, false},
      {"restricted", true, "相机权限受限", "请到 设置->隐私 里面修改权限", true, false},
      {"not_determined", true, nullptr, nullptr, false, true},
      {"authorized", false, "", "该设备无摄像头", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.authorization);
    base::Settings::shared().set("camera.authorization", c.authorization);
    base::Settings::shared().set("camera.available", c.available ? "1" : "0");
    pickOne(true);
    ui::driving::tapView(sheetButton(TVLImagePicker::kTakePhotoTag));
    tvltest::settle(*clock);
    auto alert = ui::driving::visibleAlert();
    if (c.alertMessage) {
      ASSERT_NE(alert, nullptr);
      // `value_or("")` makes a missing title match the empty expected one.
      EXPECT_EQ(alert->title().value_or(""), c.alertTitle);
      EXPECT_EQ(alert->message(), c.alertMessage);
      EXPECT_EQ(alert->buttonTitles(), std::vector<std::string>{"确定"});
      ASSERT_TRUE(ui::driving::tapAlertButton("确定"));
      tvltest::settle(*clock);
    } else {
      EXPECT_EQ(alert, nullptr);
    }
    EXPECT_EQ(picker->maskView() != nullptr, c.sheetStays);
    auto presented = std::dynamic_pointer_cast<TVLImagePickerVC>(screen->presentedViewController());
    EXPECT_EQ(presented != nullptr, c.presented);
    if (presented) {
      EXPECT_EQ(presented->sourceType(), kits::ImagePickerSourceType::kCamera);
      EXPECT_TRUE(presented->allowsEditing());
      presented->dismissViewControllerAnimated(false);
      tvltest::settle(*clock);
    }
    // Closes the sheet where it stayed open, so each case starts from a closed sheet.
    if (picker->maskView()) picker->hiddenBgView();
    tvltest::settle(*clock);
  }
}

TEST_F(ImagePickingTest, OneImageFromTheAlbumIsCroppedOnlyWhenEditing) {
  // With editing, the 40×30 photo comes back as a 30×30 square on its shorter side; without
  // editing it keeps 40×30.
  for (bool editing : {true, false}) {
    pickOne(editing);
    ui::driving::tapView(sheetButton(TVLImagePicker::kAlbumTag));
    tvltest::settle(*clock);
    auto presented = std::dynamic_pointer_cast<TVLImagePickerVC>(screen->presentedViewController());
    ASSERT_NE(presented, nullptr);
    EXPECT_EQ(presented->sourceType(), kits::ImagePickerSourceType::kPhotoLibrary);
    EXPECT_EQ(presented->allowsEditing(), editing);
    EXPECT_FALSE(presented->navigationBar()->isTranslucent());
    EXPECT_EQ(presented->navigationBar()->barTintColor(), rgbColor(40, 40, 40));
    EXPECT_EQ(presented->preferredStatusBarStyle(), ui::StatusBarStyle::LightContent);
    ui::driving::tapView(presented->gridController()->cellAtIndex(0));
    tvltest::settle(*clock);
    EXPECT_EQ(screen->presentedViewController(), nullptr);
  }
  ASSERT_EQ(images.size(), 2u);
  EXPECT_EQ(images[0]->size(), (ui::Size{30, 30}));
  EXPECT_EQ(images[1]->size(), (ui::Size{40, 30}));
}

TEST_F(ImagePickingTest, PickingThreePhotosThenOneImageUsesEachModesPicker) {
  std::vector<std::vector<std::shared_ptr<kits::PickedPhoto>>> lists;
  // 8 − 5 leaves room for 3 photos, and the album picker's selection maximum follows it.
  picker->setMaxImageNumber(8 - 5);
  picker->imagePickerMulitSelectorWithSuperVC(screen, false,
                                              [&](auto photos) { lists.push_back(photos); });
  ui::driving::tapView(sheetButton(TVLImagePicker::kAlbumTag));
  tvltest::settle(*clock);
  auto album =
      std::dynamic_pointer_cast<kits::AlbumPickerController>(screen->presentedViewController());
  ASSERT_NE(album, nullptr);
  EXPECT_EQ(album->maximumNumberOfSelection(), 3);
  auto grid = album->gridController();
  // Photos are delivered in tap order: index 2 (60×60) comes first and index 1 (20×50) last.
  for (size_t index : {2, 0, 1}) ui::driving::tapView(grid->cellAtIndex(index));
  // The grid's right bar button confirms the selection.
  grid->navigationItem()->rightBarButtonItem()->sendAction();
  tvltest::settle(*clock);
  ASSERT_EQ(lists.size(), 1u);
  ASSERT_EQ(lists[0].size(), 3u);
  EXPECT_EQ(lists[0][0]->fullResolutionImage()->size(), (ui::Size{60, 60}));
  EXPECT_EQ(lists[0][2]->fullResolutionImage()->size(), (ui::Size{20, 50}));
  EXPECT_EQ(screen->presentedViewController(), nullptr);

  // The camera of several-image mode is the package's, with the same maximum.
  base::Settings::shared().set("camera.authorization", "authorized");
  picker->imagePickerMulitSelectorWithSuperVC(screen, false,
                                              [&](auto photos) { lists.push_back(photos); });
  ui::driving::tapView(sheetButton(TVLImagePicker::kTakePhotoTag));
  tvltest::settle(*clock);
  auto camera =
      std::dynamic_pointer_cast<kits::CameraPickerController>(screen->presentedViewController());
  ASSERT_NE(camera, nullptr);
  EXPECT_EQ(camera->maximumNumberOfShots(), 3);
  // One shot then finish delivers a list of one photo.
  camera->cameraController()->takePicture();
  camera->cameraController()->finish();
  tvltest::settle(*clock);
  ASSERT_EQ(lists.size(), 2u);
  EXPECT_EQ(lists[1].size(), 1u);

  // Right after, a screen asking for one image gets the system picker and its callback.
  pickOne(false);
  // The single-image call resets the maximum to 0, so the system picker is used and `lists` is
  // left untouched.
  EXPECT_EQ(picker->maxImageNumber(), 0);
  ui::driving::tapView(sheetButton(TVLImagePicker::kAlbumTag));
  tvltest::settle(*clock);
  auto single = std::dynamic_pointer_cast<TVLImagePickerVC>(screen->presentedViewController());
  ASSERT_NE(single, nullptr);
  ui::driving::tapView(single->gridController()->cellAtIndex(1));
  tvltest::settle(*clock);
  ASSERT_EQ(images.size(), 1u);
  EXPECT_EQ(images[0]->size(), (ui::Size{20, 50}));
  EXPECT_EQ(lists.size(), 2u);
}

TEST_F(ImagePickingTest, PictureViewLoadsOnlyHttpAddressesAndGrowsEvenOnFailure) {
  auto thumbnail = ui::Image::imageWithColor(rgbColor(153, 187, 247), {60, 40});
  int hidden = 0;
  // A file address is never fetched, so the indicator keeps spinning while the thumbnail is shown.
  auto local = TVLLookBigPictureView::createWithImageUrl("file:///tmp/a.jpg", thumbnail);
  local->setHiddenBlock([&] { ++hidden; });
  screen->view()->addSubview(local);
  EXPECT_EQ(local->frame(), ui::Rect(0, 0, 375, 667));
  EXPECT_EQ(local->imageView()->image(), thumbnail);
  EXPECT_NEAR(local->imageView()->frame().minX(), 124.875, 1e-9);
  tvltest::settle(*clock);
  EXPECT_TRUE(local->indicatorView()->isAnimating());  // never loaded
  ASSERT_TRUE(ui::Renderer::writePNG(*window, tvltest::artifactDir() + "/look_big_picture.png"));
  // A tap on the view hides it after its animation and runs the hidden block once.
  ui::driving::tap(window, ui::Point{20, 20});
  tvltest::settle(*clock);
  EXPECT_EQ(local->superview(), nullptr);
  EXPECT_EQ(hidden, 1);

  // Nothing listens on port 9: the load fails, and the thumbnail fills the screen anyway.
  auto remote = TVLLookBigPictureView::createWithImageUrl("http://127.0.0.1:9/big.jpg", thumbnail);
  screen->view()->addSubview(remote);
  // Waits for the failed load to stop the indicator before the layout checks.
  ASSERT_TRUE(
      base::RunLoop::main().runUntil([&] { return !remote->indicatorView()->isAnimating(); }));
  tvltest::settle(*clock);
  EXPECT_EQ(remote->imageView()->frame(), ui::Rect(0, 0, 375, 667));
  EXPECT_EQ(remote->imageView()->image(), thumbnail);
  // `hiddenSelf` removes the view at once, without a settle.
  remote->hiddenSelf();
  EXPECT_EQ(remote->superview(), nullptr);
}

TEST_F(ImagePickingTest, SinglePhotoZoomsToTheBrowserAndBack) {
  auto avatar = std::make_shared<ui::ImageView>(ui::Rect(20, 100, 80, 80));
  avatar->setImage(ui::Image::imageWithColor(rgbColor(249, 148, 171), {80, 80}));
  screen->view()->addSubview(avatar);
  size_t before = window->subviews().size();
  // Showing the portrait adds exactly one black backdrop to the window.
  showHeadPortrait(avatar);
  ASSERT_EQ(window->subviews().size(), before + 1);
  auto backdrop = window->subviews().back();
  EXPECT_EQ(backdrop->backgroundColor(), ui::Color::blackColor());
  tvltest::settle(*clock);
  std::shared_ptr<kits::ZoomingPhotoView> photoView;
  // The zooming view is searched among the backdrop's subviews rather than taken by index.
  for (const auto& view : backdrop->subviews()) {
    if (auto found = std::dynamic_pointer_cast<kits::ZoomingPhotoView>(view)) photoView = found;
  }
  ASSERT_NE(photoView, nullptr);
  EXPECT_EQ(photoView->frame(), window->bounds());
  EXPECT_EQ(photoView->photo().image, avatar->image());
  ASSERT_TRUE(ui::Renderer::writePNG(*window, tvltest::artifactDir() + "/single_photo.png"));

  photoView->dismiss();
  // Two settles run the dismissal before checking that the backdrop and the window are back to
  // their earlier state.
  tvltest::settle(*clock);
  tvltest::settle(*clock);
  EXPECT_EQ(photoView->superview(), nullptr);
  EXPECT_EQ(backdrop->superview(), nullptr);
  EXPECT_EQ(window->subviews().size(), before);
}

}  // namespace
