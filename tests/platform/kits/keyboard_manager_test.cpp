// The keyboard-avoidance manager moves the first responder's container (or scrolls its scroll
// view) so the responder clears the keyboard, and puts everything back.
#include <memory>

#include <gtest/gtest.h>

#include "platform/base/run_loop.h"
#include "platform/driving/base/relaunch.h"
#include "platform/kits/keyboard/keyboard_manager.h"
#include "platform/ui/app/window.h"
#include "platform/ui/lists/scroll_view.h"
#include "platform/ui/text/keyboard.h"
#include "platform/ui/text/text_field.h"
#include "platform/ui/text/text_view.h"

namespace kits {
namespace {

// 667-point screen, 216-point keyboard: its top at 451, the toolbar's at 407.
class KeyboardManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    base::driving::simulateRelaunch();  // the manager's defaults
    manager = &KeyboardManager::sharedManager();
    window = std::make_shared<ui::Window>();
    window->makeKeyAndVisible();
    screen = std::make_shared<ui::View>(window->bounds());
    window->addSubview(screen);
    low = std::make_shared<ui::TextField>(ui::Rect(20, 600, 335, 30));
    high = std::make_shared<ui::TextField>(ui::Rect(20, 100, 335, 30));
    screen->addSubview(low);
    screen->addSubview(high);
  }
  void TearDown() override {
    window->endEditing(true);
    base::RunLoop::main().runPending();
  }

  KeyboardManager* manager = nullptr;
  std::shared_ptr<ui::Window> window;
  std::shared_ptr<ui::View> screen;
  std::shared_ptr<ui::TextField> low, high;
};

TEST_F(KeyboardManagerTest, MovesTheScreenUpUntilTheKeyboardGoes) {
  struct Case {
    bool enabled;
    bool toolbar;
    double distance;
    double moved;
  };
  const Case cases[] = {
      {true, true, 10, 630 + 10 - 407},
      {true, false, 10, 630 + 10 - 451},
      {true, false, 0, 630 - 451},
      {false, true, 10, 0},
  };
  for (const Case& c : cases) {
    manager->setEnable(c.enabled);
    manager->setEnableAutoToolbar(c.toolbar);
    manager->setKeyboardDistanceFromTextField(c.distance);
    ASSERT_TRUE(low->becomeFirstResponder());
    EXPECT_DOUBLE_EQ(screen->frame().minY(), -c.moved) << c.toolbar << c.distance;
    EXPECT_DOUBLE_EQ(manager->movedDistance(), c.moved);
    low->resignFirstResponder();
    EXPECT_DOUBLE_EQ(screen->frame().minY(), 0);
  }
}

TEST_F(KeyboardManagerTest, FollowsTheFirstResponderAndTheSwitches) {
  ASSERT_TRUE(high->becomeFirstResponder());
  EXPECT_DOUBLE_EQ(screen->frame().minY(), 0);  // already clear of the keyboard
  ASSERT_TRUE(low->becomeFirstResponder());
  EXPECT_DOUBLE_EQ(screen->frame().minY(), -233);
  ASSERT_TRUE(high->becomeFirstResponder());
  EXPECT_DOUBLE_EQ(screen->frame().minY(), 0);  // back down for a field higher up

  ASSERT_TRUE(low->becomeFirstResponder());
  manager->setEnableAutoToolbar(false);
  EXPECT_DOUBLE_EQ(screen->frame().minY(), -189);
  manager->setEnable(false);  // a screen that moves its own views
  EXPECT_DOUBLE_EQ(screen->frame().minY(), 0);
  manager->setEnable(true);
  EXPECT_DOUBLE_EQ(screen->frame().minY(), -189);

  // A text view scrolls its own text: the screen moves for it.
  auto notes = std::make_shared<ui::TextView>(ui::Rect(20, 500, 335, 120));
  screen->addSubview(notes);
  ASSERT_TRUE(notes->becomeFirstResponder());
  EXPECT_DOUBLE_EQ(screen->frame().minY(), -(620 + 10 - 451));
  EXPECT_DOUBLE_EQ(notes->contentOffset().y, 0);
}

TEST_F(KeyboardManagerTest, ScrollsAScrollViewBeforeMovingTheScreen) {
  auto form = std::make_shared<ui::ScrollView>(window->bounds());
  form->setContentSize(ui::Size{375, 1000});
  screen->addSubview(form);
  auto field = std::make_shared<ui::TextField>(ui::Rect(20, 600, 335, 30));
  form->addSubview(field);

  ASSERT_TRUE(field->becomeFirstResponder());
  EXPECT_DOUBLE_EQ(form->contentOffset().y, 233);
  EXPECT_DOUBLE_EQ(form->contentInset().bottom, 667 - 407);  // the covered part scrolls into view
  EXPECT_DOUBLE_EQ(screen->frame().minY(), 0);
  ui::Rect shown = field->convertRectToView(field->bounds(), window.get());
  EXPECT_DOUBLE_EQ(shown.maxY() + 10, 407);

  field->resignFirstResponder();
  EXPECT_DOUBLE_EQ(form->contentInset().bottom, 0);
  EXPECT_DOUBLE_EQ(form->contentOffset().y, 233);  // within the content: left where it is
}

}  // namespace
}  // namespace kits
