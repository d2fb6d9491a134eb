// The activity row: the recommended tag, the time line and where the distance line goes, the
// distance from the user, the business area, the poster tap and the launch button, reuse, and a
// picture of recommended rows, a row without time and one without position.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/base/run_loop.h"
#include "platform/base/value_readers.h"
#include "platform/driving/ui/touches.h"
#include "platform/kits/image_loader/image_cache.h"
#include "platform/ui/app/screen.h"
#include "platform/ui/drawing/image.h"
#include "tests/support/test_environment.h"
#include "tests/tvl_ios/invitation/row_fixture.h"
#include "tvl_ios/activity/shared/TVLPlayListViewCellNib.h"
#include "tvl_ios/session/TVLUserPassport.h"
#include "tvl_ios/ui/text/NSString+TVLCategories.h"

namespace {

using base::Value;
using rowtest::Page;

// The row record: no poster, popular "1" (so no tag), coordinates as text, a business area and
// address, and launchNum "3".
Value playListCellActivity() {
  return {{"activityID", "2001"},
          {"posterImg", ""},
          {"activityName", "西湖夜游"},
          {"popular", "1"},
          {"activityTime", "2026-12-19 19:30"},
          {"lat", "30.2610"},
          {"lng", "120.1580"},
          {"businessArea", "西湖"},
          {"businessAreaAddress", "北山街"},
          {"evaluation", "湖光夜色，适合三五好友慢慢走"},
          {"launchNum", "3"}};
}

// `base` with `key` set to `value`, or without `key` when `value` is the text "(missing)".
Value playListCellWith(Value base, const char* key, const Value& value) {
  // The text "(missing)" marks an absent key, so a case table can list an absent key next to null,
  // empty and number values. A real "(missing)" value therefore cannot be tested.
  if (value == "(missing)") {
    base.erase(key);
  } else {
    base[key] = value;
  }
  return base;
}

// Records, in order, each url and thumbnail that poster taps pass on.
class PosterWatcher : public TVLPlayListViewCellDelegate {
 public:
  void lookPicture(const std::string& url, const std::shared_ptr<ui::Image>& thumbnail) override {
    urls.push_back(url);
    thumbnails.push_back(thumbnail);
  }
  std::vector<std::string> urls;
  std::vector<std::shared_ptr<ui::Image>> thumbnails;
};

class PlayListCellTest : public rowtest::RowTest {
 protected:
  void SetUp() override {
    RowTest::SetUp();
    // Stores the user's own position so that distances can be computed. TearDown clears it so
    // later tests start without one.
    TVLUserPassport::setCurrentCLLocation({{"latitude", "30.2741"}, {"longitude", "120.1551"}});
  }
  void TearDown() override {
    TVLUserPassport::setCurrentCLLocation(nullptr);
    RowTest::TearDown();
  }
  // The right and bottom edges of a view's frame, used to check the gaps between lines.
  static double right(const ui::View& view) {
    return view.frame().origin.x + view.frame().size.width;
  }
  static double bottom(const ui::View& view) {
    return view.frame().origin.y + view.frame().size.height;
  }

