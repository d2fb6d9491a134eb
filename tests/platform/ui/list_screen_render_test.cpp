// Whole screens built from lists, rendered to PNG files for people to look at (and checked at a
// few pixels).
#include <cmath>
#include <filesystem>

#include <gtest/gtest.h>

#include "platform/base/date_format.h"
#include "platform/driving/ui/lists.h"
#include "platform/ui/app/screen.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/drawing/image.h"
#include "platform/ui/drawing/renderer.h"
#include "platform/ui/lists/collection_view.h"
#include "platform/ui/lists/collection_view_flow_layout.h"
#include "platform/ui/lists/date_picker.h"
#include "platform/ui/lists/table_view.h"
#include "tests/support/test_environment.h"

namespace ui {
namespace {

// Used both to paint the screens and to check sampled pixels.
const Color kBar(43 / 255.0, 43 / 255.0, 54 / 255.0);
const Color kRed(251 / 255.0, 94 / 255.0, 94 / 255.0);
const Color kGrey(0.6, 0.6, 0.6);

// Converts point coordinates to pixel coordinates with the image's scale, truncating toward zero.
Color at(const Image& image, double x, double y) {
  double s = image.scale();
  return image.bitmap().colorAt(static_cast<int>(x * s), static_cast<int>(y * s));
}

// Compares the colour channels only, within 0.03 each; alpha is ignored.
bool near(const Color& a, const Color& b) {
  return std::abs(a.red() - b.red()) < 0.03 && std::abs(a.green() - b.green()) < 0.03 &&
         std::abs(a.blue() - b.blue()) < 0.03;
}

std::shared_ptr<Label> label(const std::string& text, double size, const Color& color,
                             const Rect& frame) {
  auto l = std::make_shared<Label>(frame);
  l->setText(text);
  l->setFont(Font::systemFontOfSize(size));
  l->setTextColor(color);
  return l;
}

// An invitation list: a header, rows with an avatar, a title, a subtitle and a chevron.
class Invitations : public TableViewDataSource, public TableViewDelegate {
 public:
  // Three rows in section 0 and twelve in section 1.
  long numberOfRowsInSection(const std::shared_ptr<TableView>&, long section) override {
    return section == 0 ? 3 : 12;
  }
  std::optional<long> numberOfSectionsInTableView(const std::shared_ptr<TableView>&) override {
    return 2;
  }
  std::optional<std::string> titleForHeaderInSection(const std::shared_ptr<TableView>&,
                                                     long section) override {
    return section == 0 ? "置顶邀约" : "附近的邀约";
  }
  std::shared_ptr<TableViewCell> cellForRowAtIndexPath(const std::shared_ptr<TableView>& table,
                                                       const IndexPath& ip) override {
    static const char* kTitles[] = {"周末一起爬香山", "三里屯喝咖啡聊创业", "奥森夜跑五公里",
                                    "798 看展", "周五晚上桌游局"};
    static const Color kAvatars[] = {Color(0.35, 0.6, 0.95), Color(0.95, 0.6, 0.3),
                                     Color(0.4, 0.8, 0.5), Color(0.7, 0.5, 0.9)};
    // A new cell is built only when none can be reused; the accessory is set there, because reused
    // cells keep it.
    auto cell = table->dequeueReusableCellWithIdentifier("invitation");
    if (!cell) {
      cell = std::make_shared<TableViewCell>(TableViewCellStyle::Subtitle, "invitation");
      cell->setAccessoryType(TableViewCellAccessoryType::DisclosureIndicator);
    }
    // One running number picks all the row's content: row 1 of section 1 is n = 4, which takes
    // title 4 of 5, avatar 0 of 4, a count of 2 + 4 % 7 = 6 and a distance of 300 + 4 x 170 = 980.
    long n = ip.section * 3 + ip.row;
    cell->textLabel()->setText(kTitles[n % 5]);
    cell->detailTextLabel()->setText(std::to_string(2 + n % 7) + " 人已报名 · " +
                                     std::to_string(300 + n * 170) + " 米");
    // A 44 x 44 image at scale 2 with a corner radius of half its side, clipped so the picture
    // shows as a circle.
    cell->imageView()->setImage(Image::imageWithColor(kAvatars[n % 4], {44, 44}, 2));
    cell->imageView()->layer().setCornerRadius(22);
    cell->imageView()->setClipsToBounds(true);
    return cell;
  }
  std::optional<double> heightForRowAtIndexPath(const std::shared_ptr<TableView>&,
                                                const IndexPath&) override {
    return 64;
  }
};

// A navigation bar drawn by the screen, as the application does.
std::shared_ptr<View> navigationBar(const std::string& title) {
  // 64 points tall, with the title in the lower 44 below a 20-point top strip.
  auto bar = std::make_shared<View>(Rect{0, 0, 375, 64});
  bar->setBackgroundColor(kBar);
  auto text = label(title, 17, Color::whiteColor(), {0, 20, 375, 44});
  text->setTextAlignment(TextAlignment::Center);
  text->setFont(Font::boldSystemFontOfSize(17));
  bar->addSubview(text);
  return bar;
}

TEST(ListScreenRenderTest, RefreshableInvitationList) {
  auto screen = std::make_shared<View>(Screen::mainScreen().bounds());
  screen->setBackgroundColor(Color::whiteColor());
  auto feed = std::make_shared<Invitations>();
  // Fills the space between the 64-point bar and the 49-point tab bar: 667 - 64 - 49 = 554.
  auto table = std::make_shared<TableView>(Rect{0, 64, 375, 667 - 64 - 49});
  table->setSeparatorInset({0, 74, 0, 0});
  table->setDataSource(feed);
  table->setDelegate(feed);
  screen->addSubview(table);
  screen->addSubview(navigationBar("邀约"));

  // A pull-to-refresh header above the content, shown while the list is pulled down.
  auto refresh = std::make_shared<View>(Rect{0, -60, 375, 60});
  refresh->setBackgroundColor(Color(0.96, 0.96, 0.96));
  auto spinner = std::make_shared<View>(Rect{110, 18, 24, 24});
  spinner->layer().setCornerRadius(12);
  spinner->layer().setBorderWidth(3);
  spinner->layer().setBorderColor(kRed);
  refresh->addSubview(spinner);
  refresh->addSubview(label("松开立即刷新", 14, kGrey, {144, 10, 200, 20}));
  refresh->addSubview(label("最后更新：今天 08:30", 12, kGrey, {144, 30, 200, 20}));
  table->addSubview(refresh);
  auto footer = label("上拉加载更多", 13, kGrey, {0, 0, 375, 44});
  footer->setTextAlignment(TextAlignment::Center);
  table->setTableFooterView(footer);

  auto tabBar = std::make_shared<View>(Rect{0, 667 - 49, 375, 49});
  tabBar->setBackgroundColor(Color(40 / 255.0, 40 / 255.0, 40 / 255.0));
  const char* tabs[] = {"邀约", "发现", "消息", "我的"};
  for (int i = 0; i < 4; ++i) {
    // Each tab is a quarter of 375, 93.75 points wide; the first one is red.
    auto tab =
        label(tabs[i], 11, i == 0 ? kRed : Color::whiteColor(), {i * 375.0 / 4, 28, 375.0 / 4, 16});
    tab->setTextAlignment(TextAlignment::Center);
    tabBar->addSubview(tab);
  }
  screen->addSubview(tabBar);
  // Lays out first so that the rows exist when the tap arrives.
  screen->layoutIfNeeded();
  // Selects row 1 of section 1, the grey row sampled later.
  driving::tapRow(table, {1, 1});

  // Pull the list down and hold it there while the screen is drawn.
  driving::Drag pull(table);
  // The drag is not ended yet, so the list stays pulled down 80 points while the screen is drawn.
  pull.moveBy({0, 80});
  ASSERT_EQ(table->contentOffset().y, -80);
  std::string path = tvltest::artifactDir() + "/list_screen.png";
  ASSERT_TRUE(Renderer::writePNG(*screen, path));
  std::shared_ptr<Image> image = Renderer::renderView(*screen);
  // Releasing the drag brings the offset back to 0 without a refresh.
  pull.end();
  EXPECT_EQ(table->contentOffset().y, 0);
  ASSERT_NE(image, nullptr);
  // A rendered screen of this size should be far larger than 10 kB; this only rejects an empty or
  // blank file.
  EXPECT_GT(std::filesystem::file_size(path), 10000u);

  // The bar, the refresh header under it, the first section header, the selected grey row
  // and the tab bar, where the layout says they are.
  EXPECT_TRUE(near(at(*image, 5, 30), kBar));
  // The table starts at y 64 and its content is shifted down 80 points, so the refresh view's -60
  // to 0 becomes screen y 84 to 144, and 104 falls inside.
  EXPECT_TRUE(near(at(*image, 5, 64 + 40), Color(0.96, 0.96, 0.96)));
  Rect header = table->rectForHeaderInSection(0);
  EXPECT_EQ(header, (Rect{0, 0, 375, 22}));
  // The 22-point header is at screen 144 to 166; y 155 is its middle, and x 370 lies to the right
  // of its title.
  EXPECT_TRUE(near(at(*image, 370, 64 + 80 + 11), Color(0.97, 0.97, 0.97)));
  Rect selected = table->rectForRowAtIndexPath({1, 1});
  // Three points below the selected row's top, at x 300, clear of the avatar and the text.
  EXPECT_TRUE(near(at(*image, 300, 64 + 80 + selected.minY() + 3), Color(0.85, 0.85, 0.85)));
  // The tab bar covers screen y 618 to 667.
  EXPECT_TRUE(near(at(*image, 5, 660), Color(40 / 255.0, 40 / 255.0, 40 / 255.0)));
}

// A grid of photos with section headers, under a sheet holding a date picker.
class Album : public CollectionViewDataSource, public CollectionViewDelegateFlowLayout {
 public:
  long numberOfItemsInSection(const std::shared_ptr<CollectionView>&, long section) override {
    return section == 0 ? 5 : 9;
  }
  std::optional<long> numberOfSectionsInCollectionView(
      const std::shared_ptr<CollectionView>&) override {
    return 2;
  }
  std::shared_ptr<CollectionViewCell> cellForItemAtIndexPath(
      const std::shared_ptr<CollectionView>& view, const IndexPath& ip) override {
    auto cell = view->dequeueReusableCellWithReuseIdentifier("photo", ip);
    // Shades cycle through eight steps from 0.45 to 0.8 across rows and sections.
    double shade = 0.45 + 0.05 * static_cast<double>((ip.row + ip.section) % 8);
    cell->contentView()->setBackgroundColor(Color(shade, 0.55, 0.9 - shade / 2));
    return cell;
  }
  std::shared_ptr<CollectionReusableView> viewForSupplementaryElementOfKind(
      const std::shared_ptr<CollectionView>& view, const std::string& kind,
      const IndexPath& ip) override {
    auto header = view->dequeueReusableSupplementaryViewOfKind(kind, "header", ip);
    header->setBackgroundColor(Color::whiteColor());
    // The label is added only when the header has no subviews; afterwards the first subview is
    // taken to be that label.
    if (header->subviews().empty()) header->addSubview(label("", 14, kBar, {10, 0, 300, 30}));
    std::static_pointer_cast<Label>(header->subviews()[0])
        ->setText(ip.section == 0 ? "活动照片" : "我的相册");
    return header;
  }
};

TEST(ListScreenRenderTest, PhotoGridWithADatePickerSheet) {
  // Fixes the clock at a time parsed in GMT, and the picker uses GMT as well, so the rendered date
  // is the same on every run.
  base::testing::installManualClock(
      *base::parseDate("2024-05-01 08:30", "yyyy-MM-dd HH:mm", base::TimeZone::gmt()));
  auto screen = std::make_shared<View>(Screen::mainScreen().bounds());
  auto album = std::make_shared<Album>();
  auto layout = std::make_shared<CollectionViewFlowLayout>();
  // Three items across the 375-point width, less two 10-point insets and two 5-point gaps: (375 -
  // 20 - 10) / 3 = 115.
  double side = std::floor((375 - 2 * 10 - 2 * 5) / 3.0);
  layout->setItemSize({side, side});
  layout->setMinimumInteritemSpacing(5);
  layout->setMinimumLineSpacing(5);
  layout->setSectionInset({0, 10, 10, 10});
  layout->setHeaderReferenceSize({0, 30});
  auto grid = std::make_shared<CollectionView>(Rect{0, 64, 375, 603}, layout);
  grid->setBackgroundColor(Color(0.94, 0.94, 0.96));
  grid->registerClass<CollectionViewCell>("photo");
  grid->registerClass<CollectionReusableView>(CollectionElementKindSectionHeader, "header");
  grid->setDataSource(album);
  grid->setDelegate(album);
  screen->addSubview(grid);
  screen->addSubview(navigationBar("相册"));

  // A 30% black layer over the grid and the bar, under the sheet, which is why the first photo
  // samples darker.
  auto dim = std::make_shared<View>(screen->bounds());
  dim->setBackgroundColor(Color::blackColor().colorWithAlphaComponent(0.3));
  screen->addSubview(dim);
  auto sheet = std::make_shared<View>(Rect{0, 667 - 260, 375, 260});
  sheet->setBackgroundColor(Color::whiteColor());
  sheet->addSubview(label("取消", 15, kGrey, {15, 0, 60, 44}));
  auto done = label("确定", 15, kRed, {300, 0, 60, 44});
  done->setTextAlignment(TextAlignment::Right);
  sheet->addSubview(done);
  auto picker = std::make_shared<DatePicker>(Rect{0, 44, 375, 216});
  picker->setTimeZone(base::TimeZone::gmt());
  picker->setMinuteInterval(15);
  sheet->addSubview(picker);
  screen->addSubview(sheet);
  screen->layoutIfNeeded();

  std::string path = tvltest::artifactDir() + "/photo_grid_date_sheet.png";
  ASSERT_TRUE(Renderer::writePNG(*screen, path));
  std::shared_ptr<Image> image = Renderer::renderView(*screen);
  ASSERT_NE(image, nullptr);
  // The first photo, dimmed, and the picker's band line: 32-point rows leave 92 points above.
  Rect first = grid->layoutAttributesForItemAtIndexPath({0, 0})->frame;
  EXPECT_EQ(first, (Rect{10, 30, side, side}));
  // The grid starts at screen y 64, so the photo's centre is at (67.5, 151.5) on screen.
  Color photo = at(*image, first.midX(), 64 + first.midY());
  EXPECT_LT(photo.red(), 0.6);
  // The sheet starts at 407 and the picker at 451; with 32-point rows, (216 - 32) / 2 = 92 points
  // lie above the band, so y 542.75 is on its line.
  EXPECT_TRUE(near(at(*image, 5, 667 - 260 + 44 + 92 - 0.25), Color(0.8, 0.8, 0.82)));
}

}  // namespace
}  // namespace ui
