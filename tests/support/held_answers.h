// Ordering a held devserver answer (Answer::held) against the test's own steps: the test acts
// while the request is out, then lets the answer go here and waits for its event as usual.
#pragma once

#include <cstddef>
#include <string>

namespace devserver {
class DevServer;
}

namespace tvltest {

// Runs the main loop until `endpoint` has been asked `count` times in all (the client may need
// its loop to send), then lets every held answer go; false when the requests never came. A
// release only reaches requests already received, hence the wait.
bool releaseWhenAsked(devserver::DevServer& server, const std::string& endpoint, size_t count);

}  // namespace tvltest
