// The board's list endpoint on its own: paging by 100 on the accumulated count, a further page
// appended, a first page replacing, the refusal while loading, and an answer without an array.
#include <memory>
#include <string>

#include "tests/tvl_ios/activity/board/board_fixture.h"

namespace {

using base::Value;
using boardtest::kList;

// Serves as both parameter source and delegate; asked counts parameter reads, once for each
// request sent.
class ListSource : public RTAPIManagerParamSourceDelegate, public RTAPIManagerApiCallBackDelegate {
 public:
  base::Value paramsForApi(RTAPIBaseManager& manager) override {
    ++asked;
    auto& list = static_cast<TVLIwantPlayAPIManager&>(manager);
    // pn comes from the manager's own nextPageNumber, so the page sent follows the manager's
    // paging, and ps is the 100 per page that paging compares against.
    return {{"userID", "12"}, {"sex", -1}, {"type", 1}, {"pn", list.nextPageNumber()}, {"ps", 100}};
  }
  void managerCallAPIDidSuccess(RTAPIBaseManager&) override { ++succeeded; }
  void managerCallAPIDidFailed(RTAPIBaseManager&) override { ++failed; }
  int asked = 0;
  int succeeded = 0;
  int failed = 0;
};

class BoardEndpointsTest : public boardtest::BoardTest {
 protected:
  void SetUp() override {
    BoardTest::SetUp();
    source = std::make_shared<ListSource>();
    manager = TVLIwantPlayAPIManager::create();
    manager->setParamSource(source);
    manager->setDelegate(source);
  }
  // userIDs run first, first+1, and so on as strings, so pages can be told apart.
  static Value rows(int count, int first = 1) {
    Value list = Value::array();
    for (int i = 0; i < count; ++i) list.push_back({{"userID", std::to_string(first + i)}});
    return list;
  }
  void answerNext(const Value& data) {
    // Each answer is used by the next list request only.
    server->addOneTimeAnswer(kList, devserver::Answer::json({{"code", 200}, {"data", data}}));
  }
  void wait() {
    answered([&] { return !manager->isLoading(); });
  }

  std::shared_ptr<ListSource> source;
  std::shared_ptr<TVLIwantPlayAPIManager> manager;
};

TEST_F(BoardEndpointsTest, PagesFollowTheAccumulatedCount) {
  // A page of exactly 100 leaves more to load, with next page 2; 99, 150 or 0 rows end paging and
  // keep the next page at 1.
  struct Case {
    int firstPage;
    bool noMoreData;
    int nextPage;
  } cases[] = {{100, false, 2}, {99, true, 1}, {150, true, 1}, {0, true, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.firstPage);
    answerNext(rows(c.firstPage));
    manager->loadData();
    wait();
    // Each case starts again with loadData, which replaces the rows.
    EXPECT_EQ(manager->playList().size(), static_cast<size_t>(c.firstPage));
    EXPECT_EQ(manager->noMoreData(), c.noMoreData);
    EXPECT_EQ(manager->nextPageNumber(), c.nextPage);
  }
}

TEST_F(BoardEndpointsTest, FurtherPagesAppendAndAFirstPageReplaces) {
  answerNext(rows(100));
  manager->loadData();
  wait();
  answerNext(rows(100, 101));
  manager->loadNextPage();
  wait();
  EXPECT_EQ(server->requests(kList).back().form.at("pn"), "2");
  EXPECT_EQ(manager->playList().size(), 200u);
  EXPECT_FALSE(manager->noMoreData());
  // loadNextPage sent pn 2 and appended the rows: 100 + 100 = 200, with next page 3.
  EXPECT_EQ(manager->nextPageNumber(), 3);
  EXPECT_EQ(source->asked, 2);

  answerNext(Value::array());
  manager->loadNextPage();
  wait();
  EXPECT_EQ(manager->playList().size(), 200u);
  // An empty further page keeps the 200 rows and ends paging.
  EXPECT_TRUE(manager->noMoreData());

  answerNext(rows(3, 900));
  manager->loadData();
  wait();
  // loadData starts again at pn 1 and replaces the 200 rows with 3.
  EXPECT_EQ(server->requests(kList).back().form.at("pn"), "1");
  ASSERT_EQ(manager->playList().size(), 3u);
  EXPECT_EQ(manager->playList()[0]["userID"], "900");
}

TEST_F(BoardEndpointsTest, LoadingRefusesAnotherAndAnAnswerWithoutAnArrayKeepsTheRows) {
  answerNext(rows(100));
  EXPECT_NE(manager->loadData(), 0);
  // The first loadData returns a non-zero id; a second one while loading returns 0 and sends
  // nothing.
  EXPECT_EQ(manager->loadData(), 0);
  wait();
  EXPECT_EQ(server->requestCount(kList), 1u);
  EXPECT_EQ(source->succeeded, 1);

  answerNext({{"userID", "1"}});
  manager->loadData();
  wait();
  EXPECT_EQ(source->succeeded, 2);
  // An object instead of an array still counts as success but changes neither the rows nor the
  // paging.
  EXPECT_EQ(manager->playList().size(), 100u);
  EXPECT_EQ(manager->nextPageNumber(), 1);
  EXPECT_FALSE(manager->noMoreData());

  // A failure shows nothing and keeps the rows.
  server->addOneTimeAnswer(kList, devserver::Answer::json({{"code", 500}, {"msg", "忙"}}));
  manager->loadData();
  wait();
  EXPECT_EQ(source->failed, 1);
  EXPECT_EQ(manager->playList().size(), 100u);
  EXPECT_EQ(ui::driving::visibleAlert(), nullptr);
}

}  // namespace
