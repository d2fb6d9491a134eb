// The discover tab's filter drop-down on a key window of its own: the option grid for every kind
// of count, where the dimming mask starts, opening and closing by touch, and the option chosen.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/base/clock.h"
#include "platform/driving/ui/touches.h"
#include "platform/ui/app/screen.h"
#include "platform/ui/app/window.h"
#include "platform/ui/drawing/renderer.h"
#include "tests/support/picture.h"
#include "tests/support/settle.h"
#include "tests/support/test_environment.h"
#include "tvl_ios/activity/discover/TVLFilterDropBtton.h"

namespace {

using base::Value;

Value options(std::size_t count) {
  Value list = Value::array();
  for (std::size_t i = 0; i < count; ++i) {
    list.push_back({{"value", std::to_string(i)}, {"desc", "选项" + std::to_string(i)}});
  }
  return list;
}

class Delegate : public TVLFilterDropBttonDelegate {
 public:
  void showSelf() override { events.push_back("show"); }
  void hiddenSelf() override { events.push_back("hide"); }
  std::vector<std::string> events;
};

class FilterDropButtonTest : public ::testing::Test {
 protected:
  void SetUp() override {
    clock = base::testing::installManualClock();
    window->makeKeyAndVisible();
    ui::Size screen = ui::Screen::mainScreen().bounds().size;
    width = screen.width;
    height = screen.height;
    header = std::make_shared<ui::View>(ui::Rect(0, 0, width, 99));
    bar = std::make_shared<ui::View>(ui::Rect(0, 64, width, 35));
    header->addSubview(bar);
    window->addSubview(header);
    button = std::make_shared<TVLFilterDropBtton>(ui::Rect(70, 0, 70, 35));
    button->setDelegate(delegate);
    button->setButtonClickBlock(
        [this](const std::shared_ptr<ui::Label>& label) { clicked.push_back(label->text()); });
    button->setDidSelectedBlock([this](const Value& option) { chosen.push_back(option); });
    bar->addSubview(button);
    window->layoutIfNeeded();
  }
  void TearDown() override {
    button.reset();
    window.reset();
    base::testing::restoreRealClock();
  }

