// A contacts-like screen: a list with a search bar as its header and a search display
// controller whose results table the screen feeds.
#include <gtest/gtest.h>

#include "platform/base/clock.h"
#include "platform/base/text.h"
#include "platform/driving/ui/lists.h"
#include "platform/driving/ui/touches.h"
#include "platform/driving/ui/typing.h"
#include "platform/ui/app/window.h"
#include "platform/ui/controllers/view_controller.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/text/keyboard.h"
#include "platform/ui/text/search_display_controller.h"

namespace ui {
namespace {

// Feeds both the main list and the search results table from one object. rowsOf picks the contacts
// for the list and the current results for any other table. Selections and search callbacks are
// logged in order so the test can compare them.
class ContactsScreen : public ViewController,
                       public TableViewDataSource,
                       public TableViewDelegate,
                       public SearchBarDelegate,
                       public SearchDisplayDelegate {
 public:
  std::vector<std::string> contacts = {"Alice", "Bob", "alina", "张三", "李四"};
  std::vector<std::string> results;
  std::vector<std::string> log;
  std::shared_ptr<TableView> list;
  std::shared_ptr<SearchBar> bar;
  std::shared_ptr<SearchDisplayController> search;

  void viewDidLoad() override {
    // A shared pointer to this object, cast to this class, so each role can be handed over as a
    // weak pointer, which does not keep the screen alive.
    auto self = std::dynamic_pointer_cast<ContactsScreen>(sharedController());
    list = std::make_shared<TableView>(view()->bounds(), TableViewStyle::Grouped);
    list->setDataSource(std::weak_ptr<TableViewDataSource>(self));
    list->setDelegate(std::weak_ptr<TableViewDelegate>(self));
    view()->addSubview(list);
    bar = std::make_shared<SearchBar>(Rect(0, 0, view()->bounds().width(), 44));
    bar->setPlaceholder("搜索");
    bar->setAutocapitalizationType(TextAutocapitalizationType::None);
    bar->setDelegate(std::weak_ptr<SearchBarDelegate>(self));
    // The header bar is 44 points tall. The test expects the dimming view and the results table to
    // start just below it, at y 44.
    list->setTableHeaderView(bar);
    // Created around the bar with this screen as its controller. Its results table gets this same
    // object as data source and delegate.
    search = SearchDisplayController::create(bar, self);
    search->setDelegate(std::weak_ptr<SearchDisplayDelegate>(self));
    search->setSearchResultsDataSource(std::weak_ptr<TableViewDataSource>(self));
    search->setSearchResultsDelegate(std::weak_ptr<TableViewDelegate>(self));
  }

  const std::vector<std::string>& rowsOf(const std::shared_ptr<TableView>& table) const {
    // Tables are told apart by pointer, not by content.
    return table == list ? contacts : results;
  }
  long numberOfRowsInSection(const std::shared_ptr<TableView>& table, long) override {
    return static_cast<long>(rowsOf(table).size());
  }
  std::shared_ptr<TableViewCell> cellForRowAtIndexPath(const std::shared_ptr<TableView>& table,
                                                       const IndexPath& ip) override {
    auto cell = table->dequeueReusableCellWithIdentifier("row");
    // Reuses a queued cell when there is one, otherwise creates one with the same identifier.
    if (!cell) cell = std::make_shared<TableViewCell>(TableViewCellStyle::Default, "row");
    cell->textLabel()->setText(rowsOf(table)[ip.row]);
    return cell;
  }
  void didSelectRowAtIndexPath(const std::shared_ptr<TableView>& table,
                               const IndexPath& ip) override {
    // Logs which table was tapped and the row's text, e.g. "results alina".
    log.push_back(std::string(table == list ? "list " : "results ") + rowsOf(table)[ip.row]);
  }

  void searchBarTextDidBeginEditing(const std::shared_ptr<SearchBar>&) override {
    log.push_back("didBegin");
  }
  void searchBarTextDidEndEditing(const std::shared_ptr<SearchBar>&) override {
    log.push_back("didEnd");
  }
  // Case-insensitive containment; an empty text matches nothing.
  void textDidChange(const std::shared_ptr<SearchBar>&, const std::string& text) override {
    log.push_back("text " + text);
    // Each change rebuilds the results from scratch and reloads the results table, so the table
    // shows the latest text's matches.
    results.clear();
    for (const std::string& c : contacts) {
      // For "AL" this keeps Alice and alina, so the results table has 2 rows and row 1 is alina.
      if (base::containsIgnoringCase(c, text)) results.push_back(c);
    }
    search->searchResultsTableView()->reloadData();
  }
  void searchBarCancelButtonClicked(const std::shared_ptr<SearchBar>& searchBar) override {
    log.push_back("cancel");
  }
  void searchDisplayControllerWillBeginSearch(
      const std::shared_ptr<SearchDisplayController>&) override {
    log.push_back("willBeginSearch");
  }
  void searchDisplayControllerDidEndSearch(
      const std::shared_ptr<SearchDisplayController>&) override {
    log.push_back("didEndSearch");
  }
};

TEST(SearchTest, TypingFiltersIntoTheResultsTableAndCancelEndsTheSearch) {
  // With a manual clock, animations do not run on their own.
  auto clock = base::testing::installManualClock();
  auto window = std::make_shared<Window>();
  auto screen = std::make_shared<ContactsScreen>();
  window->setRootViewController(screen);
  window->makeKeyAndVisible();
  // Lays out the window so the bar and the list have frames before they are tapped.
  window->layoutIfNeeded();
  auto bar = screen->bar;
  auto search = screen->search;
  EXPECT_FALSE(search->isActive());
  EXPECT_EQ(bar->autocapitalizationType(), TextAutocapitalizationType::None);

  // A tap on the bar begins the search: cancel button, dimmed list, keyboard.
  driving::tapView(bar->searchField());
  EXPECT_TRUE(search->isActive());
  // The display controller's will-begin call comes before the bar's did-begin.
  EXPECT_EQ(screen->log, (std::vector<std::string>{"willBeginSearch", "didBegin"}));
  ASSERT_TRUE(bar->cancelButton());
  EXPECT_EQ(bar->cancelButton()->currentTitle(), "取消");
  ASSERT_TRUE(search->dimmingView()->superview());
  EXPECT_EQ(search->dimmingView()->frame().minY(), 44);
  EXPECT_TRUE(Keyboard::shared().isVisible());
  EXPECT_FALSE(search->isShowingResults());

  // Each key press reaches the delegate; with text the results table covers the list.
  screen->log.clear();
  // One change is reported per typed character, hence "text A" and then "text AL".
  driving::typeText(*bar->searchField(), "AL");
  EXPECT_EQ(screen->log, (std::vector<std::string>{"text A", "text AL"}));
  ASSERT_TRUE(search->isShowingResults());
  auto table = search->searchResultsTableView();
  // The results table runs from under the 44-point bar to the bottom: 667 − 44 = 623.
  EXPECT_EQ(table->frame(), Rect(0, 44, 375, 667 - 44));
  EXPECT_FALSE(search->dimmingView()->superview());
  EXPECT_EQ(table->numberOfRowsInSection(0), 2);
  driving::tapRow(table, IndexPath::indexPathForRow(1, 0));
  EXPECT_EQ(screen->log.back(), "results alina");

  // Deleting back to nothing dims again.
  driving::deleteBackward(*bar->searchField(), 2);
  // Two deletions empty the text, so the results are hidden and the dimming view returns.
  EXPECT_FALSE(search->isShowingResults());
  EXPECT_TRUE(search->dimmingView()->superview());

  // Cancel: the delegate hears it; the search ends, emptying the bar and closing the keyboard.
  driving::typeText(*bar->searchField(), "张");
  screen->log.clear();
  driving::tapView(bar->cancelButton());
  // The bar delegate's cancel comes first, then the end of editing, then the end of the search.
  EXPECT_EQ(screen->log, (std::vector<std::string>{"cancel", "didEnd", "didEndSearch"}));
  EXPECT_FALSE(search->isActive());
  EXPECT_EQ(bar->text(), "");
  EXPECT_FALSE(bar->cancelButton());
  EXPECT_FALSE(search->isShowingResults());
  EXPECT_FALSE(search->dimmingView()->superview());
  EXPECT_FALSE(Keyboard::shared().isVisible());

  // The main list still takes taps.
  driving::tapRow(screen->list, IndexPath::indexPathForRow(3, 0));
  // Row 3 of contacts is 张三, logged as coming from the main list.
  EXPECT_EQ(screen->log.back(), "list 张三");
}

}  // namespace
}  // namespace ui
