/*
 * Tests a collection view laid out by a flow layout and fed by a Grid, which serves as both its
 * data source and its flow-layout delegate over a vector of string sections. The fixture puts a
 * 375×600 view inside a 375×667 root and registers the cell class and the header and footer class
 * under the identifiers Grid dequeues with. It then hands Grid to the view, and each test fills
 * grid->data before anything is laid out. Grid records every move and selection the view reports,
 * so tests can compare what the data source was told with what the view shows. The tests cover
 * flow geometry, cell reuse while scrolling, tapping, long-press reordering, offset clamping after
 * deletion and batch-update consistency checks.
 */
#include "platform/ui/lists/collection_view.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/base/clock.h"
#include "platform/driving/ui/lists.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/gestures/long_press_gesture_recognizer.h"
#include "platform/ui/lists/collection_view_flow_layout.h"
#include "platform/ui/views/inconsistency.h"

namespace ui {
namespace {

// The constructor counts every instance in the static made, so a test can bound how many cells the
// view created rather than reused; SetUp zeroes the count.
class TextCell : public CollectionViewCell {
 public:
  explicit TextCell(const Rect& frame)
      : CollectionViewCell(frame), label(std::make_shared<Label>()) {
    ++made;
    contentView()->addSubview(label);
  }
  std::shared_ptr<Label> label;
  static inline int made = 0;
};

// One class serves both headers and footers; Grid writes the title each time the view dequeues
// one.
class TitleView : public CollectionReusableView {
 public:
  using CollectionReusableView::CollectionReusableView;
  std::string title;
};

// A grid of texts per section, reorderable by a long press as the application does it.
class Grid : public CollectionViewDataSource, public CollectionViewDelegateFlowLayout {
 public:
  long numberOfItemsInSection(const std::shared_ptr<CollectionView>&, long section) override {
    // The section index is not checked, so the view must only ask for sections below the count
    // returned next.
    return static_cast<long>(data[section].size());
  }
  std::optional<long> numberOfSectionsInCollectionView(
      const std::shared_ptr<CollectionView>&) override {
    return static_cast<long>(data.size());
  }
  std::shared_ptr<CollectionViewCell> cellForItemAtIndexPath(
      const std::shared_ptr<CollectionView>& view, const IndexPath& ip) override {
    // The static cast holds only because SetUp registered TextCell under "cell"; another class
    // under that identifier would make it invalid.
    auto cell = std::static_pointer_cast<TextCell>(
        view->dequeueReusableCellWithReuseIdentifier("cell", ip));
    cell->label->setText(data[ip.section][ip.row]);
    return cell;
  }
  std::shared_ptr<CollectionReusableView> viewForSupplementaryElementOfKind(
      const std::shared_ptr<CollectionView>& view, const std::string& kind,
      const IndexPath& ip) override {
    auto title = std::static_pointer_cast<TitleView>(
        view->dequeueReusableSupplementaryViewOfKind(kind, "title", ip));
    // For example, the header of section 1 reads "header 1", which the layout test checks.
    title->title = (kind == CollectionElementKindSectionHeader ? "header " : "footer ") +
                   std::to_string(ip.section);
    return title;
  }
  void moveItemAtIndexPath(const std::shared_ptr<CollectionView>&, const IndexPath& from,
                           const IndexPath& to) override {
    // The move is recorded before the data changes, so tests see the index paths exactly as the
    // view passed them.
    moves.emplace_back(from, to);
    // The string is copied out because the erase below destroys the element. The target row
    // indexes the list after removal: moving row 0 to row 4 of p0…p7 leaves p1…p7, and inserting
    // at 4 gives p1 p2 p3 p4 p0 p5 p6 p7.
    std::string item = data[from.section][from.row];
    data[from.section].erase(data[from.section].begin() + from.row);
    data[to.section].insert(data[to.section].begin() + to.row, item);
  }
  void didSelectItemAtIndexPath(const std::shared_ptr<CollectionView>&,
                                const IndexPath& ip) override {
    selections.push_back(ip);
  }
  std::optional<Size> sizeForItemAtIndexPath(const std::shared_ptr<CollectionView>&,
                                             const std::shared_ptr<CollectionViewLayout>&,
                                             const IndexPath& ip) override {
    // 355 is the full width between the 10-point insets, so each item of the wide section fills
    // its own line; nullopt leaves the layout's 100×100 item size.
    if (ip.section == wideSection) return Size{355, 60};
    return std::nullopt;
  }
  std::optional<Size> referenceSizeForFooterInSection(const std::shared_ptr<CollectionView>&,
                                                      const std::shared_ptr<CollectionViewLayout>&,
                                                      long section) override {
    // Only section 0 gets a 30-point footer; the layout test expects no footer view for section 1.
    if (section == 0) return Size{0, 30};
    return std::nullopt;
  }

