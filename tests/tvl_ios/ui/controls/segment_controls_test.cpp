// The title switch that follows the pager, the age-and-sex badge and the older segment control
// with its draggable underline; rendered badges and switch.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/base/clock.h"
#include "platform/base/run_loop.h"
#include "platform/driving/ui/touches.h"
#include "platform/ui/drawing/renderer.h"
#include "tests/support/test_environment.h"
#include "tvl_ios/ui/controls/KYVOSegmentControl.h"
#include "tvl_ios/ui/controls/TVLSegmentControl.h"
#include "tvl_ios/ui/controls/TVLSexButton.h"
#include "tvl_ios/ui/views/RGBColor.h"

namespace {

// Four titles on a pager whose pages are 375 points wide, so page i sits at pager offset 375 × i.
const std::vector<std::string> kTitles = {"圈子", "推荐", "最新", "附近"};

// Records every delegate call in order, so tests can compare whole sequences. It implements both
// delegates, so one object serves either control.
class Tab : public TVLSegmentControlDelegate, public KYVOSegmentControlDelegate {
 public:
  void segmentControlSelectedIndex(long index) override { taps.push_back(index); }
  void didSelectedIndex(const std::shared_ptr<KYVOSegmentControl>&, long index) override {
    selected.push_back(index);
  }
  void didScrolledPersent(const std::shared_ptr<KYVOSegmentControl>&, float persent) override {
    persents.push_back(persent);
  }
  std::vector<long> taps;
  std::vector<long> selected;
  std::vector<float> persents;
};

// A 375 × 64 dark host; taps and renderings use its coordinates.
std::shared_ptr<ui::View> darkBar() {
  auto bar = std::make_shared<ui::View>(ui::Rect(0, 0, 375, 64));
  bar->setBackgroundColor(rgbColor(43, 43, 54));
  return bar;
}

TEST(TVLSegmentControlTest, StripFollowsThePagerAndTapsReportTheirIndex) {
  auto tab = std::make_shared<Tab>();
  auto control = TVLSegmentControl::createWithOrigin(ui::Point{102, 27}, kTitles);
  control->setDelegate(tab);
  EXPECT_EQ(control->frame(), ui::Rect(102, 27, 170, 30));
  EXPECT_EQ(control->navSegment()->contentOffset().x, 56);  // "推荐" in the middle
  EXPECT_EQ(control->underline()->frame(), ui::Rect(67, 27, 34, 2));
  EXPECT_EQ(control->underline()->superview(), control);

  struct Case {
    double pager;
    double strip;
  };
  // The strip moves 56 points per page. 375 × 1.5 → 84 and 375 × 3 → 168. Offset 0 gives 0,
  // although the strip starts at 56 before any setOffSet.
  for (Case c : {Case{0, 0}, Case{375 * 3, 168}, Case{375 * 1.5, 84}, Case{375, 56}}) {
    control->setOffSet(c.pager);
    EXPECT_DOUBLE_EQ(control->navSegment()->contentOffset().x, c.strip) << c.pager;
  }
  control->setOffSet(375 * 3);
  auto bar = darkBar();
  bar->addSubview(control);
  // "附近" stands over the underline, and a tap there reports 3; "圈子" (scrolled in) 0.
  ui::driving::tap(bar, ui::Point{102 + 84, 27 + 15});
  control->setOffSet(0);
  // Rendered between the taps, so the picture shows the strip at offset 0.
  ASSERT_TRUE(ui::Renderer::writePNG(*bar, tvltest::artifactDir() + "/segment_control.png"));
  ui::driving::tap(bar, ui::Point{102 + 84, 27 + 15});
  EXPECT_EQ(tab->taps, (std::vector<long>{3, 0}));
}

// Only sex code "0" gives the blue male badge; "1" and an empty code both give the pink one. The
// long "100岁" keeps the 33 × 13 size and relies on the title shrinking to fit.
TEST(TVLSexButtonTest, MaleOnlyForCodeZeroAndLongAgesShrink) {
  auto bar = std::make_shared<ui::View>(ui::Rect(0, 0, 160, 30));
  bar->setBackgroundColor(ui::Color::whiteColor());
  struct Case {
    std::string age;
    std::string sex;
    ui::Color ground;
    std::string icon;
  };
  const Case cases[] = {
      {"24", "0", rgbColor(153, 187, 247), "Inv_icon_man.png"},
      {"19", "1", rgbColor(249, 148, 171), "Inv_icon_girl.png"},
      {"31", "", rgbColor(249, 148, 171), "Inv_icon_girl.png"},
      {"100岁", "0", rgbColor(153, 187, 247), "Inv_icon_man.png"},
  };
  double x = 4;
  for (const Case& c : cases) {
    auto badge = std::make_shared<TVLSexButton>(ui::Point{x, 8});
    // A 38-point step puts the 33-wide badges 5 points apart: x = 4, 42, 80, 118. The last one
    // ends at 151, inside the 160-wide bar.
    x += 38;
    bar->addSubview(badge);
    badge->setAge(c.age, c.sex);
    EXPECT_EQ(badge->frame().size, (ui::Size{33, 13}));
    EXPECT_EQ(badge->backgroundColor(), c.ground) << c.sex;
    ASSERT_NE(badge->imageForState(ui::ControlStateNormal), nullptr);
    EXPECT_EQ(badge->imageForState(ui::ControlStateNormal), ui::Image::imageNamed(c.icon));
    EXPECT_EQ(badge->imageForState(ui::ControlStateHighlighted), ui::Image::imageNamed(c.icon));
    EXPECT_EQ(badge->titleForState(ui::ControlStateHighlighted), c.age);
    EXPECT_EQ(badge->imageEdgeInsets(), (ui::EdgeInsets{0, -4, 0, 0}));
    EXPECT_TRUE(badge->titleLabel()->adjustsFontSizeToFitWidth());
  }
  ASSERT_TRUE(ui::Renderer::writePNG(*bar, tvltest::artifactDir() + "/sex_badges.png", 3));
}

TEST(KYVOSegmentControlTest, TapsSlideTheUnderlineAndADragSelectsTheTitleUnderIt) {
  // The manual clock keeps the underline's animations from finishing until it is advanced at the
  // end.
  auto clock = base::testing::installManualClock();
  auto tab = std::make_shared<Tab>();
  auto bar = darkBar();
  auto control = KYVOSegmentControl::create(ui::Rect(0, 20, 300, 44), {"全部", "进行中", "已结束"});
  control->setDelegate(tab);
  bar->addSubview(control);
  // Three 100-wide titles. The 34-wide underline is centred under the first (50 − 17 = 33) and
  // moves to 200 + 33 = 233 under the third.
  EXPECT_EQ(control->indicatorView()->frame(), ui::Rect(33, 41, 34, 2));
  EXPECT_EQ(control->currentIndex(), 0);

  ui::driving::tapView(control->buttons()[2]);
  EXPECT_EQ(tab->selected, std::vector<long>{2});
  EXPECT_EQ(control->currentIndex(), 2);
  EXPECT_DOUBLE_EQ(control->indicatorView()->frame().minX(), 233);

  control->setIndicatorViewColor(rgbColor(255, 223, 143));
  // nullopt leaves the colour set before it in place.
  control->setIndicatorViewColor(std::nullopt);
  EXPECT_EQ(control->indicatorViewColor(), rgbColor(255, 223, 143));
  // The background colour also becomes the selected title's text colour (index 2), while
  // unselected titles stay white.
  control->setBackgroundColor(rgbColor(43, 43, 54));
  EXPECT_EQ(control->buttons()[2]->titleColorForState(ui::ControlStateNormal),
            rgbColor(43, 43, 54));
  EXPECT_EQ(control->buttons()[0]->titleColorForState(ui::ControlStateNormal),
            ui::Color::whiteColor());

  // Drag the underline from "全部" right by 120 points: let go, it lands under "进行中".
  ui::driving::tapView(control->buttons()[0]);
  // y = 42 in the control lies on the underline (41 to 43). Moved right by 120, it starts at 153
  // with its centre at 170, inside the second title (100 to 200). Let go, it snaps to 100 + 33 =
  // 133. The first reported value is its starting x over the control's width: 33 / 300.
  ui::driving::pan(bar, ui::Point{50, 20 + 42}, ui::Point{170, 20 + 42});
  ASSERT_FALSE(tab->persents.empty());
  EXPECT_NEAR(tab->persents.front(), 33.0 / 300, 1e-6);
  EXPECT_EQ(tab->selected.back(), 1);
  EXPECT_DOUBLE_EQ(control->indicatorView()->frame().minX(), 133);
  // Dragged past the left end it stays within the first title.
  ui::driving::pan(bar, ui::Point{150, 20 + 42}, ui::Point{-100, 20 + 42});
  // The underline is held at or right of the control's left edge, and the first title is selected.
  EXPECT_GE(control->indicatorView()->frame().minX(), 0);
  EXPECT_EQ(tab->selected.back(), 0);
  // Lets the pending animations finish before rendering.
  clock->advance(1);
  base::RunLoop::main().runPending();
  ASSERT_TRUE(ui::Renderer::writePNG(*bar, tvltest::artifactDir() + "/kyvo_segment_control.png"));
}

}  // namespace
