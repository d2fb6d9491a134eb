/*
 * Tests Image: PNG and JPEG round trips, rejecting bad data, JPEG quality steps, resizing,
 * cropping, cap-inset stretching, tinting, named lookup of scale variants with caching, and
 * ImageView frame animation on the manual clock. Pictures are drawn with ImageContext and encoded
 * in memory, or written as files into a resources directory set through base::Settings. The
 * animation test installs a manual clock and advances it with settle to step the frames.
 */
#include "platform/ui/drawing/image.h"

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "platform/base/clock.h"
#include "platform/base/run_loop.h"
#include "platform/base/settings.h"
#include "platform/ui/controls/image_view.h"
#include "platform/ui/drawing/image_context.h"
#include "tests/support/settle.h"
#include "tests/support/test_environment.h"

namespace ui {
namespace {

// A 40 x 20 picture: left half opaque red, right half blue at half alpha.
std::shared_ptr<Image> twoHalves(double scale = 1) {
  // Point sizes are divided by the scale, so every variant has 40 x 20 pixels: scale 2 gives 20 x
  // 10 points.
  ImageContext ctx({40 / scale, 20 / scale}, false, scale);
  ctx.context().fillRect({0, 0, 20 / scale, 20 / scale}, Color(1, 0, 0));
  ctx.context().fillRect({20 / scale, 0, 20 / scale, 20 / scale}, Color(0, 0, 1, 0.5));
  return ctx.makeImage();
}

void expectColor(const Color& got, const Color& want, double tolerance = 0.02) {
  EXPECT_NEAR(got.red(), want.red(), tolerance);
  EXPECT_NEAR(got.green(), want.green(), tolerance);
  EXPECT_NEAR(got.blue(), want.blue(), tolerance);
  EXPECT_NEAR(got.alpha(), want.alpha(), tolerance);
}

// The bitwise CRC-32 that PNG uses for chunks, with the reflected polynomial 0xEDB88320: for each
// byte, eight shifts, xoring in the polynomial only when the dropped bit was 1.
uint32_t crc32(const uint8_t* p, size_t n) {
  uint32_t c = 0xFFFFFFFF;
  for (size_t i = 0; i < n; ++i) {
    c ^= p[i];
    // 0 - (c & 1) is all ones when the low bit is set and zero otherwise, so the mask selects the
    // polynomial with no branch.
    for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320 & (0 - (c & 1)));
  }
  return ~c;
}

// A PNG whose header claims `width` x `height` pixels (the pixel data is a real 1 x 1 image's).
std::vector<uint8_t> pngClaiming(uint32_t width, uint32_t height) {
  // Starts from a real 1 x 1 PNG so that every chunk except the edited header stays valid.
  std::vector<uint8_t> png = Image::imageWithColor(Color::redColor())->pngData();
  // Signature (8), IHDR length (4), "IHDR" (4), then width and height, big-endian.
  for (int i = 0; i < 4; ++i) {
    png[16 + i] = static_cast<uint8_t>(width >> (24 - 8 * i));
    png[20 + i] = static_cast<uint8_t>(height >> (24 - 8 * i));
  }
  // The header CRC covers the chunk type and its 13 data bytes, 17 bytes from offset 12, and is
  // stored right after them at offset 29.
  uint32_t crc = crc32(png.data() + 12, 17);
  for (int i = 0; i < 4; ++i) png[29 + i] = static_cast<uint8_t>(crc >> (24 - 8 * i));
  return png;
}

void writeFile(const std::string& path, const std::vector<uint8_t>& bytes) {
  // The stream is a temporary, so the file is flushed and closed at the end of the statement.
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<long>(bytes.size()));
}