  // The long press drives the interactive movement, as the application's controller does.
  void handleLongPress(const std::shared_ptr<LongPressGestureRecognizer>& press) {
    // The fixture's view field keeps the view alive for the whole test, so the lock succeeds while
    // gestures arrive.
    auto view = collection.lock();
    Point p = press->locationInView(view.get());
    // Began starts a movement, Changed moves its target, Ended commits it, and every other state
    // cancels it, so the movement cannot outlive the press.
    switch (press->state()) {
      case GestureRecognizerState::Began:
        // A press on an inset, a gap or a header finds no item and begins nothing, so the later
        // Changed and Ended calls have no movement to act on.
        if (auto ip = view->indexPathForItemAtPoint(p)) {
          view->beginInteractiveMovementForItemAtIndexPath(*ip);
        }
        break;
      case GestureRecognizerState::Changed:
        view->updateInteractiveMovementTargetPosition(p);
        break;
      case GestureRecognizerState::Ended:
        view->endInteractiveMovement();
        break;
      default:
        view->cancelInteractiveMovement();
    }
  }

  // The outer index is the section and the inner one the row. Tests change it before calling the
  // view's update methods, so the view's checks compare against the new counts.
  std::vector<std::vector<std::string>> data;
  // -1 matches no section, so by default every item uses the layout's size.
  long wideSection = -1;
  std::vector<std::pair<IndexPath, IndexPath>> moves;
  std::vector<IndexPath> selections;
  std::weak_ptr<CollectionView> collection;
};

// For example, numbered("a", 3) gives a0, a1, a2.
std::vector<std::string> numbered(const std::string& prefix, int count) {
  std::vector<std::string> items;
  for (int i = 0; i < count; ++i) items.push_back(prefix + std::to_string(i));
  return items;
}

class CollectionViewTest : public ::testing::Test {
 protected:
  // Items are 100×100 with 10-point insets and 40-point headers, and the view's width decides how
  // many items fit on a line. Classes are registered before the data source is set, and
  // grid->collection is filled so that handleLongPress can reach the view.
  void SetUp() override {
    root = std::make_shared<View>(Rect{0, 0, 375, 667});
    grid = std::make_shared<Grid>();
    layout = std::make_shared<CollectionViewFlowLayout>();
    layout->setItemSize({100, 100});
    layout->setSectionInset({10, 10, 10, 10});
    layout->setHeaderReferenceSize({0, 40});
    view = std::make_shared<CollectionView>(Rect{0, 0, 375, 600}, layout);
    view->registerClass<TextCell>("cell");
    view->registerClass<TitleView>(CollectionElementKindSectionHeader, "title");
    view->registerClass<TitleView>(CollectionElementKindSectionFooter, "title");
    root->addSubview(view);
    grid->collection = view;
    view->setDataSource(grid);
    view->setDelegate(grid);
    // The count is reset last, so cells made by earlier tests are not counted.
    TextCell::made = 0;
  }
  // One test installs a handler that captures a local vector by reference; clearing it here keeps
  // later tests from calling into that vector.
  void TearDown() override { setInconsistencyHandler(nullptr); }

  // Tests compare this list in item order against grid->data.
  std::vector<std::string> shownTexts() {
    std::vector<std::string> texts;
    for (const auto& cell : view->visibleCells()) {
      texts.push_back(std::static_pointer_cast<TextCell>(cell)->label->text());
    }
    return texts;
  }
  // The attributes pointer is dereferenced unchecked, so this is only for index paths that exist.
  Rect frameOf(const IndexPath& ip) { return view->layoutAttributesForItemAtIndexPath(ip)->frame; }

