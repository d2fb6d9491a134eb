/*
 * Reads the "data" member of the fetched answer, logs it, and joins id lists into the
 * comma-separated text the Group endpoints take.
 */
#include "tvl_ios/chat/tribe/shared/TVLGroupEndpoint.h"

#include <nlohmann/json.hpp>

#include "platform/base/value_readers.h"
#include "tvl_ios/network/request/AIFURLResponse.h"

const base::Value& TVLGroupEndpoint::answerData() const {
  return base::member(fetchedRawData(), "data");
}

void TVLGroupEndpoint::logAnswerData() const {
  logAnswerLine("data:", answerData());
}

std::string TVLJoinedGroupIDs(const std::vector<std::string>& ids) {
  std::string joined;
  // Only ids after the first get a leading comma: {"a", "b", "c"} gives "a,b,c", {"a"} gives "a",
  // and an empty list gives "".
  for (size_t i = 0; i < ids.size(); ++i) joined += (i ? "," : "") + ids[i];
  return joined;
}
