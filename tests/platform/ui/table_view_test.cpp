/*
 * Tests the table view against a recording data source and delegate. The tests cover cell reuse
 * over long lists, row geometry from delegate heights, batched inserts, deletes and reloads, and
 * the content offset after content shrinks. They also cover reports of updates that disagree with
 * the data source, grouped and plain headers and footers, selection by tap and drag, swiped row
 * actions, registered cell factories, and a row reloaded from inside its own text view's change.
 * Each test fills a Feed's vectors and optional answers, then makeTable attaches a 375x600 table
 * to a 375x667 root view. The feed's counters asked, created, displayed and ended show how cells
 * were made and shown. TearDown removes any inconsistency handler so a capture never outlives its
 * test.
 */
#include "platform/ui/lists/table_view.h"

#include <map>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/base/notification_center.h"
#include "platform/driving/ui/lists.h"
#include "platform/driving/ui/touches.h"
#include "platform/driving/ui/typing.h"
#include "platform/ui/app/screen.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/text/keyboard.h"
#include "platform/ui/text/text_view.h"
#include "platform/ui/views/inconsistency.h"

namespace ui {
namespace {

// A table fed from a vector of sections of texts, with every callback recorded.
class Feed : public TableViewDataSource, public TableViewDelegate {
 public:
  long numberOfRowsInSection(const std::shared_ptr<TableView>&, long section) override {
    return static_cast<long>(data[section].size());
  }
  std::optional<long> numberOfSectionsInTableView(const std::shared_ptr<TableView>&) override {
    return static_cast<long>(data.size());
  }
  std::shared_ptr<TableViewCell> cellForRowAtIndexPath(const std::shared_ptr<TableView>& table,
                                                       const IndexPath& ip) override {
    ++asked;
    // Row 0 gets keptCell whenever it is set, bypassing the reuse pool; every other row dequeues
    // first and counts a new cell in created only when the pool gave none.
    if (ip == IndexPath{0, 0} && keptCell) return keptCell;
    auto cell = table->dequeueReusableCellWithIdentifier("row");
    if (!cell) {
      cell = std::make_shared<TableViewCell>(TableViewCellStyle::Default, "row");
      ++created;
    }
    // The text is set on fresh and dequeued cells alike, so a reused cell never keeps its previous
    // row's text.
    cell->textLabel()->setText(data[ip.section][ip.row]);
    return cell;
  }
  std::optional<std::string> titleForHeaderInSection(const std::shared_ptr<TableView>&,
                                                     long section) override {
    auto it = headerTitles.find(section);
    if (it == headerTitles.end()) return std::nullopt;
    return it->second;
  }
  std::optional<std::string> titleForFooterInSection(const std::shared_ptr<TableView>&,
                                                     long section) override {
    auto it = footerTitles.find(section);
    if (it == footerTitles.end()) return std::nullopt;
    return it->second;
  }
  std::optional<bool> canEditRowAtIndexPath(const std::shared_ptr<TableView>&,
                                            const IndexPath&) override {
    return editable;
  }
  void commitEditingStyle(const std::shared_ptr<TableView>& table, TableViewCellEditingStyle style,
                          const IndexPath& ip) override {
    // The data changes before deleteRowsAtIndexPaths, so the row count the table reads afterwards
    // already matches the deletion.
    data[ip.section].erase(data[ip.section].begin() + ip.row);
    table->deleteRowsAtIndexPaths({ip}, TableViewRowAnimation::Left);
  }

  std::optional<double> heightForRowAtIndexPath(const std::shared_ptr<TableView>&,
                                                const IndexPath& ip) override {
    // An unset rowHeight answers nullopt, leaving the table's default height, 44 points in these
    // tests.
    if (!rowHeight) return std::nullopt;
    return rowHeight(ip);
  }
  std::optional<double> heightForHeaderInSection(const std::shared_ptr<TableView>&,
                                                 long section) override {
    return headerHeight;
  }
  std::shared_ptr<View> viewForFooterInSection(const std::shared_ptr<TableView>&,
                                               long section) override {
    // customFooterSection is -1 unless a test sets it, so by default no section gets the custom
    // footer.
    return section == customFooterSection ? customFooter : nullptr;
  }
  std::optional<double> heightForFooterInSection(const std::shared_ptr<TableView>&,
                                                 long section) override {
    // The 40-point height goes with the custom footer; other sections answer nullopt and get the
    // table's default.
    if (section == customFooterSection) return 40;
    return std::nullopt;
  }
  void willDisplayCell(const std::shared_ptr<TableView>&, const std::shared_ptr<TableViewCell>&,
                       const IndexPath&) override {
    // displayed minus ended is the number of cells currently on screen, which the first test
    // compares with visibleCells.
    ++displayed;
  }
  void didEndDisplayingCell(const std::shared_ptr<TableView>&,
                            const std::shared_ptr<TableViewCell>&, const IndexPath&) override {
    ++ended;
  }
  std::optional<bool> shouldHighlightRowAtIndexPath(const std::shared_ptr<TableView>&,
                                                    const IndexPath& ip) override {
    // Only false refuses; nullopt leaves the table's default, which allows highlighting.
    if (ip == unselectable) return false;
    return std::nullopt;
  }
  void didSelectRowAtIndexPath(const std::shared_ptr<TableView>&, const IndexPath& ip) override {
    selections.push_back(ip);
  }
  void didDeselectRowAtIndexPath(const std::shared_ptr<TableView>&, const IndexPath& ip) override {
    deselections.push_back(ip);
  }
  std::optional<std::vector<std::shared_ptr<TableViewRowAction>>> editActionsForRowAtIndexPath(
      const std::shared_ptr<TableView>&, const IndexPath&) override {
    // An empty list answers nullopt, so the table falls back to its standard delete action when
    // the row is editable.
    if (actions.empty()) return std::nullopt;
    return actions;
  }

