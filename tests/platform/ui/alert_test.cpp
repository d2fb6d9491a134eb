/*
 * Drives alert views, action sheets and alert controllers shown over a key window, reading their
 * boxes and tapping buttons through the driving helpers. Recorder logs the delegate calls as
 * strings so each test compares the exact order of clicks and dismissals. An alert or sheet given
 * a cancel title puts cancel at index 0 with later buttons after it, while a sheet built with
 * every kind puts destructive first, the others next and cancel last.
 */
#include <gtest/gtest.h>

#include "platform/base/clock.h"
#include "platform/base/run_loop.h"
#include "platform/driving/ui/alerts.h"
#include "platform/ui/app/window.h"
#include "platform/ui/controllers/action_sheet.h"
#include "platform/ui/controllers/alert_controller.h"
#include "platform/ui/controllers/alert_view.h"
#include "tests/platform/ui/recording_controller.h"

namespace ui {
namespace {

using testsupport::EventLog;

// Implements both delegates in one object; alert entries include the tag so two alerts can be told
// apart in the log.
class Recorder : public AlertViewDelegate, public ActionSheetDelegate {
 public:
  void clickedButtonAtIndex(const std::shared_ptr<AlertView>& alert, long index) override {
    log.push_back("alert " + std::to_string(alert->tag()) + " clicked " + std::to_string(index));
  }
  void didDismissWithButtonIndex(const std::shared_ptr<AlertView>& alert, long index) override {
    log.push_back("alert dismissed " + std::to_string(index));
  }
  void clickedButtonAtIndex(const std::shared_ptr<ActionSheet>&, long index) override {
    log.push_back("sheet clicked " + std::to_string(index));
  }
  EventLog log;
};

class AlertTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window = std::make_shared<Window>();
    root = testsupport::makeController("A", std::make_shared<EventLog>());
    window->setRootViewController(root);
    window->makeKeyAndVisible();
  }
  std::shared_ptr<Window> window;
  std::shared_ptr<testsupport::RecordingController> root;
  // The fixture owns the recorder, since delegates are taken as weak_ptr and it must outlive the
  // alerts.
  std::shared_ptr<Recorder> recorder = std::make_shared<Recorder>();
};

TEST_F(AlertTest, AlertViewsByTagAndIndex) {
  auto update = std::make_shared<AlertView>("新版本", "有新版本可用", recorder, "关闭",
                                            std::vector<std::string>{"确定"});
  update->setTag(1000);
  // The cancel title takes index 0, so the other buttons start at 1.
  EXPECT_EQ(update->cancelButtonIndex(), 0);
  EXPECT_EQ(update->firstOtherButtonIndex(), 1);
  EXPECT_EQ(update->buttonTitleAtIndex(1), "确定");
  auto notice = std::make_shared<AlertView>(std::nullopt, "只有一个按钮",
                                            std::weak_ptr<AlertViewDelegate>(), std::nullopt);
  // Without a cancel title the index is -1 and the first added button takes 0.
  EXPECT_EQ(notice->cancelButtonIndex(), -1);
  EXPECT_EQ(notice->addButtonWithTitle("OK"), 0);
  notice->setTag(34567);
  update->show();
  notice->show();
  std::weak_ptr<AlertView> weakUpdate = update;
  update.reset();  // a shown alert keeps itself

  // The alert shown last is on top, so visibleAlert is the untitled one tagged 34567.
  ASSERT_NE(driving::visibleAlert(), nullptr);
  EXPECT_EQ(driving::visibleAlert()->ownerTag(), 34567);
  EXPECT_EQ(driving::visibleAlert()->title(), std::nullopt);
  EXPECT_EQ(notice->superview(), window);
  // visibleAlertWithTag reaches the alert beneath the top one.
  std::shared_ptr<AlertBoxView> box = driving::visibleAlertWithTag(1000);
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->buttonTitles(), (std::vector<std::string>{"关闭", "确定"}));
  // Two buttons share a row, the cancel one on the left.
  EXPECT_LT(box->buttonAtIndex(0)->frame().minX(), box->buttonAtIndex(1)->frame().minX());
  EXPECT_EQ(box->buttonAtIndex(0)->frame().minY(), box->buttonAtIndex(1)->frame().minY());

  EXPECT_TRUE(driving::tapAlertButton("OK"));  // the top alert: no delegate
  EXPECT_FALSE(notice->isVisible());
  // Index 1 on the update alert, now on top: the delegate hears the click, then the dismissal, and
  // the dismissed alert no longer keeps itself alive.
  EXPECT_TRUE(driving::tapAlertButton(1));
  EXPECT_EQ(recorder->log, (EventLog{"alert 1000 clicked 1", "alert dismissed 1"}));
  EXPECT_EQ(driving::visibleAlert(), nullptr);
  EXPECT_TRUE(weakUpdate.expired());
  EXPECT_FALSE(driving::tapAlertButton(0));
  // Both alert views have left the window, leaving a single subview.
  EXPECT_EQ(window->subviews().size(), 1u);
}

