/*
 * Checks that the shared Keyboard follows the first responder, through the will and did show and
 * hide notifications. SetUp installs a manual clock, observes all four notifications to record
 * each name with its decoded KeyboardInfo, and puts two typing views in a visible key window.
 * Tests change the first responder and compare the recorded names and frames; did notifications
 * arrive only after the clock passes the slide. TearDown removes the observers, whose callbacks
 * write into this fixture.
 */
#include "platform/ui/text/keyboard.h"

#include <gtest/gtest.h>

#include "platform/base/clock.h"
#include "platform/base/notification_center.h"
#include "platform/base/run_loop.h"
#include "platform/ui/app/window.h"
#include "tests/support/settle.h"

namespace ui {
namespace {

// Stands for a text field: it types text, so it brings the keyboard.
class TypingView : public View {
 public:
  using View::View;
  bool canBecomeFirstResponder() const override { return true; }
  // Flipping types makes the view a responder that does not use the keyboard.
  bool usesKeyboard() const override { return types; }
  bool types = true;
};

class KeyboardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    clock = base::testing::installManualClock();
    auto& centre = base::NotificationCenter::defaultCenter();
    for (const char* name : {KeyboardWillShowNotification, KeyboardDidShowNotification,
                             KeyboardWillHideNotification, KeyboardDidHideNotification}) {
      handles.push_back(
          centre.addObserverForName(name, nullptr, [this](const base::Notification& n) {
            names.push_back(n.name());
            infos.push_back(keyboardInfoFromNotification(n));
          }));
    }
    window = std::make_shared<Window>();
    window->makeKeyAndVisible();
    first = std::make_shared<TypingView>(Rect(0, 0, 100, 30));
    second = std::make_shared<TypingView>(Rect(0, 40, 100, 30));
    window->addSubview(first);
    window->addSubview(second);
  }
  void TearDown() override {
    for (auto& h : handles) base::NotificationCenter::defaultCenter().removeObserver(h.get());
  }

  std::shared_ptr<base::ManualClock> clock;
  std::vector<std::shared_ptr<base::NotificationObserver>> handles;
  std::vector<std::string> names;
  std::vector<KeyboardInfo> infos;
  std::shared_ptr<Window> window;
  std::shared_ptr<TypingView> first, second;
};

TEST_F(KeyboardTest, FollowsTheFirstResponder) {
  ASSERT_TRUE(first->becomeFirstResponder());
  ASSERT_EQ(names, std::vector<std::string>{KeyboardWillShowNotification});
  // The keyboard slides from just below the 667-point screen to 667 - 216 = 451, across the full
  // 375-point width.
  EXPECT_EQ(infos[0].beginFrame, Rect(0, 667, 375, 216));
  EXPECT_EQ(infos[0].endFrame, Rect(0, 451, 375, 216));
  EXPECT_EQ(infos[0].animationDuration, 0.25);
  EXPECT_EQ(infos[0].animationCurve, 7);
  EXPECT_TRUE(Keyboard::shared().isVisible());
  // The did-show comes only after the clock passes the 0.25 s slide.
  tvltest::settle(*clock, 0.25);
  EXPECT_EQ(names.back(), KeyboardDidShowNotification);

  // Moving to another field keeps the keyboard up (one more will-show, no hide).
  names.clear();
  infos.clear();
  ASSERT_TRUE(second->becomeFirstResponder());
  EXPECT_EQ(names, std::vector<std::string>{KeyboardWillShowNotification});
  // The keyboard is already up, so the second will-show starts and ends at the same frame.
  EXPECT_EQ(infos[0].beginFrame, infos[0].endFrame);

  // Ending editing on the window closes it.
  names.clear();
  infos.clear();
  window->endEditing(true);
  ASSERT_EQ(names, std::vector<std::string>{KeyboardWillHideNotification});
  // It hides immediately in state: isVisible is false before the slide has run.
  EXPECT_EQ(infos[0].endFrame.minY(), 667);
  EXPECT_FALSE(Keyboard::shared().isVisible());
  first->resignFirstResponder();  // nothing to hide
  tvltest::settle(*clock, 0.25);
  EXPECT_EQ(names,
            (std::vector<std::string>{KeyboardWillHideNotification, KeyboardDidHideNotification}));

  // A responder that does not type hides the keyboard when it takes over; removing a field
  // from the screen resigns it.
  names.clear();
  first->becomeFirstResponder();
  // The second view still becomes first responder but does not type, so the keyboard shown for the
  // first one is hidden at once.
  second->types = false;
  second->becomeFirstResponder();
  EXPECT_EQ(names,
            (std::vector<std::string>{KeyboardWillShowNotification, KeyboardWillHideNotification}));
  second->types = true;
  names.clear();
  // Resigning adds no notification here, because the keyboard is already hidden; names holds only
  // the next two.
  second->resignFirstResponder();
  first->becomeFirstResponder();
  // Leaving the view tree resigns the first view, which hides the keyboard.
  first->removeFromSuperview();
  EXPECT_EQ(names,
            (std::vector<std::string>{KeyboardWillShowNotification, KeyboardWillHideNotification}));
  tvltest::settle(*clock, 1);  // only the last slide reports its end
  EXPECT_EQ(names.back(), KeyboardDidHideNotification);
  // Every show since the last clear was overtaken by a hide before its slide ended, so no did-show
  // was sent.
  EXPECT_EQ(std::count(names.begin(), names.end(), std::string(KeyboardDidShowNotification)), 0);
}

}  // namespace
}  // namespace ui