  std::shared_ptr<TVLPlayListViewCell> cell = TVLPlayListViewCellFromNib();
};

TEST_F(PlayListCellTest, TheTagAndItsBlanksOnlyForTheTextTwo) {
  struct Case {
    Value popular;
    bool tag;
  };
  // The tag appears only for the text "2"; the number 2, a missing key, empty text and "1" give
  // none.
  const Case cases[] = {{"2", true}, {"1", false}, {2, false}, {"(missing)", false}, {"", false}};
  for (const Case& c : cases) {
    cell->setData(playListCellWith(playListCellActivity(), "popular", c.popular));
    EXPECT_EQ(cell->recommendTag != nullptr, c.tag) << c.popular;
    // With the tag, the title gets leading blanks to make room for the tag, which is the title
    // label's only subview.
    EXPECT_EQ(cell->titleLabel->text(), c.tag ? "           西湖夜游" : "西湖夜游") << c.popular;
    EXPECT_EQ(cell->titleLabel->subviews().size(), c.tag ? 1u : 0u) << c.popular;
  }
  cell->setData(playListCellWith(playListCellActivity(), "popular", "2"));
  EXPECT_EQ(cell->recommendTag->text(), "推荐");
  // The frame is in the title label's coordinates, because the tag is its subview.
  EXPECT_EQ(cell->recommendTag->frame(), ui::Rect(0, 2, 33, 13));
  EXPECT_EQ(cell->recommendTag->superview(), cell->titleLabel);
}

TEST_F(PlayListCellTest, WithoutAUsableTimeTheDistanceLineMovesUp) {
  struct Case {
    Value time;
    bool hasTime;
  };
  // Only a text time counts as a time; empty, null, missing and a number all hide the date line.
  const Case cases[] = {{"2026-12-19 19:30", true},
                        {"", false},
                        {nullptr, false},
                        {"(missing)", false},
                        {20261219, false}};
  for (const Case& c : cases) {
    cell->setData(playListCellWith(playListCellActivity(), "activityTime", c.time));
    EXPECT_EQ(cell->hasTime(), c.hasTime) << c.time;
    EXPECT_EQ(cell->dateLabel->isHidden(), !c.hasTime) << c.time;
    double titleBottom = bottom(*cell->titleLabel);
    // The hidden date label keeps its place 9 below the title. The distance line moves up to the
    // title's bottom + 9, and the evaluation stays 9 below the distance line.
    EXPECT_DOUBLE_EQ(cell->dateLabel->frame().origin.y, titleBottom + 9);
    double distanceY = c.hasTime ? bottom(*cell->dateLabel) + 9 : titleBottom + 9;
    EXPECT_DOUBLE_EQ(cell->distanceLabel->frame().origin.y, distanceY) << c.time;
    EXPECT_DOUBLE_EQ(cell->evaluationLabel->frame().origin.y, bottom(*cell->distanceLabel) + 9);
  }
  // Left from the last case: a numeric time is not turned into text, so the date text is "".
  EXPECT_EQ(cell->dateLabel->text(), "");
}

TEST_F(PlayListCellTest, TheDistanceNeedsBothCoordinates) {
  Value own = TVLUserPassport::getCurrentCLLocation();
  // Computes the expected text with the same helper the row uses, from the stored position. The
  // assert makes sure this case shows a km figure.
  std::string far = distanceStrBetweenOrderByLat1(base::doubleValue(own, "latitude"), 30.3960,
                                                  base::doubleValue(own, "longitude"), 120.0290);
  ASSERT_NE(far.find("km"), std::string::npos);
  struct Case {
    Value lat, lng;
    std::string shown;
  };
  // Coordinates as text or as numbers both give a distance. A missing, empty or null latitude or
  // longitude gives "未知", and the user's own position gives "0km".
  const Case cases[] = {{"30.3960", "120.0290", far},
                        {30.3960, 120.0290, far},
                        {"30.3960", "(missing)", "未知"},
                        {"30.3960", "", "未知"},
                        {"30.3960", nullptr, "未知"},
                        {"", "120.0290", "未知"},
                        {own["latitude"], own["longitude"], "0km"}};
  for (const Case& c : cases) {
    cell->setData(
        playListCellWith(playListCellWith(playListCellActivity(), "lat", c.lat), "lng", c.lng));
    EXPECT_EQ(cell->distanceLabel->text(), c.shown) << c.lat << " " << c.lng;
    // The distance label is sized to its text at 12 points, and the dot sits 4 to its right.
    EXPECT_DOUBLE_EQ(cell->distanceLabel->frame().size.width,
                     TVLPlayListViewCell::widthOfString(c.shown, 12));
    EXPECT_DOUBLE_EQ(cell->dot->frame().origin.x, right(*cell->distanceLabel) + 4);
  }

  // The session store answers 0,0 when nothing is stored: that is no position to measure from.
  for (const Value& stored :
       {Value(), Value{{"latitude", "30.2741"}}, Value{{"latitude", ""}, {"longitude", ""}}}) {
    TVLUserPassport::setCurrentCLLocation(stored);
    cell->setData(playListCellActivity());
    EXPECT_EQ(cell->distanceLabel->text(), "未知") << stored;
  }
}

TEST_F(PlayListCellTest, WithoutABusinessAreaTheAddressStartsTwelvePointsAfterTheDot) {
  // Without a business area the dot still shows with its image. The area label is 0 wide, and the
  // address starts 12 past the dot.
  cell->setData(playListCellWith(playListCellActivity(), "businessArea", "(missing)"));
  EXPECT_FALSE(cell->dot->isHidden());
  EXPECT_TRUE(cell->dot->image() != nullptr);
  EXPECT_DOUBLE_EQ(cell->businessCircleLabel->frame().size.width, 0);
  EXPECT_DOUBLE_EQ(cell->adressLabel->frame().origin.x, right(*cell->dot) + 12);
  EXPECT_EQ(cell->adressLabel->text(), "北山街");
  ui::Rect dot = cell->dot->frame();
  ui::Rect distance = cell->distanceLabel->frame();
  // The dot's top + 1.5 lines up with the distance line's vertical middle.
  EXPECT_DOUBLE_EQ(dot.origin.y + 1.5, distance.origin.y + distance.size.height / 2);
}

TEST_F(PlayListCellTest, AReusedRowKeepsNoViewOfTheRecordBefore) {
  // setData adds six views to the content view. A second setData replaces them rather than adding
  // more: the old distance label is detached, the tag is gone and the title has no subviews.
  size_t before = cell->contentView()->subviews().size();
  cell->setData(playListCellWith(playListCellActivity(), "popular", "2"));
  size_t configured = cell->contentView()->subviews().size();
  EXPECT_EQ(configured, before + 6);  // five lines and the dot; the tag sits in the title
  auto oldDistance = cell->distanceLabel;
  cell->setData(playListCellWith(playListCellActivity(), "evaluation", "(missing)"));
  EXPECT_EQ(cell->contentView()->subviews().size(), configured);
  EXPECT_EQ(oldDistance->superview(), nullptr);
  EXPECT_EQ(cell->recommendTag, nullptr);
  EXPECT_TRUE(cell->titleLabel->subviews().empty());
  // A missing evaluation gives "" instead of keeping the previous record's text.
  EXPECT_EQ(cell->evaluationLabel->text(), "");
  EXPECT_EQ(cell->participateNumLabel->text(), "3人想去");
  EXPECT_TRUE(cell->participateNumLabel->isHidden());
  // launchNum as a number is not turned into text, so only the suffix is shown.
  cell->setData(playListCellWith(playListCellActivity(), "launchNum", 3));
  EXPECT_EQ(cell->participateNumLabel->text(), "人想去");
}

TEST_F(PlayListCellTest, APosterTapPassesWhatThePosterShowsAndTheLaunchRunsItsBlock) {
  auto watcher = std::make_shared<PosterWatcher>();
  // The delegate reads back as the same pointer that was set.
  cell->setDelegate(watcher);
  EXPECT_EQ(cell->delegate(), watcher);
  auto placeholder = ui::Image::imageNamed("playList_default_poster.png");
  ASSERT_TRUE(placeholder);
  // A missing poster and a number poster both pass "" as the url, and the unreachable url passes
  // itself. Each tap passes the placeholder as the thumbnail, since no poster loaded.
  const Value posters[] = {"(missing)", 7, "http://127.0.0.1:9/web/poster/none.png"};
  for (const Value& poster : posters) {
    cell->setData(playListCellWith(playListCellActivity(), "posterImg", poster));
    ui::driving::tapView(cell->posterImageView);
  }
  EXPECT_EQ(watcher->urls,
            (std::vector<std::string>{"", "", "http://127.0.0.1:9/web/poster/none.png"}));
  for (const auto& thumbnail : watcher->thumbnails) EXPECT_EQ(thumbnail, placeholder);

  int launches = 0;
  // A tap before any block is set does nothing; after setBlock, one tap counts once.
  ui::driving::tapView(cell->InvitationButton);  // no block: nothing happens
  cell->setInvitBtnBlock([&] { ++launches; });
  ui::driving::tapView(cell->InvitationButton);
  EXPECT_EQ(launches, 1);
  EXPECT_EQ(cell->InvitationButton->layer().cornerRadius(), 3);
  // The separator is one physical pixel: 1 / scale, for example 0.5 at scale 2.
  EXPECT_DOUBLE_EQ(cell->singleLineHeight.lock()->constant(), 1 / ui::Screen::mainScreen().scale());
}

TEST_F(PlayListCellTest, RowsRenderRecommendedWithoutTimeAndWithoutPosition) {
  // The fixtures' posters, as the image loader would have kept them.
  const std::string web = "http://127.0.0.1:8600/web/poster/";
  // Loads each poster from the source tree into the image cache under its web url, so the rows can
  // show it without a download.
  for (const char* name : {"xihu", "hefang", "yujie", "gongchen"}) {
    auto image = ui::Image::imageWithContentsOfFile(tvltest::sourceDir() +
                                                    "/devserver/web/poster/" + name + ".png");
    ASSERT_TRUE(image) << name;
    kits::ImageCache::sharedImageCache().storeImage(image, "", web + name + ".png");
  }
  // Five rows: two recommended (one with a long title), one without a time, one without a
  // latitude, and one with the default poster.
  const Value rows[] = {
      playListCellWith(playListCellWith(playListCellActivity(), "popular", "2"), "posterImg",
                       web + "xihu.png"),
      playListCellWith(playListCellWith(playListCellWith(playListCellActivity(), "popular", "2"),
                                        "posterImg", web + "hefang.png"),
                       "activityName", "河坊街小吃地图：定胜糕、葱包桧和片儿川一路吃过去"),
      playListCellWith(
          playListCellWith(playListCellWith(playListCellActivity(), "activityTime", ""),
                           "posterImg", web + "yujie.png"),
          "activityName", "南宋御街书店漫游"),
      playListCellWith(
          playListCellWith(playListCellWith(playListCellActivity(), "lat", "(missing)"),
                           "posterImg", web + "gongchen.png"),
          "activityName", "拱宸桥运河散步"),
      playListCellWith(playListCellActivity(), "activityName", "海报还没到的活动"),
  };
  Page page;
  std::vector<std::shared_ptr<TVLPlayListViewCell>> cells;
  // Each row gets its own cell from the nib and is added to the page at the fixed row height.
  for (const Value& row : rows) {
    cells.push_back(TVLPlayListViewCellFromNib());
    cells.back()->setData(row);
    page.add(cells.back(), TVLPlayListViewCell::kRowHeight);
  }
  // Runs pending main-loop work so that anything the cells queued is finished before the picture
  // is written.
  base::RunLoop::main().runPending();
  // A missing latitude alone is enough to give "未知".
  EXPECT_EQ(cells[3]->distanceLabel->text(), "未知");
  page.write("activity_rows");
}

}  // namespace
