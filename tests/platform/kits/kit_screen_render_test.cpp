// A list screen with the kits' pieces on it (a refreshing picture header, a row swiped open, the
// loading footer and a progress HUD), rendered to a PNG for people to look at and checked at a
// few pixels.
#include <cmath>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "platform/base/clock.h"
#include "platform/base/run_loop.h"
#include "platform/driving/ui/lists.h"
#include "platform/kits/hud/progress_hud.h"
#include "platform/kits/refresh/refresh_auto_normal_footer.h"
#include "platform/kits/refresh/refresh_gif_header.h"
#include "platform/kits/refresh/scroll_view_refresh.h"
#include "platform/kits/swipe/swipe_table_cell.h"
#include "platform/ui/drawing/image.h"
#include "platform/ui/drawing/image_context.h"
#include "platform/ui/drawing/renderer.h"
#include "platform/ui/lists/table_view.h"
#include "tests/support/test_environment.h"

namespace kits {
namespace {

// kBar fills the navigation bar. kRed is used for the delete button and the lit dot, which the
// pixel checks look for.
const ui::Color kBar(43 / 255.0, 43 / 255.0, 54 / 255.0);
const ui::Color kRed(251 / 255.0, 94 / 255.0, 94 / 255.0);

// One frame of the loading animation: three dots, the lit one moving round.
std::shared_ptr<ui::Image> loadingFrame(int n) {
  // A 40x14 point image at scale 2 with no opaque flag. Its three dots start at x = 2, 15 and 28,
  // each 10 points wide.
  ui::ImageContext image(ui::Size{40, 14}, false, 2);
  for (int i = 0; i < 3; ++i) {
    // Frame n lights dot n % 3, so the 16 frames cycle through the three dots.
    ui::Color c = i == n % 3 ? kRed : ui::Color(0.8, 0.8, 0.8);
    image.context().fillRect(ui::Rect(2 + i * 13, 2, 10, 10), c, 5);
  }
  return image.makeImage();
}

// Data source and delegate for 12 rows of 64 points. Each row is a reusable SwipeTableCell with
// one red delete button on its right.
class Feed : public ui::TableViewDataSource, public ui::TableViewDelegate {
 public:
  long numberOfRowsInSection(const std::shared_ptr<ui::TableView>&, long) override { return 12; }
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(const std::shared_ptr<ui::TableView>& t,
                                                           const ui::IndexPath& ip) override {
    static const char* kTitles[] = {"周末一起爬香山", "三里屯喝咖啡聊创业", "奥森夜跑五公里",
                                    "798 看展", "周五晚上桌游局"};
    auto cell =
        std::dynamic_pointer_cast<SwipeTableCell>(t->dequeueReusableCellWithIdentifier("r"));
    // Buttons are set up only when a new cell is made, so reused cells keep the ones they already
    // have.
    if (!cell) {
      cell = std::make_shared<SwipeTableCell>(ui::TableViewCellStyle::Subtitle, "r");
      auto remove = SwipeButton::buttonWithTitle(
          "删除", ui::Image::imageWithColor(ui::Color::whiteColor(), {16, 18}), kRed, 15, nullptr);
      remove->titleLabel()->setFont(ui::Font::systemFontOfSize(13));
      remove->centerIconOverText();
      cell->setRightButtons({remove});
    }
    // Titles repeat every 5 rows, and the sign-up counts run from 2 to 8, repeating every 7 rows.
    cell->textLabel()->setText(kTitles[ip.row % 5]);
    cell->detailTextLabel()->setText(std::to_string(2 + ip.row % 7) + " 人已报名");
    cell->imageView()->setImage(ui::Image::imageWithColor(ui::Color(0.35, 0.6, 0.95), {44, 44}, 2));
    return cell;
  }
  std::optional<double> heightForRowAtIndexPath(const std::shared_ptr<ui::TableView>&,
                                                const ui::IndexPath&) override {
    return 64;
  }
};

// Turns point coordinates into bitmap pixels by the image's scale, truncating. At scale 2, point
// (372, 187) reads pixel (744, 374).
ui::Color at(const ui::Image& image, double x, double y) {
  double s = image.scale();
  return image.bitmap().colorAt(static_cast<int>(x * s), static_cast<int>(y * s));
}

// True when red, green and blue each differ by less than 0.05. Alpha is not compared.
bool near(const ui::Color& a, const ui::Color& b) {
  return std::abs(a.red() - b.red()) < 0.05 && std::abs(a.green() - b.green()) < 0.05 &&
         std::abs(a.blue() - b.blue()) < 0.05;
}

TEST(KitScreenRenderTest, ListWithRefreshHeaderSwipedRowAndHUD) {
  // On the manual clock, the HUD and header animations move only at the explicit advance below.
  auto clock = base::testing::installManualClock();
  auto screen = std::make_shared<ui::View>(ui::Rect(0, 0, 375, 667));
  screen->setBackgroundColor(ui::Color::whiteColor());
  auto bar = std::make_shared<ui::View>(ui::Rect(0, 0, 375, 64));
  bar->setBackgroundColor(kBar);
  auto title = std::make_shared<ui::Label>(ui::Rect(0, 20, 375, 44));
  title->setText("邀约");
  title->setFont(ui::Font::boldSystemFontOfSize(17));
  title->setTextColor(ui::Color::whiteColor());
  title->setTextAlignment(ui::TextAlignment::Center);
  bar->addSubview(title);

  auto feed = std::make_shared<Feed>();
  auto table = std::make_shared<ui::TableView>(ui::Rect(0, 64, 375, 603));
  table->setSeparatorInset({0, 74, 0, 0});
  table->setDataSource(feed);
  table->setDelegate(feed);
  screen->addSubview(table);
  // The bar is added after the table, so it is drawn over the table's top.
  screen->addSubview(bar);

  std::vector<std::shared_ptr<ui::Image>> loop;
  for (int i = 0; i < 16; ++i) loop.push_back(loadingFrame(i));
  // A null block means refreshing triggers no action. Idle shows a single still frame, while
  // Pulling and Refreshing loop all 16.
  auto header = RefreshGifHeader::headerWithRefreshingBlock(nullptr);
  header->setImages({loop[0]}, RefreshState::Idle);
  header->setImages(loop, RefreshState::Pulling);
  header->setImages(loop, RefreshState::Refreshing);
  header->lastUpdatedTimeLabel()->setHidden(true);
  setRefreshHeader(*table, header);
  setRefreshFooter(*table, RefreshAutoNormalFooter::footerWithRefreshingBlock(nullptr));
  // Layout comes first, so the table, header and footer have frames before the drag.
  screen->layoutIfNeeded();

  // A 90-point pull takes the header into Refreshing, as the ASSERT requires.
  ui::driving::dragScrollView(table, ui::Point{0, 90});
  ASSERT_EQ(header->state(), RefreshState::Refreshing);
  auto cell = std::dynamic_pointer_cast<SwipeTableCell>(
      table->cellForRowAtIndexPath(ui::IndexPath::indexPathForRow(1, 0)));
  ASSERT_NE(cell, nullptr);
  // Opens row 1 to the left without animation, exposing its delete button at the right edge.
  cell->showSwipe(SwipeDirection::RightToLeft, false);

  auto hud = ProgressHUD::showHUDAddedTo(screen, true);
  hud->setLabelText("加载中...");
  // One second of clock time, plus the queued main-loop work, lets the HUD finish appearing before
  // the render.
  clock->advance(1);
  base::RunLoop::main().runPending();

  std::string path = tvltest::artifactDir() + "/kits_list_screen.png";
  ASSERT_TRUE(ui::Renderer::writePNG(*screen, path));
  // A file over 10,000 bytes shows that real content was drawn.
  EXPECT_GT(std::filesystem::file_size(path), 10000u);

  auto image = ui::Renderer::renderView(*screen);
  ASSERT_NE(image, nullptr);
  ui::Rect box = hud->bezelView()->frame();
  // Samples 4 points inside the bezel's left edge at mid-height and expects dark grey.
  EXPECT_TRUE(near(at(*image, box.minX() + 4, box.midY()), ui::Color(0.2, 0.2, 0.2)));
  // The delete button at the right of the second row (below the 54-point header).
  double rowTop = 64 + RefreshHeader::kHeight + 64;
  EXPECT_TRUE(near(at(*image, 372, rowTop + 5), kRed));
  // One of the header's dots is lit red, left of its text.
  bool lit = false;
  // Scans one point at a time from x = 0 towards the middle of the state label, at the header's
  // mid-height, and stops at the first red pixel.
  for (double x = 0; x < header->stateLabel()->frame().midX() && !lit; x += 1) {
    lit = near(at(*image, x, 64 + RefreshHeader::kHeight / 2), kRed);
  }
  EXPECT_TRUE(lit);
}

}  // namespace
}  // namespace kits
