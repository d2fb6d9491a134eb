// A paged list manager answered page by page, for the list endpoints' tests: a screen attached
// to a fresh manager with a memory cache, pages of any size, and the paging rule every such list
// keeps.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>

#include "tests/tvl_ios/invitation/invitation_fixture.h"

namespace invtest {

template <class Manager>
class PagedListTest : public InvitationTest {
 protected:
  void SetUp() override {
    InvitationTest::SetUp();
    startList();
  }

  // The endpoint, the screen's parameters, and a page of `count` records whose id key
  // (idKey()) counts up from `first`.
  virtual std::string listMethod() const = 0;
  virtual Value listParams() const = 0;
  virtual Value page(int count, int first) const = 0;
  virtual std::string idKey() const = 0;

  // A new screen with a new list manager, as the screens make them.
  void startList() {
    screen = std::make_shared<reqtest::Screen>(journal);
    list = attach(Manager::create());
    list->setCache(cache);
    list->setInterceptor(screen);
    screen->params = listParams();
  }

  // Answers with pages of these sizes in turn (the first by refreshData()).
  void loadPages(std::initializer_list<int> sizes) {
    int first = static_cast<int>(list->rows().size());
    for (int size : sizes) {
      answer(listMethod(), page(size, first));
      int answers = screen->successes + screen->failures;
      if (answers == 0) {
        list->refreshData();
      } else {
        list->loadNextPage();
      }
      waitForAnswers(answers + 1);
      first += size;
    }
  }

  // Pages accumulate; a page of exactly 20 moves the next page on, any other size (short, empty
  // or over 20) ends the list. `alsoCheck` looks at what else the list keeps after each case.
  void expectThePagingRule(const std::function<void()>& alsoCheck = nullptr) {
    struct Case {
      std::initializer_list<int> pages;
      size_t held;
      int nextPage;
      bool noMoreData;
    };
    const Case cases[] = {
        {{20}, 20, 2, false},       {{19}, 19, 1, true},    {{20, 20}, 40, 3, false},
        {{20, 20, 5}, 45, 3, true}, {{20, 0}, 20, 2, true}, {{25}, 25, 1, true},
        {{20, 20, 0}, 40, 3, true}, {{7}, 7, 1, true},      {{20, 13}, 33, 2, true},
    };
    for (const Case& c : cases) {
      startList();
      loadPages(c.pages);
      EXPECT_EQ(list->rows().size(), c.held) << c.held;
      EXPECT_EQ(list->nextPageNumber(), c.nextPage) << c.held;
      EXPECT_EQ(list->noMoreData(), c.noMoreData) << c.held;
      EXPECT_EQ(base::stringValue(list->rows().at(0), idKey()), "0") << c.held;
      if (alsoCheck) alsoCheck();
    }
  }

  std::shared_ptr<reqtest::MemoryResponseCache> cache =
      std::make_shared<reqtest::MemoryResponseCache>();
  std::shared_ptr<Manager> list;
};

}  // namespace invtest
