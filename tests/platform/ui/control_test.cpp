/*
 * Tests control target-action dispatch and how a button's look depends on its state. Target logs
 * each action it receives, with three handler shapes: no arguments, the sender, and the sender
 * with an event. Fixture places a custom 80×40 button tagged 1000 at (100, 100) in a 320×480 root,
 * so a touch at (110, 110) lands on it. The tests cover how touches map to control events, weak
 * and deduplicated targets, block actions, exclusive touch, per-state title values with fallback,
 * and image and title layout.
 */
#include "platform/ui/controls/control.h"

#include <gtest/gtest.h>

#include "platform/driving/ui/touches.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/gestures/touch_dispatcher.h"

namespace ui {
namespace {

class Target : public std::enable_shared_from_this<Target> {
 public:
  void tapped() { log.push_back("tapped"); }
  void clicked(const std::shared_ptr<Button>& sender) {
    // A null sender logs -1, so the log shows whether the button passed itself.
    log.push_back("clicked " + std::to_string(sender ? sender->tag() : -1));
  }
  void down(const std::shared_ptr<Control>&, const Event* event) {
    // The log entry records whether an event pointer came with the call.
    log.push_back(event ? "down+event" : "down");
  }
  std::vector<std::string> log;
};

struct Fixture {
  std::shared_ptr<View> root = std::make_shared<View>(Rect{0, 0, 320, 480});
  std::shared_ptr<Button> button = Button::buttonWithType(ButtonType::Custom);
  std::shared_ptr<Target> screen = std::make_shared<Target>();

