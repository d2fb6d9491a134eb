/*
 * Tests the photo pickers. The fixture installs a manual clock, writes three PNGs of different
 * sizes into the album directory and makes a key window whose root screen presents each
 * controller. present settles the clock and asserts that the controller is presented. The tests
 * cover the album picker's limit and pick order, thumbnails read off the main thread and the size
 * cap on picks, the system picker's editing crop and its denied camera, the camera's layout under
 * either bar, and the photo browser's paging, zoom and dismissal.
 */
#include <chrono>
#include <filesystem>
#include <thread>

#include <gtest/gtest.h>

#include "platform/base/clock.h"
#include "platform/base/file_io.h"
#include "platform/base/run_loop.h"
#include "platform/base/settings.h"
#include "platform/driving/ui/touches.h"
#include "platform/kits/photos/album_picker_controller.h"
#include "platform/kits/photos/camera_picker_controller.h"
#include "platform/kits/photos/image_picker_controller.h"
#include "platform/kits/photos/photo_album.h"
#include "platform/kits/photos/photo_browser_controller.h"
#include "platform/ui/app/screen.h"
#include "platform/ui/app/window.h"
#include "platform/ui/controllers/bar_button_item.h"
#include "platform/ui/controllers/navigation_item.h"
#include "platform/ui/drawing/image.h"
#include "platform/ui/drawing/image_context.h"
#include "tests/support/settle.h"

namespace kits {
namespace {

// A screen in a key window from which pickers are presented, and an album of three photos of
// different sizes.
class PhotoPickerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // With a manual clock, tvltest::settle can move animations and timers on deterministically.
    clock = base::testing::installManualClock();
    std::filesystem::create_directories(PhotoAlbum::directory());
    int i = 0;
    for (ui::Size size : {ui::Size{40, 30}, ui::Size{20, 50}, ui::Size{60, 60}}) {
      // i is incremented before use, so the reds are 0.2, 0.4 and 0.6 and the files are photo1 to
      // photo3 in that order of sizes.
      auto png = ui::Image::imageWithColor(ui::Color(0.2 * ++i, 0, 0), size)->pngData();
      base::writeFileAtomically(PhotoAlbum::directory() + "/photo" + std::to_string(i) + ".png",
                                {reinterpret_cast<const char*>(png.data()), png.size()});
    }
    window = std::make_shared<ui::Window>();
    screen = std::make_shared<ui::ViewController>();
    window->setRootViewController(screen);
    window->makeKeyAndVisible();
  }

  void present(const std::shared_ptr<ui::ViewController>& controller) {
    screen->presentViewController(controller, false);
    tvltest::settle(*clock);
    // A failing ASSERT here returns only from present. The calling test carries on.
    ASSERT_EQ(screen->presentedViewController(), controller);
  }

  std::shared_ptr<base::ManualClock> clock;
  std::shared_ptr<ui::Window> window;
  std::shared_ptr<ui::ViewController> screen;
};

TEST_F(PhotoPickerTest, PickingThreePhotosWithAMaximumOfTwoGivesTheFirstTwo) {
  // At most two photos may be picked.
  auto picker = std::make_shared<AlbumPickerController>(2);
  std::vector<std::vector<std::shared_ptr<PickedPhoto>>> results;
  picker->setCompletion([&](auto photos) { results.push_back(std::move(photos)); });
  present(picker);
  auto grid = picker->gridController();
  ASSERT_EQ(grid->assets().size(), 3u);

  // Touches on the cells, as the user makes them: the second photo, then the first, then the
  // third, which is one too many.
  for (size_t index : {1, 0, 2}) ui::driving::tapView(grid->cellAtIndex(index));
  // The selection keeps tap order, and the third tap is refused because the limit was reached,
  // which shows the limit notice.
  EXPECT_EQ(grid->selectedIndexes(), (std::vector<size_t>{1, 0}));
  EXPECT_FALSE(grid->limitNotice()->isHidden());
  EXPECT_FALSE(grid->cellAtIndex(2)->isSelected());

  // The right bar button finishes the pick. The photos come back in selection order: index 1
  // (20x50), then index 0 (40x30).
  grid->navigationItem()->rightBarButtonItem()->sendAction();
  tvltest::settle(*clock);
  ASSERT_EQ(results.size(), 1u);
  ASSERT_EQ(results[0].size(), 2u);
  EXPECT_EQ(results[0][0]->fullResolutionImage()->size(), (ui::Size{20, 50}));
  EXPECT_EQ(results[0][1]->aspectRatioThumbnail()->size(), (ui::Size{40, 30}));
  EXPECT_EQ(screen->presentedViewController(), nullptr);
}

