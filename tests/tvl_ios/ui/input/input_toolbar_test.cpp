// The input bar and its growing text view: riding the keyboard and dimming, the input limit
// with its toast, composing Chinese, growing to thirteen lines, the return key and sending;
// rendered bars of both styles.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/base/clock.h"
#include "platform/base/run_loop.h"
#include "platform/base/text.h"
#include "platform/driving/ui/touches.h"
#include "platform/driving/ui/typing.h"
#include "platform/kits/hud/toast_view.h"
#include "platform/ui/app/window.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/drawing/renderer.h"
#include "platform/ui/text/keyboard.h"
#include "tests/support/settle.h"
#include "tests/support/test_environment.h"
#include "tvl_ios/ui/input/BHInputToolbarView.h"
#include "tvl_ios/ui/views/RGBColor.h"

namespace {

// A comment screen: the return key inserts a line break, the button sends what it accepts.
class CommentScreen : public BHInputToolbarViewDelegate {
 public:
  // Answering false keeps editing going, and the bar then puts a line break into the text;
  // GrowsUpwardToThirteenLinesThenScrolls presses return and expects "\n" with the field still
  // first responder.
  std::optional<bool> expandingTextViewShouldReturn(
      const std::shared_ptr<BHExpandingTextView>&) override {
    return false;
  }
  // Records every press with its text, and also the text view's content at that moment, so a test
  // can see the text is still there while the screen reads it. Returning true only for non-empty
  // text makes an empty send a refusal, which leaves the keyboard up.
  std::optional<bool> inputButtonPressed(const std::string& text) override {
    sent.push_back(text);
    // Goes through the weak pointer makeBar sets, so the bar must still be alive when its button
    // is pressed.
    textAtSend = bar.lock()->textView()->text();
    return !text.empty();
  }
  std::vector<std::string> sent;
  std::string textAtSend;
  // Set by makeBar before the delegate is handed to the bar.
  std::weak_ptr<BHInputToolbarView> bar;
};

// Answers should-begin itself, as a screen may; it then has to register the bar itself.
class SelfRegisteringScreen : public CommentScreen {
 public:
  // In the test at the end, answering true here leaves the strip in place until
  // registNotification(true) is called.
  std::optional<bool> expandingTextViewShouldBeginEditing(
      const std::shared_ptr<BHExpandingTextView>&) override {
    return true;
  }
};

class InputToolbarTest : public ::testing::Test {
 protected:
  // The manual clock makes animations, toasts and keyboard moves advance only when a test settles
  // it. The window must be key and visible for a text view to become first responder. The screen
  // fills its bounds, 375 by 667 in the numbers below, and the title label puts content behind the
  // bar.
  void SetUp() override {
    clock = base::testing::installManualClock();
    window = std::make_shared<ui::Window>();
    window->makeKeyAndVisible();
    screen = std::make_shared<ui::View>(window->bounds());
    screen->setBackgroundColor(ui::Color::whiteColor());
    window->addSubview(screen);
    auto title = std::make_shared<ui::Label>(ui::Rect(16, 80, 343, 60));
    title->setText("周末一起爬香山，有没有人一起？");
    screen->addSubview(title);
  }
  // Ends editing by force and settles, so the keyboard is down before the next test starts.
  void TearDown() override {
    window->endEditing(true);
    tvltest::settle(*clock);
  }
  // The bar is made as large as the window. `max` is the input limit, `style` picks the layout (0
  // the 56-point strip, 1 the 110-point strip) and `title` is the button text. The delegate is
  // kept in delegate_ so the fixture owns it for the whole test, and it learns the bar before
  // setInputDelegate.
  std::shared_ptr<BHInputToolbarView> makeBar(long max, unsigned long style, const char* title,
                                              std::shared_ptr<CommentScreen> delegate = nullptr) {
    auto bar = BHInputToolbarView::createWithSuperViewFrame(window->bounds(), max, style, title);
    delegate_ = delegate ? delegate : std::make_shared<CommentScreen>();
    delegate_->bar = bar;
    bar->setInputDelegate(delegate_);
    screen->addSubview(bar);
    return bar;
  }
  // Empty when no toast is on the window, so an empty result means nothing was shown.
  std::string toastText() {
    auto toast = kits::ToastView::toastForView(*window);
    return toast ? toast->text() : "";
  }