  Fixture() {
    button->setFrame({100, 100, 80, 40});
    button->setTag(1000);
    root->addSubview(button);
  }
};

TEST(ControlTest, TouchesBecomeControlEventsForTargets) {
  Fixture f;
  f.button->addTarget(f.screen, &Target::clicked, ControlEventTouchUpInside);
  f.button->addTarget(f.screen, &Target::down, ControlEventTouchDown);
  f.button->addTarget(f.screen, &Target::tapped, ControlEventTouchUpOutside);

  // The tap returns the view that received it; a touch down with an event and a touch up inside
  // that passes the button both fire.
  EXPECT_EQ(driving::tap(f.root, {110, 110}), f.button);
  EXPECT_EQ(f.screen->log, (std::vector<std::string>{"down+event", "clicked 1000"}));
  EXPECT_FALSE(f.button->isHighlighted());

  // Dragged off the button before lifting: touch up outside.
  f.screen->log.clear();
  // The pan ends at (10, 10), outside the button, so touch down still fires but the lift becomes
  // touch up outside.
  driving::pan(f.root, {110, 110}, {10, 10});
  EXPECT_EQ(f.screen->log, (std::vector<std::string>{"down+event", "tapped"}));

  f.screen->log.clear();
  f.button->setEnabled(false);
  // A disabled button sends no actions at all.
  driving::tap(f.root, {110, 110});
  EXPECT_TRUE(f.screen->log.empty());
  EXPECT_EQ(f.button->state(), ControlStateDisabled);
}

TEST(ControlTest, TargetsAreWeakAndAddingTheSamePairTwiceFiresOnce) {
  Fixture f;
  f.button->addTarget(f.screen, &Target::tapped, ControlEventTouchUpInside);
  f.button->addTarget(f.screen, &Target::tapped, ControlEventTouchUpInside);  // a reused cell
  f.button->sendActionsForControlEvents(ControlEventTouchUpInside);
  // The same target and action registered twice for the same event fires once.
  EXPECT_EQ(f.screen->log.size(), 1u);

  std::weak_ptr<Target> weak = f.screen;
  f.screen.reset();
  EXPECT_TRUE(weak.expired()) << "the control must not keep its target alive";
  f.button->sendActionsForControlEvents(ControlEventTouchUpInside);  // no crash, pruned
  // Sending prunes the dead target, and it was the only registration, so no events remain.
  EXPECT_EQ(f.button->allControlEvents(), 0u);

  int blocks = 0;
  f.button->addAction([&](const std::shared_ptr<Control>&) { ++blocks; }, ControlEventValueChanged);
  // Of the two events in the mask, only value changed has a handler, so the block runs once.
  f.button->sendActionsForControlEvents(ControlEventValueChanged | ControlEventTouchDown);
  // A null target with value changed also removes the block action, so the next send leaves the
  // count at 1.
  f.button->removeTarget(nullptr, ControlEventValueChanged);
  f.button->sendActionsForControlEvents(ControlEventValueChanged);
  EXPECT_EQ(blocks, 1);
}

TEST(ControlTest, ExclusiveTouchKeepsOtherTouchesOut) {
  Fixture f;
  auto other = Button::buttonWithType(ButtonType::Custom);
  other->setFrame({0, 0, 50, 50});
  f.root->addSubview(other);
  f.button->setExclusiveTouch(true);
  auto& d = TouchDispatcher::shared();
  auto first = d.touchBegan(f.root, {110, 110});
  ASSERT_NE(first, nullptr);
  // While the exclusive button holds a touch, a touch on the other button at (10, 10) is refused.
  EXPECT_EQ(d.touchBegan(f.root, {10, 10}), nullptr);
  d.touchEnded(first, {110, 110});
  // Once the first touch ends, the other button accepts touches again.
  EXPECT_NE(d.touchBegan(f.root, {10, 10}), nullptr);
}

TEST(ButtonTest, StateValuesFallBackToNormal) {
  Fixture f;
  auto& b = *f.button;
  b.setTitle("关注", ControlStateNormal);
  b.setTitle("已关注", ControlStateSelected);
  b.setTitleColor(Color(1, 0, 0), ControlStateHighlighted);
  EXPECT_EQ(b.currentTitle(), "关注");
  // A colour is set only for highlighted, so the normal state uses a custom button's white
  // default.
  EXPECT_EQ(b.currentTitleColor(), Color::whiteColor()) << "custom buttons default to white";
  b.setSelected(true);
  EXPECT_EQ(b.currentTitle(), "已关注");
  EXPECT_EQ(b.titleLabel()->text(), "已关注");
  b.setSelected(false);
  b.setHighlighted(true);
  // Highlighted has no title of its own and falls back to the normal title, yet titleForState
  // still reports nothing for that state.
  EXPECT_EQ(b.currentTitle(), "关注");
  EXPECT_EQ(b.titleLabel()->textColor(), Color(1, 0, 0));
  EXPECT_EQ(b.titleForState(ControlStateHighlighted), std::nullopt);

  auto system = Button::buttonWithType(ButtonType::System);
  // A system button's default title colour is its tint colour.
  EXPECT_EQ(system->currentTitleColor(), system->tintColor());
}

TEST(ButtonTest, AttributedTitlesAndTitleShadowsFollowTheState) {
  Fixture f;
  auto& b = *f.button;
  AttributedString underlined("忘记密码?", {{UnderlineStyleAttributeName, UnderlineStyleSingle}});
  AttributedString bold("忘记密码?", {{FontAttributeName, Font::boldSystemFontOfSize(15)}});
  b.setTitle("plain", ControlStateNormal);
  b.setAttributedTitle(underlined, ControlStateNormal);
  b.setAttributedTitle(bold, ControlStateHighlighted);
  b.setTitleShadowColor(Color::grayColor(), ControlStateNormal);
  EXPECT_EQ(b.attributedTitleForState(ControlStateSelected), std::nullopt);
  EXPECT_EQ(b.currentTitle(), "plain");
  ASSERT_TRUE(b.titleLabel()->hasAttributedText());
  // The normal attributed title wins over the plain title in the label, though currentTitle still
  // gives the plain one.
  EXPECT_EQ(b.titleLabel()->attributedText(), underlined);
  EXPECT_EQ(b.titleLabel()->shadowColor(), Color::grayColor());

  b.setHighlighted(true);
  EXPECT_EQ(b.titleLabel()->attributedText(), bold);
  EXPECT_EQ(b.titleLabel()->shadowColor(), Color::grayColor());  // from normal
  b.setHighlighted(false);
  b.setAttributedTitle(std::nullopt, ControlStateNormal);
  b.setTitleShadowColor(std::nullopt, ControlStateNormal);
  // With the attributed title cleared, the label goes back to the plain text, and without the
  // shadow colour the offset stays at {0, -1}.
  EXPECT_FALSE(b.titleLabel()->hasAttributedText());
  EXPECT_EQ(b.titleLabel()->text(), "plain");
  EXPECT_EQ(b.titleLabel()->shadowColor(), std::nullopt);
  EXPECT_EQ(b.titleLabel()->shadowOffset(), (Size{0, -1}));
}

TEST(ButtonTest, LaysOutImageAndTitleWithInsetsAndAlignment) {
  Fixture f;
  auto& b = *f.button;
  b.setFrame({0, 0, 200, 40});
  b.setImage(Image::imageWithColor(Color::redColor(), {20, 20}), ControlStateNormal);
  b.setTitle("男", ControlStateNormal);
  b.layoutIfNeeded();
  Rect image = b.imageView()->frame();
  Rect title = b.titleLabel()->frame();
  EXPECT_EQ(image.size, (Size{20, 20}));
  // The image is centred vertically: (40 − 20) / 2 = 10.
  EXPECT_DOUBLE_EQ(image.minY(), 10);
  EXPECT_DOUBLE_EQ(title.minX(), image.maxX()) << "title right after the image";
  EXPECT_NEAR((image.minX() + title.maxX()) / 2, 100, 1e-9) << "centred together";

  b.setContentHorizontalAlignment(ContentHorizontalAlignment::Left);
  b.setImageEdgeInsets({0, -13, 0, 0});
  b.setContentEdgeInsets({0, 5, 0, 0});
  b.layoutIfNeeded();
  // Left alignment with a 5-point content inset starts the content at x 5; the −13 image inset
  // then moves only the image, to −8.
  EXPECT_DOUBLE_EQ(b.imageView()->frame().minX(), 5 - 13);
  // The title stays at 5 + 20 = 25, where it would be without the image inset.
  EXPECT_DOUBLE_EQ(b.titleLabel()->frame().minX(), 25);
}

}  // namespace
}  // namespace ui
