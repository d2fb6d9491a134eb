// The board's row (texts, badge, distance and time, layout by the mood line) and its filter
// button (drop-down built once, mask and choice behaviour), each on its own.
#include <memory>
#include <string>

#include "platform/base/format.h"
#include "platform/base/value_readers.h"
#include "platform/ui/app/application.h"
#include "platform/ui/app/screen.h"
#include "platform/ui/drawing/image.h"
#include "tests/tvl_ios/activity/board/board_fixture.h"
#include "tvl_ios/activity/board/TVLWantPlayFilterButton.h"
#include "tvl_ios/activity/board/TVLWantPlayFilters.h"
#include "tvl_ios/activity/board/TVLWantToPlayViewCell.h"
#include "tvl_ios/ui/text/NSString+TVLCategories.h"
#include "tvl_ios/ui/views/RGBColor.h"

namespace {

using base::Value;

class BoardRowTest : public boardtest::BoardTest {};

TEST_F(BoardRowTest, DistanceAndTimeFollowThePositionAndTheLoginTime) {
  const std::string login = "2023-11-14 18:00:00";
  // The expected time text comes from the same helper the row uses, so the test pins the distance
  // part and the joining.
  const std::string time = timeIntervalFormDate(login, true);
  ASSERT_FALSE(time.empty());
  // Distances are measured from the position stored by the fixture.
  base::Value own = TVLUserPassport::getCurrentCLLocation();
  double lat = base::doubleValue(own["latitude"]);
  double lng = base::doubleValue(own["longitude"]);
  // A missing, empty or null coordinate gives the unknown text but keeps the time. 2.5 / 111.2
  // degrees of latitude is about 2.5 km, shown to one decimal. An empty or numeric loginTime
  // empties the whole text.
  struct Case {
    const char* name;
    Value patch;
    std::string expected;
  } cases[] = {
      {"no lat", {{"lng", "120.16"}}, "未知 | " + time},
      {"empty lat", {{"lat", ""}, {"lng", "120.16"}}, "未知 | " + time},
      {"null lng", {{"lat", "30.25"}, {"lng", nullptr}}, "未知 | " + time},
      {"beside", {{"lat", own["latitude"]}, {"lng", own["longitude"]}}, "0km | " + time},
      {"2.5 km north",
       {{"lat", base::format("%.6f", lat + 2.5 / 111.2)}, {"lng", own["longitude"]}},
       "2.5km | " + time},
      {"no login time", {{"lat", "30.25"}, {"lng", "120.16"}, {"loginTime", ""}}, ""},
      {"login time a number", {{"loginTime", 5}}, ""},
  };
  (void)lng;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Value record = {{"userID", "1"}, {"loginTime", login}};
    // Each patch overwrites or adds keys on the base record, which has no lat or lng of its own.
    for (const auto& [key, value] : c.patch.items()) record[key] = value;
    EXPECT_EQ(TVLWantPlayDistanceTimeText(record), c.expected);
  }

  // Without a stored position there is nothing to measure from (not 0,0).
  TVLUserPassport::setCurrentCLLocation(nullptr);
  EXPECT_EQ(TVLWantPlayDistanceTimeText(
                {{"userID", "1"}, {"loginTime", login}, {"lat", "30.25"}, {"lng", "120.16"}}),
            "未知 | " + time);
}

TEST_F(BoardRowTest, ARowShowsItsRecordAndIsLaidOutByItsMoodLine) {
  TVLWantToPlayViewCell cell;
  double width = ui::Screen::mainScreen().bounds().width();
  cell.setData({{"userID", "30001"},
                {"userName", "王晓雨"},
                {"age", 24},
                {"sex", "1"},
                {"constellation", "白羊座"},
                {"loginTime", "2023-11-14 18:00"},
                {"content", "今晚有空\n想去湖滨看电影\n然后吃宵夜"}});
  EXPECT_EQ(cell.nameLabel->text(), "王晓雨");
  EXPECT_EQ(cell.constellationLabel->text(), "白羊座");
  EXPECT_EQ(cell.sexBtn->titleForState(ui::ControlStateNormal), "24");
  // sex "1" shows the girl icon with the age as the title; "0" switches to the man icon.
  EXPECT_EQ(cell.sexBtn->imageForState(ui::ControlStateNormal),
            ui::Image::imageNamed("Inv_icon_girl.png"));
  // The height comes from the mood text; three lines give more than 50.
  double h = TVLWantToPlayViewCell::heightForRowWithContent(cell.saidLabel->text());
  EXPECT_GT(h, 50);
  // The mood label starts 8 below the badge, which ends at 43 + 13 = 56, so it starts at 64 and is
  // screen width − 88 wide.
  EXPECT_EQ(cell.saidLabel->frame(), ui::Rect(78, cell.sexBtn->frame().maxY() + 8, width - 88, h));
  EXPECT_EQ(cell.sexBtn->frame(), ui::Rect(78, 43, 33, 13));
  EXPECT_EQ(cell.constellationLabel->center().y, cell.sexBtn->center().y);
  // The separator starts at 64 + h + 15.2 = h + 79.2, 15.2 below the mood text, and is one pixel
  // (1 / scale points) thick.
  EXPECT_DOUBLE_EQ(cell.line->frame().minY(), h + 79.2);
  EXPECT_DOUBLE_EQ(cell.line->frame().height(), 1 / ui::Screen::mainScreen().scale());

  // Wrongly typed or null fields show empty text, a missing loginTime empties the distance line,
  // and empty content still gets height 20.
  cell.setData({{"userID", "30002"}, {"sex", "0"}, {"content", 12}, {"userName", nullptr}});
  EXPECT_EQ(cell.saidLabel->text(), "");
  EXPECT_EQ(cell.nameLabel->text(), "");
  EXPECT_EQ(cell.distanceTimeLabel->text(), "");
  EXPECT_EQ(TVLWantToPlayViewCell::heightForRowWithContent(""), 20);
  EXPECT_EQ(cell.sexBtn->imageForState(ui::ControlStateNormal),
            ui::Image::imageNamed("Inv_icon_man.png"));

  int opened = 0;
  cell.setPersonalInfoBlock([&] { ++opened; });
  // gotoPersonalVC calls the block set just before it.
  cell.gotoPersonalVC();
  EXPECT_EQ(opened, 1);
}