  std::shared_ptr<base::ManualClock> clock;
  std::shared_ptr<ui::Window> window = std::make_shared<ui::Window>();
  std::shared_ptr<ui::View> header;
  std::shared_ptr<ui::View> bar;
  std::shared_ptr<TVLFilterDropBtton> button;
  std::shared_ptr<Delegate> delegate = std::make_shared<Delegate>();
  std::vector<std::string> clicked;
  std::vector<Value> chosen;
  double width = 0;
  double height = 0;
};

TEST_F(FilterDropButtonTest, LaysTheOptionsOutInThreeOrFourColumns) {
  struct Case {
    std::size_t count;
    int columns;
    int rows;
  };
  const Case cases[] = {{0, 3, 0}, {1, 3, 1}, {2, 3, 1}, {4, 4, 1},
                        {5, 3, 2}, {6, 3, 2}, {8, 4, 2}, {12, 3, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    button->setMenus(options(c.count));
    button->show();
    const auto& buttons = button->optionButtons();
    ASSERT_EQ(buttons.size(), c.count);
    double panelHeight = c.rows * 40 + 50;
    EXPECT_EQ(button->menuPanel()->frame(), ui::Rect(0, 0, width, panelHeight));
    EXPECT_EQ(button->bottomLine()->frame(), ui::Rect((width - 50) / 2, panelHeight - 10, 50, 5));
    double buttonWidth = width * (c.columns == 3 ? 100 : 70) / 375;
    double step = buttonWidth + (width - c.columns * buttonWidth - 40) / (c.columns - 1);
    for (std::size_t k = 0; k < c.count; ++k) {
      int row = static_cast<int>(k) / c.columns;
      int column = static_cast<int>(k) % c.columns;
      ui::Rect frame = buttons[k]->frame();
      EXPECT_NEAR(frame.origin.x, 20 + column * step, 1e-9) << k;
      EXPECT_EQ(frame.origin.y, 30 + row * 40) << k;
      EXPECT_NEAR(frame.size.width, buttonWidth, 1e-9) << k;
      EXPECT_EQ(frame.size.height, 30) << k;
      EXPECT_EQ(buttons[k]->currentTitle(), "选项" + std::to_string(k));
    }
    // The last button sits 20 points from the right edge when its row is full.
    if (c.count % c.columns == 0 && c.count > 0) {
      EXPECT_NEAR(buttons.back()->frame().maxX(), width - 20, 1e-9);
    }
    button->hide();
  }
  // 5 options: the second row holds the two that remain.
  button->setMenus(options(5));
  button->show();
  EXPECT_EQ(button->optionButtons()[4]->frame().origin.y, 70);
  EXPECT_NEAR(button->optionButtons()[4]->frame().origin.x,
              button->optionButtons()[1]->frame().origin.x, 1e-9);
  ASSERT_TRUE(ui::Renderer::writePNG(*window, tvltest::artifactDir() + "/drop_down_five.png"));
}

TEST_F(FilterDropButtonTest, TheMaskStartsUnderTheScrolledHeaderOrTheFloatingBar) {
  button->setMenus(options(3));
  button->setContentOffSet(20);
  button->show();
  EXPECT_EQ(button->maskView()->frame(), ui::Rect(0, 79, width, height - 79));
  button->hide();

  // Floating: the bar sits at the bottom of a 64-point header and the offset is 0.
  auto floating = std::make_shared<ui::View>(ui::Rect(0, 0, width, 64));
  window->addSubview(floating);
  floating->addSubview(bar);
  bar->setFrame(ui::Rect(0, 29, width, 35));
  button->setContentOffSet(0);
  button->show();
  EXPECT_EQ(button->maskView()->frame(), ui::Rect(0, 64, width, height - 64));
  // The slider moved with the bar and sits centred under the button.
  EXPECT_EQ(button->slider()->superview(), bar);
  EXPECT_EQ(button->slider()->frame(), ui::Rect(70 + (70 - 75) / 2.0, 30, 75, 5));
}

TEST_F(FilterDropButtonTest, TouchesOpenAndCloseWithoutRunningTheClickBlockOnClosing) {
  button->setMenus(options(4));
  button->initOptionText("");
  EXPECT_EQ(button->optionLabel()->text(), "选项0");
  auto mask = button->maskView();
  ASSERT_NE(mask, nullptr);
  EXPECT_TRUE(mask->isHidden());
  EXPECT_EQ(mask->superview(), window);

  ASSERT_TRUE(ui::driving::tapOnScreen(button));
  EXPECT_TRUE(button->isOpen());
  EXPECT_EQ(clicked, std::vector<std::string>{"选项0"});
  EXPECT_FALSE(mask->isHidden());
  EXPECT_FALSE(button->menuPanel()->isHidden());
  EXPECT_FALSE(button->slider()->isHidden());

  // A touch on the open menu's button closes it; the click block does not run.
  ASSERT_TRUE(ui::driving::tapView(button));
  EXPECT_FALSE(button->isOpen());
  EXPECT_EQ(clicked.size(), 1u);
  EXPECT_TRUE(mask->isHidden());
  EXPECT_TRUE(button->slider()->isHidden());

  // The dimmed area closes it too, choosing nothing.
  ASSERT_TRUE(ui::driving::tapOnScreen(button));
  ui::driving::tap(window, ui::Point(width / 2, height - 20));
  EXPECT_FALSE(button->isOpen());
  EXPECT_TRUE(chosen.empty());
  EXPECT_EQ(delegate->events, (std::vector<std::string>{"show", "hide", "show", "hide"}));

  // Layout passes do not build the mask again.
  std::size_t windowViews = window->subviews().size();
  for (int i = 0; i < 3; ++i) {
    button->setNeedsLayout();
    window->layoutIfNeeded();
  }
  EXPECT_EQ(button->maskView(), mask);
  EXPECT_EQ(window->subviews().size(), windowViews);
}

TEST_F(FilterDropButtonTest, ChoosingRunsTheBlockForTheTouchedOptionOnly) {
  Value menus = {{{"value", "1"}, {"desc", "周末"}},
                 {{"value", "2"}, {"desc", "周末"}},
                 {{"value", "3"}, {"desc", "今天"}}};
  button->setMenus(menus);
  ASSERT_TRUE(ui::driving::tapOnScreen(button));
  ASSERT_TRUE(ui::driving::tapOnScreen(button->optionButtons()[1]));
  EXPECT_FALSE(button->isOpen());
  EXPECT_EQ(button->optionLabel()->text(), "周末");
  ASSERT_EQ(chosen.size(), 1u);
  EXPECT_EQ(chosen[0], menus[1]);

  // A label given by the owner wins over the first option's; nothing given keeps the label.
  button->initOptionText("全部");
  EXPECT_EQ(button->optionLabel()->text(), "全部");
  button->setMenus(Value::array());
  button->initOptionText("");
  EXPECT_EQ(button->optionLabel()->text(), "全部");
}

// Whatever its length, a title keeps its arrow after its last character: given by the owner, the
// first option's or chosen from the menu, centred (the kind and time filters) or right-aligned
// (the type filter). Read off the drawing: where the title's white ends, where the arrow starts.
TEST_F(FilterDropButtonTest, TheArrowFollowsTheTitleWhateverItsLength) {
  bar->setBackgroundColor(ui::Color::blackColor());
  auto titleEnd = [&] {
    button->arrow()->setHidden(true);
    auto picture = ui::Renderer::renderView(*bar);
    button->arrow()->setHidden(false);
    ui::Rect label = tvltest::frameIn(*button->optionLabel(), *bar);
    for (double x = label.maxX(); x > label.minX(); x -= 0.5) {
      if (tvltest::showsIn(*picture, ui::Rect(x - 0.5, label.minY(), 0.5, label.height()),
                           [](const ui::Color& c) { return c.red() > 0.5; })) {
        return x - label.minX();
      }
    }
    return 0.0;
  };
  auto expectArrowAfterTitle = [&](const std::string& title) {
    SCOPED_TRACE(title);
    EXPECT_EQ(button->optionLabel()->text(), title);
    double end = titleEnd();
    ASSERT_GT(end, 0);
    ui::Rect arrow = button->arrow()->frame();
    // Right after it (a cut title's ellipsis ends a little short of the label's edge).
    EXPECT_GE(arrow.minX(), end + 1);
    EXPECT_LE(arrow.minX(), end + 10);
    EXPECT_LE(arrow.maxX(), button->bounds().width());
  };

  button->setArrowRightOffset(20);
  button->setMenus({{{"value", "3"}, {"desc", "本周末"}},
                    {{"value", "-1"}, {"desc", "全部时间"}},
                    {{"value", "1"}, {"desc", "今天"}}});
  button->showTitle("时间");
  expectArrowAfterTitle("时间");
  // "时间" keeps the place the design gives its arrow.
  EXPECT_DOUBLE_EQ(button->arrow()->frame().minX(), 20 + (70 - 20 - 10) / 2.0 + 8);
  button->initOptionText("");
  expectArrowAfterTitle("本周末");
  for (const char* title : {"全部时间", "今天"}) {
    ASSERT_TRUE(ui::driving::tapOnScreen(button));
    for (const auto& option : button->optionButtons()) {
      if (option->currentTitle() == title) {
        ASSERT_TRUE(ui::driving::tapOnScreen(option));
      }
    }
    expectArrowAfterTitle(title);
  }
  button->initOptionText("今");
  expectArrowAfterTitle("今");
  // Longer than the label: cut at its edge, the arrow still on the control.
  button->showTitle("周末两天都可以出去玩");
  expectArrowAfterTitle("周末两天都可以出去玩");

  button->optionLabel()->setTextAlignment(ui::TextAlignment::Right);
  button->setArrowRightOffset(52);
  for (const char* title : {"全部", "户外运动", "美"}) {
    button->showTitle(title);
    expectArrowAfterTitle(title);
  }
}

TEST_F(FilterDropButtonTest, ArrowAndRightLineFollowTheirSettings) {
  button->setArrowRightOffset(52);
  EXPECT_EQ(button->arrow()->frame(), ui::Rect(52 + (70 - 52 - 10) / 2.0 + 8, 15.5, 5, 4));
  EXPECT_EQ(button->subviews().size(), 2u);
  button->setShowingRightLine(true);
  ASSERT_EQ(button->subviews().size(), 3u);
  EXPECT_EQ(button->subviews().back()->frame(), ui::Rect(68, 11, 1, 16));
  EXPECT_EQ(TVLFilterDropBtton::widthOfString("", 14), 0);
  EXPECT_GT(TVLFilterDropBtton::widthOfString("附近", 14), 20);
}

}  // namespace
