// Swipe-to-reveal rows: revealing, closing, tapping a button, and a long swipe that triggers
// the expansion button, driven by synthetic swipes in a table.
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/base/clock.h"
#include "platform/base/run_loop.h"
#include "platform/driving/kits/cell_swipe.h"
#include "platform/driving/ui/lists.h"
#include "platform/driving/ui/touches.h"
#include "platform/kits/swipe/swipe_table_cell.h"
#include "platform/ui/drawing/image.h"
#include "platform/ui/lists/table_view.h"
#include "tests/support/settle.h"

namespace kits {
namespace {

// Background colour of the delete button, also used as the icon colour in the button sizing test.
const ui::Color kRed(251 / 255.0, 94 / 255.0, 94 / 255.0);

// A list whose rows delete themselves through a "删除" button, as the application's lists do.
class Screen : public ui::TableViewDataSource,
               public ui::TableViewDelegate,
               public SwipeTableCellDelegate {
 public:
  long numberOfRowsInSection(const std::shared_ptr<ui::TableView>&, long) override {
    return static_cast<long>(items.size());
  }
  // Reuses a cell with identifier "c" when the table has one, otherwise creates a new
  // SwipeTableCell. The delegate is set again on every use, so a reused cell also reports to this
  // screen.
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(const std::shared_ptr<ui::TableView>& t,
                                                           const ui::IndexPath& ip) override {
    auto cell =
        std::dynamic_pointer_cast<SwipeTableCell>(t->dequeueReusableCellWithIdentifier("c"));
    if (!cell) cell = std::make_shared<SwipeTableCell>(ui::TableViewCellStyle::Default, "c");
    // weakSelf must be set before the first row is built; SetUp assigns it before calling
    // layoutIfNeeded.
    cell->setDelegate(weakSelf);
    cell->textLabel()->setText(items[static_cast<size_t>(ip.row)]);
    return cell;
  }
  void didSelectRowAtIndexPath(const std::shared_ptr<ui::TableView>&,
                               const ui::IndexPath& ip) override {
    log.push_back("select " + std::to_string(ip.row));
  }

  std::optional<bool> canSwipe(const std::shared_ptr<SwipeTableCell>&,
                               SwipeDirection direction) override {
    // Only right-to-left swipes are allowed. The second test checks this with a rightward swipe
    // that changes nothing.
    return direction == SwipeDirection::RightToLeft;
  }
  std::optional<std::vector<std::shared_ptr<SwipeButton>>> swipeButtonsForDirection(
      const std::shared_ptr<SwipeTableCell>&, SwipeDirection, SwipeSettings& settings,
      SwipeExpansionSettings& expansion) override {
    // Border transition with no top or bottom margin makes the button area span the whole 80-point
    // row, as the first test's frame check expects.
    settings.transition = SwipeTransition::Border;
    settings.topMargin = 0;
    settings.bottomMargin = 0;
    expansion.buttonIndex = 0;
    // With threshold 3.0, the first button triggers once the swipe passes three button widths.
    // fillOnTrigger false lets the row close afterwards instead of staying filled.
    expansion.threshold = 3.0;
    expansion.fillOnTrigger = false;
    // The 15 here is padding on each side of the button, which is why the first test expects a
    // width over 2 * 15. The callback deletes the row and returns true.
    auto button = SwipeButton::buttonWithTitle(
        "删除", ui::Image::imageWithColor(ui::Color::whiteColor(), {20, 20}), kRed, 15,
        [this](const std::shared_ptr<SwipeTableCell>& cell) {
          deleteItem(cell);
          return true;
        });
    button->titleLabel()->setFont(ui::Font::systemFontOfSize(13));
    button->centerIconOverText();
    return std::vector<std::shared_ptr<SwipeButton>>{button};
  }
  std::optional<bool> tappedButtonAtIndex(const std::shared_ptr<SwipeTableCell>&, long index,
                                          SwipeDirection, bool fromExpansion) override {
    // The tests expect this entry after the "delete" entry, so the button's own callback runs
    // before this delegate call.
    log.push_back("tapped " + std::to_string(index) + (fromExpansion ? " expansion" : ""));
    return std::nullopt;
  }
  void didChangeSwipeState(const std::shared_ptr<SwipeTableCell>&, SwipeState state,
                           bool active) override {
    // Only the state is recorded and the active flag is ignored; an empty list means no swipe ever
    // began.
    states.push_back(state);
  }

  void deleteItem(const std::shared_ptr<SwipeTableCell>& cell) {
    auto ip = table->indexPathForCell(cell);
    // A cell the table no longer places has no index path, so nothing is deleted for it.
    if (!ip) return;
    log.push_back("delete " + items[static_cast<size_t>(ip->row)]);
    // The item is erased before the row is deleted, so the count numberOfRowsInSection reports
    // during the update already leaves that row out.
    items.erase(items.begin() + ip->row);
    table->beginUpdates();
    table->deleteRowsAtIndexPaths({*ip}, ui::TableViewRowAnimation::Left);
    table->endUpdates();
  }

  // Held weakly, so cells holding this delegate do not keep the screen alive. SetUp assigns it
  // from the owning shared_ptr.
  std::weak_ptr<SwipeTableCellDelegate> weakSelf;
  std::shared_ptr<ui::TableView> table;
  std::vector<std::string> items{"爬山", "喝咖啡", "夜跑", "看展"};
  std::vector<std::string> log;
  std::vector<SwipeState> states;
};

class SwipeCellTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The manual clock lets tvltest::settle advance animations by a fixed 0.3 seconds. It is
    // installed before any view exists.
    clock = base::testing::installManualClock();
    root = std::make_shared<ui::View>(ui::Rect(0, 0, 375, 667));
    // The table sits below a 64-point top strip and fills the rest of the 375 by 667 root, so each
    // row spans the full 375-point width.
    screen->table = std::make_shared<ui::TableView>(ui::Rect(0, 64, 375, 603));
    screen->table->setRowHeight(80);
    screen->table->setDataSource(screen);
    screen->table->setDelegate(screen);
    screen->weakSelf = screen;
    root->addSubview(screen->table);
    // Layout builds the visible cells, which is when cellForRowAtIndexPath first hands weakSelf to
    // a cell.
    root->layoutIfNeeded();
  }
  // Returns the table's cell at row r of section 0, or null if that cell is not a SwipeTableCell.
  std::shared_ptr<SwipeTableCell> row(long r) {
    return std::dynamic_pointer_cast<SwipeTableCell>(
        screen->table->cellForRowAtIndexPath(ui::IndexPath::indexPathForRow(r, 0)));
  }

