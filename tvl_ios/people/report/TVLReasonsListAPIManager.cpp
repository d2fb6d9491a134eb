/*
 * Keeps the reasons list: the success hook copies an array "data" member into dataSource_, then
 * the base success handling runs.
 */
#include "tvl_ios/people/report/TVLReasonsListAPIManager.h"

#include <nlohmann/json.hpp>

#include "platform/base/value_readers.h"

TVLReasonsListAPIManager::TVLReasonsListAPIManager()
    : dataSource_(std::make_unique<base::Value>()) {}

TVLReasonsListAPIManager::~TVLReasonsListAPIManager() = default;

void TVLReasonsListAPIManager::beforePerformSuccessWithResponse(const AIFURLResponsePtr& response) {
  const base::Value& data = base::member(fetchedRawData(), "data");
  if (data.is_array()) *dataSource_ = data;
  RTAPIBaseManager::beforePerformSuccessWithResponse(response);
}
