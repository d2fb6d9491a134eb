// The signed-in user's friends, "interface=FriendsManager&api=MyFriends", with the owner's
// "userID"; not paged. friendList() is the last list of user rows ("userID", "userName",
// "userImg", "job", "duties"), null before any (TVLUserListEndpoint). The my-friends screen
// and the friend chooser of the chat screens read it.
#pragma once

#include <memory>
#include <string>

#include "tvl_ios/people/shared/TVLUserListEndpoint.h"

class TVLMyFriendsManager : public TVLUserListEndpoint {
 public:
  static std::shared_ptr<TVLMyFriendsManager> create() {
    return makeManager<TVLMyFriendsManager>();
  }

  std::string methodName() const override { return "interface=FriendsManager&api=MyFriends"; }
  const base::Value& friendList() const { return userRows(); }
};