TEST_F(PhotoPickerTest, TheGridReadsThumbnailsOffTheMainThreadAtTheirDisplaySize) {
  // Bigger than a pick keeps: left half red, right half blue.
  ui::ImageContext big({4000, 2000}, true, 1);
  // Distinct halves let the pixel checks below tell left from right after scaling.
  big.context().fillRect({0, 0, 2000, 2000}, ui::Color(1, 0, 0));
  big.context().fillRect({2000, 0, 2000, 2000}, ui::Color(0, 0, 1));
  auto png = big.makeImage()->pngData();
  base::writeFileAtomically(PhotoAlbum::directory() + "/photo4.png",
                            {reinterpret_cast<const char*>(png.data()), png.size()});
  auto picker = std::make_shared<AlbumPickerController>(2);
  std::vector<std::vector<std::shared_ptr<PickedPhoto>>> results;
  picker->setCompletion([&](auto photos) { results.push_back(std::move(photos)); });
  present(picker);
  auto grid = picker->gridController();
  ASSERT_EQ(grid->assets().size(), 4u);
  // Straight after presentation the cell has no image. A thumbnail read synchronously while the
  // grid loaded would already be set.
  EXPECT_EQ(grid->cellAtIndex(3)->imageForState(ui::ControlStateNormal), nullptr)
      << "read on the main thread while the grid loaded";

  // The main loop stands still until a thumbnail is posted from elsewhere, then takes it.
  base::RunLoop& loop = base::RunLoop::main();
  // A wall-time guard, so that a thumbnail that never arrives ends the loop instead of hanging the
  // test.
  auto guard = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (!grid->cellAtIndex(3)->imageForState(ui::ControlStateNormal) &&
         std::chrono::steady_clock::now() < guard) {
    size_t before = loop.pendingCount();
    // Spins until another thread posts to the main loop. The main loop runs only here, so whatever
    // arrives was posted from elsewhere.
    while (loop.pendingCount() == before && std::chrono::steady_clock::now() < guard) {
      std::this_thread::yield();
    }
    loop.runPending();
  }
  auto thumbnail = grid->cellAtIndex(3)->imageForState(ui::ControlStateNormal);
  ASSERT_NE(thumbnail, nullptr);
  // 4000x2000 scaled down to display size keeps its 2:1 ratio, giving 150x75 points.
  EXPECT_EQ(thumbnail->size(), (ui::Size{150, 75}));
  EXPECT_EQ(thumbnail->scale(), ui::Screen::mainScreen().scale());
  // Bitmap pixels are points times the screen scale.
  EXPECT_EQ(thumbnail->bitmap().width(), 150 * ui::Screen::mainScreen().scale());
  // Ten pixels in from each edge, the left must come from the red half and the right from the blue
  // half.
  EXPECT_EQ(thumbnail->bitmap().pixel(10, 10), 0xFFFF0000u);
  EXPECT_EQ(thumbnail->bitmap().pixel(thumbnail->bitmap().width() - 10, 10), 0xFF0000FFu);
  ASSERT_NE(grid->cellAtIndex(0)->imageForState(ui::ControlStateNormal), nullptr);
  // The 40x30 photo keeps its own size.
  EXPECT_EQ(grid->cellAtIndex(0)->imageForState(ui::ControlStateNormal)->size(),
            (ui::Size{40, 30}));

  ui::driving::tapView(grid->cellAtIndex(3));
  grid->navigationItem()->rightBarButtonItem()->sendAction();
  tvltest::settle(*clock);
  ASSERT_EQ(results.size(), 1u);
  auto picked = results[0].at(0)->fullResolutionImage();
  ASSERT_NE(picked, nullptr);
  // The pick is capped: the long side becomes kMaxPixelSide and the height is half of that,
  // keeping 2:1.
  EXPECT_EQ(picked->bitmap().width(), PhotoAsset::kMaxPixelSide);
  EXPECT_EQ(picked->bitmap().height(), PhotoAsset::kMaxPixelSide / 2);
}

// Records each pick and dismisses the picker itself without animation.
class PickedRecorder : public ImagePickerControllerDelegate {
 public:
  bool didFinishPickingMediaWithInfo(ImagePickerController& picker,
                                     const ImagePickerMediaInfo& media) override {
    infos.push_back(media);
    picker.dismissViewControllerAnimated(false);
    return true;
  }
  std::vector<ImagePickerMediaInfo> infos;
};

