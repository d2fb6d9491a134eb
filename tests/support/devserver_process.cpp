/*
 * Starts the devserver binary on the given port with the source tree's fixtures, waits up to
 * kStartSeconds for its listening line and reads the port from the text after it, killing the
 * program when the line never comes.
 */
#include "tests/support/devserver_process.h"

#include <cstdlib>

#include "tests/support/test_environment.h"

namespace tvltest {
namespace {

constexpr const char* kListening = "devserver: listening on http://127.0.0.1:";
constexpr double kStartSeconds = 30;  // a sanitizer build under load starts slowly

}  // namespace

bool DevserverProcess::start(const std::vector<std::string>& arguments, int port) {
  std::vector<std::string> words = {TVL_DEVSERVER_BINARY, "--port", std::to_string(port),
                                    "--fixtures", sourceDir() + "/devserver/fixtures"};
  words.insert(words.end(), arguments.begin(), arguments.end());
  if (!process_.start(words)) return false;
  if (!process_.waitForOutput(kListening, kStartSeconds)) {
    process_.kill();
    return false;
  }
  std::string output = process_.output();
  // E.g. text 43121 after the listening prefix gives port 43121; atoi stops at the first
  // non-digit.
  port_ = std::atoi(output.c_str() + output.find(kListening) +
                    std::char_traits<char>::length(kListening));
  return true;
}

}  // namespace tvltest
