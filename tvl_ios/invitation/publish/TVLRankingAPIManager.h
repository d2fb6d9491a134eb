// The expected place in today's ranking for an amount of credit ("interface=Invite&api=Ranking"):
// "userID" and "payCredit" come from the parameter source. Any answer counts; a refusal's "msg"
// shows in an "OK" alert. Used by the final launch step and the modify screen.
//
// Several calls may run at once (one per edit of an amount), so an answer can arrive for an
// amount that is no longer asked: rankedCredit() says which amount ranking() belongs to, and the
// owner shows only the answer for the amount it asks now. Same threads as RTAPIBaseManager.
#pragma once

#include <memory>
#include <string>

#include "tvl_ios/network/request/TVLMessageShowingAPIManagers.h"

class TVLRankingAPIManager : public TVLAlertOnFailureAPIManager {
 public:
  static std::shared_ptr<TVLRankingAPIManager> create() {
    return makeManager<TVLRankingAPIManager>();
  }

  std::string methodName() const override { return "interface=Invite&api=Ranking"; }
  void beforePerformSuccessWithResponse(const AIFURLResponsePtr& response) override;

  // The last answer's "data"."ranking" as text ("%@"); kept until an answer with a "data"
  // object replaces it.
  const std::string& ranking() const { return ranking_; }
  // The "payCredit" the call answered by ranking() was sent with.
  const std::string& rankedCredit() const { return rankedCredit_; }

 private:
  std::string ranking_;
  std::string rankedCredit_;
};
