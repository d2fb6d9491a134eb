// The photo browser: opening on a page, the counter and dots while swiping both ways, zoom
// centring and its reset, and saving into the album with a hint that follows the write;
// rendered browser.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/settings.h"
#include "platform/driving/kits/shown_feedback.h"
#include "platform/driving/ui/alerts.h"
#include "platform/driving/ui/lists.h"
#include "platform/driving/ui/touches.h"
#include "platform/kits/image_loader/image_loader.h"
#include "platform/kits/photos/photo_album.h"
#include "tests/tvl_ios/people/people_fixture.h"
#include "tvl_ios/people/photo_browser/TVLPhotoBrowserViewController.h"

namespace peopletest {
namespace {

class PhotoBrowserTest : public PeopleScreenTest {
 protected:
  std::shared_ptr<TVLPhotoBrowserViewController> open(long index,
                                                      std::vector<std::string> pictures) {
    auto browser = std::make_shared<TVLPhotoBrowserViewController>(index, std::move(pictures));
    home->presentViewController(browser, true);
    settle();
    return browser;
  }
  // Waits until every page shows its own picture.
  void waitForPictures(TVLPhotoBrowserViewController& browser) {
    auto placeholder = ui::Image::imageNamed("imageNo.jpg");
    answered([&] {
      for (size_t i = 0; i < browser.pictures().size(); ++i) {
        if (browser.imageViewAt(static_cast<long>(i))->image() == placeholder) return false;
      }
      return true;
    });
  }
  std::vector<std::string> threePictures() const {
    return {photoURL("photo_lake"), photoURL("photo_hill"), photoURL("photo_city")};
  }
  std::string counter(TVLPhotoBrowserViewController& browser) {
    return browser.pageIndexLab()->text();
  }
  void save(TVLPhotoBrowserViewController& browser) {
    ui::driving::tapView(browser.saveButton());
    ASSERT_NE(ui::driving::visibleAlert(), nullptr);
    ASSERT_TRUE(ui::driving::tapAlertButton("保存图片"));
  }
  // Whether the hint `text` comes up (the album write reports on a later turn).
  bool hintShows(const std::string& text) {
    return base::RunLoop::main().runUntil([&] {
      auto hud = kits::driving::lastShownHUD();
      return hud && hud->labelText() == text;
    });
  }
  static size_t albumCount() {
    std::error_code error;
    if (!std::filesystem::is_directory(kits::PhotoAlbum::directory(), error)) return 0;
    return kits::PhotoAlbum::photoPaths().size();
  }
};

TEST_F(PhotoBrowserTest, OpensOnTheGivenPageWithItsCounterAndDot) {
  auto browser = open(2, threePictures());
  EXPECT_EQ(counter(*browser), "3/3");
  EXPECT_EQ(browser->pageControl()->currentPage(), 2);
  EXPECT_EQ(browser->pageControl()->numberOfPages(), 3);
  EXPECT_EQ(browser->scrollView()->contentOffset().x, 750);
  EXPECT_EQ(browser->imageViewAt(2)->tag(), 1002);
  waitForPictures(*browser);
  picture("photo_browser");

  ui::driving::tapView(browser->backButton());
  settle();
  EXPECT_EQ(home->presentedViewController(), nullptr);
}

TEST_F(PhotoBrowserTest, CounterFollowsThePagerAndZoomResetsWhenItRests) {
  auto browser = open(0, threePictures());
  // A page away from the finger, zoomed: it is back at 1 once the pager rests.
  browser->zoomViewAt(2)->setZoomScale(2);
  {
    // Forward: the counter changes only once the second page has arrived.
    ui::driving::Drag finger(browser->scrollView());
    finger.moveBy(ui::Point{-300, 0});
    EXPECT_EQ(counter(*browser), "1/3");
    EXPECT_EQ(browser->pageControl()->currentPage(), 0);
    finger.moveBy(ui::Point{-75, 0});
    EXPECT_EQ(counter(*browser), "2/3");
    EXPECT_EQ(browser->pageControl()->currentPage(), 1);
  }
  settle();
  EXPECT_EQ(browser->scrollView()->contentOffset().x, 375);
  EXPECT_EQ(browser->zoomViewAt(2)->zoomScale(), 1);

  // Zooming or panning a picture keeps the counter and the dots on its page.
  browser->zoomViewAt(1)->setZoomScale(2.5);
  browser->zoomViewAt(1)->setContentOffset(ui::Point{300, 100});
  EXPECT_EQ(counter(*browser), "2/3");
  EXPECT_EQ(browser->pageControl()->currentPage(), 1);
  browser->zoomViewAt(1)->setZoomScale(1);
  browser->zoomViewAt(0)->setZoomScale(2);
  {
    // Back: it changes as soon as the page leaves.
    ui::driving::Drag finger(browser->scrollView());
    finger.moveBy(ui::Point{10, 0});
    EXPECT_EQ(counter(*browser), "1/3");
    EXPECT_EQ(browser->pageControl()->currentPage(), 0);
  }
  settle();
  EXPECT_EQ(browser->zoomViewAt(0)->zoomScale(), 1);
}

TEST_F(PhotoBrowserTest, APictureZoomedOutToHalfSitsInTheMiddleOfItsPage) {
  auto browser = open(0, threePictures());
  auto page = browser->zoomViewAt(0);
  page->setZoomScale(0.5);
  const ui::Rect frame = browser->imageViewAt(0)->frame();
  const ui::Size bounds = page->bounds().size;
  EXPECT_DOUBLE_EQ(frame.size.width, bounds.width / 2);
  EXPECT_DOUBLE_EQ(frame.origin.x, bounds.width / 4);
  EXPECT_DOUBLE_EQ(frame.origin.y, bounds.height / 4);
  page->setZoomScale(2);
  EXPECT_EQ(browser->imageViewAt(0)->frame().origin, (ui::Point{0, 0}));
}

TEST_F(PhotoBrowserTest, SavingSaysWhatTheAlbumWriteDid) {
  auto browser = open(1, threePictures());
  waitForPictures(*browser);
  ASSERT_EQ(albumCount(), 0u);
  save(*browser);
  EXPECT_TRUE(hintShows(TVLPhotoBrowserViewController::kSavedHint));
  EXPECT_EQ(albumCount(), 1u);

  // An album that cannot be written: its parent is a regular file.
  const std::string blocker = tvltest::home() + "/not_a_directory";
  ASSERT_TRUE(base::writeFileAtomically(blocker, "x"));
  base::Settings::shared().set("photos.album_dir", blocker + "/DeviceAlbum");
  save(*browser);
  EXPECT_TRUE(hintShows(TVLPhotoBrowserViewController::kSaveFailedHint));
}

TEST_F(PhotoBrowserTest, APageStillShowingItsPlaceholderSavesNothing) {
  auto browser = open(0, {server->webURL() + "/people/missing.png"});
  // The failed load leaves the placeholder.
  ASSERT_TRUE(base::RunLoop::main().runUntil(
      [] { return kits::ImageLoader::shared().runningLoadCount() == 0; }));
  EXPECT_EQ(browser->imageViewAt(0)->image(), ui::Image::imageNamed("imageNo.jpg"));
  save(*browser);
  EXPECT_TRUE(hintShows(TVLPhotoBrowserViewController::kSaveFailedHint));
  EXPECT_EQ(albumCount(), 0u);
}

}  // namespace
}  // namespace peopletest
