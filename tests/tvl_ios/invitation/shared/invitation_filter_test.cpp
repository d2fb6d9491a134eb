// The filter drop-down: the endpoint and its fixture, the sections, the control's panel folded
// and open, choosing a chip (stored under its section's type), the dimmed area, and pictures
// of the panel folded and open.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/base/run_loop.h"
#include "platform/driving/ui/lists.h"
#include "platform/driving/ui/touches.h"
#include "platform/ui/app/screen.h"
#include "tests/support/picture.h"
#include "tests/support/test_environment.h"
#include "tests/tvl_ios/invitation/invitation_fixture.h"
#include "tvl_ios/invitation/shared/TVLInvitationDetailAPIManager.h"
#include "tvl_ios/invitation/shared/TVLInvitationFilterButton.h"
#include "tvl_ios/invitation/shared/TVLInvitationFilterCollectionViews.h"
#include "tvl_ios/invitation/shared/TVLInvitationFliterAPIManager.h"
#include "tvl_ios/invitation/shared/TVLInvitationFliterReformer.h"

namespace {

using base::Value;

// The method string that identifies the filter endpoint in the test server's answers and request
// log.
constexpr char kFilter[] = "interface=Base&api=FilterInviteInit";

// Collects each section's display name in order, so whole section lists can be compared with one
// expectation.
std::vector<std::string> titles(const Value& sections) {
  std::vector<std::string> names;
  for (const Value& s : sections) names.push_back(s[TVLInvitationFliterReformerKeyFilterName]);
  return names;
}

class InvitationFilterTest : public invtest::InvitationTest {
 protected:
  // The sections of the fixture's answer.
  Value fixtureSections() {
    // The wait target is one more than the answers counted so far, so this helper works whatever
    // requests have already finished.
    auto manager = attach(TVLInvitationFliterAPIManager::create());
    manager->loadData();
    waitForAnswers(screen->successes + screen->failures + 1);
    TVLInvitationFliterReformer reformer;
    // The reformer turns the raw answer into the array of sections.
    return manager->fetchDataWithReformer(&reformer);
  }

  // The tab's sections: all but "约会类型".
  Value tabSections() {
    Value sections = Value::array();
    for (const Value& s : fixtureSections()) {
      // Sections are dropped by their display name, not by their position, so the order of the
      // rest is kept.
      if (s[TVLInvitationFliterReformerKeyFilterName] != "约会类型") sections.push_back(s);
    }
    return sections;
  }

  // The first option of every non-empty section under its type.
  static Value defaults(const Value& sections) {
    // The result is keyed by section type, for example {"inviteTime": first date, "kind": first
    // kind}. A section whose list is missing, not an array, or empty adds no key.
    Value choice = Value::object();
    for (const Value& s : sections) {
      const Value& list = s[TVLInvitationFliterReformerKeyFilterList];
      if (list.is_array() && !list.empty()) {
        choice[s[TVLInvitationFliterReformerKeyFilterType].get<std::string>()] = list[0];
      }
    }
    return choice;
  }

  // A 64-point bar on the key window with the control at its right, laid out.
  std::shared_ptr<TVLInvitationFilterButton> barWithFilter(const Value& sections) {
    double width = ui::Screen::mainScreen().bounds().size.width;
    // The bar is kept in a member so a test can mark it for layout again.
    bar = std::make_shared<ui::View>(ui::Rect(0, 0, width, 64));
    bar->setBackgroundColor(ui::Color(0.17, 0.17, 0.21));
    window->addSubview(bar);
    // The control fills the right 55 points of the bar below a 20-point top strip, so its bottom
    // edge lies at 64, the bar's bottom edge.
    auto filter = std::make_shared<TVLInvitationFilterButton>(ui::Rect(width - 55, 20, 55, 44));
    filter->setFilterDataSource(sections);
    // The defaults are set after the sections, so the first chip of each section starts out
    // selected.
    filter->setFilterDefDict(defaults(sections));
    bar->addSubview(filter);
    // Lays out the whole window so the control has built its panel, mask and slider before the
    // test inspects them.
    window->layoutIfNeeded();
    return filter;
  }

  // Counts the buttons placed directly on the window. The dimmed mask is the one expected, so a
  // mask built twice would show as 2.
  size_t masksOnWindow() const {
    size_t count = 0;
    for (const auto& view : window->subviews()) {
      if (std::dynamic_pointer_cast<ui::Button>(view)) ++count;
    }
    return count;
  }