  std::vector<std::vector<std::string>> data;
  std::map<long, std::string> headerTitles;
  std::map<long, std::string> footerTitles;
  std::function<double(const IndexPath&)> rowHeight;
  std::optional<double> headerHeight;
  long customFooterSection = -1;
  std::shared_ptr<View> customFooter;
  // With nullopt and no custom actions, no row can be swiped open, as the delete test shows.
  std::optional<bool> editable;
  std::optional<IndexPath> unselectable;
  std::vector<std::shared_ptr<TableViewRowAction>> actions;
  // Handed out for row 0 every time, as screens that keep a cell in a property do.
  std::shared_ptr<TableViewCell> keptCell;
  int asked = 0;
  int created = 0;
  int displayed = 0;
  int ended = 0;
  std::vector<IndexPath> selections;
  std::vector<IndexPath> deselections;
};

std::vector<std::string> numbered(const std::string& prefix, int count) {
  std::vector<std::string> rows;
  // numbered("row ", 3) gives "row 0", "row 1", "row 2".
  for (int i = 0; i < count; ++i) rows.push_back(prefix + std::to_string(i));
  return rows;
}

class TableViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = std::make_shared<View>(Rect{0, 0, 375, 667});
    feed = std::make_shared<Feed>();
  }
  void TearDown() override { setInconsistencyHandler(nullptr); }

  std::shared_ptr<TableView> makeTable(TableViewStyle style = TableViewStyle::Plain) {
    // The table is 600 high inside a 667-high root, so cell counts depend on 600 points, not the
    // root's height.
    auto table = std::make_shared<TableView>(Rect{0, 0, 375, 600}, style);
    root->addSubview(table);
    table->setDataSource(feed);
    table->setDelegate(feed);
    return table;
  }
  // The texts of the visible cells, in row order.
  static std::vector<std::string> shownTexts(TableView& table) {
    std::vector<std::string> texts;
    for (const auto& cell : table.visibleCells()) texts.push_back(cell->textLabel()->text());
    return texts;
  }
  // The table's cells among its subviews (they must be exactly the visible ones).
  static size_t cellSubviews(const TableView& table) {
    size_t n = 0;
    // Counts only TableViewCell subviews, leaving out headers, footers and any other views the
    // table adds.
    for (const auto& v : table.subviews()) n += dynamic_cast<TableViewCell*>(v.get()) != nullptr;
    return n;
  }
  std::vector<std::string> captureInconsistencies() {
    // Inconsistency messages go into errors instead of the default handler until TearDown removes
    // the handler.
    setInconsistencyHandler([this](const std::string& m) { errors.push_back(m); });
    return {};
  }

  std::shared_ptr<View> root;
  std::shared_ptr<Feed> feed;
  std::vector<std::string> errors;
};

TEST_F(TableViewTest, AThousandRowsKeepOnlyTheVisibleCellsAndReuseThem) {
  feed->data = {numbered("row ", 1000)};
  auto table = makeTable();
  root->layoutIfNeeded();
  // 600 points of 44-point rows: rows 0-13.
  EXPECT_EQ(table->indexPathsForVisibleRows().size(), 14u);
  EXPECT_EQ(cellSubviews(*table), 14u);
  // 1000 rows of the default 44 points give 44000, at the table's own width.
  EXPECT_EQ(table->contentSize(), (Size{375, 44000}));
  // Rows off screen have no cell: row 20 starts at 880, below the 600-point bounds.
  EXPECT_EQ(table->cellForRowAtIndexPath({0, 20}), nullptr);

  // Scroll through the whole list by offsets and by drags.
  for (double y = 0; y <= 44000 - 600; y += 997) {
    table->setContentOffset({0, y});
    auto rows = table->indexPathsForVisibleRows();
    ASSERT_FALSE(rows.empty());
    // The first visible row is the one that holds the offset; for y = 997 that is row 22, spanning
    // 968 to 1012.
    EXPECT_EQ(rows.front().row, static_cast<long>(y / 44));
    // The tiny subtraction keeps a row that starts exactly at the bottom edge from counting as
    // visible.
    EXPECT_EQ(rows.back().row, static_cast<long>((y + 600 - 1e-9) / 44));
    // Cells scrolled out leave the view hierarchy, so the cell subviews match the visible rows at
    // each step.
    EXPECT_EQ(cellSubviews(*table), rows.size());
    EXPECT_EQ(shownTexts(*table).front(), "row " + std::to_string(rows.front().row));
  }
  table->setContentOffset({0, 0});
  for (int i = 0; i < 5; ++i) driving::dragScrollView(table, {0, -400});
  // Five drags of 400 points each move the offset to 2000.
  EXPECT_EQ(table->contentOffset(), (Point{0, 2000}));
  // 2000 / 44 is 45.45, so row 45 is partly shown at the top.
  EXPECT_EQ(shownTexts(*table).front(), "row 45");
  auto cell = table->cellForRowAtIndexPath({0, 50});
  ASSERT_NE(cell, nullptr);
  // Row 50 starts at 50 x 44 = 2200 and spans the table's width.
  EXPECT_EQ(cell->frame(), (Rect{0, 50 * 44, 375, 44}));
  EXPECT_EQ(table->indexPathForCell(cell), (IndexPath{0, 50}));

  // Hundreds of rows were shown with a screenful of cells.
  EXPECT_GT(feed->asked, 500);
  // A screenful is 14 or 15 rows, so at most 16 cells means scrolling reused cells instead of
  // making one per row.
  EXPECT_LE(feed->created, 16);
  EXPECT_EQ(feed->displayed - feed->ended, static_cast<int>(table->visibleCells().size()));
}

