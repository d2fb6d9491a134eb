// The report screen: the reasons, choosing one, the reason text with its limit and across
// rebuilds of its row, screenshots (the picker's maximum, removing them in the pager, their
// upload and its failure), the send's parameters, a double tap and the outcomes; rendered
// screen filled in and its sheet.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/base/text.h"
#include "platform/driving/kits/shown_feedback.h"
#include "platform/driving/ui/alerts.h"
#include "platform/driving/ui/lists.h"
#include "platform/driving/ui/touches.h"
#include "platform/driving/ui/typing.h"
#include "platform/kits/hud/toast_view.h"
#include "platform/kits/photos/album_picker_controller.h"
#include "platform/ui/controllers/navigation_bar.h"
#include "tests/support/held_answers.h"
#include "tests/tvl_ios/people/people_fixture.h"
#include "tvl_ios/people/photo_pager/TVLDeletePhotoViewController.h"
#include "tvl_ios/people/report/TVLReportOtherTableViewCell.h"
#include "tvl_ios/people/report/TVLReportOtherViewController.h"
#include "tvl_ios/ui/text/NSString+JSON.h"
#include "tvl_ios/ui/views/RGBColor.h"

namespace peopletest {
namespace {

using base::Value;

// Each constant names one server endpoint by its interface and api pair, used both to read the
// recorded requests and to program answers.
constexpr const char* kReasons = "interface=Base&api=ReasonsList";
constexpr const char* kReport = "interface=Feedback&api=Report";
constexpr const char* kToken = "interface=Qiniu&api=getToken";

class ReportScreenTest : public PeopleScreenTest {
 protected:
  // Opens the screen for user 20005 and waits for the reasons.
  std::shared_ptr<TVLReportOtherViewController> open(const std::string& userID = "20005") {
    auto screen = std::make_shared<TVLReportOtherViewController>();
    screen->setUserID(userID);
    screen->setHidesBottomBarWhenPushed(true);
    push(screen);
    // Waits until the reasons request has finished, whatever its answer.
    answered([&] { return !screen->reasonListAPIManager()->isLoading(); });
    return screen;
  }
  std::shared_ptr<TVLReportOtherTableViewCell> reasonRow(TVLReportOtherViewController& screen,
                                                         long row) {
    // Reasons are the rows of section 0; this gives nullptr for a row that is not laid out.
    return std::dynamic_pointer_cast<TVLReportOtherTableViewCell>(
        screen.reportTableView()->cellForRowAtIndexPath({0, row}));
  }
  std::shared_ptr<TVLReportOtherWithImagesTableViewCell> inputRow(
      TVLReportOtherViewController& screen) {
    // The input row is scrolled into view first so that its cell exists; after a rebuild this may
    // be a different cell than before.
    screen.reportTableView()->scrollToRowAtIndexPath({1, 0}, ui::TableViewScrollPosition::Bottom,
                                                     false);
    screen.reportTableView()->layoutIfNeeded();
    return std::dynamic_pointer_cast<TVLReportOtherWithImagesTableViewCell>(
        screen.reportTableView()->cellForRowAtIndexPath({1, 0}));
  }
  void send(TVLReportOtherViewController& screen) {
    // The send button sits in the table footer, so the footer is scrolled into view before the
    // tap.
    screen.reportTableView()->scrollRectToVisible(
        screen.reportTableView()->tableFooterView()->frame(), false);
    screen.reportTableView()->layoutIfNeeded();
    ui::driving::tapView(screen.sendButton());
  }
  std::string lastToastText() {
    auto toast = kits::driving::lastShownToast();
    // An empty string stands for "nothing shown".
    return toast ? toast->text() : "";
  }
  std::string lastHint() {
    auto hud = kits::driving::lastShownHUD();
    return hud ? hud->labelText() : "";
  }
  // Needs at least one recorded report request, since it reads the last one.
  std::map<std::string, std::string> lastReport() { return server->requests(kReport).back().form; }
  // Attaches `count` plain images as screenshots and rebuilds the rows.
  static void attach(TVLReportOtherViewController& screen, int count) {
    for (int i = 0; i < count; ++i) {
      // Each screenshot gets its own colour, 0.2, 0.4, …, and the reload rebuilds the input row so
      // it shows them.
      screen.picturesArray()->append(TVLPhotoListEntry::make(colourImage(0.2 * (i + 1))));
    }
    screen.reportTableView()->reloadData();
  }
};

TEST_F(ReportScreenTest, ShowsTheReasonsAndSendsNothingWithoutOne) {
  auto screen = open();
  // The reasons request carries no form fields.
  EXPECT_TRUE(server->requests(kReasons).back().form.empty());
  ASSERT_EQ(screen->reportTableView()->numberOfRowsInSection(0), 5);
  EXPECT_EQ(reasonRow(*screen, 0)->typeContentLabel->text(), "骚扰，发送不当言论");
  EXPECT_EQ(reasonRow(*screen, 4)->typeContentLabel->text(), "约会爽约或欺诈");
  EXPECT_EQ(screen->sendButton()->currentTitle(), "确认发送");

  auto row = inputRow(*screen);
  ASSERT_TRUE(ui::driving::typeText(*row->reportContentTextView(), "他一直发骚扰信息"));
  attach(*screen, 1);
  send(*screen);
  // Text and a screenshot alone are not enough: without a reason neither the upload token nor the
  // report is asked for.
  EXPECT_EQ(lastHint(), "您还未选择举报原因");
  EXPECT_TRUE(server->requests(kReport).empty());
  EXPECT_TRUE(server->requests(kToken).empty());
}

TEST_F(ReportScreenTest, OneReasonIsChosenTheOneTappedLast) {
  auto screen = open();
  ui::driving::tapView(reasonRow(*screen, 0)->selectedButton);
  EXPECT_EQ(screen->indexInt(), 0);
  ui::driving::tapRow(screen->reportTableView(), {0, 3});
  EXPECT_EQ(screen->indexInt(), 3);
  // The chosen one tapped again stays chosen.
  ui::driving::tapView(reasonRow(*screen, 3)->selectedButton);
  ui::driving::tapRow(screen->reportTableView(), {0, 3});
  EXPECT_EQ(screen->indexInt(), 3);
  for (long row = 0; row < 5; ++row) {
    auto cell = reasonRow(*screen, row);
    EXPECT_EQ(cell->selectedButton->isSelected(), row == 3) << row;
    // Only the chosen row is selected and dark; every other row is grey, and only its data entry
    // is marked.
    EXPECT_EQ(cell->typeContentLabel->textColor(),
              row == 3 ? rgbColor(43, 43, 54) : rgbColor(136, 136, 136))
        << row;
    EXPECT_EQ(screen->dataArray()[static_cast<size_t>(row)].typeSelected, row == 3);
  }
}

TEST_F(ReportScreenTest, AChosenReasonAloneSendsTheThreeFieldsAndSuccessCloses) {
  auto screen = open();
  std::weak_ptr<TVLReportOtherViewController> released = screen;
  ui::driving::tapRow(screen->reportTableView(), {0, 1});
  send(*screen);
  // The button is disabled as soon as the send starts.
  EXPECT_FALSE(screen->sendButton()->isUserInteractionEnabled());
  answered([&] { return navigation->topViewController() == home; });
  EXPECT_EQ(lastReport(), (std::map<std::string, std::string>{
                              {"reportedUserID", "20005"}, {"userID", "12"}, {"reportID", "2"}}));
  EXPECT_EQ(lastHint(), "举报成功");
  screen.reset();
  settle();
  // Once popped and released here, nothing else keeps the screen, so the weak pointer expires.
  EXPECT_TRUE(released.expired());
}

TEST_F(ReportScreenTest, TheTypedReasonSurvivesRebuildsAndIsSentWhileStillTyping) {
  auto screen = open();
  auto row = inputRow(*screen);
  ASSERT_TRUE(ui::driving::typeText(*row->reportContentTextView(), "冒用明星照片"));
  EXPECT_TRUE(row->placeHolderLab()->isHidden());
  // Choosing a reason and adding a screenshot rebuild the input row.
  ui::driving::tapRow(screen->reportTableView(), {0, 3});
  auto rebuilt = inputRow(*screen);
  // The reason tap rebuilt the row into a new cell, yet the typed text and the hidden placeholder
  // carry over.
  ASSERT_NE(rebuilt, row);
  EXPECT_EQ(rebuilt->reportContentTextView()->text(), "冒用明星照片");
  EXPECT_TRUE(rebuilt->placeHolderLab()->isHidden());
  ASSERT_TRUE(ui::driving::typeText(*rebuilt->reportContentTextView(), "，还骗钱"));
  // The field is still being edited when the button is tapped.
  ASSERT_TRUE(rebuilt->reportContentTextView()->isFirstResponder());
  send(*screen);
  answered([&] { return server->answeredCount(kReport) == 1; });
  // Text typed while the field is still editing goes into the report without ending editing first.
  EXPECT_EQ(lastReport().at("reason"), "冒用明星照片，还骗钱");
  EXPECT_EQ(lastReport().at("reportID"), "4");
}

TEST_F(ReportScreenTest, TheReasonKeepsThirtyCharactersOutsideAChineseComposition) {
  auto screen = open();
  auto field = inputRow(*screen)->reportContentTextView();
  const std::string thirty = "一二三四五六七八九十一二三四五六七八九十一二三四五六七八九十";
  ASSERT_TRUE(ui::driving::typeText(*field, thirty));
  // Thirty ideographs fill the limit exactly, one each, without a toast.
  EXPECT_EQ(field->text(), thirty);  // ideographs count one each
  EXPECT_EQ(kits::driving::lastShownToast(), nullptr);
  ASSERT_TRUE(ui::driving::typeText(*field, "a"));
  EXPECT_EQ(field->text(), thirty);
  // A 31st character is refused and the toast explains the limit.
  EXPECT_EQ(lastToastText(), "最多只能输入30个字哦！");

  ASSERT_TRUE(ui::driving::deleteBackward(*field, 30));
  ASSERT_TRUE(ui::driving::pasteText(*field, std::string(50, 'x')));
  // A paste of 50 characters is cut to the first 30.
  EXPECT_EQ(field->text(), std::string(30, 'x'));

  // While composing in simplified Chinese the text may run over; the commit cuts it.
  ASSERT_TRUE(ui::driving::deleteBackward(*field, 2));
  ui::driving::switchKeyboard("zh-Hans");
  ASSERT_TRUE(ui::driving::startComposing(*field, "nihao"));
  // 28 x's plus the marked "nihao" make 33 UTF-16 units, over the limit while composing.
  EXPECT_EQ(base::utf16Length(field->text()), 33u);
  ASSERT_TRUE(ui::driving::composeText(*field, "nihao", "你好啊"));
  // Committing "你好啊" brings the text back to 30: 28 x's and "你好".
  EXPECT_EQ(field->text(), std::string(28, 'x') + "你好");
  // Switching back keeps the tests after this one typing in en-US.
  ui::driving::switchKeyboard("en-US");
}

TEST_F(ReportScreenTest, ScreenshotsGoUpInOrderAndTravelAsImgs) {
  fillAlbum(4);
  auto screen = open();
  attach(*screen, 3);
  auto row = inputRow(*screen);
  EXPECT_EQ(row->collectionView()->numberOfItemsInSection(0), 4);
  // Three screenshots plus the add tile fit one row of 81.25 points.
  EXPECT_EQ(row->collectionView()->frame().height(), 81.25);
  // The add tile opens the album-only sheet for the one screenshot still allowed.
  ui::driving::tapItem(row->collectionView(), ui::IndexPath::indexPathForItem(3, 0));
  auto picker = TVLReportImagePicker::imagePicker();
  ASSERT_NE(picker->maskView(), nullptr);
  // At most four screenshots: with three attached, one is still allowed.
  EXPECT_EQ(picker->maxImageNumber(), 1);
  // The sheet's panel is 92 points high at the bottom of the 667-point screen and holds an album
  // button but no cancel button.
  EXPECT_EQ(picker->panelView()->frame(), ui::Rect(0, 575, 375, 92));
  settle();
  picture("report_screen_sheet");
  auto album = std::dynamic_pointer_cast<ui::Button>(
      picker->panelView()->viewWithTag(TVLReportImagePicker::kReportAlbumTag));
  ASSERT_NE(album, nullptr);
  EXPECT_EQ(album->currentTitle(), "相册");
  EXPECT_EQ(picker->panelView()->viewWithTag(TVLImagePicker::kCancelTag), nullptr);
  ui::driving::tapView(album);
  settle();
  auto albumPicker =
      std::dynamic_pointer_cast<kits::AlbumPickerController>(screen->presentedViewController());
  ASSERT_NE(albumPicker, nullptr);
  EXPECT_EQ(albumPicker->maximumNumberOfSelection(), 1);
  ASSERT_TRUE(albumPicker->gridController()->selectPhotoAtIndex(2));
  albumPicker->gridController()->finish();
  settle();
  ASSERT_EQ(screen->picturesArray()->count(), 4u);
  EXPECT_EQ(screen->picturesArray()->at(3)->kind(), TVLPhotoKind::kAlbumItem);
  row = inputRow(*screen);
  // At four screenshots the add tile is gone, so there are four items.
  EXPECT_EQ(row->collectionView()->numberOfItemsInSection(0), 4);  // no add tile at four
  // Four screenshots make two rows, as four photos of the strip do.
  EXPECT_EQ(row->collectionView()->frame().height(), 2 * 81.25 + 10);

  ui::driving::tapRow(screen->reportTableView(), {0, 0});
  ASSERT_TRUE(ui::driving::typeText(*inputRow(*screen)->reportContentTextView(), "聊天截图为证"));
  // Ending editing before the picture leaves no keyboard over the screen.
  screen->view()->endEditing(true);
  settle();
  picture("report_screen");
  send(*screen);
  answered([&] { return server->answeredCount(kReport) == 1; });
  // Each screenshot asks for its own token and makes its own upload, each file within
  // kScreenshotBytes.
  EXPECT_EQ(server->requests(kToken).size(), 4u);
  ASSERT_EQ(server->requests("/upload").size(), 4u);
  for (const auto& upload : server->requests("/upload")) {
    ASSERT_EQ(upload.files.count("file"), 1u);
    EXPECT_LE(upload.files.at("file").data.size(), TVLReportOtherViewController::kScreenshotBytes);
  }
  const auto imgs = toArrayOrNSDictionary(lastReport().at("imgs"));
  ASSERT_TRUE(imgs.has_value());
  ASSERT_EQ(imgs->size(), 4u);
  // The imgs field is a JSON array equal to what the screen kept from the uploads.
  EXPECT_EQ(*imgs, Value(screen->imgs()));
  EXPECT_EQ(lastReport().at("reason"), "聊天截图为证");
}

TEST_F(ReportScreenTest, AFailedUploadSendsNothingAndLetsTheUserTryAgain) {
  auto screen = open();
  attach(*screen, 2);
  ui::driving::tapRow(screen->reportTableView(), {0, 2});
  // Only the first token request fails; the retry gets the normal answer.
  server->addOneTimeAnswer(kToken, devserver::Answer::json({{"code", 500}, {"msg", "token过期"}}));
  send(*screen);
  EXPECT_FALSE(screen->sendButton()->isUserInteractionEnabled());
  // A failed upload turns the button back on, shows the retry hint and sends no report.
  answered([&] { return screen->sendButton()->isUserInteractionEnabled(); });
  EXPECT_EQ(lastHint(), "截图上传失败，请重试");
  EXPECT_TRUE(server->requests(kReport).empty());

  send(*screen);
  answered([&] { return server->answeredCount(kReport) == 1; });
  EXPECT_EQ(toArrayOrNSDictionary(lastReport().at("imgs"))->size(), 2u);
}

TEST_F(ReportScreenTest, ScreenshotsRemovedInThePagerLeaveTheSendWithoutImgs) {
  auto screen = open();
  attach(*screen, 2);
  // Tapping the second screenshot's tile opens the pager on it.
  ui::driving::tapItem(inputRow(*screen)->collectionView(), ui::IndexPath::indexPathForItem(1, 0));
  settle();
  auto pager =
      std::dynamic_pointer_cast<TVLDeletePhotoViewController>(navigation->topViewController());
  ASSERT_NE(pager, nullptr);
  EXPECT_EQ(pager->pageIndexLab()->text(), "2/2");
  for (int i = 0; i < 2; ++i) {
    ui::driving::tapView(navigation->navigationBar()->topItem()->rightBarButtonItem()->view());
    ASSERT_TRUE(ui::driving::tapAlertButton("删除"));
    settle();
  }
  // Deleting the last screenshot closes the pager, leaving the list empty and only the add tile.
  EXPECT_EQ(navigation->topViewController(), screen);
  EXPECT_TRUE(screen->picturesArray()->empty());
  EXPECT_EQ(inputRow(*screen)->collectionView()->numberOfItemsInSection(0), 1);

  ui::driving::tapRow(screen->reportTableView(), {0, 0});
  send(*screen);
  answered([&] { return server->answeredCount(kReport) == 1; });
  EXPECT_TRUE(server->requests(kToken).empty());
  // Without screenshots no token is asked for and the report has no imgs field.
  EXPECT_EQ(lastReport().count("imgs"), 0u);
}

TEST_F(ReportScreenTest, ASecondTapWhileSendingSendsNothingMore) {
  auto screen = open();
  ui::driving::tapRow(screen->reportTableView(), {0, 0});
  devserver::Answer failed =
      devserver::Answer::json({{"code", 400}, {"msg", "今天已经举报过TA了"}});
  // The held answer keeps the first report pending, so the second tap comes while it is still
  // sending.
  failed.held = true;
  server->addOneTimeAnswer(kReport, failed);
  send(*screen);
  send(*screen);
  ASSERT_TRUE(tvltest::releaseWhenAsked(*server, kReport, 1));
  answered([&] { return screen->sendButton()->isUserInteractionEnabled(); });
  EXPECT_EQ(server->requests(kReport).size(), 1u);
  // A failure keeps the screen with what was entered.
  EXPECT_EQ(lastToastText(), "今天已经举报过TA了");
  EXPECT_EQ(navigation->topViewController(), screen);
  EXPECT_EQ(screen->indexInt(), 0);
}

TEST_F(ReportScreenTest, WithoutAReportedUserNothingIsSent) {
  auto screen = open("");
  ui::driving::tapRow(screen->reportTableView(), {0, 0});
  send(*screen);
  settle();
  EXPECT_TRUE(server->requests(kReport).empty());
  // With an empty user id nothing is sent and the button never gets disabled.
  EXPECT_TRUE(screen->sendButton()->isUserInteractionEnabled());
}

TEST_F(ReportScreenTest, ReasonsThatAreNotAListGiveNoRowsAndAFailureShowsItsMessage) {
  server->addOneTimeAnswer(
      kReasons, devserver::Answer::json({{"code", 200}, {"msg", ""}, {"data", {{"a", 1}}}}));
  auto screen = open();
  // Reason data that is an object instead of a list gives no rows, so sending only shows the hint.
  EXPECT_EQ(screen->reportTableView()->numberOfRowsInSection(0), 0);
  send(*screen);
  EXPECT_EQ(lastHint(), "您还未选择举报原因");
  navigation->popViewControllerAnimated(false);
  settle();

  struct Case {
    Value msg;
    bool alert;
  };
  // A failure shows an alert only when its message is a non-empty string; an empty or null message
  // shows none.
  const Case cases[] = {{"服务器维护中", true}, {"", false}, {nullptr, false}};
  for (const Case& c : cases) {
    server->addOneTimeAnswer(kReasons, devserver::Answer::json({{"code", 500}, {"msg", c.msg}}));
    auto failed = std::make_shared<TVLReportOtherViewController>();
    failed->setUserID("20005");
    push(failed);
    answered([&] { return !failed->reasonListAPIManager()->isLoading(); });
    // When the reasons fail, the screen builds no table.
    EXPECT_EQ(failed->reportTableView(), nullptr);
    auto alert = ui::driving::visibleAlert();
    EXPECT_EQ(alert != nullptr, c.alert) << c.msg;
    if (alert) {
      ASSERT_TRUE(ui::driving::tapAlertButton("OK"));
    }
    navigation->popViewControllerAnimated(false);
    settle();
  }
}

}  // namespace
}  // namespace peopletest
