/*
 * Posts the user's id and stored position to the server, reading both from the passport each time
 * parameters are asked for; a failed answer's message is toasted, then the base handling runs.
 */
#include "tvl_ios/network/services/TVLUploadLocationAPIManager.h"

#include <mutex>

#include <nlohmann/json.hpp>

#include "platform/base/process_wide.h"
#include "platform/base/value_readers.h"
#include "platform/kits/hud/toast_view.h"
#include "tvl_ios/network/request/AIFAnswerMessage.h"
#include "tvl_ios/session/TVLUserPassport.h"

std::shared_ptr<TVLUploadLocationAPIManager> TVLUploadLocationAPIManager::create() {
  return makeManager<TVLUploadLocationAPIManager>();
}

std::shared_ptr<TVLUploadLocationAPIManager>
TVLUploadLocationAPIManager::shareUploadLocationAPIManager() {
  static std::mutex mu;
  // On a process-wide reset the shared manager is swapped out under the lock, and because dropped
  // is declared before the lock, it is released only after the mutex is unlocked.
  static auto& shared =
      base::processWide(new std::shared_ptr<TVLUploadLocationAPIManager>, [](auto& slot) {
        std::shared_ptr<TVLUploadLocationAPIManager> dropped;
        std::lock_guard<std::mutex> lock(mu);
        dropped.swap(slot);
      });
  std::lock_guard<std::mutex> lock(mu);
  // Created lazily, again after a reset emptied the slot.
  if (!shared) shared = create();
  return shared;
}

base::Value TVLUploadLocationAPIManager::paramsForApi(RTAPIBaseManager&) {
  // Coordinates are read as strings from the stored position dictionary.
  base::Value position = TVLUserPassport::getCurrentCLLocation();
  return base::Value{{"userID", TVLUserPassport::getUserID()},
                     {"lat", base::stringValue(position, "latitude")},
                     {"lng", base::stringValue(position, "longitude")}};
}

void TVLUploadLocationAPIManager::beforePerformFailWithResponse(const AIFURLResponsePtr& response) {
  // The toast appears only when the answer carries a message.
  std::string message = AIFAnswerTextMessage(response);
  if (!message.empty()) kits::ToastView::makeToastOnKeyWindow(message);
  RTAPIBaseManager::beforePerformFailWithResponse(response);
}
