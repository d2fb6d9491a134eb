/*
 * Tests the picture helpers: one-colour images, stretchable cap insets, scaling, pixel cropping
 * and merging several images onto one canvas. Pictures come from `filled`, which paints an opaque
 * solid rectangle through an image context at a chosen scale. Colours are compared per channel
 * within a tolerance. The merge tests write small PNGs into the test home and set the screen scale
 * to 2 in the shared settings, so the @2x variant of a file is found and loaded.
 */
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/base/settings.h"
#include "platform/ui/drawing/image.h"
#include "platform/ui/drawing/image_context.h"
#include "tests/support/test_environment.h"
#include "tvl_ios/ui/pictures/UIImage+TVLColor.h"
#include "tvl_ios/ui/pictures/UIImage+TVLImageMerge.h"
#include "tvl_ios/ui/pictures/UIImage+TVLResize.h"

namespace {

void expectColor(const ui::Color& got, const ui::Color& want) {
  // A tolerance of 0.02 absorbs 8-bit quantisation, where one step is about 0.004.
  EXPECT_NEAR(got.red(), want.red(), 0.02);
  EXPECT_NEAR(got.green(), want.green(), 0.02);
  EXPECT_NEAR(got.blue(), want.blue(), 0.02);
  EXPECT_NEAR(got.alpha(), want.alpha(), 0.02);
}

std::shared_ptr<ui::Image> filled(ui::Size size, const ui::Color& color, double scale = 1) {
  // `size` is in points and `scale` multiplies it into pixels; `true` asks for an opaque context.
  ui::ImageContext context(size, true, scale);
  context.context().fillRect(ui::Rect({}, size), color);
  return context.makeImage();
}

TEST(ColourImages, OnePixelAndSizedWithOpacity) {
  auto dot = createImageWithColor(ui::Color(1, 0, 0));
  ASSERT_TRUE(dot);
  EXPECT_EQ(dot->size(), (ui::Size{1, 1}));
  EXPECT_EQ(dot->scale(), 1);
  expectColor(dot->bitmap().colorAt(0, 0), ui::Color(1, 0, 0));

  // The 0.5 opacity ends up in the pixels' alpha, and a zero width gives null.
  auto faded = imageWithColor(ui::Color(0, 0, 1), {4, 2}, 0.5);
  ASSERT_TRUE(faded);
  EXPECT_EQ(faded->size(), (ui::Size{4, 2}));
  expectColor(faded->bitmap().colorAt(3, 1), ui::Color(0, 0, 1, 0.5));
  EXPECT_EQ(imageWithColor(ui::Color(0, 0, 1), {0, 2}), nullptr);
}

TEST(Resize, CapsAroundTheCentrePixel) {
  auto image = filled({21, 11}, ui::Color(0, 1, 0));
  // For 21×11 the centre pixel is (10, 5), so caps of 10 and 5 leave exactly one stretchable pixel
  // in each direction. The one-way variants zero the other axis.
  EXPECT_EQ(resizableImage(*image)->capInsets(), (ui::EdgeInsets{5, 10, 5, 10}));
  EXPECT_EQ(verticallyResizableImage(*image)->capInsets(), (ui::EdgeInsets{5, 0, 5, 0}));
  EXPECT_EQ(horizontallyResizableImage(*image)->capInsets(), (ui::EdgeInsets{0, 10, 0, 10}));
  EXPECT_TRUE(resizableImage(*image)->isResizable());
}

TEST(Resize, ScaleAndCrop) {
  // 40×20 points at scale 2 is 80×40 pixels. Scaling to a size ignores the aspect ratio and yields
  // scale 1, and a zero or negative factor gives null.
  auto image = filled({40, 20}, ui::Color(0, 1, 0), 2);
  auto exact = imageByScaleToSize(*image, {10, 30});
  ASSERT_TRUE(exact);
  EXPECT_EQ(exact->size(), (ui::Size{10, 30}));
  EXPECT_EQ(exact->scale(), 1);
  auto half = imageByScaleWithScale(*image, 0.5);
  ASSERT_TRUE(half);
  EXPECT_EQ(half->size(), (ui::Size{20, 10}));
  EXPECT_EQ(imageByScaleWithScale(*image, 0), nullptr);
  EXPECT_EQ(imageByScaleWithScale(*image, -1), nullptr);

  // The crop rect is in pixels, so its width is 30 pixels and the scale stays 2. A rect outside
  // the picture gives null.
  auto part = imageByCroppdAtRect(*image, {10, 10, 30, 20});  // pixels
  ASSERT_TRUE(part);
  EXPECT_EQ(part->bitmap().width(), 30);
  EXPECT_EQ(part->scale(), 2);
  EXPECT_EQ(imageByCroppdAtRect(*image, {500, 500, 10, 10}), nullptr);
}

void writePng(const std::string& path, const ui::Color& color) {
  std::vector<uint8_t> png = filled({4, 4}, color)->pngData();
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
}

TEST(Merge, DrawsEachImageIntoItsRectangle) {
  auto red = filled({10, 10}, ui::Color(1, 0, 0), 2);
  auto blue = filled({10, 10}, ui::Color(0, 0, 1), 2);
  // The canvas is 20×10 points at scale 2, so pixel (5, 5) is point (2.5, 2.5) inside red, and
  // pixel (35, 15) is point (17.5, 7.5) inside blue.
  auto merged =
      imageByMergeImagesWithImages({red, blue}, {{0, 0, 10, 10}, {10, 0, 10, 10}}, {20, 10});
  ASSERT_TRUE(merged);
  EXPECT_EQ(merged->scale(), 2);
  expectColor(merged->bitmap().colorAt(5, 5), ui::Color(1, 0, 0));
  expectColor(merged->bitmap().colorAt(35, 15), ui::Color(0, 0, 1));

  auto plain = filled({10, 10}, ui::Color(0, 1, 0), 1);
  // Mixing a scale-2 and a scale-1 image gives a scale-1 result.
  EXPECT_EQ(imageByMergeImagesWithImages({red, plain}, {{}, {}}, {20, 10})->scale(), 1);
}

TEST(Merge, PrefersRetinaFilesAndLeavesOutWhatDoesNotLoad) {
  base::Settings::shared().set("screen.scale", "2");
  const std::string dir = tvltest::home();
  writePng(dir + "/dot.png", ui::Color(1, 0, 0));
  writePng(dir + "/dot@2x.png", ui::Color(0, 0, 1));
  const std::vector<ui::Rect> rects = {{0, 0, 2, 2}, {2, 0, 2, 2}};

  auto merged =
      imageByMergeImagesWithImageFilePaths({dir + "/dot.png", dir + "/missing.png"}, rects, {4, 2});
  ASSERT_TRUE(merged);
  EXPECT_EQ(merged->scale(), 2);  // only the @2x file loaded
  expectColor(merged->bitmap().colorAt(1, 1), ui::Color(0, 0, 1));
  // Pixel (6, 1) is point (3, 0.5), inside the second rect, where the missing file would go.
  EXPECT_EQ(merged->bitmap().colorAt(6, 1).alpha(), 0);  // the missing file's place is empty

  // One path against two rects gives null, and so do empty lists. Names that do not load still
  // give an image.
  EXPECT_EQ(imageByMergeImagesWithImageFilePaths({dir + "/dot.png"}, rects, {4, 2}), nullptr);
  EXPECT_EQ(imageByMergeImagesWithImageFilePaths({}, {}, {4, 2}), nullptr);
  EXPECT_TRUE(
      imageByMergeImagesWithImageNames({"no_such_resource", "nor_this.jpg"}, rects, {4, 2}));
}

}  // namespace
