// The arithmetic of the photo screens and the shared photo list: pages from offsets, centring a
// zoomed-out picture, the tile grid, and removal by identity.
#include <gtest/gtest.h>

#include "tvl_ios/people/shared/TVLPhotoGeometry.h"
#include "tvl_ios/people/shared/TVLPhotoList.h"

namespace {

TEST(PhotoGeometryTest, PageFromOffsetChangesOnArrivalForwardAndAtOnceBack) {
  struct Case {
    double offset;
    long page;
  };
  // Pages 375 wide: on the way forward from page 0 the page stays 0 until page 1 has arrived;
  // on the way back from page 1 it is 0 as soon as the offset leaves 375.
  const Case cases[] = {{0, 0},     {200, 0}, {374.9, 0}, {375, 1},
                        {374.5, 0}, {750, 2}, {1124, 2},  {-20, 0}};
  for (const Case& c : cases) {
    EXPECT_EQ(tvl_photo::pageAtOffset(c.offset, 375), c.page) << c.offset;
  }
  EXPECT_EQ(tvl_photo::pageAtOffset(500, 0), 0);
}

TEST(PhotoGeometryTest, ASmallerPictureIsCentredAlongEachAxisWhereItIsSmaller) {
  EXPECT_EQ(tvl_photo::centredOrigin({187.5, 283.5}, {375, 567}), (ui::Point{93.75, 141.75}));
  EXPECT_EQ(tvl_photo::centredOrigin({750, 283.5}, {375, 567}), (ui::Point{0, 141.75}));
  EXPECT_EQ(tvl_photo::centredOrigin({750, 1134}, {375, 567}), (ui::Point{0, 0}));
}

TEST(PhotoGeometryTest, TheGridHasAnAddTileBelowItsMaximumAndGrowsToTwoRowsFromFourPhotos) {
  const double side = tvl_photo::tileSide(375);
  EXPECT_DOUBLE_EQ(side, 81.25);
  struct Case {
    long count;
    long maximum;
    long tiles;
    long addTile;  // -1: none
    double rowHeight;
  };
  const Case cases[] = {
      {0, 8, 1, 0, side + 15},     {3, 8, 4, 3, side + 15},      {4, 8, 5, 4, 2 * side + 25},
      {6, 8, 7, 6, 2 * side + 25}, {8, 8, 8, -1, 2 * side + 25}, {9, 8, 9, -1, 2 * side + 25},
      {3, 4, 4, 3, side + 15},     {4, 4, 4, -1, 2 * side + 25},
  };
  for (const Case& c : cases) {
    const long tiles = tvl_photo::tileCount(c.count, c.maximum);
    EXPECT_EQ(tiles, c.tiles) << c.count << " of " << c.maximum;
    for (long i = 0; i < tiles; ++i) {
      EXPECT_EQ(tvl_photo::isAddTile(i, c.count, c.maximum), i == c.addTile) << i;
    }
    EXPECT_DOUBLE_EQ(tvl_photo::stripRowHeight(c.count, side), c.rowHeight) << c.count;
  }
}

TEST(PhotoListTest, RemovingAnEntryTakesThatEntryOnlyNotItsTwin) {
  auto first = TVLPhotoListEntry::make(std::string("http://example.com/a.png"));
  auto twin = TVLPhotoListEntry::make(std::string("http://example.com/a.png"));
  auto other = TVLPhotoListEntry::make(ui::Image::imageWithColor(ui::Color::redColor()));
  TVLPhotoList list({first, twin, other});
  list.removeEntries({first});
  ASSERT_EQ(list.count(), 2u);
  EXPECT_EQ(list.at(0), twin);
  // An entry already gone changes nothing.
  list.removeEntries({first, other});
  ASSERT_EQ(list.count(), 1u);
  EXPECT_EQ(list.at(0), twin);
  EXPECT_EQ(twin->kind(), TVLPhotoKind::kAddress);
  EXPECT_EQ(other->kind(), TVLPhotoKind::kImage);
  EXPECT_EQ(twin->fullImage(), nullptr);
}

}  // namespace