TEST_F(AlertTest, ActionSheetIndicesAndStyles) {
  // Made as the application's block helper makes it: cancel first, others added after.
  auto sheet = std::make_shared<ActionSheet>(std::nullopt, recorder, "取消", std::nullopt);
  sheet->addButtonWithTitle("举报");
  sheet->addButtonWithTitle("分享");
  sheet->setActionSheetStyle(ActionSheetStyle::BlackOpaque);
  EXPECT_EQ(sheet->cancelButtonIndex(), 0);
  EXPECT_EQ(sheet->firstOtherButtonIndex(), 1);
  // Made with every kind at once: destructive, others, cancel.
  ActionSheet full("t", std::weak_ptr<ActionSheetDelegate>(), "c", "d", {"x", "y"});
  EXPECT_EQ(full.destructiveButtonIndex(), 0);
  EXPECT_EQ(full.buttonTitleAtIndex(2), "y");
  EXPECT_EQ(full.cancelButtonIndex(), 3);

  sheet->showInView(root->view());
  std::shared_ptr<AlertBoxView> box = driving::visibleAlert();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->kind(), AlertBoxView::Kind::Sheet);
  // 667 - 8: the box ends 8 points above the bottom edge at 667.
  EXPECT_EQ(box->frame().maxY(), 667 - 8);  // at the bottom of the screen
  // Converted to window coordinates so buttons in different rows can be compared.
  Rect cancel = box->buttonAtIndex(0)->convertRectToView(box->buttonAtIndex(0)->bounds(), nullptr);
  Rect share = box->buttonAtIndex(2)->convertRectToView(box->buttonAtIndex(2)->bounds(), nullptr);
  EXPECT_GT(cancel.minY(), share.maxY());  // cancel apart, below
  // The sheet's titles run cancel, 举报, 分享, so tapping 分享 reports index 2.
  EXPECT_TRUE(driving::tapAlertButton("分享"));
  EXPECT_EQ(recorder->log, EventLog{"sheet clicked 2"});
  EXPECT_FALSE(sheet->isVisible());
}

TEST_F(AlertTest, AlertControllerActionsRunAfterDismissal) {
  // Time moves only when the test moves it, so the fade-in has not finished at the tap.
  auto clock = base::testing::installManualClock();
  EventLog handled;
  auto alert =
      AlertController::alertControllerWithTitle("提示", "确定删除?", AlertControllerStyle::Alert);
  alert->addAction(AlertAction::actionWithTitle("取消", AlertActionStyle::Cancel, nullptr));
  alert->addAction(AlertAction::actionWithTitle(
      "确定", AlertActionStyle::Default, [&](const std::shared_ptr<AlertAction>& action) {
        handled.push_back(action->title());
        // Records whether the alert is still presented at the moment the handler runs.
        handled.push_back(root->presentedViewController() ? "still presented" : "dismissed");
      }));
  root->presentViewController(alert, true);
  EXPECT_TRUE(root->isAppeared());  // the presenting screen stays
  ASSERT_NE(driving::visibleAlert(), nullptr);
  EXPECT_EQ(driving::visibleAlert()->message(), "确定删除?");
  // Tapped while still fading in.
  EXPECT_TRUE(driving::tapAlertButton(1));
  // The action ran only after the dismissal, even though the tap came during the fade-in.
  EXPECT_EQ(handled, (EventLog{"确定", "dismissed"}));
  EXPECT_EQ(driving::visibleAlert(), nullptr);
  EXPECT_EQ(alert->view()->superview(), nullptr);
}

}  // namespace
}  // namespace ui
