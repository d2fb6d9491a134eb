// The paging every list manager follows: pages asked with "pn" (nextPageNumber(), from 1) and
// "ps" (pageSize(), 20 unless the endpoint fixes another), rows accumulated over the pages, and
// noMoreData() once a page comes back empty or the accumulated count is short of a whole
// multiple of the page size. loadData() and refreshData() start again from page 1 (loadData()
// may be answered from the cache); loadNextPage() asks for the next page from the network. All
// three do nothing while a request is in flight, and loadNextPage() also once noMoreData() is
// set (asked again, it would append the last page a second time). A failed call puts the page
// number and noMoreData() back as they were before it, so that a footer load after a failed
// pull-down does not ask page 1 again and append it twice; the rows are left as they were.
//
// A list manager derives from this class instead of RTAPIBaseManager and says how an answer
// becomes rows:
//
//   base::Value pageRows() override { return fetchDataWithReformer(&reformer_); }
//
// A manager that keeps more of the answer replaces beforePerformSuccessWithResponse() and calls
// this class's version from it. Same threads as RTAPIBaseManager.
#pragma once

#include <memory>

#include "tvl_ios/network/request/RTAPIBaseManager.h"

class RTAPIPagedManager : public RTAPIBaseManager {
 public:
  static constexpr int kDefaultPageSize = 20;

  RTAPIPagedManager();
  ~RTAPIPagedManager() override;

  long long loadData() override;
  long long refreshData() override;
  void loadNextPage();

  // 1 after creation and after each loadData() or refreshData(); one more after each full page.
  int nextPageNumber() const { return nextPageNumber_; }
  bool isLoadNextPage() const { return isLoadNextPage_; }
  bool noMoreData() const { return noMoreData_; }
  // The rows of every page so far (an array).
  const base::Value& rows() const { return *rows_; }
  // The same rows, for a list whose screen removes a row in place: a page asked for later then
  // cannot bring it back.
  base::Value& mutableRows() { return *rows_; }

  virtual int pageSize() const { return kDefaultPageSize; }
  // Whether loadData() clears noMoreData() (refreshData() always does).
  virtual bool loadDataClearsNoMoreData() const { return true; }
  // The rows of the answer just kept (fetchedRawData()); anything but an array means none.
  virtual base::Value pageRows() = 0;

  // The parameters with "pn" and "ps" set, both as decimal text.
  base::Value reformParams(const base::Value& params) override;
  // Takes the page's rows, then runs the base hook.
  void beforePerformSuccessWithResponse(const AIFURLResponsePtr& response) override;
  // Puts the paging state back as it was before the failed call, then runs the base hook.
  void beforePerformFailWithResponse(const AIFURLResponsePtr& response) override;

 protected:
  // Adds a page of rows to the list and moves the paging state on.
  void applyPage(const base::Value& page);
  // What a page that is not an array does; the base empties the rows and leaves the paging
  // state alone.
  virtual void applyNonArrayPage(const base::Value& page);
  // The paging rule on the rows held: noMoreData() when they are fewer than a page or not a
  // whole number of pages; else the next page number moves on.
  void applyPagingRule();
  void setNoMoreData(bool noMoreData) { noMoreData_ = noMoreData; }

 private:
  // Remembers the paging state for a failure of the call about to start.
  void notePagingStateBeforeCall();

  int nextPageNumber_ = 1;
  bool isLoadNextPage_ = false;
  bool noMoreData_ = false;
  int pageBeforeCall_ = 1;
  bool noMoreDataBeforeCall_ = false;
  std::unique_ptr<base::Value> rows_;
};
