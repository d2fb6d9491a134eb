/*
 * Accepts a callback answer only when it is an object; the manager argument is not looked at.
 */
#include "tvl_ios/network/request/TVLAnswerValidators.h"

#include <nlohmann/json.hpp>

bool TVLDictionaryAnswerValidator::isCorrectWithCallBackData(RTAPIBaseManager&,
                                                             const base::Value& data) {
  return data.is_object();
}
