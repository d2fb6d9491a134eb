// The refreshing table and its two siblings: pulling the header, reaching the footer, the
// no-more-data state, programmatic refreshes and the hit-test hole; a rendered refreshing list.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/base/clock.h"
#include "platform/base/run_loop.h"
#include "platform/driving/ui/lists.h"
#include "platform/kits/refresh/refresh_auto_normal_footer.h"
#include "platform/kits/refresh/refresh_gif_header.h"
#include "platform/kits/refresh/refresh_normal_header.h"
#include "platform/kits/refresh/scroll_view_refresh.h"
#include "platform/ui/drawing/renderer.h"
#include "platform/ui/lists/collection_view_flow_layout.h"
#include "tests/support/settle.h"
#include "tests/support/test_environment.h"
#include "tvl_ios/ui/lists/RefreshTableView.h"
#include "tvl_ios/ui/lists/TVLRefreshCollectionView.h"
#include "tvl_ios/ui/lists/TVLRefreshTableView.h"

namespace {

using kits::RefreshState;
using ui::Point;

// A data source of `rows` cells. Each cell is reused or made with the identifier "row", and its
// label ends in the one-based row number. Tests change `rows` and reload to lengthen or shorten
// the list.
class Rows : public ui::TableViewDataSource {
 public:
  long numberOfRowsInSection(const std::shared_ptr<ui::TableView>&, long) override { return rows; }
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(const std::shared_ptr<ui::TableView>& t,
                                                           const ui::IndexPath& ip) override {
    auto cell = t->dequeueReusableCellWithIdentifier("row");
    if (!cell) cell = std::make_shared<ui::TableViewCell>(ui::TableViewCellStyle::Default, "row");
    cell->textLabel()->setText("周末一起爬香山 " + std::to_string(ip.row + 1));
    return cell;
  }
  long rows = 30;
};

// A list screen: a 603-point table of 44-point rows under a 64-point bar.
class RefreshTableTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The manual clock is installed before any view exists, so animations and the footer's delay
    // only advance through `settle`.
    clock = base::testing::installManualClock();
    screen = std::make_shared<ui::View>(ui::Rect(0, 0, 375, 667));
    table =
        std::make_shared<TVLRefreshTableView>(ui::Rect(0, 64, 375, 603), ui::TableViewStyle::Plain);
    table->setDataSource(rows);
    screen->addSubview(table);
    screen->layoutIfNeeded();
  }
  // Scrolls up until the footer is fully in view.
  void reachFooter() {
    // The footer's bottom meets the table's bottom at rows × 44 + footer height − visible height;
    // for 30 rows that is 1320 + kHeight − 603. The drag is negative (upward) by the remaining
    // distance plus 5 points.
    double end = rows->rows * 44 + kits::RefreshAutoFooter::kHeight - table->bounds().height();
    ui::driving::dragScrollView(table, Point{0, -(end - table->contentOffset().y + 5)});
  }

  std::shared_ptr<base::ManualClock> clock;
  std::shared_ptr<ui::View> screen;
  std::shared_ptr<TVLRefreshTableView> table;
  // Made with the fixture so SetUp can hand it to the table.
  std::shared_ptr<Rows> rows = std::make_shared<Rows>();
};

TEST_F(RefreshTableTest, PullDownShowsTheIdlePictureThenLoopsSixteenFramesUntilDownRefresh) {
  EXPECT_EQ(table->backgroundColor(), ui::Color::whiteColor());
  int reloads = 0;
  table->setHeadRefresh([&] { ++reloads; });
  // Only a header callback was given, so no footer is installed.
  EXPECT_EQ(table->footer(), nullptr);  // a list without pages
  auto header = std::dynamic_pointer_cast<kits::RefreshGifHeader>(table->header());
  ASSERT_NE(header, nullptr);
  EXPECT_TRUE(header->stateLabel()->isHidden());
  EXPECT_TRUE(header->lastUpdatedTimeLabel()->isHidden());
  ASSERT_EQ(table->normalImages().size(), 1u);
  ASSERT_EQ(table->refreshImages().size(), 16u);
  EXPECT_EQ(table->normalImages()[0], ui::Image::imageNamed("Load_1.png"));
  EXPECT_EQ(table->refreshImages()[15], ui::Image::imageNamed("Load_16.png"));
  for (const auto& image : table->refreshImages()) ASSERT_NE(image, nullptr);

  auto gif = header->gifView();
  {
    // The drag keeps the finger down until the block ends. The first 40 points leave the still
    // idle picture, and the second 40 reach Pulling, where the 16 frames loop in 0.8 s. Releasing
    // at the end of the block starts Refreshing.
    ui::driving::Drag drag(table);
    drag.moveBy(Point{0, 40});
    EXPECT_FALSE(gif->isAnimating());
    EXPECT_EQ(gif->displayedImage(), table->normalImages()[0]);
    drag.moveBy(Point{0, 40});
    EXPECT_EQ(header->state(), RefreshState::Pulling);
    ASSERT_TRUE(gif->isAnimating());
    EXPECT_EQ(gif->animationImages(), table->refreshImages());
    EXPECT_DOUBLE_EQ(gif->animationDuration(), 0.8);
  }
  EXPECT_EQ(header->state(), RefreshState::Refreshing);
  // The refresh callback runs from the main run loop, so `reloads` stays 0 until the pending work
  // runs.
  base::RunLoop::main().runPending();
  EXPECT_EQ(reloads, 1);
  // Two seconds later the frames are still looping, because nothing ended the refresh.
  tvltest::settle(*clock, 2);
  EXPECT_TRUE(gif->isAnimating());  // loops until the answer came

  table->downRefresh();  // no footer: skipped
  EXPECT_EQ(header->state(), RefreshState::Idle);
  EXPECT_FALSE(gif->isAnimating());
}