  std::shared_ptr<base::ManualClock> clock;
  std::shared_ptr<ui::View> root;
  std::shared_ptr<Screen> screen = std::make_shared<Screen>();
};

TEST_F(SwipeCellTest, ShortSwipeClosesLongerOneRevealsTheButton) {
  auto cell = row(1);
  // A 20-point swipe is short enough to spring back closed, while the 45-point swipe below stays
  // open.
  driving::swipeCell(cell, -20);
  tvltest::settle(*clock, 0.3);
  EXPECT_EQ(cell->swipeState(), SwipeState::None);
  EXPECT_DOUBLE_EQ(cell->swipeOffset(), 0);
  EXPECT_EQ(cell->revealedButtonsView(), nullptr);

  driving::swipeCell(cell, -45);
  tvltest::settle(*clock, 0.3);
  ASSERT_EQ(cell->swipeState(), SwipeState::SwipingRightToLeft);
  auto buttons = cell->revealedButtons();
  ASSERT_EQ(buttons.size(), 1u);
  auto button = buttons[0];
  double width = button->frame().width();
  EXPECT_GT(width, 2 * 15);
  // The open row is shifted left by exactly the button width. For example, a 60-point button gives
  // an offset of -60 and a buttons area of (315, 0, 60, 80).
  EXPECT_DOUBLE_EQ(cell->swipeOffset(), -width);
  EXPECT_DOUBLE_EQ(cell->contentView()->frame().minX(), -width);
  ui::Rect area = cell->revealedButtonsView()->frame();
  EXPECT_EQ(area, ui::Rect(375 - width, 0, width, 80));
  // The icon sits centred above the title.
  EXPECT_LT(button->imageView()->frame().maxY(), button->titleLabel()->frame().minY());
  EXPECT_NEAR(button->imageView()->frame().midX(), width / 2, 0.5);
  EXPECT_NEAR(button->titleLabel()->frame().midX(), width / 2, 0.5);
  EXPECT_TRUE(screen->log.empty());

  // A tap on the button runs its callback with the cell: the row goes.
  ui::driving::tapView(button);
  // The delete comes from the button's callback and the tap notification follows it. The remaining
  // items confirm that row 1 was removed.
  EXPECT_EQ(screen->log, (std::vector<std::string>{"delete 喝咖啡", "tapped 0"}));
  EXPECT_EQ(screen->items, (std::vector<std::string>{"爬山", "夜跑", "看展"}));
  tvltest::settle(*clock, 0.3);
  EXPECT_EQ(cell->swipeState(), SwipeState::None);
}