TEST(ImageTest, PngAndJpegRoundTrips) {
  auto image = twoHalves();
  auto png = Image::imageWithData(image->pngData());
  ASSERT_NE(png, nullptr);
  EXPECT_EQ(png->size(), (Size{40, 20}));
  expectColor(png->bitmap().colorAt(5, 5), Color(1, 0, 0));
  expectColor(png->bitmap().colorAt(30, 5), Color(0, 0, 1, 0.5));
  // Without translucent pixels (a whole screen, a picture with clear parts) the encoder takes
  // the pixels as they are: they come back unchanged.
  ImageContext solid({3, 2}, false, 1);
  solid.context().fillRect({0, 0, 2, 2}, Color(0.2, 0.4, 0.6));
  std::shared_ptr<Image> drawn = solid.makeImage();
  auto solidBack = Image::imageWithData(drawn->pngData());
  ASSERT_NE(solidBack, nullptr);
  for (int y = 0; y < 2; ++y) {
    for (int x = 0; x < 3; ++x) {
      EXPECT_EQ(solidBack->bitmap().pixel(x, y), drawn->bitmap().pixel(x, y)) << x << "," << y;
    }
  }

  // Decoded at scale 2, the 40 x 20 pixels read as 20 x 10 points; colorAt still takes pixel
  // coordinates, so (35, 10) lies in the right half.
  auto jpeg = Image::imageWithData(image->jpegData(0.9), 2);
  ASSERT_NE(jpeg, nullptr);
  EXPECT_EQ(jpeg->size(), (Size{20, 10}));
  expectColor(jpeg->bitmap().colorAt(5, 5), Color(1, 0, 0), 0.06);
  // Translucent pixels are encoded as drawn on black.
  expectColor(jpeg->bitmap().colorAt(35, 10), Color(0, 0, 0.5), 0.06);

  EXPECT_EQ(Image::imageWithData(std::string_view("not an image")), nullptr);
  auto truncated = image->pngData();
  truncated.resize(truncated.size() / 2);
  EXPECT_EQ(Image::imageWithData(truncated), nullptr);
  // A header asking for 256 megapixels is refused, not allocated.
  EXPECT_EQ(Image::imageWithData(pngClaiming(16000, 16000)), nullptr);
  // The same header rewrite with honest dimensions decodes, so the refusal above comes from the
  // size and not from the patched CRC.
  EXPECT_EQ(Image::imageWithData(pngClaiming(1, 1))->size(), (Size{1, 1}));
}

TEST(ImageTest, JpegQualityStepsShrinkTheData) {
  // Noise-like content so that quality matters.
  ImageContext ctx({64, 64}, true, 1);
  // Each 2 x 2 block gets a colour from small modular sequences, so neighbouring blocks differ.
  for (int y = 0; y < 64; y += 2) {
    for (int x = 0; x < 64; x += 2) {
      ctx.context().fillRect({double(x), double(y), 2, 2},
                             Color((x * 7 % 13) / 13.0, (y * 5 % 11) / 11.0, ((x + y) % 7) / 7.0));
    }
  }
  auto image = ctx.makeImage();
  size_t previous = SIZE_MAX;
  // Every lower quality, down to 0, must give strictly fewer bytes than the one before.
  for (double q : {1.0, 0.8, 0.5, 0.1, 0.0}) {
    size_t size = image->jpegData(q).size();
    EXPECT_LT(size, previous) << "quality " << q;
    previous = size;
  }
  // A quality below 0 gives the same bytes as quality 0.
  EXPECT_EQ(image->jpegData(-3), image->jpegData(0)) << "clamped";
}

TEST(ImageTest, ResizeCropStretchAndTint) {
  auto image = twoHalves();
  auto half = image->resizedTo({20, 10}, 1);
  EXPECT_EQ(half->size(), (Size{20, 10}));
  expectColor(half->bitmap().colorAt(2, 5), Color(1, 0, 0));
  // The rectangle reaches well past the 40-point width and is clipped to the overlap, 25 x 5; one
  // wholly outside gives null.
  auto crop = image->croppedTo({15, 0, 100, 5});
  ASSERT_NE(crop, nullptr);
  EXPECT_EQ(crop->size(), (Size{25, 5}));
  EXPECT_EQ(image->croppedTo({100, 100, 5, 5}), nullptr);

  // Caps keep their size when stretched: the 20-point red cap stays 20 points wide.
  auto stretchable = image->resizableImageWithCapInsets({0, 20, 0, 10});
  ImageContext wide({200, 20}, false, 1);
  wide.context().drawImage(*stretchable, {0, 0, 200, 20});
  auto drawn = wide.makeImage();
  // In the 200-point draw, x 18 is inside the red cap, x 22 is just past it in the stretched
  // middle, and x 195 is inside the 10-point right cap.
  expectColor(drawn->bitmap().colorAt(18, 10), Color(1, 0, 0));
  expectColor(drawn->bitmap().colorAt(22, 10), Color(0, 0, 1, 0.5), 0.05);
  expectColor(drawn->bitmap().colorAt(195, 10), Color(0, 0, 1, 0.5), 0.05);

  ImageContext tinted({40, 20}, false, 1);
  // Drawn with a tint colour, the opaque red half comes out green.
  tinted.context().drawImage(*image, {0, 0, 40, 20}, Color(0, 1, 0));
  expectColor(tinted.makeImage()->bitmap().colorAt(5, 5), Color(0, 1, 0));
}

