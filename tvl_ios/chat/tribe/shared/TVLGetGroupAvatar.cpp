/*
 * Every getTribeAvatars call makes its own info manager and points the manager's delegate and
 * parameter source weakly back at this fetcher. It records the request under the manager's
 * address, then starts the load. paramsForApi looks the ids up by that address when the manager
 * asks for parameters. On either answer, take removes the entry before the completion runs.
 */
#include "tvl_ios/chat/tribe/shared/TVLGetGroupAvatar.h"

#include <nlohmann/json.hpp>

#include "tvl_ios/chat/tribe/shared/TVLGetGroupInfoManager.h"
#include "tvl_ios/session/TVLUserPassport.h"

TVLGetGroupAvatar::TVLGetGroupAvatar() = default;
TVLGetGroupAvatar::~TVLGetGroupAvatar() = default;

void TVLGetGroupAvatar::getTribeAvatars(const std::string& groupsID, CompleteBlock completion) {
  auto manager = TVLGetGroupInfoManager::create();
  manager->setDelegate(weak_from_this());
  manager->setParamSource(weak_from_this());
  // The entry is stored before loadData because paramsForApi looks it up by address. It holds the
  // manager's shared_ptr, which keeps the manager alive until its answer arrives.
  pending_[manager.get()] = Request{manager, groupsID, std::move(completion)};
  manager->loadData();
}

base::Value TVLGetGroupAvatar::paramsForApi(RTAPIBaseManager& manager) {
  auto it = pending_.find(&manager);
  return {{"userID", TVLUserPassport::getUserID()},
          {"groupsID", it == pending_.end() ? "" : it->second.groupsID}};
}

std::optional<TVLGetGroupAvatar::Request> TVLGetGroupAvatar::take(const RTAPIBaseManager& manager) {
  auto it = pending_.find(&manager);
  if (it == pending_.end()) return std::nullopt;
  // The request is moved out before erasing, so the completion runs from a local copy, not from
  // the map.
  Request request = std::move(it->second);
  pending_.erase(it);
  return request;
}

void TVLGetGroupAvatar::managerCallAPIDidSuccess(RTAPIBaseManager& manager) {
  auto request = take(manager);
  if (request && request->completion) {
    // The answer is read from the request's own manager, still alive because the taken request
    // holds it.
    request->completion(true, request->manager->dataSource());
  }
}

void TVLGetGroupAvatar::managerCallAPIDidFailed(RTAPIBaseManager& manager) {
  auto request = take(manager);
  if (request && request->completion) request->completion(false, base::Value());
}
