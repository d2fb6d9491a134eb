// Pull-to-refresh headers and loading footers on tables and collections, driven by dragging.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/base/clock.h"
#include "platform/base/run_loop.h"
#include "platform/driving/ui/lists.h"
#include "platform/driving/ui/touches.h"
#include "platform/kits/refresh/refresh_auto_normal_footer.h"
#include "platform/kits/refresh/refresh_gif_header.h"
#include "platform/kits/refresh/refresh_normal_header.h"
#include "platform/kits/refresh/scroll_view_refresh.h"
#include "platform/ui/drawing/image.h"
#include "platform/ui/lists/collection_view.h"
#include "platform/ui/lists/collection_view_flow_layout.h"
#include "platform/ui/lists/table_view.h"
#include "tests/support/settle.h"

namespace kits {
namespace {

using ui::Point;
using ui::driving::Drag;

// A data source with `rows` rows of one reusable cell kind. Tests change `rows` and reload to
// stand for loaded pages.
class Rows : public ui::TableViewDataSource {
 public:
  long numberOfRowsInSection(const std::shared_ptr<ui::TableView>&, long) override { return rows; }
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(const std::shared_ptr<ui::TableView>& t,
                                                           const ui::IndexPath& ip) override {
    auto cell = t->dequeueReusableCellWithIdentifier("row");
    // The dequeue gives nothing while no cell can be reused, so a new one is made.
    if (!cell) cell = std::make_shared<ui::TableViewCell>(ui::TableViewCellStyle::Default, "row");
    cell->textLabel()->setText("第 " + std::to_string(ip.row) + " 行");
    return cell;
  }
  long rows = 30;
};

// A 553-point table of 44-point rows on a screen.
class RefreshTest : public ::testing::Test {
 protected:
  void SetUp() override {
    clock = base::testing::installManualClock();
    screen = std::make_shared<ui::View>(ui::Rect(0, 0, 375, 667));
    // Sits 64 points down the screen and is 553 high. 30 rows of 44 points give 1320 points of
    // content.
    table = std::make_shared<ui::TableView>(ui::Rect(0, 64, 375, 553));
    table->setDataSource(rows);
    screen->addSubview(table);
    screen->layoutIfNeeded();
  }
  std::function<void()> counter(int& count) {
    // The block holds a reference to the caller's int, which must outlive the refresh control.
    return [&count] { ++count; };
  }

