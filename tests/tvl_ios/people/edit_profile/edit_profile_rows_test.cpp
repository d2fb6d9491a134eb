// The profile editor's working copy, rows and pickers: what a record shows, where each picker
// starts and what it hands back, the byte limits of the text rows, growing rows and the photo
// strip's heights; rendered editor, open picker and grown row.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/base/clock.h"
#include "platform/base/text.h"
#include "platform/driving/ui/lists.h"
#include "platform/driving/ui/typing.h"
#include "platform/kits/hud/toast_view.h"
#include "platform/kits/statistics/usage_statistics.h"
#include "platform/ui/app/screen.h"
#include "platform/ui/lists/scroll_view.h"
#include "platform/ui/text/keyboard.h"
#include "tests/tvl_ios/people/edit_profile/edit_profile_fixture.h"
#include "tvl_ios/people/edit_profile/TVLEditOptionTableViewCell.h"
#include "tvl_ios/people/edit_profile/TVLEditPersonalInfoViewCell.h"
#include "tvl_ios/people/edit_profile/TVLEditPersonalIntroductionsCell.h"
#include "tvl_ios/people/edit_profile/TVLPersonalInfoAvatarCell.h"
#include "tvl_ios/people/photo_pager/TVLDeletePhotoViewController.h"
#include "tvl_ios/people/shared/TVLPhotoGeometry.h"
#include "tvl_ios/ui/input/TVLTextInputLimit.h"
#include "tvl_ios/ui/text/NSDate+Utilities.h"
#include "tvl_ios/ui/text/NSString+TVLCategories.h"
#include "tvl_ios/ui/views/RGBColor.h"

