// The friend endpoints of the "FriendsManager" module: the friends overview with recommended
// users and counts (TVLFriendsManager), the new friends (TVLApplyFriendsManager) and one
// operation on the relation with another user (TVLOperateFriendsManager, "type" 1 add, 2
// accept, 3 remove, 4 delete a friend). The owning screen gives the parameters ("userID", and
// for an operation "objUserID", "type" and, with type 1 only, "weight").
//
// Never cached; every answer counts. A success keeps what each says, then runs the base hook.
// A failure is only logged (TVLLoggedFailureEndpoint): no message, and no base failure hook (an
// interceptor never hears one); the screen's failure callback says what the user sees. Same
// threads as RTAPIBaseManager.
#pragma once

#include <memory>
#include <string>

#include "tvl_ios/network/request/TVLLoggedFailureEndpoint.h"

// "interface=FriendsManager&api=Friends": keeps "data" when it is a dictionary
// ("recommend", "applyNum", "friendsNum", "contactsNum"); null before any.
class TVLFriendsManager : public TVLLoggedFailureEndpoint {
 public:
  static std::shared_ptr<TVLFriendsManager> create() { return makeManager<TVLFriendsManager>(); }
  TVLFriendsManager();
  ~TVLFriendsManager() override;
  std::string methodName() const override { return "interface=FriendsManager&api=Friends"; }
  const base::Value& dataSource() const { return *dataSource_; }
  void beforePerformSuccessWithResponse(const AIFURLResponsePtr& response) override;

 private:
  std::unique_ptr<base::Value> dataSource_;
};

// "interface=FriendsManager&api=ApplyFriends": keeps "data" when it is an array of user rows;
// null before any.
class TVLApplyFriendsManager : public TVLLoggedFailureEndpoint {
 public:
  static std::shared_ptr<TVLApplyFriendsManager> create() {
    return makeManager<TVLApplyFriendsManager>();
  }
  TVLApplyFriendsManager();
  ~TVLApplyFriendsManager() override;
  std::string methodName() const override { return "interface=FriendsManager&api=ApplyFriends"; }
  const base::Value& dataSource() const { return *dataSource_; }
  void beforePerformSuccessWithResponse(const AIFURLResponsePtr& response) override;

 private:
  std::unique_ptr<base::Value> dataSource_;
};

// "interface=FriendsManager&api=OperateFriends": keeps nothing; a success logs "data".
class TVLOperateFriendsManager : public TVLLoggedFailureEndpoint {
 public:
  static std::shared_ptr<TVLOperateFriendsManager> create() {
    return makeManager<TVLOperateFriendsManager>();
  }
  TVLOperateFriendsManager() : TVLLoggedFailureEndpoint(FailureHook::kLineOnly) {}
  std::string methodName() const override { return "interface=FriendsManager&api=OperateFriends"; }
  void beforePerformSuccessWithResponse(const AIFURLResponsePtr& response) override;
};