  void layOutPanel(const std::shared_ptr<TVLInvitationFilterButton>& filter) {
    filter->collectionView()->layoutIfNeeded();
  }

  // Reads a section's footer after layout. It gives "(no footer)" when the section has none or the
  // view is of another class.
  std::string footerTitle(const std::shared_ptr<TVLInvitationFilterButton>& filter, long section) {
    auto footer = std::dynamic_pointer_cast<TVLInvitationFilterCollectionFooterView>(
        filter->collectionView()->supplementaryViewForElementKind(
            ui::CollectionElementKindSectionFooter, ui::IndexPath{section, 0}));
    return footer ? footer->moreBtn->currentTitle() : "(no footer)";
  }

  void writeWindow(const std::string& name) { ASSERT_TRUE(tvltest::writePicture(*window, name)); }

  std::shared_ptr<ui::View> bar;
};

// The fixture gives four sections in a fixed order, and the third one is stored under the type
// "kind".
TEST_F(InvitationFilterTest, TheFixtureGivesFourSectionsInOrderAndTwoWhenOnlyTwoListsCome) {
  Value sections = fixtureSections();
  EXPECT_EQ(titles(sections),
            (std::vector<std::string>{"约会日期", "约会类型", "约会分类", "发起者性别"}));
  EXPECT_EQ(sections[2][TVLInvitationFliterReformerKeyFilterType], "kind");
  EXPECT_EQ(sections[2][TVLInvitationFliterReformerKeyFilterList][1]["desc"], "美食");
  // Loading the fixture sends no userID field.
  EXPECT_TRUE(lastForm(kFilter).count("userID") == 0);

  auto manager = TVLInvitationFliterAPIManager::create();
  TVLInvitationFliterReformer reformer;
  // An answer carrying only the "sex" and "kind" lists gives just those two sections, kind first.
  Value two = {{"data", {{"sex", Value::array()}, {"kind", Value::array()}}}};
  EXPECT_EQ(titles(reformer.reformData(*manager, two)),
            (std::vector<std::string>{"约会分类", "发起者性别"}));
  // A "data" that is not an object gives an empty array.
  EXPECT_EQ(reformer.reformData(*manager, {{"data", "none"}}), Value::array());
  auto other = TVLInvitationDetailAPIManager::create();
  // For a manager of another endpoint, the reformer gives null rather than sections.
  EXPECT_TRUE(reformer.reformData(*other, two).is_null());
}

TEST_F(InvitationFilterTest, TheEndpointIsItsOwnParameterSourceAndSendsNoFields) {
  auto manager = TVLInvitationFliterAPIManager::create();
  // Here the screen is set as the delegate directly, and its success count is read after the load.
  manager->setDelegate(screen);
  manager->loadData();
  waitForAnswers(1);
  EXPECT_EQ(screen->successes, 1);
  EXPECT_TRUE(lastForm(kFilter).empty());
  // Each load reaches the server; this first one sends an empty form.
  EXPECT_EQ(server->requests(kFilter).size(), 1u);
  manager->loadData();  // never cached
  waitForAnswers(2);
  EXPECT_EQ(server->requests(kFilter).size(), 2u);
}

TEST_F(InvitationFilterTest, AFailureToastsTheMessageAtTheBottom) {
  auto manager = attach(TVLInvitationFliterAPIManager::create());
  // A refusal with an empty message shows no toast.
  answer(kFilter, invtest::refusal(""));
  manager->loadData();
  waitForAnswers(1);
  EXPECT_EQ(toastText(), "(no toast)");
  answer(kFilter, invtest::refusal("服务器开小差了"));
  manager->loadData();
  waitForAnswers(2);
  EXPECT_EQ(toastText(), "服务器开小差了");
  EXPECT_EQ(kits::driving::lastShownToast()->position(), kits::ToastPosition::Bottom);
  // An answer that is a JSON array instead of an object is classed as an invalid response.
  server->setAnswer(kFilter, devserver::Answer::json(Value::array({1})));
  manager->loadData();
  waitForAnswers(3);
  EXPECT_EQ(manager->errorType(), RTAPIErrorKindInvalidResponse);
}

TEST_F(InvitationFilterTest, ThePanelOpensFoldedAt325AndGrowsTo380) {
  auto filter = barWithFilter(tabSections());
  ASSERT_TRUE(filter->collectionView());
  // Further layout passes build nothing twice.
  filter->setNeedsLayout();
  window->layoutIfNeeded();
  bar->setNeedsLayout();
  window->layoutIfNeeded();
  // Exactly one mask is expected after the repeated layout passes.
  EXPECT_EQ(masksOnWindow(), 1u);
  EXPECT_TRUE(filter->maskView()->isHidden());
  // The hidden mask starts at 64, the bar's bottom edge. The slider sits 5 points above it, at 59.
  EXPECT_DOUBLE_EQ(filter->maskView()->frame().origin.y, 64);
  EXPECT_DOUBLE_EQ(filter->filterSlider()->frame().origin.y, 59);

  // Opening starts folded, 325 points tall, with only the first two tab sections shown.
  ui::driving::tapView(filter->button());
  EXPECT_TRUE(filter->isOpen());
  EXPECT_TRUE(filter->isFold());
  EXPECT_FALSE(filter->maskView()->isHidden());
  EXPECT_FALSE(filter->filterSlider()->isHidden());
  EXPECT_DOUBLE_EQ(filter->collectionView()->frame().size.height, 325);
  EXPECT_EQ(titles(filter->myDataSource()), (std::vector<std::string>{"约会日期", "约会分类"}));
  layOutPanel(filter);
  // Only the last shown section carries the "更多" footer.
  EXPECT_EQ(footerTitle(filter, 1), "更多");
  EXPECT_EQ(footerTitle(filter, 0), "(no footer)");
  // The dates go four to a row, the kinds three.
  double width = ui::Screen::mainScreen().bounds().size.width;
  auto date = filter->collectionView()->layoutAttributesForItemAtIndexPath({0, 3});
  auto kind = filter->collectionView()->layoutAttributesForItemAtIndexPath({1, 3});
  ASSERT_TRUE(date && kind);
  // Date chips are a quarter of the width less 50, and kind chips a third of the width less 41. On
  // a 375-point screen that gives 81.25 and about 111.33.
  EXPECT_DOUBLE_EQ(date->frame.size.width, (width - 50) / 4);
  EXPECT_DOUBLE_EQ(kind->frame.size.width, (width - 41) / 3);
  // Kind item 3 sits lower than kind item 0, which shows that a row holds only three kinds.
  EXPECT_GT(kind->frame.origin.y,
            filter->collectionView()->layoutAttributesForItemAtIndexPath({1, 0})->frame.origin.y);
  writeWindow("invitation_filter_folded");

  auto footer = std::dynamic_pointer_cast<TVLInvitationFilterCollectionFooterView>(
      filter->collectionView()->supplementaryViewForElementKind(
          ui::CollectionElementKindSectionFooter, ui::IndexPath{1, 0}));
  ASSERT_TRUE(footer);
  // Tapping "更多" unfolds the panel to 380 points, adds the third section and removes the footer.
  ui::driving::tapView(footer->moreBtn);
  EXPECT_FALSE(filter->isFold());
  EXPECT_DOUBLE_EQ(filter->collectionView()->frame().size.height, 380);
  EXPECT_EQ(titles(filter->myDataSource()),
            (std::vector<std::string>{"约会日期", "约会分类", "发起者性别"}));
  layOutPanel(filter);
  EXPECT_EQ(footerTitle(filter, 1), "(no footer)");
  writeWindow("invitation_filter_open");

  // Closing and opening again folds again.
  ui::driving::tapView(filter->button());
  // The same button toggles: this tap closes the panel and hides the mask.
  EXPECT_FALSE(filter->isOpen());
  EXPECT_TRUE(filter->maskView()->isHidden());
  ui::driving::tapView(filter->button());
  EXPECT_TRUE(filter->isFold());
  // Reopening restores the folded height of 325, whatever the last open state was.
  EXPECT_DOUBLE_EQ(filter->collectionView()->frame().size.height, 325);
}

TEST_F(InvitationFilterTest, WithoutSectionsThePanelOpensAt155) {
  // An empty section list still builds a panel, which opens at 155 points with no sections.
  auto filter = barWithFilter(Value::array());
  filter->show();
  EXPECT_DOUBLE_EQ(filter->collectionView()->frame().size.height, 155);
  EXPECT_EQ(filter->collectionView()->numberOfSections(), 0);
}

TEST_F(InvitationFilterTest, AChipIsStoredUnderItsSectionsTypeAndDrawsSelected) {
  auto filter = barWithFilter(tabSections());
  Value heard;
  int calls = 0;
  filter->setSelectedItemBlock([&](const Value& choice) {
    heard = choice;
    ++calls;
  });
  filter->show();
  layOutPanel(filter);
  ui::driving::tapItem(filter->collectionView(), {1, 2});  // 约会分类: 电影
  EXPECT_EQ(calls, 1);
  // A chip tap closes the panel and reports the whole choice, with every other section keeping its
  // default.
  EXPECT_FALSE(filter->isOpen());
  EXPECT_EQ(heard["kind"]["desc"], "电影");
  EXPECT_EQ(heard["inviteTime"]["desc"], "不限");
  EXPECT_EQ(heard["sex"]["desc"], "不限");
  // The control keeps the same dictionary it reported to the block.
  EXPECT_EQ(filter->filterSelectedDict(), heard);

  filter->show();
  layOutPanel(filter);
  auto chip = [&](long section, long item) {
    return std::dynamic_pointer_cast<TVLInvitationFilterCollectionCell>(
        filter->collectionView()->cellForItemAtIndexPath({section, item}));
  };
  ASSERT_TRUE(chip(1, 2));
  // A selected chip draws white text and the others a dark 43/43/54 grey. Chip (0, 0) is white
  // because it is the default date.
  EXPECT_EQ(chip(1, 2)->filterLabel->textColor(), ui::Color::whiteColor());
  EXPECT_EQ(chip(1, 0)->filterLabel->textColor(), ui::Color(43 / 255.0, 43 / 255.0, 54 / 255.0));
  EXPECT_EQ(chip(0, 0)->filterLabel->textColor(), ui::Color::whiteColor());

  // Without a choice under a section's key, none of its chips draws selected.
  filter->setFilterDefDict(Value::object());
  filter->collectionView()->reloadData();
  layOutPanel(filter);
  // The date section is assumed to hold at least four chips.
  for (long item = 0; item < 4; ++item) {
    EXPECT_NE(chip(0, item)->filterLabel->textColor(), ui::Color::whiteColor()) << item;
  }
}

TEST_F(InvitationFilterTest, WithoutTheDateListAKindChipIsStoredUnderKind) {
  // The server sends no dates: the kind section comes first and keeps the first section's
  // four-to-a-row chips.
  Value sections = Value::array();
  for (const Value& s : tabSections()) {
    // Dates are dropped by section type, which makes the kind section come first.
    if (s[TVLInvitationFliterReformerKeyFilterType] != "inviteTime") sections.push_back(s);
  }
  sections.push_back(sections[1]);  // folded away behind "更多"
  auto filter = barWithFilter(sections);
  // Empty defaults make the stored choice hold only what was tapped.
  filter->setFilterDefDict(Value::object());
  filter->show();
  layOutPanel(filter);
  ui::driving::tapItem(filter->collectionView(), {0, 1});  // 美食
  // The choice holds only "kind", stored as the chip's own entry with its desc and value.
  EXPECT_EQ(filter->filterSelectedDict(), (Value{{"kind", {{"desc", "美食"}, {"value", "1"}}}}));
  EXPECT_FALSE(filter->filterSelectedDict().contains("inviteTime"));
}

TEST_F(InvitationFilterTest, ATapOnTheDimmedAreaClosesWithoutChangingTheChoice) {
  auto filter = barWithFilter(tabSections());
  int calls = 0;
  filter->setSelectedItemBlock([&](const Value&) { ++calls; });
  // The choice is captured before opening, to show that a dismissal leaves it unchanged.
  Value before = filter->filterSelectedDict();
  filter->show();
  double width = ui::Screen::mainScreen().bounds().size.width;
  // Below the 325-point panel, which starts at the bar's bottom edge.
  ui::driving::tap(window, {width / 2, 64 + 325 + 100});
  EXPECT_FALSE(filter->isOpen());
  EXPECT_TRUE(filter->maskView()->isHidden());
  EXPECT_TRUE(filter->filterSlider()->isHidden());
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(filter->filterSelectedDict(), before);
  // A tap on the panel's empty area keeps it open.
  filter->show();
  // A y of 384 lies inside the panel, which spans 64 to 389.
  ui::driving::tap(window, {width / 2, 64 + 320});
  EXPECT_TRUE(filter->isOpen());
}

}  // namespace
