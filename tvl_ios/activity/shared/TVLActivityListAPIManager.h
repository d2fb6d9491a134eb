// The activities of a city, "interface=Event&api=ActivityList", behind the discover tab and
// activity search: pages of 20 activity records, cached per full parameter set, plus the
// signed-in user's open-invitation state ("1" an own invitation is not finished, "3" the
// current one has not ended, anything else: free to launch) and that invitation's id. The
// screen is parameter source, delegate and interceptor; this manager writes over "pn" and
// "ps". Nothing is shown on failure. Same threads as RTAPIBaseManager.
#pragma once

#include <memory>
#include <string>

#include "tvl_ios/network/request/RTAPIPagedManager.h"
#include "tvl_ios/network/request/TVLAnswerValidators.h"

class TVLActivityListAPIManager : public RTAPIPagedManager, public TVLAnyAnswerValidator {
 public:
  static std::shared_ptr<TVLActivityListAPIManager> create() {
    return makeManager<TVLActivityListAPIManager>();
  }

  std::string methodName() const override { return "interface=Event&api=ActivityList"; }
  std::string serviceType() const override { return kAIFServiceTvl; }
  RTAPIRequestMethod requestType() const override { return RTAPIRequestMethodPOST; }
  bool shouldCache() const override { return true; }
  void cleanData() override {}

  // Every record since the last first page, in server order, as the server sent it.
  const base::Value& activityListArray() const { return rows(); }
  // The text form of the last answer's "isOnInvite" and "inviteID" ("" when missing).
  const std::string& isOnInvite() const { return isOnInvite_; }
  const std::string& inviteID() const { return inviteID_; }

  // "list" of the answer's "data".
  base::Value pageRows() override;
  void beforePerformSuccessWithResponse(const AIFURLResponsePtr& response) override;

 protected:
  // An answer without a list: a first page empties the list, a further one leaves it; either
  // ends the list.
  void applyNonArrayPage(const base::Value& page) override;

 private:
  std::string isOnInvite_;
  std::string inviteID_;
};