  std::shared_ptr<View> root;
  std::shared_ptr<Grid> grid;
  std::shared_ptr<CollectionViewFlowLayout> layout;
  std::shared_ptr<CollectionView> view;
};

TEST_F(CollectionViewTest, FlowLayoutJustifiesLinesUnderSectionHeaders) {
  grid->data = {numbered("a", 5), numbered("b", 2)};
  grid->wideSection = 1;
  // 355 points between the insets hold three 100-point items: the spare 55 is shared by the
  // two gaps. The last line keeps those gaps, so columns line up.
  EXPECT_EQ(frameOf({0, 0}), (Rect{10, 50, 100, 100}));
  // With 27.5 points per gap, the second column starts at 10 + 100 + 27.5 = 137.5 and the third at
  // 265.
  EXPECT_EQ(frameOf({0, 1}), (Rect{137.5, 50, 100, 100}));
  EXPECT_EQ(frameOf({0, 2}), (Rect{265, 50, 100, 100}));
  // The second line starts 10 below the first line's bottom at 150; the first line sits at 50
  // because of the 40-point header plus the 10-point top inset.
  EXPECT_EQ(frameOf({0, 3}), (Rect{10, 160, 100, 100}));
  EXPECT_EQ(frameOf({0, 4}), (Rect{137.5, 160, 100, 100}));
  // Section 0 ends with its inset and a 30-point footer at 270; section 1 has the delegate's
  // full-width items.
  auto footer = layout->layoutAttributesForSupplementaryViewOfKind(
      CollectionElementKindSectionFooter, {0, 0});
  ASSERT_TRUE(footer);
  EXPECT_EQ(footer->frame, (Rect{0, 270, 375, 30}));
  // Section 1's header spans 300–340 and the top inset adds 10, so the first wide item is at 350;
  // the next is at 350 + 60 + 10 = 420.
  EXPECT_EQ(frameOf({1, 0}), (Rect{10, 300 + 40 + 10, 355, 60}));
  EXPECT_EQ(frameOf({1, 1}), (Rect{10, 420, 355, 60}));
  // 420 + 60 + a 10-point bottom inset gives 490, with no footer after section 1.
  EXPECT_EQ(view->contentSize(), (Size{375, 490}));

  auto header = std::dynamic_pointer_cast<TitleView>(
      view->supplementaryViewForElementKind(CollectionElementKindSectionHeader, {1, 0}));
  ASSERT_NE(header, nullptr);
  EXPECT_EQ(header->title, "header 1");
  EXPECT_EQ(header->frame(), (Rect{0, 300, 375, 40}));
  EXPECT_EQ(view->supplementaryViewForElementKind(CollectionElementKindSectionFooter, {1, 0}),
            nullptr);

  // A narrower view lays out again: two items per line.
  view->setFrame({0, 0, 250, 600});
  // At width 250, the 230 points between the insets hold only two items, so item 2 wraps to the
  // second line at y 160.
  view->layoutIfNeeded();
  EXPECT_EQ(frameOf({0, 2}), (Rect{10, 160, 100, 100}));
}

TEST_F(CollectionViewTest, OnlyVisibleItemsHaveCellsAndCellsAreReused) {
  grid->data = {numbered("i", 600)};
  root->layoutIfNeeded();
  // 200 lines of three: 50 + 200 * 110 - 10 + 10 + 30.
  EXPECT_EQ(view->contentSize().height, 50 + 200 * 110 - 10 + 10 + 30);
  size_t first = view->visibleCells().size();
  EXPECT_EQ(first, 15u);  // five lines, at 50, 160, ... 490
  // Twenty drags of 500 points give exactly the 10000 offset expected below.
  for (int i = 0; i < 20; ++i) driving::dragScrollView(view, {0, -500});
  EXPECT_EQ(view->contentOffset().y, 10000);
  auto items = view->indexPathsForVisibleItems();
  ASSERT_FALSE(items.empty());
  // Line 90 spans 9950-10050.
  EXPECT_EQ(items.front(), (IndexPath{0, 270}));
  EXPECT_EQ(shownTexts().front(), "i270");
  EXPECT_EQ(view->cellForItemAtIndexPath({0, 0}), nullptr);
  // Scrolling 600 items stays within 24 cells, which shows cells are reused; the exact count is
  // not fixed.
  EXPECT_LE(TextCell::made, 24);
  // The section header at 0–40 has scrolled far off screen, so the view holds none for it.
  EXPECT_EQ(view->supplementaryViewForElementKind(CollectionElementKindSectionHeader, {0, 0}),
            nullptr);
}

TEST_F(CollectionViewTest, TappingAnItemSelectsIt) {
  grid->data = {numbered("i", 30)};
  root->layoutIfNeeded();
  driving::tapItem(view, {0, 4});
  driving::tapItem(view, {0, 25});
  // The delegate hears both taps, but only the later item stays selected.
  EXPECT_EQ(grid->selections, (std::vector<IndexPath>{{0, 4}, {0, 25}}));
  EXPECT_EQ(view->indexPathsForSelectedItems(), (std::vector<IndexPath>{{0, 25}}));
  EXPECT_TRUE(view->cellForItemAtIndexPath({0, 25})->isSelected());
}

TEST_F(CollectionViewTest, ALongPressDragReordersItems) {
  // A manual clock lets the long press's hold time pass through advance instead of waiting in real
  // time.
  auto clock = base::testing::installManualClock();
  grid->data = {numbered("p", 8)};
  auto press = std::make_shared<LongPressGestureRecognizer>();
  press->addTarget(grid, &Grid::handleLongPress);
  view->addGestureRecognizer(press);
  root->layoutIfNeeded();
  auto dragged = view->cellForItemAtIndexPath({0, 0});

  // Hold the first item, then drag it over the fifth (second line, middle).
  Point from = frameOf({0, 0}).center();
  Point over = frameOf({0, 4}).center();
  driving::Drag finger(root, from, clock.get());
  clock->advance(0.6);
  // Running pending work lets the recognizer act on the elapsed time, so the press reaches Began
  // before the drag.
  base::RunLoop::main().runPending();
  ASSERT_TRUE(view->isMovingItem());
  // The finger moves by the difference between the two item centres, so it ends over item 4.
  finger.moveBy({over.x - from.x, over.y - from.y});
  // While moving, the item is shown at its new place and its cell follows the finger.
  EXPECT_EQ(view->cellForItemAtIndexPath({0, 4}), dragged);
  EXPECT_EQ(dragged->center(), over);
  EXPECT_EQ(shownTexts(),
            (std::vector<std::string>{"p1", "p2", "p3", "p4", "p0", "p5", "p6", "p7"}));
  // The data source hears nothing until the movement ends.
  EXPECT_TRUE(grid->moves.empty());
  finger.end();

  EXPECT_FALSE(view->isMovingItem());
  ASSERT_EQ(grid->moves.size(), 1u);
  EXPECT_EQ(grid->moves[0], std::make_pair(IndexPath{0, 0}, IndexPath{0, 4}));
  EXPECT_EQ(grid->data[0],
            (std::vector<std::string>{"p1", "p2", "p3", "p4", "p0", "p5", "p6", "p7"}));
  EXPECT_EQ(shownTexts(), grid->data[0]);
  EXPECT_EQ(dragged->frame(), frameOf({0, 4}));
  // A long press that moves an item does not select it.
  EXPECT_TRUE(grid->selections.empty());

  // A cancelled movement puts everything back.
  ASSERT_TRUE(view->beginInteractiveMovementForItemAtIndexPath({0, 7}));
  view->updateInteractiveMovementTargetPosition(frameOf({0, 1}).center());
  EXPECT_EQ(shownTexts()[1], "p7");
  view->cancelInteractiveMovement();
  EXPECT_EQ(shownTexts(), grid->data[0]);
  EXPECT_EQ(grid->moves.size(), 1u);
}

// As a table's: items deleted under the offset bring it back to the content's end, where the
// last items show.
TEST_F(CollectionViewTest, AnOffsetTheShorterContentNoLongerReachesComesBackToItsEnd) {
  grid->data = {numbered("i", 600)};
  root->layoutIfNeeded();
  view->setContentOffset({0, 10000});
  ASSERT_FALSE(view->visibleCells().empty());
  std::vector<IndexPath> gone;
  for (long item = 30; item < 600; ++item) gone.push_back({0, item});
  // The data is shortened before the delete, so 600 − 570 = 30 matches the view's expectation
  // after the update.
  grid->data[0].resize(30);
  view->deleteItemsAtIndexPaths(gone);
  // Ten lines of three: 50 + 10 * 110 - 10 + 10 + 30 high, 600 of it shown.
  EXPECT_EQ(view->contentOffset(), (Point{0, 50 + 10 * 110 - 10 + 10 + 30 - 600}));
  std::vector<std::string> shown = shownTexts();
  ASSERT_FALSE(shown.empty());
  EXPECT_EQ(shown.back(), "i29");
}

TEST_F(CollectionViewTest, UpdatesAreCheckedAgainstTheDataSource) {
  std::vector<std::string> errors;
  // Inconsistencies go to this collector instead of the default handler, so the test can read
  // their text.
  setInconsistencyHandler([&](const std::string& m) { errors.push_back(m); });
  grid->data = {numbered("i", 4)};
  // Asking for visible cells makes the view load its four items, so the insert that follows is
  // checked against that count.
  view->visibleCells();
  grid->data[0].insert(grid->data[0].begin(), "new");
  view->performBatchUpdates([&] { view->insertItemsAtIndexPaths({{0, 0}}); }, nullptr);
  EXPECT_TRUE(errors.empty());
  EXPECT_EQ(shownTexts().front(), "new");

  // Popping the last item leaves four items while the insert claims five, so the view reports an
  // invalid count for section 0 and still ends up showing what the data holds.
  grid->data[0].pop_back();
  view->insertItemsAtIndexPaths({{0, 1}});
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("invalid number of items in section 0"), std::string::npos);
  EXPECT_EQ(shownTexts(), grid->data[0]);

  grid->data[0][1] = "changed";
  // The reload makes the view fetch the cell again, so a change made in place becomes visible.
  view->reloadItemsAtIndexPaths({{0, 1}});
  EXPECT_EQ(shownTexts()[1], "changed");
}

}  // namespace
}  // namespace ui
