// The rules and rows the launch form and the modify screen share: the form-defaults rule, the
// people-count choices, the first offered time, and the theme, choice, share and add-credit
// rows driven on their own.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/base/date_format.h"
#include "platform/base/user_defaults.h"
#include "platform/driving/kits/shown_feedback.h"
#include "platform/driving/ui/typing.h"
#include "platform/kits/hud/toast_view.h"
#include "tests/support/settle.h"
#include "tests/tvl_ios/invitation/form/form_fixture.h"
#include "tvl_ios/invitation/form/TVLInvitationFriendCell.h"
#include "tvl_ios/invitation/form/TVLInviteFormRules.h"
#include "tvl_ios/invitation/form/TVLLaunchThemeCell.h"
#include "tvl_ios/invitation/form/TVLModifyInvAddCreditViewCell.h"
#include "tvl_ios/session/TVLAppNotifications.h"
#include "tvl_ios/ui/text/NSDate+Utilities.h"
#include "tvl_ios/ui/text/NSString+TVLCategories.h"
#include "tvl_ios/ui/views/UIView+Helper.h"

namespace formtest {
namespace {

using base::Value;

// Builds one choice entry in the shape the form's rules read: a shown "desc" and a "value" kept as
// a string.
Value entry(const char* desc, const char* value) {
  return {{"desc", desc}, {"value", value}};
}

// Collects each entry's "desc" in list order, so a test can compare both the contents and the
// order after a swap; each item must carry a "desc".
std::vector<std::string> descs(const Value& list) {
  std::vector<std::string> out;
  for (const Value& item : list) out.push_back(item.at("desc").get<std::string>());
  return out;
}

// One answer is read once per stored sex; the table gives what the swaps, the chosen pay type and
// the minimum credit must come to for each.
TEST(InviteInitDefaultsTest, SwapsByTheUsersSexAndTakesTheLastMinimumForIt) {
  Value data = {{"credit", 120},
                {"payType", {entry("我买单", "0"), entry("AA制", "1")}},
                {"sex", {entry("a", "2"), entry("b", "0"), entry("c", "1")}},
                {"setCredit",
                 {{{"sex", "0"}, {"value", "5"}},
                  {{"sex", "1"}, {"value", "1"}},
                  {{"sex", "0"}, {"value", "8"}}}},
                {"isHaveInvite", "1"},
                {"friendsNum", "36"},
                {"url", "http://share/"}};
  struct Case {
    std::string sex;
    long payType, inviteObject;
    std::vector<std::string> fees, sexes;
    std::optional<std::string> minimum;
  } cases[] = {
      {"0", 1, 1, {"AA制", "我买单"}, {"c", "b", "a"}, "8"},
      {"1", 0, 0, {"我买单", "AA制"}, {"b", "c", "a"}, "1"},
      // No stored sex reads as a man; no entry has an empty "sex".
      {"", 1, 1, {"AA制", "我买单"}, {"c", "b", "a"}, std::nullopt},
  };
  // SCOPED_TRACE labels any failure with the sex being checked, since all three cases share the
  // same expectations below.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sex);
    // With sex "0", "setCredit" holds two entries for that sex, 5 then 8, and the expected minimum
    // is "8", so the last match wins.
    TVLInviteInitDefaults d = TVLInviteInitDefaultsFrom(data, c.sex);
    EXPECT_EQ(d.payType, c.payType);
    EXPECT_EQ(d.inviteObject, c.inviteObject);
    EXPECT_EQ(descs(*d.feeTypeArray), c.fees);
    EXPECT_EQ(descs(*d.invObjectArray), c.sexes);
    EXPECT_EQ(d.needCreditNum, c.minimum);
    // The numeric credit 120 comes back as the text "120", "isHaveInvite" of "1" reads as a first
    // invite, and the text "36" becomes the number 36.
    EXPECT_EQ(d.restCreditNum, "120");
    EXPECT_TRUE(d.isFirstInvite);
    EXPECT_EQ(d.friendsNum, 36);
    EXPECT_EQ(d.shareUrl, "http://share/");
  }
}

// Even with no answer at all, both lists come back present and empty, so dereferencing them below
// is expected to hold.
TEST(InviteInitDefaultsTest, AMissingOrShortAnswerGivesEmptyFieldsWithoutACrash) {
  TVLInviteInitDefaults none = TVLInviteInitDefaultsFrom(Value(), "1");
  EXPECT_TRUE(none.feeTypeArray->empty());
  EXPECT_TRUE(none.invObjectArray->empty());
  EXPECT_EQ(none.restCreditNum, "");
  EXPECT_EQ(none.shareUrl, "");
  EXPECT_FALSE(none.needCreditNum.has_value());
  EXPECT_FALSE(none.isFirstInvite);

  // Two sex entries: the swaps that need a third one leave the list as it is.
  TVLInviteInitDefaults shortList = TVLInviteInitDefaultsFrom(
      {{"sex", {entry("a", "0"), entry("b", "1")}}, {"payType", {entry("x", "0")}}, {"url", 5}},
      "1");
  // Sex "1" still swaps the first two entries, as it turns a, b, c into b, c, a in the full
  // answer.
  EXPECT_EQ(descs(*shortList.invObjectArray), (std::vector<std::string>{"b", "a"}));
  EXPECT_EQ(descs(*shortList.feeTypeArray), std::vector<std::string>{"x"});
  // A "url" that is a number rather than a string reads as an empty share link.
  EXPECT_EQ(shortList.shareUrl, "");
}

TEST(InviteFormRulesTest, CountChoicesPickerAndValueLookup) {
  // For a count of 1 or of 50 the second choice reads "多人"; any other count, such as 7, shows as
  // "7人".
  EXPECT_EQ(descs(TVLInviteCountMenus(1)), (std::vector<std::string>{"1人", "多人"}));
  EXPECT_EQ(descs(TVLInviteCountMenus(50)), (std::vector<std::string>{"1人", "多人"}));
  Value seven = TVLInviteCountMenus(7);
  EXPECT_EQ(descs(seven), (std::vector<std::string>{"1人", "7人"}));
  EXPECT_EQ(TVLIndexOfValue(seven, 7), 1);
  EXPECT_EQ(TVLIndexOfValue(TVLInviteCountMenus(50), 50), 1);
  // TVLIndexOfValue gives nullopt when no entry holds the value, so callers must handle a count
  // that is not offered.
  EXPECT_EQ(TVLIndexOfValue(seven, 3), std::nullopt);
  // Two entries with the same value give index 1, so the last match is taken.
  EXPECT_EQ(TVLIndexOfValue(Value::array({entry("a", "1"), entry("b", "1")}), 1), 1);
  std::vector<std::string> titles = TVLInviteCountPickerTitles();
  ASSERT_EQ(titles.size(), 10u);
  EXPECT_EQ(titles.front(), "多人");
  EXPECT_EQ(titles.back(), "10");
  // The picker lists "多人" first and "10" last, ten titles in all; "多人" maps back to the count 50.
  EXPECT_EQ(TVLInviteCountFromPickerTitle("多人"), 50);
  EXPECT_EQ(TVLInviteCountFromPickerTitle("7"), 7);
}

TEST(InviteFormRulesTest, FirstTimeIsSixPmDaysAheadOfTheLocalWallClock) {
  base::Settings::shared().set("device.time_zone", "Asia/Shanghai");
  // 16:30 GMT is 00:30 of the next day in Shanghai: the days count from there.
  for (auto [gmt, days, expected] :
       {std::tuple{kNow, 3, "2026-12-17 18:00"}, std::tuple{kNow, 5, "2026-12-19 18:00"},
        std::tuple{kNow + 14.5 * 3600, 3, "2026-12-18 18:00"}}) {
    // kNow is 10:00 on the 14th in Shanghai: three days on gives the 17th at 18:00. kNow plus 14.5
    // hours is 00:30 on the 15th there, so three days gives the 18th. The result is formatted in
    // GMT because it already holds the local wall clock.
    double local = getLocalTimeNow(gmt);
    EXPECT_EQ(base::formatDate(TVLFirstInviteDate(local, days), "yyyy-MM-dd HH:mm",
                               base::TimeZone::gmt()),
              expected);
  }
  // Seconds and the zone are dropped from the server's time, leaving minutes.
  EXPECT_EQ(TVLInviteTimeText("2026-12-17 18:00:00 +0000"), "2026-12-17 18:00");
  EXPECT_EQ(TVLThemeTextForOwner("一起\u2006去\u2006"), "一起去");
}

// Owner records every height the theme row reports; themeRow adds the row to the home view before
// it begins editing, with a 510-byte limit and its text handed to latest.
class FormRowsTest : public FormTest {
 protected:
  struct Owner : TVLLaunchThemeCellDelegate {
    std::vector<double> heights;
    void textFieldFrameChangedToHeight(double height) override { heights.push_back(height); }
  };
  std::shared_ptr<TVLLaunchThemeCell> themeRow(const std::shared_ptr<Owner>& owner) {
    auto row = TVLLaunchThemeCell::fromNib("theme");
    row->setDelegate(owner);
    row->setMaxInputNumber(510);
    row->setInputBlock([this](const std::string& text) { latest = text; });
    home->view()->addSubview(row);
    EXPECT_TRUE(ui::driving::beginEditing(*row->contentTextView()));
    return row;
  }
  // Starts as "(none)" so a row that never called back can be told apart from one that handed over
  // an empty string.
  std::string latest = "(none)";
};

TEST_F(FormRowsTest, ThemeKeepsFiveHundredTenBytesAndHintsOncePerCut) {
  auto owner = std::make_shared<Owner>();
  auto row = themeRow(owner);
  std::string ideographs;
  for (int i = 0; i < 300; ++i) ideographs += "约";
  ASSERT_TRUE(ui::driving::pasteText(*row->contentTextView(), ideographs));
  // Both the shown text and the text handed over are cut to 510 by byteLength.
  EXPECT_EQ(byteLength(row->contentTextView()->text()), 510);
  EXPECT_EQ(byteLength(latest), 510);
  std::vector<std::string> toasts;
  for (const auto& view : descendantViews(*window)) {
    if (auto toast = std::dynamic_pointer_cast<kits::ToastView>(view))
      toasts.push_back(toast->text());
  }
  // The window's toasts are gathered to check that one cut shows its hint exactly once.
  EXPECT_EQ(toasts, std::vector<std::string>{"最多只能输入255个字哦！"});
  // Settling lets the toast run its course before the second half starts.
  tvltest::settle(*clock);

  row->contentTextView()->setText("");
  ASSERT_TRUE(ui::driving::typeText(*row->contentTextView(), std::string(510, 'a')));
  EXPECT_EQ(row->contentTextView()->text().size(), 510u);
  // Once the field is full, a further character is refused whole rather than replacing anything.
  ASSERT_TRUE(ui::driving::typeText(*row->contentTextView(), "b"));
  EXPECT_EQ(row->contentTextView()->text(), std::string(510, 'a'));
}

TEST_F(FormRowsTest, ThemeHandsOverTextWithoutSixPerEmSpacesAndReportsNewHeightsOnly) {
  auto owner = std::make_shared<Owner>();
  auto row = themeRow(owner);
  ASSERT_TRUE(ui::driving::typeText(*row->contentTextView(), "一起\u2006去看\u2006夜景"));
  // The U+2006 spaces are stripped from what is handed over, as TVLThemeTextForOwner does.
  EXPECT_EQ(latest, "一起去看夜景");
  // One line never reports: the row starts laid out for 34 points.
  EXPECT_TRUE(owner->heights.empty());
  // One line of theme is a 50-point row.
  EXPECT_EQ(TVLLaunchThemeCell::heighForRowWithContent("一起去看夜景"), 50);

  // 120 characters wrap onto more lines, so the row must report a height above its starting 34.
  ASSERT_TRUE(ui::driving::typeText(*row->contentTextView(), std::string(120, 'x')));
  ASSERT_FALSE(owner->heights.empty());
  double grown = owner->heights.front();
  EXPECT_GT(grown, 34);
  // Every further change of the same height is quiet once the owner has laid the row out anew.
  size_t reports = owner->heights.size();
  // setOrigHeight tells the row the height its owner laid it out at; a change that keeps that
  // height is not reported again.
  row->setOrigHeight(owner->heights.back());
  ASSERT_TRUE(ui::driving::typeText(*row->contentTextView(), "y"));
  EXPECT_EQ(owner->heights.size(), reports);
}

TEST_F(FormRowsTest, ChoiceRowSelectsOrOpensThePickerAndIgnoresAnEmptyList) {
  auto row = TVLLaunchCostCell::initWithStyle(ui::TableViewCellStyle::Default, "cost");
  // With no entries, setCurrentIndex(1) is ignored: there is no button and the index stays 0.
  row->setMenus(Value::array());
  row->setCurrentIndex(1);
  EXPECT_EQ(row->buttonAt(0), nullptr);
  EXPECT_EQ(row->currentIndex(), 0);

  row->setMenus(TVLInviteCountMenus(1));
  row->setClickShowSelector(true);
  int selectors = 0;
  std::vector<long> selected;
  row->setShowSelectorBlock([&](const std::shared_ptr<ui::Button>&) { ++selectors; });
  row->setSelectedItemBlock([&](const Value&, long index) { selected.push_back(index); });
  // With setClickShowSelector on, the second button opens the picker through the show-selector
  // block and reports no selection.
  row->buttonAt(1)->sendActionsForControlEvents(ui::ControlEventTouchUpInside);
  EXPECT_EQ(selectors, 1);
  EXPECT_TRUE(selected.empty());
  // The first button selects: its index goes to the selected-item block and becomes selecteItem.
  row->buttonAt(0)->sendActionsForControlEvents(ui::ControlEventTouchUpInside);
  EXPECT_EQ(selected, std::vector<long>{0});
  EXPECT_EQ(row->selecteItem().at("desc"), "1人");
}

TEST_F(FormRowsTest, ShareRowKeepsAtMostOneTargetAndStoresTheChoices) {
  auto row = TVLInvitationFriendCell::initWithStyle(ui::TableViewCellStyle::Default, "share");
  // The row starts with the last of its four buttons selected.
  EXPECT_EQ(row->selectedIndex(), 3);
  EXPECT_TRUE(row->buttonAt(3)->isSelected());
  int taps = 0;
  row->setPlatBlock([&] { ++taps; });
  struct Step {
    long tap;
    long selected;
    std::array<int, 4> choices;
  } steps[] = {
      {0, 0, {1, 0, 0, 0}}, {0, 4, {0, 0, 0, 0}}, {2, 2, {0, 0, 1, 0}}, {3, 3, {0, 0, 0, 1}}};
  for (const Step& step : steps) {
    row->buttonAt(step.tap)->sendActionsForControlEvents(ui::ControlEventTouchUpInside);
    EXPECT_EQ(row->selectedIndex(), step.selected);
    EXPECT_EQ(row->BoolArray(), step.choices);
    // Every tap writes the four flags to user defaults under KTVLBoolArray, and the buttons'
    // selected states mirror them.
    Value stored = base::UserDefaults::standard().objectForKey(KTVLBoolArray);
    EXPECT_EQ(stored,
              Value::array({step.choices[0], step.choices[1], step.choices[2], step.choices[3]}));
    for (long i = 0; i < 4; ++i) EXPECT_EQ(row->buttonAt(i)->isSelected(), step.choices[i] == 1);
  }
  // The plat block runs once per tap, including the tap that clears the choice.
  EXPECT_EQ(taps, 4);
}

TEST_F(FormRowsTest, AddCreditFieldRefusesALeadingZeroAndAnythingButDigits) {
  auto row = TVLModifyInvAddCreditViewCell::fromNib("add");
  home->view()->addSubview(row);
  std::vector<std::string> passed;
  row->setInputBlock([&](const std::string& text) { passed.push_back(text); });
  auto field = row->addCreditTextField();
  // A leading "0" brings up the alert, empties the field and never reaches the owner.
  ASSERT_TRUE(ui::driving::typeText(*field, "0"));
  tvltest::settle(*clock);
  EXPECT_EQ(takeOKAlert(), "请追加大于0个Tamblet");
  EXPECT_EQ(field->text(), "");
  EXPECT_TRUE(passed.empty());

  ASSERT_TRUE(ui::driving::typeText(*field, "1"));
  // A zero after a digit is accepted, and the owner gets the whole text after every keystroke.
  ASSERT_TRUE(ui::driving::typeText(*field, "0"));
  EXPECT_EQ(passed, (std::vector<std::string>{"1", "10"}));
  // A range of {1, 0} puts the caret after the first digit, so "5" goes in the middle: "150".
  ASSERT_TRUE(ui::driving::selectRange(*field, {1, 0}));
  ASSERT_TRUE(ui::driving::typeText(*field, "5"));
  EXPECT_EQ(passed.back(), "150");
  EXPECT_EQ(field->text(), "150");

  // A paste that is not a number never reaches the owner.
  ASSERT_TRUE(ui::driving::pasteText(*field, "2元"));
  tvltest::settle(*clock);
  EXPECT_EQ(field->text(), "150");
  EXPECT_EQ(passed.size(), 3u);
  EXPECT_EQ(ui::driving::visibleAlert(), nullptr);

  // With the caret at the end, three deletions empty the field, and the empty text is passed on.
  ASSERT_TRUE(ui::driving::selectRange(*field, {3, 0}));
  ASSERT_TRUE(ui::driving::deleteBackward(*field, 3));
  EXPECT_EQ(passed.back(), "");
}

}  // namespace
}  // namespace formtest
