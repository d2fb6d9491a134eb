// Users found by their phone number, "interface=FriendsManager&api=SearchUser",
// with the owner's "userID" and "phone". dataSource() is the last list of user
// rows, null before any (TVLUserListEndpoint).
#pragma once

#include <memory>
#include <string>

#include "tvl_ios/people/shared/TVLUserListEndpoint.h"

class TVLSearchUserManager : public TVLUserListEndpoint {
 public:
  static std::shared_ptr<TVLSearchUserManager> create() {
    return makeManager<TVLSearchUserManager>();
  }

  std::string methodName() const override { return "interface=FriendsManager&api=SearchUser"; }
  const base::Value& dataSource() const { return userRows(); }
};
