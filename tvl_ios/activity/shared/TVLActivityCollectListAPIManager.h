// The activities the signed-in user liked, "interface=Event&api=ActivityCollectList", behind the
// liked list's first page: pages of 100 activity records ("data"."activity"), answers cached,
// plus the server's total of liked activities and the user's open-invitation state and
// invitation id, which come with it (TVLActivityListAPIManager.h says what the states mean).
// The screen gives "userID"; "pn" and "ps" are the paging's ("1" and "100" for the first page).
// loadData() leaves noMoreData() as it was; refreshData() clears it. An answer whose "data" is
// not a dictionary keeps the list and the paging; a missing or non-array "activity" is an empty
// page. A failure logs "ERROR:<msg>" and shows nothing. Same threads as RTAPIBaseManager.
#pragma once

#include <memory>
#include <string>

#include "tvl_ios/network/request/RTAPIPagedManager.h"
#include "tvl_ios/network/request/TVLAnswerValidators.h"

class TVLActivityCollectListAPIManager : public RTAPIPagedManager, public TVLAnyAnswerValidator {
 public:
  static constexpr int kPageSize = 100;

  static std::shared_ptr<TVLActivityCollectListAPIManager> create() {
    return makeManager<TVLActivityCollectListAPIManager>();
  }

  std::string methodName() const override { return "interface=Event&api=ActivityCollectList"; }
  std::string serviceType() const override { return kAIFServiceTvl; }
  RTAPIRequestMethod requestType() const override { return RTAPIRequestMethodPOST; }
  bool shouldCache() const override { return true; }
  int pageSize() const override { return kPageSize; }
  bool loadDataClearsNoMoreData() const override { return false; }
  void cleanData() override {}

  // The liked activities since the last first page, as the server sent them.
  const base::Value& playListArray() const { return rows(); }
  // The integer value of the last answer's "collectNum" (0 when missing).
  long collectNum() const { return collectNum_; }
  // "isOnInvite" when it is a text, else "".
  const std::string& isOnInvite() const { return isOnInvite_; }
  // "inviteID" as "%@" prints it; "" when missing or null.
  const std::string& inviteID() const { return inviteID_; }

  // "activity" of the answer's "data" (an empty page when it is no array); null when "data" is
  // not a dictionary.
  base::Value pageRows() override;
  void beforePerformSuccessWithResponse(const AIFURLResponsePtr& response) override;
  void beforePerformFailWithResponse(const AIFURLResponsePtr& response) override;

 protected:
  // "data" not a dictionary: the list and the paging stay as they were.
  void applyNonArrayPage(const base::Value& page) override {}

 private:
  long collectNum_ = 0;
  std::string isOnInvite_;
  std::string inviteID_;
};