TEST_F(RefreshTableTest, ComponentsCallTheCallbackStoredWhenTheyFire) {
  std::vector<std::string> calls;
  table->setHeadRefresh([&] { calls.push_back("first"); }, [&] { calls.push_back("page"); });
  table->setHeaderRefresh([&] { calls.push_back("second"); });
  table->triggerHeaderRefresh();
  base::RunLoop::main().runPending();
  EXPECT_EQ(calls, std::vector<std::string>{"second"});
  EXPECT_EQ(table->header()->state(), RefreshState::Refreshing);
  // Returns the header to Idle so the later trigger can start a new refresh.
  table->downRefresh();

  // A null callback stops anything from firing, while the header itself stays installed.
  table->setHeaderRefresh(nullptr);
  table->triggerHeaderRefresh();
  base::RunLoop::main().runPending();
  EXPECT_EQ(calls.size(), 1u);

  // setHeadRefresh with a header callback only keeps the footer callback.
  table->setHeadRefresh([&] { calls.push_back("third"); });
  // The footer from the first two-callback call survives, together with its "page" callback.
  ASSERT_NE(table->footer(), nullptr);
  table->triggerFootRefresh();
  // The footer's callback fires half a second after it starts refreshing.
  tvltest::settle(*clock, 0.5);
  EXPECT_EQ(calls.back(), "page");
}

TEST_F(RefreshTableTest, TriggersWithoutComponentsDoNothing) {
  table->triggerHeaderRefresh();
  table->triggerFootRefresh();
  table->downRefresh();
  EXPECT_EQ(table->header(), nullptr);
  EXPECT_EQ(table->footer(), nullptr);
  // No header was installed, so no refresh inset was added.
  EXPECT_DOUBLE_EQ(table->contentInset().top, 0);
}

TEST_F(RefreshTableTest, ReachingTheFooterLoadsAfterHalfASecondAndNoMoreDataLastsUntilReload) {
  int reloads = 0;
  int pages = 0;
  table->setHeadRefresh([&] { ++reloads; }, [&] { ++pages; });
  auto footer = std::dynamic_pointer_cast<kits::RefreshAutoNormalFooter>(table->footer());
  ASSERT_NE(footer, nullptr);
  EXPECT_EQ(footer->stateLabel()->text(), "点击或上拉加载更多");

  // Reaching the footer starts its refresh at once, but the callback waits 0.5 s, so 0.49 s gives
  // nothing and 0.51 s gives one page.
  reachFooter();
  EXPECT_EQ(footer->state(), RefreshState::Refreshing);
  EXPECT_EQ(footer->stateLabel()->text(), "正在加载更多的数据...");
  tvltest::settle(*clock, 0.49);
  EXPECT_EQ(pages, 0);
  tvltest::settle(*clock, 0.02);
  EXPECT_EQ(pages, 1);

  // The screen's manager said no further page exists.
  table->downRefresh();
  footer->endRefreshingWithNoMoreData();
  EXPECT_EQ(footer->stateLabel()->text(), "已经全部加载完毕");
  // Dragging down first moves away from the footer, so the next `reachFooter` is a fresh arrival.
  ui::driving::dragScrollView(table, Point{0, 100});
  reachFooter();
  tvltest::settle(*clock, 1);
  EXPECT_EQ(pages, 1);

  // A pull-down reloads page one; its answer re-enables loading.
  table->setContentOffset(Point{0, 0});
  ui::driving::dragScrollView(table, Point{0, 90});
  base::RunLoop::main().runPending();
  EXPECT_EQ(reloads, 1);
  // Ending the reload also resets the footer from no-more-data to Idle, so a later arrival loads
  // page 2.
  table->downRefresh();
  EXPECT_EQ(footer->state(), RefreshState::Idle);
  EXPECT_EQ(footer->stateLabel()->text(), "点击或上拉加载更多");
  reachFooter();
  tvltest::settle(*clock, 0.5);
  EXPECT_EQ(pages, 2);
}

