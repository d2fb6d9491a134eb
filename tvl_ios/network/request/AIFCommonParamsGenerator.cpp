/*
 * Each call makes sure the shared request-layer context exists, since its first creation starts
 * the reachability monitor and location service, then returns a fresh empty object.
 */
#include "tvl_ios/network/request/AIFCommonParamsGenerator.h"

#include <nlohmann/json.hpp>

#include "tvl_ios/network/request/AIFAppContext.h"

base::Value AIFCommonParamsGenerator::commonParamsDictionary() {
  AIFAppContext::sharedInstance();
  return base::Value::object();
}

base::Value AIFCommonParamsGenerator::commonParamsDictionaryForLog() {
  AIFAppContext::sharedInstance();
  return base::Value::object();
}
