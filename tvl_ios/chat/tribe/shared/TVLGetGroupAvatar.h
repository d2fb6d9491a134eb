// Puts the server's tribe avatars behind a completion: getTribeAvatars() asks
// "interface=Group&api=getGroupInfo" for the ids (joined with ",") and calls the completion once
// with true and the group info records, or false and null on any failure. Every call has its own
// request and completion, so overlapping calls (the kit asking for several tribes at once) each
// hear their own answer. Releasing the fetcher cancels what is pending; those completions never
// run. Main thread only.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/base/value.h"
#include "tvl_ios/network/request/RTAPIManagerProtocols.h"

class TVLGetGroupInfoManager;

// The avatar of a tribe the server names no picture for.
inline constexpr const char* kDefaultTribeIcon = "defaultTribeIcon.png";

class TVLGetGroupAvatar : public std::enable_shared_from_this<TVLGetGroupAvatar>,
                          public RTAPIManagerApiCallBackDelegate,
                          public RTAPIManagerParamSourceDelegate {
 public:
  using CompleteBlock = std::function<void(bool success, const base::Value& groups)>;

  TVLGetGroupAvatar();
  ~TVLGetGroupAvatar() override;

  // REQUIRES: the fetcher is held by a shared_ptr.
  void getTribeAvatars(const std::string& groupsID, CompleteBlock completion);
  // Requests sent and not answered yet.
  size_t pendingCount() const { return pending_.size(); }

  base::Value paramsForApi(RTAPIBaseManager& manager) override;
  void managerCallAPIDidSuccess(RTAPIBaseManager& manager) override;
  void managerCallAPIDidFailed(RTAPIBaseManager& manager) override;

 private:
  struct Request {
    std::shared_ptr<TVLGetGroupInfoManager> manager;
    std::string groupsID;
    CompleteBlock completion;
  };
  // Takes the request of `manager` out of the pending ones; its completion is then safe to run
  // even when it starts another request or releases the fetcher.
  std::optional<Request> take(const RTAPIBaseManager& manager);

  std::map<const RTAPIBaseManager*, Request> pending_;
};
