// The photo strip (tiles, the add tile, the picker's maximum) and the photo pager (deleting in
// place, closing after the last photo, handing back exactly the deleted entries, zoom and the
// bars); rendered pager with and without its bars.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/driving/ui/alerts.h"
#include "platform/driving/ui/lists.h"
#include "platform/driving/ui/touches.h"
#include "platform/kits/photos/album_picker_controller.h"
#include "platform/ui/app/application.h"
#include "platform/ui/controllers/navigation_bar.h"
#include "platform/ui/lists/collection_view.h"
#include "tests/tvl_ios/people/people_fixture.h"
#include "tvl_ios/people/edit_profile/TVLShowPhotoCell.h"
#include "tvl_ios/people/photo_pager/TVLDeletePhotoViewController.h"
#include "tvl_ios/people/shared/TVLPhotoGeometry.h"

namespace peopletest {
namespace {

class PhotoStripTest : public PeopleScreenTest {
 protected:
  // A strip showing `list` on the home screen.
  std::shared_ptr<TVLShowPhotoCell> strip(const std::shared_ptr<TVLPhotoList>& list) {
    auto cell = std::make_shared<TVLShowPhotoCell>("photoCell");
    const double side = tvl_photo::tileSide(375);
    // The strip's height comes from the photo count and the tile side for a 375-point-wide screen,
    // so a strip of 4 photos gets room for two rows while one of 3 gets one.
    cell->setFrame(
        ui::Rect(0, 80, 375, tvl_photo::stripRowHeight(static_cast<long>(list->count()), side)));
    home->view()->addSubview(cell);
    cell->setSuperVC(home);
    cell->setPictures(list);
    // The cell is laid out first and then its collection view, so the tiles exist before a test
    // asks for them by index.
    cell->layoutIfNeeded();
    cell->collectionView()->layoutIfNeeded();
    return cell;
  }
  // Gives nullptr when no tile is laid out at `index` or the cell there is not a TVLPhotoItemCell,
  // so a missing tile fails the comparison instead of crashing.
  static std::shared_ptr<ui::Image> tileImage(TVLShowPhotoCell& cell, long index) {
    auto tile = std::dynamic_pointer_cast<TVLPhotoItemCell>(
        cell.collectionView()->cellForItemAtIndexPath(ui::IndexPath::indexPathForItem(index, 0)));
    return tile ? tile->avatarImageView()->image() : nullptr;
  }
};

TEST_F(PhotoStripTest, ShowsThePhotosAndAnAddTileWhileBelowEight) {
  const double side = tvl_photo::tileSide(375);
  struct Case {
    int count;
    long tiles;
    double gridHeight;
  };
  // Below eight photos there is one tile per photo plus an add tile; eight photos give eight tiles
  // and no add tile. Up to three photos the grid is one row; from four it is two rows with a
  // 10-point gap, e.g. 4 photos give 5 tiles and a height of 2 * side + 10.
  const Case cases[] = {{0, 1, side},
                        {3, 4, side},
                        {4, 5, 2 * side + 10},
                        {6, 7, 2 * side + 10},
                        {8, 8, 2 * side + 10}};
  auto add = ui::Image::imageNamed("person_defaultPhoto.png");
  ASSERT_NE(add, nullptr);
  for (const Case& c : cases) {
    auto list = imageList(c.count);
    auto cell = strip(list);
    EXPECT_EQ(cell->imageCount(), c.count);
    EXPECT_EQ(cell->collectionView()->numberOfItemsInSection(0), c.tiles) << c.count;
    // The grid sits 10 points in from each side of the 375-point cell (375 - 20 = 355) and 15
    // points down.
    EXPECT_EQ(cell->collectionView()->frame(), ui::Rect(10, 15, 355, c.gridHeight)) << c.count;
    for (long i = 0; i < c.tiles; ++i) {
      auto shown = tileImage(*cell, i);
      // Tiles before `count` show that photo's tile image; the only tile after them is the add
      // tile, which shows the default photo image.
      EXPECT_EQ(shown, i < c.count ? list->at(static_cast<size_t>(i))->tileImage() : add)
          << c.count << " photos, tile " << i;
    }
    if (c.count == 4) {
      // The add tile opens the second row.
      auto attributes = cell->collectionView()->layoutAttributesForItemAtIndexPath(
          ui::IndexPath::indexPathForItem(4, 0));
      ASSERT_TRUE(attributes.has_value());
      EXPECT_EQ(attributes->frame.origin, (ui::Point{0, side + 10}));
    }
    // Removing the strip keeps each case's strip the only one on the home view.
    cell->removeFromSuperview();
  }
}

TEST_F(PhotoStripTest, TheAddTileAsksForThePhotosStillAllowedAndAppendsThem) {
  // The album needs photos so that two of them can be chosen in the album picker.
  fillAlbum(3);
  auto list = imageList(6);
  auto cell = strip(list);
  int picks = 0;
  cell->setSelectedImagesBlock([&] { ++picks; });
  // With six photos the add tile is item 6, right after the last photo.
  ui::driving::tapItem(cell->collectionView(), ui::IndexPath::indexPathForItem(6, 0));
  auto picker = TVLImagePicker::imagePicker();
  ASSERT_NE(picker->maskView(), nullptr);
  // The picker allows only what is left below eight: 8 - 6 = 2.
  EXPECT_EQ(picker->maxImageNumber(), 2);
  ui::driving::tapView(std::dynamic_pointer_cast<ui::Button>(
      picker->panelView()->viewWithTag(TVLImagePicker::kAlbumTag)));
  settle();
  auto album =
      std::dynamic_pointer_cast<kits::AlbumPickerController>(home->presentedViewController());
  ASSERT_NE(album, nullptr);
  EXPECT_EQ(album->maximumNumberOfSelection(), 2);
  ASSERT_TRUE(album->gridController()->selectPhotoAtIndex(0));
  ASSERT_TRUE(album->gridController()->selectPhotoAtIndex(2));
  album->gridController()->finish();
  settle();
  // The block runs once for the whole batch of two picks, not once per photo.
  EXPECT_EQ(picks, 1);
  ASSERT_EQ(list->count(), 8u);
  // Picked photos are appended after the existing six, so index 6 is the first of them.
  EXPECT_EQ(list->at(6)->kind(), TVLPhotoKind::kAlbumItem);

  // Full: no add tile any more, so nothing opens the picker.
  cell->setPictures(list);
  cell->collectionView()->layoutIfNeeded();
  EXPECT_EQ(cell->collectionView()->numberOfItemsInSection(0), 8);
}

// A photo tile asks the delegate with its index and the list.
class StripOwner : public TVLShowPhotoCellDelegate {
 public:
  // Records the tile's index and the list it was handed; `asked` stays -1 if the strip never
  // calls.
  void deleteImageAtIndex(long index, const std::shared_ptr<TVLPhotoList>& images) override {
    asked = index;
    list = images;
  }
  long asked = -1;
  std::shared_ptr<TVLPhotoList> list;
};

TEST_F(PhotoStripTest, APhotoTileAsksTheOwnerToOpenThePager) {
  auto list = imageList(3);
  auto cell = strip(list);
  auto owner = std::make_shared<StripOwner>();
  cell->setDelegate(owner);
  ui::driving::tapItem(cell->collectionView(), ui::IndexPath::indexPathForItem(1, 0));
  EXPECT_EQ(owner->asked, 1);
  EXPECT_EQ(owner->list, list);
  // A photo tile only asks the delegate; no picker's mask view is put up.
  EXPECT_EQ(TVLImagePicker::imagePicker()->maskView(), nullptr);
}

class PhotoPagerTest : public PeopleScreenTest {
 protected:
  std::shared_ptr<TVLDeletePhotoViewController> openPager(const std::shared_ptr<TVLPhotoList>& list,
                                                          long index) {
    auto pager = std::make_shared<TVLDeletePhotoViewController>();
    pager->setArr(list);
    pager->setIndex(index);
    // The block holds its own pointer to the list, so the list stays alive until the pager is
    // gone; it counts the closings, keeps what the pager hands back and removes those entries the
    // way an owner would.
    pager->setDeletePhotoBlock([this, list](const std::vector<TVLPhotoEntry>& deleted) {
      ++closings;
      handedBack = deleted;
      list->removeEntries(deleted);  // what an owner does
    });
    return push(pager);
  }
  // The right bar button opens the sheet and "删除" confirms; settling lets the pages lay out again
  // or the pager pop when its last photo goes.
  void deleteShown(TVLDeletePhotoViewController& pager) {
    ui::driving::tapView(navigation->navigationBar()->topItem()->rightBarButtonItem()->view());
    auto sheet = ui::driving::visibleAlert();
    ASSERT_NE(sheet, nullptr);
    ASSERT_TRUE(ui::driving::tapAlertButton("删除"));
    settle();
    (void)pager;
  }
  // The pager's title reads "shown/total", one-based.
  std::string title(TVLDeletePhotoViewController& pager) { return pager.pageIndexLab()->text(); }