class FilterButtonTest : public boardtest::BoardTest {
 protected:
  void SetUp() override {
    BoardTest::SetUp();
    // A 64-point bar holds the button near the right edge, and the drop-down's mask goes on the
    // window below the bar.
    bar = std::make_shared<ui::View>(ui::Rect(0, 0, 375, 64));
    home->view()->addSubview(bar);
    button = std::make_shared<TVLWantPlayFilterButton>(ui::Rect(320, 20, 55, 44));
    button->setFilterDataSource(TVLWantPlayFilterGroups());
    // The selection is shared through the pointer, so chip taps can be seen editing the owner's
    // array.
    selection = std::make_shared<Value>(TVLWantPlayDefaultSelection());
    button->setFilterSelectedDict(selection);
    button->setSelectedItemBlock([this](const Value& chosen) {
      ++calls;
      last = chosen;
    });
    bar->addSubview(button);
    window->layoutIfNeeded();
  }
  size_t masksOnWindow() const {
    size_t count = 0;
    // A relayout that added a second mask would make this count 2.
    for (const auto& view : window->subviews()) count += view == button->maskView();
    return count;
  }

  std::shared_ptr<ui::View> bar;
  std::shared_ptr<TVLWantPlayFilterButton> button;
  std::shared_ptr<Value> selection;
  int calls = 0;
  Value last;
};

TEST_F(FilterButtonTest, TheDropDownIsBuiltOnceAndLeavesWithTheButton) {
  auto mask = button->maskView();
  ASSERT_TRUE(mask);
  // The mask covers the screen below y 64: screen height − 64 high.
  EXPECT_EQ(mask->frame(), ui::Rect(0, 64, 375, ui::Screen::mainScreen().bounds().height() - 64));
  button->setNeedsLayout();
  button->layoutIfNeeded();
  button->setFrame(ui::Rect(310, 20, 55, 44));
  window->layoutIfNeeded();
  // A relayout and a move keep the same mask instead of building another.
  EXPECT_EQ(button->maskView(), mask);
  EXPECT_EQ(masksOnWindow(), 1u);
  // The slider is placed in the bar, the button's superview.
  EXPECT_EQ(button->filterSlider()->superview(), bar);

  button->removeFromSuperview();
  button.reset();
  // Releasing the button also removes its mask from the window.
  EXPECT_EQ(mask->superview(), nullptr);
}

TEST_F(FilterButtonTest, TheMaskClosesWithoutAChoiceAndAChipEditsTheOwnersArray) {
  ui::driving::tapView(button->button());
  tvltest::settle(*clock);
  ASSERT_TRUE(button->isOpen());
  EXPECT_FALSE(button->filterSlider()->isHidden());
  // Below the grid.
  ui::driving::tap(window, ui::Point{187, 600});
  tvltest::settle(*clock);
  EXPECT_FALSE(button->isOpen());
  EXPECT_TRUE(button->maskView()->isHidden());
  EXPECT_EQ(calls, 0);

  ui::driving::tapView(button->button());
  tvltest::settle(*clock);
  const auto man = ui::IndexPath::indexPathForItem(1, 0);
  // Item 0 of section 0 is the chip for all, and item 1 the chip for men.
  const auto all = ui::IndexPath::indexPathForItem(0, 0);
  EXPECT_EQ(chipText(*button, man), "男");
  ui::driving::tapItem(button->collectionView(), man);
  tvltest::settle(*clock);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(last[0]["value"], "男");
  // The block gets the selection array, and the shared selection was changed in place.
  EXPECT_EQ((*selection)[0]["value"], "男");
  EXPECT_FALSE(button->isOpen());
  ui::driving::tapView(button->button());
  tvltest::settle(*clock);
  auto chosen = chip(*button, man);
  // A chosen chip has a 40,40,40 background and white text; the others use 136,136,136 text.
  EXPECT_EQ(chosen->filterLabel->backgroundColor(), rgbColor(40, 40, 40));
  EXPECT_TRUE(chipChosen(*button, man));
  EXPECT_FALSE(chipChosen(*button, all));
  EXPECT_EQ(chip(*button, all)->filterLabel->textColor(), rgbColor(136, 136, 136));

  // The same chip again still tells the owner.
  ui::driving::tapItem(button->collectionView(), man);
  EXPECT_EQ(calls, 2);
}

}  // namespace
