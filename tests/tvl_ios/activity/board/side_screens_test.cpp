// The board's side pieces: the full-page filter with its stored choice, the free-tonight
// switch and the mood-line cell.
#include <memory>
#include <string>

#include "platform/base/user_defaults.h"
#include "platform/ui/app/screen.h"
#include "tests/tvl_ios/activity/board/board_fixture.h"
#include "tvl_ios/activity/board/TVLSetWantPlayStateVC.h"
#include "tvl_ios/activity/board/TVLWantPlayFilterVC.h"
#include "tvl_ios/activity/board/TVLWantPlayFilters.h"
#include "tvl_ios/activity/board/TVLWantToPlayWriteCell.h"
#include "tvl_ios/ui/views/RGBColor.h"

namespace {

using base::Value;

// Keeps the last selection the filter page hands its delegate, so the test can compare it with the
// stored one.
class Listener : public TVLWantPlayFilterVCDelegate {
 public:
  void seletedFilterAry(const Value& selection) override { heard = selection; }
  Value heard;
};

class SideScreensTest : public boardtest::BoardTest {
 protected:
  // Pushes the page without animation and settles, so its collection view has laid out its chips.
  std::shared_ptr<TVLWantPlayFilterVC> openFilter() {
    auto page = std::make_shared<TVLWantPlayFilterVC>();
    navigation->pushViewController(page, false);
    tvltest::settle(*clock);
    return page;
  }
  static std::shared_ptr<TVLInvitationFilterCollectionCell> chipAt(TVLWantPlayFilterVC& page,
                                                                   long item, long section) {
    return std::dynamic_pointer_cast<TVLInvitationFilterCollectionCell>(
        page.filterCollectionView()->cellForItemAtIndexPath(
            ui::IndexPath::indexPathForItem(item, section)));
  }
  // A chip counts as chosen when its label background is the 251, 94, 94 red.
  static bool red(TVLWantPlayFilterVC& page, long item, long section) {
    return chipAt(page, item, section)->filterLabel->backgroundColor() == rgbColor(251, 94, 94);
  }
};

TEST_F(SideScreensTest, TheFilterPageStartsFromTheStoredChoiceAndConfirmStoresIt) {
  // With no stored selection the page starts from the default: the first chip of each section
  // chosen.
  base::UserDefaults::standard().removeObjectForKey(kTVLWantPlayFilterSelectionKey);
  auto listener = std::make_shared<Listener>();
  auto page = openFilter();
  page->setDelegate(listener);
  EXPECT_TRUE(red(*page, 0, 0));
  EXPECT_TRUE(red(*page, 0, 1));
  EXPECT_FALSE(red(*page, 2, 0));
  double width = ui::Screen::mainScreen().bounds().width();
  // Section 0 splits the screen width less 3 points into three chips, and section 1 splits it less
  // 2 into two.
  EXPECT_EQ(chipAt(*page, 2, 0)->frame().width(), (width - 3) / 3);
  EXPECT_EQ(chipAt(*page, 1, 1)->frame().width(), (width - 2) / 2);

  ui::driving::tapItem(page->filterCollectionView(), ui::IndexPath::indexPathForItem(2, 0));
  tvltest::settle(*clock);
  EXPECT_TRUE(red(*page, 2, 0));
  EXPECT_FALSE(red(*page, 0, 0));
  picture("board_filter_page");
  // The right button confirms: it stores the selection, hands the same value to the delegate and
  // pops the page.
  ui::driving::tapView(page->superNavBarView()->rightButton());
  tvltest::settle(*clock);
  // The expected value is the default selection with section 0 set to "女".
  Value expected = TVLWantPlaySelectionChoosing(TVLWantPlayDefaultSelection(), 0, "女");
  EXPECT_EQ(base::UserDefaults::standard().objectForKey(kTVLWantPlayFilterSelectionKey), expected);
  EXPECT_EQ(listener->heard, expected);
  EXPECT_EQ(navigation->topViewController(), home);

  // Opened again it shows what was stored; back stores nothing.
  page = openFilter();
  EXPECT_TRUE(red(*page, 2, 0));
  ui::driving::tapItem(page->filterCollectionView(), ui::IndexPath::indexPathForItem(1, 1));
  // The left button leaves without storing the tap on item 1 of section 1.
  ui::driving::tapView(page->superNavBarView()->leftButton());
  tvltest::settle(*clock);
  EXPECT_EQ(base::UserDefaults::standard().objectForKey(kTVLWantPlayFilterSelectionKey), expected);
}

TEST_F(SideScreensTest, TheFreeTonightSwitchStoresTheOppositeOfItself) {
  // Cleared, the stored value reads back as "1" and the switch starts off.
  TVLUserPassport::setIsRemindNextTime(nullptr);
  auto page = std::make_shared<TVLSetWantPlayStateVC>();
  navigation->pushViewController(page, false);
  tvltest::settle(*clock);
  EXPECT_FALSE(page->isShowWantMsg());
  EXPECT_EQ(TVLUserPassport::isRemindNextTime(), "1");
  auto cell = page->myTableView()->cellForRowAtIndexPath(ui::IndexPath::indexPathForRow(0, 0));
  ASSERT_TRUE(cell);
  std::shared_ptr<ui::Switch> control;
  std::shared_ptr<ui::Label> title;
  // The switch and its title are found by type among the cell's content subviews.
  for (const auto& view : cell->contentView()->subviews()) {
    if (auto found = std::dynamic_pointer_cast<ui::Switch>(view)) control = found;
    if (auto found = std::dynamic_pointer_cast<ui::Label>(view)) title = found;
  }
  ASSERT_TRUE(control && title);
  EXPECT_EQ(title->text(), "重复进入不再提示");
  EXPECT_FALSE(control->isOn());

  // Turning the switch on stores "0", and turning it off stores "1".
  ui::driving::tapView(control);
  tvltest::settle(*clock);
  EXPECT_TRUE(page->isShowWantMsg());
  EXPECT_EQ(TVLUserPassport::isRemindNextTime(), "0");
  picture("board_free_tonight");
  ui::driving::tapView(control);
  tvltest::settle(*clock);
  EXPECT_EQ(TVLUserPassport::isRemindNextTime(), "1");

  // A stored "0" shows the switch on when the page comes back.
  TVLUserPassport::setIsRemindNextTime("0");
  navigation->pushViewController(std::make_shared<TVLBaseViewController>(), false);
  tvltest::settle(*clock);
  navigation->popViewControllerAnimated(false);
  tvltest::settle(*clock);
  EXPECT_TRUE(page->isShowWantMsg());
  EXPECT_TRUE(control->isOn());
}

TEST_F(SideScreensTest, TheMoodCellShowsThePromptOrTheLine) {
  // A single cell takes every case in turn.
  TVLWantToPlayWriteCell cell;
  struct Case {
    Value said;
    std::string text;
    ui::Color colour;
  } cases[] = {
      {"", "对附近的人说点什么", rgbColor(174, 174, 174)},
      {nullptr, "对附近的人说点什么", rgbColor(174, 174, 174)},
      {"今晚去西湖边走走", "今晚去西湖边走走", rgbColor(43, 43, 54)},
  };
  for (const Case& c : cases) {
    cell.setSaidString(c.said);
    EXPECT_EQ(cell.inputLabel->text(), c.text);
    EXPECT_EQ(cell.inputLabel->textColor(), c.colour);
  }
  // The input icon is the same in every case.
  EXPECT_EQ(cell.inputIcon->image(), ui::Image::imageNamed("wantPlay_inputIcon.png"));
}

}  // namespace