  int closings = 0;
  std::vector<TVLPhotoEntry> handedBack;
};

TEST_F(PhotoPagerTest, DeletesTheShownPhotoInPlaceAndHandsBackWhatWasDeleted) {
  auto list = imageList(5);
  const std::vector<TVLPhotoEntry> original = list->entries();
  auto pager = openPager(list, 2);
  EXPECT_FALSE(navigation->isNavigationBarHidden());
  EXPECT_EQ(title(*pager), "3/5");
  // Pages are 375 points wide, so page 2 starts at 2 * 375 = 750.
  EXPECT_EQ(pager->scrollView()->contentOffset().x, 750);
  picture("photo_pager");

  deleteShown(*pager);
  EXPECT_EQ(title(*pager), "3/4");
  ASSERT_EQ(list->count(), 4u);
  // The pager removes the shown entry from the shared list in place, so index 2 now holds the
  // former fourth entry and its page keeps the offset 750.
  EXPECT_EQ(list->at(2), original[3]);
  EXPECT_EQ(pager->imageViewAt(2)->image(), original[3]->fullImage());
  EXPECT_EQ(pager->pageAt(2)->frame().origin.x, 750);

  // The fourth of four: the title moves back to the new last page.
  ui::driving::dragScrollView(pager->scrollView(), ui::Point{-375, 0});
  settle();
  ASSERT_EQ(title(*pager), "4/4");
  deleteShown(*pager);
  EXPECT_EQ(title(*pager), "3/3");
  // Deleting the last page moves the index back to the new last page, 2, and the content shrinks
  // to 3 * 375.
  EXPECT_EQ(pager->index(), 2);
  ASSERT_EQ(list->count(), 3u);
  EXPECT_EQ(pager->scrollView()->contentSize().width, 3 * 375);

  ui::driving::tapView(navigation->navigationBar()->topItem()->leftBarButtonItem()->view());
  settle();
  EXPECT_EQ(navigation->topViewController(), home);
  EXPECT_TRUE(navigation->isNavigationBarHidden());
  EXPECT_EQ(closings, 1);
  // The block runs once, on back, with the deleted entries in the order they were deleted.
  EXPECT_EQ(handedBack, (std::vector<TVLPhotoEntry>{original[2], original[4]}));
  EXPECT_EQ(list->entries(), (std::vector<TVLPhotoEntry>{original[0], original[1], original[3]}));
}

TEST_F(PhotoPagerTest, DeletingTheOnlyPhotoClosesAndTheOwnerRemovesIt) {
  auto list = imageList(1);
  auto only = list->at(0);
  auto pager = openPager(list, 0);
  EXPECT_EQ(title(*pager), "1/1");
  // Deleting the only photo pops the pager without a back tap; this time it is the block's removal
  // that empties the list.
  deleteShown(*pager);
  EXPECT_EQ(navigation->topViewController(), home);
  EXPECT_EQ(closings, 1);
  EXPECT_EQ(handedBack, std::vector<TVLPhotoEntry>{only});
  EXPECT_TRUE(list->empty());
}

TEST_F(PhotoPagerTest, BackWithoutDeletingHandsBackNothing) {
  auto list = imageList(2);
  openPager(list, 1);
  ui::driving::tapView(navigation->navigationBar()->topItem()->leftBarButtonItem()->view());
  settle();
  EXPECT_EQ(closings, 1);
  // Going back without deleting still calls the block, with an empty vector.
  EXPECT_TRUE(handedBack.empty());
  EXPECT_EQ(list->count(), 2u);
}

TEST_F(PhotoPagerTest, DeletingOneOfTwoCopiesOfAnAddressKeepsTheOther) {
  const std::string address = photoURL("photo_lake");
  auto list = std::make_shared<TVLPhotoList>();
  // Two entries made from one address are still two distinct entries.
  auto first = TVLPhotoListEntry::make(address);
  auto copy = TVLPhotoListEntry::make(address);
  list->append(first);
  list->append(copy);
  auto pager = openPager(list, 0);
  deleteShown(*pager);
  EXPECT_EQ(title(*pager), "1/1");
  // Now the copy is the only photo: deleting it closes, and only then is it removed.
  deleteShown(*pager);
  // Deletion goes by entry, not by address: the first and then the copy are handed back, each
  // exactly once.
  EXPECT_EQ(handedBack, (std::vector<TVLPhotoEntry>{first, copy}));
  EXPECT_TRUE(list->empty());

  auto again = std::make_shared<TVLPhotoList>(std::vector<TVLPhotoEntry>{first, copy});
  // Opening on index 1 shows the copy, so only the copy is deleted and the first entry remains.
  auto second = openPager(again, 1);
  deleteShown(*second);
  ui::driving::tapView(navigation->navigationBar()->topItem()->leftBarButtonItem()->view());
  settle();
  EXPECT_EQ(again->entries(), std::vector<TVLPhotoEntry>{first});
}

TEST_F(PhotoPagerTest, DoubleTapZoomsWithoutTheBarsAndASingleTapTogglesThem) {
  auto list = imageList(3);
  auto pager = openPager(list, 1);
  auto bar = navigation->navigationBar();
  const ui::Point middle{187, 300};
  ui::driving::tap(window, middle, 2);
  settle();
  EXPECT_EQ(pager->pageAt(1)->zoomScale(), 2);
  // While zooming, the bar stays at y 20, just below the 20-point status bar.
  EXPECT_EQ(bar->frame().origin.y, 20);
  EXPECT_FALSE(ui::Application::sharedApplication().isStatusBarHidden());
  ui::driving::tap(window, middle, 2);
  settle();
  EXPECT_EQ(pager->pageAt(1)->zoomScale(), 1);

  ui::driving::tap(window, middle);
  settle();
  // A single tap slides the bar up by its 44-point height and hides the status bar; a second tap
  // brings both back.
  EXPECT_EQ(bar->frame().origin.y, -44);
  EXPECT_TRUE(ui::Application::sharedApplication().isStatusBarHidden());
  picture("photo_pager_without_bars");
  ui::driving::tap(window, middle);
  settle();
  EXPECT_EQ(bar->frame().origin.y, 20);
  EXPECT_FALSE(ui::Application::sharedApplication().isStatusBarHidden());

  // A zoomed page is back at 1 once a swipe comes to rest.
  pager->pageAt(0)->setZoomScale(2);
  ui::driving::dragScrollView(pager->scrollView(), ui::Point{-375, 0});
  settle();
  EXPECT_EQ(title(*pager), "3/3");
  EXPECT_EQ(pager->pageAt(0)->zoomScale(), 1);
}

}  // namespace
}  // namespace peopletest
