/*
 * Checks the JPEG size ladder `compressTolimitByte` and the aspect-fill helpers against synthetic
 * pictures: flat colour, seeded noise and a checkerboard, each built straight into a bitmap. The
 * tests pin the ladder's order. A picture that fits at quality 1.0 is returned unchanged;
 * otherwise the first fitting quality from high to low wins. When even the lowest quality is too
 * big, the lowest-quality JPEG is decoded, redrawn at a shrinking factor and encoded at 1.0. After
 * that come lower qualities at half size and then smaller pictures, with empty data when nothing
 * fits. `pixelsOf` and `shrunkAt` recompute the expected results the same way, so the comparisons
 * are byte for byte.
 */
#include "tvl_ios/ui/pictures/UIImage+TVLCompression.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "platform/ui/drawing/bitmap.h"
#include "platform/ui/drawing/image.h"

namespace {

// 307200 bytes is 300 × 1024, the size the large pictures must get under.
constexpr std::size_t kUploadLimit = 307200;

// An opaque picture whose pixels `rgb(x, y)` gives as 0xRRGGBB.
std::shared_ptr<ui::Image> picture(int width, int height,
                                   const std::function<uint32_t(int, int)>& rgb) {
  auto bitmap = std::make_shared<ui::Bitmap>(width, height);
  for (int y = 0; y < height; ++y) {
    // Rows are addressed through the stride, which may be wider than width × 4. Each pixel sets
    // the top byte to 0xFF, so the picture is fully opaque.
    auto* row = reinterpret_cast<uint32_t*>(bitmap->data() + size_t(y) * bitmap->stride());
    for (int x = 0; x < width; ++x) row[x] = 0xFF000000u | rgb(x, y);
  }
  return std::make_shared<ui::Image>(std::move(bitmap), 1);
}

// Random pixels: the worst case for JPEG, so every quality changes the size.
std::shared_ptr<ui::Image> detailed(int width, int height) {
  // A fixed seed makes the noise identical on every run, so the JPEG sizes compared across tests
  // stay stable. The lambda captures `state` by reference, so it advances across every pixel.
  uint32_t state = 12345;
  return picture(width, height, [&](int, int) {
    state = state * 1664525u + 1013904223u;
    // Dropping the low 8 bits keeps the upper 24 bits of the generator as the colour.
    return state >> 8;
  });
}

// A one-pixel black and white checkerboard: costly even at the lowest quality, yet halving it
// averages it to grey, so shrinking is what makes it fit.
std::shared_ptr<ui::Image> checkerboard(int width, int height) {
  // An odd x + y gives white and an even one black, so neighbours always differ.
  return picture(width, height, [](int x, int y) { return (x + y) % 2 ? 0xFFFFFFu : 0u; });
}

std::shared_ptr<ui::Image> flat(int width, int height) {
  return picture(width, height, [](int, int) { return 0x3080C0u; });
}

// Pixel size of JPEG data.
ui::Size pixelsOf(const std::vector<uint8_t>& jpeg) {
  auto image = ui::Image::imageWithData(jpeg);
  // Data that does not decode gives an empty size, so a size comparison fails instead of
  // dereferencing null.
  return image ? ui::Size{double(image->bitmap().width()), double(image->bitmap().height())}
               : ui::Size{};
}

// What step 3 gives at `factor`: the lowest-quality JPEG decoded, redrawn, at quality 1.0.
std::vector<uint8_t> shrunkAt(const ui::Image& image, double factor) {
  auto decoded = ui::Image::imageWithData(image.jpegData(0.0));
  // The target is taken from the original picture's size, not the decoded one's, so `factor`
  // scales the original points.
  ui::Size size = image.size();
  return equalScaleCompressImage(*decoded, {size.width * factor, size.height * factor})
      ->jpegData(1.0);
}

TEST(CompressionLadder, FittingAtFullQualityKeepsEverything) {
  // Both the 2000×1500 flat picture and the small noise picture fit 307200 bytes at quality 1.0.
  for (auto image : {flat(2000, 1500), detailed(120, 90)}) {
    std::vector<uint8_t> data = compressTolimitByte(*image, kUploadLimit);
    EXPECT_EQ(data, image->jpegData(1.0));
    EXPECT_EQ(pixelsOf(data), image->size());
  }
}

TEST(CompressionLadder, TakesTheFirstQualityThatFits) {
  auto image = detailed(400, 300);
  const std::size_t at80 = image->jpegData(0.8).size(), at60 = image->jpegData(0.6).size();
  ASSERT_GT(at80, at60);
  // Limit halfway between the 0.8 and 0.6 sizes: 0.8 is too big and 0.6 fits, so the ladder must
  // stop exactly at 0.6 and keep the full pixel size.
  std::vector<uint8_t> data = compressTolimitByte(*image, (at80 + at60) / 2);
  EXPECT_EQ(data, image->jpegData(0.6));
  EXPECT_EQ(pixelsOf(data), image->size());

  auto large = detailed(2000, 1500);
  // 2000×1500 noise does not fit at 1.0, yet some quality gets it under the limit without
  // shrinking.
  data = compressTolimitByte(*large, kUploadLimit);
  EXPECT_LE(data.size(), kUploadLimit);
  EXPECT_EQ(pixelsOf(data), large->size());
}

TEST(CompressionLadder, ShrinksTheLowestQualityPictureWhenNoQualityFits) {
  auto image = checkerboard(400, 300);
  const std::size_t lowest = image->jpegData(0.0).size(), half = shrunkAt(*image, 0.5).size();
  ASSERT_LT(half, lowest);
  // Limit halfway between the half-size output and the lowest quality: no quality fits, but factor
  // 0.5 does.
  const std::size_t limit = (half + lowest) / 2;
  // Factor 0.6 must still be too big, so the ladder has to go on down to 0.5.
  ASSERT_GT(shrunkAt(*image, 0.6).size(), limit);
  std::vector<uint8_t> data = compressTolimitByte(*image, limit);
  EXPECT_EQ(data, shrunkAt(*image, 0.5));  // factor 0.5 at quality 1.0
  EXPECT_EQ(pixelsOf(data), (ui::Size{200, 150}));
}

TEST(CompressionLadder, GoesOnPastHalfSizeUntilTheDataFits) {
  auto image = detailed(400, 300);
  // Step 3 cannot help: the shrunk pictures at quality 1.0 outweigh the lowest quality.
  ASSERT_GT(shrunkAt(*image, 0.5).size(), image->jpegData(0.0).size());
  struct Case {
    std::size_t limit;
    double maxWidth;
  };
  // One byte under the lowest-quality size allows at most 200 pixels of width, and 800 bytes at
  // most 160.
  for (Case c : {Case{image->jpegData(0.0).size() - 1, 200}, Case{800, 160}}) {
    std::vector<uint8_t> data = compressTolimitByte(*image, c.limit);
    ASSERT_FALSE(data.empty()) << c.limit;
    EXPECT_LE(data.size(), c.limit);
    EXPECT_LE(pixelsOf(data).width, c.maxWidth) << c.limit;
  }
  // Lower qualities at half size come before smaller pictures.
  EXPECT_EQ(pixelsOf(compressTolimitByte(*image, image->jpegData(0.0).size() - 1)),
            (ui::Size{200, 150}));
}

TEST(CompressionLadder, NothingFitsBelowTheSmallestJpeg) {
  // No JPEG of a 64×48 noise picture fits in 50 bytes, so the result is empty.
  EXPECT_TRUE(compressTolimitByte(*detailed(64, 48), 50).empty());
}

TEST(AspectFill, ScaleCutRectAndRedraw) {
  // The scale is the larger of the two side ratios, so the target is covered. For 400×300 to
  // 100×100: max(0.25, 0.333) = 1/3. A zero source side gives 0.
  EXPECT_DOUBLE_EQ(getCompressScaleWithBigSize({400, 300}, {100, 100}), 1.0 / 3);
  EXPECT_DOUBLE_EQ(getCompressScaleWithBigSize({300, 400}, {100, 100}), 1.0 / 3);
  EXPECT_DOUBLE_EQ(getCompressScaleWithBigSize({400, 300}, {200, 150}), 0.5);
  EXPECT_DOUBLE_EQ(getCompressScaleWithBigSize({0, 300}, {200, 150}), 0);
  // The cut rect centres the target in the big size: ((400 − 100) / 2, (300 − 100) / 2) = (150,
  // 100).
  EXPECT_EQ(getCutRectWithBigSize({400, 300}, {100, 100}), ui::Rect(150, 100, 100, 100));

  auto image = flat(400, 300);
  // At scale 1/3, 400×300 becomes 133.3×100, and the width is rounded up. A zero target gives
  // null.
  auto filled = equalScaleCompressImage(*image, {100, 100});
  ASSERT_TRUE(filled);
  EXPECT_EQ(filled->scale(), 1);
  EXPECT_EQ(filled->bitmap().height(), 100);
  EXPECT_EQ(filled->bitmap().width(), 134);  // 133.3 points cover the target
  auto cut = getCutImageSize({100, 100}, *image);
  ASSERT_TRUE(cut);
  EXPECT_EQ(cut->size(), (ui::Size{100, 100}));
  EXPECT_EQ(equalScaleCompressImage(*image, {0, 0}), nullptr);
}

}  // namespace
