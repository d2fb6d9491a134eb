// The common parameters of requests and logs: none, but asking makes sure the request-layer
// context exists. Thread-safe.
#pragma once

#include "platform/base/value.h"

class AIFCommonParamsGenerator {
 public:
  // Both give an empty object.
  static base::Value commonParamsDictionary();
  static base::Value commonParamsDictionaryForLog();
};
