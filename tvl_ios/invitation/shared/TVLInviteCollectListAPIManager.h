// The invitations the signed-in user liked, "interface=Invite&api=InviteCollectList", behind the
// liked list's second page: pages of 100 raw invitation dictionaries ("data"."invite", each
// with its "collectID"), answers cached, and the server's total of liked invitations
// ("data"."collectNum"). The screen gives "userID"; "pn" and "ps" are the paging's. loadData()
// keeps noMoreData() as it was (refreshData() clears it). An answer without a list leaves the
// rows and the paging as they were. Every parameter set and every answer is accepted; a
// failure logs "ERROR:<msg>" and shows nothing. Same threads as RTAPIBaseManager.
#pragma once

#include <memory>
#include <string>

#include "tvl_ios/network/request/RTAPIPagedManager.h"
#include "tvl_ios/network/request/TVLAnswerValidators.h"

class TVLInviteCollectListAPIManager : public RTAPIPagedManager, public TVLAnyAnswerValidator {
 public:
  static constexpr int kPageSize = 100;

  static std::shared_ptr<TVLInviteCollectListAPIManager> create() {
    return makeManager<TVLInviteCollectListAPIManager>();
  }

  std::string methodName() const override { return "interface=Invite&api=InviteCollectList"; }
  std::string serviceType() const override { return kAIFServiceTvl; }
  RTAPIRequestMethod requestType() const override { return RTAPIRequestMethodPOST; }
  bool shouldCache() const override { return true; }
  int pageSize() const override { return kPageSize; }
  bool loadDataClearsNoMoreData() const override { return false; }
  void cleanData() override {}

  // The raw liked invitations since the last first page.
  const base::Value& inviteListArray() const { return rows(); }
  // The integer value of the last answer's "collectNum" (0 when missing).
  long collecNum() const { return collecNum_; }

  // "invite" of the answer's "data".
  base::Value pageRows() override;
  void beforePerformSuccessWithResponse(const AIFURLResponsePtr& response) override;
  void beforePerformFailWithResponse(const AIFURLResponsePtr& response) override;

 protected:
  void applyNonArrayPage(const base::Value&) override {}

 private:
  long collecNum_ = 0;
};
