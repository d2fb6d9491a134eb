/*
 * Implements paging on top of RTAPIBaseManager. Before a call starts, each of the three entry
 * points records the page number and noMoreData_, chooses whether the answer will append to the
 * rows or replace them, and then hands off to the base load. On success, applyPage merges
 * pageRows() into rows_, and applyPagingRule decides whether another page exists. On failure, the
 * recorded state is restored. reformParams adds the page number and size to every request.
 */
#include "tvl_ios/network/request/RTAPIPagedManager.h"

#include <algorithm>
#include <string>

#include <nlohmann/json.hpp>

RTAPIPagedManager::RTAPIPagedManager()
    : rows_(std::make_unique<base::Value>(base::Value::array())) {}

RTAPIPagedManager::~RTAPIPagedManager() = default;

void RTAPIPagedManager::notePagingStateBeforeCall() {
  pageBeforeCall_ = nextPageNumber_;
  noMoreDataBeforeCall_ = noMoreData_;
}

long long RTAPIPagedManager::loadData() {
  // While a call is in flight, nothing is recorded or changed and 0 is returned.
  if (isLoading()) return 0;
  notePagingStateBeforeCall();
  isLoadNextPage_ = false;
  nextPageNumber_ = 1;
  // A subclass that wants noMoreData to survive a reload overrides loadDataClearsNoMoreData() to
  // return false.
  if (loadDataClearsNoMoreData()) noMoreData_ = false;
  return RTAPIBaseManager::loadData();
}

long long RTAPIPagedManager::refreshData() {
  if (isLoading()) return 0;
  notePagingStateBeforeCall();
  isLoadNextPage_ = false;
  nextPageNumber_ = 1;
  noMoreData_ = false;
  return RTAPIBaseManager::refreshData();
}

void RTAPIPagedManager::loadNextPage() {
  if (isLoading() || noMoreData_) return;
  notePagingStateBeforeCall();
  isLoadNextPage_ = true;
  // Goes through the base refreshData rather than loadData so the next page comes from the
  // network; its return value is dropped.
  RTAPIBaseManager::refreshData();
}

base::Value RTAPIPagedManager::reformParams(const base::Value& params) {
  base::Value reformed = params.is_object() ? params : base::Value::object();
  reformed["pn"] = std::to_string(nextPageNumber_);
  reformed["ps"] = std::to_string(pageSize());
  return reformed;
}

void RTAPIPagedManager::beforePerformSuccessWithResponse(const AIFURLResponsePtr& response) {
  applyPage(pageRows());
  RTAPIBaseManager::beforePerformSuccessWithResponse(response);
}

void RTAPIPagedManager::beforePerformFailWithResponse(const AIFURLResponsePtr& response) {
  // Rows are left alone; only the page number and noMoreData are put back, so the next
  // loadNextPage asks the same page again.
  nextPageNumber_ = pageBeforeCall_;
  noMoreData_ = noMoreDataBeforeCall_;
  RTAPIBaseManager::beforePerformFailWithResponse(response);
}

void RTAPIPagedManager::applyNonArrayPage(const base::Value&) {
  *rows_ = base::Value::array();
}

void RTAPIPagedManager::applyPage(const base::Value& page) {
  if (!page.is_array()) {
    applyNonArrayPage(page);
    return;
  }
  if (isLoadNextPage_) {
    // Appends when loading a next page; otherwise the page replaces everything held.
    for (const base::Value& row : page) rows_->push_back(row);
  } else {
    *rows_ = page;
  }
  if (page.empty()) {
    noMoreData_ = true;
    return;
  }
  applyPagingRule();
}

void RTAPIPagedManager::applyPagingRule() {
  size_t total = rows_->size();
  // std::max keeps a zero or negative pageSize() from reaching the modulo below as a divisor of
  // zero.
  size_t size = static_cast<size_t>(std::max(pageSize(), 1));
  // The rule looks at the accumulated total. With page size 20, 40 rows gives 40 % 20 == 0, so
  // nextPageNumber_ moves to 3. 15 rows (15 < 20) or 45 rows (45 % 20 == 5) set noMoreData_.
  if (total < size || total % size != 0) {
    noMoreData_ = true;
  } else {
    noMoreData_ = false;
    ++nextPageNumber_;
  }
}