TEST_F(TableViewTest, ACellTheDataSourceKeepsIsNeverShownTwice) {
  feed->data = {numbered("row ", 100)};
  feed->keptCell = std::make_shared<TableViewCell>(TableViewCellStyle::Default, "row");
  feed->keptCell->textLabel()->setText("kept");
  auto table = makeTable();
  EXPECT_EQ(table->cellForRowAtIndexPath({0, 0}), feed->keptCell);
  table->setContentOffset({0, 1000});  // the kept cell goes into the pool
  table->setContentOffset({0, 0});     // and comes back from the data source, not the pool
  EXPECT_EQ(table->cellForRowAtIndexPath({0, 0}), feed->keptCell);
  table->setContentOffset({0, 20});  // row 14 dequeues a cell while row 0 still shows
  std::set<TableViewCell*> distinct;
  for (const auto& cell : table->visibleCells()) distinct.insert(cell.get());
  // No cell appears twice among the visible ones, so the kept cell showing row 0 was not also
  // handed out of the pool for row 14.
  EXPECT_EQ(distinct.size(), table->visibleCells().size());
  EXPECT_EQ(table->cellForRowAtIndexPath({0, 0}), feed->keptCell);
}

TEST_F(TableViewTest, VisibleRowsFollowTheDelegatesHeights) {
  feed->data = {numbered("a", 30), numbered("b", 30)};
  // Even rows are 30 high and odd rows 90.
  feed->rowHeight = [](const IndexPath& ip) { return ip.row % 2 ? 90.0 : 30.0; };
  auto table = makeTable();
  // Pairs of rows are 120 high; section 0 is 1800.
  EXPECT_EQ(table->rectForRowAtIndexPath({0, 3}), (Rect{0, 150, 375, 90}));
  // Section 1 begins right after section 0's 1800 points, as these sections add no header or
  // footer height.
  EXPECT_EQ(table->rectForRowAtIndexPath({1, 0}), (Rect{0, 1800, 375, 30}));
  EXPECT_EQ(table->contentSize().height, 3600);
  table->setContentOffset({0, 1700});
  auto rows = table->indexPathsForVisibleRows();
  ASSERT_FALSE(rows.empty());
  EXPECT_EQ(rows.front(), (IndexPath{0, 28}));  // 1680-1710
  EXPECT_EQ(rows.back(), (IndexPath{1, 8}));    // 2280-2310 reaches past 2300
  EXPECT_EQ(table->indexPathForRowAtPoint({10, 1805}), (IndexPath{1, 0}));
  // A point below the 3600 points of content has no row.
  EXPECT_EQ(table->indexPathForRowAtPoint({10, 5000}), std::nullopt);
}

TEST_F(TableViewTest, UpdatesKeepCellsAndDataInStep) {
  feed->data = {numbered("r", 5), numbered("s", 3)};
  auto table = makeTable();
  // Row 2's cell, kept to check after the update that the row still has the same cell rather than
  // a new one.
  auto third = table->cellForRowAtIndexPath({0, 2});
  // Selected without animation or scrolling so the selection can be followed through the update.
  table->selectRowAtIndexPath(IndexPath{0, 3}, false, TableViewScrollPosition::None);

  // Insert two rows at the top, delete the last, in one update.
  feed->data[0].insert(feed->data[0].begin(), {"new0", "new1"});
  feed->data[0].pop_back();
  table->beginUpdates();
  table->insertRowsAtIndexPaths({{0, 0}, {0, 1}}, TableViewRowAnimation::Fade);
  // The delete uses the index from before the update (old row 4, "r4"), while the inserts use
  // indexes from after it.
  table->deleteRowsAtIndexPaths({{0, 4}}, TableViewRowAnimation::Fade);
  table->endUpdates();
  // 5 + 2 - 1 = 6 rows.
  EXPECT_EQ(table->numberOfRowsInSection(0), 6);
  // The old row 2 keeps its cell, two rows lower; the selection moved with its row.
  EXPECT_EQ(table->cellForRowAtIndexPath({0, 4}), third);
  EXPECT_EQ(table->indexPathForSelectedRow(), (IndexPath{0, 5}));
  // All nine rows fit in 600 points, so every row of both sections has a visible cell.
  EXPECT_EQ(shownTexts(*table),
            (std::vector<std::string>{"new0", "new1", "r0", "r1", "r2", "r3", "s0", "s1", "s2"}));

  // Sections: insert one in front, delete the last.
  feed->data.insert(feed->data.begin(), {"t0"});
  feed->data.pop_back();
  table->beginUpdates();
  table->insertSections({0}, TableViewRowAnimation::Fade);
  // Section 1 means the section that was there before the update, the "s" rows; the old section 0
  // becomes section 1 once "t0" is inserted.
  table->deleteSections({1}, TableViewRowAnimation::Fade);
  table->endUpdates();
  EXPECT_EQ(table->numberOfSections(), 2);
  EXPECT_EQ(shownTexts(*table),
            (std::vector<std::string>{"t0", "new0", "new1", "r0", "r1", "r2", "r3"}));

  // A reloaded row gets a fresh cell from the data source.
  feed->data[1][2] = "changed";
  int asked = feed->asked;
  table->reloadRowsAtIndexPaths({{1, 2}}, TableViewRowAnimation::Automatic);
  // Exactly one more call to cellForRowAtIndexPath: only the reloaded row is asked for again.
  EXPECT_EQ(feed->asked, asked + 1);
  EXPECT_EQ(table->cellForRowAtIndexPath({1, 2})->textLabel()->text(), "changed");
  EXPECT_TRUE(errors.empty());
}

