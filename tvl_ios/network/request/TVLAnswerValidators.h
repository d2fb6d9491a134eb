// The validators the invitation endpoints share: every parameter set is accepted; the answer
// must be a dictionary, or may be anything for the endpoints that keep nothing of it.
#pragma once

#include "tvl_ios/network/request/RTAPIManagerProtocols.h"

class TVLDictionaryAnswerValidator : public RTAPIManagerValidator {
 public:
  bool isCorrectWithParamsData(RTAPIBaseManager&, const base::Value&) override { return true; }
  bool isCorrectWithCallBackData(RTAPIBaseManager&, const base::Value& data) override;
};

class TVLAnyAnswerValidator : public RTAPIManagerValidator {
 public:
  bool isCorrectWithParamsData(RTAPIBaseManager&, const base::Value&) override { return true; }
  bool isCorrectWithCallBackData(RTAPIBaseManager&, const base::Value&) override { return true; }
};
