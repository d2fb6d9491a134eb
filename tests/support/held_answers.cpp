/*
 * Pumps the main loop until the devserver has counted enough requests at the endpoint, then
 * releases every held answer.
 */
#include "tests/support/held_answers.h"

#include "devserver/dev_server.h"
#include "platform/base/run_loop.h"

namespace tvltest {

bool releaseWhenAsked(devserver::DevServer& server, const std::string& endpoint, size_t count) {
  if (!base::RunLoop::main().runUntil([&] { return server.requestCount(endpoint) >= count; })) {
    return false;
  }
  server.releaseHeldAnswers();
  return true;
}

}  // namespace tvltest
