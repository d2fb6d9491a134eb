// The arrow buttons of the bars ("筛选", "我已签到"): the arrow after the title with the gap
// the image inset aims at, whatever the insets; the bars' buttons rendered.
#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/ui/drawing/image.h"
#include "platform/ui/drawing/renderer.h"
#include "platform/ui/text/font.h"
#include "tests/support/test_environment.h"
#include "tvl_ios/activity/board/TVLWantPlayFilterButton.h"
#include "tvl_ios/invitation/shared/TVLInvitationFilterButton.h"
#include "tvl_ios/ui/controls/TVLTitleThenImageButton.h"
#include "tvl_ios/ui/views/RGBColor.h"

namespace {

std::shared_ptr<TVLTitleThenImageButton> arrowButton(const ui::Rect& frame, const char* title,
                                                     const char* image, ui::EdgeInsets imageInsets,
                                                     ui::EdgeInsets titleInsets) {
  auto button = std::make_shared<TVLTitleThenImageButton>(frame);
  button->setTitle(title, ui::ControlStateNormal);
  button->titleLabel()->setFont(ui::Font::systemFontOfSize(15));
  button->setImage(ui::Image::imageNamed(image), ui::ControlStateNormal);
  button->setImageEdgeInsets(imageInsets);
  button->setTitleEdgeInsets(titleInsets);
  button->layoutIfNeeded();
  return button;
}

TEST(TitleThenImageButtonTest, TheArrowFollowsTheTitleWithTheGapTheInsetsAimAt) {
  struct Case {
    const char* title;
    ui::Rect frame;
    ui::EdgeInsets imageInsets;
    ui::EdgeInsets titleInsets;
    double gap;
  } cases[] = {
      // The bars' two buttons as the design gives them.
      {"筛选", ui::Rect(0, 0, 55, 44), {0, 40, 0, 0}, {0, -20, 0, 0}, 10},
      {"我已签到", ui::Rect(0, 0, 125, 30), {0, 80, 0, 0}, {0, -23, 0, 0}, 20},
      // The title insets do not move the pair; a right inset counts against the left.
      {"筛选", ui::Rect(0, 0, 55, 44), {0, 40, 0, 0}, {0, 30, 0, -50}, 10},
      {"筛选", ui::Rect(0, 0, 55, 44), {0, 50, 0, 6}, {0, 0, 0, 0}, 14},
      // Insets short of the title still put the arrow after it.
      {"我已签到", ui::Rect(0, 0, 125, 30), {0, 0, 0, 0}, {0, 0, 0, 0}, 0},
      {"我已签到", ui::Rect(0, 0, 125, 30), {0, -40, 0, 0}, {0, -23, 0, 0}, 0},
  };
  for (const Case& c : cases) {
    auto button =
        arrowButton(c.frame, c.title, "common_triangle.png", c.imageInsets, c.titleInsets);
    const ui::Rect title = button->titleLabel()->frame();
    const ui::Rect image = button->imageView()->frame();
    SCOPED_TRACE(c.title + std::string(" image inset ") + std::to_string(c.imageInsets.left));
    EXPECT_EQ(title.width(), 15 * (c.title == std::string("筛选") ? 2 : 4));
    EXPECT_DOUBLE_EQ(image.minX() - title.maxX(), c.gap);
    EXPECT_DOUBLE_EQ(button->gapBeforeImage(), c.gap);
    // Title, gap and arrow centred together.
    EXPECT_DOUBLE_EQ(title.minX() + image.maxX(), c.frame.width());
  }
}

TEST(TitleThenImageButtonTest, TheBarsFilterFacesDrawTheArrowClearOfTheWord) {
  auto bar = std::make_shared<ui::View>(ui::Rect(0, 0, 375, 64));
  bar->setBackgroundColor(rgbColor(43, 43, 54));
  auto invitations = std::make_shared<TVLInvitationFilterButton>(ui::Rect(320, 20, 55, 44));
  auto board = std::make_shared<TVLWantPlayFilterButton>(ui::Rect(0, 20, 55, 44));
  for (const auto& filter : {std::static_pointer_cast<TVLFilterDropDown>(invitations),
                             std::static_pointer_cast<TVLFilterDropDown>(board)}) {
    bar->addSubview(filter);
    filter->layoutIfNeeded();
    filter->button()->layoutIfNeeded();
    const ui::Rect title = filter->button()->titleLabel()->frame();
    const ui::Rect image = filter->button()->imageView()->frame();
    EXPECT_DOUBLE_EQ(image.minX() - title.maxX(), 10);
    EXPECT_GE(title.minX(), 0);
    EXPECT_LE(image.maxX(), 55);
  }
  ASSERT_TRUE(ui::Renderer::writePNG(*bar, tvltest::artifactDir() + "/bar_filter_faces.png"));
}

}  // namespace
