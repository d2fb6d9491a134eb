/*
 * Both methods return an empty object, each after calling AIFAppContext::sharedInstance().
 */
#include "tvl_ios/network/AIFCommonParamsGenerator.h"

#include <nlohmann/json.hpp>

#include "tvl_ios/network/AIFAppContext.h"

base::Value AIFCommonParamsGenerator::commonParamsDictionary() {
  AIFAppContext::sharedInstance();
  return base::Value::object();
}

base::Value AIFCommonParamsGenerator::commonParamsDictionaryForLog() {
  AIFAppContext::sharedInstance();
  return base::Value::object();
}
