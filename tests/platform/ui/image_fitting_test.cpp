/*
 * Checks Image::imageWithContentsOfFile when it is given a largest side. Pictures are drawn with
 * ImageContext, encoded as PNG or JPEG, and written to the test home by fileWith, then read back.
 * The result must keep the proportions, have its longer side exactly as asked, and average pixels
 * rather than pick them. A picture already within the side comes back as a full decode does, and
 * damaged, foreign or missing files give null.
 */
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/base/file_io.h"
#include "platform/ui/drawing/image.h"
#include "platform/ui/drawing/image_context.h"
#include "tests/support/test_environment.h"

namespace ui {
namespace {

// 1000 x 600: red, green / one-pixel black and white columns, blue at half alpha. The columns
// average to grey when shrunk, and only to grey: a filter that picks pixels gives black or white.
std::shared_ptr<Image> quadrants() {
  // Scale 1, so the picture's points and pixels coincide and the expected pixel sizes can be read
  // straight from the rectangles.
  ImageContext ctx({1000, 600}, false, 1);
  ctx.context().fillRect({0, 0, 500, 300}, Color(1, 0, 0));
  ctx.context().fillRect({500, 0, 500, 300}, Color(0, 1, 0));
  // The bottom-left quadrant is first filled black, then every even column is painted white one
  // pixel wide, leaving the odd columns black.
  ctx.context().fillRect({0, 300, 500, 300}, Color(0, 0, 0));
  for (int x = 0; x < 500; x += 2) ctx.context().fillRect({double(x), 300, 1, 300}, Color(1, 1, 1));
  ctx.context().fillRect({500, 300, 500, 300}, Color(0, 0, 1, 0.5));
  return ctx.makeImage();
}

std::string fileWith(const std::string& name, const std::vector<uint8_t>& bytes) {
  std::string path = tvltest::home() + "/" + name;
  // The byte vector is written as a string view of the same bytes, and the full path is returned
  // for the decoder.
  base::writeFileAtomically(path, {reinterpret_cast<const char*>(bytes.data()), bytes.size()});
  return path;
}

void expectColor(const Color& got, const Color& want, double tolerance, const char* where) {
  // Failures name the sample point they came from.
  SCOPED_TRACE(where);
  EXPECT_NEAR(got.red(), want.red(), tolerance);
  EXPECT_NEAR(got.green(), want.green(), tolerance);
  EXPECT_NEAR(got.blue(), want.blue(), tolerance);
  EXPECT_NEAR(got.alpha(), want.alpha(), tolerance);
}

TEST(ImageFittingTest, ShrinksPngAndJpegToTheSideAskedForAveragingEveryPixel) {
  auto picture = quadrants();
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
    Color translucent;  // a JPEG has the translucent part drawn on black
    double tolerance;
  };
  // PNG is lossless and keeps alpha, so it gets the tight tolerance; JPEG is lossy and gets 0.06.
  const Case cases[] = {
      {"picture.png", picture->pngData(), Color(0, 0, 1, 0.5), 0.02},
      {"picture.jpg", picture->jpegData(0.95), Color(0, 0, 0.5), 0.06},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string path = fileWith(c.name, c.bytes);
    // 100 fits a libjpeg-turbo scale of 1/8 (125 x 75) and then needs a shrink; 250 is 1/4.
    for (int side : {100, 250}) {
      auto fit = Image::imageWithContentsOfFile(path, side);
      ASSERT_NE(fit, nullptr);
      const Bitmap& b = fit->bitmap();
      // The 1000-pixel width is the longer side, so it becomes the side asked for and the height
      // scales by 6/10: 100 gives 60, and 250 gives 150.
      ASSERT_EQ(b.width(), side);
      ASSERT_EQ(b.height(), side * 6 / 10);
      EXPECT_EQ(fit->scale(), 1);
      // q is a quarter of the width and r a quarter of the height (0.6 x side / 4), so (q, r) and
      // the threefold points are the quadrant centres; for 100 they are 25, 15, 75 and 45.
      int q = side / 4, r = side * 3 / 20;
      expectColor(b.colorAt(q, r), Color(1, 0, 0), c.tolerance, "top left");
      expectColor(b.colorAt(3 * q, r), Color(0, 1, 0), c.tolerance, "top right");
      // The alternating columns average to mid grey in both formats, so this check uses the wider
      // tolerance.
      expectColor(b.colorAt(q, 3 * r), Color(0.5, 0.5, 0.5), 0.06, "columns");
      expectColor(b.colorAt(3 * q, 3 * r), c.translucent, c.tolerance, "bottom right");
    }
    // A picture within the side comes back whole, as a full decode gives it.
    auto whole = Image::imageWithContentsOfFile(path, 4000);
    auto full = Image::imageWithContentsOfFile(path);
    ASSERT_NE(whole, nullptr);
    ASSERT_NE(full, nullptr);
    EXPECT_EQ(whole->size(), full->size());
    // Samples a corner and both sides of the quadrant boundaries, where a resample would differ
    // from the full decode.
    for (auto [x, y] : {std::pair{10, 10}, {499, 300}, {501, 301}, {999, 599}}) {
      EXPECT_EQ(whole->bitmap().pixel(x, y), full->bitmap().pixel(x, y)) << x << "," << y;
    }
  }
}

TEST(ImageFittingTest, ExtremeProportionsAndDamagedFiles) {
  // A 3000 x 2 strip: fitted to 64 it would be 2 x 64 / 3000, about 0.04 pixels high, and is kept
  // at one pixel.
  ImageContext thin({3000, 2}, true, 1);
  thin.context().fillRect({0, 0, 3000, 2}, Color(1, 1, 1));
  auto fit = Image::imageWithContentsOfFile(fileWith("thin.png", thin.makeImage()->pngData()), 64);
  ASSERT_NE(fit, nullptr);
  EXPECT_EQ(fit->bitmap().width(), 64);
  EXPECT_EQ(fit->bitmap().height(), 1);

  auto png = quadrants()->pngData();
  // Half a PNG loses its image data and end, and decoding it must fail rather than return part of
  // a picture.
  png.resize(png.size() / 2);
  EXPECT_EQ(Image::imageWithContentsOfFile(fileWith("cut.png", png), 100), nullptr);
  EXPECT_EQ(Image::imageWithContentsOfFile(fileWith("text.png", {'n', 'o'}), 100), nullptr);
  EXPECT_EQ(Image::imageWithContentsOfFile(tvltest::home() + "/missing.png", 100), nullptr);
}

}  // namespace
}  // namespace ui
