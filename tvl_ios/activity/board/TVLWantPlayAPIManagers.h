// The three endpoints of the daily check-in board: the board's list
// ("interface=play&api=PlayList"), checking in and out ("interface=play&api=PlayState", "state"
// 1 in, 2 out) and the mood line ("interface=play&api=ReleaseContent"). All POST to the service,
// uncached, with every parameter from the screen that owns them (the list's "pn" and "ps" are
// the paging's). The list pages by 100 rows ("data", an array of board user records: "userID",
// "userImg", "userName", "age", "sex", "constellation", "loginTime", "lat", "lng", "content");
// an answer whose "data" is not an array keeps the rows and the paging, so a malformed answer
// never blanks the board; a failure prints "ERROR:<code>" and shows nothing. Checking in and
// posting keep nothing and show a failed answer's "msg" (present, not empty) in an "OK" alert.
// Same threads as RTAPIBaseManager.
#pragma once

#include <memory>
#include <string>

#include "tvl_ios/network/request/RTAPIPagedManager.h"
#include "tvl_ios/network/request/TVLAnswerValidators.h"
#include "tvl_ios/network/request/TVLMessageShowingAPIManagers.h"

class TVLIwantPlayAPIManager : public RTAPIPagedManager, public TVLAnyAnswerValidator {
 public:
  static constexpr int kPageSize = 100;

  static std::shared_ptr<TVLIwantPlayAPIManager> create() {
    return makeManager<TVLIwantPlayAPIManager>();
  }

  std::string methodName() const override { return "interface=play&api=PlayList"; }
  std::string serviceType() const override { return kAIFServiceTvl; }
  RTAPIRequestMethod requestType() const override { return RTAPIRequestMethodPOST; }
  int pageSize() const override { return kPageSize; }
  // A first page settles the end of the list again from its own answer.
  bool loadDataClearsNoMoreData() const override { return false; }
  void cleanData() override {}

  // The rows of every page since the last first page.
  const base::Value& playList() const { return rows(); }

  base::Value pageRows() override;
  void beforePerformFailWithResponse(const AIFURLResponsePtr& response) override;

 protected:
  void applyNonArrayPage(const base::Value&) override {}
};

class TVLPlayStateAPIManager : public TVLAlertOnFailureAPIManager {
 public:
  static std::shared_ptr<TVLPlayStateAPIManager> create() {
    return makeManager<TVLPlayStateAPIManager>();
  }
  std::string methodName() const override { return "interface=play&api=PlayState"; }
  // Prints a dictionary "data" as "data:<data>", then the base hook.
  void beforePerformSuccessWithResponse(const AIFURLResponsePtr& response) override;
};

class TVLReleaseContentAPIManager : public TVLAlertOnFailureAPIManager {
 public:
  static std::shared_ptr<TVLReleaseContentAPIManager> create() {
    return makeManager<TVLReleaseContentAPIManager>();
  }
  std::string methodName() const override { return "interface=play&api=ReleaseContent"; }
};
