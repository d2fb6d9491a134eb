/*
 * Accepts any answer whose data is an object, whatever its contents or manager.
 */
#include "tvl_ios/invitation/TVLAnswerValidators.h"

#include <nlohmann/json.hpp>

bool TVLDictionaryAnswerValidator::isCorrectWithCallBackData(RTAPIBaseManager&,
                                                             const base::Value& data) {
  return data.is_object();
}
