// "interface=Group&api=getGroupInfo": the tribes' avatars kept by the server, with the caller's
// "userID" and "groupsID" (TVLJoinedGroupIDs). A success keeps the answer's "data" as
// dataSource() when it is an array of group info records ({"groupID", "groupImg"}), and an empty
// list when it is anything else; it also writes "data:%@" to the console.
#pragma once

#include <memory>
#include <string>

#include "tvl_ios/chat/tribe/shared/TVLGroupEndpoint.h"

class TVLGetGroupInfoManager : public TVLGroupEndpoint {
 public:
  static std::shared_ptr<TVLGetGroupInfoManager> create() {
    return makeManager<TVLGetGroupInfoManager>();
  }
  TVLGetGroupInfoManager();
  ~TVLGetGroupInfoManager() override;

  std::string methodName() const override { return "interface=Group&api=getGroupInfo"; }
  // Null before any success, then an array.
  const base::Value& dataSource() const { return *dataSource_; }

  void beforePerformSuccessWithResponse(const AIFURLResponsePtr& response) override;

 private:
  std::unique_ptr<base::Value> dataSource_;
};
