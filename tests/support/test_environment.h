// The test runner's environment: every test starts on the main thread, with a fresh temporary
// home, the real clock and an empty main loop; the home is removed afterwards.
#pragma once

#include <string>

namespace tvltest {

// The current test's home directory.
const std::string& home();

// Where tests leave artifacts for people to look at (rendered PNGs): $TVL_ARTIFACT_DIR, else the
// build's artifacts directory; created on demand.
std::string artifactDir();

// The source tree (fixtures, resources).
std::string sourceDir();

}  // namespace tvltest