  std::shared_ptr<base::ManualClock> clock;
  std::shared_ptr<ui::Window> window;
  std::shared_ptr<ui::View> screen;
  std::shared_ptr<CommentScreen> delegate_;
};

TEST_F(InputToolbarTest, StripRidesTheKeyboardDimsTheScreenAndATapClosesIt) {
  auto bar = makeBar(30, 0, "确认");
  bar->setDefaultShowToolBar(false);
  bar->textView()->setPlaceholder("请输入您的邀请码");
  auto strip = bar->toolbarContentView();
  // The bar is the screen's height plus the 56-point strip, 667 + 56 = 723, with the strip parked
  // below the visible area while the keyboard is down.
  EXPECT_EQ(bar->frame(), ui::Rect(0, 0, 375, 667 + 56));
  EXPECT_EQ(strip->frame(), ui::Rect(0, 667, 375, 56));  // just below the screen
  // The field is one line high whatever its first frame said.
  EXPECT_EQ(bar->textView()->frame(),
            ui::Rect(8, 10, 375 - 84, bar->textView()->minimumHeight() + 6));
  // The field is 375 - 84 = 291 wide from x 8, and the 60-point button sits 8 points from the
  // right edge at x 307, both 10 points below the strip's top.
  EXPECT_EQ(bar->sendButton()->frame(), ui::Rect(375 - 68, 10, 60, 38));
  // With the keyboard down the full-screen bar reports no hit, so taps reach the screen behind it.
  EXPECT_FALSE(bar->pointInside(ui::Point{100, 300}, nullptr));  // the screen stays usable

  ASSERT_TRUE(bar->textView()->internalTextView()->becomeFirstResponder());
  tvltest::settle(*clock);
  // The strip's top follows the keyboard at 667 - 56 - keyboard height, so its bottom meets the
  // keyboard's top.
  EXPECT_DOUBLE_EQ(strip->frame().minY(), 667 - 56 - ui::Keyboard::shared().height());
  EXPECT_TRUE(bar->keyboardIsVisible());
  // While editing, the bar dims the screen and claims every touch, which is what lets the tap
  // further down close the keyboard.
  EXPECT_EQ(bar->backgroundColor(), rgbColor(43, 43, 54, 0.3));
  EXPECT_TRUE(bar->pointInside(ui::Point{100, 300}, nullptr));
  ASSERT_TRUE(ui::driving::typeText(*bar->textView()->internalTextView(), "TVL2016"));
  ASSERT_TRUE(ui::Renderer::writePNG(*window, tvltest::artifactDir() + "/input_toolbar.png"));

  // Tapping the dimmed area ends editing, undims the bar and drops the strip back below the
  // screen, keeping the typed text.
  ui::driving::tap(window, ui::Point{100, 300});
  tvltest::settle(*clock);
  EXPECT_FALSE(ui::Keyboard::shared().isVisible());
  EXPECT_FALSE(bar->keyboardIsVisible());
  EXPECT_EQ(bar->backgroundColor(), ui::Color::clearColor());
  EXPECT_DOUBLE_EQ(strip->frame().minY(), 667);
  EXPECT_EQ(bar->textView()->text(), "TVL2016");

  // With the strip shown it rests on the bottom edge, and a tap on its text view opens the
  // keyboard.
  bar->setDefaultShowToolBar(true);
  // Shown, the strip rests at 667 - 56 = 611 without a keyboard.
  EXPECT_DOUBLE_EQ(strip->frame().minY(), 667 - 56);
  ui::driving::tapView(bar->textView()->internalTextView());
  tvltest::settle(*clock);
  EXPECT_TRUE(bar->textView()->internalTextView()->isFirstResponder());
  EXPECT_DOUBLE_EQ(strip->frame().minY(), 667 - 56 - ui::Keyboard::shared().height());
}

TEST_F(InputToolbarTest, TextLongerThanTheMaximumIsRefusedWithOneToast) {
  auto bar = makeBar(30, 0, "发送");
  auto input = bar->textView()->internalTextView();
  // A deletion on an empty text is refused silently.
  EXPECT_EQ(bar->textView()->shouldChangeTextInRange(input, ui::Range{0, 0}, ""), false);
  EXPECT_EQ(toastText(), "");

  const std::string thirty = "一二三四五六七八九十一二三四五六七八九十一二三四五六七八九十";
  ASSERT_TRUE(ui::driving::typeText(*input, thirty));
  EXPECT_EQ(bar->textView()->text(), thirty);  // exactly the maximum is accepted
  EXPECT_EQ(toastText(), "");
  // A thirty-first ideograph is refused, the text is unchanged and the toast names the limit of 30
  // for 1.5 seconds.
  ui::driving::typeText(*input, "多");
  EXPECT_EQ(bar->textView()->text(), thirty);
  EXPECT_EQ(toastText(), "评论内容不能超过30个字");
  ASSERT_NE(kits::ToastView::toastForView(*window), nullptr);
  EXPECT_DOUBLE_EQ(kits::ToastView::toastForView(*window)->duration(), 1.5);
  // Settling four times lets the toast's time run out so it leaves the window before the paste
  // checks.
  for (int i = 0; i < 4; ++i) tvltest::settle(*clock);
  EXPECT_EQ(kits::ToastView::toastForView(*window), nullptr);

  // A paste that would overflow is one refused change; a paste that fits is taken whole.
  ui::driving::deleteBackward(*input, 5);
  ui::driving::pasteText(*input, "一二三四五六");
  EXPECT_EQ(base::utf16Length(bar->textView()->text()), 25u);
  EXPECT_EQ(toastText(), "评论内容不能超过30个字");
  ui::driving::pasteText(*input, "😀😀");  // two units each
  // Length is counted in UTF-16 units: 25 + 2 × 2 = 29, within 30, so both emoji go in.
  EXPECT_EQ(base::utf16Length(bar->textView()->text()), 29u);
}

TEST_F(InputToolbarTest, ComposingChineseCountsTheReadingUntilItIsCommitted) {
  auto bar = makeBar(30, 0, "发送");
  auto input = bar->textView()->internalTextView();
  // Switched back to en-US at the end so later tests type with the default keyboard.
  ui::driving::switchKeyboard("zh-Hans");
  // The committed text is two characters, well under 30, so there is no toast.
  ASSERT_TRUE(ui::driving::composeText(*input, "nihao", "你好"));
  EXPECT_EQ(bar->textView()->text(), "你好");
  EXPECT_EQ(toastText(), "");

  // Near the limit a reading that would pass it is refused like any text; nothing goes over.
  bar->textView()->setText(std::string(27, 'a'));
  // With 27 letters, the five-letter reading would bring the count to 32; the test only requires
  // the result to stay at or under 30 and the toast to appear.
  ui::driving::composeText(*input, "zhong", "中");
  EXPECT_LE(base::utf16Length(bar->textView()->text()), 30u);
  EXPECT_EQ(toastText(), "评论内容不能超过30个字");
  ui::driving::switchKeyboard("en-US");
}

TEST_F(InputToolbarTest, GrowsUpwardToThirteenLinesThenScrolls) {
  auto bar = makeBar(255, 0, "发送");
  auto text = bar->textView();
  auto input = text->internalTextView();
  auto strip = bar->toolbarContentView();
  ASSERT_TRUE(input->becomeFirstResponder());
  tvltest::settle(*clock);
  // The keyboard's top, where the strip's bottom stays as the field grows.
  const double keyboardTop = 667 - ui::Keyboard::shared().height();
  const double oneLine = text->frame().height();
  // One line is the text view's minimum height plus 6 points, the same 6 that is added to the
  // maximum below.
  EXPECT_DOUBLE_EQ(oneLine, text->minimumHeight() + 6);

  // The return key inserts a line break, and the view grows at once for the empty line.
  ui::driving::typeText(*input, "第一行");
  // Return inserts the break because the delegate answered false, and the field stays first
  // responder.
  ui::driving::pressReturn(*input);
  EXPECT_EQ(text->text(), "第一行\n");
  EXPECT_TRUE(input->isFirstResponder());
  tvltest::settle(*clock);
  EXPECT_GT(text->frame().height(), oneLine);
  EXPECT_DOUBLE_EQ(strip->frame().maxY(), keyboardTop);  // grew upward
  // The strip grows by exactly what the field grew: 56 plus the difference from one line.
  EXPECT_DOUBLE_EQ(strip->frame().height(), 56 + text->frame().height() - oneLine);

  // The maximum holds thirteen lines.
  std::string thirteen = "1";
  for (int i = 2; i <= 13; ++i) thirteen += "\n" + std::to_string(i);
  // Thirteen lines are set straight on the internal view, so its fitting height at its own width
  // can be compared with maximumHeight within a point.
  input->setText(thirteen);
  EXPECT_NEAR(text->maximumHeight(),
              input->sizeThatFits(ui::Size{input->bounds().width(), 0}).height, 1);
  text->setText("");
  // Each typed number ends in a break, so thirteen of them leave an empty fourteenth line, more
  // than the maximum holds: the height stops at the maximum plus 6, scrolling turns on and the
  // indicator flashes once.
  for (int i = 1; i <= 13; ++i) ui::driving::typeText(*input, std::to_string(i) + "\n");
  tvltest::settle(*clock);
  EXPECT_DOUBLE_EQ(text->frame().height(), text->maximumHeight() + 6);
  EXPECT_TRUE(input->isScrollEnabled());
  EXPECT_EQ(input->indicatorFlashCount(), 1);
  // Two more lines keep the height capped and do not flash the indicator again.
  ui::driving::typeText(*input, "14\n15\n");
  tvltest::settle(*clock);
  EXPECT_DOUBLE_EQ(text->frame().height(), text->maximumHeight() + 6);
  EXPECT_EQ(input->indicatorFlashCount(), 1);
  EXPECT_DOUBLE_EQ(strip->frame().maxY(), keyboardTop);
  ASSERT_TRUE(ui::Renderer::writePNG(*window, tvltest::artifactDir() + "/input_toolbar_grown.png"));

  // The text "1\n" to "15\n" is 18 + 18 = 36 characters; deleting 20 leaves "1\n" to "8\n", eight
  // lines and an empty ninth, so scrolling turns off and the field shrinks below the maximum.
  ui::driving::deleteBackward(*input, 20);
  tvltest::settle(*clock);
  EXPECT_FALSE(input->isScrollEnabled());
  EXPECT_LT(text->frame().height(), text->maximumHeight());
}

TEST_F(InputToolbarTest, TheButtonSendsAndClearsOnlyWhatTheScreenAccepts) {
  auto bar = makeBar(255, 0, "发送");
  auto input = bar->textView()->internalTextView();
  ASSERT_TRUE(input->becomeFirstResponder());
  tvltest::settle(*clock);
  // An empty send is still reported, as "", and refused.
  ui::driving::tapView(bar->sendButton());
  EXPECT_EQ(delegate_->sent, std::vector<std::string>{""});
  EXPECT_TRUE(input->isFirstResponder());  // refused: the keyboard stays

  // The "\n" goes in as a line break, so the sent text has two lines.
  ui::driving::typeText(*input, "好的\n我也去");
  tvltest::settle(*clock);
  ui::driving::tapView(bar->sendButton());
  tvltest::settle(*clock);
  EXPECT_EQ(delegate_->sent.back(), "好的\n我也去");
  EXPECT_EQ(delegate_->textAtSend, "好的\n我也去");  // still there while the screen reads it
  // Once the send is accepted, the bar clears the field, closes the keyboard, shrinks the strip
  // back to 56 and shows the placeholder again.
  EXPECT_EQ(bar->textView()->text(), "");
  EXPECT_FALSE(ui::Keyboard::shared().isVisible());
  EXPECT_DOUBLE_EQ(bar->toolbarContentView()->frame().height(), 56);
  EXPECT_DOUBLE_EQ(bar->textView()->placeholderLabel()->alpha(), 1);

  // Stopped from following the keyboard, the strip stays put until editing begins again.
  bar->registNotification(false);
  auto other = std::make_shared<ui::TextView>(ui::Rect(16, 200, 343, 40));
  screen->addSubview(other);
  ASSERT_TRUE(other->becomeFirstResponder());
  tvltest::settle(*clock);
  EXPECT_DOUBLE_EQ(bar->toolbarContentView()->frame().minY(), 667 - 56);
}

TEST_F(InputToolbarTest, ReasonBarClosesTheKeyboardWithItsCloseButton) {
  // Style 1 has a 110-point strip; field and button sit 62 below its top, and the button is 40
  // tall against 38 in the other style.
  auto bar = makeBar(50, 1, "确认");
  bar->setDefaultShowToolBar(false);
  bar->textView()->setPlaceholder("请输入邀约变更理由");
  EXPECT_EQ(bar->toolbarContentView()->frame(), ui::Rect(0, 667, 375, 110));
  EXPECT_EQ(bar->textView()->frame(),
            ui::Rect(8, 62, 375 - 84, bar->textView()->minimumHeight() + 6));
  EXPECT_EQ(bar->sendButton()->frame(), ui::Rect(375 - 68, 62, 60, 40));
  auto input = bar->textView()->internalTextView();
  ASSERT_TRUE(input->becomeFirstResponder());
  tvltest::settle(*clock);
  EXPECT_DOUBLE_EQ(bar->toolbarContentView()->frame().minY(),
                   667 - 110 - ui::Keyboard::shared().height());
  ASSERT_TRUE(
      ui::Renderer::writePNG(*window, tvltest::artifactDir() + "/input_toolbar_reason.png"));
  ui::driving::typeText(*input, "时间改到下午三点");
  // The point 22 in from the strip's right edge and 22 down from its top, with the strip on the
  // keyboard; tapping it closes the keyboard without sending and keeps the text.
  ui::driving::tap(window, ui::Point{375 - 22, 667 - 110 - ui::Keyboard::shared().height() + 22});
  tvltest::settle(*clock);
  EXPECT_FALSE(ui::Keyboard::shared().isVisible());
  EXPECT_EQ(bar->textView()->text(), "时间改到下午三点");
  EXPECT_TRUE(delegate_->sent.empty());
}

TEST_F(InputToolbarTest, ADelegateThatAnswersShouldBeginMustRegisterTheBarItself) {
  auto bar = makeBar(30, 0, "发送", std::make_shared<SelfRegisteringScreen>());
  auto input = bar->textView()->internalTextView();
  // The delegate answers should-begin itself, so editing begins with keyboardIsVisible false and
  // the strip still at 611.
  ASSERT_TRUE(input->becomeFirstResponder());
  tvltest::settle(*clock);
  EXPECT_FALSE(bar->keyboardIsVisible());
  EXPECT_DOUBLE_EQ(bar->toolbarContentView()->frame().minY(), 667 - 56);
  // Resigning first makes the next becomeFirstResponder a fresh begin, which the now registered
  // bar follows.
  input->resignFirstResponder();
  tvltest::settle(*clock);
  bar->registNotification(true);
  ASSERT_TRUE(input->becomeFirstResponder());
  tvltest::settle(*clock);
  EXPECT_TRUE(bar->keyboardIsVisible());
}

}  // namespace
