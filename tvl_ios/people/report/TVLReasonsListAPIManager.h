// The reasons a user may give for a report, "interface=Base&api=ReasonsList": sent with no
// parameters, never cached, any answer accepted. Keeps the answer's "data" when it is an array
// of reason records ({"reportID", "reportInfo"}); any other answer leaves what it had (nothing
// before a first list). A failure's "msg", when present and not empty, shows in an "OK" alert
// before the base hook. Same threads as RTAPIBaseManager.
#pragma once

#include <memory>
#include <string>

#include "tvl_ios/network/request/TVLMessageShowingAPIManagers.h"

class TVLReasonsListAPIManager : public TVLAlertOnFailureAPIManager {
 public:
  static std::shared_ptr<TVLReasonsListAPIManager> create() {
    return makeManager<TVLReasonsListAPIManager>();
  }

  TVLReasonsListAPIManager();
  ~TVLReasonsListAPIManager() override;

  std::string methodName() const override { return "interface=Base&api=ReasonsList"; }

  // The last array "data"; null before any.
  const base::Value& dataSource() const { return *dataSource_; }

  void beforePerformSuccessWithResponse(const AIFURLResponsePtr& response) override;

 private:
  std::unique_ptr<base::Value> dataSource_;
};