  std::shared_ptr<base::ManualClock> clock;
  std::shared_ptr<ui::View> screen;
  std::shared_ptr<ui::TableView> table;
  std::shared_ptr<Rows> rows = std::make_shared<Rows>();
};

std::vector<std::shared_ptr<ui::Image>> frames(int n) {
  std::vector<std::shared_ptr<ui::Image>> images;
  for (int i = 0; i < n; ++i) {
    // Frames differ in red by i/16, so each one stays distinguishable.
    images.push_back(ui::Image::imageWithColor(ui::Color(i / 16.0, 0, 0), {30, 30}));
  }
  return images;
}

TEST_F(RefreshTest, HeaderPulledPastItsHeightRefreshesWhenLetGo) {
  int refreshes = 0;
  auto header = RefreshHeader::headerWithRefreshingBlock(counter(refreshes));
  setRefreshHeader(*table, header);
  EXPECT_EQ(refreshHeader(*table), header);
  // The header sits just above the content, at y = -kHeight, and spans the table's width.
  EXPECT_EQ(header->frame(), ui::Rect(0, -RefreshHeader::kHeight, 375, RefreshHeader::kHeight));

  {
    // The drag is released at the end of this scope, while it is back under the header's height,
    // so no refresh starts.
    Drag drag(table);
    drag.moveBy(Point{0, 40});
    EXPECT_EQ(header->state(), RefreshState::Idle);
    EXPECT_EQ(header->stateLabel()->text(), "下拉可以刷新");
    // A total pull of 80 points passes the header's height, so letting go would refresh.
    drag.moveBy(Point{0, 40});
    EXPECT_EQ(header->state(), RefreshState::Pulling);
    EXPECT_EQ(header->stateLabel()->text(), "松开立即刷新");
    drag.moveBy(Point{0, -30});  // back under the header's height
    EXPECT_EQ(header->state(), RefreshState::Idle);
  }
  EXPECT_EQ(header->state(), RefreshState::Idle);
  EXPECT_DOUBLE_EQ(table->contentOffset().y, 0);

  // A whole drag released past the height starts refreshing and keeps the inset so the header
  // stays visible.
  ui::driving::dragScrollView(table, Point{0, 90});
  EXPECT_EQ(header->state(), RefreshState::Refreshing);
  EXPECT_EQ(header->stateLabel()->text(), "正在刷新数据中...");
  EXPECT_DOUBLE_EQ(table->contentInset().top, RefreshHeader::kHeight);
  EXPECT_DOUBLE_EQ(table->contentOffset().y, -RefreshHeader::kHeight);  // the header stays in view
  // The refreshing block is queued on the main loop, not run inside the drag.
  EXPECT_EQ(refreshes, 0);
  base::RunLoop::main().runPending();
  EXPECT_EQ(refreshes, 1);

  // Pulling again while refreshing changes nothing.
  ui::driving::dragScrollView(table, Point{0, 90});
  base::RunLoop::main().runPending();
  EXPECT_EQ(refreshes, 1);

  // No last update is recorded before the first endRefreshing.
  EXPECT_EQ(header->lastUpdatedTimeLabel()->text(), "最后更新：无记录");
  header->endRefreshing();
  EXPECT_EQ(header->state(), RefreshState::Idle);
  EXPECT_DOUBLE_EQ(table->contentInset().top, 0);
  EXPECT_DOUBLE_EQ(table->contentOffset().y, 0);
  ASSERT_TRUE(header->lastUpdatedTime());
  // rfind with position 0 returning 0 is a prefix check.
  EXPECT_EQ(header->lastUpdatedTimeLabel()->text().rfind("最后更新：今天 ", 0), 0u);
}

// The mouse wheel turned up with the content at its top refreshes as a pull does, once a spin:
// a notch that only brings the top into view does not, nor do the spin's later notches, even
// after the refresh ended; after a pause the next spin does.
TEST_F(RefreshTest, TheWheelTurnedUpAtTheTopRefreshesOnceASpin) {
  int refreshes = 0;
  auto header = RefreshHeader::headerWithRefreshingBlock(counter(refreshes));
  setRefreshHeader(*table, header);
  // Starting at offset 60, the first two notches only bring the top into view, and that alone must
  // not refresh.
  table->setContentOffset(Point{0, 60});
  table->scrollByWheel(Point{0, -1});
  table->scrollByWheel(Point{0, -1});
  EXPECT_DOUBLE_EQ(table->contentOffset().y, 0);
  EXPECT_EQ(header->state(), RefreshState::Idle);

  // A notch with the content already at its top refreshes like a pull.
  table->scrollByWheel(Point{0, -1});
  EXPECT_EQ(header->state(), RefreshState::Refreshing);
  EXPECT_DOUBLE_EQ(table->contentOffset().y, -RefreshHeader::kHeight);  // the header in view
  // A later notch of the same spin adds no second refresh.
  table->scrollByWheel(Point{0, -1});
  base::RunLoop::main().runPending();
  EXPECT_EQ(refreshes, 1);
  header->endRefreshing();
  EXPECT_DOUBLE_EQ(table->contentOffset().y, 0);

  // Half a pause is still the same spin, so nothing happens even though the refresh has ended.
  clock->advance(ui::ScrollView::kWheelSpinPause / 2);
  table->scrollByWheel(Point{0, -1});
  base::RunLoop::main().runPending();
  EXPECT_EQ(header->state(), RefreshState::Idle);
  EXPECT_EQ(refreshes, 1);

  // A gap longer than kWheelSpinPause starts a new spin, so refreshing starts again.
  clock->advance(2 * ui::ScrollView::kWheelSpinPause);
  table->scrollByWheel(Point{0, -1});
  EXPECT_EQ(header->state(), RefreshState::Refreshing);
  base::RunLoop::main().runPending();
  EXPECT_EQ(refreshes, 2);
}

TEST_F(RefreshTest, ProgrammaticRefreshShowsTheHeaderAndEndingEarlyRunsNothing) {
  int refreshes = 0;
  auto header = RefreshNormalHeader::headerWithRefreshingBlock(counter(refreshes));
  setRefreshHeader(*table, header);
  // The table is scrolled far from the top. beginRefreshing must bring the header back into view.
  table->setContentOffset(Point{0, 200});
  header->beginRefreshing();
  EXPECT_DOUBLE_EQ(table->contentOffset().y, -RefreshHeader::kHeight);
  EXPECT_TRUE(header->loadingView()->isAnimating());
  EXPECT_TRUE(header->arrowView()->isHidden());
  base::RunLoop::main().runPending();
  EXPECT_EQ(refreshes, 1);
  header->endRefreshing();
  EXPECT_FALSE(header->loadingView()->isAnimating());

  // Ending before the main loop runs means the block never runs.
  header->beginRefreshing();
  header->endRefreshing();
  base::RunLoop::main().runPending();
  EXPECT_EQ(refreshes, 1);

  // A replaced header gives back the inset it took and no longer follows the table.
  header->beginRefreshing();
  auto next = RefreshNormalHeader::headerWithRefreshingBlock(counter(refreshes));
  setRefreshHeader(*table, next);
  EXPECT_EQ(header->superview(), nullptr);
  EXPECT_DOUBLE_EQ(table->contentInset().top, 0);
  setRefreshHeader(*table, nullptr);
  EXPECT_EQ(refreshHeader(*table), nullptr);
}

TEST_F(RefreshTest, GifHeaderShowsTheIdleImageThenLoopsItsFrames) {
  // A null block is allowed, since this test only watches the images.
  auto header = RefreshGifHeader::headerWithRefreshingBlock(nullptr);
  auto idle = frames(1);
  auto loop = frames(16);
  // One idle image, and sixteen frames shared by pulling and refreshing.
  header->setImages(idle, RefreshState::Idle);
  header->setImages(loop, RefreshState::Pulling);
  header->setImages(loop, RefreshState::Refreshing);
  header->stateLabel()->setHidden(true);
  header->lastUpdatedTimeLabel()->setHidden(true);
  setRefreshHeader(*table, header);
  auto gif = header->gifView();

  Drag drag(table);
  drag.moveBy(Point{0, 30});
  EXPECT_FALSE(gif->isAnimating());
  EXPECT_EQ(gif->displayedImage(), idle[0]);
  drag.moveBy(Point{0, 50});
  ASSERT_TRUE(gif->isAnimating());
  // 16 frames at 0.05 seconds each.
  EXPECT_DOUBLE_EQ(gif->animationDuration(), 16 * 0.05);
  // Three frame times plus a millisecond of margin reach frame 3.
  tvltest::settle(*clock, 0.05 * 3 + 0.001);
  EXPECT_EQ(gif->currentAnimationFrame(), 3u);
  drag.end();
  EXPECT_EQ(header->state(), RefreshState::Refreshing);
  tvltest::settle(*clock, 0.05);
  // The animation carries on from pulling into refreshing without restarting.
  EXPECT_EQ(gif->currentAnimationFrame(), 4u);  // the loop went on
  header->layoutIfNeeded();
  EXPECT_EQ(gif->frame(), header->bounds());  // centred with the labels hidden

  header->endRefreshing();
  EXPECT_FALSE(gif->isAnimating());
  EXPECT_EQ(gif->displayedImage(), idle[0]);
}

TEST_F(RefreshTest, FooterLoadsOnceFullyInViewAndStopsAfterTheLastPage) {
  int loads = 0;
  auto footer = RefreshAutoNormalFooter::footerWithRefreshingBlock(counter(loads));
  setRefreshFooter(*table, footer);
  // 30 rows of 44 points.
  const double content = 30 * 44;
  EXPECT_DOUBLE_EQ(footer->frame().minY(), content);
  EXPECT_DOUBLE_EQ(table->contentInset().bottom, RefreshAutoFooter::kHeight);
  EXPECT_EQ(footer->stateLabel()->text(), "点击或上拉加载更多");

  // The footer is fully in view at offset content + footer - 553.
  const double full = content + RefreshAutoFooter::kHeight - 553;
  // Stopping 15 points short, then 12 more reaches full - 3 and stays idle. The next 12 points
  // pass full and trigger a load.
  ui::driving::dragScrollView(table, Point{0, -(full - 15)});
  EXPECT_EQ(footer->state(), RefreshState::Idle);
  ui::driving::dragScrollView(table, Point{0, -12});
  EXPECT_DOUBLE_EQ(table->contentOffset().y, full - 3);
  EXPECT_EQ(footer->state(), RefreshState::Idle);
  ui::driving::dragScrollView(table, Point{0, -12});
  EXPECT_EQ(footer->state(), RefreshState::Refreshing);
  EXPECT_EQ(footer->stateLabel()->text(), "正在加载更多的数据...");
  EXPECT_TRUE(footer->loadingView()->isAnimating());
  // The block runs 0.5 seconds after refreshing starts: nothing at 0.49, one load at 0.50.
  tvltest::settle(*clock, 0.49);
  EXPECT_EQ(loads, 0);
  tvltest::settle(*clock, 0.01);
  EXPECT_EQ(loads, 1);

  // Loaded a page: the footer moves below the new rows.
  rows->rows = 40;
  table->reloadData();
  table->layoutIfNeeded();
  footer->endRefreshing();
  EXPECT_DOUBLE_EQ(footer->frame().minY(), 40 * 44);

  // The last page: no more loading, whatever the user does, until the next end of refreshing.
  footer->endRefreshingWithNoMoreData();
  EXPECT_EQ(footer->stateLabel()->text(), "已经全部加载完毕");
  // In NoMoreData, neither a long drag nor a tap starts loading.
  ui::driving::dragScrollView(table, Point{0, -1000});
  ui::driving::tapView(footer);
  tvltest::settle(*clock, 1);
  EXPECT_EQ(loads, 1);
  EXPECT_EQ(footer->state(), RefreshState::NoMoreData);
  // endRefreshing takes the footer out of NoMoreData and restores the idle text.
  footer->endRefreshing();
  EXPECT_EQ(footer->stateLabel()->text(), "点击或上拉加载更多");
  footer->endRefreshingWithNoMoreData();
  // resetNoMoreData also goes back to Idle.
  footer->resetNoMoreData();
  EXPECT_EQ(footer->state(), RefreshState::Idle);

  // A tap loads too; ending before the delay runs nothing.
  ui::driving::tapView(footer);
  EXPECT_EQ(footer->state(), RefreshState::Refreshing);
  // Ending within the 0.5-second delay cancels the pending block, so loads stays at one.
  footer->endRefreshing();
  tvltest::settle(*clock, 1);
  EXPECT_EQ(loads, 1);

  setRefreshFooter(*table, nullptr);
  // Removing the footer gives back the bottom inset it added.
  EXPECT_DOUBLE_EQ(table->contentInset().bottom, 0);
}

TEST_F(RefreshTest, FooterOfAShortListLoadsAfterAnyUpwardDrag) {
  // Three rows are 132 points, shorter than the table, so the footer is always in view.
  rows->rows = 3;
  table->reloadData();
  int loads = 0;
  auto footer = RefreshAutoFooter::footerWithRefreshingBlock(counter(loads));
  auto header = RefreshHeader::headerWithRefreshingBlock(nullptr);
  setRefreshFooter(*table, footer);
  setRefreshHeader(*table, header);
  screen->layoutIfNeeded();

  // A drag of 90 points down starts the header's refresh, and the footer stays idle.
  ui::driving::dragScrollView(table, Point{0, 90});  // a pull-down refreshes the header only
  EXPECT_EQ(header->state(), RefreshState::Refreshing);
  EXPECT_EQ(footer->state(), RefreshState::Idle);
  header->endRefreshing();

  // A small upward drag is enough for the short list's footer.
  ui::driving::dragScrollView(table, Point{0, -30});
  EXPECT_EQ(footer->state(), RefreshState::Refreshing);
  tvltest::settle(*clock, 0.5);
  EXPECT_EQ(loads, 1);
}

TEST_F(RefreshTest, CollectionViewsTakeThemToo) {
  auto layout = std::make_shared<ui::CollectionViewFlowLayout>();
  auto grid = std::make_shared<ui::CollectionView>(ui::Rect(0, 64, 375, 553), layout);
  screen->addSubview(grid);
  int refreshes = 0;
  auto header = RefreshNormalHeader::headerWithRefreshingBlock(counter(refreshes));
  header->lastUpdatedTimeLabel()->setHidden(true);
  setRefreshHeader(*grid, header);
  setRefreshFooter(*grid, RefreshAutoFooter::footerWithRefreshingBlock(nullptr));
  // Setting a header makes the collection bounce vertically, so an empty grid can still be pulled.
  EXPECT_TRUE(grid->alwaysBounceVertical());

  Drag drag(grid);
  drag.moveBy(Point{0, 80});
  EXPECT_EQ(header->state(), RefreshState::Pulling);
  // While pulling, the arrow is no longer at the identity transform.
  EXPECT_NE(header->arrowView()->transform(), ui::AffineTransform::identity());  // points up
  drag.end();
  base::RunLoop::main().runPending();
  EXPECT_EQ(refreshes, 1);
  // The pull down leaves the footer idle.
  EXPECT_EQ(refreshFooter(*grid)->state(), RefreshState::Idle);
}

}  // namespace
}  // namespace kits
