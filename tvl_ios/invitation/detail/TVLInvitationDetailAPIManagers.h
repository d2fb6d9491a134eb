// The detail screen's own requests besides the record: writing and deleting a comment, liking
// and unliking the invitation, and the ranking a guarantee amount would reach. Each keeps
// nothing of an answer but the ranking. The screens give the parameters: "userID" (own id)
// always, "inviteID" for all but the delete, "content" (and "toUserID" for a reply) for a
// comment, "commentID" for a delete, "setCredit" for the ranking. Same threads as
// RTAPIBaseManager.
#pragma once

#include <memory>
#include <string>

#include "tvl_ios/network/request/TVLMessageShowingAPIManagers.h"

class TVLReleaseCommentAPIManager : public TVLToastOnFailureAPIManager {
 public:
  static std::shared_ptr<TVLReleaseCommentAPIManager> create() {
    return makeManager<TVLReleaseCommentAPIManager>();
  }
  std::string methodName() const override { return "interface=Comment&api=ReleaseComment"; }
};

class TVLDeleteCommentAPIManager : public TVLToastOnFailureAPIManager {
 public:
  static std::shared_ptr<TVLDeleteCommentAPIManager> create() {
    return makeManager<TVLDeleteCommentAPIManager>();
  }
  std::string methodName() const override { return "interface=Comment&api=DeleteComment"; }
};

// A refusal whose "msg" begins with "信息" is not shown.
class TVLCollectInviteAPIManager : public TVLToastOnFailureAPIManager {
 public:
  static std::shared_ptr<TVLCollectInviteAPIManager> create() {
    return makeManager<TVLCollectInviteAPIManager>();
  }
  std::string methodName() const override { return "interface=Invite&api=CollectInvite"; }
  void beforePerformFailWithResponse(const AIFURLResponsePtr& response) override;
};

// Also used by the liked list.
class TVLDelCollectInviteAPIManager : public TVLAlertOnFailureAPIManager {
 public:
  static std::shared_ptr<TVLDelCollectInviteAPIManager> create() {
    return makeManager<TVLDelCollectInviteAPIManager>();
  }
  std::string methodName() const override { return "interface=Invite&api=DelCollectInvite"; }
};

// Keeps, of the last answer, "data"."ranking" as text (hasRanking() false when "data" is not a
// dictionary) and the "setCredit" its request asked about, so a screen can tell an answer for
// an amount no longer entered.
class TVLInvitationGuaranteeCreditRankingAPIManager : public TVLToastOnFailureAPIManager {
 public:
  static std::shared_ptr<TVLInvitationGuaranteeCreditRankingAPIManager> create() {
    return makeManager<TVLInvitationGuaranteeCreditRankingAPIManager>();
  }
  std::string methodName() const override { return "interface=Invite&api=RegRanking"; }
  void beforePerformSuccessWithResponse(const AIFURLResponsePtr& response) override;

  bool hasRanking() const { return hasRanking_; }
  const std::string& ranking() const { return ranking_; }
  const std::string& rankedCredit() const { return rankedCredit_; }

 private:
  bool hasRanking_ = false;
  std::string ranking_;
  std::string rankedCredit_;
};