// Content that gets shorter under the offset brings the offset back to the content's end, so
// the table shows its last rows rather than nothing; an offset the shorter content still
// reaches stays where it was.
TEST_F(TableViewTest, AnOffsetTheShorterContentNoLongerReachesComesBackToItsEnd) {
  // Each case makes a new table of 100 rows at the given offset, runs change, then checks the
  // offset and the texts of the first and last cells shown.
  struct Case {
    const char* name;
    double offset;  // of 100 rows of 44 points (the last 644 with tallLast), 600 shown
    std::function<void(TableView&)> change;
    double expected;
    std::vector<std::string> firstAndLast;
    bool tallLast = false;
  };
  // Shortens section 0 from its end, so the remaining rows keep their texts.
  auto keep = [&](int rows) { feed->data[0].resize(static_cast<size_t>(rows)); };
  const std::vector<Case> cases = {
      {"the last rows deleted",
       3800,
       [&](TableView& t) {
         // 90 rows are 3960 points, so the furthest offset is 3960 - 600 = 3360, showing row 76
         // (3344 to 3388) through row 89.
         keep(90);
         std::vector<IndexPath> gone;
         for (long r = 90; r < 100; ++r) gone.push_back({0, r});
         t.deleteRowsAtIndexPaths(gone, TableViewRowAnimation::Fade);
       },
       90 * 44 - 600,
       {"row 76", "row 89"}},
      {"reloaded with fewer rows",
       3800,
       [&](TableView& t) {
         // 20 rows are 880 points, so the offset goes to 280, with row 6 (264 to 308) first.
         keep(20);
         t.reloadData();
       },
       20 * 44 - 600,
       {"row 6", "row 19"}},
      {"every row deleted",
       3800,
       [&](TableView& t) {
         // With no sections left the content is empty, the offset returns to 0 and no cell is
         // shown.
         feed->data.clear();
         t.deleteSections({0}, TableViewRowAnimation::Fade);
       },
       0,
       {}},
      {"the tall last row measured shorter",
       4300,
       [&](TableView& t) {
         // Rows 0 to 98 at 44 points plus a 644-point row 99 make 5000 points, so 4300 was
         // reachable; the empty update remeasures every row at 44, giving 4400 points, a limit of
         // 3800, and rows 86 to 99 on screen.
         feed->rowHeight = nullptr;
         t.beginUpdates();
         t.endUpdates();
       },
       100 * 44 - 600,
       {"row 86", "row 99"},
       true},
      {"rows deleted above a reachable offset",
       1000,
       [&](TableView& t) {
         // Removing the first ten leaves 90 rows and a limit of 3360, so 1000 still fits and
         // stays; index 22 (968 to 1012) now holds "row 32" and index 36 holds "row 46".
         feed->data[0].erase(feed->data[0].begin(), feed->data[0].begin() + 10);
         std::vector<IndexPath> gone;
         for (long r = 0; r < 10; ++r) gone.push_back({0, r});
         t.deleteRowsAtIndexPaths(gone, TableViewRowAnimation::Fade);
       },
       1000,
       {"row 32", "row 46"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    feed->data = {numbered("row ", 100)};
    feed->rowHeight = nullptr;
    if (c.tallLast) {
      feed->rowHeight = [](const IndexPath& ip) { return ip.row == 99 ? 644.0 : 44.0; };
    }
    auto table = makeTable();
    root->layoutIfNeeded();
    table->setContentOffset({0, c.offset});
    // Guards that each change starts from a table that shows rows.
    ASSERT_FALSE(table->visibleCells().empty());
    c.change(*table);
    EXPECT_EQ(table->contentOffset(), (Point{0, c.expected}));
    std::vector<std::string> shown = shownTexts(*table);
    std::vector<std::string> ends;
    if (!shown.empty()) ends = {shown.front(), shown.back()};
    EXPECT_EQ(ends, c.firstAndLast);
    EXPECT_EQ(cellSubviews(*table), shown.size());
    // Taken out of root so the next case's table is the only one left there.
    table->removeFromSuperview();
  }
  EXPECT_TRUE(errors.empty());

  // An offset past what the content reached before stays: a header scrolled out of sight
  // above a short list stays out when the list is read again, or its rows go.
  for (int rows : {0, 2}) {
    SCOPED_TRACE(rows);
    feed->data = {numbered("row ", rows)};
    feed->rowHeight = nullptr;
    auto table = makeTable();
    // The 44-point header sits above the rows, so an offset of 44 scrolls exactly past it.
    table->setTableHeaderView(std::make_shared<View>(Rect{0, 0, 375, 44}));
    root->layoutIfNeeded();
    table->setContentOffset({0, 44});
    // One empty section leaves content of just the 44-point header, shorter than the bounds, yet
    // the offset stays at 44.
    feed->data = {{}};
    table->reloadData();
    EXPECT_EQ(table->contentOffset(), (Point{0, 44}));
    table->removeFromSuperview();
  }
}

TEST_F(TableViewTest, AnUpdateThatDoesNotMatchTheDataSourceIsReported) {
  // Installed before any update so every report lands in errors.
  captureInconsistencies();
  feed->data = {numbered("r", 5)};
  auto table = makeTable();
  // Lets the table take its five rows from the data source before the mismatched insert.
  table->visibleCells();

  feed->data[0].push_back("one");
  feed->data[0].push_back("two");
  table->insertRowsAtIndexPaths({{0, 5}}, TableViewRowAnimation::Fade);  // two were added
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("invalid number of rows in section 0"), std::string::npos) << errors[0];
  // The message carries the data source's count, 7, against the 6 that a single insert would give.
  EXPECT_NE(errors[0].find("(7)"), std::string::npos);
  // The table recovered by reloading: it shows what the data source has.
  EXPECT_EQ(table->numberOfRowsInSection(0), 7);
  EXPECT_EQ(shownTexts(*table).back(), "two");

  struct Case {
    const char* what;
    std::function<void()> update;
  } cases[] = {
      {"delete a row that is not there",
       [&] {
         // Row 9 is past the seven rows.
         table->deleteRowsAtIndexPaths({{0, 9}}, TableViewRowAnimation::Fade);
       }},
      {"section count unchanged after an insert",
       [&] { table->insertSections({1}, TableViewRowAnimation::Fade); }},
      {"reload of a missing section",
       [&] { table->reloadSections({3}, TableViewRowAnimation::Fade); }},
      {"end without begin", [&] { table->endUpdates(); }},
  };
  // errors is cleared before each case, so each must report exactly one problem of its own.
  for (const Case& c : cases) {
    errors.clear();
    c.update();
    EXPECT_EQ(errors.size(), 1u) << c.what;
  }
}

TEST_F(TableViewTest, GroupedTableHasHeadersFootersAndFullWidthLastSeparators) {
  feed->data = {numbered("a", 2), numbered("b", 3)};
  feed->headerTitles = {{0, "账户"}};
  feed->footerTitles = {{1, "说明文字"}};
  feed->customFooterSection = 0;
  feed->customFooter = std::make_shared<View>();
  auto table = makeTable(TableViewStyle::Grouped);

  // Section 0: a title header (38), two rows, the custom footer (40). Section 1: the default
  // header (18), three rows, a title footer (38).
  EXPECT_EQ(table->rectForSection(0), (Rect{0, 0, 375, 38 + 88 + 40}));
  // Section 1 starts at 166, where section 0 ends.
  EXPECT_EQ(table->rectForHeaderInSection(1), (Rect{0, 166, 375, 18}));
  // The footer follows the 18-point header and three 44-point rows: 166 + 18 + 132 = 316.
  EXPECT_EQ(table->rectForFooterInSection(1), (Rect{0, 166 + 18 + 132, 375, 38}));

  auto header =
      std::dynamic_pointer_cast<TableViewHeaderFooterView>(table->headerViewForSection(0));
  ASSERT_NE(header, nullptr);
  EXPECT_EQ(header->textLabel()->text(), "账户");
  EXPECT_EQ(header->frame(), table->rectForHeaderInSection(0));
  EXPECT_EQ(table->footerViewForSection(0), feed->customFooter);
  // The custom footer sits after the 38-point header and 88 points of rows, at 126.
  EXPECT_EQ(feed->customFooter->frame(), (Rect{0, 126, 375, 40}));
  EXPECT_EQ(table->headerViewForSection(1), nullptr);  // no title, no view: only space

  // A delegate's 0 means "the default" in a grouped table; 0.01 is the way to say "none".
  feed->headerHeight = 0;
  table->reloadData();
  // headerHeight applies to every section, and its 0 still gives the grouped default of 18.
  EXPECT_EQ(table->rectForHeaderInSection(1).height(), 18);
  feed->headerHeight = 0.01;
  table->reloadData();
  EXPECT_EQ(table->rectForHeaderInSection(1).height(), 0.01);

  auto last = table->cellForRowAtIndexPath({1, 2});
  auto middle = table->cellForRowAtIndexPath({1, 1});
  // The last row of a grouped section draws its separator across the full width; other rows inset
  // it 15 points.
  EXPECT_EQ(last->separatorView()->frame().minX(), 0);
  EXPECT_EQ(middle->separatorView()->frame().minX(), 15);
  EXPECT_FALSE(middle->separatorView()->isHidden());
  table->setSeparatorStyle(TableViewCellSeparatorStyle::None);
  // Changing the separator style updates cells already on screen.
  EXPECT_TRUE(middle->separatorView()->isHidden());
}

TEST_F(TableViewTest, PlainHeadersStayAtTheTopWhileTheirSectionPasses) {
  feed->data = {numbered("a", 20), numbered("b", 20)};
  feed->headerTitles = {{0, "A"}, {1, "B"}};
  auto table = makeTable();
  // Each section: a 22-point header and 880 points of rows.
  table->setContentOffset({0, 300});
  // Section 0's header is pinned to the top edge at the offset while its section is still passing.
  EXPECT_EQ(table->headerViewForSection(0)->frame().minY(), 300);
  // Near the end of section 0 its header is pushed up by section 1's.
  table->setContentOffset({0, 890});
  // Section 1's header sits at its own place, 22 + 880 = 902, below the top edge at 890, so
  // section 0's header is pushed up to end where section 1's begins, at 880.
  EXPECT_EQ(table->headerViewForSection(0)->frame().minY(), 902 - 22);
  EXPECT_EQ(table->headerViewForSection(1)->frame().minY(), 902);
  table->setContentOffset({0, 1000});
  // At 1000, section 0 has ended above the top edge (at 902), so its header has no view and
  // section 1's header is pinned instead.
  EXPECT_EQ(table->headerViewForSection(0), nullptr);
  EXPECT_EQ(table->headerViewForSection(1)->frame().minY(), 1000);
}

TEST_F(TableViewTest, TableHeaderAndFooterViewsFrameTheSections) {
  feed->data = {numbered("a", 3)};
  auto table = makeTable();
  auto header = std::make_shared<View>(Rect{0, 0, 10, 120});
  auto footer = std::make_shared<View>(Rect{0, 0, 10, 50});
  table->setTableHeaderView(header);
  table->setTableFooterView(footer);
  table->layoutIfNeeded();
  // The header keeps its own height but is stretched to the table's width.
  EXPECT_EQ(header->frame(), (Rect{0, 0, 375, 120}));
  EXPECT_EQ(table->rectForRowAtIndexPath({0, 0}).minY(), 120);
  // Three 44-point rows, 132 points, lie between the table header and footer.
  EXPECT_EQ(footer->frame(), (Rect{0, 120 + 132, 375, 50}));
  EXPECT_EQ(table->contentSize().height, 120 + 132 + 50);
}

TEST_F(TableViewTest, TappingARowSelectsItButDraggingDoesNot) {
  feed->data = {numbered("r", 40)};
  feed->unselectable = IndexPath{0, 2};
  auto table = makeTable();
  root->layoutIfNeeded();

  auto hit = driving::tapRow(table, {0, 1});
  EXPECT_NE(hit, nullptr);
  EXPECT_EQ(feed->selections, (std::vector<IndexPath>{{0, 1}}));
  EXPECT_TRUE(table->cellForRowAtIndexPath({0, 1})->isSelected());
  // A completed tap leaves the row selected but no longer highlighted.
  EXPECT_FALSE(table->cellForRowAtIndexPath({0, 1})->isHighlighted());

  driving::tapRow(table, {0, 2});   // the delegate refuses it
  driving::tapRow(table, {0, 30});  // scrolled into view first
  EXPECT_EQ(feed->selections, (std::vector<IndexPath>{{0, 1}, {0, 30}}));
  // Selecting row 30 with single selection deselected row 1; the refused row 2 left no record.
  EXPECT_EQ(feed->deselections, (std::vector<IndexPath>{{0, 1}}));

  // A drag that starts on a row scrolls instead, and the row ends unhighlighted.
  driving::Drag drag(table->cellForRowAtIndexPath({0, 25}));
  EXPECT_TRUE(table->cellForRowAtIndexPath({0, 25})->isHighlighted());
  drag.moveBy({0, -100});
  EXPECT_FALSE(table->cellForRowAtIndexPath({0, 25})->isHighlighted());
  drag.end();
  // The drag added no selection.
  EXPECT_EQ(feed->selections.size(), 2u);

  // With multiple selection, taps toggle rows instead of replacing the selection.
  table->setAllowsMultipleSelection(true);
  driving::tapRow(table, {0, 31});
  driving::tapRow(table, {0, 30});  // a second tap deselects
  EXPECT_EQ(table->indexPathsForSelectedRows(), (std::vector<IndexPath>{{0, 31}}));
  table->reloadData();
  EXPECT_TRUE(table->indexPathsForSelectedRows().empty());
}

TEST_F(TableViewTest, SwipedRowActionsRunTheirHandlers) {
  feed->data = {numbered("r", 5)};
  std::vector<std::string> ran;
  // Two custom actions, the destructive one first; each handler records its own name with the
  // row's index path.
  feed->actions = {
      TableViewRowAction::rowActionWithStyle(
          TableViewRowActionStyle::Destructive, "删除",
          [&](const auto&, const IndexPath& ip) { ran.push_back("delete " + ip.description()); }),
      TableViewRowAction::rowActionWithStyle(
          TableViewRowActionStyle::Normal, "置顶",
          [&](const auto&, const IndexPath& ip) { ran.push_back("top " + ip.description()); }),
  };
  auto table = makeTable();
  root->layoutIfNeeded();

  driving::swipeRowLeft(table, {0, 1});
  // A left swipe reveals the actions of that one row.
  ASSERT_EQ(table->indexPathForRowWithRevealedActions(), (IndexPath{0, 1}));
  auto buttons = table->revealedActionButtons();
  ASSERT_EQ(buttons.size(), 2u);
  EXPECT_EQ(buttons[0]->currentTitle(), "删除");
  // The first action sits at the right edge; the content moved left to make room.
  Rect first = buttons[0]->convertRectToView(buttons[0]->bounds(), table.get());
  EXPECT_EQ(first.maxX(), 375);
  EXPECT_LT(table->cellForRowAtIndexPath({0, 1})->contentView()->frame().minX(), 0);

  // Tapping an action runs only its handler, with the swiped row's path, and closes the row.
  driving::tapView(buttons[1]);
  EXPECT_EQ(ran, (std::vector<std::string>{"top {0, 1}"}));
  EXPECT_EQ(table->indexPathForRowWithRevealedActions(), std::nullopt);
  // The content view returns to x = 0 once the actions are closed.
  EXPECT_EQ(table->cellForRowAtIndexPath({0, 1})->contentView()->frame().minX(), 0);

  // A tap elsewhere only puts the actions away.
  driving::swipeRowLeft(table, {0, 3});
  driving::tapRow(table, {0, 0});
  EXPECT_EQ(table->indexPathForRowWithRevealedActions(), std::nullopt);
  // The tap that closed row 3's actions did not select row 0.
  EXPECT_TRUE(feed->selections.empty());
}

TEST_F(TableViewTest, TheStandardDeleteActionCommitsTheEdit) {
  feed->data = {numbered("r", 4)};
  auto table = makeTable();
  root->layoutIfNeeded();
  driving::swipeRowLeft(table, {0, 0});
  EXPECT_EQ(table->indexPathForRowWithRevealedActions(), std::nullopt);  // not editable

  // With editable rows and no custom actions, a swipe reveals the table's standard delete button.
  feed->editable = true;
  driving::swipeRowLeft(table, {0, 2});
  auto buttons = table->revealedActionButtons();
  ASSERT_EQ(buttons.size(), 1u);
  EXPECT_EQ(buttons[0]->currentTitle(), "删除");
  // Its tap calls commitEditingStyle, which removes "r2" from the data and from the table.
  driving::tapView(buttons[0]);
  EXPECT_EQ(shownTexts(*table), (std::vector<std::string>{"r0", "r1", "r3"}));
}

class NibCell : public TableViewCell {
 public:
  using TableViewCell::TableViewCell;
  // Records the call so the test can see that the registered factory ran it.
  void awakeFromNib() override { awoken = true; }
  bool awoken = false;
};

TEST_F(TableViewTest, RegisteredFactoriesMakeCellsAndUnknownIdentifiersAreReported) {
  captureInconsistencies();
  auto table = makeTable();
  // The factory builds the cell and calls awakeFromNib itself; the name given at registration
  // becomes the cell's reuseIdentifier, as checked below.
  table->registerNib(
      [] {
        auto cell = std::make_shared<NibCell>(TableViewCellStyle::Subtitle);
        cell->awakeFromNib();
        return cell;
      },
      "NibCell");
  table->registerClass<TableViewHeaderFooterView>("header");

  auto cell =
      std::dynamic_pointer_cast<NibCell>(table->dequeueReusableCellWithIdentifier("NibCell"));
  ASSERT_NE(cell, nullptr);
  EXPECT_TRUE(cell->awoken);
  EXPECT_EQ(cell->reuseIdentifier(), "NibCell");
  EXPECT_NE(table->dequeueReusableHeaderFooterViewWithIdentifier("header"), nullptr);

  // An unknown identifier with the plain dequeue gives null and reports nothing.
  EXPECT_EQ(table->dequeueReusableCellWithIdentifier("nobody"), nullptr);
  EXPECT_TRUE(errors.empty());
  // The form taking an index path returns a cell even for an unknown identifier, and reports one
  // inconsistency.
  auto standIn = table->dequeueReusableCellWithIdentifier("nobody", {0, 0});
  EXPECT_NE(standIn, nullptr);
  EXPECT_EQ(errors.size(), 1u);
}

// Rows of text views that grow by 20 points every 10 characters; a row whose height changes is
// reloaded from inside its text view's own change, and the new cell's text view takes the
// keyboard again, as editing screens do.
class GrowingNotes : public TableViewDataSource, public TableViewDelegate, public TextViewDelegate {
 public:
  class NoteCell : public TableViewCell {
   public:
    explicit NoteCell(const std::string& identifier)
        : TableViewCell(TableViewCellStyle::Default, identifier),
          note(std::make_shared<TextView>(Rect{15, 0, 300, 44})) {
      contentView()->addSubview(note);
    }
    std::shared_ptr<TextView> note;
  };

  // Integer division: 0 to 9 characters give 44, 10 to 19 give 64, and 35 give 44 + 60 = 104.
  static double heightFor(const std::string& text) { return 44 + 20 * (text.size() / 10); }

  long numberOfRowsInSection(const std::shared_ptr<TableView>&, long) override {
    return static_cast<long>(notes.size());
  }
  std::shared_ptr<TableViewCell> cellForRowAtIndexPath(const std::shared_ptr<TableView>& table,
                                                       const IndexPath& ip) override {
    auto cell =
        std::dynamic_pointer_cast<NoteCell>(table->dequeueReusableCellWithIdentifier("note"));
    if (!cell) cell = std::make_shared<NoteCell>("note");
    cell->note->setText(notes[static_cast<size_t>(ip.row)]);
    // Every cell's text view, new or reused, reports its changes back to this object.
    cell->note->setDelegate(self);
    return cell;
  }
  std::optional<double> heightForRowAtIndexPath(const std::shared_ptr<TableView>&,
                                                const IndexPath& ip) override {
    return heightFor(notes[static_cast<size_t>(ip.row)]);
  }
  void textViewDidChange(const std::shared_ptr<TextView>& view) override {
    auto table = this->table.lock();
    // The text view sits inside the cell's content view, so the loop walks up the superviews to
    // the NoteCell.
    std::shared_ptr<View> cell = view->superview();
    while (cell && !dynamic_cast<NoteCell*>(cell.get())) cell = cell->superview();
    if (!table || !cell) return;
    std::optional<IndexPath> ip =
        table->indexPathForCell(std::static_pointer_cast<TableViewCell>(cell));
    // A cell that no longer belongs to a row has no index path, and the change is ignored.
    if (!ip) return;
    std::string& note = notes[static_cast<size_t>(ip->row)];
    const double before = heightFor(note);
    note = std::string(view->text());
    // Only a change of height reloads, so most keystrokes just update the stored note.
    if (heightFor(note) == before) return;
    // The reload gives the row a new cell, so the text view that was typed into no longer belongs
    // to the row; focus moves to the new cell's text view.
    table->reloadRowsAtIndexPaths({*ip}, TableViewRowAnimation::Automatic);
    ++reloads;
    noteAt(*table, *ip)->becomeFirstResponder();
  }

  static std::shared_ptr<TextView> noteAt(TableView& table, const IndexPath& ip) {
    auto cell = std::dynamic_pointer_cast<NoteCell>(table.cellForRowAtIndexPath(ip));
    // Null when the row has no visible cell.
    return cell ? cell->note : nullptr;
  }

  std::vector<std::string> notes;
  std::weak_ptr<TableView> table;
  // Lets cellForRowAtIndexPath hand this object to text views as their delegate; the test points
  // it at the notes object's own shared_ptr.
  std::weak_ptr<TextViewDelegate> self;
  int reloads = 0;
};

TEST_F(TableViewTest, ARowReloadedFromItsOwnTextViewsChangeLeavesNoStaleCells) {
  captureInconsistencies();
  auto notes = std::make_shared<GrowingNotes>();
  notes->notes = numbered("note ", 30);
  const IndexPath row{0, 10};  // 440-484
  // Row 10 starts empty, so typing takes its height through 44, 64, 84 and 104.
  notes->notes[10].clear();
  auto table = std::make_shared<TableView>(Rect{0, 0, 375, 600});
  root->addSubview(table);
  table->setDataSource(notes);
  table->setDelegate(notes);
  // Both members are weak, so the test's own shared pointers keep the table and notes alive.
  notes->table = table;
  notes->self = notes;
  // The table is lifted while the keyboard is up and put back when it goes, as a keyboard
  // manager does: the reloaded cell's text view leaves the keyboard mid-update.
  auto& centre = base::NotificationCenter::defaultCenter();
  std::vector<std::shared_ptr<base::NotificationObserver>> lifts{
      centre.addObserverForName(KeyboardWillShowNotification, nullptr,
                                [&](const base::Notification&) {
                                  table->setContentOffset({0, 200});
                                }),
      centre.addObserverForName(KeyboardWillHideNotification, nullptr,
                                [&](const base::Notification&) {
                                  table->setContentOffset({0, 0});
                                })};
  root->layoutIfNeeded();
  ASSERT_EQ(cellSubviews(*table), table->visibleCells().size());

  // Key by key into whichever view has the row now: three reloads on the way.
  const std::string typed = "walk the dog, then water the plants";
  for (char key : typed) {
    // The row's text view is looked up again for each key, since each reload swaps it.
    ASSERT_TRUE(driving::typeText(*GrowingNotes::noteAt(*table, row), std::string(1, key)));
    root->layoutIfNeeded();
    // After each key the subviews still hold exactly the visible cells, so no cell left over from
    // a reload stays behind.
    ASSERT_EQ(cellSubviews(*table), table->visibleCells().size()) << "after '" << key << "'";
  }
  // The observers are removed so their lambdas, which capture locals by reference, are not run
  // after the test.
  for (const auto& lift : lifts) centre.removeObserver(lift.get());
  EXPECT_EQ(notes->reloads, 3);
  EXPECT_EQ(notes->notes[10], typed);
  EXPECT_EQ(table->rectForRowAtIndexPath(row).height(), 104);
  auto note = GrowingNotes::noteAt(*table, row);
  ASSERT_NE(note, nullptr);
  EXPECT_TRUE(note->isFirstResponder());
  EXPECT_EQ(note->text(), typed);
  // Exactly the rows in the bounds have cells, each once, where its row is.
  EXPECT_EQ(table->indexPathsForVisibleRows(), table->indexPathsForRowsInRect(table->bounds()));
  std::set<TableViewCell*> distinct;
  for (const auto& cell : table->visibleCells()) {
    // Each cell sits exactly at its row's rect.
    EXPECT_EQ(cell->frame(), table->rectForRowAtIndexPath(*table->indexPathForCell(cell)));
    distinct.insert(cell.get());
  }
  EXPECT_EQ(distinct.size(), table->visibleCells().size());
  EXPECT_TRUE(errors.empty());
}

TEST(TableViewCellTest, StandardStylesLayOutTheirLabelsImageAndAccessory) {
  auto cell = std::make_shared<TableViewCell>(TableViewCellStyle::Value1, "c");
  cell->setFrame({0, 0, 375, 50});
  cell->textLabel()->setText("昵称");
  cell->detailTextLabel()->setText("小明");
  cell->imageView()->setImage(Image::imageWithColor(Color::redColor(), {30, 30}));
  cell->setAccessoryType(TableViewCellAccessoryType::DisclosureIndicator);
  cell->layoutIfNeeded();
  // The chevron is 8 wide, 15 from the right; the content stops 10 before it.
  EXPECT_EQ(cell->contentView()->frame(), (Rect{0, 0, 375 - 33, 50}));
  // The 30-point image is centred in the 50-point row: (50 - 30) / 2 = 10.
  EXPECT_EQ(cell->imageView()->frame(), (Rect{15, 10, 30, 30}));
  // The text starts 15 points after the image: 15 + 30 + 15 = 60.
  EXPECT_EQ(cell->textLabel()->frame().minX(), 60);
  // Value1 right-aligns the detail text 15 points before the content's end.
  EXPECT_EQ(cell->detailTextLabel()->frame().maxX(), 375 - 33 - 15);
  EXPECT_EQ(cell->detailTextLabel()->textAlignment(), TextAlignment::Right);

  auto plain = std::make_shared<TableViewCell>();
  // The default style makes no detail label.
  EXPECT_EQ(plain->detailTextLabel(), nullptr);
  plain->setSelectionStyle(TableViewCellSelectionStyle::None);
  plain->setSelected(true);
  // Style None hides the selected background even while the cell is selected; switching back to
  // Default shows it.
  EXPECT_TRUE(plain->selectedBackgroundView()->isHidden());
  plain->setSelectionStyle(TableViewCellSelectionStyle::Default);
  EXPECT_FALSE(plain->selectedBackgroundView()->isHidden());
}

}  // namespace
}  // namespace ui