TEST(ImageTest, NamedImagesPickTheScaleVariant) {
  std::string dir = tvltest::home() + "/resources";
  std::filesystem::create_directories(dir);
  // Named lookups read from this directory until the setting is unset at the end.
  base::Settings::shared().set("resources.dir", dir);
  // A plain and an @2x variant of one name, a name with a space that has only an @3x file, and a
  // JPEG without variants.
  writeFile(dir + "/tabbar_normal_0.png", twoHalves()->pngData());
  writeFile(dir + "/tabbar_normal_0@2x.png", twoHalves(2)->pngData());
  writeFile(dir + "/save image@3x.png", twoHalves(3)->pngData());
  writeFile(dir + "/welcome.jpg", twoHalves()->jpegData(0.8));

  auto two = Image::imageNamed("tabbar_normal_0");
  ASSERT_NE(two, nullptr);
  // With no screen.scale setting, the @2x file is chosen here; at scale 2 its 40 x 20 pixels are
  // 20 x 10 points.
  EXPECT_EQ(two->scale(), 2);
  EXPECT_EQ(two->size(), (Size{20, 10}));
  // The name with its extension returns the same object, which shows the result is cached.
  EXPECT_EQ(Image::imageNamed("tabbar_normal_0.png"), two) << "cached";
  EXPECT_EQ(Image::imageNamed("save image.png")->scale(), 3) << "falls back to @3x";
  EXPECT_EQ(Image::imageNamed("welcome.jpg")->size(), (Size{40, 20}));
  EXPECT_EQ(Image::imageNamed("tabbar_normal_0@2x.png")->scale(), 2);
  EXPECT_EQ(Image::imageNamed("missing"), nullptr);

  // At screen scale 1 the plain file is returned, even though the @2x image for the same name was
  // cached above.
  base::Settings::shared().set("screen.scale", "1");
  EXPECT_EQ(Image::imageNamed("tabbar_normal_0")->scale(), 1);
  // Both settings are removed so other tests see the defaults.
  base::Settings::shared().unset("screen.scale");
  base::Settings::shared().unset("resources.dir");
}

TEST(ImageViewTest, ImageSequenceFollowsTheManualClock) {
  auto clock = base::testing::installManualClock();
  auto view = std::make_shared<ImageView>(Rect{0, 0, 10, 10});
  auto still = Image::imageWithColor(Color::whiteColor());
  view->setImage(still);
  std::vector<std::shared_ptr<Image>> frames;
  for (int i = 0; i < 4; ++i) frames.push_back(Image::imageWithColor(Color(i / 4.0, 0, 0)));
  view->setAnimationImages(frames);
  view->setAnimationDuration(0.2);  // 0.05 s a frame
  view->setAnimationRepeatCount(2);
  view->startAnimating();
  // Starting shows the first frame at once, without waiting for the clock.
  EXPECT_EQ(view->displayedImage(), frames[0]);

  // At 0.05 s a frame, 0.05 s shows frame 1 and 0.15 s shows frame 3.
  tvltest::settle(*clock, 0.05);
  EXPECT_EQ(view->displayedImage(), frames[1]);
  tvltest::settle(*clock, 0.1);
  EXPECT_EQ(view->displayedImage(), frames[3]);
  tvltest::settle(*clock,
                  0.1);  // 0.25: second pass, frame 1 (a late timer catches up by the clock)
  EXPECT_EQ(view->displayedImage(), frames[1]);
  EXPECT_TRUE(view->isAnimating());
  // The two passes end at 0.4 s, and the view goes back to its still image.
  tvltest::settle(*clock, 0.15);  // 0.4: both passes done
  EXPECT_FALSE(view->isAnimating());
  EXPECT_EQ(view->displayedImage(), still);

  view->setAnimationRepeatCount(0);  // for ever
  view->startAnimating();
  tvltest::settle(*clock, 100);
  EXPECT_TRUE(view->isAnimating());
  // The view's only owner is released here; the weak pointer shows whether anything else, such as
  // the animation timer, still holds it.
  std::weak_ptr<ImageView> weak = view;
  view.reset();
  EXPECT_TRUE(weak.expired()) << "the timer does not keep the view alive";
  // The clock keeps running after the view is gone, so any timer still scheduled fires without it.
  tvltest::settle(*clock, 1);
}

}  // namespace
}  // namespace ui