TEST_F(PhotoPickerTest, TheSystemPickerCropsWhenEditingAndClosesItselfOnAnUnansweredCancel) {
  auto delegate = std::make_shared<PickedRecorder>();
  auto picker = std::make_shared<ImagePickerController>();
  picker->setAllowsEditing(true);
  picker->setDelegate(delegate);
  present(picker);
  // With editing on, tapping the 40x30 photo crops a centred 30x30 square at x = (40 - 30) / 2 =
  // 5.
  ui::driving::tapView(picker->gridController()->cellAtIndex(0));
  tvltest::settle(*clock);
  ASSERT_EQ(delegate->infos.size(), 1u);
  EXPECT_EQ(delegate->infos[0].originalImage->size(), (ui::Size{40, 30}));
  EXPECT_EQ(delegate->infos[0].editedImage->size(), (ui::Size{30, 30}));
  EXPECT_EQ(delegate->infos[0].cropRect, ui::Rect(5, 0, 30, 30));
  EXPECT_EQ(screen->presentedViewController(), nullptr);

  // The camera without permission takes nothing; cancelling, unanswered, closes the picker.
  base::Settings::shared().set("camera.authorization", "denied");
  auto camera = std::make_shared<ImagePickerController>();
  camera->setSourceType(ImagePickerSourceType::kCamera);
  camera->setDelegate(delegate);
  present(camera);
  // A denied camera takes no picture.
  EXPECT_FALSE(camera->cameraController()->takePicture());
  // The left bar button cancels. The recorder does not answer cancels, so the picker must close
  // itself, and infos stays at one.
  camera->cameraController()->navigationItem()->leftBarButtonItem()->sendAction();
  tvltest::settle(*clock);
  EXPECT_EQ(delegate->infos.size(), 1u);
  EXPECT_EQ(screen->presentedViewController(), nullptr);
}

TEST_F(PhotoPickerTest, TheCameraKeepsItsShutterAndPreviewInPlaceUnderEitherBar) {
  ui::Rect screenBounds = ui::Screen::mainScreen().bounds();
  // A 66-point shutter centred horizontally, with its bottom 17 points above the screen's bottom
  // (83 - 66).
  ui::Rect shutter(screenBounds.width() / 2 - 33, screenBounds.height() - 83, 66, 66);
  for (bool translucent : {true, false}) {
    SCOPED_TRACE(translucent ? "translucent bar" : "opaque bar");
    auto several = std::make_shared<CameraPickerController>(2);
    auto one = std::make_shared<ImagePickerController>();
    one->setSourceType(ImagePickerSourceType::kCamera);
    // The multi-shot camera picker and the system picker in camera mode must match under both bar
    // styles.
    for (const std::shared_ptr<ui::NavigationController>& picker :
         std::vector<std::shared_ptr<ui::NavigationController>>{several, one}) {
      picker->navigationBar()->setTranslucent(translucent);
      present(picker);
      window->layoutIfNeeded();
      auto camera = std::dynamic_pointer_cast<CameraViewController>(picker->topViewController());
      ASSERT_TRUE(camera);
      auto inWindow = [&](const ui::View& view) {
        return view.convertRectToView(view.bounds(), window.get());
      };
      EXPECT_EQ(inWindow(*camera->shutterButton()), shutter);
      // The preview starts right under the bar whether the bar is translucent or not, and ends 100
      // points above the screen's bottom.
      EXPECT_EQ(inWindow(*camera->previewView()).minY(), inWindow(*picker->navigationBar()).maxY());
      EXPECT_EQ(inWindow(*camera->previewView()).maxY(), screenBounds.height() - 100);
      // Dismissing and settling first lets the next present find the screen free again.
      screen->dismissViewControllerAnimated(false);
      tvltest::settle(*clock);
    }
  }
}

TEST_F(PhotoPickerTest, TheBrowserPagesZoomsAndReportsItsDismissalOnce) {
  auto image = ui::Image::imageWithColor(ui::Color(0, 0, 1), {100, 100});
  auto browser = std::make_shared<PhotoBrowserController>(
      std::vector<BrowserPhoto>{{"", image, nullptr}, {"", nullptr, image}, {"", image, nullptr}},
      2);
  int dismissals = 0;
  browser->setDismissBlock([&] { ++dismissals; });
  present(browser);
  EXPECT_EQ(browser->counterLabel()->text(), "3/3");
  browser->setCurrentIndex(1);
  EXPECT_EQ(browser->counterLabel()->text(), "2/3");

  auto page = browser->photoViewAtIndex(1);
  EXPECT_EQ(page->imageView()->image(), image);  // the thumbnail stands in
  ui::Point centre = page->convertPointToView(page->bounds().center(), nullptr);
  // A double tap at the page's centre zooms without dismissing.
  ui::driving::tap(window, centre, 2);
  EXPECT_DOUBLE_EQ(page->zoomScale(), ZoomingPhotoView::kDoubleTapZoomScale);
  tvltest::settle(*clock);
  EXPECT_EQ(dismissals, 0);

  ui::driving::tap(window, centre);
  // The single tap can only dismiss once the window for a double tap has passed.
  tvltest::settle(*clock);  // a single tap counts once it can no longer be a double tap
  EXPECT_EQ(dismissals, 1);
  // A second settle lets the dismissal finish.
  tvltest::settle(*clock);
  EXPECT_EQ(screen->presentedViewController(), nullptr);
}

}  // namespace
}  // namespace kits
