/*
 * Renders a hand-built view tree to a PNG file and to in-memory images, then reads pixels back to
 * check what was drawn. card() builds the tree. rendererAt turns a point position into a pixel of
 * the read-back bitmap using the main screen's scale. expectNear compares colours channel by
 * channel within a tolerance. The second test changes the screen size through the shared settings
 * and clears those keys at the end, so later tests see the default screen again.
 */
#include "platform/ui/drawing/renderer.h"

#include <filesystem>

#include <gtest/gtest.h>

#include "platform/base/settings.h"
#include "platform/ui/app/screen.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/controls/image_view.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/drawing/image.h"
#include "tests/support/test_environment.h"

namespace ui {
namespace {

// Used both as the text colour and as the button's border colour. Its red channel of about 0.17 is
// what the dark-pixel counts below test against 0.5.
const Color kDark(43 / 255.0, 43 / 255.0, 54 / 255.0);
const Color kRendererRed(251 / 255.0, 94 / 255.0, 94 / 255.0);

// A small card: a grey background, a rounded red button with a border, an aspect-fit image,
// wrapped Chinese text, a hidden view and a half-transparent one.
std::shared_ptr<View> card() {
  // The root takes the main screen's bounds, so its size, and with it the rendered image, follows
  // the screen settings changed in OtherScreenSizes.
  auto root = std::make_shared<View>(Screen::mainScreen().bounds());
  root->setBackgroundColor(Color(0.95, 0.95, 0.95));

  auto title = std::make_shared<Label>(Rect{20, 30, 335, 60});
  title->setText("周末一起去爬山吧！我们在西山脚下集合，欢迎新朋友加入。");
  // Zero lines lets the title wrap. The test counts dark pixels in both the first and the second
  // 30-point band of its 60-point height.
  title->setNumberOfLines(0);
  title->setFont(Font::boldSystemFontOfSize(17));
  title->setTextColor(kDark);
  title->setTextAlignment(TextAlignment::Center);
  root->addSubview(title);

  auto photo = std::make_shared<ImageView>(Rect{20, 110, 100, 100});
  photo->setBackgroundColor(Color::whiteColor());
  // A 100×50 image in a 100×100 view: aspect-fit keeps it at scale 1 and centres it, so it covers
  // y 135 to 185 in root coordinates and leaves white bands above and below.
  photo->setImage(Image::imageWithColor(Color(0.2, 0.6, 1), {100, 50}));
  photo->setContentMode(ContentMode::ScaleAspectFit);
  root->addSubview(photo);

  auto button = Button::buttonWithType(ButtonType::Custom);
  button->setFrame({140, 130, 200, 45});
  button->setBackgroundColor(kRendererRed);
  // A radius of 8 leaves the frame's corner point (140.5, 130.5) outside the rounded shape, where
  // the grey root shows through.
  button->layer().setCornerRadius(8);
  button->layer().setBorderWidth(2);
  button->layer().setBorderColor(kDark);
  button->setTitle("下一步", ControlStateNormal);
  button->titleLabel()->setFont(Font::systemFontOfSize(16));
  root->addSubview(button);

  auto note = std::make_shared<Label>(Rect{20, 218, 335, 20});
  note->setText("一行放不下的文字会在末尾截断，显示省略号而不是换行到下一行去");
  note->setFont(Font::systemFontOfSize(14));
  note->setTextColor(kDark);
  root->addSubview(note);

  auto arrow = std::make_shared<ImageView>(Rect{20, 246, 16, 16});
  arrow->setImage(Image::imageWithColor(Color::blackColor(), {16, 16})
                      ->imageWithRenderingMode(ImageRenderingMode::AlwaysTemplate));
  arrow->setTintColor(kRendererRed);
  root->addSubview(arrow);

  // Black over the whole screen. The grey expected at (5, 5) shows that hidden views are not
  // drawn.
  auto hidden = std::make_shared<View>(Rect{0, 0, 375, 667});
  hidden->setBackgroundColor(Color::blackColor());
  hidden->setHidden(true);
  root->addSubview(hidden);

  auto dim = std::make_shared<View>(Rect{0, 280, 375, 100});
  dim->setBackgroundColor(Color::blackColor());
  // Black at half alpha over the 0.95 grey gives 0.95 × 0.5 = 0.475 per channel, checked at (5,
  // 300).
  dim->setAlpha(0.5);
  root->addSubview(dim);
  return root;
}

// The PNG is read back at scale 1; the screen's scale maps points to its pixels.
Color rendererAt(const Image& image, double x, double y) {
  // At scale 2, which the 750 by 1334 check expects for a 375 by 667 screen, the point (70, 115)
  // maps to pixel (140, 230). The cast truncates toward zero.
  double s = Screen::mainScreen().scale();
  return image.bitmap().colorAt(static_cast<int>(x * s), static_cast<int>(y * s));
}

// Only the three colour channels are compared, not alpha.
void expectNear(const Color& got, const Color& want, double tolerance = 0.02) {
  EXPECT_NEAR(got.red(), want.red(), tolerance);
  EXPECT_NEAR(got.green(), want.green(), tolerance);
  EXPECT_NEAR(got.blue(), want.blue(), tolerance);
}

TEST(RendererTest, DrawsAViewTreeAtTheScreenScale) {
  auto root = card();
  std::string path = tvltest::artifactDir() + "/ui_renderer_card.png";
  ASSERT_TRUE(Renderer::writePNG(*root, path));
  auto image = Image::imageWithContentsOfFile(path);
  ASSERT_NE(image, nullptr);
  // 375 × 667 points at scale 2.
  EXPECT_EQ(image->bitmap().width(), 750);
  EXPECT_EQ(image->bitmap().height(), 1334);

  expectNear(rendererAt(*image, 5, 5), Color(0.95, 0.95, 0.95));  // background, not the hidden view
  expectNear(rendererAt(*image, 70, 115),
             Color::whiteColor());                              // letterbox of the aspect-fit image
  expectNear(rendererAt(*image, 70, 160), Color(0.2, 0.6, 1));  // the image itself
  expectNear(rendererAt(*image, 160, 150), kRendererRed);       // button face
  // x 141 lies inside the 2-point border that starts at the button's left edge at 140. The looser
  // tolerance allows for smoothed edges.
  expectNear(rendererAt(*image, 141, 150), kDark, 0.05);        // its border
  expectNear(rendererAt(*image, 140.5, 130.5), Color(0.95, 0.95, 0.95), 0.05);  // rounded corner
  expectNear(rendererAt(*image, 5, 300), Color(0.475, 0.475, 0.475));           // half-dimmed
  // (28, 254) is the centre of the 16-point arrow. Its black template image must come out in the
  // tint colour.
  expectNear(rendererAt(*image, 28, 254), kRendererRed);  // template image, tinted

  // Some pixels of the title are dark text, and the wrapped text reaches its second line.
  auto darkIn = [&](Rect r) {
    int dark = 0;
    // Stepping by half a point visits every pixel at scale 2. A 335×30 band gives 670 × 60 = 40200
    // samples, of which more than 50 must be dark.
    for (double y = r.minY(); y < r.maxY(); y += 0.5) {
      for (double x = r.minX(); x < r.maxX(); x += 0.5)
        dark += rendererAt(*image, x, y).red() < 0.5;
    }
    return dark;
  };
  EXPECT_GT(darkIn({20, 30, 335, 30}), 50);
  EXPECT_GT(darkIn({20, 60, 335, 30}), 50);
}

TEST(RendererTest, OtherScreenSizes) {
  for (auto [w, h] : {std::pair{320, 568}, std::pair{414, 736}}) {
    // These keys override the main screen's size and scale. card() and renderView are called only
    // after they are set.
    base::Settings::shared().set("screen.width", std::to_string(w));
    base::Settings::shared().set("screen.height", std::to_string(h));
    base::Settings::shared().set("screen.scale", "3");
    auto image = Renderer::renderView(*card());
    ASSERT_NE(image, nullptr);
    // For 320×568 at scale 3 the image must be 960×1704.
    EXPECT_EQ(image->bitmap().width(), w * 3);
    EXPECT_EQ(image->bitmap().height(), h * 3);
  }
  // Clearing the keys restores the default screen for tests that run afterwards.
  base::Settings::shared().unset("screen.width");
  base::Settings::shared().unset("screen.height");
  base::Settings::shared().unset("screen.scale");
}

// A label's shadow is its text again, behind it, moved by the offset and in the shadow colour;
// an underlined attributed button title draws its line.
TEST(RendererTest, DrawsTextShadowsAndUnderlinedButtonTitles) {
  auto root = std::make_shared<View>(Rect{0, 0, 375, 667});
  root->setBackgroundColor(Color::whiteColor());
  auto label = std::make_shared<Label>(Rect{20, 20, 200, 60});
  label->setText("阴影 Shadow");
  label->setFont(Font::boldSystemFontOfSize(30));
  // The red shadow is drawn offset from the black text, so both colours appear inside the label's
  // rect.
  label->setShadowColor(kRendererRed);
  label->setShadowOffset({3, 3});
  root->addSubview(label);
  auto titled = [&](double y, bool underline) {
    auto button = Button::buttonWithType(ButtonType::Custom);
    button->setFrame({20, y, 200, 40});
    TextAttributes attributes{{ForegroundColorAttributeName, Color::blackColor()}};
    if (underline) attributes[UnderlineStyleAttributeName] = UnderlineStyleSingle;
    button->setAttributedTitle(AttributedString("忘记密码?", attributes), ControlStateNormal);
    root->addSubview(button);
  };
  titled(100, true);
  titled(150, false);
  root->layoutIfNeeded();
  std::string path = tvltest::artifactDir() + "/ui_renderer_shadow_underline.png";
  ASSERT_TRUE(Renderer::writePNG(*root, path));
  auto image = Image::imageWithContentsOfFile(path);
  ASSERT_NE(image, nullptr);

  // Counts half-point samples, that is every pixel at scale 2, for which the given predicate
  // holds. Each bool result adds 0 or 1.
  auto count = [&](Rect r, auto&& wanted) {
    int n = 0;
    for (double y = r.minY(); y < r.maxY(); y += 0.5) {
      for (double x = r.minX(); x < r.maxX(); x += 0.5) n += wanted(rendererAt(*image, x, y));
    }
    return n;
  };
  // The shadow colour has green of about 0.37, so it passes. The white background, with green 1,
  // does not.
  auto red = [](const Color& c) { return c.red() > 0.8 && c.green() < 0.5; };
  // Black text passes. The red shadow, with red of about 0.98, does not.
  auto dark = [](const Color& c) { return c.red() < 0.5; };
  EXPECT_GT(count({20, 20, 200, 60}, red), 100);
  EXPECT_GT(count({20, 20, 200, 60}, dark), 100);
  // The underline adds a row of dark pixels the plain title does not have.
  EXPECT_GT(count({20, 100, 200, 40}, dark), count({20, 150, 200, 40}, dark) + 60);
}

}  // namespace
}  // namespace ui