TEST_F(SwipeCellTest, OnlyTheAllowedDirectionSwipesAndVerticalDragsScroll) {
  auto cell = row(0);
  // canSwipe refuses this 80-point rightward swipe, so no state change reaches the delegate at
  // all.
  driving::swipeCell(cell, 80);
  tvltest::settle(*clock, 0.3);
  EXPECT_EQ(cell->swipeState(), SwipeState::None);
  EXPECT_DOUBLE_EQ(cell->contentView()->frame().minX(), 0);
  EXPECT_TRUE(screen->states.empty());

  // Twenty 80-point rows make 1600 points of content, more than the 603-point table, so a vertical
  // drag can scroll.
  screen->items.resize(20, "桌游");
  screen->table->reloadData();
  root->layoutIfNeeded();
  // Dragging up by 100 points scrolls the content by 100 and must not be taken for a swipe.
  ui::driving::dragScrollView(screen->table, ui::Point{0, -100});
  EXPECT_DOUBLE_EQ(screen->table->contentOffset().y, 100);
  EXPECT_TRUE(screen->states.empty());
}

TEST_F(SwipeCellTest, TapOnAnOpenRowClosesItWithoutSelecting) {
  auto cell = row(2);
  // Opened without animation, the cell changes state at once, so no settle is needed before the
  // tap.
  cell->showSwipe(SwipeDirection::RightToLeft, false);
  ASSERT_EQ(cell->swipeState(), SwipeState::SwipingRightToLeft);
  // The first tap only closes the open row; the second tap, on a closed row, selects it.
  ui::driving::tapView(cell->contentView());
  tvltest::settle(*clock, 0.3);
  EXPECT_EQ(cell->swipeState(), SwipeState::None);
  EXPECT_TRUE(screen->log.empty());
  ui::driving::tapView(cell->contentView());
  EXPECT_EQ(screen->log, std::vector<std::string>{"select 2"});
}

TEST_F(SwipeCellTest, LongSwipeExpandsTheButtonAndTriggersIt) {
  auto cell = row(0);
  {
    ui::Rect r = cell->convertRectToView(cell->bounds(), root.get());
    // The drag starts 10 points inside the row's right edge, in root coordinates, and the finger
    // stays down until this block ends.
    ui::driving::Drag drag(root, ui::Point{r.maxX() - 10, r.midY()});
    drag.moveBy(ui::Point{-100, 0});
    ASSERT_EQ(cell->swipeState(), SwipeState::SwipingRightToLeft);
    double width = cell->revealedButtons()[0]->bounds().width();
    // The two moves add up to 3 * width + 5. With a 60-point button that is 185 points against a
    // 180-point threshold.
    drag.moveBy(ui::Point{-(3 * width - 100 + 5), 0});  // past three button widths
    EXPECT_EQ(cell->swipeState(), SwipeState::ExpandingRightToLeft);
    // The expanded button fills the uncovered area.
    EXPECT_DOUBLE_EQ(cell->revealedButtons()[0]->frame().width(), -cell->swipeOffset());
    // Nothing triggers while the finger is still down.
    EXPECT_TRUE(screen->log.empty());
  }
  // Leaving the block ends the drag, which fires the expansion: the callback deletes the row, and
  // the tap is reported as coming from expansion.
  EXPECT_EQ(screen->log, (std::vector<std::string>{"delete 爬山", "tapped 0 expansion"}));
  EXPECT_EQ(screen->states.back(), SwipeState::None);  // not filled: the row closes
  tvltest::settle(*clock, 0.3);
  EXPECT_EQ(cell->revealedButtonsView(), nullptr);
  // Deleting row 0 leaves three rows, and the former row 1 moves up to index 0, still closed.
  EXPECT_EQ(screen->table->numberOfRowsInSection(0), 3);
  EXPECT_EQ(row(0)->textLabel()->text(), "喝咖啡");
  EXPECT_EQ(row(0)->swipeState(), SwipeState::None);
}

TEST(SwipeButtonTest, WidthIsTheContentAndThePadding) {
  // This button has no icon, so its fitted width minus the default padding on both sides is the
  // width of the title alone.
  auto plain = SwipeButton::buttonWithTitle("取消", kRed, nullptr);
  auto icon = ui::Image::imageWithColor(kRed, {40, 20});
  auto over = SwipeButton::buttonWithTitle("删除", icon, kRed, 15, nullptr);
  double title = plain->sizeThatFits({}).width - 2 * SwipeButton::kDefaultPadding;
  EXPECT_GT(title, 0);
  // Side by side, the icon's 40 points are added to the title before rounding up, then 15 points
  // per side. A 26.4-point title gives ceil(66.4) + 30 = 97.
  EXPECT_DOUBLE_EQ(over->sizeThatFits({}).width, std::ceil(title + 40) + 30);  // side by side
  over->centerIconOverText();
  // Stacked, only the wider of title and icon counts, so the same 26.4-point title gives ceil(40)
  // + 30 = 70.
  EXPECT_DOUBLE_EQ(over->sizeThatFits({}).width, std::ceil(std::max(title, 40.0)) + 30);
}

}  // namespace
}  // namespace kits
