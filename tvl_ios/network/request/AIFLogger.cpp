/*
 * Keeps one logger for the whole process. Its configuration is built from the request-layer
 * context when the logger is created. logWithActionCode builds a single action record, wraps it in
 * a JSON array under the configured key and posts it through the request proxy, using a copy of
 * the configuration.
 */
#include "tvl_ios/network/request/AIFLogger.h"

#include <nlohmann/json.hpp>

#include "tvl_ios/network/request/AIFApiProxy.h"
#include "tvl_ios/network/request/AIFAppContext.h"
#include "tvl_ios/network/request/AIFCommonParamsGenerator.h"
#include "tvl_ios/network/request/AIFNetworkingMethods.h"

AIFLogger& AIFLogger::sharedInstance() {
  static AIFLogger* logger = new AIFLogger;
  return *logger;
}

AIFLogger::AIFLogger() {
  configParams_.configWithAppType(AIFAppContext::sharedInstance().appType());
}

AIFLoggerConfiguration AIFLogger::configParams() const {
  std::lock_guard<std::mutex> lock(mu_);
  return configParams_;
}

void AIFLogger::setConfigParams(AIFLoggerConfiguration configParams) {
  std::lock_guard<std::mutex> lock(mu_);
  configParams_ = std::move(configParams);
}

void AIFLogger::logWithActionCode(const std::string& actionCode, const base::Value& params) {
  base::Value action = {{"act", actionCode}};
  // Later keys win, so params can replace "act": with actionCode "open" and params {"act": "x"},
  // the record's "act" is "x". Common parameters would override both.
  if (params.is_object()) action.update(params);
  base::Value common = AIFCommonParamsGenerator::commonParamsDictionaryForLog();
  if (common.is_object()) action.update(common);
  // Copied under the lock, so a concurrent setConfigParams cannot change the key or method halfway
  // through building this send.
  AIFLoggerConfiguration config = configParams();
  base::Value sent = {{config.sendActionKey, AX_jsonString(base::Value::array({action}))}};
  AIFApiProxy::sharedInstance().callPOSTWithParams(sent, config.serviceType,
                                                   config.sendActionMethod, nullptr, nullptr);
}