namespace peopletest {
namespace {

using base::Value;

// Adds typed row lookups and two picker gestures to the editor fixture. Every lookup goes through
// row(), so a row lower in the table is scrolled into view and laid out before its cell is read.
class EditProfileRowsTest : public EditProfileTest {
 protected:
  // The cell comes from dynamic_pointer_cast, so a row holding another cell class yields null
  // rather than a wrongly typed cell.
  std::shared_ptr<TVLEditOptionTableViewCell> optionRow(TVLEditViewController& screen,
                                                        ui::IndexPath indexPath) {
    return row<TVLEditOptionTableViewCell>(screen, indexPath);
  }
  std::shared_ptr<TVLEditPersonalIntroductionsCell> textRow(TVLEditViewController& screen,
                                                            ui::IndexPath indexPath) {
    return row<TVLEditPersonalIntroductionsCell>(screen, indexPath);
  }
  // Taps an option row's value label, as a finger does.
  void tapValue(TVLEditViewController& screen, ui::IndexPath indexPath) {
    // The tap lands at the label's place on screen, so hit testing chooses the view that receives
    // it; the first test relies on this when it shows that a tap on the same row's title opens
    // nothing. ASSERT_TRUE in a void helper returns only from the helper, so the calling test
    // carries on after a failed tap.
    ASSERT_TRUE(ui::driving::tapOnScreen(optionRow(screen, indexPath)->descriptionLabel()));
    // Settles the clock, so work the tap schedules has run before the test reads the picker or the
    // screen's edit state.
    tvltest::settle(*clock);
  }
  void confirm(TVLPickerSheet& sheet) {
    // Confirms through the sheet's own button view instead of at screen coordinates.
    ui::driving::tapView(sheet.confirmButton());
    tvltest::settle(*clock);
  }
};

TEST_F(EditProfileRowsTest, ARecordFillsTheRowsAndOnlyTheValueLabelOpensAPicker) {
  auto screen = open();
  // open() has already waited for this options request, and it goes out with no form fields.
  EXPECT_TRUE(server->requests(kOptions).back().form.empty());
  EXPECT_TRUE(screen->hidesBottomBarWhenPushed());
  EXPECT_EQ(screen->superNavBarView()->rightButton()->currentTitle(), "保存");
  EXPECT_EQ(screen->basicInfoAry(),
            (std::vector<std::string>{"林小夏", "1995-03-08", "165cm", "浙江省 杭州市 西湖区",
                                      "周末去爬山"}));
  // The working copy keeps the bare number, while basicInfoAry shows "165cm". Job and salary hold
  // the codes "2" and "3" although the record holds the texts 金融 and 1万-2万, so the record's texts
  // are mapped through the answered options.
  EXPECT_EQ(screen->draft().height, "165");
  EXPECT_EQ(screen->draft().job, "2");
  EXPECT_EQ(screen->draft().salary, "3");
  EXPECT_EQ(screen->picturesArray()->count(), 3u);

  // Section 2 holds the name, birthday, height, hometown and signature at rows 0 to 4. Section 3
  // holds industry at 0, a text row at 1, job title at 2, salary at 4, hobbies at 5 and the
  // introduction at 6.
  EXPECT_EQ(row<TVLEditPersonalInfoViewCell>(*screen, {2, 0})->descriptionTextField()->text(),
            "林小夏");
  struct Shown {
    ui::IndexPath indexPath;
    const char* title;
    const char* value;
  };
  const Shown shown[] = {{{2, 1}, "生日", "1995-03-08"},
                         {{2, 2}, "身高", "165cm"},
                         {{2, 3}, "来自", "浙江省 杭州市 西湖区"},
                         {{3, 0}, "行业", "金融"},
                         {{3, 4}, "月薪", "1万-2万"}};
  for (const Shown& s : shown) {
    auto cell = optionRow(*screen, s.indexPath);
    EXPECT_EQ(cell->titleLabel()->text(), s.title);
    EXPECT_EQ(cell->descriptionLabel()->text(), s.value);
    // A filled value uses this colour. The empty-record test expects a white of 0.7 at alpha 0.7
    // on a placeholder instead.
    EXPECT_EQ(cell->descriptionLabel()->textColor(), rgbColor(43, 43, 54));
  }
  EXPECT_EQ(textRow(*screen, {3, 2})->contentTextView->text(), "客户经理");
  EXPECT_TRUE(textRow(*screen, {3, 2})->placeHolderLabel->isHidden());
  // The signature row, last of section 2's five, hides its separator, while the text row at {3, 1}
  // shows its own.
  EXPECT_TRUE(textRow(*screen, {2, 4})->singleLine()->isHidden());
  EXPECT_FALSE(textRow(*screen, {3, 1})->singleLine()->isHidden());

  // The title of an option row does nothing; its value opens the picker.
  ui::driving::tapOnScreen(optionRow(*screen, TVLEditViewController::kHeightRow)->titleLabel());
  // After the title tap, neither is the picker shown nor is editIndexPath set, so only the value
  // label starts editing.
  tvltest::settle(*clock);
  EXPECT_FALSE(screen->heightPicker()->isShow());
  EXPECT_FALSE(screen->editIndexPath().has_value());
  tapValue(*screen, TVLEditViewController::kHeightRow);
  EXPECT_TRUE(screen->heightPicker()->isShow());
  // Heights run from 150cm at one per row, so 165cm sits at row 165 − 150 = 15.
  EXPECT_EQ(screen->heightPicker()->pickerView()->selectedRowInComponent(0), 15);  // 165cm
  picture("edit_profile_height_picker");

  // Keeps only the events logged for EditInfoPage. Opening the screen, a title tap and showing a
  // picker must leave page_begin as the one event.
  std::vector<std::string> events;
  for (const auto& event : kits::UsageStatistics::recordedEvents()) {
    if (event.value("page", "") == "EditInfoPage") events.push_back(event.value("event", ""));
  }
  EXPECT_EQ(events, (std::vector<std::string>{"page_begin"}));
}

TEST_F(EditProfileRowsTest, AnEmptyRecordStartsThePickersWhereTheyShould) {
  // Mixed types on purpose: a height given as the text "0", an empty job, a null salary, a
  // two-name hometown and a number where the avatar address belongs.
  base::Value profile{{"userHeight", "0"},
                      {"job", ""},
                      {"salary", nullptr},
                      {"hometown", "北京 朝阳区"},
                      {"userImg", 7}};
  auto screen = open(profile);
  // A non-text userImg gives an empty avatarString, and an empty job leaves job without a value
  // rather than an empty code.
  EXPECT_EQ(screen->draft().height, "0");
  EXPECT_EQ(screen->draft().avatarString, "");
  EXPECT_FALSE(screen->draft().job.has_value());
  // Each unset option row shows its own placeholder text in place of a value.
  EXPECT_EQ(optionRow(*screen, TVLEditViewController::kHeightRow)->descriptionLabel()->text(),
            "晒出你的身高");
  EXPECT_EQ(optionRow(*screen, TVLEditViewController::kBirthdayRow)->descriptionLabel()->text(),
            "您的生日呢？");
  EXPECT_EQ(
      optionRow(*screen, TVLEditViewController::kBirthdayRow)->descriptionLabel()->textColor(),
      ui::Color::colorWithWhite(0.7, 0.7));
  EXPECT_EQ(optionRow(*screen, TVLEditViewController::kIndustryRow)->descriptionLabel()->text(),
            "哪怕是搬砖的呢");

  // Height at 170cm, industry and salary at their second options.
  EXPECT_EQ(screen->heighAry().size(), 71u);
  EXPECT_EQ(screen->heighAry().front(), "150cm");
  // The 71 entries run from 150cm to 220cm. An unset height ("0") starts the wheel at row 20,
  // which is 150 + 20 = 170cm. Industry and salary start at their second options, not their first.
  EXPECT_EQ(screen->heightPicker()->pickerView()->selectedRowInComponent(0), 20);
  EXPECT_EQ(screen->heightPicker()->selectedItem(), "170cm");
  EXPECT_EQ(screen->jobPicker()->pickerView()->selectedRowInComponent(0), 1);
  EXPECT_EQ(screen->jobPicker()->selectedItem(), "金融");
  EXPECT_EQ(screen->salaryPicker()->selectedItem(), "5千-1万");

  // No birthday: 1990-01-01, between 1930-01-01 and the local now.
  auto dates = screen->datePickerView()->datePicker();
  // With no birthday, the date picker starts at 1990-01-01. Its maximum is checked only to within
  // 60 of the local now.
  EXPECT_EQ(dates->date(), convertDateFromString("1990-01-01"));
  EXPECT_EQ(dates->minimumDate(), convertDateFromString("1930-01-01"));
  EXPECT_NEAR(*dates->maximumDate(), getLocalTimeNow(base::now()), 60);
  dates->setDate(*convertDateFromString("1920-05-05"));
  // A date before the minimum is clamped to 1930-01-01 rather than kept.
  EXPECT_EQ(dates->date(), convertDateFromString("1930-01-01"));

  // The birthday comes back as the date's first ten characters.
  tapValue(*screen, TVLEditViewController::kBirthdayRow);
  // Turns the wheel as a user does. Only the confirm below writes the working copy and the row.
  ui::driving::spinDatePicker(dates, *convertDateFromString("1996-07-21"));
  confirm(*screen->datePickerView());
  EXPECT_EQ(screen->draft().birthday, "1996-07-21");
  EXPECT_EQ(optionRow(*screen, TVLEditViewController::kBirthdayRow)->descriptionLabel()->text(),
            "1996-07-21");

  // The two-name hometown: province and city both 北京, district 朝阳区.
  tapValue(*screen, TVLEditViewController::kHometownRow);
  auto cities = screen->citiesSelectPickerView();
  EXPECT_TRUE(cities->isShow());
  // While a picker is open, editIndexPath names the row it will write back to.
  EXPECT_EQ(screen->editIndexPath(), TVLEditViewController::kHometownRow);
  // The stored "北京 朝阳区" has one name for province and city, and the picker resolves it to 北京市 with
  // district 朝阳区. Its selectedItem has two words, not three, so a repeated province and city are
  // joined once.
  EXPECT_EQ(cities->selectedItem(), "北京市 朝阳区");
  auto wheel = cities->pickerView();
  // Reads the third wheel's district through currentDistriceArray at the selected row. The cast to
  // size_t assumes a selection is present, which is non-negative.
  EXPECT_EQ(
      cities->currentDistriceArray()[static_cast<size_t>(wheel->selectedRowInComponent(2))]->name,
      "朝阳区");
  confirm(*cities);
  // Confirming rewrites the stored hometown in the picker's spelling, so the old "北京" form is
  // lost.
  EXPECT_EQ(screen->draft().hometown, "北京市 朝阳区");

  // Confirming the untouched industry picker delivers its start row.
  tapValue(*screen, TVLEditViewController::kIndustryRow);
  // With no turn at all, confirm still delivers the start row 1, which is 金融, and sets its code
  // "2".
  confirm(*screen->jobPicker());
  EXPECT_EQ(screen->draft().jobString, "金融");
  EXPECT_EQ(screen->draft().job, "2");
}

// A hometown stored as a city alone opens under its province; the mouse wheel turns the
// wheels as a drag does, and what is confirmed is what the band shows.
TEST_F(EditProfileRowsTest, TheHometownPickerOpensOnAStoredCityAndConfirmsTheBand) {
  base::Value profile = record();
  // A city alone: the picker must find its province, 浙江省, and start the district wheel on the
  // city's first district.
  profile["hometown"] = "杭州";
  auto screen = open(profile);
  tapValue(*screen, TVLEditViewController::kHometownRow);
  auto cities = screen->citiesSelectPickerView();
  auto wheels = cities->pickerView();
  // Builds the text the three wheels show from each wheel's selected title, joined by spaces, with
  // "?" for a missing title. The test can then compare that text with selectedItem and with what
  // confirm writes.
  auto band = [&] {
    std::string names;
    for (long c = 0; c < 3; ++c) {
      long row = wheels->selectedRowInComponent(c);
      names += (c ? " " : "") + cities->titleForRow(wheels, row, c).value_or("?");
    }
    return names;
  };
  EXPECT_EQ(band(), "浙江省 杭州市 上城区");
  EXPECT_EQ(cities->selectedItem(), "浙江省 杭州市 上城区");

  // One wheel step on the province wheel moves to the next province and resets city and district
  // to their first entries. The city step below resets only the district.
  std::dynamic_pointer_cast<ui::ScrollView>(wheels->wheelForComponent(0))->scrollByWheel({0, 1});
  EXPECT_EQ(band(), "安徽省 合肥市 瑶海区");
  std::dynamic_pointer_cast<ui::ScrollView>(wheels->wheelForComponent(1))->scrollByWheel({0, 1});
  EXPECT_EQ(band(), "安徽省 芜湖市 镜湖区");
  confirm(*cities);
  EXPECT_EQ(screen->draft().hometown, "安徽省 芜湖市 镜湖区");
  EXPECT_EQ(optionRow(*screen, TVLEditViewController::kHometownRow)->descriptionLabel()->text(),
            "安徽省 芜湖市 镜湖区");
}

TEST_F(EditProfileRowsTest, APickedHeightSurvivesScrollingAndIsSent) {
  auto screen = open();
  tapValue(*screen, TVLEditViewController::kHeightRow);
  // Row 25 is 150 + 25 = 175cm. The working copy stores "175" without the unit.
  ui::driving::spinPicker(screen->heightPicker()->pickerView(), 25, 0);
  confirm(*screen->heightPicker());
  EXPECT_EQ(screen->draft().height, "175");
  EXPECT_EQ(optionRow(*screen, TVLEditViewController::kHeightRow)->descriptionLabel()->text(),
            "175cm");
  // Out of view and back.
  row<TVLEditPersonalIntroductionsCell>(*screen, {3, 6});
  screen->myTableView()->setContentOffset({0, 0});
  screen->myTableView()->layoutIfNeeded();
  EXPECT_EQ(optionRow(*screen, TVLEditViewController::kHeightRow)->descriptionLabel()->text(),
            "175cm");
  // Cancelling another picker changes nothing.
  tapValue(*screen, TVLEditViewController::kSalaryRow);
  // A turned salary wheel that is then cancelled leaves the working copy's text as it was.
  ui::driving::spinPicker(screen->salaryPicker()->pickerView(), 4, 0);
  ui::driving::tapView(screen->salaryPicker()->cancelButton());
  tvltest::settle(*clock);
  EXPECT_EQ(screen->draft().salaryString, "1万-2万");

  saveAndWait(*screen);
  EXPECT_EQ(lastUpdate()["height"], "175");
  // Salary is still sent as its code "3", not as the text the row shows.
  EXPECT_EQ(lastUpdate()["salary"], "3");
}

TEST_F(EditProfileRowsTest, TheNicknameIsCutSilentlyAtTwentyFourBytes) {
  auto screen = open(Value{{"userName", ""}});
  auto field = row<TVLEditPersonalInfoViewCell>(*screen, {2, 0})->descriptionTextField();
  EXPECT_EQ(field->placeholder(), "为您起一个响亮的昵称吧");
  // byteLength counts an ideograph as two bytes (18 of them measure 36 below), so these twelve
  // fill the 24-byte name limit exactly.
  const std::string twelve = "一二三四五六七八九十甲乙";
  ASSERT_TRUE(ui::driving::typeText(*field, twelve));
  EXPECT_EQ(field->text(), twelve);
  // A thirteenth ideograph is refused without any toast, unlike the growing rows below.
  ASSERT_TRUE(ui::driving::typeText(*field, "丙"));
  EXPECT_EQ(field->text(), twelve);
  EXPECT_EQ(kits::driving::lastShownToast(), nullptr);
  // The copy takes the text when editing ends.
  EXPECT_EQ(screen->draft().userName, "");
  field->resignFirstResponder();
  EXPECT_EQ(screen->draft().userName, twelve);
  EXPECT_EQ(screen->basicInfoAry()[0], twelve);
}

TEST_F(EditProfileRowsTest, GrowingRowsCutWithTheToastAndEndAtALineBreak) {
  auto screen = open();
  // 40 bytes pasted into the 36-byte signature.
  auto signature = textRow(*screen, {2, 4});
  // Cleared first, so the paste alone decides the length: 20 ideographs measure 40 bytes, over the
  // 36 limit.
  signature->contentTextView->setText("");
  ASSERT_TRUE(ui::driving::pasteText(*signature->contentTextView,
                                     "周末一起去杭州西湖边骑行看日落吧朋友们好"));  // 20 ideographs
  EXPECT_EQ(byteLength(signature->contentTextView->text()), 36);
  // The paste is cut to its first 18 ideographs. The cut text reaches the working copy and
  // basicInfoAry at once, and the toast shows.
  EXPECT_EQ(screen->draft().signature, "周末一起去杭州西湖边骑行看日落吧朋友");
  EXPECT_EQ(screen->basicInfoAry()[4], screen->draft().signature);
  ASSERT_NE(kits::driving::lastShownToast(), nullptr);
  EXPECT_EQ(kits::driving::lastShownToast()->text(), "最多只能输入18个字哦！");

  // A line break ends editing and stays in the text.
  auto hobbies = textRow(*screen, {3, 5});
  ASSERT_TRUE(ui::driving::typeText(*hobbies->contentTextView, "看展"));
  EXPECT_TRUE(hobbies->contentTextView->isFirstResponder());
  // A growing text row records itself in editIndexPath2, separate from the picker rows'
  // editIndexPath.
  EXPECT_EQ(screen->editIndexPath2(), (ui::IndexPath{3, 5}));
  ASSERT_TRUE(ui::driving::pressReturn(*hobbies->contentTextView));
  tvltest::settle(*clock);
  // The return key ends editing, yet the line break stays at the end of the stored text.
  EXPECT_EQ(screen->draft().interest, "徒步、话剧看展\n");
  EXPECT_FALSE(
      row<TVLEditPersonalIntroductionsCell>(*screen, {3, 5})->contentTextView->isFirstResponder());
}

TEST_F(EditProfileRowsTest, ALongSelfIntroductionGrowsItsRowAndKeepsTheKeyboard) {
  // An empty or one-line text gives 45: the text view's 35 plus 10, which is also what
  // inputHeightDict and the table report below.
  EXPECT_EQ(TVLEditPersonalIntroductionsCell::heighForRowWithContent(""), 45);
  EXPECT_EQ(TVLEditPersonalIntroductionsCell::heighForRowWithContent("一行"), 45);

  auto screen = open(Value{{"personalNote", ""}, {"userName", "林小夏"}});
  auto table = screen->myTableView();
  const ui::IndexPath intro{3, 6};
  auto cell = textRow(*screen, intro);
  EXPECT_FALSE(cell->placeHolderLabel->isHidden());
  EXPECT_EQ(cell->placeHolderLabel->text(), "个人简介");
  ASSERT_TRUE(ui::driving::typeText(*cell->contentTextView, "喜欢户外"));
  EXPECT_TRUE(cell->placeHolderLabel->isHidden());
  EXPECT_EQ(screen->inputHeightDict().at(intro), 35);
  EXPECT_DOUBLE_EQ(table->rectForRowAtIndexPath(intro).height(), 45);

  // Key by key into whichever row's view has the keyboard, at its caret: each growth reloads
  // the row from the working copy and gives its text view the keyboard and the caret again.
  auto typeIntoRow = [&](const std::string& keys) {
    int growths = 0;
    for (size_t at = 0; at < keys.size(); at += 3) {  // one ideograph a key
      const double before = table->rectForRowAtIndexPath(intro).height();
      auto view = textRow(*screen, intro)->contentTextView;
      // The caret's location counts characters, so one typed ideograph moves it by one.
      const size_t caret = view->selectedRange().location;
      EXPECT_TRUE(ui::driving::typeText(*view, keys.substr(at, 3)));
      if (table->rectForRowAtIndexPath(intro).height() == before) continue;
      ++growths;
      auto grown = textRow(*screen, intro);
      EXPECT_EQ(grown->content(), screen->draft().introduction);
      EXPECT_TRUE(grown->contentTextView->isFirstResponder());
      EXPECT_TRUE(ui::Keyboard::shared().isVisible());
      EXPECT_EQ(grown->contentTextView->selectedRange(), (ui::Range{caret + 1, 0}));
      tvltest::settle(*clock);
      long cells = 0;
      for (const auto& view : table->subviews()) {
        cells += dynamic_cast<ui::TableViewCell*>(view.get()) != nullptr;
      }
      EXPECT_EQ(cells, static_cast<long>(table->visibleCells().size()));
    }
    return growths;
  };
  const std::string more = "，周末常去爬山和看话剧，也想找人一起走完西湖十景，再去一趟莫干山";
  EXPECT_GE(typeIntoRow(more), 1);
  std::string text = "喜欢户外" + more;
  EXPECT_EQ(screen->draft().introduction, text);
  // Once typing ends, the row is the text height plus 10 and the text view is exactly the text
  // height, so no line scrolls out of sight inside it.
  double textHeight = TVLEditPersonalIntroductionsCell::textHeightForContent(text);
  EXPECT_GT(textHeight, 35);
  EXPECT_EQ(screen->inputHeightDict().at(intro), textHeight);
  EXPECT_DOUBLE_EQ(table->rectForRowAtIndexPath(intro).height(), textHeight + 10);
  auto grown = textRow(*screen, intro);
  EXPECT_EQ(grown->origHeight(), textHeight);
  grown->layoutIfNeeded();
  EXPECT_DOUBLE_EQ(grown->contentTextView->frame().height(), textHeight);  // every line shows
  tvltest::settle(*clock);
  picture("edit_profile_grown_row");

  // Typing in the middle keeps going there across a growth.
  ASSERT_TRUE(ui::driving::selectRange(*grown->contentTextView, ui::Range{2, 0}));
  const std::string inside = "看书、跑步、做饭、养花、拍照、旅行，";
  EXPECT_GE(typeIntoRow(inside), 1);
  text = "喜欢" + inside + "户外" + more;
  EXPECT_EQ(screen->draft().introduction, text);
  EXPECT_EQ(textRow(*screen, intro)->contentTextView->text(), text);
}

TEST_F(EditProfileRowsTest, TheStripIsOneOrTwoRowsHighAndDeletingRemovesThoseEntries) {
  // The tile side follows the screen width. Three photos fit one strip row of w + 30, and a fourth
  // starts a second, for 2w + 45.
  const double w = tvl_photo::tileSide(ui::Screen::mainScreen().bounds().width());
  auto screen = open();
  auto table = screen->myTableView();
  EXPECT_DOUBLE_EQ(table->rectForRowAtIndexPath({1, 0}).height(), w + 30);
  // Appending to picturesArray does not refresh the table, so reloadData must run before the
  // height is read.
  screen->picturesArray()->append(TVLPhotoListEntry::make(colourImage(0.3)));
  table->reloadData();
  EXPECT_DOUBLE_EQ(table->rectForRowAtIndexPath({1, 0}).height(), 2 * w + 45);
  tvltest::settle(*clock);
  picture("edit_profile");

  // The pager on the second photo: delete it, then back.
  screen->deleteImageAtIndex(1, screen->picturesArray());
  tvltest::settle(*clock);
  auto pager =
      std::dynamic_pointer_cast<TVLDeletePhotoViewController>(navigation->topViewController());
  ASSERT_NE(pager, nullptr);
  // The entry is copied before the delete, so the later comparisons do not depend on the array's
  // slot.
  const TVLPhotoEntry hill = screen->picturesArray()->at(1);
  pager->removeDeleteImage();
  pager->backSuperVC();
  tvltest::settle(*clock);
  ASSERT_EQ(screen->picturesArray()->count(), 3u);
  for (const auto& entry : screen->picturesArray()->entries()) EXPECT_NE(entry, hill);
  // With three photos left, the strip is one row high again.
  EXPECT_DOUBLE_EQ(table->rectForRowAtIndexPath({1, 0}).height(), w + 30);
}

}  // namespace
}  // namespace peopletest
