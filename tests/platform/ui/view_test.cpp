/*
 * Tests the view tree: subview order and ownership, views built in a constructor before any
 * shared_ptr holds them, frame, bounds, center and transform geometry, point and rect conversion,
 * autoresizing, layout passes, constraint constants, hit testing, first responder resignation and
 * touch delivery. Small View subclasses override one hook each, such as layout, pointInside,
 * responder permissions or touch handlers, so each test can see when the framework calls them.
 * makeView builds a view with a given frame and tag, and the hit-testing and lookup checks read
 * those tags back.
 */
#include "platform/ui/views/view.h"

#include <gtest/gtest.h>

#include "platform/base/run_loop.h"
#include "platform/driving/ui/touches.h"
#include "platform/ui/views/layout_constraint.h"

namespace ui {
namespace {

std::shared_ptr<View> makeView(Rect frame, long tag = 0) {
  auto v = std::make_shared<View>(frame);
  v->setTag(tag);
  return v;
}

TEST(ViewTest, HierarchyMovesReordersAndRefusesCycles) {
  auto root = makeView({0, 0, 100, 100});
  auto a = makeView({}, 1), b = makeView({}, 2), c = makeView({}, 3);
  root->addSubview(a);
  root->addSubview(b);
  // a is first, so inserting below it puts c at index 0; subviews run from back to front.
  root->insertSubviewBelow(c, a);
  EXPECT_EQ(root->subviews(), (std::vector<std::shared_ptr<View>>{c, a, b}));
  root->bringSubviewToFront(c);
  EXPECT_EQ(root->subviews(), (std::vector<std::shared_ptr<View>>{a, b, c}));
  // a moves to the slot directly after b.
  root->insertSubviewAbove(a, b);
  EXPECT_EQ(root->subviews(), (std::vector<std::shared_ptr<View>>{b, a, c}));

  // Adding c to another parent first takes it out of root, which leaves root with two subviews.
  a->addSubview(c);  // moves
  EXPECT_EQ(root->subviews().size(), 2u);
  EXPECT_EQ(c->superview(), a);
  // root is already above c through a, so making root a subview of c would form a loop.
  c->addSubview(root);  // a cycle: refused
  EXPECT_EQ(root->superview(), nullptr);
  // The lookup searches the whole subtree and finds c two levels down.
  EXPECT_EQ(root->viewWithTag(3), c);
  EXPECT_EQ(root->viewWithTag(1511131556L + 4), nullptr);

  std::weak_ptr<View> weakC = c;
  c->removeFromSuperview();
  EXPECT_TRUE(a->subviews().empty());
  c.reset();
  EXPECT_TRUE(weakC.expired()) << "a child does not keep itself alive through its parent";
}

// A view that adds its parts in its constructor, before a shared_ptr holds it, as views do on
// the phone: the parts stay, find their superview once it is shared, convert points through it
// and reach the window with it; one part taken out again in the constructor is gone.
class BuiltInConstructor : public View {
 public:
  // No shared_ptr owns this view yet, so the part reports no superview. Converting to the window
  // still applies the part's own origin, (20, 30).
  BuiltInConstructor() : View(Rect(0, 0, 200, 100)) {
    part = std::make_shared<View>(Rect(20, 30, 50, 40));
    addSubview(part);
    EXPECT_EQ(part->superview(), nullptr) << "not shared yet";
    EXPECT_EQ(part->convertPointToView({0, 0}, nullptr), (Point{20, 30}));
    // Added and then removed during construction, so it must not be among the subviews afterwards.
    auto dropped = std::make_shared<View>();
    addSubview(dropped);
    dropped->removeFromSuperview();
  }
  std::shared_ptr<View> part;
};

TEST(ViewTest, PartsAddedInTheConstructorBelongToTheView) {
  auto view = std::make_shared<BuiltInConstructor>();
  ASSERT_EQ(view->subviews(), (std::vector<std::shared_ptr<View>>{view->part}));
  // Once make_shared finishes, the part's superview is the view.
  EXPECT_EQ(view->part->superview(), view);
  EXPECT_TRUE(view->part->isDescendantOfView(view.get()));

  auto root = makeView({0, 0, 375, 667});
  root->addSubview(view);
  view->setFrame({100, 200, 200, 100});
  // Offsets add up: view at (100, 200) plus part at (20, 30) gives (120, 230), and a tap at (130,
  // 240) lands in the part.
  EXPECT_EQ(view->part->convertPointToView({0, 0}, root.get()), (Point{120, 230}));
  EXPECT_EQ(ui::driving::tap(root, {130, 240}), view->part);

  // With every other reference dropped, the part is freed, so no cycle holds it.
  std::weak_ptr<View> part = view->part;
  view->part.reset();
  view.reset();
  root.reset();
  EXPECT_TRUE(part.expired()) << "the view held its part, nothing else";
}

TEST(ViewTest, FrameBoundsCenterAndTransformAgree) {
  auto v = makeView({10, 20, 100, 50});
  // The center is the origin plus half the size: (10 + 50, 20 + 25).
  EXPECT_EQ(v->center(), (Point{60, 45}));
  EXPECT_EQ(v->bounds(), (Rect{0, 0, 100, 50}));
  v->setTransform(AffineTransform::makeScale(2, 2));
  // Scaling by 2 about the center (60, 45) makes a 200x100 frame at (-40, -5); the bounds keep
  // their size.
  EXPECT_EQ(v->frame(), (Rect{-40, -5, 200, 100}));
  EXPECT_EQ(v->bounds().size, (Size{100, 50}));
  v->setTransform(AffineTransform::identity());
  v->setCenter({0, 0});
  EXPECT_EQ(v->frame(), (Rect{-50, -25, 100, 50}));
}

TEST(ViewTest, ConvertsPointsAndRectsThroughBoundsAndTransforms) {
  auto root = makeView({0, 0, 375, 667});
  auto scroll = makeView({0, 64, 375, 603});
  auto cell = makeView({10, 100, 200, 44});
  root->addSubview(scroll);
  scroll->addSubview(cell);
  // A bounds origin of y 80 shifts the content up, so the cell's y of 100 shows at 64 + 100 - 80 =
  // 84 in root.
  scroll->setBounds({0, 80, 375, 603});  // scrolled down by 80
  EXPECT_EQ(cell->convertPointToView({0, 0}, nullptr), (Point{10, 84}));
  EXPECT_EQ(cell->convertPointFromView({10, 84}, root.get()), (Point{0, 0}));
  EXPECT_EQ(cell->convertRectToView(cell->bounds(), root.get()), (Rect{10, 84, 200, 44}));

  auto other = makeView({100, 0, 100, 100});
  root->addSubview(other);
  // Point (100, 100) maps to 125 + 100 * 0.5 = 175 and 25 + 100 * 0.5 = 75.
  other->setTransform(AffineTransform::makeScale(0.5, 0.5));  // frame (125, 25, 50, 50)
  EXPECT_EQ(other->convertPointToView({100, 100}, root.get()), (Point{175, 75}));
  EXPECT_EQ(other->convertRectFromView({125, 25, 50, 50}, root.get()), (Rect{0, 0, 100, 100}));
}

TEST(ViewTest, AutoresizingSharesTheChangeAmongFlexibleParts) {
  struct Case {
    ViewAutoresizing mask;
    Rect expected;
  };
  // The parent grows by 100 in width and 50 in height. Flexible width and height give 180x130;
  // flexible left and top margins give (110, 60); two flexible margins split the 100 evenly, so x
  // is 60.
  const Case cases[] = {
      {ViewAutoresizingNone, {10, 10, 80, 80}},
      {ViewAutoresizingFlexibleWidth | ViewAutoresizingFlexibleHeight, {10, 10, 180, 130}},
      {ViewAutoresizingFlexibleLeftMargin | ViewAutoresizingFlexibleTopMargin, {110, 60, 80, 80}},
      {ViewAutoresizingFlexibleLeftMargin | ViewAutoresizingFlexibleRightMargin, {60, 10, 80, 80}},
      // Margins and width in proportion: 10 : 80 : 10 of the 100 extra points.
      {ViewAutoresizingFlexibleLeftMargin | ViewAutoresizingFlexibleWidth |
           ViewAutoresizingFlexibleRightMargin,
       {20, 10, 160, 80}},
  };
  for (const Case& c : cases) {
    // A fresh parent and child for each case keep the masks apart.
    auto parent = makeView({0, 0, 100, 100});
    auto child = makeView({10, 10, 80, 80});
    child->setAutoresizingMask(c.mask);
    parent->addSubview(child);
    parent->setFrame({0, 0, 200, 150});
    EXPECT_EQ(child->frame(), c.expected) << "mask " << c.mask;
  }
}

class CountingView : public View {
 public:
  using View::View;
  // Counts each call and sizes the first subview to the full width and 10 tall.
  void layoutSubviews() override {
    ++layouts;
    if (!subviews().empty()) subviews()[0]->setFrame({0, 0, bounds().size.width, 10});
  }
  int layouts = 0;
};

class Owner : public ViewOwner {
 public:
  void viewDidLayoutSubviews() override { ++didLayout; }
  int didLayout = 0;
};

TEST(ViewTest, LayoutRunsOncePerPassOnTheMainLoopOrWhenForced) {
  auto root = std::make_shared<CountingView>(Rect{0, 0, 100, 100});
  auto child = makeView({});
  root->addSubview(child);
  auto owner = std::make_shared<Owner>();
  root->setOwner(owner);
  // A forced layout runs the pass once and tells the owner afterwards.
  root->layoutIfNeeded();
  EXPECT_EQ(root->layouts, 1);
  EXPECT_EQ(child->frame(), (Rect{0, 0, 100, 10}));
  EXPECT_EQ(owner->didLayout, 1);

  // Both the frame change and the explicit request are served by a single pass on the next main
  // loop turn, so the count is 2.
  root->setFrame({0, 0, 300, 100});
  root->setNeedsLayout();
  EXPECT_TRUE(root->needsLayout());
  base::RunLoop::main().runPending();
  EXPECT_EQ(root->layouts, 2);
  EXPECT_EQ(child->frame().size.width, 300);
  EXPECT_EQ(root->nextResponder(), owner);
}

TEST(ViewTest, ConstraintConstantsMoveTheirItems) {
  auto cell = makeView({0, 0, 320, 100});
  auto line = makeView({15, 99, 305, 1});
  cell->addSubview(line);
  auto height = LayoutConstraint::constraintWithItem(line, LayoutAttribute::Height, 1);
  auto bottom = LayoutConstraint::constraintWithItem(line, LayoutAttribute::Bottom, 0);
  cell->addConstraint(height);
  cell->addConstraint(bottom);
  height->setConstant(0.5);  // one device pixel at scale 2
  // The line's bottom is placed 0 from the cell's bottom: 100 - 0.5 = 99.5.
  bottom->apply();
  EXPECT_EQ(line->frame(), (Rect{15, 99.5, 305, 0.5}));
  cell->setFrame({0, 0, 375, 146});  // the bottom distance follows on the next layout pass
  cell->layoutIfNeeded();
  // After the layout pass the line's y is 146 - 0.5 = 145.5.
  EXPECT_EQ(line->frame(), (Rect{15, 145.5, 305, 0.5}));
}

class HoleView : public View {
 public:
  using View::View;
  // Touches in the top 20 points pass through to whatever is behind.
  bool pointInside(Point p, const Event* e) const override {
    return View::pointInside(p, e) && p.y >= 20;
  }
};

TEST(ViewTest, HitTestingHonoursOverridesHiddenAlphaAndInteraction) {
  auto root = makeView({0, 0, 320, 480}, 1);
  auto back = makeView({0, 0, 320, 480}, 2);
  auto hole = std::make_shared<HoleView>(Rect{0, 0, 320, 100});
  hole->setTag(3);
  auto toast = makeView({0, 200, 320, 40}, 4);
  toast->setUserInteractionEnabled(false);
  // Added last under hole, so it is tested before hole itself and wins at (310, 30).
  auto outside = makeView({300, 0, 100, 50}, 5);  // sticks out of `hole` on the right
  root->addSubview(back);
  root->addSubview(hole);
  root->addSubview(toast);
  hole->addSubview(outside);

  auto tagAt = [&](Point p) {
    auto hit = root->hitTest(p, nullptr);
    return hit ? hit->tag() : -1;
  };
  // hole sits above back, so it takes the touch.
  EXPECT_EQ(tagAt({50, 50}), 3);
  EXPECT_EQ(tagAt({50, 10}), 2) << "the hole lets the touch through";
  EXPECT_EQ(tagAt({50, 210}), 2) << "a view with interaction off is skipped";
  EXPECT_EQ(tagAt({310, 30}), 5);
  EXPECT_EQ(tagAt({330, 30}), -1) << "outside the root";
  // At this alpha the view is skipped and the touch reaches back.
  hole->setAlpha(0.005);
  EXPECT_EQ(tagAt({50, 50}), 2);
  hole->setAlpha(1);
  hole->setHidden(true);
  EXPECT_EQ(tagAt({50, 50}), 2);
}

class Field : public View {
 public:
  using View::View;
  bool canBecomeFirstResponder() const override { return true; }
  bool canResignFirstResponder() const override { return allowResign; }
  bool allowResign = true;
};

TEST(ViewTest, EndEditingResignsTheFirstResponderInsideTheSubtree) {
  auto root = makeView({0, 0, 100, 100});
  auto field = std::make_shared<Field>(Rect{0, 0, 50, 30});
  root->addSubview(field);
  ASSERT_TRUE(field->becomeFirstResponder());
  field->allowResign = false;
  // Without force, the refusal stands and the field stays first responder; with force it is
  // resigned.
  EXPECT_FALSE(root->endEditing(false));
  EXPECT_TRUE(field->isFirstResponder());
  EXPECT_TRUE(root->endEditing(true));
  EXPECT_FALSE(field->isFirstResponder());
}

class Recorder : public View {
 public:
  using View::View;
  void touchesBegan(const TouchSet& t, const Event* e) override { log += "began "; }
  void touchesEnded(const TouchSet& t, const Event* e) override { log += "ended "; }
  std::string log;
};

TEST(ViewTest, TouchesGoUpTheResponderChainFromViewsThatIgnoreThem) {
  auto root = std::make_shared<Recorder>(Rect{0, 0, 100, 100});
  auto plain = makeView({0, 0, 100, 100});
  root->addSubview(plain);
  // The plain view is the hit view. It ignores the touches, so they pass up to root, which logs
  // them.
  EXPECT_EQ(driving::tap(root, {10, 10}), plain);
  EXPECT_EQ(root->log, "began ended ");
}

}  // namespace
}  // namespace ui
