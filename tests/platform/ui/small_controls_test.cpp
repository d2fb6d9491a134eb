// Switch, segmented control, page control and progress view, tapped through touches, and a
// form screen with the text inputs rendered for people to look at.
#include <gtest/gtest.h>

#include "platform/driving/ui/touches.h"
#include "platform/driving/ui/typing.h"
#include "platform/ui/app/screen.h"
#include "platform/ui/controls/page_control.h"
#include "platform/ui/controls/progress_view.h"
#include "platform/ui/controls/segmented_control.h"
#include "platform/ui/controls/switch.h"
#include "platform/ui/drawing/image.h"
#include "platform/ui/drawing/renderer.h"
#include "platform/ui/text/search_bar.h"
#include "platform/ui/text/text_field.h"
#include "platform/ui/text/text_view.h"
#include "tests/support/test_environment.h"

namespace ui {
namespace {

TEST(SmallControlsTest, TapsChangeValuesAndSendValueChanged) {
  auto root = std::make_shared<View>(Rect(0, 0, 375, 667));
  int changes = 0;
  auto count = [&changes](const std::shared_ptr<Control>&) { ++changes; };

  auto toggle = std::make_shared<Switch>(Rect(10, 10, 200, 200));
  // A switch keeps a fixed 51×31 size whatever frame it is given; only the origin is kept.
  EXPECT_EQ(toggle->frame(), Rect(10, 10, 51, 31));
  toggle->addAction(count, ControlEventValueChanged);
  root->addSubview(toggle);
  driving::tapView(toggle);
  EXPECT_TRUE(toggle->isOn());
  // Setting the value from code sends no value-changed event, so the count stays 1.
  toggle->setOn(false, true);  // from code: no event
  EXPECT_EQ(changes, 1);

  auto segments = std::make_shared<SegmentedControl>(std::vector<std::string>{"全部", "男", "女"});
  // Three segments over 300 points are 100 wide each: x 10–110, 110–210 and 210–310.
  segments->setFrame(Rect(10, 60, 300, 29));
  segments->setSelectedSegmentIndex(0);
  segments->setEnabled(false, 2);
  segments->addAction(count, ControlEventValueChanged);
  root->addSubview(segments);
  changes = 0;
  // x 160 falls in segment 1, and x 300 below falls in the disabled segment 2.
  driving::tap(root, {160, 70});  // the middle segment
  EXPECT_EQ(segments->selectedSegmentIndex(), 1);
  driving::tap(root, {160, 70});  // the selected one again: nothing
  driving::tap(root, {300, 70});  // disabled
  EXPECT_EQ(segments->selectedSegmentIndex(), 1);
  // Only the first tap changed the selection.
  EXPECT_EQ(changes, 1);
  segments->removeSegmentAtIndex(0);
  EXPECT_EQ(segments->selectedSegmentIndex(), 0);

  auto pages = std::make_shared<PageControl>(Rect(0, 100, 375, 37));
  pages->setNumberOfPages(3);
  pages->addAction(count, ControlEventValueChanged);
  root->addSubview(pages);
  changes = 0;
  // A tap right of the dots moves one page forward: 0 → 1 → 2. The third tap has no page to go to,
  // so there are only two events.
  driving::tap(root, {300, 118});
  driving::tap(root, {300, 118});
  driving::tap(root, {300, 118});  // already on the last page
  EXPECT_EQ(pages->currentPage(), 2);
  EXPECT_EQ(changes, 2);
  pages->setNumberOfPages(1);
  // Reducing to one page clamps the current page to 0.
  EXPECT_EQ(pages->currentPage(), 0);
  pages->setUserInteractionEnabled(false);
  pages->setNumberOfPages(3);
  // With interaction off the tap is ignored, so the page stays at 0.
  driving::tap(root, {300, 118});
  EXPECT_EQ(pages->currentPage(), 0);

  auto progress = std::make_shared<ProgressView>(ProgressViewStyle::Bar);
  // The bar style gives a height of 2 points.
  EXPECT_EQ(progress->bounds().height(), 2);
  // Progress is clamped to the range 0 to 1.
  progress->setProgress(1.7, true);
  EXPECT_EQ(progress->progress(), 1);
  progress->setProgress(-1);
  EXPECT_EQ(progress->progress(), 0);
}

// Maps a point position to a bitmap pixel by multiplying by the screen scale and truncating.
Color smallControlsAt(const Image& image, double x, double y) {
  double s = Screen::mainScreen().scale();
  return image.bitmap().colorAt(static_cast<int>(x * s), static_cast<int>(y * s));
}

void smallControlsExpectNear(const Color& got, const Color& want) {
  EXPECT_NEAR(got.red(), want.red(), 0.03);
  EXPECT_NEAR(got.green(), want.green(), 0.03);
  EXPECT_NEAR(got.blue(), want.blue(), 0.03);
}

TEST(SmallControlsTest, RendersAFormWithInputsAndDotImages) {
  const Color red(1, 0, 0), blue(0, 0, 1), green(0, 0.6, 0);
  auto root = std::make_shared<View>(Rect(0, 0, 375, 667));
  root->setBackgroundColor(Color::colorWithWhite(0.95, 1));

  auto bar = std::make_shared<SearchBar>(Rect(0, 20, 375, 44));
  bar->setPlaceholder("搜索");
  bar->setShowsCancelButton(true);
  root->addSubview(bar);

  auto phone = std::make_shared<TextField>(Rect(20, 80, 335, 40));
  phone->setBorderStyle(TextBorderStyle::RoundedRect);
  phone->setPlaceholder("手机号");
  phone->setKeyboardType(KeyboardType::NumberPad);
  root->addSubview(phone);
  auto password = std::make_shared<TextField>(Rect(20, 130, 335, 40));
  password->setBorderStyle(TextBorderStyle::RoundedRect);
  password->setSecureTextEntry(true);
  password->setClearButtonMode(TextFieldViewMode::WhileEditing);
  root->addSubview(password);
  // Gives the password field typed content, so the form image shows a filled secure field.
  driving::typeText(*password, "secret");

  auto note = std::make_shared<TextView>(Rect(20, 180, 335, 100));
  note->setFont(Font::systemFontOfSize(15));
  note->setText("说点什么吧：这是一个可以滚动的多行文本框，文字会自动换行。");
  root->addSubview(note);

  // A zero-size frame still yields the switch's own size at (20, 300), so (30, 315) lies on its
  // track.
  auto toggle = std::make_shared<Switch>(Rect(20, 300, 0, 0));
  toggle->setOn(true);
  toggle->setOnTintColor(green);
  root->addSubview(toggle);

  auto segments = std::make_shared<SegmentedControl>(std::vector<std::string>{"附近", "好友"});
  // Two segments over 200 points: the selected segment 1 spans x 200 to 300 and contains the
  // sample at x 292.
  segments->setFrame(Rect(100, 301, 200, 29));
  segments->setSelectedSegmentIndex(1);
  root->addSubview(segments);

  auto pages = std::make_shared<PageControl>(Rect(0, 350, 375, 37));
  pages->setNumberOfPages(3);
  pages->setCurrentPage(1);
  // Solid 8-point images for the dots make their centre pixels plain blue or red.
  pages->setPageIndicatorImage(Image::imageWithColor(blue, {8, 8}));
  pages->setCurrentPageIndicatorImage(Image::imageWithColor(red, {8, 8}));
  root->addSubview(pages);

  auto progress = std::make_shared<ProgressView>(Rect(0, 400, 375, 2));
  // Half of 375 is 187.5, so the samples at x 100 and x 300 fall on the filled and unfilled parts.
  progress->setProgress(0.5);
  progress->setProgressTintColor(red);
  progress->setTrackTintColor(blue);
  root->addSubview(progress);

  std::string path = tvltest::artifactDir() + "/ui_text_inputs_form.png";
  ASSERT_TRUE(Renderer::writePNG(*root, path));
  // The pixel checks read this in-memory render; the PNG written above is for people to look at.
  auto image = Renderer::renderView(*root);
  ASSERT_TRUE(image);
  smallControlsExpectNear(smallControlsAt(*image, 30, 315), green);  // the switch's track while on
  Rect dot = pages->rectForPage(1);
  // rectForPage is in the page control's coordinates, so the control's y of 350 is added.
  smallControlsExpectNear(smallControlsAt(*image, dot.midX(), 350 + dot.midY()), red);
  dot = pages->rectForPage(0);
  smallControlsExpectNear(smallControlsAt(*image, dot.midX(), 350 + dot.midY()), blue);
  smallControlsExpectNear(smallControlsAt(*image, 100, 401), red);  // progress up to the middle
  smallControlsExpectNear(smallControlsAt(*image, 300, 401), blue);
  smallControlsExpectNear(smallControlsAt(*image, 292, 306),
                          segments->tintColor());  // the selected segment
}

}  // namespace
}  // namespace ui