TEST_F(RefreshTableTest, ComponentsDoNotKeepTheTableAlive) {
  int reloads = 0;
  table->setHeadRefresh([&] { ++reloads; }, [&] { ++reloads; });
  // After the only strong pointer is dropped, the weak one expires although `header` is still
  // held, so the header does not own the table.
  std::weak_ptr<TVLRefreshTableView> weak = table;
  auto header = table->header();
  table->triggerHeaderRefresh();
  table->removeFromSuperview();
  table.reset();
  EXPECT_TRUE(weak.expired());
  base::RunLoop::main().runPending();
  // The stored block is called directly only when one is set. With the table gone, neither it nor
  // the pending refresh counts.
  if (header->refreshingBlock()) header->refreshingBlock()();
  EXPECT_EQ(reloads, 0);
}

TEST_F(RefreshTableTest, RendersARefreshingListWithItsFooter) {
  table->setHeadRefresh([] {}, [] {});
  ui::driving::dragScrollView(table, Point{0, 90});
  // Each of the 16 frames lasts 0.8 / 16 = 0.05 s, so 0.251 s lands just after the fifth frame
  // change.
  tvltest::settle(*clock, 0.05 * 5 + 0.001);
  // Twelve rows leave blank space below the list in the first picture.
  rows->rows = 12;
  table->reloadData();
  screen->setBackgroundColor(ui::Color::whiteColor());
  ASSERT_TRUE(ui::Renderer::writePNG(*screen, tvltest::artifactDir() + "/refresh_table.png"));
  table->downRefresh();
  rows->rows = 30;
  table->reloadData();
  reachFooter();
  // The second picture must show the footer mid-load.
  ASSERT_EQ(table->footer()->state(), RefreshState::Refreshing);
  ASSERT_TRUE(
      ui::Renderer::writePNG(*screen, tvltest::artifactDir() + "/refresh_table_footer.png"));
}

TEST(RefreshSiblingsTest, CollectionTwinUsesThePlainComponentsAndBothHaveAHitTestHole) {
  auto layout = std::make_shared<ui::CollectionViewFlowLayout>();
  // The collection variant gets the plain text header and a footer that is not the auto normal
  // one.
  auto collection = std::make_shared<TVLRefreshCollectionView>(ui::Rect(0, 0, 375, 500), layout);
  int reloads = 0;
  collection->setHeadRefresh([&] { ++reloads; }, [] {});
  auto header = std::dynamic_pointer_cast<kits::RefreshNormalHeader>(collection->header());
  ASSERT_NE(header, nullptr);
  EXPECT_TRUE(header->lastUpdatedTimeLabel()->isHidden());
  EXPECT_EQ(header->titleForState(RefreshState::Idle), "下拉可以刷新");
  EXPECT_EQ(std::dynamic_pointer_cast<kits::RefreshAutoNormalFooter>(collection->footer()),
            nullptr);
  ASSERT_NE(collection->footer(), nullptr);
  collection->triggerHeaderRefresh();
  base::RunLoop::main().runPending();
  EXPECT_EQ(reloads, 1);
  collection->downRefresh();
  EXPECT_EQ(header->state(), RefreshState::Idle);

  // The older table installs no components, so neither its trigger nor its downRefresh changes
  // `reloads` from 1.
  auto legacy = std::make_shared<RefreshTableView>(ui::Rect(0, 0, 375, 500));
  legacy->setHeadRefresh([&] { ++reloads; }, [] {});
  legacy->triggerRefresh();
  legacy->downRefresh();
  EXPECT_EQ(kits::refreshHeader(*legacy), nullptr);  // nothing installed
  EXPECT_EQ(kits::refreshFooter(*legacy), nullptr);
  EXPECT_EQ(reloads, 1);

  struct Case {
    ui::Rect hole;
    Point point;
    bool takes;
  };
  // An empty hole refuses nothing. A point inside the hole is refused, and y = 100 lies on the
  // hole's lower edge, outside it, so that point is taken.
  const Case cases[] = {
      {ui::Rect(), Point{0, 0}, true},  // the default hole takes nothing away
      {ui::Rect(), Point{374, 499}, true},
      {ui::Rect(), Point{200, 600}, false},  // outside the view: not its touch
      {ui::Rect(0, 0, 375, 100), Point{10, 50}, false},
      {ui::Rect(0, 0, 375, 100), Point{10, 100}, true},
  };
  // Both views get the same hole, so each case checks that they agree.
  for (const Case& c : cases) {
    collection->setLoseResponseBounds(c.hole);
    legacy->setLoseResponseBounds(c.hole);
    EXPECT_EQ(collection->pointInside(c.point, nullptr), c.takes) << c.point.x << "," << c.point.y;
    EXPECT_EQ(legacy->pointInside(c.point, nullptr), c.takes) << c.point.x << "," << c.point.y;
  }
}

}  // namespace
