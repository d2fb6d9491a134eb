// Server answers: the response object parses the body as JSON, and the answer printer masks and
// prints what it parsed, for a common endpoint and for the payment charge.
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "tvl_ios/network/request/AIFAnswerConsole.h"
#include "tvl_ios/network/request/AIFURLResponse.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string body(reinterpret_cast<const char*>(data), size);
  auto response = AIFURLResponse::initWithData(body);
  for (const char* method : {"interface=User&api=Login", "interface=PingxxPay&api=ChargeAuth"}) {
    AIFAnswerConsoleText(method, response->content(), size);
  }
  return 0;
}
